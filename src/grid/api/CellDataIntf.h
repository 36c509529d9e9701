// The typed data of a cell: the settings that a data type keeps in the cell's record, the processor
// that turns stored text into edit and show text and back, the drawer of a type's own contents, and
// the outside store that may own a document's texts.
#pragma once

#include "grid/api/GridTypes.h"
#include "runtime/Interface.h"

struct IGridCell;

// All four texts pass unchanged unless a data type says otherwise.
struct ICellDataProcessor : IUnknown {
    virtual String GetEditText(const String& StoreText) = 0;
    virtual String GetShowText(const String& StoreText) = 0;
    virtual String ParseEditText(const String& EditText) = 0;
    virtual String ParseShowText(const String& ShowText) = 0;
};
VT_UUID(ICellDataProcessor, "2E187AFD-7284-4A54-A473-9F2C0AEE16F3")

// The data fields of a cell's record. Changed writes a changed property object back to its cell;
// CreateCellData gives the data object of the cell's type.
struct ICellDataProperty : IUnknown {
    virtual TCellDataType GetDataType() = 0;
    virtual void SetDataType(TCellDataType Value) = 0;
    virtual int GetDataFlag() = 0;
    virtual void SetDataFlag(int Value) = 0;
    virtual TCellEditMode GetEditMode() = 0;
    virtual void SetEditMode(TCellEditMode Value) = 0;
    virtual int GetDataFormat() = 0;
    virtual void SetDataFormat(int Value) = 0;
    virtual int GetDataProperty() = 0;
    virtual void SetDataProperty(int Value) = 0;
    virtual void Changed() = 0;
    virtual Ref<ICellDataProcessor> CreateCellData() = 0;
};
VT_UUID(ICellDataProperty, "A23660BE-941D-4303-A52A-BAEAF1BAD2DC")

struct ICellDataStore : ICellDataProperty {
    virtual void GetCellData(String& Text) = 0;
    virtual void SetCellData(const String& Text) = 0;
};
VT_UUID(ICellDataStore, "3BB167A5-1C2C-47DA-AE15-8D58937CC046")

struct ICellContentsDrawer : IUnknown {
    virtual void DrawCellContents(TCanvas& Canvas, IGridCell* DrawCell, const RECT& DrawRect, String& DrawText,
                                  TGraphic*& Graphic, float ShowProportion, TGridCellContents DrawingContents) = 0;
};
VT_UUID(ICellContentsDrawer, "9876D984-D9DE-4B77-81B6-7BB0C953509F")

struct ITextCellProperty : IUnknown {
    virtual bool GetMultiLine() = 0;
    virtual void SetMultiLine(bool Value) = 0;
    virtual bool GetAllowMultiLine() = 0;
    virtual void SetAllowMultiLine(bool Value) = 0;
    virtual TCellTextCharCase GetCharCase() = 0;
    virtual void SetCharCase(TCellTextCharCase Value) = 0;
    // 0 = no limit.
    virtual int GetMaxLength() = 0;
    virtual void SetMaxLength(int Value) = 0;
};
VT_UUID(ITextCellProperty, "A5C98F85-AADD-4660-93B9-C2EDFCF442E7")

struct INumberCellProperty : IUnknown {
    // Decimal places; -1 is automatic.
    virtual int GetDecimal() = 0;
    virtual void SetDecimal(int Value) = 0;
    virtual int GetPrecision() = 0;
    virtual void SetPrecision(int Value) = 0;
    virtual bool GetThoundsMark() = 0;
    virtual void SetThoundsMark(bool Value) = 0;
    virtual bool GetBracketNegative() = 0;
    virtual void SetBracketNegative(bool Value) = 0;
    virtual bool GetWarningNegative() = 0;
    virtual void SetWarningNegative(bool Value) = 0;
    virtual bool GetChineseNumber() = 0;
    virtual void SetChineseNumber(bool Value) = 0;
    virtual bool GetBigChineseChar() = 0;
    virtual void SetBigChineseChar(bool Value) = 0;
    virtual bool GetIsPercent() = 0;
    virtual void SetIsPercent(bool Value) = 0;
};
VT_UUID(INumberCellProperty, "C7FAA744-4C50-4FCF-A9C5-242497FA4D47")

