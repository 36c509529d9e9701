/*
 * Lets the user pick a text file and describe its records and columns, while a second engine shows
 * what the settings make of it. SetEngine loads the controls, CheckPath gives the preview engine a
 * copy of the file's start, and the two Fill methods apply the controls to that engine and read
 * its first records. An empty preview control means that the preview is out of date, and Next
 * fills it when its page comes up. The configured engine gets its format settings in Update; its
 * file name is set in CheckPath already.
 */
#include "engine/text/forms/TxtConf.h"

#include "engine/text/Separators.h"
#include "runtime/Format.h"
#include "ui/services/FileDialog.h"

namespace {
constexpr int PreviewRecords = 20;
// The preview engine sees at most this much of the file, so long records may yield fewer than the
// number above, with the last one cut short.
constexpr int32_t PreviewBytes = 8192;
} // namespace

TTxtConf::TTxtConf() : FPreview(MakeRef<TTxtImport>()) {
    SetCaption(L"文本解析");
    pcWise = Place(new TVyxPageControl(this), this, 0, 0, 500, 210);
    pcWise->SetAlign(TAlign::Client);
    pcWise->SetStyle(TCtrlStyle::btsNone);
    pcWise->SetTabStop(false);
    BuildPathPage();
    BuildRowPage();
    BuildColumnPage();
    for (TVyxTabSheet* sheet : {TabPath, TabRowInfo, TabColInfo}) {
        sheet->SetTabVisible(false);
        sheet->OnShow = [this](TControl& s) { TabSheetShow(s); };
    }
    FillSeparatorLists(*cbxRow, *cbxCol, *cbxQuote);
    rbSpltter->SetChecked(true);
    // Called directly, so that the sub-page and the quote box match the checked button whether or
    // not SetChecked raises a click.
    rbFiledClick();
}

TTxtConf::~TTxtConf() {
    BeginDestroy();
    try {
        // Takes the configured engine back to its first record. The call can throw, and an
        // exception leaving a destructor would end the process, hence the catch.
        if (FEngine) FEngine->First();
    } catch (...) {
        // The engine's file went away; it reports that itself when it is read next.
    }
}

void TTxtConf::BuildPathPage() {
    TabPath = new TVyxTabSheet(this);
    TabPath->SetPageControl(pcWise);
    edtPath = new TVyxButtonEdit(this);
    PlaceLabel(TabPath, L"请选择您要打开的文件:", edtPath, 16, 20, 468);
    Place(edtPath, TabPath, 16, 38, 468, 21);
    edtPath->SetButtonType(TBtnKind::ebsEllipsis);
    cbAlways = Place(new TVyxCheckBox(this), TabPath, 16, 70, 240, 17);
    cbAlways->SetCaption(L"总是从该文件导入");
    // Stays disabled until edtPathChange sees a path, as there is no file to hold on to before
    // that.
    cbAlways->SetEnabled(false);
    edtPath->OnButtonClick = [this](TControl&) { edtPathButtonClick(); };
    edtPath->OnChange = [this](TControl&) { edtPathChange(); };
}

