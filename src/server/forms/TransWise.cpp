/*
 * Shows the wizard's sheets and carries out what the route asks for through IWiseStage. Button
 * clicks run through Step into the route, which calls back to show sheets, prepare the engine
 * sides and finish. The mapping is edited in a script host of the wizard's own, so the frame's
 * script stays untouched until Finish copies the compiled one over. While the wizard is bound, the
 * frame reports to FEvents; the destructor gives the frame its former sink back.
 */
#include "server/forms/TransWise.h"

#include "runtime/Format.h"
#include "runtime/MessageBox.h"
#include "runtime/StrUtils.h"
#include "server/forms/DialogLook.h"
#include "server/forms/ExprEdit.h"
#include "server/forms/Mapping.h"

// The sink that the wizard lends the frame while it is open; it outlives the window only as long as
// an engine still holds it, and then reports to nobody.
class TWiseEvents : public ComObject<ITransEvents> {
public:
    void Message(int32_t kind, AnsiView text) override {
        if (Wizard) Wizard->Message(kind, FromAnsi(text));
    }
    void Status(AnsiView caption, AnsiView text) override {
        if (Wizard) Wizard->Status(FromAnsi(caption), FromAnsi(text));
    }
    void Progress(uint8_t, int32_t, bool&) override {}

    // A plain pointer that owns nothing: the wizard sets it in its constructor and clears it in
    // its destructor, and the methods above test it before use.
    TTransFrom* Wizard = nullptr;
};

TTransFrom::TTransFrom() : TForm(nullptr), FEvents(MakeRef<TWiseEvents>()), FRoute(*this) {
    FEvents->Wizard = this;
    SetDialogLook(*this, L"配置向导");
    // The heights add up to the client area: 52 for the top panel, 240 for the pages and 40 for
    // the buttons make 332.
    SetClientSize(520, 332);

    Panel1 = Place(new TPanel(this), this, 0, 0, 520, 52);
    Panel1->SetAlign(TAlign::Top);
    Panel1->SetColor(clWhite);
    lbCaption = Place(new TLabel(this), Panel1, 14, 8, 0, 0);
    lbCaption->Font().SetStyle(TFontStyle::Bold);
    lbText = Place(new TLabel(this), Panel1, 28, 27, 480, 22);
    lbText->SetAutoSize(false);
    lbText->SetWordWrap(true);

    Panel2 = Place(new TPanel(this), this, 0, 292, 520, 40);
    Panel2->SetAlign(TAlign::Bottom);
    btnPre = Place(new TButton(this), Panel2, 258, 8, 80, 24);
    btnPre->SetCaption(L"上一步(&B)");
    btnPre->SetEnabled(false);
    btnNxt = Place(new TButton(this), Panel2, 344, 8, 80, 24);
    btnNxt->SetCaption(L"下一步(&N)");
    btnNxt->SetDefault(true);
    btnCancel = Place(new TButton(this), Panel2, 430, 8, 80, 24);
    btnCancel->SetCaption(L"关闭");
    btnCancel->SetCancel(true);
    btnCancel->SetModalResult(mrCancel);
    btnPre->OnClick = [this](TControl&) { PreClick(); };
    btnNxt->OnClick = [this](TControl&) { NextClick(); };

    pcWise = Place(new TVyxPageControl(this), this, 0, 52, 520, 240);
    pcWise->SetAlign(TAlign::Client);
    pcWise->SetStyle(TCtrlStyle::btsNone);
    pcWise->SetTabStop(false);
    TVyxTabSheet** sheets[] = {&TabFrame, &TabSelSrc, &TabConfSrc, &TabSelTag, &TabConfTag, &TabRelation, &TabComp};
    for (TVyxTabSheet** sheet : sheets) {
        *sheet = new TVyxTabSheet(this);
        (*sheet)->SetPageControl(pcWise);
        (*sheet)->SetTabVisible(false);
    }
    // The sheets must exist by now, since the builders place their controls on them.
    BuildChoiceSheet(TabSelSrc, cbxImport, edtImport, 0);
    BuildChoiceSheet(TabSelTag, cbxExport, EdtExport, 1);
    BuildMappingSheet();
    pcWise->SetActivePage(TabFrame);
}

