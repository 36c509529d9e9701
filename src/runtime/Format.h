// Format with printf-style directives (%s %d %x %.2f %5s ...), as the user-visible texts are written.
// A String, a string view or a wide C string (a null one prints as nothing) fills %s. Hexadecimal is
// written in capitals whether the directive is %x or %X, as our messages have always shown it.
#pragma once

#include <fmt/printf.h>
#include <fmt/xchar.h>

#include "runtime/Exception.h"

namespace detail {
template <class T> decltype(auto) FormatArg(const T& value) {
    if constexpr (std::is_same_v<T, const wchar_t*> || std::is_same_v<T, wchar_t*>)
        return value ? StringView(value) : StringView(); // a null text prints as nothing
    else if constexpr (std::is_convertible_v<const T&, StringView> && !std::is_same_v<T, String>)
        return StringView(value);
    else
        return (value);
}
[[noreturn]] void RaiseFormatError(StringView pattern, const char* reason);
// The pattern with every %x directive turned into %X (the same view when there is none).
StringView HexInCapitals(StringView pattern, String& buffer);
} // namespace detail

template <class... Args> String Format(StringView pattern, const Args&... args) {
    try {
        String buffer;
        return fmt::sprintf(detail::HexInCapitals(pattern, buffer), detail::FormatArg(args)...);
    } catch (const fmt::format_error& e) {
        detail::RaiseFormatError(pattern, e.what());
    }
}
