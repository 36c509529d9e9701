/*
 * Builds the grid view out of its collaborators, binds it to a document and keeps its own
 * positions valid while that document changes. SetGridData connects the axis views, the selection,
 * the plug-in manager and the view itself to the document's event agent. Notices of inserted,
 * deleted or recounted lines then come in through the two axis listeners, which shift or drop the
 * current cell, the anchor, the headings and the open editor. Scroll events of the axis views are
 * passed on to the scroller. The creators that the object factory needs are registered at the end.
 */
#include "grid/view/GridView.h"

#include "grid/api/GridDataEventAgent.h"
#include "grid/api/IntfFactory.h"
#include "grid/axisview/GridAxisView.h"
#include "grid/cells/CellProperty.h"
#include "grid/document/RichGridData.h"
#include "grid/print/GridPrintData.h"
#include "grid/range/CellEditorPluginManager.h"
#include "grid/view/CollaboratorFactories.h"
#include "grid/view/GridGeometry.h"
#include "grid/view/GridPainter.h"
#include "grid/view/GridScroller.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Colors.h"

namespace {
// The print information and the page splitter come from the factory when the print layout is there;
// a view without them shows no page breaks.
template <class I> Ref<I> CreateOptional() {
    Ref<IUnknown> obj;
    try {
        CreateGridIntf(IidOf<I>(), obj);
    } catch (const EClassNotFound&) {
        // A missing class gives null, which the users of FPrintInfo and FGridSplitter test for.
        // Other exceptions pass through.
        return nullptr;
    }
    // Detach and Adopt hand the one reference over without counting. The cast relies on the
    // creator having stored the very interface that was asked for, as CreateViewIntf does.
    return Ref<I>::Adopt(static_cast<I*>(obj.Detach()));
}
} // namespace

// The order matters: binding the document near the end already uses the axis views, the selection,
// the plug-in manager and the optional print parts, so these are made first. The scroller takes
// the view before the axis views exist, which works because its constructor keeps just the
// reference.
TCustomGridView::TCustomGridView(TComponent* Owner) : TCustomGoodLookControl(Owner) {
    FGeometry = std::make_unique<TGridGeometry>(*this);
    FScroller = std::make_unique<TGridScroller>(*this);
    FPainter = std::make_unique<TGridPainter>(*this);
    FColAxis = CreateGridIntf<IGridAxisView>();
    FRowAxis = CreateGridIntf<IGridAxisView>();
    FPrintInfo = CreateOptional<IGridPrintInfo>();
    FGridSplitter = CreateOptional<IGridSplitter>();
    FSelection = std::make_unique<TGridSelection>();
    FPluginManager = std::make_unique<TCellEditorPluginManager>();

    FMouseTracker = CreateMouseTracker(*this);
    FKeyHandler = CreateKeyHandler(*this);
    FEditSession = CreateEditSession(*this);
    FCommands = CreateCommands(*this);
    FStore = CreateViewStore(*this);
    FEditor = CreateEditor();
    SetDftPlugin(nullptr);

    FPageNumProp = MakeRef<TCellPropertyImpl>();
    FPageNumProp->SetFontSize(40);
    FPageNumProp->SetFontColor(clBtnFace);
    FPageNumProp->SetFitFontSize(true);
    FPageNumProp->SetHorzAlign(ctaCenter);
    FPageNumProp->SetVertAlign(ctaCenter);
    FPageNumProp->SetFontName(Font().Name());
    RemakeBrush(FActiveBrush, FActiveColor);
    RemakeBrush(FInactiveBrush, FInactiveColor);
    RemakeBrush(FSelectionBrush, FSelectionColor);
    FCellCache = std::make_unique<TBitmap>();

    TCustomGoodLookControl::SetBorderStyle(glbSingle);
    SetTabStop(true);
    // Hooked before the document is bound, so that what the axis views report during the binding
    // reaches the view.
    HookAxisEvents(true);
    HookAxisEvents(false);
    Ref<IGridData> data = NewGridData();
    SetGridData(data.Get());
    SetParentColor(false);
    SetColor(clWindow);
    SetGradientColor1(clWindow);
    SetGradientColor2(clWindow);
    SetBounds(Left(), Top(), 150, 200);
    // The value is shared by all views, so each new view refreshes it for the others too.
    TGridScroller::ReadWheelLines();
    // The axis events raised while binding may have set the flag. A new view starts unmodified.
    FViewModified = false;
}