// The order matters. The sink is cut off first, so that whatever is reported during the closing
// reaches no half-destroyed window. The engines' forms and the first page are closed while the
// sheets they are docked in still exist. The host then lets go of ports and sink, and the frame
// gets its old sink back last.
TTransFrom::~TTransFrom() {
    BeginDestroy();
    FEvents->Wizard = nullptr;
    for (auto& side : FSides)
        if (side) side->CloseForm();
    if (FPageOpen && FFrame && FFrame->FrameConfig) FFrame->FrameConfig->Fina();
    if (FHost) {
        FHost->SetImport(nullptr);
        FHost->SetExport(nullptr);
        FHost->SetEvents(nullptr);
    }
    if (FFrame) FFrame->SetEvents(FOldEvents);
}

void TTransFrom::BuildChoiceSheet(TVyxTabSheet* sheet, TComboBox*& list, TMemo*& description, int side) {
    // The controls are created before their labels because PlaceLabel takes the control that the
    // label belongs to.
    list = new TComboBox(this);
    PlaceLabel(sheet, side == 0 ? L"导入引擎(&E):" : L"导出引擎(&E):", list, 16, 18);
    Place(list, sheet, 16, 36, 300, 21);
    list->SetStyle(TComboBoxStyle::DropDownList);
    description = new TMemo(this);
    PlaceLabel(sheet, L"说明(&D):", description, 16, 70);
    Place(description, sheet, 16, 88, 484, 120);
    description->SetReadOnly(true);
    description->SetColor(clBtnFace);
    list->OnChange = [this, side](TControl&) { ListChanged(side); };
}

void TTransFrom::BuildMappingSheet() {
    edtFilter = new TEdit(this);
    PlaceLabel(TabRelation, L"过滤条件:", edtFilter, 12, 12);
    Place(edtFilter, TabRelation, 74, 8, 400, 21);
    btnFilter = Place(new TButton(this), TabRelation, 476, 8, 28, 21);
    btnFilter->SetCaption(L"...");
    btnFilter->OnClick = [this](TControl&) { EditFormulaOf(edtFilter); };
    edtRelations = Place(new TKeyValueList(this), TabRelation, 12, 36, 492, 196);
    edtRelations->SetTitleCaptions(L"列名", L"表达式");
    edtRelations->OnEditButtonClick = [this](TControl&) { EditRowFormula(); };
}

void TTransFrom::SetFrame(TTransFrame& frame) {
    // Undoing the old binding before reading the sink matters when the same frame is bound twice:
    // otherwise the wizard's own sink would be saved as the old one.
    if (FFrame) FFrame->SetEvents(FOldEvents);
    FFrame = &frame;
    FOldEvents = frame.GetEvents();
    frame.SetEvents(FEvents);
    for (int side = 0; side < 2; ++side) {
        FSides[side] = std::make_unique<TWiseSide>(frame, side == 0 ? EngineKind::Import : EngineKind::Export);
        FSides[side]->SetDock(side == 0 ? TabConfSrc->Handle() : TabConfTag->Handle());
        FSides[side]->SetEvents(FEvents.Get());
        TComboBox* list = List(side);
        list->Items().Clear();
        for (const auto& factory : FSides[side]->Offered()) list->Items().Add(FromAnsi(factory->GetName()));
        list->SetItemIndex(list->Items().Count() > 0 ? 0 : -1);
        // An engine that the side already has takes the place of the first entry as the selection.
        if (Ref<ITransEngine> engine = FSides[side]->Engine())
            list->SetItemIndex(FSides[side]->IndexOf(engine->GetName()));
        ShowDescription(side);
        // Lets the side correct the list when its engine is not the one selected. A negative index
        // leaves the selection alone.
        FSides[side]->OnShowChoice = [this, side](int index) {
            if (index >= 0 && List(side)->ItemIndex() != index) {
                List(side)->SetItemIndex(index);
                ShowDescription(side);
            }
        };
    }
    // Comes last, because the route's questions about engines and choices are answered from the
    // sides and lists filled above.
    Step([this] { FRoute.Start(); });
}

