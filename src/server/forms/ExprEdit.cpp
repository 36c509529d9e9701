#include "server/forms/ExprEdit.h"

#include <richedit.h>
#include <windowsx.h>

#include "runtime/Format.h"
#include "server/forms/DialogLook.h"
#include "server/formula/SyntaxParser.h"
#include "server/script/NamedHost.h"

namespace {
// The description pane: read-only, on the colour of tool tips.
class TDescriptionEdit : public TRichEdit {
public:
    using TRichEdit::TRichEdit;

protected:
    void HandleCreated() override {
        TRichEdit::HandleCreated();
        ::SendMessageW(FHandle, EM_SETBKGNDCOLOR, 0, LPARAM(::GetSysColor(COLOR_INFOBK)));
        CHARFORMAT2W format{};
        format.cbSize = sizeof format;
        format.dwMask = CFM_COLOR;
        format.crTextColor = ::GetSysColor(COLOR_INFOTEXT);
        ::SendMessageW(FHandle, EM_SETCHARFORMAT, SCF_ALL, LPARAM(&format));
    }
};

const wchar_t* TypeCaption(int type) {
    switch (type) {
    case sdtNone: return L"void ";
    case sdtInteger: return L"int ";
    case sdtFloat: return L"double ";
    case sdtString: return L"string ";
    case sdtBoolean: return L"bool ";
    case sdtDate: return L"TDataTime ";
    case sdtCell: return L"[] ";
    default: return L"";
    }
}

struct TOperator {
    const wchar_t* Caption;
    const wchar_t* Description;
};
constexpr TOperator Operators[] = {
    {L"+", L"加"},        {L"-", L"减"},        {L"*", L"乘"},      {L"/", L"除"},    {L"&", L"连加"},
    {L"=", L"等于"},      {L"==", L"模糊等"},   {L"<>", L"不等于"}, {L">", L"大于"},  {L"<", L"小于"},
    {L">=", L"大于等于"}, {L"<=", L"小于等于"}, {L"AND", L"并且"},  {L"OR", L"或者"}, {L"NOT", L"否"},
    {L"IF", L"如果"},     {L"THEN", L"那么"},   {L"ELSE", L"否则"},
};

} // namespace

String FunctionDescription(const TSyntaxFunction& f) {
    String text = L"说明：" + f.Caption + L"\r\n";
    text += L"声明: " + String(TypeCaption(f.ResultType)) + FromAnsi(f.Name) + L"(";
    for (int i = 0; i < f.ParamCount(); ++i) {
        const auto& p = f.Param(i);
        if (i) text += L", ";
        text += TypeCaption(p.DataType) + FromAnsi(p.Name);
    }
    text += L")\r\n";
    for (int i = 0; i < f.ParamCount(); ++i) {
        const auto& p = f.Param(i);
        text = Format(L"%s\r\n参数 %s: %s", text, FromAnsi(p.Name), p.Caption);
    }
    return text;
}

TExprEdit::TExprEdit(TComponent* owner) : TForm(owner) {
    SetDialogLook(*this, L"公式编辑");
    SetClientSize(583, 397);

    lbField = PlaceLabel(this, L"字段取值公式", nullptr, 8, 8);
    edtExpr = Place(new TEdit(this), this, 8, 24, 567, 21);
    lbField->SetFocusControl(edtExpr);

    edtImport = new TKeyValueList(this);
    Label2 = PlaceLabel(this, L"导入字段", edtImport, 8, 54);
    Place(edtImport, this, 8, 70, 200, 282);
    edtImport->SetTitleCaptions(L"字段名称", L"取值函数");
    edtImport->SetOptions({TGridOption::FixedVertLine, TGridOption::FixedHorzLine, TGridOption::VertLine,
                           TGridOption::HorzLine, TGridOption::DrawFocusSelected});
    edtImport->SetColWidth(0, 96);
    edtImport->SetTabStop(true);

    LsFunc = new TListBox(this);
    Label3 = PlaceLabel(this, L"函数", LsFunc, 216, 54);
    Place(LsFunc, this, 216, 70, 150, 154);
    LsFunc->SetTabStop(true);

    MoFunc = new TDescriptionEdit(this);
    Label1 = PlaceLabel(this, L"函数说明", MoFunc, 374, 54);
    Place(MoFunc, this, 374, 70, 201, 154);
    MoFunc->SetReadOnly(true);
    MoFunc->SetWordWrap(false);
    MoFunc->SetScrollBars(TScrollStyle::Both);
    MoFunc->SetTabStop(true);

    lvOperater = new TListView(this);
    Label4 = PlaceLabel(this, L"运算符", lvOperater, 216, 232);
    Place(lvOperater, this, 216, 248, 359, 104);
    lvOperater->SetReadOnly(true);
    lvOperater->SetRowSelect(true);
    lvOperater->SetHideSelection(false);
    lvOperater->SetColumns({{L"运算符", 80}, {L"描述", 120, true}});
    lvOperater->SetTabStop(true);

    Button1 = Place(new TButton(this), this, 419, 364, 75, 25);
    Button1->SetCaption(L"确定");
    Button1->SetDefault(true);
    Button1->SetModalResult(mrOk);
    Button1->SetTabStop(true);
    Button2 = Place(new TButton(this), this, 500, 364, 75, 25);
    Button2->SetCaption(L"取消");
    Button2->SetCancel(true);
    Button2->SetModalResult(mrCancel);
    Button2->SetTabStop(true);

    LsFunc->OnClick = [this](TControl&) { LsFuncClick(); };
    LsFunc->OnDblClick = [this](TControl&) { LsFuncDblClick(); };
    edtImport->OnDblClick = [this](TControl&) { edtImportDblClick(); };
    lvOperater->OnDblClick = [this](TControl&) { lvOperaterDblClick(); };

    edtExpr->SetTabStop(true);
    SetActiveControl(edtExpr);
    FillOperators();
}

