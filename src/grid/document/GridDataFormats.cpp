// The stored forms of a document: the plain stream of six parts, the same parts as blocks of a
// container (in a caller's stream or in a file), and delimited text.
//
// Every count read is held against what the stream still holds before anything is sized by it, so a
// damaged or cut stream raises instead of allocating; merge links are checked by the property matrix.
#include <algorithm>

#include "common/blocks/BlocksManager.h"
#include "common/blocks/ContainerAt.h"
#include "common/streams/MemStream.h"
#include "common/streams/StdFileStream.h"
#include "common/text/Gbk.h"
#include "common/text/StreamString.h"
#include "common/text/TextUtils.h"
#include "grid/document/RichGridData.h"
#include "runtime/ScopeGuard.h"

namespace {

// The lowest bit tells LoadVersion that three names follow. It is set here, so SaveVersion must
// write them; it is clear in LegacyVersion, for which LoadFromStream has to look whether names are
// there.
constexpr int32_t WrittenVersion = 0x00030001;
constexpr int32_t LegacyVersion = 0x00030000;
// The two magics mark parts that may be absent. LoadExtra compares them to find out whether the
// bytes ahead belong to its part at all.
constexpr int32_t ClassMagic = 0x3BF67E51;
constexpr int32_t ScriptMagic = 0x4EE7A3B2;
constexpr const wchar_t* BadVersion = L"表格数据版本不兼容，不能读取数据";
constexpr const wchar_t* CountMismatch = L"读数据错误，行列数不相符";
constexpr const wchar_t* BadData = L"不可识别的数据格式";

// The parts are stored and looked up under these names, so changing one would cut existing
// containers off from that part.
constexpr const wchar_t* BlockVersion = L"GridVersion";
constexpr const wchar_t* BlockLayout = L"GridLayout";
constexpr const wchar_t* BlockCellData = L"GridCellData";
constexpr const wchar_t* BlockCellProp = L"GridCellProp";
constexpr const wchar_t* BlockCellClass = L"GridCellClass";
constexpr const wchar_t* BlockCellScript = L"GridCellScript";

int64_t Remaining(TStream& stream) { return stream.GetSize() - stream.GetPosition(); }

// Holds cols x rows stored strings of at least 4 bytes each.
void CheckTextCount(TStream& stream, int32_t cols, int32_t rows) {
    // A block of 3 columns and 4 rows needs at least 3 * 4 * 4 = 48 bytes; with 47 left it raises
    // before a matrix is sized.
    if (cols < 0 || rows < 0 || int64_t(cols) * rows * 4 > Remaining(stream)) throw EGridDataError(BadData);
}

void WriteTexts(TStream& stream, int cols, int rows, const std::function<String(int, int)>& text) {
    // The order is column by column, and the loading loops run the same way. No index is stored
    // with a text, so both sides must change together.
    for (int c = 0; c < cols; ++c)
        for (int r = 0; r < rows; ++r) WriteStreamString(stream, text(c, r));
}

// A part that older streams may lack: magic and both counts, each read whole.
bool ReadExtraHead(TStream& stream, int32_t magic, int32_t& cols, int32_t& rows) {
    int32_t head[3];
    for (int32_t& v : head)
        if (stream.Read(&v, 4) != 4) return false;
    cols = head[1];
    rows = head[2];
    return head[0] == magic;
}

} // namespace

// --- version ---

void TRichGridData::LoadVersion(TStream& Stream) {
    const int32_t version = Stream.ReadValue<int32_t>();
    if (version < 0x00030000 || version > 0x0003FFFF) throw EGridDataError(BadVersion);
    FDataVersion = version;
    if ((version & 1) == 0) return;
    // All three names are read before the first is set, so a stream that ends among them leaves
    // the document's names as they were.
    String name = ReadStreamString(Stream);
    String cls = ReadStreamString(Stream);
    String reference = ReadStreamString(Stream);
    SetGridDataName(name);
    SetGridDataClass(cls);
    SetReferenceBase(reference);
}