TCustomGridView::~TCustomGridView() {
    // Destroying() has to hold from here on: it keeps Release from deleting the view a second time
    // and turns HookAxisEvents into unhooking.
    BeginDestroy();
    if (FEditSession) FEditSession->DropEdit();
    FEditing = false;
    FEditCol = FEditRow = 0;
    // The teardown below still goes through SelectNone, so the selection handlers are dropped
    // first and the program is not called with a view that is going away.
    FAfterSelectCell = nullptr;
    FBeforeSelectCell = nullptr;
    FAfterSelectField = nullptr;
    FBeforeSelectField = nullptr;
    FDftPlugin = nullptr;
    FPluginManager->Clear();
    // The collaborators go first: they may still reach the view's parts while they let go.
    FStore.reset();
    FCommands.reset();
    FKeyHandler.reset();
    FMouseTracker.reset();
    FEditSession.reset();
    // The editor and the drop-downs the view owns go while the view is whole.
    FEditor = nullptr;
    DestroyComponents();
    DestroyHandle();
    // Unbinding takes the listeners off the document again, so it has to run while the axis views,
    // the selection and the plug-in manager still exist.
    SetGridData(nullptr);
    FColAxis->SetAfterScroll(nullptr);
    FColAxis->SetBeforeScroll(nullptr);
    FRowAxis->SetAfterScroll(nullptr);
    FRowAxis->SetBeforeScroll(nullptr);
    // With the view being destroyed, this one call clears the events of both axes.
    HookAxisEvents(true);
}

// ---- IUnknown ----------------------------------------------------------------------------------------

HRESULT TCustomGridView::QueryInterface(REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IidOf<IGridView>()))
        *out = static_cast<IGridView*>(this);
    else if (IsEqualIID(iid, IidOf<INativeObject>()))
        *out = static_cast<INativeObject*>(this);
    else if (IsEqualIID(iid, IidOf<IGridUpdateListener>()))
        *out = static_cast<IGridUpdateListener*>(this);
    else if (IsEqualIID(iid, IidOf<IGridColListener>()))
        *out = static_cast<IGridColListener*>(&FColListener);
    else if (IsEqualIID(iid, IidOf<IGridRowListener>()))
        *out = static_cast<IGridRowListener*>(&FRowListener);
    if (!*out) return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

ULONG TCustomGridView::AddRef() { return ++FRefCount; }

// The count stops at 0 instead of wrapping round. References alone delete the view only after
// FreeOnRelease. The result is kept in a local because the object may be gone by the return.
ULONG TCustomGridView::Release() {
    const ULONG n = FRefCount ? --FRefCount : 0;
    if (n == 0 && FFreeOnRelease && !Destroying()) delete this;
    return n;
}

// The listener answers for IUnknown and its own interface only, and counts no reference here.
template <class I> HRESULT TCustomGridView::TAxisListener<I>::QueryInterface(REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IidOf<I>())) return E_NOINTERFACE;
    *out = static_cast<I*>(this);
    return S_OK;
}

// ---- Binding -----------------------------------------------------------------------------------------

Ref<IGridData> TCustomGridView::NewGridData() { return CreateGridIntf<IGridData>(); }

// Hooking and unhooking run through the same list, so a pair added to it is also taken off again.
// Unhooking needs FGridData to be still the document that was hooked.
void TCustomGridView::HookDocument(bool Hook) {
    Ref<IGridDataEvent> agent = FGridData->GetEventAgent();
    if (!agent) return;
    Ref<IGridAxisListener> colAxis = FColAxis.As<IGridAxisListener>();
    Ref<IGridAxisListener> rowAxis = FRowAxis.As<IGridAxisListener>();
    // Each pair listens in this order, to both axes.
    auto listen = [&](auto* col, auto* row) {
        if (Hook) {
            if (col) agent->AddColAxisListener(col);
            if (row) agent->AddRowAxisListener(row);
        } else {
            if (col) agent->RemoveColAxisListener(col);
            if (row) agent->RemoveRowAxisListener(row);
        }
    };
    listen(FPluginManager->ColListener(), FPluginManager->RowListener());
    listen(FSelection->GridRange().ColListener(), FSelection->GridRange().RowListener());
    listen(colAxis.Get(), rowAxis.Get());
    listen(ColListener(), RowListener());
    if (Hook)
        agent->AddUpdateListener(this);
    else
        agent->RemoveUpdateListener(this);
}

