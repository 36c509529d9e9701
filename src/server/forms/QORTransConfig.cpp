#include "server/forms/QORTransConfig.h"

#include "runtime/Format.h"
#include "runtime/MessageBox.h"
#include "runtime/StrUtils.h"

// The page's face as a first page of the frame: the same page sequence, counted with the page.
class TQORTransConfig::TFrameFace final : public ITransFrameConfig {
public:
    explicit TFrameFace(TQORTransConfig& page) : FPage(page) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override { return FPage.QueryInterface(iid, out); }
    ULONG STDMETHODCALLTYPE AddRef() override { return FPage.AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return FPage.Release(); }
    bool Init(HWND parent, int32_t mode) override { return FPage.Init(parent, mode); }
    void Fina() override { FPage.Fina(); }
    bool IsBOF() override { return FPage.IsBOF(); }
    bool IsEOF() override { return FPage.IsEOF(); }
    bool CheckSucceed() override { return FPage.CheckSucceed(); }
    void Update() override { FPage.Update(); }
    void First() override { FPage.First(); }
    void Last() override { FPage.Last(); }
    void Next() override { FPage.Next(); }
    void Previous() override { FPage.Previous(); }
    int32_t GetWizardFlags() override { return FPage.GetWizardFlags(); }

private:
    TQORTransConfig& FPage;
};

namespace {
// The pages of each task: 0 the task and scheme list, 1 the scheme file, 2 the new scheme's name.
const std::vector<int32_t>& TaskPages(int task) {
    static const std::vector<int32_t> pages[] = {{0}, {0, 2}, {0, 2}, {0, 2, 1}};
    return pages[task >= 0 && task < 4 ? task : 0];
}

constexpr int32_t TaskFlags[] = {4, 3, 3, 3};

const wchar_t* const PageHints[] = {L"请指定任务", L"选择文件", L"填写方案名称"};
} // namespace

TQORTransConfig::TQORTransConfig(TComponent* owner, StringView schemeText)
    : FSchemes(schemeText), FFace(std::make_unique<TFrameFace>(*this)) {
    (void)owner; // the page's life is its reference count
    SetCaption(L"方案管理");
    pcWise = Place(new TVyxPageControl(this), this, 0, 0, 500, 210);
    pcWise->SetAlign(TAlign::Client);
    pcWise->SetStyle(TCtrlStyle::btsNone);
    pcWise->SetTabStop(false);
    tabTaskSel = new TVyxTabSheet(this);
    tabSelFile = new TVyxTabSheet(this);
    tabQueryname = new TVyxTabSheet(this);
    for (TVyxTabSheet* sheet : {tabTaskSel, tabSelFile, tabQueryname}) {
        sheet->SetPageControl(pcWise);
        sheet->SetTabVisible(false);
    }

    lvScheme = Place(new TVyxListView(this), tabTaskSel, 12, 10, 300, 190);
    lvScheme->SetColumns({TListColumn{L"方案名称", 200, true}});
    lvScheme->SetRowSelect(true);
    lvScheme->SetReadOnly(true);
    lvScheme->SetHideSelection(false);
    btnDelete = Place(new TVyxButton(this), tabTaskSel, 324, 10, 75, 24);
    btnDelete->SetCaption(L"删除(&D)");
    btnDelete->OnClick = [this](TControl&) { DeleteClick(); };
    rgTask = Place(new TVyxRadioGroup(this), tabTaskSel, 324, 60, 164, 64);
    rgTask->SetBevelStyle(TCtrlStyle::btsNone);
    rgTask->Items().Add(L"选择方案导入");
    rgTask->Items().Add(L"新建方案导入");
    rgTask->SetItemIndex(0);
    rgTask->OnClick = [this](TControl&) { TaskChanged(); };

    edtPath = new TRuvCustomBtnEdit(this);
    auto* pathLabel = Place(new TLabel(this), tabSelFile, 16, 24, 0, 0);
    pathLabel->SetCaption(L"文件名(&F):");
    pathLabel->SetFocusControl(edtPath);
    Place(edtPath, tabSelFile, 16, 42, 468, 21);
    edtPath->SetButtonType(TBtnKind::ebsEllipsis);

    edtName = new TRuvCustomEdit(this);
    auto* nameLabel = Place(new TLabel(this), tabQueryname, 16, 24, 0, 0);
    nameLabel->SetCaption(L"名称(&M):");
    nameLabel->SetFocusControl(edtName);
    Place(edtName, tabQueryname, 16, 42, 300, 21);
}

TQORTransConfig::~TQORTransConfig() { BeginDestroy(); }

Ref<ITransFrameConfig> TQORTransConfig::FrameConfig() { return Ref<ITransFrameConfig>(FFace.get()); }

HRESULT TQORTransConfig::QueryMore(REFIID iid, void** out) {
    if (!IsEqualIID(iid, IidOf<ITransFrameConfig>())) return TCustomConfig::QueryMore(iid, out);
    *out = static_cast<ITransFrameConfig*>(FFace.get());
    AddRef();
    return S_OK;
}

void TQORTransConfig::SetTransType(int32_t type) {
    if (type != 1 && type != 2) return;
    FTransType = type;
    const wchar_t last = type == 1 ? L'出' : L'入';
    auto& items = rgTask->Items();
    for (int i = 0; i < items.Count(); ++i) {
        String caption = items.Get(i);
        if (caption.empty() || caption.back() == last) continue;
        caption.back() = last;
        items.Set(i, caption);
    }
}

int TQORTransConfig::Task() const { return rgTask->ItemIndex(); }

int32_t TQORTransConfig::GetWizardFlags() { return TaskFlags[Task() >= 0 && Task() < 4 ? Task() : 0]; }