void TRichGridData::SaveVersion(TStream& Stream) {
    Stream.WriteValue(WrittenVersion);
    WriteStreamString(Stream, FGridDataName);
    WriteStreamString(Stream, FGridDataClass);
    WriteStreamString(Stream, FReferenceBase);
}

// --- layout ---

void TRichGridData::ReadQuietly(const std::function<void()>& Read) {
    // Recorded actions refer to the contents about to be replaced, so they go first. Calls nest:
    // LoadFromStream wraps its parts in this, and LoadLayout uses it again inside, which works
    // because each Begin has its End, on an exception too.
    FUndoManager.ClearActions();
    BeginUndo();
    BeginIgnoreUpdate();
    auto end = ScopeExit([&] {
        EndIgnoreUpdate();
        EndUndo();
    });
    Read();
}

void TRichGridData::LoadLayout(TStream& Stream) {
    ReadQuietly([&] {
        // For 3 columns and 4 rows, (3 + 4 + 2) * 4 = 36 bytes must remain after the counts.
        // Counts of zero or less skip that test and go to Reset; the comparison after it raises if
        // the document did not take them as read.
        const int32_t cols = Stream.ReadValue<int32_t>();
        const int32_t rows = Stream.ReadValue<int32_t>();
        // Both defaults and every size follow the counts.
        if (cols > 0 && rows > 0 && (int64_t(cols) + rows + 2) * 4 > Remaining(Stream)) throw EGridDataError(BadData);
        Reset(cols, rows);
        if (FColCount != cols || FRowCount != rows) throw EGridDataError(CountMismatch); // a listener refused
        FCols.Dft = Stream.ReadValue<int32_t>();
        FRows.Dft = Stream.ReadValue<int32_t>();
        // All column sizes come first, then all row sizes, as SaveLayout writes them.
        for (TAxisData* a : {&FCols, &FRows}) {
            const int count = a == &FCols ? cols : rows;
            for (int i = 0; i < count; ++i) {
                const int32_t size = Stream.ReadValue<int32_t>();
                if (size == INT32_MIN) throw EGridDataError(BadData); // it has no width
                a->Sizes.SetItems(i, size);
            }
        }
        // The sizes went straight into the arrays, so listeners hear of them once, after the last
        // one is in place.
        FEventAgent->AfterColWidthChange(-1, -1);
        FEventAgent->AfterRowHeightChange(-1, -1);
    });
}

void TRichGridData::SaveLayout(TStream& Stream) {
    Stream.WriteValue<int32_t>(FColCount);
    Stream.WriteValue<int32_t>(FRowCount);
    Stream.WriteValue<int32_t>(FCols.Dft);
    Stream.WriteValue<int32_t>(FRows.Dft);
    for (const TAxisData* a : {&FCols, &FRows}) {
        const int count = a == &FCols ? FColCount : FRowCount;
        for (int i = 0; i < count; ++i) Stream.WriteValue<int32_t>(int32_t(a->Sizes.Items(i)));
    }
}

// --- texts ---

void TRichGridData::LoadCellData(TStream& Stream) {
    FUndoManager.ClearActions();
    BeginUndo();
    auto end = ScopeExit([&] { EndUndo(); });
    const int32_t cols = Stream.ReadValue<int32_t>();
    const int32_t rows = Stream.ReadValue<int32_t>();
    // The counts are stored again with the texts and must equal the document's, so the layout has
    // to be loaded before this part. The class, script and property parts depend on it in the same
    // way.
    if (cols != FColCount || rows != FRowCount) throw EGridDataError(CountMismatch);
    CheckTextCount(Stream, cols, rows);
    String text;
    for (int c = 0; c < cols; ++c)
        for (int r = 0; r < rows; ++r) {
            ReadStreamString(Stream, text);
            // After the reset every text is empty; writing an empty one would only unshare storage.
            if (!text.empty() || FCellDataStore) SetCellText(c, r, text);
        }
}

