// The built-in texts of the parser's error codes.
#pragma once

#include "runtime/String.h"

// "未定义的错误" for a code without a text of its own.
String SyntaxErrorText(int code);
