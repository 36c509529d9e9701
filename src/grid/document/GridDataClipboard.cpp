// The document on the clipboard: TAB-separated text for every program, and beside it a private
// format holding the class name and the plain stream, so that a paste into a document of the same
// class brings properties, merged fields and sizes along.
//
// What another program put under the private format is outside input: it goes through the same
// checked readers as a file, and a paste falls back to the text whenever it does not load.
#include <algorithm>

#include "common/streams/LargeMemStream.h"
#include "common/streams/MemStream.h"
#include "common/text/Gbk.h"
#include "common/text/StreamString.h"
#include "grid/document/RichGridData.h"
#include "runtime/ScopeGuard.h"
#include "ui/services/Clipboard.h"

namespace {
UINT GFormat = 0; // registered by InitGridData
} // namespace

UINT TRichGridData::ClipboardFormat() {
    if (!GFormat) GFormat = TClipboard::RegisterFormat(L"VyxGrid Properties");
    return GFormat;
}

// --- writing ---

void TRichGridData::SaveAsClipBoardFormat(String& DataText, TStream& Stream) {
    TMemStream text;
    SaveText(text, '\t');
    const auto* bytes = static_cast<const char*>(text.Memory());
    int32_t size = int32_t(text.GetSize());
    if (size > 0 && bytes[size - 1] == '\0') --size;
    DataText = size > 0 ? GBKBufToUnicode(bytes, size) : String();
    WriteStreamString(Stream, GetClassName());
    FCopySaving = true;
    auto end = ScopeExit([&] { FCopySaving = false; });
    SaveToStream(Stream);
}

void TRichGridData::SaveToClipBoard() {
    TClipboard& clipboard = Clipboard();
    clipboard.Open();
    auto close = ScopeExit([&] { clipboard.Close(); });
    String text;
    TLargeMemStream data;
    SaveAsClipBoardFormat(text, data);
    clipboard.SetAsText(text);
    // One byte more than the stream: a reader never meets the block's end inside the last value.
    std::vector<char> bytes(size_t(data.GetSize()) + 1, '\0');
    data.SetPosition(0);
    if (data.GetSize() > 0) data.ReadBuffer(bytes.data(), int32_t(data.GetSize()));
    clipboard.SetBuffer(ClipboardFormat(), bytes.data(), bytes.size());
}

void TRichGridData::CopyToClipBoard(int Left, int Top, int Right, int Bottom) {
    Ref<TRichGridData> block = Clone(Left, Top, Right, Bottom);
    block->SaveToClipBoard();
}

// --- reading ---

int TRichGridData::LoadAsClipBoardFormat(const String& DataText, TStream& Stream) {
    auto loadText = [&] {
        TMemStream text;
        const AnsiString bytes = UnicodeToGBK(DataText);
        text.WriteBuffer(bytes.data(), int32_t(bytes.size()));
        text.WriteChar('\0');
        text.SetPosition(0);
        return LoadText(text, '\t');
    };
    if (!loadText()) return 0;
    const int64_t start = Stream.GetPosition();
    if (Stream.GetSize() <= start) return 1;
    String name;
    try {
        ReadStreamString(Stream, name);
    } catch (const EStreamError&) {
        name.clear();
    }
    if (name != GetClassName()) {
        Stream.SetPosition(start);
        return 1;
    }
    try {
        LoadFromStream(Stream);
        return 2;
    } catch (const Exception&) {
        Stream.SetPosition(start);
        loadText();
        return 1;
    }
}

int TRichGridData::LoadFromClipBoard() {
    TClipboard& clipboard = Clipboard();
    if (!clipboard.HasFormat(CF_UNICODETEXT) && !clipboard.HasFormat(CF_TEXT)) return 0;
    int result = 0;
    String text;
    TMemStream data;
    {
        clipboard.Open();
        auto close = ScopeExit([&] { clipboard.Close(); });
        text = clipboard.AsText();
        if (!text.empty()) result = 1;
        if (clipboard.HasFormat(ClipboardFormat())) {
            const std::vector<uint8_t> bytes = clipboard.GetBuffer(ClipboardFormat());
            if (!bytes.empty()) data.WriteBuffer(bytes.data(), int32_t(bytes.size()));
            result = 2;
        }
    }
    if (result == 0) return 0;
    data.SetPosition(0);
    return LoadAsClipBoardFormat(text, data);
}

void TRichGridData::PasteFromClipboard(int Left, int Top, bool DoProp) {
    PasteFromClipboard(Left, Top, FColCount - 1, FRowCount - 1, DoProp);
}

void TRichGridData::PasteFromClipboard(int Left, int Top, int Right, int Bottom, bool DoProp) {
    CheckIndex(TCellAxis::Col, Left, 0, FColCount - 1);
    CheckIndex(TCellAxis::Col, Right, 0, FColCount - 1);
    CheckIndex(TCellAxis::Row, Top, 0, FRowCount - 1);
    CheckIndex(TCellAxis::Row, Bottom, 0, FRowCount - 1);
    Ref<TRichGridData> scratch = NewInstance();
    const int result = scratch->LoadFromClipBoard();
    if (result == 0) return;
    const int cols = std::min(scratch->GetColCount() - 1, Right - Left + 1);
    const int rows = std::min(scratch->GetRowCount() - 1, Bottom - Top + 1);
    if (cols < 1 || rows < 1) return;
    if (result == 2 && DoProp)
        Copy(scratch.Get(), 1, 1, cols, rows, Left, Top, true);
    else
        CopyData(scratch.Get(), 1, 1, cols, rows, Left, Top, false);
}
