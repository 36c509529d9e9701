// A strict reader of the flat JSON objects that the server answers: string members only, every
// escape checked, no raw control character allowed. Empty when the text is no such object.
#pragma once

#include <map>
#include <optional>

#include "runtime/String.h"

std::optional<std::map<String, String>> ParseFlatJson(StringView text);