TExprEdit::~TExprEdit() {
    BeginDestroy();
    // The list items point into the host's providers: drop them before the host goes.
    DestroyComponents();
}

void TExprEdit::FillOperators() {
    lvOperater->Clear();
    for (const auto& op : Operators) lvOperater->AddItem(TListItem{op.Caption, {op.Description}});
}

void TExprEdit::SetExpression(StringView text) { edtExpr->SetText(text); }
String TExprEdit::GetExpression() const { return edtExpr->Text(); }

TSyntaxFunction* TExprEdit::FunctionAt(int index) const {
    return static_cast<TSyntaxFunction*>(LsFunc->Items().GetObject(index));
}

void TExprEdit::SetScriptHost(Ref<ITransScriptHost> host) {
    if (host == FHost) return;
    FHost = std::move(host);
    edtImport->Clear();
    LsFunc->Items().Clear();
    MoFunc->SetText(L"");
    if (!FHost) return;
    if (Ref<IImport> port = FHost->GetImport()) {
        const int count = port->GetFieldCount();
        for (int i = 0; i < count; ++i) {
            Ref<ITransField> field = port->GetField(i);
            if (field) edtImport->SetValues(FromAnsi(field->GetName()), Format(L"Import(%d)", i));
        }
    }
    // Only the mapping host says which functions its formulas can call.
    auto implementing = FHost.As<IImplementingObject>();
    auto* named = dynamic_cast<TNamedHost*>(implementing.Get());
    if (!named || implementing->GetObject() != static_cast<void*>(named)) return;
    LsFunc->Items().BeginUpdate();
    EnumFunctions(named->Parser(), [this](TSyntaxFunction& f) { LsFunc->Items().AddObject(FromAnsi(f.Name), &f); });
    LsFunc->Items().EndUpdate();
}

void TExprEdit::LsFuncClick() {
    const int index = LsFunc->ItemIndex();
    if (index < 0) return;
    if (auto* f = FunctionAt(index)) MoFunc->SetText(FunctionDescription(*f));
}

void TExprEdit::InsertText(StringView text) {
    const String value = edtExpr->Text();
    const int start = std::min(edtExpr->SelStart(), int(value.size()));
    const int length = std::min(edtExpr->SelLength(), int(value.size()) - start);
    edtExpr->SetText(value.substr(0, size_t(start)) + String(text) + value.substr(size_t(start + length)));
    edtExpr->SetFocus();
    edtExpr->SetSel(start + int(text.size()), 0);
}

void TExprEdit::LsFuncDblClick() {
    const int index = LsFunc->ItemIndex();
    if (index >= 0) InsertText(LsFunc->Items().Get(index) + L"()");
}

void TExprEdit::edtImportDblClick() {
    // A double click on the title row is no choice of a field.
    const DWORD at = ::GetMessagePos();
    const POINT p = edtImport->ScreenToClient(POINT{GET_X_LPARAM(at), GET_Y_LPARAM(at)});
    if (edtImport->MouseCoord(p.x, p.y).Y < 1) return;
    const int index = edtImport->ItemIndex();
    if (index >= 0) InsertText(edtImport->ValueAt(index));
}

void TExprEdit::lvOperaterDblClick() {
    const int index = lvOperater->ItemIndex();
    if (index >= 0) InsertText(lvOperater->Item(index).Caption);
}

bool EditFormula(const Ref<ITransScriptHost>& host, String& text) {
    TExprEdit form;
    form.SetExpression(text);
    form.SetScriptHost(host);
    if (form.ShowModal() != mrOk) return false;
    text = form.GetExpression();
    return true;
}

bool EditFormula(const Ref<ITransScriptHost>& host, AnsiString& text) {
    String wide = FromAnsi(text);
    if (!EditFormula(host, wide)) return false;
    text = ToAnsi(wide);
    return true;
}
