// A cell cursor for the tests of the digit columns: the look of a free-standing test property, the
// data fields and stored text of a fake cell, and an update bracket whose cancel puts the data
// fields back, as a real cursor's does.
#pragma once

#include "grid/abstract/TestProp.h"
#include "grid/api/CellIntf.h"
#include "grid/celldata/FakeCell.h"
#include "ui/graphics/GraphicsObjects.h"

// Type, edit mode, text and the three saved data fields are the state kept here. Position, size
// and typed values answer with constants and their setters do nothing, so a test can't observe a
// change made through those.
class TDigitCell : public TTestLook<IGridCell> {
public:
    TDigitCell() : FData(MakeCell(cdtCurrency)) {}
    TCellDataType GetDataType() override { return FData->Type; }
    void SetDataType(TCellDataType Value) override { FData->Type = Value; }
    TCellEditMode GetEditMode() override { return FData->Mode; }
    void SetEditMode(TCellEditMode Value) override { FData->Mode = Value; }
    void Assign(ICellProperty*) override {}
    // Only the outermost call saves, since a nested one would overwrite the saved values with
    // fields that are already changed. Type, mode and text are not saved, so a cancel leaves
    // changes to them in place.
    void BeginUpdate() override {
        if (FUpdates++ == 0) FSaved[0] = FData->Flag, FSaved[1] = FData->Format, FSaved[2] = FData->Property;
    }
    // Keeps the changes. The saved values simply go stale until the next outermost BeginUpdate
    // replaces them.
    void EndUpdate() override { --FUpdates; }
    // Puts the fields back only when the count returns to 0. After two BeginUpdate calls the first
    // cancel lowers the count to 1 and restores nothing; the second restores the state from before
    // the outer bracket.
    void CancelUpdate() override {
        if (--FUpdates == 0) FData->Flag = FSaved[0], FData->Format = FSaved[1], FData->Property = FSaved[2];
    }
    // Name, height and colour are all that is passed on; other font settings of the canvas stay as
    // the caller left them.
    void ApplyFont(TFont& font) override {
        font.SetName(V.FontName);
        font.SetHeight(V.FontHeight);
        font.SetColor(V.FontColor);
    }

    int GetCellBottom() override { return 0; }
    TGridField GetCellField() override { return {}; }
    int GetCellHeight() override { return 0; }
    int GetCellLeft() override { return 0; }
    int GetCellRight() override { return 0; }
    int GetCellTop() override { return 0; }
    int GetCellWidth() override { return 0; }
    int GetColNum() override { return 0; }
    int GetColSpan() override { return 1; }
    int GetColWidth() override { return 0; }
    bool IsMerged() override { return false; }
    // Null means an empty stored text. A text of "0" is not null, and IsZero answers false for it
    // too.
    bool IsNull() override { return FData->Text.empty(); }
    bool IsZero() override { return false; }
    int GetRowHeight() override { return 0; }
    int GetRowNum() override { return 0; }
    int GetRowSpan() override { return 1; }
    bool GetVisible() override { return true; }
    void SetCellBottom(int) override {}
    void SetCellField(const TGridField&) override {}
    void SetCellLeft(int) override {}
    void SetCellRight(int) override {}
    void SetCellTop(int) override {}
    void SetColNum(int) override {}
    void SetColSpan(int) override {}
    void SetColWidth(int) override {}
    void SetRowHeight(int) override {}
    void SetRowNum(int) override {}
    void SetRowSpan(int) override {}
    bool GetAsBoolean() override { return false; }
    String GetCellClass() override { return {}; }
    String GetCellScript() override { return {}; }
    String GetCellData() override { return FData->Text; }
    TCurrency GetAsCurrency() override { return {}; }
    TDateTime GetAsDateTime() override { return {}; }
    TDateTime GetAsDate() override { return {}; }
    // The data object turns the stored text into the text for editing, as it does for display in
    // GetShowText. GetCellData and GetAsString return the stored text unconverted.
    String GetEditText() override { return FData->CreateCellData()->GetEditText(FData->Text); }
    double GetAsFloat() override { return 0; }
    TGraphic* GetAsGraphic() override { return nullptr; }
    int GetAsInteger() override { return 0; }
    String GetShowText() override { return FData->CreateCellData()->GetShowText(FData->Text); }
    String GetAsString() override { return FData->Text; }
    TDateTime GetAsTime() override { return {}; }
    void SetAsBoolean(bool) override {}
    void SetCellClass(const String&) override {}
    void SetCellScript(const String&) override {}
    void SetCellData(const String& Value) override { FData->Text = Value; }
    void SetAsCurrency(TCurrency) override {}
    void SetAsDateTime(TDateTime) override {}
    void SetAsDate(TDateTime) override {}
    // Stored as given, without the data object. Reading it back through GetEditText can thus give
    // a different text from the one that was set.
    void SetEditText(const String& Value) override { FData->Text = Value; }
    void SetAsFloat(double) override {}
    void SetAsGraphic(TGraphic*) override {}
    void SetAsInteger(int) override {}
    void SetShowText(const String& Value) override { FData->Text = Value; }
    void SetAsString(const String& Value) override { FData->Text = Value; }
    void SetAsTime(TDateTime) override {}
    void SetToCell(int, int) override {}
    void OffsetCoordinate(int, int) override {}

    // The cell's data fields and text; its data object answers for the number and currency settings.
    Ref<TFakeCell> FData;

protected:
    // Passes the request on to the cell's data object, which is how the drawing tests reach
    // ICurrencyCellProperty and ICellContentsDrawer from the cell. The local reference ends with
    // the call; by the COM rule a successful QueryInterface has added one for the caller, which
    // keeps the data object alive.
    HRESULT QueryMore(REFIID iid, void** out) override {
        Ref<ICellDataProcessor> data = FData->CreateCellData();
        return data ? data->QueryInterface(iid, out) : E_NOINTERFACE;
    }

private:
    // The depth of open update brackets, 0 outside of one. FSaved holds flag, format and property
    // in that order and has meaning only while the depth is above 0.
    int FUpdates = 0;
    int FSaved[3] = {};
};