struct ICurrencyCellProperty : INumberCellProperty {
    // 0 = no unit.
    virtual int GetUnitIndex() = 0;
    virtual void SetUnitIndex(int Value) = 0;
    virtual TUnitShowType GetUnitShowType() = 0;
    virtual void SetUnitShowType(TUnitShowType Value) = 0;
    virtual String GetUnitTitle() = 0;
    virtual void SetUnitTitle(const String& Value) = 0;
    virtual bool GetShowCurrencyBox() = 0;
    virtual void SetShowCurrencyBox(bool Value) = 0;
};
VT_UUID(ICurrencyCellProperty, "BB5DB208-3A33-4376-8BE6-140D635127E5")

struct ILinkCellData : IUnknown {
    virtual String GetText() = 0;
    virtual void SetText(const String& Value) = 0;
    virtual String GetReference() = 0;
    virtual void SetReference(const String& Value) = 0;
    virtual String GetTarget() = 0;
    virtual void SetTarget(const String& Value) = 0;
};
VT_UUID(ILinkCellData, "608E5C97-BD49-4493-97E5-1BBEAFF4F729")

// Only tells a date-time cell.
struct IDateTimeCellData : IUnknown {};
VT_UUID(IDateTimeCellData, "5A66E790-8A20-4FEF-B618-7C3DC9D7FC43")

struct IControlCellData : IUnknown {
    virtual String GetCaption() = 0;
    virtual void SetCaption(const String& Value) = 0;
    // 1 = checked.
    virtual int GetCheckState() = 0;
    virtual void SetCheckState(int Value) = 0;
    // 0 check box, 1 radio button.
    virtual int GetControlKind() = 0;
    virtual void SetControlKind(int Value) = 0;
    virtual int GetControlFormat() = 0;
    virtual void SetControlFormat(int Value) = 0;
};
VT_UUID(IControlCellData, "2C58421B-AAF8-48E3-8262-FCD6843BBDD4")

struct IGraphicCellData : IUnknown {
    // The cached picture, owned by the cell data; nil when the picture is not available.
    virtual TPicture* GetPicture() = 0;
    virtual bool GetIsReference() = 0;
    virtual String GetReference() = 0;
    virtual void SetReference(const String& Value) = 0;
    virtual String GetStoreText() = 0;
    virtual TCellGraphicMode GetGraphicMode() = 0;
    virtual void SetGraphicMode(TCellGraphicMode Value) = 0;
    virtual int GetZoomProportion() = 0;
    virtual void SetZoomProportion(int Value) = 0;
    // Copies the cell's picture into Graph; false when the cell has none.
    virtual bool LoadGraphic(TPicture& Graph) = 0;
    virtual void SaveGraphic(TGraphic* Graphic, const String& FileExtension) = 0;
};
VT_UUID(IGraphicCellData, "ACFE2AFE-19CF-4A6F-95DF-2A58E4DC7F09")

// An outside owner of a document's texts. The document calls every method with Handled false; a store
// that leaves it false lets the document use (or keep) its own text.
struct IGridCellDataStore : IUnknown {
    virtual String ReadCellData(int ColNum, int RowNum, bool& Handled) = 0;
    virtual void WriteCellData(int ColNum, int RowNum, const String& Text, bool& Handled) = 0;
    virtual String ReadSaveData(int ColNum, int RowNum, bool& Handled) = 0;
    // A data object that replaces the one chosen by the data type, or nil.
    virtual Ref<IUnknown> GetCellDataObject(int ColNum, int RowNum) = 0;
};
VT_UUID(IGridCellDataStore, "6B449FF8-FB2C-499A-BA68-5CFF12687466")