// The single way into the route. Any exception is caught here, so none passes through a button's
// handler; it is kept in FFailure and the dialog ends with mrAbort. A finished route ends it with
// mrOk, and otherwise the buttons are brought in line with the new sheet.
template <class F> void TTransFrom::Step(F&& step) {
    try {
        step();
    } catch (...) {
        FFailure = std::current_exception();
        SetModalResult(mrAbort);
        return;
    }
    if (FRoute.Done()) return SetModalResult(mrOk);
    UpdateButtons();
}

void TTransFrom::NextClick() {
    Step([this] { FRoute.Next(); });
}

void TTransFrom::PreClick() {
    Step([this] {
        // PrepareMapping refills the grid from the host's script, so edits not written now would
        // be lost. The result is ignored: going back is allowed even with a row that has no field.
        if (FRoute.Sheet() == WiseSheet::Relation) WriteMapping(true); // the rows come back as they were left
        FRoute.Back();
    });
}

void TTransFrom::UpdateButtons() {
    btnNxt->SetCaption(FRoute.IsLast() ? L"完成(&F)" : L"下一步(&N)");
    btnPre->SetEnabled(!FRoute.IsFirst());
    // The system's button keeps its greyed look after it is enabled again until it is painted anew.
    if (btnPre->HandleAllocated()) ::InvalidateRect(btnPre->Handle(), nullptr, TRUE);
}

ITransFrameConfig* TTransFrom::FirstPage() { return FFrame ? FFrame->FrameConfig.Get() : nullptr; }

// The page is used without a test, so this may be called only when FirstPage returns one. Init's
// result decides whether the destructor calls Fina.
void TTransFrom::OpenFirstPage() {
    ITransFrameConfig* page = FirstPage();
    FPageOpen = page->Init(TabFrame->Handle(), 1);
    page->First();
}

void TTransFrom::AskForChoice(int side) {
    ShowMessageBox(side == 0 ? L"请选择导入引擎！" : L"请选择导出引擎！", L"提示", MB_OK | MB_ICONINFORMATION,
                   Handle());
    List(side)->SetFocus();
}

void TTransFrom::ShowDescription(int side) {
    const int index = List(side)->ItemIndex();
    // The conditional yields a temporary vector, which the reference keeps alive to the end of the
    // function.
    const auto& offered = FSides[side] ? FSides[side]->Offered() : std::vector<Ref<ITransEngineFactory>>();
    Description(side)->SetText(
        index >= 0 && index < int(offered.size()) ? FromAnsi(offered[size_t(index)]->GetDescription()) : String());
}

void TTransFrom::ListChanged(int side) {
    // Another choice makes the present engine obsolete, so it is dropped both from the side and
    // from the host's port; PrepareMapping sets the port again later.
    FSides[side]->DropEngine();
    if (FHost) side == 0 ? FHost->SetImport(nullptr) : FHost->SetExport(nullptr);
    ShowDescription(side);
}

void TTransFrom::Status(StringView caption, StringView text) {
    lbCaption->SetCaption(caption);
    lbText->SetCaption(text);
}

void TTransFrom::Message(int32_t kind, StringView text) {
    static constexpr const wchar_t* captions[] = {L"提示", L"提示", L"警告", L"错误"};
    static constexpr unsigned icons[] = {0, MB_ICONINFORMATION, MB_ICONWARNING, MB_ICONERROR};
    // Indexes both tables, so the masked value must lie between 0 and 3. Kinds 0 and 1 share a
    // caption, but 0 shows no icon.
    const int severity = kind & MessageKind::SeverityMask;
    ShowMessageBox(text, captions[severity], MB_OK | icons[severity], HandleAllocated() ? Handle() : nullptr);
}

