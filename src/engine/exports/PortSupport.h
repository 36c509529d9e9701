// What the export functions share: the buffer protocol and the translation of errors into failure
// answers and messages to the host.
#pragma once

#include <cstring>
#include <exception>
#include <new>

#include "engine/exports/LiveHandles.h"

namespace PortSupport {
inline constexpr int32_t True = -1, False = 0;

// Copies `text` when the caller's buffer is large enough; Len always becomes the text's length.
inline int32_t PutText(AnsiView text, char* buf, int32_t* len) {
    if (!len) return False;
    const int32_t room = *len;
    *len = int32_t(text.size());
    if (!buf || room < *len) return False;
    if (!text.empty()) std::memcpy(buf, text.data(), text.size());
    return True;
}

// Sends an error message (kind 35) to the host through the engine's event sink.
void Report(const TLiveEntry* entry, StringView text) noexcept;
void ReportCurrent(const TLiveEntry* entry) noexcept; // the exception being handled

// Runs `body`; an error becomes `failure` and a message to the host.
template <class R, class F> R Guarded(const TLiveEntry* entry, R failure, F&& body) noexcept {
    try {
        return body();
    } catch (...) {
        ReportCurrent(entry);
        return failure;
    }
}
} // namespace PortSupport
