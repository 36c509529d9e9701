// The visible body of the card importer: it owns the import data set, shows its rows in a data grid
// and the messages of rows in error in a message grid below, offers copy, paste and delete on the data
// grid, shows a progress bar for long operations and exports the messages. Every host method of the
// control is one call of a method here.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "grid/editors/GridDropDownCalendar.h"
#include "grid/editors/GridDropDownListbox.h"
#include "grid/view/GridView.h"
#include "importer/frame/VanterGridData.h"
#include "importer/model/CSVHelper.h"
#include "importer/model/DataSet.h"
#include "importer/model/InfoReporter.h"
#include "importer/workbook/XlsTemplateSet.h"
#include "ui/forms/Form.h"
#include "ui/menus/PopupMenu.h"
#include "ui/standard/GroupBox.h"
#include "ui/standard/Label.h"
#include "ui/standard/Panel.h"
#include "ui/standard/ProgressBar.h"
#include "ui/standard/Splitter.h"

class TFrameVanteronGrid : public TFrame, public IInfoReporter {
public:
    explicit TFrameVanteronGrid(TComponent* owner);
    ~TFrameVanteronGrid() override;

    void DataSetLoadStructure(TCSVHelper& csv);
    void DataSetAppendBaseData(TCSVHelper& csv);
    void DataSetLoadSysParams(TCSVHelper& csv);
    void DataSetLoadVerifiers(TCSVHelper& csv);
    void DataSetLoadTemplateSet(TCSVHelper& csv);
    // The data set's load result: the row count, CR LF and the message on titles not recognised.
    String DataSetLoadRows(TCSVHelper& csv);
    // A workbook (".xls") through the template named like it, any other file as delimited text.
    String DataSetLoadRows(StringView fileName);
    // Applies a column order (an empty name chooses one by the first row) and gives its name.
    String DataSetSetFieldsOrder(StringView orderName);
    void GetFieldOrders(std::vector<String>& orders) const;
    int32_t DataSetVerify();
    int32_t DataSetUpRows(TCSVHelper& csv, int32_t maxCount);
    int32_t DataSetDeleteRows(int32_t maxCount);
    void DataSetSaveToFile(StringView fileName);
    // Asks for a file and saves the messages of the rows not valid.
    void ExportMsgGrid();
    // The CSV text that ExportMsgGrid saves; empty when no row has a message to report.
    String MessagesText();

    // IInfoReporter. Messages are pumped while a long operation runs, at most every few tenths of a
    // second, whatever the number of steps.
    void BeginProgress(int max, StringView text) override;
    void StepProgress(int step) override;
    void EndProgress() override;

    void MCopyClick();
    void MPasteClick();
    void MDeleteClick();
    void MMsgCopyClick();

    TDataSet& DataSet() noexcept { return *FDataSet; }
    TGridView& DataGrid() noexcept { return *FDataGrid; }
    TGridView& MsgGrid() noexcept { return *FMsgGrid; }
    TDataSetGridData& DataGridData() noexcept { return *FDataGridData; }
    TMsgGridData& MsgGridData() noexcept { return *FMsgGridData; }
    TPanel& PanelMessage() noexcept { return *FPanelMessage; }
    TProgressBar& ProgressBar() noexcept { return *FProgressBar1; }
    // Where the bar stands after the steps so far; the bar shows it from the next pump on.
    int32_t ProgressPosition() const noexcept { return FBarPosition; }
    TPopupMenu& DataMenu() noexcept { return *FPopupMenu1; }
    TPopupMenu& MsgMenu() noexcept { return *FPopupMenu2; }
    // The editor plug-in of a data cell; nullptr for a column without one.
    Ref<ICellEditorPlugin> CellPlugin(int col, int row);
    TGridDropDownListbox& BoolList() noexcept { return *FTFList; }
    // Rows are being loaded or refreshed: messages are pumped, and the grids take no edits meanwhile.
    bool Busy() const noexcept { return FBusy > 0; }

    // The frame is no COM object: the data set holds it only as its reporter, within one call.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

private:
    // Raises while rows load: the data set is in the middle of a change.
    void CheckIdle() const;
    void EnterBusy();
    void LeaveBusy();
    void BeginEdit();
    void EndEdit();
    int32_t NumberVisibleRows(TGridView& view);
    void RefreshRows();
    // Writes the running numbers into column 0 of the lines shown in each grid (line i + 1 for entry
    // i); gives the message grid's count.
    int32_t NumberLines(const std::vector<bool>& dataLines, const std::vector<bool>& msgLines);
    void ShowMessagePanel(bool show);
    void DataGridAfterSelectCell(int col, int row);
    void MsgGridAfterSelectCell(int col, int row);
    void DataSetRowVerified(int32_t rowIndex, TDataRow& row);
    void PumpMessages();
    // The header and one line per row not valid; the number of such rows.
    int32_t BuildMessages(TCSVHelper& csv);
    void CreateEditors();
    // The list editor of a base data table, among the data grid's components; nullptr for none.
    TGridDropDownListbox* FindListEditor(StringView tableName) const;
    void FreeListEditors();
    void BuildCellPlugins();
    void SetColumnPlugin(TGridView& view, int col, ICellEditorPlugin* plugin);
    void SetBaseDataPlugin(TGridView& view, int col, const TBaseData& table);
    void DataGridGetCellPlugin(int col, int row, Ref<ICellEditorPlugin>& plugin);
    // The data grid's selection as one rectangle of data cells.
    TGridField DataSelection();

    TPanel* FPanelData;
    TSplitter* FSplitter;
    TPanel* FPanelMessage;
    TGroupBox* FGroupBox1;
    TPanel* FPanelGrid;
    TProgressBar* FProgressBar1;
    TLabel* FLabel1;
    TPopupMenu* FPopupMenu1;
    TPopupMenu* FPopupMenu2;

    int32_t FStep = 1;
    int32_t FProgress = 0;
    int32_t FBarPosition = 0; // where the bar stands, as the steps counted it; shown at each pump
    DWORD FLastPump = 0;      // tick of the last pump of a progress step
    TGridView* FDataGrid;
    TGridView* FMsgGrid;
    TGridDropDownListbox* FTFList = nullptr; // components of the data grid
    TGridDropDownCalendar* FCalendar = nullptr;
    std::unique_ptr<TDataSet> FDataSet;
    Ref<TDataSetGridData> FDataGridData;
    Ref<TMsgGridData> FMsgGridData;
    int32_t FUpdating = 0;
    bool FLocateField = false;
    int32_t FEditCount = 0;
    int32_t FBusy = 0;
    std::unique_ptr<TXlsTemplateSets> FTemplateSets;
};