void TTransFrom::FocusSheet(TVyxTabSheet* sheet) {
    // A window that is not visible cannot take the focus.
    if (!Visible()) return;
    // The first control that takes the keyboard, ours or one of a docked form of another library.
    for (HWND child = ::GetWindow(sheet->Handle(), GW_CHILD); child;) {
        const LONG style = ::GetWindowLongW(child, GWL_STYLE);
        if ((style & WS_VISIBLE) && !(style & WS_DISABLED)) {
            if (style & WS_TABSTOP) {
                ::SetFocus(child);
                return;
            }
            // Goes down into a visible, enabled window that is no tab stop itself, such as a panel
            // or a docked form. Hidden and disabled windows are passed over with all they contain.
            if (HWND inner = ::GetWindow(child, GW_CHILD)) {
                child = inner;
                continue;
            }
        }
        HWND next = ::GetWindow(child, GW_HWNDNEXT);
        // With no sibling left, climbs until an ancestor has one. On reaching the sheet, next is
        // still null, which ends the search without a focus change.
        while (!next && child != sheet->Handle()) {
            child = ::GetParent(child);
            if (child == sheet->Handle()) break;
            next = ::GetWindow(child, GW_HWNDNEXT);
        }
        child = next;
    }
}

// A docked form fills its sheet; it cannot see the sheet's size itself when it was docked while the
// sheet was hidden.
void TTransFrom::FitDocked(TVyxTabSheet* sheet) {
    RECT r;
    ::GetClientRect(sheet->Handle(), &r);
    for (HWND child = ::GetWindow(sheet->Handle(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        ::SetWindowPos(child, nullptr, 0, 0, r.right, r.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TTransFrom::ShowSheet(int sheet, bool first) {
    using namespace WiseSheet;
    // Indexed by the route's sheet number, so the order must match the values in WiseSheet.
    TVyxTabSheet* sheets[] = {TabFrame, TabSelSrc, TabConfSrc, TabSelTag, TabConfTag, TabRelation, TabComp};
    if (sheet == SelSrc) Status(L"选择数据源", L"选择您将从那里导入数据。");
    if (sheet == SelTag) Status(L"选择存储目标", L"选择您将把数据导出到那里去。");
    if (sheet == Relation) Status(L"设置映射关系", L"设定目标数据由源数据如何组织构成。");
    pcWise->SetActivePage(sheets[sheet]);
    // Only for sheets that hold a docked form: FitDocked stretches every direct child, and on the
    // others it would spread each label and list over the whole sheet.
    if (sheet == Frame || sheet == ConfSrc || sheet == ConfTag) FitDocked(sheets[sheet]);
    if (first && (sheet == ConfSrc || sheet == ConfTag))
        if (ITransConfigWise* form = Form(sheet == ConfSrc ? 0 : 1)) form->First();
    // Done again for the mapping sheet, since the target's fields may have changed in its
    // configuration form in the meantime.
    if (sheet == ConfTag || sheet == Relation) PrepareMapping();
    FocusSheet(sheets[sheet]);
}

// Creates the wizard's host on first use, with the frame host's name, and gives it the present
// ports on every call. When no host can be had, FHost stays null, the grid is left as it is, and
// WriteMapping and Finish pass over the mapping.
void TTransFrom::PrepareMapping() {
    Ref<ITransScriptHost> frameHost = FFrame->GetScriptHost();
    const bool created = !FHost;
    if (created) {
        if (!frameHost) return;
        FHost = GetScriptHosts().CreateHost(frameHost->GetName());
        if (!FHost) return;
        FHost->SetEvents(FEvents);
    }
    Ref<ITransPort> in = FSides[0]->Port(), out = FSides[1]->Port();
    FHost->SetImport(in ? in.As<IImport>() : nullptr);
    FHost->SetExport(out ? out.As<IExport>() : nullptr);
    // Setting a new port empties a host's script: the frame's script comes after the ports.
    if (created) FHost->SetScript(frameHost->GetScript());
    // Only an empty script is mapped automatically; one taken from the frame or written by the
    // user is kept.
    if (FHost->IsEmpty()) FHost->AutoMap();

    Ref<IExport> target = FHost->GetExport();
    const int count = target ? target->GetFieldCount() : 0;
    // The count is passed along because the loop below reads one expression for each field, mapped
    // or not.
    const TMapping mapping = TMapping::FromScript(FromAnsi(FHost->GetScript()), count);
    edtRelations->Clear();
    for (int i = 0; i < count; ++i) {
        Ref<ITransField> field = target->GetField(i);
        edtRelations->AddItem(field ? FromAnsi(field->GetName()) : String(), mapping.Expressions[size_t(i)], true);
    }
    edtFilter->SetText(mapping.Filter);
}

// Collects the rows first and sets the script only when all of them pass, so a refused row leaves
// the host's script as it was.
bool TTransFrom::WriteMapping(bool quiet) {
    if (!FHost) return true;
    Ref<IExport> target = FHost->GetExport();
    const int count = target ? target->GetFieldCount() : 0;
    TMapping mapping;
    mapping.Filter = edtFilter->Text();
    // A row stands for the export field at its own position: two fields of one name are two rows.
    for (int row = 0; row < edtRelations->ItemCount(); ++row) {
        // Blank rows are skipped before the range check, so a surplus row matters only when it has
        // an expression.
        if (Trim(edtRelations->ValueAt(row)).empty()) continue;
        if (row >= count) {
            if (!quiet)
                ShowMessageBox(Format(L"列 < %s > 无效！", edtRelations->Key(row)), L"提示", MB_OK | MB_ICONINFORMATION,
                               Handle());
            return false;
        }
        // Rows come in ascending order, so this only grows the list and fills gaps with empty
        // expressions: with rows 0 and 2 filled, it ends with three entries, the middle one empty.
        mapping.Expressions.resize(size_t(row) + 1);
        mapping.Expressions[size_t(row)] = edtRelations->ValueAt(row);
    }
    FHost->SetScript(ToAnsi(mapping.ToScript()));
    return true;
}

// Each step relies on the one before. The script must compile before the frame gets it, and the
// engines' forms are applied only after that, so a refused mapping changes neither. The first page
// comes last because it may store the frame's configuration as a scheme, which must already
// include the new script and engine settings.
bool TTransFrom::Finish() {
    if (FHost) {
        if (!WriteMapping(false)) return false;
        if (!FHost->Compile()) return false; // the host has told why
        if (Ref<ITransScriptHost> frameHost = FFrame->GetScriptHost()) frameHost->SetScript(FHost->GetScript());
    }
    for (auto& side : FSides)
        if (IEngineConfig* form = side->Form()) form->Update();
    if (ITransFrameConfig* page = FirstPage()) page->Update();
    return true;
}

void TTransFrom::EditFormulaOf(TEdit* edit) {
    String text = edit->Text();
    // The editor works on a copy, which goes back only when it was accepted; the focus returns to
    // the field either way.
    if (EditFormula(FHost, text)) edit->SetText(text);
    edit->SetFocus();
}

void TTransFrom::EditRowFormula() {
    const int row = edtRelations->ItemIndex();
    if (row < 0) return;
    String text = edtRelations->ValueAt(row);
    if (EditFormula(FHost, text)) edtRelations->SetValueAt(row, text);
}

bool RunTransWizard(TTransFrame& frame) {
    TTransFrom wizard;
    wizard.SetFrame(frame);
    // A failure while binding the frame is already known here, so the dialog is then not shown at
    // all.
    const bool confirmed = !wizard.Failure() && wizard.ShowModal() == mrOk;
    // The wizard is destroyed as the exception leaves, so the frame has its own sink back before
    // the caller handles the error.
    if (wizard.Failure()) std::rethrow_exception(wizard.Failure());
    return confirmed;
}

void InstallTransWizard() { TTransFrame::SetWizardRunner(&RunTransWizard); }
