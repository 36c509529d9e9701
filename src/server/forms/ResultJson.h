// The texts that the configuration methods hand back: the escaped form of a scheme text, which a
// caller keeps on one line and gives back to us, and the small JSON result of a configure-and-run call.
#pragma once

#include "runtime/String.h"

// Line breaks become "@" (followed by a tab) and "*" (alone); a backslash, a double quote, and the
// characters "@" and "*" themselves are written with a backslash, so that every text comes back whole.
String EscapeSchemeText(StringView text);
// The inverse; texts written before "@" and "*" had an escape of their own read as they did then.
String UnescapeSchemeText(StringView text);

// A JSON string literal's content: quotes, backslashes and control characters escaped.
String JsonEscape(StringView text);

// {"scheme":"…","IsSuccess":"true"|"false"} with, for kind 2, ,"data":"…" before the brace. A last
// character of code 0 of the data is left out.
String BuildResultJson(int kind, StringView scheme, bool success, StringView data);