void TRichGridData::SaveCellData(TStream& Stream) {
    // Without an outside store the texts are the matrix's own, whose stream has this very layout and
    // writes each text from where it lies, with no copy of it.
    if (!FCellDataStore && FDataGrid.ColCount() == FColCount && FDataGrid.RowCount() == FRowCount) {
        FDataGrid.SaveToStream(Stream);
        return;
    }
    Stream.WriteValue<int32_t>(FColCount);
    Stream.WriteValue<int32_t>(FRowCount);
    // The same layout as the matrix's own stream: both counts, then the texts by column.
    // LoadCellData cannot tell which branch wrote it.
    WriteTexts(Stream, FColCount, FRowCount, [this](int c, int r) { return GetSaveText(c, r); });
}

// --- properties ---

void TRichGridData::LoadCellProp(TStream& Stream) {
    FUndoManager.ClearActions();
    BeginUndo();
    auto end = ScopeExit([&] { EndUndo(); });
    try {
        FPropGrid.LoadFromStream(Stream, FColCount, FRowCount);
    } catch (const EGridCellCountMismatch&) {
        throw EGridDataError(CountMismatch); // the same error as for the other parts of the document
    }
}

void TRichGridData::SaveCellProp(TStream& Stream) { FPropGrid.SaveToStream(Stream); }

// --- class and script texts ---

namespace {

void LoadExtra(TStream& stream, int32_t magic, int docCols, int docRows, std::unique_ptr<TStringMatrix>& grid) {
    // The old matrix goes first, so a missing or empty part, and one that raises, leaves the
    // document without these texts rather than with those of the previous contents.
    grid.reset();
    const int64_t start = stream.GetPosition();
    int32_t cols = 0, rows = 0;
    if (!ReadExtraHead(stream, magic, cols, rows)) {
        // The bytes may belong to the next part. If a stream has scripts but no class texts, the
        // class reader finds the wrong magic, steps back, and the script reader starts at the same
        // place.
        stream.SetPosition(start);
        return;
    }
    // Counts of 0 and 0 are what SaveExtra writes for a document without this matrix, so none is
    // made.
    if (cols == 0 && rows == 0) return;
    if (cols != docCols || rows != docRows) throw EGridDataError(CountMismatch);
    CheckTextCount(stream, cols, rows);
    // Filled aside and handed over only when complete, so a stream that breaks off never leaves a
    // half-read matrix in the document.
    auto loaded = std::make_unique<TStringMatrix>();
    loaded->Reset(cols, rows);
    String text;
    for (int c = 0; c < cols; ++c)
        for (int r = 0; r < rows; ++r) {
            ReadStreamString(stream, text);
            if (!text.empty()) loaded->SetCells(c, r, text);
        }
    grid = std::move(loaded);
}

void SaveExtra(TStream& stream, int32_t magic, int docCols, int docRows, const std::unique_ptr<TStringMatrix>& grid) {
    // A missing matrix still writes its head of 12 bytes, magic and two zeros, so the part that
    // follows is found where the reader expects it.
    stream.WriteValue(magic);
    stream.WriteValue<int32_t>(grid ? docCols : 0);
    stream.WriteValue<int32_t>(grid ? docRows : 0);
    if (grid) WriteTexts(stream, docCols, docRows, [&](int c, int r) { return grid->GetCells(c, r); });
}

} // namespace

void TRichGridData::LoadCellClass(TStream& Stream) { LoadExtra(Stream, ClassMagic, FColCount, FRowCount, FClassGrid); }
void TRichGridData::SaveCellClass(TStream& Stream) { SaveExtra(Stream, ClassMagic, FColCount, FRowCount, FClassGrid); }
void TRichGridData::LoadCellScript(TStream& Stream) {
    LoadExtra(Stream, ScriptMagic, FColCount, FRowCount, FScriptGrid);
}
void TRichGridData::SaveCellScript(TStream& Stream) {
    SaveExtra(Stream, ScriptMagic, FColCount, FRowCount, FScriptGrid);
}

