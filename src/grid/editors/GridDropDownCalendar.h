// The cell editor's drop-down month calendar. The editor keeps the focus while it is open: the
// calendar takes the paging and arrow keys that the editor passes on, follows the pointer over its
// days, and writes the chosen date as short date text into the editor.
#pragma once

#include "grid/calendar/CustomCalendar.h"
#include "grid/editors/EditorPopup.h"

class TGridDropDownCalendar : public TVyxCalendar, public TEditorPluginBase {
public:
    explicit TGridDropDownCalendar(TComponent* owner);
    ~TGridDropDownCalendar() override;

    void SetBounds(int left, int top, int width, int height) override;
    // The drop-down never takes the focus.
    void SetFocus() override {}
    void WndProc(TMessage& message) override;

    // ICellEditorPlugin
    void Init(ICellEditorHost* editor, int col, int row, ICellProperty* cellProp) override;
    void Open() override;
    void Close(bool accept) override;
    void DoKeyMessage(TWMKey& msg) override;
    // A text that is a date shows that date; one that is none leaves the calendar, and accepting the
    // calendar unchanged then keeps the text as typed.
    void SetEditData(const String& text) override;
    // A date is written in the short date format; a text that is no date stays as it is.
    void CorrectEditData(String& text) override;

protected:
    void CreateParams(TCreateParams& params) override;
    void Change() override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    void Closing();
    bool FDataSetting = false;
    bool FKeepTypedText = false; // the editor holds a text that is no date, and no day was chosen since
};