void TTxtConf::BuildRowPage() {
    TabRowInfo = new TVyxTabSheet(this);
    TabRowInfo->SetPageControl(pcWise);
    rbSpltter = Place(new TVyxRadioButton(this), TabRowInfo, 12, 8, 476, 17);
    rbSpltter->SetCaption(L"带分隔符。各列之间可以用任何字符串分隔。(&D)");
    rbFiled = Place(new TVyxRadioButton(this), TabRowInfo, 12, 29, 476, 17);
    rbFiled->SetCaption(L"固定字段。信息以等宽按列对齐。(&X)");
    for (TVyxRadioButton* r : {rbSpltter, rbFiled}) r->OnClick = [this](TControl&) { rbFiledClick(); };

    // Two rows of labelled fields: the separators on the left, the row counts on the right.
    cbxRow = new TVyxComboBox(this);
    PlaceLabel(TabRowInfo, L"行分隔符(&R)", cbxRow, 12, 57, 84);
    Place(cbxRow, TabRowInfo, 98, 54, 110, 21);
    edtSkip = new TVyxSpinEdit(this);
    PlaceLabel(TabRowInfo, L"跳过行(&S)", edtSkip, 236, 57, 64);
    Place(edtSkip, TabRowInfo, 302, 54, 64, 21);
    cbxQuote = new TVyxComboBox(this);
    PlaceLabel(TabRowInfo, L"文本限定符(&Q)", cbxQuote, 12, 83, 84);
    Place(cbxQuote, TabRowInfo, 98, 80, 110, 21);
    edtTitle = new TVyxSpinEdit(this);
    PlaceLabel(TabRowInfo, L"标题行(&I)", edtTitle, 236, 83, 64);
    Place(edtTitle, TabRowInfo, 302, 80, 64, 21);
    for (TVyxSpinEdit* e : {edtSkip, edtTitle}) {
        e->SetMinValue(0);
        e->SetMaxValue(100);
        e->SetZreoRange(true);
        e->OnChange = [this](TControl&) { edtTitleChange(); };
    }
    // The row preview is read with both the row separator and the quote, so a change of either
    // makes it again.
    for (TVyxComboBox* c : {cbxRow, cbxQuote}) c->OnChange = [this](TControl&) { cbxRowChange(); };

    RowView = new TVyxMemo(this);
    PlaceLabel(TabRowInfo, L"文件预览:", RowView, 12, 110, 120);
    Place(RowView, TabRowInfo, 12, 126, 476, 78);
    RowView->SetReadOnly(true);
    RowView->SetColor(clInfoBk);
    // Wrapping would make one long record look like several.
    RowView->SetWordWrap(false);
    RowView->SetScrollBars(TScrollStyle::Both);
}

void TTxtConf::BuildColumnPage() {
    TabColInfo = new TVyxTabSheet(this);
    TabColInfo->SetPageControl(pcWise);
    // The inner control shows one of two sheets in the same place, the separator or the column
    // widths; rbFiledClick chooses which. The list below it serves both.
    pcSub = Place(new TVyxPageControl(this), TabColInfo, 0, 0, 500, 58);
    pcSub->SetStyle(TCtrlStyle::btsNone);
    pcSub->SetTabStop(false);
    SubTabCol = new TVyxTabSheet(this);
    SubTabCol->SetPageControl(pcSub);
    SubTabField = new TVyxTabSheet(this);
    SubTabField->SetPageControl(pcSub);
    for (TVyxTabSheet* s : {SubTabCol, SubTabField}) s->SetTabVisible(false);

    cbxCol = new TVyxComboBox(this);
    PlaceLabel(SubTabCol, L"列分隔符(&R)", cbxCol, 12, 15, 84);
    Place(cbxCol, SubTabCol, 98, 12, 110, 21);
    cbLeaderChr = Place(new TVyxCheckBox(this), SubTabCol, 236, 14, 200, 17);
    cbLeaderChr->SetCaption(L"列分隔符为前导字符");
    cbxCol->OnChange = [this](TControl&) { cbxColChange(); };
    cbLeaderChr->OnClick = [this](TControl&) { cbLeaderChrClick(); };

    edtSplitter = new TPositionsEdit(this);
    PlaceLabel(SubTabField, L"指定每列的字符数，汉字占2个字符。用数字指定，数字间以“,”分隔，例如：3,6,10。",
               edtSplitter, 12, 8, 476);
    Place(edtSplitter, SubTabField, 12, 26, 476, 21);
    edtSplitter->OnChange = [this](TControl&) { edtSplitterChange(); };

    lvColView = new TVyxListView(this);
    PlaceLabel(TabColInfo, L"预览:", lvColView, 12, 62, 120);
    Place(lvColView, TabColInfo, 12, 78, 476, 126);
    lvColView->SetReadOnly(true);
    lvColView->SetRowSelect(true);
    lvColView->SetGridLines(true);
}