// --- the plain stream ---

void TRichGridData::SaveToStream(TStream& Stream) {
    TStateScope saving(*this, gssSaving);
    // LoadFromStream reads in this same order, and nothing in the stream tells where a part
    // begins. The layout must precede the rest, because their counts are checked against it.
    SaveVersion(Stream);
    SaveLayout(Stream);
    SaveCellData(Stream);
    SaveCellProp(Stream);
    SaveCellClass(Stream);
    SaveCellScript(Stream);
}

void TRichGridData::LoadFromStream(TStream& Stream) {
    TStateScope loading(*this, gssLoading);
    ReadQuietly([&] {
        LoadVersion(Stream);
        if (FDataVersion == LegacyVersion) {
            // Older streams may carry the three names without announcing them; a name holding a
            // control character is no name, and the stream goes back to where the names began.
            String* names[] = {&FGridDataName, &FGridDataClass, &FReferenceBase};
            // The names are taken one at a time and the first failure ends the search. If the
            // second string holds a control character, the first name stays and the layout is read
            // from where the second began.
            for (String* name : names) {
                const int64_t start = Stream.GetPosition();
                try {
                    String text = ReadStreamString(Stream);
                    if (!HasNoControlChar(text)) {
                        Stream.SetPosition(start);
                        break;
                    }
                    *name = text;
                } catch (const EStreamError&) {
                    Stream.SetPosition(start);
                    break;
                }
            }
        }
        LoadLayout(Stream);
        LoadCellData(Stream);
        LoadCellProp(Stream);
        LoadCellClass(Stream);
        LoadCellScript(Stream);
    });
    // This stands after ReadQuietly, when its suppression of updates has ended; inside, the report
    // would fall under that suppression.
    UpdateCells(0, 0, 0x7FFFFFFF, 0x7FFFFFFF);
}

// --- the container ---

void TRichGridData::SaveGridData(TCustomBlocksManager& BMData) {
    TStateScope saving(*this, gssSaving);
    BMData.BeginUpdate();
    auto end = ScopeExit([&] { BMData.EndUpdate(); });
    using Writer = void (TRichGridData::*)(TStream&);
    const std::pair<const wchar_t*, Writer> parts[] = {
        {BlockVersion, &TRichGridData::SaveVersion},     {BlockLayout, &TRichGridData::SaveLayout},
        {BlockCellData, &TRichGridData::SaveCellData},   {BlockCellProp, &TRichGridData::SaveCellProp},
        {BlockCellClass, &TRichGridData::SaveCellClass}, {BlockCellScript, &TRichGridData::SaveCellScript},
    };
    TMemStream& buffer = BMData.BufferStream();
    for (const auto& [name, write] : parts) {
        // All parts pass through this one buffer, so the previous part has to go before the next
        // is written.
        buffer.Reset();
        (this->*write)(buffer);
        // A block is never shortened in place: what an older, longer part left behind goes first.
        BMData.EmptyBlock(name);
        BMData.SaveBlock(name);
    }
}

void TRichGridData::LoadGridData(TCustomBlocksManager& BMData) {
    TStateScope loading(*this, gssLoading);
    ReadQuietly([&] {
        // Without a version block nothing is read and the contents stay, though ReadQuietly has
        // already dropped the undo history.
        if (BMData.LoadBlock(BlockVersion) > 0) {
            TMemStream& buffer = BMData.BufferStream();
            LoadVersion(buffer);
            using Reader = void (TRichGridData::*)(TStream&);
            const std::pair<const wchar_t*, Reader> parts[] = {
                {BlockLayout, &TRichGridData::LoadLayout},         {BlockCellData, &TRichGridData::LoadCellData},
                {BlockCellProp, &TRichGridData::LoadCellProp},     {BlockCellClass, &TRichGridData::LoadCellClass},
                {BlockCellScript, &TRichGridData::LoadCellScript},
            };
            for (const auto& [name, read] : parts) {
                BMData.LoadBlock(name);
                // Each block holds a single part, so every reader starts at 0, unlike in the plain
                // stream, where it goes on from where the last one stopped.
                buffer.SetPosition(0);
                (this->*read)(buffer);
            }
        }
    });
    UpdateCells(0, 0, 0x7FFFFFFF, 0x7FFFFFFF);
}