// Mouse mode, edit and selection are given up while the old document is still bound. Then the old
// document is unhooked, the axis views let go of its axis information, and only after that is
// FGridData exchanged. Null is allowed and leaves the view without a document.
void TCustomGridView::SetGridData(IGridData* Value) {
    CancelMode();
    CancelEdit();
    SelectNone();
    if (FGridSplitter) FGridSplitter->Clear();
    if (FGridData) {
        HookDocument(false);
        if (FGridSplitter) FGridSplitter->SetGridData(nullptr);
        // An update batch open now goes on over the new document: the old one has its brackets closed.
        for (int i = 0; i < FUpdateCount; ++i) FGridData->EndIgnoreUpdate();
    }
    FColAxis->SetAxisInfo(nullptr);
    FRowAxis->SetAxisInfo(nullptr);
    FGridData = Value;
    if (FGridData) {
        // With FUpdateCount 2 the old document got two closing calls and the new one gets two
        // opening calls, so the two that close the batch later find their partners.
        for (int i = 0; i < FUpdateCount; ++i) FGridData->BeginIgnoreUpdate();
        FColAxis->SetAxisInfo(FGridData->GetColAxisInfo().Get());
        FRowAxis->SetAxisInfo(FGridData->GetRowAxisInfo().Get());
        HookDocument(true);
        if (FPrintInfo) {
            FPrintInfo->SetGridData(FGridData.Get());
            FPrintInfo->GetColInfo()->SetFirstPrint(1);
            FPrintInfo->GetColInfo()->SetLastPrint(FColCount - 1);
            FPrintInfo->GetRowInfo()->SetFirstPrint(1);
            FPrintInfo->GetRowInfo()->SetLastPrint(FRowCount - 1);
        }
        if (FGridSplitter) {
            FGridSplitter->SetGridData(FGridData.Get());
            FGridSplitter->SetPrintInfo(FPrintInfo.Get());
        }
        FGridData->FontChanged(Font());
        FGridData->BackColorChanged(Color());
        ResetView();
        if (FGridSplitter) FGridSplitter->Reset();
    } else {
        // With both counts at 0 no cell passes as a data cell any more.
        FColCount = FRowCount = 0;
        if (FPrintInfo) FPrintInfo->SetGridData(nullptr);
        if (FGridSplitter) {
            FGridSplitter->SetGridData(nullptr);
            FGridSplitter->SetPrintInfo(nullptr);
        }
    }
    Invalidate();
}

// Unlike SelectNone this clears the state without repainting or reporting. SetGridData and
// AxisAfterReset, which call it, invalidate the whole view afterwards.
void TCustomGridView::ResetView() {
    CancelMode();
    CancelEdit();
    FSelection->Range()->Clear();
    FCurCol = FCurRow = FExtCol = FExtRow = 0;
    FHeadCols.Clear();
    FHeadRows.Clear();
}

// The document may have fewer lines already while the view still holds the old counts. The counts
// only shrink here: 10 lines against 7 in the document become 7, but against 12 they stay 10 until
// the document's notice comes in.
void TCustomGridView::ClipCounts() {
    if (!FGridData) return;
    FColCount = std::min(FColCount, FGridData->GetColCount());
    FRowCount = std::min(FRowCount, FGridData->GetRowCount());
}

// The document is changed and nothing else. FColCount follows when the document reports back
// through the column listener, and without a document the call does nothing.
void TCustomGridView::SetColCount(int Value) {
    if (FGridData) FGridData->SetColCount(Value);
}

void TCustomGridView::SetRowCount(int Value) {
    if (FGridData) FGridData->SetRowCount(Value);
}

// ---- Axis view events --------------------------------------------------------------------------------

