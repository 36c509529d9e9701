#include "TestControl.h"

#include "com/ComBstr.h"

TTestControl::TTestControl() : FForm(std::make_unique<TForm>(nullptr)) {
    TForm& form = *FForm;
    form.SetBorderStyle(TFormBorderStyle::None);
    form.SetBounds(0, 0, 320, 240);
    form.SetColor(clWindow);
    FEdit = new TEdit(&form);
    FEdit->SetName(L"edit");
    FEdit->SetParent(&form);
    FEdit->SetBounds(8, 8, 220, 24);
    FEdit->SetAnchors(TAnchorKind::Left | TAnchorKind::Top | TAnchorKind::Right);
    FEdit->SetTabStop(true);
    FButton = new TButton(&form);
    FButton->SetName(L"button");
    FButton->SetParent(&form);
    FButton->SetCaption(L"添加(&A)");
    FButton->SetBounds(236, 8, 76, 24);
    FButton->SetAnchors(TAnchorKind::Top | TAnchorKind::Right);
    FButton->SetDefault(true);
    FButton->SetTabStop(true);
    FButton->OnClick = [this](TControl&) { Submit(); };
    FList = new TListBox(&form);
    FList->SetName(L"list");
    FList->SetParent(&form);
    FList->SetBounds(8, 40, 304, 192);
    FList->SetAnchors(TAnchorKind::Left | TAnchorKind::Top | TAnchorKind::Right | TAnchorKind::Bottom);
    FList->SetTabStop(true);
    form.SetActiveControl(FEdit);
    form.OnActivate = [this](TControl&) { FActiveLog += L"A"; };
    form.OnDeactivate = [this](TControl&) { FActiveLog += L"D"; };
}

TTestControl::~TTestControl() = default;

void TTestControl::Submit() {
    const String text = FEdit->Text();
    if (text.empty()) return;
    FList->Items().Add(text);
    FEdit->SetText(L"");
    ComBstr arg(text);
    VARIANT v;
    v.vt = VT_BSTR;
    v.bstrVal = arg.Get();
    FireEvent(1, &v, 1);
}

std::vector<TControlProperty> TTestControl::Properties() {
    return {{L"Text", [this] { return TVariant(StringView(FEdit->Text())); },
             [this](const TVariant& v) { FEdit->SetText(v.ToString()); }}};
}

HRESULT TTestControl::get_Text(BSTR* value) {
    return Call([&] { *value = ComBstr(FEdit->Text()).Detach(); });
}
HRESULT TTestControl::put_Text(BSTR value) {
    return Call([&] {
        FEdit->SetText(FromBstr(value));
        SetDirty();
    });
}
HRESULT TTestControl::get_Items(BSTR* value) {
    return Call([&] {
        String all;
        for (int i = 0; i < FList->Items().Count(); ++i) all += FList->Items().Get(i) + L"\n";
        *value = ComBstr(all).Detach();
    });
}
HRESULT TTestControl::get_ItemIndex(LONG* value) {
    return Call([&] { *value = FList->ItemIndex(); });
}
HRESULT TTestControl::get_FocusName(BSTR* value) {
    return Call([&] {
        String name;
        for (TWinControl* c :
             {static_cast<TWinControl*>(FEdit), static_cast<TWinControl*>(FButton), static_cast<TWinControl*>(FList)})
            if (c->Focused()) name = c->Name();
        *value = ComBstr(name).Detach();
    });
}
HRESULT TTestControl::get_ActiveLog(BSTR* value) {
    return Call([&] { *value = ComBstr(FActiveLog).Detach(); });
}
HRESULT TTestControl::get_Font(IFontDisp** value) {
    return Call([&] { *value = GetFont().Detach(); });
}
HRESULT TTestControl::put_Font(IFontDisp* value) {
    return Call([&] { SetFont(value); });
}
HRESULT TTestControl::putref_Font(IFontDisp* value) { return put_Font(value); }
