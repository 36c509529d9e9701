/*
 * Lets the user choose the file, the separators and the columns of an export. SetEngine loads the
 * controls from the configured engine, while the host works with a preview engine that GetEngine
 * makes on its first call. ShowPage fills the column list from the preview, and the buttons edit
 * it through the column list editor. CopyToEngine carries the controls to an engine: to the
 * preview when page 1 is checked, to the configured one in Update.
 */
#include "engine/text/forms/WriteConf.h"

#include "engine/text/Separators.h"
#include "runtime/StrUtils.h"
#include "ui/services/FileDialog.h"

TWriteConf::TWriteConf() {
    SetCaption(L"文本导出");
    VyxPageControl1 = Place(new TVyxPageControl(this), this, 0, 0, 500, 210);
    VyxPageControl1->SetAlign(TAlign::Client);
    VyxPageControl1->SetStyle(TCtrlStyle::btsNone);
    VyxPageControl1->SetTabStop(false);
    VyxTabSheet1 = new TVyxTabSheet(this);
    VyxTabSheet1->SetPageControl(VyxPageControl1);
    VyxTabSheet2 = new TVyxTabSheet(this);
    VyxTabSheet2->SetPageControl(VyxPageControl1);
    for (TVyxTabSheet* s : {VyxTabSheet1, VyxTabSheet2}) {
        s->SetTabVisible(false);
        s->OnShow = [this](TControl& sheet) { TabSheetShow(sheet); };
    }

    // Page 0: labels in one column, the fields beside them.
    TVyxTabSheet* p = VyxTabSheet1;
    edtPath = new TVyxButtonEdit(this);
    PlaceLabel(p, L"保存文件(&F)", edtPath, 16, 19, 80);
    Place(edtPath, p, 100, 16, 384, 21);
    edtPath->SetButtonType(TBtnKind::ebsEllipsis);
    cbxRow = new TVyxComboBox(this);
    PlaceLabel(p, L"行分隔符(&R)", cbxRow, 16, 49, 80);
    Place(cbxRow, p, 100, 46, 130, 21);
    cbxCol = new TVyxComboBox(this);
    PlaceLabel(p, L"列分隔符(&C)", cbxCol, 16, 79, 80);
    Place(cbxCol, p, 100, 76, 130, 21);
    cbxQuote = new TVyxComboBox(this);
    PlaceLabel(p, L"限定隔符(&Q)", cbxQuote, 16, 109, 80);
    Place(cbxQuote, p, 100, 106, 130, 21);
    cbAlways = Place(new TVyxCheckBox(this), p, 100, 140, 240, 17);
    cbAlways->SetCaption(L"总是导出到该文件");
    // edtPathChange enables it as soon as there is a path.
    cbAlways->SetEnabled(false);
    cbAppend = Place(new TVyxCheckBox(this), p, 100, 164, 240, 17);
    cbAppend->SetCaption(L"追加数据");
    FillSeparatorLists(*cbxRow, *cbxCol, *cbxQuote);
    edtPath->OnButtonClick = [this](TControl&) { edtPathButtonClick(); };
    edtPath->OnChange = [this](TControl&) { edtPathChange(); };

    // Page 1: the column list with its buttons on the right.
    p = VyxTabSheet2;
    lvColums = Place(new TVyxListView(this), p, 16, 12, 380, 160);
    lvColums->AddColumn({L"", 100, true});
    lvColums->SetShowColumnHeaders(false);
    lvColums->SetRowSelect(true);
    // A click on a button takes the focus from the list; the selection must stay visible, as it is
    // what the buttons act on.
    lvColums->SetHideSelection(false);
    lvColums->SetReadOnly(true);
    lvColums->SetTabStop(true);
    // The editor keeps a reference to the list, so the list has to exist first.
    FColumns = std::make_unique<TColumnListEditor>(*lvColums);
    int y = 12;
    // The pairs hold the addresses of the members, so the loop sets the button fields themselves.
    // Their tops come out at 12, 42, 72 and 102.
    for (auto [button, caption] : {std::pair{&VyxButton1, L"增加"}, std::pair{&VyxButton2, L"删除"},
                                   std::pair{&VyxButton3, L"上移"}, std::pair{&VyxButton4, L"下移"}}) {
        *button = Place(new TVyxButton(this), p, 408, y, 76, 23);
        (*button)->SetCaption(caption);
        (*button)->SetButtonStyle(TCtrlStyle::btsFlat); // framed like the edits beside them
        y += 30;
    }
    cbFieldName = Place(new TVyxCheckBox(this), p, 16, 182, 240, 17);
    cbFieldName->SetCaption(L"导出数据包含列名");
    VyxButton1->OnClick = [this](TControl&) { VyxButton1Click(); };
    VyxButton2->OnClick = [this](TControl&) { VyxButton2Click(); };
    VyxButton3->OnClick = [this](TControl&) { VyxButton3Click(); };
    VyxButton4->OnClick = [this](TControl&) { VyxButton4Click(); };
}

TWriteConf::~TWriteConf() { BeginDestroy(); }

