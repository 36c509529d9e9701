// The clipboard. Open and Close nest: only the outermost pair opens and closes the system's
// clipboard, so a command can hold it open around calls that open it themselves. Every call opens
// it for its own length when no bracket is open.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/Exception.h"
#include "runtime/String.h"
#include "runtime/Windows.h"

class TClipboard {
public:
    TClipboard() = default;
    TClipboard(const TClipboard&) = delete;
    TClipboard& operator=(const TClipboard&) = delete;
    ~TClipboard();

    // Raises Exception("无法打开剪贴板") when another program keeps it open.
    void Open();
    void Close();
    bool IsOpen() const { return FOpenCount > 0; }
    // Empties it; what is put on it next replaces everything that was there.
    void Clear();

    bool HasFormat(UINT format);
    String AsText();
    // Replaces the contents with the text.
    void SetAsText(StringView text);
    // Adds data in a format (after Clear, or beside what the same bracket put there).
    void SetBuffer(UINT format, const void* data, size_t size);
    // The bytes of a format; empty when it is not there.
    std::vector<uint8_t> GetBuffer(UINT format);

    // A format of our own, by name ("VyxGrid Properties").
    static UINT RegisterFormat(StringView name);

private:
    int FOpenCount = 0;
    bool FCleared = false; // emptied within the current bracket, so that further data is added
};

// The library's clipboard object.
TClipboard& Clipboard();
