// The formula editor "公式编辑": a modal dialog for one formula of a mapping script. It lists the
// import fields of a script host, the functions that the host's formulas can call (with a
// description of the selected one) and the operators of the language; a double click on any of them
// inserts it at the cursor of the formula.
#pragma once

#include "server/transfer/TransUtils.h"
#include "ui/forms/Form.h"
#include "ui/grids/KeyValueList.h"
#include "ui/standard/Button.h"
#include "ui/standard/Edit.h"
#include "ui/standard/Label.h"
#include "ui/standard/ListBox.h"
#include "ui/standard/ListView.h"
#include "ui/standard/RichEdit.h"

class TSyntaxFunction;

class TExprEdit : public TForm {
public:
    // The operator table is filled here; fields and functions come with SetScriptHost.
    explicit TExprEdit(TComponent* owner = nullptr);
    ~TExprEdit() override;

    void SetExpression(StringView text);
    String GetExpression() const;
    // Lists the host's import fields and, for the mapping host, its functions. The same host again
    // changes nothing; nullptr empties both lists.
    void SetScriptHost(Ref<ITransScriptHost> host);
    const Ref<ITransScriptHost>& ScriptHost() const { return FHost; }

    // The function of a list item; the form does not own it.
    TSyntaxFunction* FunctionAt(int index) const;

    TLabel* lbField;
    TEdit* edtExpr;
    TLabel* Label2;
    TKeyValueList* edtImport;
    TLabel* Label3;
    TListBox* LsFunc;
    TLabel* Label1;
    TRichEdit* MoFunc;
    TLabel* Label4;
    TListView* lvOperater;
    TButton* Button1;
    TButton* Button2;

private:
    void FillOperators();
    void LsFuncClick();
    void LsFuncDblClick();
    void edtImportDblClick();
    void lvOperaterDblClick();
    // Replaces the selection of the formula (or inserts at its cursor) and focuses it.
    void InsertText(StringView text);

    Ref<ITransScriptHost> FHost;
};

// The description of a function as the editor shows it: "说明：" with its caption, "声明: " with its
// declaration, and one line per parameter after an empty line.
String FunctionDescription(const TSyntaxFunction& function);

// Opens the editor modally with `text` and the host's fields and functions. On OK the edited formula
// replaces `text` and the answer is true; on Cancel `text` stays and the answer is false.
bool EditFormula(const Ref<ITransScriptHost>& host, String& text);
bool EditFormula(const Ref<ITransScriptHost>& host, AnsiString& text);
