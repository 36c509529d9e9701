#include "importer/frame/VanteronGridFrame.h"

#include <algorithm>
#include <climits>

#include "grid/axisview/GridAxisView.h"
#include "importer/verify/InstructionVerifier.h"
#include "importer/workbook/ExcelLoader.h"
#include "runtime/Format.h"
#include "runtime/ScopeGuard.h"
#include "ui/forms/Application.h"

namespace {
constexpr DWORD PumpInterval = 100; // ms between two pumps of a long operation

// The extension of a file name, from its last point (none when the point stands in a folder name).
StringView ExtensionOf(StringView fileName) {
    const size_t dot = fileName.find_last_of(L'.');
    const size_t slash = fileName.find_last_of(L"\\/");
    if (dot == StringView::npos || (slash != StringView::npos && slash > dot)) return {};
    return fileName.substr(dot);
}

// Shows and hides the lines first .. of an axis in one change where the axis takes one.
void SetLinesVisible(IGridAxisView& axis, int first, const std::vector<bool>& visible) {
    if (auto* bulk = dynamic_cast<TGridAxisView*>(&axis)) return bulk->SetVisibles(first, visible);
    for (size_t i = 0; i < visible.size(); ++i) axis.SetVisible(first + int(i), visible[i]);
}

bool IsWorkbookName(StringView fileName) {
    const StringView ext = ExtensionOf(fileName);
    return ext.size() == 4 && ::CompareStringOrdinal(ext.data(), 4, L".xls", 4, TRUE) == CSTR_EQUAL;
}
} // namespace

void TFrameVanteronGrid::CheckIdle() const {
    if (Busy()) throw Exception(L"正在加载数据，请等待加载完成后再操作。");
}

void TFrameVanteronGrid::EnterBusy() {
    ++FBusy;
    FDataGridData->SetLocked(true);
}

void TFrameVanteronGrid::LeaveBusy() { FDataGridData->SetLocked(--FBusy > 0); }

