/*
 * Lets the user edit the export engine's column list, file name and title switch, and copies them
 * to the engine on a passed check or an Update. SetEngine shows the file and the switch, but the
 * columns are read from the engine only at the first ShowPage after Init. From then on the list on
 * screen holds the edits, and the engine's columns change only through CopyToEngine. The device is
 * not contacted here.
 */
#include "engine/ce/forms/CeTxtImpConfig.h"

#include "engine/text/forms/FormKit.h"
#include "runtime/StrUtils.h"

#include <utility>

TCeTxtImpConfig::TCeTxtImpConfig() {
    SetCaption(L"WinCe设备文件导出");
    // The column list with its buttons on the right; the file and the title switch below.
    lvColums = Place(new TListView(this), this, 16, 12, 380, 122);
    lvColums->AddColumn({L"", 100, true});
    lvColums->SetShowColumnHeaders(false);
    lvColums->SetRowSelect(true);
    lvColums->SetHideSelection(false);
    lvColums->SetTabStop(true);
    FColumns = std::make_unique<TColumnListEditor>(*lvColums);
    // F2 renames the selected column in place, as a click on it does.
    lvColums->OnKeyDown = [this](TWinControl&, WORD& key, TShiftState) {
        // ItemIndex is negative when no row is selected, and then the key is left alone. Once
        // editing starts, the key is cleared to mark it as handled.
        if (key == VK_F2 && lvColums->ItemIndex() >= 0) {
            ::SendMessageW(lvColums->Handle(), LVM_EDITLABELW, WPARAM(lvColums->ItemIndex()), 0);
            key = 0;
        }
    };
    int y = 12;
    for (auto [button, caption] : {std::pair{&btnAdd, L"增加"}, std::pair{&btnDelete, L"删除"},
                                   std::pair{&btnUp, L"上移"}, std::pair{&btnDown, L"下移"}}) {
        *button = Place(new TButton(this), this, 408, y, 76, 23);
        (*button)->SetCaption(caption);
        (*button)->SetTabStop(true);
        // Buttons start at 12, 45, 78 and 111; the last is 23 high and ends at 134, level with the
        // bottom of the list (12 + 122).
        y += 33;
    }
    btnAdd->OnClick = [this](TControl&) { FColumns->Add(); };
    btnDelete->OnClick = [this](TControl&) { FColumns->Delete(); };
    btnUp->OnClick = [this](TControl&) { FColumns->Move(-1); };
    btnDown->OnClick = [this](TControl&) { FColumns->Move(1); };

    edtFile = new TEdit(this);
    Label = PlaceLabel(this, L"文件名", edtFile, 16, 149, 60);
    Place(edtFile, this, 80, 146, 404, 21);
    edtFile->SetTabStop(true);
    cbHasTitle = Place(new TCheckBox(this), this, 80, 178, 200, 17);
    cbHasTitle->SetCaption(L"包含标题行");
    cbHasTitle->SetTabStop(true);
}

TCeTxtImpConfig::~TCeTxtImpConfig() { BeginDestroy(); }

void TCeTxtImpConfig::SetEngine(TCeTxtExport& engine) {
    FEngine = Ref<TCeTxtExport>(&engine);
    edtFile->SetText(FromAnsi(engine.FileName()));
    cbHasTitle->SetChecked(engine.HasTitle());
}

Ref<ITransEngine> TCeTxtImpConfig::GetEngine() { return FEngine ? Ref<ITransEngine>(FEngine.Get()) : nullptr; }

bool TCeTxtImpConfig::Init(HWND parent, int32_t mode) {
    // Makes the next ShowPage fill the list from the engine again, discarding edits left from an
    // earlier run.
    FFilled = false;
    TCustomConfig::Init(parent, mode);
    SetPages({0});
    return true;
}

// Converts the names to the form's text type, so they can be both shown and compared with the
// captions. Empty when no engine is bound.
std::vector<String> TCeTxtImpConfig::EngineColumns() const {
    std::vector<String> columns;
    if (FEngine)
        for (const AnsiString& c : FEngine->Columns()) columns.push_back(FromAnsi(c));
    return columns;
}

void TCeTxtImpConfig::ShowPage(int32_t) {
    SendStatus(FEngine.Get(), L"导出配置", L"请设置导出列标题及存放数据的文件名。");
    // Shown again (a move past either end of the one page), the list keeps what was edited in it.
    if (!std::exchange(FFilled, true)) FColumns->SetCaptions(EngineColumns());
    // As the page appears, the list takes the focus only from another control of this form, never
    // from a window outside it.
    HWND focus = ::GetFocus();
    if (focus && (focus == FHandle || ::IsChild(FHandle, focus)) && !lvColums->Focused()) lvColums->SetFocus();
}

// Nothing reaches the engine until both tests have passed, and each failure puts the focus on the
// control to correct.
bool TCeTxtImpConfig::CheckSucceed() {
    if (!FEngine) return false;
    if (lvColums->ItemCount() == 0) {
        Tell(L"请设置导出列", 0);
        lvColums->SetFocus();
        return false;
    }
    if (Trim(edtFile->Text()).empty()) {
        Tell(L"请指定导出文件名", 0);
        edtFile->SetFocus();
        return false;
    }
    CopyToEngine();
    return true;
}

// Needs a bound engine; both callers test for it first.
void TCeTxtImpConfig::CopyToEngine() {
    FEngine->SetDeviceFile(ToAnsi(Trim(edtFile->Text())));
    FEngine->SetHasTitle(cbHasTitle->Checked());
    const std::vector<String> captions = FColumns->Captions();
    // An unchanged list leaves the engine's fields as they are. Order counts in the comparison: A,
    // B against B, A is a change and replaces them all.
    if (captions == EngineColumns()) return;
    FEngine->SetFieldCount(0);
    std::vector<AnsiString> columns;
    columns.reserve(captions.size());
    for (const String& c : captions) columns.push_back(ToAnsi(c));
    FEngine->SetColumns(std::move(columns));
}

// Unlike CheckSucceed, this copies without testing, so an empty file name or column list is handed
// over as it stands.
void TCeTxtImpConfig::Update() {
    if (FEngine) CopyToEngine();
}