void TCustomGridView::HookAxisEvents(bool Cols) {
    IGridAxisView& axis = Cols ? *FColAxis : *FRowAxis;
    if (Destroying()) {
        axis.SetOnHeadChange(nullptr);
        axis.SetOnTailChange(nullptr);
        axis.SetBeforeHide(nullptr);
        axis.SetAfterHide(nullptr);
        axis.SetOnScrollChange(nullptr);
        axis.SetOnScrollUpdate(nullptr);
        axis.SetBeforeScroll(nullptr);
        axis.SetAfterScroll(nullptr);
        // The call for the columns takes the rows along. The inner call has Cols false, so it ends
        // there.
        if (Cols) HookAxisEvents(false);
        return;
    }
    axis.SetOnHeadChange([this, Cols](TSender*) {
        FViewModified = true;
        if (auto& e = Cols ? FOnColHeadChange : FOnRowHeadChange) e(this);
    });
    axis.SetOnTailChange([this, Cols](TSender*) {
        FViewModified = true;
        if (auto& e = Cols ? FOnColTailChange : FOnRowTailChange) e(this);
    });
    // With no handler set, CanChange keeps the value it came with. The view has no objection of
    // its own to hiding a line.
    axis.SetBeforeHide([this, Cols](TSender*, int Index, bool Hidden, bool& CanChange) {
        if (auto& e = Cols ? FBeforeColHide : FBeforeRowHide) e(this, Index, Hidden, CanChange);
    });
    axis.SetAfterHide([this, Cols](TSender*, int Index, bool Hidden) {
        FViewModified = true;
        if (auto& e = Cols ? FAfterColHide : FAfterRowHide) e(this, Index, Hidden);
    });
    axis.SetOnScrollChange([this, Cols](TSender*, int) { FScroller->ScrollRangeChanged(Cols); });
    axis.SetOnScrollUpdate([this, Cols](TSender*, int FromIndex) {
        if (Cols)
            UpdateFromCol(FromIndex);
        else
            UpdateFromRow(FromIndex);
    });
    axis.SetBeforeScroll(
        [this, Cols](TSender*, int& NewTop, bool& CanScroll) { FScroller->BeforeScroll(Cols, NewTop, CanScroll); });
    axis.SetAfterScroll([this, Cols](TSender*, int OldTop) { FScroller->AfterScroll(Cols, OldTop); });
}

// ---- Document notifications --------------------------------------------------------------------------

void TCustomGridView::CancelEditIn(bool Cols, int From, int To) {
    const int edit = Cols ? FEditCol : FEditRow;
    if (edit >= From && edit <= To) CancelEdit();
}

void TCustomGridView::AxisAfterReset(bool Cols) {
    // One reset covers the whole view: the column notice reads both counts and clears everything,
    // so the row notice has nothing left to do.
    if (!Cols || !FGridData) return;
    FColCount = FGridData->GetColCount();
    FRowCount = FGridData->GetRowCount();
    ResetView();
    Invalidate();
}

void TCustomGridView::AxisBeforeCountChange(bool Cols, int NewCount) {
    CancelMode();
    CancelEditIn(Cols, NewCount, INT_MAX);
}

void TCustomGridView::AxisAfterCountChange(bool Cols, int OldCount) {
    (void)OldCount;
    if (!FGridData) return;
    int& count = Cols ? FColCount : FRowCount;
    // The view's own former count is kept, because the print range below is compared with it after
    // count has been overwritten.
    const int old = count;
    count = Cols ? FGridData->GetColCount() : FGridData->GetRowCount();
    CancelEditIn(Cols, count, INT_MAX);
    int& cur = Cols ? FCurCol : FCurRow;
    int& ext = Cols ? FExtCol : FExtRow;
    int& hit = Cols ? FLastHitCol : FLastHitRow;
    if (cur >= count) cur = 0;
    if (ext >= count) ext = cur;
    if (hit >= count) hit = -1;
    if (FPrintInfo) {
        Ref<IGridAxisPrintInfo> info = Cols ? FPrintInfo->GetColInfo() : FPrintInfo->GetRowInfo();
        // A print range that ran to the last line follows the new end; one past the new end is cut there.
        const int last = info->GetLastPrint();
        // With 10 lines growing to 15, a last line of 9 becomes 14 and one of 5 stays. Shrinking
        // to 4 lines cuts 5 down to 3.
        if (last == old - 1 || last > count - 1) info->SetLastPrint(count - 1);
    }
    CheckCurrentCell();
}

// Positions at or behind Index move along with their lines. Inserting 3 lines at 4 leaves a
// heading at 2 alone and takes one at 5 to 8.
void TCustomGridView::AxisAfterInsert(bool Cols, int Index, int Count) {
    if (!FGridData) return;
    (Cols ? FColCount : FRowCount) = Cols ? FGridData->GetColCount() : FGridData->GetRowCount();
    TCommonArray& heads = Cols ? FHeadCols : FHeadRows;
    for (int i = 0; i < heads.Count(); ++i)
        if (int(heads.Items(i)) >= Index) heads.SetItems(i, heads.Items(i) + Count);
    int& edit = Cols ? FEditCol : FEditRow;
    // 0 stands for no edit and must not move, even when lines are inserted at 0. An open editor is
    // not closed but follows its cell.
    if (edit >= Index && edit > 0) {
        edit += Count;
        UpdateEditorPos();
    }
    // The same shift for the current cell, the anchor and the last hit. The test for > 0 leaves 0
    // and -1, which name no data line, as they are.
    for (int* v : {Cols ? &FCurCol : &FCurRow, Cols ? &FExtCol : &FExtRow, Cols ? &FLastHitCol : &FLastHitRow})
        if (*v >= Index && *v > 0) *v += Count;
    CheckCurrentCell();
}