void TTxtConf::SetEngine(TTxtImport& engine) {
    FEngine = Ref<TTxtImport>(&engine);
    // The reader has no separate flag for the mode here: a list of column positions that is not
    // empty means fixed width, an empty one means separators. Update keeps to the same rule when
    // it writes the settings back.
    TRuvTextReader& r = engine.Reader();
    (r.GetColumnPositions().empty() ? rbSpltter : rbFiled)->SetChecked(true);
    rbFiledClick();
    edtPath->SetText(FromAnsi(engine.GetFileName()));
    edtSkip->SetValue(engine.GetSkipRows());
    edtTitle->SetValue(engine.GetTitleRow());
    // Separators appear in the boxes by name; NameToSeparator turns the text back wherever it is
    // read. The quote is shown and read as it is.
    cbxRow->SetText(FromAnsi(SeparatorToName(r.GetRowSeparator())));
    cbxQuote->SetText(FromAnsi(r.GetQuote()));
    cbxCol->SetText(FromAnsi(SeparatorToName(r.GetColumnSeparator())));
    edtSplitter->SetText(FromAnsi(PositionsToText(r.GetColumnPositions())));
    cbLeaderChr->SetChecked(r.GetLeading());
    cbAlways->SetChecked(engine.GetFixedFile());
}

bool TTxtConf::Init(HWND parent, int32_t mode) {
    TCustomConfig::Init(parent, mode);
    // The page numbers are the indices of the sheets in pcWise, in the order in which the
    // constructor builds them: 0 file, 1 records, 2 columns. Export asks for the file alone.
    if (mode == EngineKind::Import)
        SetPages({0, 1, 2});
    else if (mode == EngineKind::Export)
        SetPages({0});
    return true;
}

void TTxtConf::ShowPage(int32_t page) {
    if (page == 0) cbAlways->SetVisible(Mode() == 1);
    TurnPage(*pcWise, page, [this](TControl& sheet) { TabSheetShow(sheet); });
}

void TTxtConf::TabSheetShow(TControl& sheet) {
    // Null until SetEngine has run; SendStatus then does nothing.
    ITransEngine* engine = FEngine.Get();
    if (&sheet == TabPath) SendStatus(engine, L"选择数据文件", L"只能选择纯文本文件。");
    if (&sheet == TabRowInfo) SendStatus(engine, L"选择文件格式", L"指定源文件的文件格式");
    if (&sheet == TabColInfo) SendStatus(engine, L"指定列分隔符", L"指定源文件的列分隔符");
}

void TTxtConf::Next() {
    TCustomConfig::Next();
    const int32_t page = CurrentPage();
    // Only an empty preview is filled, so that going back and forth between pages does not read
    // the data again. Whatever makes a preview out of date has to empty it.
    if (page == 1 && RowView->Text().empty()) FillRowPreview();
    if (page == 2 && lvColView->ColumnCount() == 0) FillColumnPreview();
}

// ---- event handlers

void TTxtConf::edtPathButtonClick() {
    TOpenDialog dialog;
    dialog.Filter = TextFileFilter;
    dialog.FileName = edtPath->Text();
    dialog.Owner = ::GetActiveWindow();
    if (dialog.Execute()) edtPath->SetText(dialog.FileName);
}

// Another file makes both previews out of date. They are emptied here and not refilled, since the
// preview engine still holds the old data until CheckPath gives it the new.
void TTxtConf::edtPathChange() {
    RowView->SetText(L"");
    ClearColumns();
    cbAlways->SetEnabled(!edtPath->Text().empty());
}

void TTxtConf::cbxRowChange() {
    // The columns are on another page and are only marked for refilling; the records are on this
    // page and are made again at once.
    ClearColumns();
    FillRowPreview();
}

void TTxtConf::cbxColChange() { FillColumnPreview(); }
void TTxtConf::cbLeaderChrClick() { FillColumnPreview(); }

