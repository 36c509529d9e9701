/*
 * Writes grid documents in each of their stored forms (plain stream, container of named blocks,
 * text and clipboard) and reads them back into fresh documents. Most round trips compare one
 * string built from everything a document holds, so any lost part shows as a difference. Other
 * tests damage the bytes by hand and expect either a particular exception or a document that still
 * answers consistently. A stream stands at its end after writing, so the tests rewind it before
 * reading the same stream. One test goes through the real desktop clipboard and overwrites what it
 * holds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "SampleDocument.h"
#include "common/blocks/BlocksManager.h"
#include "common/streams/MemStream.h"
#include "common/streams/StdFileStream.h"
#include "common/text/FileUtils.h"
#include "common/text/Gbk.h"
#include "grid/document/RichGridData.h"
#include "support/Expect.h"
#include "support/Files.h"
#include "support/Streams.h"
#include "ui/services/Clipboard.h"

namespace {

Ref<TRichGridData> NewDoc() { return Ref<TRichGridData>::Adopt(new TRichGridData()); }

// Everything a stored form must bring back.
String Dump(TRichGridData& d) {
    // Flattens the document into one string: names, counts, default sizes, each line's size with
    // an a for automatic sizing, then the cells. A property that is added to the stored forms has
    // to be added here too, or its loss will go unnoticed.
    String s = d.GetGridDataName() + L"|" + d.GetGridDataClass() + L"|" + d.GetReferenceBase();
    s += L"|" + std::to_wstring(d.GetColCount()) + L"x" + std::to_wstring(d.GetRowCount());
    s += L"|" + std::to_wstring(d.GetDftColWidth()) + L"," + std::to_wstring(d.GetDftRowHeight());
    for (int c = 0; c < d.GetColCount(); ++c)
        s += L"|w" + std::to_wstring(d.GetColWidths(c)) + (d.GetColAutoSize(c) ? L"a" : L"");
    for (int r = 0; r < d.GetRowCount(); ++r)
        s += L"|h" + std::to_wstring(d.GetRowHeights(r)) + (d.GetRowAutoSize(r) ? L"a" : L"");
    for (int c = 0; c < d.GetColCount(); ++c)
        for (int r = 0; r < d.GetRowCount(); ++r) {
            s += L"|" + d.GetCellData(c, r) + L"/" + d.GetCellClass(c, r) + L"/" + d.GetCellScript(c, r) + L"/";
            const TGcpRec& rec = d.PropGrid().PropAt(c, r);
            // The record is taken word by word, so a change in any property is seen, merging
            // included, without naming the properties.
            for (uint32_t w : rec.IntData) s += std::to_wstring(w) + L",";
        }
    return s;
}

String TempName(const wchar_t* ext) { return NewTempFileName(L"", ext, L"grd"); }

// A document whose class differs from the plain one.
class TOtherGridData : public TRichGridData {
public:
    String GetClassName() const override { return L"TOtherGridData"; }

protected:
    // Overridden along with the class name, so that an instance made through it reports the same
    // name as its maker.
    Ref<TRichGridData> NewInstance() override { return Ref<TRichGridData>::Adopt(new TOtherGridData()); }
};

} // namespace

TEST(GridFormats, PlainStreamRoundTripsEveryPartAndStartsWithItsVersion) {
    auto doc = SampleDocument();
    TMemStream m;
    doc->SaveToStream(m);
    const AnsiString bytes = Contents(m);
    ASSERT_GE(bytes.size(), 4u);
    // The version 0x00030001 with its lowest byte first. The explicit length 4 is needed because
    // the literal contains zero bytes, and without it the string would end after the first byte.
    EXPECT_EQ(bytes.substr(0, 4), AnsiString("\x01\x00\x03\x00", 4));

    auto back = NewDoc();
    m.SetPosition(0);
    back->LoadFromStream(m);
    // The load must consume exactly what the save wrote; a part left unread would otherwise pass
    // when it does not show in the document.
    EXPECT_EQ(m.GetPosition(), m.GetSize());
    EXPECT_EQ(ToUtf8(Dump(*back)), ToUtf8(Dump(*doc)));
    // Asked from the bottom right cell of the merged field, which spans columns 2 to 3 and rows 3
    // to 4.
    EXPECT_EQ(back->GetCellField(3, 4), (TGridField{2, 3, 3, 4}));
    EXPECT_EQ(back->GetDataVersion(), 0x00030001);
    // Loading replaces the document and must not leave a step that could be undone.
    EXPECT_FALSE(back->CanUndo());
}

// An outside store that keeps column 1: it shows one text and saves another.
class TShownAndSaved : public ComObject<IGridCellDataStore> {
public:
    String ReadCellData(int ColNum, int RowNum, bool& Handled) override {
        // Only column 1 is claimed. The text is returned for other columns as well, but with
        // Handled false, and the test expects the document's own text there.
        Handled = ColNum == 1;
        return L"显示" + std::to_wstring(RowNum);
    }
    // Claims writes to column 1 and drops the text, so what is later read there comes from the
    // store alone.
    void WriteCellData(int ColNum, int, const String&, bool& Handled) override { Handled = ColNum == 1; }
    String ReadSaveData(int ColNum, int RowNum, bool& Handled) override {
        Handled = ColNum == 1;
        return L"保存" + std::to_wstring(RowNum);
    }
    Ref<IUnknown> GetCellDataObject(int, int) override { return nullptr; }
};

// The stream holds the store's save texts, the clipboard's private stream the texts it shows; the
// document's own cells are written as they are.
TEST(GridFormats, AnOutsideStoreGivesSaveTextsToTheStreamAndShownTextsToTheClipboard) {
    auto doc = NewDoc();
    doc->Reset(3, 3);
    doc->SetCellData(2, 2, L"自有");
    Ref<TShownAndSaved> store = MakeRef<TShownAndSaved>();
    doc->SetCellDataStore(store.Get());
    TMemStream plain;
    doc->SaveToStream(plain);
    String text;
    TMemStream clip;
    doc->SaveAsClipBoardFormat(text, clip);
    plain.SetPosition(0);
    // The reading documents have no store attached, so the texts they show are the ones that were
    // really written.
    auto saved = NewDoc();
    saved->LoadFromStream(plain);
    clip.SetPosition(0);
    auto shown = NewDoc();
    // The result 2 means the private stream was used; 1 stands for the text and 0 for nothing
    // loaded, as the later clipboard test shows.
    EXPECT_EQ(shown->LoadAsClipBoardFormat(text, clip), 2);
    // Starts at row 0: the store answers for the whole column, its heading cell included.
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(saved->GetCellData(1, r), L"保存" + std::to_wstring(r));
        EXPECT_EQ(shown->GetCellData(1, r), L"显示" + std::to_wstring(r));
    }
    EXPECT_EQ(saved->GetCellData(2, 2), L"自有");
    EXPECT_EQ(shown->GetCellData(2, 2), L"自有");
}

TEST(GridFormats, VersionsOutsideTheThirdAreRefused) {
    // The upper half of the number decides: 4, 2 and, for -1, 0xFFFF are all refused, while
    // 0x00030000 and 0x00030001 are read elsewhere in these tests.
    for (int32_t version : {0x00040000, 0x00020001, -1}) {
        TMemStream m;
        m.WriteValue<int32_t>(version);
        m.SetPosition(0);
        auto doc = NewDoc();
        EXPECT_RAISES(doc->LoadFromStream(m), EGridDataError, L"表格数据版本不兼容，不能读取数据");
        // A load that raises must still leave the loading state, or the document would remain
        // stuck in it.
        EXPECT_EQ(doc->GetCurrentState(), gssDefault);
    }
}

TEST(GridFormats, ClassAndScriptPartsAreOptionalAndWrittenEmptyWhenAbsent) {
    auto doc = NewDoc();
    doc->Reset(3, 3);
    doc->SetCellData(1, 1, L"x");
    TMemStream m;
    doc->SaveToStream(m);
    const AnsiString bytes = Contents(m);
    // Without class or script texts the stream ends with the two magics, each followed by 0 and 0.
    const AnsiString tail = bytes.substr(bytes.size() - 24);
    const int32_t want[6] = {0x3BF67E51, 0, 0, 0x4EE7A3B2, 0, 0};
    EXPECT_EQ(std::memcmp(tail.data(), want, 24), 0);

    // A stream that ends after the properties, as older ones do, loads with neither.
    auto withClass = SampleDocument();
    TMemStream full;
    withClass->SaveToStream(full);
    auto clip = NewDoc();
    TMemStream cut;
    SetContents(cut, Contents(m).substr(0, bytes.size() - 24));
    // Set before the load to show that a missing class part clears the classes already there
    // instead of keeping them.
    clip->SetCellClass(1, 1, L"old");
    clip->LoadFromStream(cut);
    EXPECT_EQ(clip->GetCellData(1, 1), L"x");
    EXPECT_EQ(clip->GetCellClass(1, 1), L"");
}

TEST(GridFormats, LegacyVersionReadsUnannouncedNamesOnlyWhenTheyAreText) {
    auto doc = NewDoc();
    doc->Reset(3, 3);
    doc->SetCellData(2, 2, L"v");
    TMemStream plain;
    doc->SaveToStream(plain);
    const AnsiString body = Contents(plain);
    // The version 0x00030001 announces three names; find where they end.
    TMemStream names;
    names.WriteString(doc->GetGridDataName());
    names.WriteString(doc->GetGridDataClass());
    names.WriteString(doc->GetReferenceBase());
    // Skips the 4 bytes of the version and the names, which are measured by writing the same three
    // strings in the same order to a stream of their own. What remains begins with the layout.
    const AnsiString afterNames = body.substr(4 + size_t(names.GetSize()));

    // Assembled by hand because saving writes the newer version. Only two names are given, so the
    // reader has to notice that what follows them is the layout and not a third name.
    TMemStream legacy; // version 0x00030000, then two names, then the layout
    legacy.WriteValue<int32_t>(0x00030000);
    legacy.WriteString(L"旧名");
    legacy.WriteString(L"旧类");
    legacy.WriteBuffer(afterNames.data(), int32_t(afterNames.size()));
    legacy.SetPosition(0);
    auto back = NewDoc();
    back->LoadFromStream(legacy);
    EXPECT_EQ(back->GetGridDataName(), L"旧名");
    EXPECT_EQ(back->GetGridDataClass(), L"旧类");
    EXPECT_EQ(back->GetCellData(2, 2), L"v");
}

TEST(GridFormats, ContainerInAFileHoldsSixBlocksAndShrinksBlocksOnResave) {
    const String name = TempName(L".grd");
    auto doc = SampleDocument();
    // Seven texts of 300 characters make the text block far larger than the one saved over it
    // later.
    for (int r = 1; r < 8; ++r) doc->SetCellData(4, r, String(300, L'长'));
    doc->SaveGridData(name);
    {
        // The inner scope closes the file before the document opens it again.
        TBlockedFile file(name, FileMode::OpenRead);
        ASSERT_EQ(file.BlockCount(), 6);
        std::vector<String> names;
        names.reserve(size_t(file.BlockCount()));
        for (int i = 0; i < file.BlockCount(); ++i) names.push_back(file.BlockName(i));
        // Sorted because the test is about which blocks exist, not about their order in the file.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<String>{L"GridCellClass", L"GridCellData", L"GridCellProp", L"GridCellScript",
                                              L"GridLayout", L"GridVersion"}));
    }
    auto back = NewDoc();
    back->LoadGridData(name);
    EXPECT_EQ(ToUtf8(Dump(*back)), ToUtf8(Dump(*doc)));

    // Saved again with shorter texts, each block holds exactly its new part.
    auto small = SampleDocument();
    small->SaveGridData(name);
    TMemStream part;
    small->SaveCellData(part);
    {
        TBlockedFile file(name, FileMode::OpenRead);
        // Equal to the size of the part saved on its own: a block that kept its former length
        // would carry the tail of the long texts.
        EXPECT_EQ(file.GetBlockSize(L"GridCellData"), part.GetSize());
    }
    back->LoadGridData(name);
    EXPECT_EQ(ToUtf8(Dump(*back)), ToUtf8(Dump(*small)));
    ::DeleteFileW(name.c_str());
}

TEST(GridFormats, ContainerInTheMiddleOfAStreamLeavesWhatFollowsReadable) {
    auto doc = SampleDocument();
    TMemStream m;
    m.WriteString(L"前");
    // The cast selects the overload for streams; the other one takes a file name.
    doc->SaveGridData(static_cast<TStream&>(m));
    m.WriteValue<int32_t>(0x12345678);
    m.WriteString(L"后");

    m.SetPosition(0);
    EXPECT_EQ(m.ReadString(), L"前");
    auto back = NewDoc();
    back->LoadGridData(static_cast<TStream&>(m));
    // Reads the number straight after the container without seeking, so this succeeds only if the
    // load stopped exactly at the container's end.
    EXPECT_EQ(m.ReadValue<int32_t>(), 0x12345678);
    EXPECT_EQ(m.ReadString(), L"后");
    EXPECT_EQ(ToUtf8(Dump(*back)), ToUtf8(Dump(*doc)));
}

TEST(GridFormats, AFileThatIsAPlainStreamLoadsByTheFallback) {
    const String name = TempName(L".dat");
    auto doc = SampleDocument();
    {
        // Closed at the end of the scope, so all bytes are in the file before it is loaded by
        // name.
        TStdFileStream file(name, FileMode::Create);
        doc->SaveToStream(file);
    }
    auto back = NewDoc();
    back->LoadGridData(name);
    EXPECT_EQ(ToUtf8(Dump(*back)), ToUtf8(Dump(*doc)));
    // Saving into it is refused, since it is no container, and leaves it as it was.
    const AnsiString before = ReadFileBytes(name);
    EXPECT_RAISES(back->SaveGridData(name), EBMError, L"分块管理标志无效");
    // Compared byte for byte, since a refusal after a first write would already have damaged the
    // file.
    EXPECT_EQ(ReadFileBytes(name), before);
    ::DeleteFileW(name.c_str());
    // A missing file raises and is not made.
    EXPECT_RAISES(back->LoadGridData(name), EStreamError, L"");
    EXPECT_FALSE(FileExistsEx(name));
}

// Counts, sizes and links that the document would trust are refused.
TEST(GridFormats, BadCountsSizesAndLinksRaise) {
    auto doc = SampleDocument();
    TMemStream layout, data, prop;
    doc->SaveLayout(layout);
    doc->SaveCellData(data);
    doc->SaveCellProp(prop);
    // Returns a changed copy and leaves the stream as it was, so each case contains exactly one
    // wrong number. The four bytes at the given offset are overwritten.
    auto patch = [](TMemStream& m, int at, int32_t value) {
        AnsiString b = Contents(m);
        std::memcpy(b.data() + at, &value, 4);
        return b;
    };
    struct Case {
        const char* What;
        AnsiString Bytes;
        // A member pointer lets each case name the loader for its part, so one loop can run layout
        // and text cases alike.
        void (TRichGridData::*Load)(TStream&);
        const wchar_t* Message;
    };
    const Case cases[] = {
        {"huge column count", patch(layout, 0, 0x40000000), &TRichGridData::LoadLayout, L"不可识别的数据格式"},
        {"column count 1", patch(layout, 0, 1), &TRichGridData::LoadLayout, L"总列数必须大于 1"},
        {"width without size", patch(layout, 16, INT32_MIN), &TRichGridData::LoadLayout, L"不可识别的数据格式"},
        {"text counts unlike the document's", patch(data, 4, 9), &TRichGridData::LoadCellData,
         L"读数据错误，行列数不相符"},
        {"text count beyond the stream", patch(data, 0, 0x7FFFFFFF), &TRichGridData::LoadCellData,
         L"读数据错误，行列数不相符"},
    };
    for (const Case& c : cases) {
        // A new target for each case, so that a failed load cannot influence the next one.
        auto target = SampleDocument();
        TMemStream m;
        SetContents(m, c.Bytes);
        SCOPED_TRACE(c.What);
        EXPECT_RAISES((target.Get()->*c.Load)(m), Exception, c.Message);
    }
    // A property stream of another size than the document's.
    auto other = NewDoc();
    // 4 by 4 is smaller than the sample document, so the property stream is well formed and only
    // its size is wrong.
    other->Reset(4, 4);
    TMemStream otherProp;
    other->SaveCellProp(otherProp);
    otherProp.SetPosition(0);
    auto target = SampleDocument();
    EXPECT_RAISES(target->LoadCellProp(otherProp), EGridDataError, L"读数据错误，行列数不相符");
    EXPECT_EQ(target->GetCellField(2, 3), (TGridField{2, 3, 3, 4})); // the matrix stayed as it was
}

// Every cut and every flipped byte of both forms either loads or raises; the document stays whole.
TEST(GridFormats, TruncatedAndFlippedDocumentsLoadOrRaise) {
    auto doc = SampleDocument();
    // A small document keeps the work bearable: a form of N bytes is loaded 2N times, once per cut
    // and once per flipped byte, and every cell is checked after each load.
    doc->Reset(4, 4);
    doc->SetCellData(1, 1, L"甲");
    doc->Merge(1, 2, 2, 3);
    doc->SetCellClass(3, 3, L"c");
    TMemStream plain, boxed;
    doc->SaveToStream(plain);
    doc->SaveGridData(static_cast<TStream&>(boxed));
    int loaded = 0, raised = 0;
    for (bool container : {false, true}) {
        const AnsiString good = Contents(container ? boxed : plain);
        std::vector<AnsiString> damaged;
        // Cuts of every length from 0 to one byte less than the whole; the complete form is not
        // among them.
        for (size_t n = 0; n < good.size(); ++n) damaged.push_back(good.substr(0, n));
        for (size_t i = 0; i < good.size(); ++i)
            for (uint8_t flip : {uint8_t(0xFF)}) {
                AnsiString b = good;
                b[i] = char(uint8_t(b[i]) ^ flip);
                damaged.push_back(b);
            }
        for (const AnsiString& b : damaged) {
            auto target = NewDoc();
            TMemStream m;
            SetContents(m, b);
            // Only the library's own exceptions count as a refusal; any other kind escapes and
            // fails the test.
            try {
                if (container)
                    target->LoadGridData(static_cast<TStream&>(m));
                else
                    target->LoadFromStream(m);
                ++loaded;
            } catch (const Exception&) {
                ++raised;
            }
            // Whatever was read, the document answers consistently.
            EXPECT_EQ(target->GetCurrentState(), gssDefault);
            const int cols = target->GetColCount(), rows = target->GetRowCount();
            // Texts and properties are held separately. If a broken load changed the size of only
            // one, the loops below would index past the other, so this has to be a fatal check.
            ASSERT_EQ(target->PropGrid().GetColCount(), cols);
            ASSERT_EQ(target->PropGrid().GetRowCount(), rows);
            for (int c = 0; c < cols; ++c)
                for (int r = 0; r < rows; ++r) {
                    const TGridField f = target->GetCellField(c, r);
                    // The field must contain its own cell and, in the next check, end inside the
                    // document: a damaged merge mask must not lead beyond the edge.
                    ASSERT_TRUE(f.Left <= c && c <= f.Right && f.Top <= r && r <= f.Bottom);
                    ASSERT_TRUE(f.Left >= 0 && f.Right < cols && f.Top >= 0 && f.Bottom < rows);
                }
            // Writing to the last cell shows that the document still works at its far corner, not
            // merely that its counts agree.
            target->SetCellData(cols - 1, rows - 1, L"ok");
            EXPECT_EQ(target->GetCellData(cols - 1, rows - 1), L"ok");
        }
    }
    // Both outcomes have to occur, otherwise the loop would prove nothing about one of them.
    EXPECT_GT(loaded, 0);
    EXPECT_GT(raised, 0);
}

TEST(GridFormats, SaveTextQuotesWhatWouldNotReadBackAndMarksUnreadableCells) {
    auto doc = NewDoc();
    doc->Reset(4, 3);
    doc->SetCellData(1, 1, L"a\tb");
    doc->SetCellData(2, 1, L"中文");
    doc->SetCellData(3, 1, L"x,y");
    doc->SetCellData(1, 2, L"\"q");
    doc->SetCellData(2, 2, L"秘密");
    // Makes the cell unreadable, so its text must be replaced by a marker in the output rather
    // than written out.
    doc->GetCellProp(2, 2)->SetCanRead(false);
    TMemStream m;
    doc->SaveText(m, '\t');
    EXPECT_EQ(GBKToUnicode(Contents(m)), String(L"\"a\tb\"\t中文\tx,y\r\n\"\"\"q\"\t<无法读取>\t") + L'\0');
    TMemStream csv;
    doc->SaveText(csv, ',');
    // With commas the third text is quoted instead, while the tab in the first still causes
    // quoting. The 16 characters are the first row with its line end: 5 + 1 + 2 + 1 + 5 + 2.
    EXPECT_EQ(GBKToUnicode(Contents(csv)).substr(0, 16), L"\"a\tb\",中文,\"x,y\"\r\n");

    // Read back through the cells' data types; a text with no cell changes nothing.
    auto back = NewDoc();
    TMemStream again;
    SetContents(again, Contents(m));
    ASSERT_TRUE(back->LoadText(again, '\t'));
    // Three columns of text plus column 0; the two text rows likewise make three rows.
    EXPECT_EQ(back->GetColCount(), 4);
    EXPECT_EQ(back->GetRowCount(), 3);
    EXPECT_EQ(back->GetCellData(1, 1), L"a\tb");
    EXPECT_EQ(back->GetCellData(1, 2), L"\"q");
    TMemStream nothing;
    // Only the terminator: there is no cell to read, so the load reports false and keeps the
    // contents.
    SetContents(nothing, AnsiString(1, '\0'));
    EXPECT_FALSE(back->LoadText(nothing, '\t'));
    EXPECT_EQ(back->GetCellData(2, 1), L"中文");
}

TEST(GridFormats, ClipboardFormatKeepsPropertiesForTheSameClassOnly) {
    auto doc = SampleDocument();
    String text;
    TMemStream data;
    // The clone moves cell 2,2 to 1,1, so everything checked in the loaded document lies one
    // column and one row nearer the origin.
    doc->Clone(2, 2, 3, 4)->SaveAsClipBoardFormat(text, data);
    EXPECT_EQ(text, L"\t\r\n\t\r\n\t\"\"\"quoted\"\"\""); // cells (2, 2) to (3, 4)

    data.SetPosition(0);
    auto same = NewDoc();
    EXPECT_EQ(same->LoadAsClipBoardFormat(text, data), 2);
    EXPECT_TRUE(same->GetCellProp(1, 1)->GetFontBold());
    // The field from 2,3 to 3,4 in the sample, shifted by one.
    EXPECT_EQ(same->GetCellField(1, 2), (TGridField{1, 2, 2, 3}));

    data.SetPosition(0);
    auto other = Ref<TOtherGridData>::Adopt(new TOtherGridData());
    // The class name in the stream differs from the reader's, so the private data is passed over
    // and the text is used, which here deliberately differs from what the stream holds.
    EXPECT_EQ(other->LoadAsClipBoardFormat(L"1\t2\r\n3\t4", data), 1);
    // The caller gets the stream back at the position where it handed it over.
    EXPECT_EQ(data.GetPosition(), 0);
    EXPECT_EQ(other->GetCellData(2, 2), L"4");
    EXPECT_FALSE(other->GetCellProp(1, 1)->GetFontBold());

    // Private data of the right name that does not load falls back to the text.
    TMemStream bad;
    // Name and version are acceptable, so the failure comes only once loading has begun, and the
    // fallback must cope with a document that was already being read into.
    bad.WriteString(L"TRichGridData");
    bad.WriteValue<int32_t>(0x00030001);
    bad.WriteValue<int32_t>(0x7FFFFFFF);
    bad.SetPosition(0);
    auto fallback = NewDoc();
    EXPECT_EQ(fallback->LoadAsClipBoardFormat(L"x\ty", bad), 1);
    EXPECT_EQ(fallback->GetColCount(), 3);
    EXPECT_EQ(fallback->GetCellData(2, 1), L"y");
    // Neither source yields anything: the private data does not load and the text has no cells.
    EXPECT_EQ(fallback->LoadAsClipBoardFormat(L"", bad), 0);
}

// The real clipboard of the desktop.
TEST(GridFormats, CopyAndPasteThroughTheClipboard) {
    auto doc = SampleDocument();
    doc->SetCellData(3, 3, L"三");
    // The three documents below all paste this one copy, so nothing may write to the clipboard
    // until the last of them has done so; another program copying meanwhile would disturb the
    // test.
    doc->CopyToClipBoard(2, 2, 3, 4);

    auto target = NewDoc();
    target->PasteFromClipboard(5, 5, true);
    EXPECT_TRUE(target->GetCellProp(5, 5)->GetFontBold());
    // Pasting the block from 2,2 at 5,5 shifts everything by 3, so the field from 2,3 to 3,4
    // arrives at 5,6 to 6,7.
    EXPECT_EQ(target->GetCellField(6, 7), (TGridField{5, 6, 6, 7}));

    auto plain = NewDoc();
    // Without properties the merging stays behind as well, and cell 6,7 remains a field of its
    // own.
    plain->PasteFromClipboard(5, 5, false);
    EXPECT_FALSE(plain->GetCellProp(5, 5)->GetFontBold());
    EXPECT_EQ(plain->GetCellField(6, 7), (TGridField{6, 7, 6, 7}));

    // Into a document of another class only the texts arrive; the paste is cut to the target.
    auto other = Ref<TOtherGridData>::Adopt(new TOtherGridData());
    // The target is the single cell 1,1, so although the copied block is two columns wide, cell
    // 2,1 must stay empty.
    other->PasteFromClipboard(1, 1, 1, 1, true);
    EXPECT_FALSE(other->GetCellProp(1, 1)->GetFontBold());
    EXPECT_EQ(other->GetCellData(2, 1), L"");

    // Text of another program goes through the cells' data types; no cells paste nothing.
    target->GetCellProp(1, 1)->SetDataType(cdtNumber);
    // Replaces the copied block by plain text, so from here on the pastes have no private data to
    // use.
    Clipboard().SetAsText(L"1234\t文字");
    target->PasteFromClipboard(1, 1, true);
    EXPECT_EQ(target->GetCellData(2, 1), L"文字");
    EXPECT_EQ(target->GetCellData(1, 1), L"1234");
    Clipboard().SetAsText(L"");
    target->PasteFromClipboard(1, 1, true);
    // An empty text must not clear the cells at the target; the earlier paste is still there.
    EXPECT_EQ(target->GetCellData(2, 1), L"文字");
    EXPECT_RAISES(target->PasteFromClipboard(11, 1, true), EGridDataError, L"列号〖K(11)〗无效");
}