void TCustomGridView::AxisAfterDelete(bool Cols, int Index, int Count) {
    if (!FGridData) return;
    (Cols ? FColCount : FRowCount) = Cols ? FGridData->GetColCount() : FGridData->GetRowCount();
    // The last deleted line: 3 lines deleted at 4 end at 6. A heading at 5 then goes, and one at 9
    // becomes 6.
    const int last = Index + Count - 1;
    TCommonArray& heads = Cols ? FHeadCols : FHeadRows;
    // Runs backwards, since deleting an entry shifts only the ones behind it, which have been
    // handled already.
    for (int i = heads.Count() - 1; i >= 0; --i) {
        const int h = int(heads.Items(i));
        if (h >= Index && h <= last)
            heads.Delete(i);
        else if (h > last)
            heads.SetItems(i, h - Count);
    }
    int& edit = Cols ? FEditCol : FEditRow;
    if (edit >= Index && edit <= last)
        CancelEdit();
    else if (edit > last) {
        edit -= Count;
        UpdateEditorPos();
    }
    int& cur = Cols ? FCurCol : FCurRow;
    int& ext = Cols ? FExtCol : FExtRow;
    int& hit = Cols ? FLastHitCol : FLastHitRow;
    if (cur >= Index && cur <= last)
        cur = 0;
    else if (cur > last)
        cur -= Count;
    // An anchor in the deleted lines takes the current cell's line, which has to be adjusted by
    // now. If that line was deleted as well, both end at 0.
    if (ext >= Index && ext <= last)
        ext = cur;
    else if (ext > last)
        ext -= Count;
    if (hit >= Index && hit <= last)
        hit = 0;
    else if (hit > last)
        hit -= Count;
    CheckCurrentCell();
    if (Cols)
        UpdateCol(0);
    else
        UpdateRow(0);
}

// The current cell counts only as a pair: when one coordinate has dropped to 0, the other and the
// anchor are cleared too. The report goes out even if there was no current cell before, so (0, 0)
// can be reported several times running.
void TCustomGridView::CheckCurrentCell() {
    if (FCurCol > 0 && FCurRow > 0) return;
    FCurCol = FCurRow = FExtCol = FExtRow = 0;
    DoAfterSelectCell(0, 0);
}

template <class I> void TCustomGridView::TAxisListener<I>::AfterReset(TSender*, int) { FView.AxisAfterReset(FCols); }
// The bool& is left unnamed here and in the other Before notices: the view never refuses a change,
// it just lets go of what the change would disturb.
template <class I> void TCustomGridView::TAxisListener<I>::BeforeReset(TSender*, int, bool&) {
    FView.CancelMode();
    FView.CancelEdit();
}
template <class I> void TCustomGridView::TAxisListener<I>::AfterCountChange(TSender*, int OldCount) {
    FView.AxisAfterCountChange(FCols, OldCount);
}
template <class I> void TCustomGridView::TAxisListener<I>::BeforeCountChange(TSender*, int NewCount, bool&) {
    FView.AxisBeforeCountChange(FCols, NewCount);
}
template <class I> void TCustomGridView::TAxisListener<I>::AfterSizeChange(TSender*, int, int) {
    FView.UpdateEditorPos();
}
template <class I> void TCustomGridView::TAxisListener<I>::AfterInsert(TSender*, int InsIndex, int InsCount) {
    FView.AxisAfterInsert(FCols, InsIndex, InsCount);
}
// The edit stays open, because AxisAfterInsert carries the editor along with its cell.
template <class I> void TCustomGridView::TAxisListener<I>::BeforeInsert(TSender*, int, int, bool&) {
    FView.CancelMode();
}
template <class I> void TCustomGridView::TAxisListener<I>::AfterDelete(TSender*, int DelIndex, int DelCount) {
    FView.AxisAfterDelete(FCols, DelIndex, DelCount);
}
template <class I> void TCustomGridView::TAxisListener<I>::BeforeDelete(TSender*, int DelIndex, int DelCount, bool&) {
    FView.CancelMode();
    FView.CancelEditIn(FCols, DelIndex, DelIndex + DelCount - 1);
}
template <class I>
void TCustomGridView::TAxisListener<I>::BeforeMove(TSender*, int FromIndex, int ToIndex, int MoveCount, bool&) {
    FView.CancelMode();
    // The range spans the source, the target and the lines between, as all of these can get a new
    // index. Moving 2 lines from 3 to 7 covers 3 .. 8, and so does moving them from 7 to 3.
    if (ToIndex >= FromIndex)
        FView.CancelEditIn(FCols, FromIndex, ToIndex + MoveCount - 1);
    else
        FView.CancelEditIn(FCols, ToIndex, FromIndex + MoveCount - 1);
}
template <class I>
void TCustomGridView::TAxisListener<I>::BeforeExchange(TSender*, int Index1, int Index2, int XchgCount, bool&) {
    FView.CancelMode();
    // Only the two blocks change places. An editor in a line between them keeps its index and
    // stays open.
    FView.CancelEditIn(FCols, Index1, Index1 + XchgCount - 1);
    FView.CancelEditIn(FCols, Index2, Index2 + XchgCount - 1);
}

