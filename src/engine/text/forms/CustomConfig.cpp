/*
 * Docks a configuration form into the host's window and walks its pages. Init puts the working
 * engine into the live list and shows the form; Fina takes both back. The descendant gives the
 * page numbers through SetPages, and the four moves all go through Go, which keeps the index in
 * range and calls the descendant's ShowPage.
 */
#include "engine/text/forms/CustomConfig.h"

#include "engine/exports/LiveHandles.h"
#include "engine/text/forms/FormKit.h"
#include "runtime/MessageBox.h"

TCustomConfig::TCustomConfig() : TForm(nullptr) {
    SetBorderStyle(TFormBorderStyle::None);
    SetClientSize(500, 210);
    SetColor(clBtnFace);
    Font().SetName(L"宋体");
    Font().SetHeight(-12);
}

TCustomConfig::~TCustomConfig() {
    // Covers a form released without Fina; after Fina the field is null, so the handle is not
    // removed twice.
    if (FEngineHandle) LiveHandles::Remove(FEngineHandle);
}

bool TCustomConfig::Init(HWND parent, int32_t mode) {
    SetParentWindow(parent);
    // A working engine that the host holds already (a form that edits its engine in place) stays the
    // host's: the form takes out of the list only what it put in.
    if (Ref<ITransEngine> engine = GetEngine(); engine && !LiveHandles::FindEngine(engine.Get()))
        FEngineHandle = LiveHandles::AddEngine(engine);
    FMode = mode;
    SetAlign(TAlign::Client);
    Show();
    AlignToParentWindow();
    return true;
}

void TCustomConfig::Fina() {
    if (FEngineHandle) LiveHandles::Remove(std::exchange(FEngineHandle, nullptr));
    Hide();
    SetParentWindow(nullptr);
}

Ref<ITransPort> TCustomConfig::GetPort() {
    Ref<ITransEngine> engine = GetEngine();
    return engine ? engine->GetPort() : nullptr;
}

bool TCustomConfig::IsBOF() { return FPageIndex <= 0; }
bool TCustomConfig::IsEOF() { return FPages.empty() || FPageIndex >= int32_t(FPages.size()) - 1; }

int32_t TCustomConfig::CurrentPage() const {
    return FPageIndex >= 0 && FPageIndex < int32_t(FPages.size()) ? FPages[size_t(FPageIndex)] : -1;
}

void TCustomConfig::Go(int32_t index) {
    if (FPages.empty()) return;
    // With three pages, Next on index 2 asks for 3 and gets 2, so the last page is shown again.
    // The test above matters here too: for an empty list the upper bound would be -1, below the
    // lower one.
    FPageIndex = std::clamp(index, 0, int32_t(FPages.size()) - 1);
    ShowPage(FPages[size_t(FPageIndex)]);
}

void TCustomConfig::First() { Go(0); }
void TCustomConfig::Last() { Go(int32_t(FPages.size()) - 1); }
void TCustomConfig::Next() { Go(FPageIndex + 1); }
void TCustomConfig::Previous() { Go(FPageIndex - 1); }

// Sets the position but shows nothing; the page appears with the next move. First shows entry 0,
// whereas Next would go straight on to entry 1.
void TCustomConfig::SetPages(std::vector<int32_t> pages) {
    FPages = std::move(pages);
    FPageIndex = FPages.empty() ? -1 : 0;
}

HRESULT TCustomConfig::QueryMore(REFIID iid, void** out) {
    if (!IsEqualIID(iid, IidOf<ITransConfigWise>())) return E_NOINTERFACE;
    *out = static_cast<ITransConfigWise*>(this);
    // The pointer handed out carries a reference of its own, which the caller releases.
    AddRef();
    return S_OK;
}

bool TCustomConfig::CloseQuery() { return RefCount() == 0 && TForm::CloseQuery(); }

void TCustomConfig::SendStatus(ITransEngine* engine, StringView caption, StringView text) {
    if (!engine) return;
    if (Ref<ITransEvents> events = Ref<ITransEngine>(engine).As<ITransEvents>())
        events->Status(ToAnsi(caption), ToAnsi(text));
}

void TCustomConfig::Tell(StringView text, unsigned flags) {
    HWND focus = ::GetFocus();
    ShowMessageBox(text, L"提示", flags | MB_OK);
    if (focus && ::IsWindow(focus) && ::IsWindowVisible(focus)) ::SetFocus(focus);
}

void TCustomConfig::TurnPage(TRuvCustomPageControl& pages, int index, const std::function<void(TControl&)>& shown) {
    if (index < 0 || index >= pages.PageCount()) return;
    HWND focus = ::GetFocus();
    // Asked before the turn, because hiding the old page can take the focus away from its control.
    const bool inside = HandleAllocated() && focus && (focus == FHandle || ::IsChild(FHandle, focus));
    TRuvTabSheet* sheet = pages.Pages(index);
    if (pages.ActivePage() == sheet)
        shown(*sheet);
    else
        pages.SetActivePage(sheet);
    // The focus is read again here: if it already lies within the new sheet, it stays there.
    if (inside && !(::GetFocus() && ::IsChild(sheet->Handle(), ::GetFocus()))) sheet->SelectNext(nullptr, true, true);
}

bool TCustomConfig::ShowPath(TVyxButtonEdit& edit, const String& path) {
    // The edit gets the text before the check, so that the index found is also the index to
    // select.
    edit.SetText(path);
    const int bad = BadFileNameChar(path);
    if (bad < 0) return true;
    Tell(BadFileNameMessage, MB_ICONINFORMATION);
    edit.SetFocus();
    edit.SetSel(bad, 1);
    return false;
}