void TTxtConf::edtSplitterChange() {
    // A trailing comma waits for the next number.
    if (!edtSplitter->Text().ends_with(L',')) FillColumnPreview();
}

// The row counts change the titles: the columns are made again on the next visit of their page.
void TTxtConf::edtTitleChange() { ClearColumns(); }

void TTxtConf::rbFiledClick() {
    const bool fixed = rbFiled->Checked();
    // FillColumnPreview does not apply the quote in fixed-width mode, so the box is greyed there.
    cbxQuote->SetEnabled(!fixed);
    cbxQuote->SetColor(fixed ? clBtnFace : clWindow);
    pcSub->SetActivePage(fixed ? SubTabField : SubTabCol);
}

void TTxtConf::ClearColumns() {
    lvColView->Clear();
    // Next tests the number of columns, so removing the items alone would not bring a new preview.
    lvColView->SetColumns({});
}

bool TTxtConf::CheckPath() {
    if (edtPath->Text().empty()) {
        Tell(L"请指定数据源文件！", MB_ICONINFORMATION);
        return false;
    }
    // ShowPath writes the full path back into the edit, so that Update later stores the same path
    // that is checked here.
    const String path = FullPath(edtPath->Text());
    if (!ShowPath(*edtPath, path)) return false;
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    // A directory has attributes too, so it needs a test of its own.
    bool result = attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
    if (!result) Tell(L"文件不存在，请重新选择。", MB_ICONINFORMATION);
    FEngine->SetFileName(ToAnsi(path));
    if (!FEngine->IsInitialized()) {
        Tell(L"打开文件失败！", MB_ICONERROR);
        return false;
    }
    // The preview reads a copy of the file's start, so that the engine's own reading is left alone.
    auto copy = std::make_unique<TMemoryStream>();
    try {
        // The engine may have the same file open by now, so this second opening must not shut
        // others out.
        TFileStream file(path, FileMode::OpenRead | FileMode::ShareDenyNone);
        std::vector<char> bytes(static_cast<size_t>(PreviewBytes));
        // Cuts the buffer to what was read: a file of 300 bytes leaves 300, and a negative count
        // is taken as 0.
        bytes.resize(size_t(std::max(0, file.Read(bytes.data(), PreviewBytes))));
        if (!bytes.empty()) copy->Write(bytes.data(), int32_t(bytes.size()));
        // Writing leaves the position at the end, where the preview would find nothing to read.
        copy->Seek(0, TSeekOrigin::Begin);
    } catch (const EStreamError&) {
        Tell(L"打开文件失败！", MB_ICONERROR);
        return false;
    }
    // The preview engine owns the copy from here on.
    FPreview->SetOwnedStream(std::move(copy));
    return result;
}

// Checks the current page alone. Page 0 also gives the preview engine its data, and page 1 its row
// counts.
bool TTxtConf::CheckSucceed() {
    switch (CurrentPage()) {
    case 0: return CheckPath();
    case 1:
        if (cbxRow->Text().empty()) {
            Tell(L"行分隔符不能为空！", MB_ICONWARNING);
            return false;
        }
        // FillRowPreview reads with both counts at 0; the host sees this engine, so it gets the
        // chosen counts before the page is left.
        FPreview->SetSkipRows(edtSkip->Value());
        FPreview->SetTitleRow(edtTitle->Value());
        FPreview->First();
        return true;
    case 2:
        // Fixed-width columns need no separator, so an empty one is refused only in the other
        // mode.
        if (!rbFiled->Checked() && cbxCol->Text().empty()) {
            Tell(L"列分隔符不能为空！", MB_ICONWARNING);
            return false;
        }
        return true;
    default: return true;
    }
}