TFrameVanteronGrid::TFrameVanteronGrid(TComponent* owner) : TFrame(owner) {
    ++FUpdating;
    auto done = ScopeExit([&] { --FUpdating; });
    SetColor(TColor(0xFFFFFF));
    Font().SetName(L"宋体");
    Font().SetHeight(-12);
    SetAlign(TAlign::Client);

    FDataSet = std::make_unique<TDataSet>();
    FDataSet->SetOnRowVerified(
        [this](TDataSet&, int32_t rowIndex, TDataRow& row) { DataSetRowVerified(rowIndex, row); });
    FDataGridData = Ref<TDataSetGridData>::Adopt(new TDataSetGridData(*FDataSet));
    FMsgGridData = Ref<TMsgGridData>::Adopt(new TMsgGridData(*FDataSet, *FDataGridData));
    // Pasting, by the menu or the view's own command, brackets the renumbering of the message grid;
    // the bracket closes also when the paste fails.
    for (TVanterGridData* data : {static_cast<TVanterGridData*>(FDataGridData.Get())}) {
        data->OnBeginPaste = [this] { BeginEdit(); };
        data->OnEndPaste = [this] { EndEdit(); };
    }

    FPanelMessage = new TPanel(this);
    FPanelMessage->SetName(L"PanelMessage");
    FPanelMessage->SetParent(this);
    FPanelMessage->SetBevelOuter(TBevelCut::None);
    FPanelMessage->SetHeight(135);
    FPanelMessage->SetAlign(TAlign::Bottom);
    FSplitter = new TSplitter(this);
    FSplitter->SetName(L"Splitter");
    FSplitter->SetParent(this);
    FSplitter->SetHeight(3);
    FSplitter->SetAlign(TAlign::Bottom);
    FPanelData = new TPanel(this);
    FPanelData->SetName(L"PanelData");
    FPanelData->SetParent(this);
    FPanelData->SetBevelOuter(TBevelCut::None);
    FPanelData->SetBevelKind(TBevelKind::Flat);
    FPanelData->SetAlign(TAlign::Client);
    FGroupBox1 = new TGroupBox(this);
    FGroupBox1->SetName(L"GroupBox1");
    FGroupBox1->SetParent(FPanelMessage);
    FGroupBox1->SetCaption(L"校验信息");
    FGroupBox1->SetColor(TColor(0xFFFFFF));
    FGroupBox1->SetAlign(TAlign::Client);
    FPanelGrid = new TPanel(this);
    FPanelGrid->SetName(L"PanelGrid");
    FPanelGrid->SetParent(FGroupBox1);
    FPanelGrid->SetBevelOuter(TBevelCut::None);
    FPanelGrid->SetBevelKind(TBevelKind::Flat);
    FPanelGrid->SetBounds(16, 24, 400, 100);
    FPanelGrid->SetAnchors(TAnchorKind::Left | TAnchorKind::Top | TAnchorKind::Right | TAnchorKind::Bottom);

    FPopupMenu1 = new TPopupMenu(this);
    FPopupMenu1->Items().Add(L"复制(&C)", [this](TMenuItem&) { MCopyClick(); }).Name = L"MCopy";
    FPopupMenu1->Items().Add(L"粘贴(&P)", [this](TMenuItem&) { MPasteClick(); }).Name = L"MPaste";
    FPopupMenu1->Items().Add(L"删除(&D)", [this](TMenuItem&) { MDeleteClick(); }).Name = L"MDelete";
    FPopupMenu2 = new TPopupMenu(this);
    FPopupMenu2->Items().Add(L"复制(&C)", [this](TMenuItem&) { MMsgCopyClick(); }).Name = L"MMsgCopy";

    FDataGrid = new TGridView(this);
    FDataGrid->SetName(L"DataGrid");
    FDataGrid->SetGridData(FDataGridData.Get());
    FDataGrid->SetParent(FPanelData);
    FDataGrid->SetAlign(TAlign::Client);
    FDataGrid->SetBorderStyle(bsNone);
    FDataGrid->SetOptions(FDataGrid->GetOptions() + TGridActOptions{gaoColReSize, gaoRowReSize});
    FDataGrid->SetAfterSelectCell([this](TSender*, int col, int row) { DataGridAfterSelectCell(col, row); });
    FDataGrid->SetNextDirection(dirRight);
    FDataGrid->SetPopupMenu(FPopupMenu1);
    FDataGrid->SetOnGetEditData(
        [this](TSender*, int col, int row, String& text) { text = FDataGridData->GetEditData(col, row); });
    FDataGrid->SetOnGetCellPlugin([this](TSender*, int col, int row, Ref<ICellEditorPlugin>& plugin) {
        DataGridGetCellPlugin(col, row, plugin);
    });
    FDataGrid->SetBeforePaste([this](TSender*, bool&, bool& canChange) {
        if (Busy()) canChange = false;
    });
    // The view's own clear command does nothing here: clearing goes through the menu.
    FDataGrid->SetBeforeClear([](TSender*, bool&, bool& canChange) { canChange = false; });

    CreateEditors();

    FMsgGrid = new TGridView(this);
    FMsgGrid->SetName(L"MsgGrid");
    FMsgGrid->SetGridData(FMsgGridData.Get());
    FMsgGrid->SetParent(FPanelGrid);
    FMsgGrid->SetAlign(TAlign::Client);
    FMsgGrid->SetBorderStyle(bsNone);
    FMsgGrid->SetAfterSelectCell([this](TSender*, int col, int row) { MsgGridAfterSelectCell(col, row); });
    FMsgGrid->SetOptions(FMsgGrid->GetOptions() + TGridActOptions{gaoColReSize, gaoRowReSize});
    FMsgGrid->SetRowVisible(1, false);
    FMsgGrid->SetPopupMenu(FPopupMenu2);

    FProgressBar1 = new TProgressBar(this);
    FProgressBar1->SetParent(this);
    FProgressBar1->SetBounds(0, 0, 289, 17);
    FProgressBar1->SetVisible(false);
    FLabel1 = new TLabel(this);
    FLabel1->SetParent(this);
    FLabel1->SetAutoSize(false);
    FLabel1->SetAlignment(TAlignment::Center);
    FLabel1->SetBounds(0, 0, 289, 12);
    FLabel1->SetVisible(false);
    FPanelMessage->SetVisible(false);
    FSplitter->SetVisible(false);
    FTemplateSets = std::make_unique<TXlsTemplateSets>();
}

TFrameVanteronGrid::~TFrameVanteronGrid() {
    // The views go first: they still ask their documents, which read the data set.
    DestroyComponents();
}