void TQORTransConfig::TaskChanged() {
    if (CurrentPage() == 0 || CurrentPage() < 0) {
        SetPages(TaskPages(Task()));
        if (HandleAllocated() && Visible()) First();
    }
}

bool TQORTransConfig::Init(HWND parent, int32_t mode) {
    TCustomConfig::Init(parent, mode);
    SetPages(TaskPages(Task()));
    RefreshSchemes();
    return true;
}

void TQORTransConfig::ShowPage(int32_t page) {
    TVyxTabSheet* sheets[] = {tabTaskSel, tabSelFile, tabQueryname};
    if (page < 0 || page > 2) return;
    TurnPage(*pcWise, sheets[page]->PageIndex(), [](TControl&) {});
    if (FFrame)
        if (Ref<ITransEvents> events = FFrame->GetEvents())
            events->Status(ToAnsi(FHintCaption), ToAnsi(PageHints[page]));
}

void TQORTransConfig::RefreshSchemes() {
    const int selected = lvScheme->ItemIndex();
    const String name = selected >= 0 ? lvScheme->Item(selected).Caption : String();
    lvScheme->Clear();
    int keep = -1;
    for (const auto& scheme : FSchemes.Items()) {
        if (scheme.Name == name) keep = lvScheme->ItemCount();
        lvScheme->AddItem(TListItem{scheme.Name, scheme.Lines});
    }
    if (keep < 0 && lvScheme->ItemCount() > 0) keep = 0;
    lvScheme->SetItemIndex(keep);
}

void TQORTransConfig::LoadSchemeConfig(StringView name, TStream& stream) const {
    const AnsiString text = ToAnsi(FSchemes.Config(name));
    stream.WriteBuffer(text.data(), int32_t(text.size()));
}

void TQORTransConfig::SaveSchemeConfig(StringView name, TStream& stream) {
    const int64_t size = stream.GetSize();
    if (size < 0 || size > 0x1F00000) throw ETransScheme(L"方案文件格式错误!");
    AnsiString text(size_t(size), '\0');
    stream.SetPosition(0);
    if (size) stream.ReadBuffer(text.data(), int32_t(size));
    FSchemes.SetConfig(name, FromAnsi(text));
    RefreshSchemes();
}

int TQORTransConfig::CheckSchemeFile(TStream& stream) const {
    int32_t header[3] = {};
    stream.SetPosition(0);
    if (stream.Read(header, sizeof header) != int32_t(sizeof header)) return 1;
    if (std::memcmp(&header[0], "KZR1", 4) != 0) return 1;
    if (header[1] != FFileKind) return 2;
    if (header[2] != FTransType) return 3;
    return 0;
}

void TQORTransConfig::LoadSchemeFile(TStream& stream) {
    static const wchar_t* const errors[] = {L"", L"方案文件格式错误!", L"方案文件类型不匹配!",
                                            L"方案文件传输类型不匹配!"};
    const int code = CheckSchemeFile(stream);
    if (code) throw ETransScheme(errors[code]);
    // The frame's reader starts at the beginning of its stream: it gets the text after the header.
    const int64_t size = stream.GetSize() - SchemeFileHeaderSize;
    if (size > 0x1F00000) throw ETransScheme(errors[1]);
    AnsiString text(size_t(std::max<int64_t>(size, 0)), '\0');
    stream.SetPosition(SchemeFileHeaderSize);
    if (!text.empty()) stream.ReadBuffer(text.data(), int32_t(text.size()));
    TStringStream config(text);
    if (FFrame) FFrame->LoadFromStream(config);
}

bool TQORTransConfig::CheckSucceed() {
    switch (CurrentPage()) {
    case 0: {
        const int task = Task();
        if (task < 0) return Tell(L"请指定您下一步要做什么"), false;
        if (task != 0) return true;
        const int selected = lvScheme->ItemIndex();
        if (selected < 0) return Tell(L"请选择方案"), false;
        TStringStream config;
        LoadSchemeConfig(lvScheme->Item(selected).Caption, config);
        config.SetPosition(0);
        if (FFrame) FFrame->LoadFromStream(config);
        return true;
    }
    case 1: {
        const String path = Trim(edtPath->Text());
        if (Task() == 3) {
            TFileStream file(path, FileMode::OpenRead);
            LoadSchemeFile(file);
        } else if (Task() == 0 && FTransType == 1 && ::GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
            Tell(L"请指定有效的文件名");
            edtPath->SetFocus();
            return false;
        }
        return true;
    }
    case 2: {
        const String name = Trim(edtName->Text());
        const wchar_t* problem = nullptr;
        if (name.empty())
            problem = L"请填写方案名称";
        else
            for (int i = 0; i < lvScheme->ItemCount(); ++i)
                if (lvScheme->Item(i).Caption == name) problem = L"方案名重复";
        if (!problem) return true;
        Tell(problem);
        edtName->SetFocus();
        return false;
    }
    default: return true;
    }
}

void TQORTransConfig::Update() {
    if (Task() < 1 || !FFrame) return;
    TStringStream config;
    FFrame->SaveToStream(config, false);
    SaveSchemeConfig(Trim(edtName->Text()), config);
}

void TQORTransConfig::DeleteClick() {
    const int selected = lvScheme->ItemIndex();
    if (lvScheme->ItemCount() == 0) return Tell(L"没有要删除的方案！");
    if (selected < 0) return Tell(L"请选择要删除的方案！");
    const String name = lvScheme->Item(selected).Caption;
    if (name == L"默认方案") return Tell(L"默认方案不允许删除！");
    if (ShowMessageBox(L"您确认删除方案\"" + name + L"\"吗?", L"提示信息", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    FSchemes.Erase(name);
    RefreshSchemes();
}