void TRichGridData::SaveGridData(TStream& Stream) {
    InContainerAt(Stream, [&](TBlocksManager& blocks) {
        SaveGridData(blocks);
        blocks.UpdateBlocks();
    });
}

void TRichGridData::LoadGridData(TStream& Stream) {
    InContainerAt(Stream, [&](TBlocksManager& blocks) { LoadGridData(blocks); });
}

void TRichGridData::SaveGridData(const String& FileName) {
    TBlockedFile file(FileName, FileMode::OpenReadWrite);
    SaveGridData(file);
}

void TRichGridData::LoadGridData(const String& FileName) {
    {
        // Neither a missing file nor an empty one is made into a container by reading it.
        TFileStream probe(FileName, FileMode::OpenRead | FileMode::ShareDenyNone);
        if (probe.GetSize() == 0) {
            LoadFromStream(probe);
            return;
        }
    }
    // Only the opening is inside the try. An error while loading from a container that did open is
    // passed on, and the file is not read a second time as a plain stream.
    std::unique_ptr<TBlockedFile> file;
    try {
        file = std::make_unique<TBlockedFile>(FileName, FileMode::OpenRead);
    } catch (const EBMError&) {
        // Not a container: a plain stream.
        TStdFileStream plain(FileName, FileMode::OpenRead);
        LoadFromStream(plain);
        return;
    }
    LoadGridData(*file);
}

// --- text ---

void TRichGridData::SaveText(TStream& Stream, char SprChar) {
    TStateScope saving(*this, gssTextSaving);
    TMemStream line;
    // Row and column 0 are headers and are left out; LoadText puts them back by making the
    // document one larger each way.
    for (int r = 1; r < FRowCount; ++r) {
        line.Reset();
        for (int c = 1; c < FColCount; ++c) {
            const String text = GetPropShortly(c, r)->GetCanRead() ? GetCellData(c, r) : String(L"<无法读取>");
            // The cast through uint8_t keeps a separator above 127 from turning negative and
            // widening into a different character.
            line.WriteStringData(QuoteIfNeeded(text, wchar_t(uint8_t(SprChar))));
            if (c < FColCount - 1) line.WriteChar(SprChar);
        }
        // Rows are parted by CR LF, and the last one ends with a zero byte instead. With FRowCount
        // 3 the stream holds row 1, CR LF, row 2, zero. SaveAsClipBoardFormat takes that zero off
        // again.
        if (r < FRowCount - 1) {
            line.WriteChar('\r');
            line.WriteChar('\n');
        } else {
            line.WriteChar('\0');
        }
        line.SetPosition(0);
        CopyStreamData(line, Stream, line.GetSize());
    }
}

bool TRichGridData::LoadText(TStream& Stream, char SprChar) {
    TStateScope loading(*this, gssTextLoading);
    // The text is parsed aside first, so when it yields no cells the function returns false before
    // Reset and the document keeps its contents.
    TStringMatrix text;
    text.LoadText(Stream, true, SprChar);
    if (text.ColCount() == 0 || text.RowCount() == 0) return false;
    // One more each way for the headers: text of 3 columns and 2 rows makes a document of 4 by 3,
    // and text cell (0, 0) goes to (1, 1).
    Reset(text.ColCount() + 1, text.RowCount() + 1);
    BeginIgnoreUpdate();
    auto end = ScopeExit([&] { EndIgnoreUpdate(); });
    for (int c = 0; c < text.ColCount(); ++c)
        for (int r = 0; r < text.RowCount(); ++r) {
            const String cell = text.GetCells(c, r);
            if (!cell.empty()) EditChangeData(c + 1, r + 1, cell, false);
        }
    return true;
}