HRESULT TFrameVanteronGrid::QueryInterface(REFIID iid, void** out) {
    if (!out) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IidOf<IInfoReporter>())) {
        *out = static_cast<IInfoReporter*>(this);
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

// --- what the host pushes ---

void TFrameVanteronGrid::DataSetLoadStructure(TCSVHelper& csv) {
    CheckIdle();
    {
        auto reset = ScopeExit([&] {
            FDataGridData->ResetData();
            FMsgGridData->ResetData();
        });
        FDataGrid->ClearPlugins();
        FreeListEditors();
        FDataSet->LoadStructure(csv);
    }
    DataSetSetFieldsOrder(L"全部");
}

void TFrameVanteronGrid::DataSetAppendBaseData(TCSVHelper& csv) {
    CheckIdle();
    FDataSet->AppendBaseData(csv);
}
void TFrameVanteronGrid::DataSetLoadSysParams(TCSVHelper& csv) {
    CheckIdle();
    FDataSet->LoadSysParams(csv);
}
void TFrameVanteronGrid::DataSetLoadVerifiers(TCSVHelper& csv) {
    CheckIdle();
    FDataSet->LoadVerifiers(csv, &TInstructionVerifier::Read);
}
void TFrameVanteronGrid::DataSetLoadTemplateSet(TCSVHelper& csv) {
    CheckIdle();
    FTemplateSets->Load(csv);
}

// --- rows ---

String TFrameVanteronGrid::DataSetLoadRows(TCSVHelper& csv) {
    CheckIdle();
    BeginEdit();
    FDataGrid->BeginUpdate();
    FDataGridData->BeginUpdate();
    FMsgGrid->BeginUpdate();
    EnterBusy();
    auto close = ScopeExit([&] {
        LeaveBusy();
        FMsgGrid->EndUpdate();
        FDataGridData->EndUpdate();
        FDataGrid->EndUpdate();
        EndEdit();
    });
    String result;
    {
        auto reset = ScopeExit([&] {
            FDataGridData->ResetData();
            FMsgGridData->ResetData();
        });
        result = FDataSet->LoadRows(csv, this);
    }
    BuildCellPlugins();
    RefreshRows();
    return result;
}

String TFrameVanteronGrid::DataSetLoadRows(StringView fileName) {
    CheckIdle();
    if (IsWorkbookName(fileName)) {
        std::unique_ptr<TCSVHelper> csv = LoadExcelFile(*FTemplateSets, fileName);
        return DataSetLoadRows(*csv);
    }
    TCSVHelper csv;
    csv.LoadFromFile(fileName);
    return DataSetLoadRows(csv);
}

String TFrameVanteronGrid::DataSetSetFieldsOrder(StringView orderName) {
    CheckIdle();
    String result;
    if (!orderName.empty()) {
        result = String(orderName);
        FDataSet->SetDisplayFieldsOrder(orderName);
    } else {
        std::vector<String> orders;
        GetFieldOrders(orders);
        if (orders.empty()) return result;
        result = L"全部";
        if (FDataSet->RowCount() > 0) {
            const int32_t saved = FDataSet->RowIndex();
            for (size_t i = 1; i < orders.size() && result == L"全部"; ++i) {
                FDataSet->SetDisplayFieldsOrder(orders[i]);
                FDataSet->SetRowIndex(0);
                if (FDataSet->RowVisible()) result = orders[i];
            }
            FDataSet->SetRowIndex(saved < FDataSet->RowCount() ? saved : 0);
        }
        FDataSet->SetDisplayFieldsOrder(result);
    }
    BuildCellPlugins();
    {
        FDataGrid->BeginUpdate();
        auto end = ScopeExit([&] { FDataGrid->EndUpdate(); });
        FDataGridData->OrderChanged();
        const TDisplayFields* order = FDataSet->DisplayFields();
        const int shown = order ? order->DisplayCount() : 0;
        std::vector<bool> columns(size_t(std::max(FDataGridData->GetColCount() - 1, 0)));
        for (size_t c = 0; c < columns.size(); ++c) columns[c] = int(c) < shown;
        SetLinesVisible(*FDataGrid->GetColAxis(), 1, columns);
    }
    RefreshRows();
    return result;
}

void TFrameVanteronGrid::GetFieldOrders(std::vector<String>& orders) const { FDataSet->GetFieldOrderNames(orders); }

int32_t TFrameVanteronGrid::DataSetVerify() {
    CheckIdle();
    // One renumbering of the message grid at the end, however many rows are verified.
    BeginEdit();
    auto end = ScopeExit([&] { EndEdit(); });
    int32_t from = 0;
    return FDataSet->Verify(from, INT_MAX, true);
}

int32_t TFrameVanteronGrid::DataSetUpRows(TCSVHelper& csv, int32_t maxCount) {
    CheckIdle();
    if (maxCount > 0) {
        int32_t from = 0;
        return FDataSet->SaveRows(csv, from, maxCount, true);
    }
    RefreshRows();
    return 0;
}

int32_t TFrameVanteronGrid::DataSetDeleteRows(int32_t maxCount) {
    CheckIdle();
    FDataGrid->BeginUpdate();
    FMsgGrid->BeginUpdate();
    auto end = ScopeExit([&] {
        FMsgGrid->EndUpdate();
        FDataGrid->EndUpdate();
    });
    // The rows that go, as the data set chooses them: the first maxCount valid ones. The lines of
    // the others keep their heights and message numbers.
    std::vector<bool> going(size_t(FDataSet->RowCount()));
    for (int32_t i = 0, n = 0; i < FDataSet->RowCount() && n < maxCount; ++i)
        if (FDataSet->Row(i).State() == drs_OK) going[size_t(i)] = true, ++n;
    const int32_t removed = FDataSet->DeleteRows(0, maxCount);
    VT_ASSERT(removed == int32_t(std::count(going.begin(), going.end(), true)));
    FDataGridData->DropLines(going, false);
    FMsgGridData->DropLines(going, true);
    // The lines of the rows that went leave both views with their marks; the others keep theirs and
    // are only numbered again. Without rows, the empty line is shown as a refresh shows it.
    auto* dataAxis = dynamic_cast<TGridAxisView*>(FDataGrid->GetRowAxis().Get());
    auto* msgAxis = dynamic_cast<TGridAxisView*>(FMsgGrid->GetRowAxis().Get());
    const bool follow = dataAxis && msgAxis && FDataSet->RowCount() > 0;
    if (follow) {
        dataAxis->DeleteMarked(1, going);
        msgAxis->DeleteMarked(1, going);
    }
    FDataGridData->ResetData();
    FMsgGridData->ResetData();
    if (follow) {
        const int lines = FDataGridData->GetRowCount() - 1;
        ShowMessagePanel(NumberLines(dataAxis->GetVisibles(1, lines), msgAxis->GetVisibles(1, lines)) > 0);
    } else {
        RefreshRows();
    }
    return removed;
}

void TFrameVanteronGrid::DataSetSaveToFile(StringView fileName) {
    CheckIdle();
    TCSVHelper csv;
    int32_t from = 0;
    FDataSet->SaveRows(csv, from, INT_MAX, false);
    csv.SaveToFile(fileName);
}

// --- the message grid's numbering ---

void TFrameVanteronGrid::BeginEdit() {
    FMsgGrid->BeginUpdate();
    ++FEditCount;
}

void TFrameVanteronGrid::EndEdit() {
    FMsgGrid->EndUpdate();
    VT_ASSERT(FEditCount > 0);
    if (--FEditCount == 0) ShowMessagePanel(NumberVisibleRows(*FMsgGrid) > 0);
}

void TFrameVanteronGrid::ShowMessagePanel(bool show) {
    if (show && !FPanelMessage->Visible()) {
        FPanelMessage->SetVisible(true);
        // The splitter stands above the panel that it resizes.
        FSplitter->SetBounds(FSplitter->Left(), FPanelMessage->Top() - 3, FSplitter->Width(), 3);
        FSplitter->SetVisible(true);
    } else if (!show) {
        FSplitter->SetVisible(false);
        FPanelMessage->SetVisible(false);
    }
}

int32_t TFrameVanteronGrid::NumberVisibleRows(TGridView& view) {
    view.BeginUpdate();
    auto end = ScopeExit([&] { view.EndUpdate(); });
    Ref<IGridData> data = view.GetGridData();
    int32_t count = 0;
    const int last = view.GetRowCount() - 1;
    for (int line = 1; line <= last; ++line) {
        if (!view.GetRowVisible(line)) continue;
        const String text = std::to_wstring(++count);
        if (data->GetCellData(0, line) != text) data->SetCellData(0, line, text);
        data->SetRowAutoSize(line, true);
    }
    return count;
}

void TFrameVanteronGrid::DataSetRowVerified(int32_t rowIndex, TDataRow& row) {
    const int line = rowIndex + 1;
    // While rows load, the message grid has not yet taken the new row count.
    if (line >= FMsgGrid->GetRowCount()) return;
    FMsgGrid->SetRowVisible(line, row.State() == drs_Error);
    if (FEditCount == 0) ShowMessagePanel(NumberVisibleRows(*FMsgGrid) > 0);
}

int32_t TFrameVanteronGrid::NumberLines(const std::vector<bool>& dataLines, const std::vector<bool>& msgLines) {
    // Lines that keep their number (most of them, after a batch went) cost no notification.
    int32_t dataNumber = 0, msgNumber = 0;
    auto number = [](TVanterGridData& data, int line, int32_t& count) {
        wchar_t digits[12];
        wchar_t* start = std::end(digits);
        for (uint32_t n = uint32_t(++count); n > 0 || start == std::end(digits); n /= 10) *--start = L'0' + n % 10;
        const StringView text(start, size_t(std::end(digits) - start));
        if (data.IndexText(line) != text) data.SetCellData(0, line, String(text));
    };
    for (size_t i = 0; i < dataLines.size() && i < msgLines.size(); ++i) {
        if (dataLines[i]) number(*FDataGridData, int(i) + 1, dataNumber);
        if (msgLines[i]) number(*FMsgGridData, int(i) + 1, msgNumber);
    }
    return msgNumber;
}

void TFrameVanteronGrid::RefreshRows() {
    const int rows = FDataGridData->GetRowCount();
    FDataGrid->BeginUpdate();
    FMsgGrid->BeginUpdate();
    auto end = ScopeExit([&] {
        FMsgGrid->EndUpdate();
        FDataGrid->EndUpdate();
    });
    EnterBusy();
    auto idle = ScopeExit([&] { LeaveBusy(); });
    BeginProgress(rows - 1, {});
    auto progress = ScopeExit([&] { EndProgress(); });
    int32_t msgNumber = 0;
    if (rows > 1 && FDataGrid->GetRowCount() >= rows && FMsgGrid->GetRowCount() >= rows) {
        // The lines' new visibility first, then one change of each view's axis, then the numbers.
        std::vector<bool> dataLines(size_t(rows - 1)), msgLines(size_t(rows - 1));
        TDataSetGridData::TLineFilter filter(*FDataGridData);
        for (int a = 1; a < rows; ++a) {
            const bool visible = filter.Visible(a);
            dataLines[size_t(a - 1)] = visible;
            msgLines[size_t(a - 1)] = visible && FMsgGridData->GetRowVisible(a);
            StepProgress(1);
        }
        SetLinesVisible(*FDataGrid->GetRowAxis(), 1, dataLines);
        SetLinesVisible(*FMsgGrid->GetRowAxis(), 1, msgLines);
        msgNumber = NumberLines(dataLines, msgLines);
    }
    ShowMessagePanel(msgNumber > 0);
}

// --- progress ---

void TFrameVanteronGrid::PumpMessages() {
    if (FProgressBar1->Visible() && FProgressBar1->Position() != FBarPosition) FProgressBar1->SetPosition(FBarPosition);
    FLastPump = ::GetTickCount();
    Application().ProcessMessages();
}

void TFrameVanteronGrid::BeginProgress(int max, StringView text) {
    FProgressBar1->SetRange(0, std::max(max, 0));
    FProgressBar1->SetPosition(0);
    FProgressBar1->SetBounds((Width() - FProgressBar1->Width()) / 2, (Height() - FProgressBar1->Height()) / 2,
                             FProgressBar1->Width(), FProgressBar1->Height());
    FProgressBar1->SetVisible(true);
    if (FProgressBar1->HandleAllocated())
        ::SetWindowPos(FProgressBar1->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    FStep = std::max(max / 100, 1);
    FProgress = 0;
    FBarPosition = 0;
    FLastPump = ::GetTickCount();
    if (!text.empty()) {
        FLabel1->SetCaption(text);
        FLabel1->SetBounds(FProgressBar1->Left(), FProgressBar1->Top() - FLabel1->Height() - 3, FLabel1->Width(),
                           FLabel1->Height());
        FLabel1->SetVisible(true);
        if (FLabel1->HandleAllocated())
            ::SetWindowPos(FLabel1->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        PumpMessages();
    }
}

void TFrameVanteronGrid::StepProgress(int) {
    if (++FProgress >= FStep) {
        FProgress = 0;
        FBarPosition = std::min(FBarPosition + FStep, FProgressBar1->Max());
    }
    // A pump costs far more than a row: it runs only when the user would notice the wait. The bar
    // is moved there too, since only a pump paints it, and moving it costs as much as a pump.
    if (::GetTickCount() - FLastPump >= PumpInterval) PumpMessages();
}

void TFrameVanteronGrid::EndProgress() {
    FProgressBar1->SetVisible(false);
    FLabel1->SetVisible(false);
}
