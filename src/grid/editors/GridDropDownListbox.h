// The cell editor's drop-down list of texts. The editor keeps the focus while the list is open: the
// list follows the pointer, takes the paging and arrow keys that the editor passes on, and writes the
// chosen item (or its first KeyLength characters, for items made of a code and a description) into
// the editor.
#pragma once

#include "grid/editors/EditorPopup.h"
#include "ui/standard/ListBox.h"

class TGridDropDownListbox : public TListBox, public TEditorPluginBase {
public:
    explicit TGridDropDownListbox(TComponent* owner);
    ~TGridDropDownListbox() override;

    // Characters of the chosen item that go into the cell; 0 for all of it.
    int KeyLength() const { return FKeyLength; }
    void SetKeyLength(int value) { FKeyLength = value < 0 ? 0 : value; }
    // Width of the list in characters and the lines it shows.
    int CharCount() const { return FCharCount; }
    void SetCharCount(int value) { FCharCount = value < 1 ? 1 : value; }
    int LineCount() const { return FLineCount; }
    void SetLineCount(int value) { FLineCount = value < 1 ? 1 : value; }
    // The longest item's length (at least 1) and the number of items (1 to 12).
    void CalcCharCount();
    void CalcLineCount();
    void CalcSize() {
        CalcCharCount();
        CalcLineCount();
    }
    // The size that Open asks the editor for, before the limits of SetBounds apply.
    SIZE DropDownSize();

    void SetBounds(int left, int top, int width, int height) override;
    void WndProc(TMessage& message) override;

    // ICellEditorPlugin
    void Init(ICellEditorHost* editor, int col, int row, ICellProperty* cellProp) override;
    void Open() override;
    void Close(bool accept) override;
    void DoKeyMessage(TWMKey& msg) override;
    void SetEditData(const String& text) override;
    void CorrectEditData(String&) override {}

protected:
    void CreateParams(TCreateParams& params) override;
    void Click() override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void Press(TMessage& m);

private:
    int FKeyLength = 0;
    int FCharCount = 20;
    int FLineCount = 12;
    bool FDataSetting = false;
    bool FReadOnly = false;
};