// The member functions are defined in this source file, so both listener kinds are instantiated
// here for the other units that use them.
template class TCustomGridView::TAxisListener<IGridColListener>;
template class TCustomGridView::TAxisListener<IGridRowListener>;

void TCustomGridView::UpdateCells(TSender*, int Left, int Top, int Right, int Bottom) {
    if (!FGridData) return;
    // The smaller count is taken on each axis, because view and document can disagree while a
    // change is being reported.
    const int c = std::min(FColCount, FGridData->GetColCount());
    const int r = std::min(FRowCount, FGridData->GetRowCount());
    // A rectangle that reaches past the last line means everything up to the end. With 10 columns,
    // a Right of 10 or more repaints from Left on, and running over on both axes repaints the
    // whole view.
    if (Right >= c && Bottom >= r)
        Invalidate();
    else if (Right >= c)
        UpdateFromCol(Left);
    else if (Bottom >= r)
        UpdateFromRow(Top);
    else if (!(FEditing && Left == Right && Top == Bottom && Left == FEditCol && Top == FEditRow && FEditCol > 0))
        UpdateCells(Left, Top, Right, Bottom);
}

void TCustomGridView::UpdateConjCells(TSender*, int Left, int Top, int Right, int Bottom) {
    if (!FGridData) return;
    const int c = std::min(FColCount, FGridData->GetColCount());
    const int r = std::min(FRowCount, FGridData->GetRowCount());
    // The far edges are cut to the last line there is: with 10 columns a Right of 12 becomes 9.
    UpdateConjCells(Left, Top, std::min(Right, c - 1), std::min(Bottom, r - 1));
}

void TCustomGridView::RemakeBrush(TBrush& Brush, TColor Color) {
    Brush.SetStyle(TBrushStyle::Solid);
    Brush.SetColor(Color);
}

// ---- Factory -----------------------------------------------------------------------------------------

namespace {
void CreateViewIntf(const GUID& IID, Ref<IUnknown>& Obj) {
    // For any other interface Obj stays as it is, which shows that this creator does not make it.
    if (!IsEqualIID(IID, IidOf<IGridView>())) return;
    auto* view = new TGridView(nullptr);
    // This view has no owner, so its last reference has to delete it. The mark is set before Obj
    // takes the first one.
    view->FreeOnRelease();
    Obj = static_cast<IGridView*>(view);
}

void CreateDataIntf(const GUID& IID, Ref<IUnknown>& Obj) {
    if (IsEqualIID(IID, IidOf<IGridData>())) Obj = Ref<IGridData>(MakeRef<TRichGridData>());
}
} // namespace

// Has to run before the first view is made, as the constructor gets its axis views and its
// document from the factory. The print parts are the optional ones there.
void RegisterGridViewCreators() {
    RegisterGridRangeCreator();
    RegisterGridPrintCreators();
    RegisterGridIntfCreator(CreateGridAxisViewIntf);
    RegisterGridIntfCreator(CreateDataIntf);
    RegisterGridIntfCreator(CreateViewIntf);
}