void TWriteConf::SetEngine(TTxtExport& engine) {
    FEngine = Ref<TTxtExport>(&engine);
    TRuvTextWriter& w = engine.Writer();
    edtPath->SetText(FromAnsi(engine.GetFileName()));
    cbxRow->SetText(FromAnsi(SeparatorToName(w.GetRowSeparator())));
    cbxCol->SetText(FromAnsi(SeparatorToName(w.GetColumnSeparator())));
    cbxQuote->SetText(FromAnsi(w.GetQuote()));
    cbFieldName->SetChecked(engine.GetWriteTitles());
    cbAlways->SetChecked(engine.GetFixedFile());
    cbAppend->SetChecked(engine.GetAppend());
}

// Makes the preview on the first call and copies the column titles that one time. SetEngine must
// therefore come before Init, whose base part calls this; otherwise the preview would start
// without columns.
Ref<ITransEngine> TWriteConf::GetEngine() {
    if (!FPreview) {
        FPreview = MakeRef<TTxtExport>();
        if (FEngine)
            for (int32_t i = 0; i < FEngine->GetFieldCount(); ++i)
                FPreview->SetColumnTitle(i, FEngine->GetColumnTitle(i));
    }
    return Ref<ITransEngine>(FPreview.Get());
}

bool TWriteConf::Init(HWND parent, int32_t mode) {
    TCustomConfig::Init(parent, mode);
    // The numbers are the indices of the two sheets in VyxPageControl1.
    SetPages({0, 1});
    return true;
}

void TWriteConf::ShowPage(int32_t page) {
    cbAlways->SetVisible(Mode() == 1);
    // The list is filled again only when the counts differ. On the first visit an empty list
    // against three columns is filled; after a mere change of order three stand against three, and
    // the user's order is kept.
    if (page == 1 && FPreview && FPreview->GetFieldCount() != lvColums->ItemCount()) {
        lvColums->Clear();
        for (int32_t i = 0; i < FPreview->GetFieldCount(); ++i)
            lvColums->AddItem({FromAnsi(FPreview->GetColumnTitle(i)), {}});
    }
    TurnPage(*VyxPageControl1, page, [this](TControl& sheet) { TabSheetShow(sheet); });
}

void TWriteConf::TabSheetShow(TControl& sheet) {
    if (&sheet == VyxTabSheet1) SendStatus(FEngine.Get(), L"定制导出文件", L"请选择用于存放数据的文件和文件格式。");
    if (&sheet == VyxTabSheet2) SendStatus(FEngine.Get(), L"定制导出文件", L"请指定数据列(默认为所有数据列)");
}

// ---- event handlers

void TWriteConf::edtPathButtonClick() {
    TSaveDialog dialog;
    // The folder must exist already; the file itself may be new.
    dialog.Options |= OFN_PATHMUSTEXIST;
    dialog.DefaultExt = L"txt";
    dialog.Filter = TextFileFilter;
    dialog.FileName = edtPath->Text();
    dialog.Owner = ::GetActiveWindow();
    if (dialog.Execute()) edtPath->SetText(dialog.FileName);
}

void TWriteConf::edtPathChange() { cbAlways->SetEnabled(!edtPath->Text().empty()); }

void TWriteConf::VyxButton1Click() { FColumns->Add(); }
void TWriteConf::VyxButton2Click() { FColumns->Delete(); }
void TWriteConf::VyxButton3Click() { FColumns->Move(-1); }
void TWriteConf::VyxButton4Click() { FColumns->Move(1); }

bool TWriteConf::CheckSucceed() {
    switch (CurrentPage()) {
    case 0: {
        const String path = FullPath(edtPath->Text());
        // A blank path is accepted, so the file may be left open on this page; any other has to
        // pass the character check.
        if (Trim(path).empty()) return true;
        return ShowPath(*edtPath, path);
    }
    case 1:
        // The host sees the columns through the preview, so the edited list goes there now; the
        // configured engine waits for Update.
        if (FPreview) CopyToEngine(*FPreview);
        return true;
    default: return true;
    }
}

// Serves both engines, so that the preview and the configured engine are filled from the controls
// in the same way.
void TWriteConf::CopyToEngine(TTxtExport& e) {
    TRuvTextWriter& w = e.Writer();
    e.StoreFileName(ToAnsi(Trim(edtPath->Text())));
    w.SetRowSeparator(NameToSeparator(ToAnsi(cbxRow->Text())));
    w.SetColumnSeparator(NameToSeparator(ToAnsi(cbxCol->Text())));
    w.SetQuote(ToAnsi(cbxQuote->Text()));
    e.SetWriteTitles(cbFieldName->Checked());
    e.SetFixedFile(cbAlways->Checked());
    e.SetAppend(cbAppend->Checked());
    // Drops the old columns before the titles are set from index 0 up. Without this, a list cut
    // from five columns to three would leave the old titles 3 and 4 behind.
    e.SetFieldCount(0);
    for (int i = 0; i < lvColums->ItemCount(); ++i) e.SetColumnTitle(i, ToAnsi(lvColums->Item(i).Caption));
}

void TWriteConf::Update() {
    // Without a bound engine there is nowhere to write to, and the call does nothing.
    if (FEngine) CopyToEngine(*FEngine);
}