void TTxtConf::FillRowPreview() {
    TRuvTextReader& r = FPreview->Reader();
    r.SetRowSeparator(NameToSeparator(ToAnsi(cbxRow->Text())));
    r.SetQuote(ToAnsi(cbxQuote->Text()));
    // With neither a separator nor positions, the records are not split into columns, and with
    // both counts at 0 the rows to skip and the title row stay visible, so that the user can count
    // them.
    r.SetColumnSeparator("");
    r.SetColumnPositions({});
    FPreview->SetSkipRows(0);
    FPreview->SetTitleRow(0);
    FPreview->First();
    String text;
    for (int n = 0; n < PreviewRecords && !FPreview->Eof(); ++n, FPreview->Next()) {
        // The break goes before each record but the first, so the text does not end in an empty
        // line.
        if (n) text += L"\r\n";
        for (int32_t i = 0; i < r.FieldCount(); ++i) text += FromAnsi(r.GetField(i));
    }
    RowView->SetText(text);
}

// Applies the controls to the preview engine, reads up to PreviewRecords records and only then
// replaces the contents of the list, so an exception while reading leaves the old ones standing.
void TTxtConf::FillColumnPreview() {
    TRuvTextReader& r = FPreview->Reader();
    r.SetRowSeparator(NameToSeparator(ToAnsi(cbxRow->Text())));
    if (rbFiled->Checked()) {
        r.SetColumnPositions(TextToPositions(ToAnsi(edtSplitter->Text())));
    } else {
        // Positions left over from fixed-width mode would keep the reader in that mode.
        r.SetColumnPositions({});
        r.SetQuote(ToAnsi(cbxQuote->Text()));
        r.SetColumnSeparator(NameToSeparator(ToAnsi(cbxCol->Text())));
        r.SetLeading(cbLeaderChr->Checked());
    }
    FPreview->SetTitleRow(edtTitle->Value());
    FPreview->SetSkipRows(edtSkip->Value());
    // Comes after the settings, so that reading starts again under the new ones.
    FPreview->First();
    std::vector<TListColumn> columns;
    std::vector<TListItem> items;
    // Records may differ in their number of fields. With three columns so far and a record of
    // five, the loop adds columns 3 and 4, titled by the engine.
    auto widen = [&](int32_t count) {
        while (int32_t(columns.size()) < count)
            columns.push_back({FromAnsi(FPreview->GetColumnTitle(int32_t(columns.size()))), 100});
    };
    // Runs before the loop too, so that the columns known without any record still appear.
    widen(r.FieldCount());
    for (int n = 0; n < PreviewRecords && !FPreview->Eof(); ++n, FPreview->Next()) {
        widen(r.FieldCount());
        TListItem item;
        // Field 0 becomes the caption and the others subitems, so three fields give a caption and
        // two subitems.
        for (int32_t i = 0; i < r.FieldCount(); ++i)
            (i ? item.SubItems.emplace_back() : item.Caption) = FromAnsi(r.GetField(i));
        items.push_back(std::move(item));
    }
    lvColView->Clear();
    lvColView->SetColumns(std::move(columns));
    for (TListItem& item : items) lvColView->AddItem(std::move(item));
}

// Writes the controls to the configured engine; SetEngine must have run before, since FEngine is
// used without a test.
void TTxtConf::Update() {
    TTxtImport& e = *FEngine;
    TRuvTextReader& r = e.Reader();
    e.SetFileName(ToAnsi(edtPath->Text()));
    e.SetTitleRow(edtTitle->Value());
    e.SetSkipRows(edtSkip->Value());
    r.SetRowSeparator(NameToSeparator(ToAnsi(cbxRow->Text())));
    r.SetQuote(ToAnsi(cbxQuote->Text()));
    r.SetColumnSeparator(NameToSeparator(ToAnsi(cbxCol->Text())));
    // Positions are stored in fixed-width mode only, because a list that is not empty would make
    // SetEngine open the form in that mode next time.
    r.SetColumnPositions(rbFiled->Checked() ? TextToPositions(ToAnsi(edtSplitter->Text())) : std::vector<int32_t>{});
    r.SetLeading(cbLeaderChr->Checked());
    e.SetFixedFile(cbAlways->Checked());
    // Both engines start again at their first record, the configured one under its new settings.
    e.First();
    FPreview->First();
}
