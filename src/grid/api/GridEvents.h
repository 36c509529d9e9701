// The events of the grid view and its axis views. The first argument is always the sender; a
// reference argument is one the handler may change (a veto, a corrected value).
#pragma once

#include <functional>

#include "grid/api/GridTypes.h"
#include "runtime/Interface.h"

// Fixes the handler signatures of the grid view and its axis views as std::function aliases.
// Handlers return nothing: they answer through reference arguments, so whoever raises an event
// must give those variables a defined value before the call and read them back after it. A
// std::function can be empty, and calling an empty one throws std::bad_function_call, so a slot
// has to be tested first. An alias is not a distinct type: TBeforePaintEvent and TAfterPaintEvent
// are interchangeable to the compiler, and so are TDrawCellEvent and TAfterDrawCellEvent.
struct ICellProperty;
// A declaration is enough here, because the drawing events pass the cell only as a pointer; a
// handler that calls into the cell needs the full definition.
struct IGridCell;
// TGetCellPluginEvent passes a reference to a Ref, so the handler can replace the plug-in held by
// the raiser. The handler needs the complete type for that, while this header does not.
struct ICellEditorPlugin;

using TGridNotifyEvent = std::function<void(TSender* Sender)>;
using THeadChangeEvent = TGridNotifyEvent;
using TTailChangeEvent = TGridNotifyEvent;

using TAfterScrollEvent = std::function<void(TSender* Sender, int OldTop)>;
using TBeforeScrollEvent = std::function<void(TSender* Sender, int& NewTop, bool& CanScroll)>;
using TScrollChangeEvent = std::function<void(TSender* Sender, int NewCount)>;
using TScrollUpdateEvent = std::function<void(TSender* Sender, int FromIndex)>;
using TAfterHideEvent = std::function<void(TSender* Sender, int HideIndex, bool Hidden)>;
using TBeforeHideEvent = std::function<void(TSender* Sender, int HideIndex, bool Hidden, bool& CanChange)>;

using TAfterSelectCellEvent = std::function<void(TSender* Sender, int ColNum, int RowNum)>;
using TOnCellClickEvent = std::function<void(TSender* Sender, int ColNum, int RowNum, bool& DoDefaultAction)>;
using TBeforeSelectCellEvent = std::function<void(TSender* Sender, int ColNum, int RowNum, bool& CanSelect)>;
using TAfterSelectFieldEvent = std::function<void(TSender* Sender, int Left, int Top, int Right, int Bottom)>;
using TBeforeSelectFieldEvent =
    std::function<void(TSender* Sender, int Left, int Top, int Right, int Bottom, bool& CanSelect)>;
using TMoveCurrentCellEvent =
    std::function<void(TSender* Sender, int& CurCol, int& CurRow, TNextDirection& MoveDirection, bool& Moved)>;
using TExpandingFieldEvent =
    std::function<void(TSender* Sender, const TGridField& OldField, const TGridField& NewField, bool& Accept)>;
using TFinishFieldExpandEvent =
    std::function<void(TSender* Sender, const TGridField& OldField, const TGridField& NewField, bool& Done)>;

using TGetEditDataEvent = std::function<void(TSender* Sender, int ColNum, int RowNum, String& Data)>;
using TSetEditDataEvent =
    std::function<void(TSender* Sender, int ColNum, int RowNum, String& Data, bool EditDone, bool& CanChange)>;
using TGetCellPluginEvent =
    std::function<void(TSender* Sender, int ColNum, int RowNum, Ref<ICellEditorPlugin>& APlugin)>;
using TUpdateEditorEvent =
    std::function<void(TSender* Sender, int ColNum, int RowNum, ICellProperty* CellProp, bool& ShowEditor)>;
using TEditorButtonClickEvent = std::function<void(TSender* Sender, int ColNum, int RowNum)>;

using TAfterPaintEvent = std::function<void(TSender* Sender, TCanvas& Canvas)>;
using TBeforePaintEvent = TAfterPaintEvent;
using TDrawCellEvent = std::function<void(TSender* Sender, TCanvas& Canvas, IGridCell* Cell, const RECT& CellRect)>;
using TAfterDrawCellEvent = TDrawCellEvent;
using TBeforeDrawCellEvent = std::function<void(TSender* Sender, TCanvas& Canvas, IGridCell* Cell, const RECT& CellRect,
                                                bool& DrawDefault, TGraphic*& Graphic)>;
