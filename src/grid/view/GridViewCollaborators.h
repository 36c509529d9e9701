// The entry points through which the grid view hands its work to the collaborators that it owns: the
// mouse tracker (current cell, selection and the mouse), the key handler (keys and cell moves), the
// edit session (the in-place editor and its plug-ins), the commands (clipboard, clear, undo, fill copy)
// and the store (view blocks, files, the form streamer's data). Each collaborator keeps a reference to
// its view for its whole life; the view creates them in its constructor and frees them before its own
// parts go. A view whose factory gave no collaborator of a kind leaves that kind of work undone.
#pragma once

#include "grid/api/EditorIntf.h"
#include "grid/api/GridTypes.h"
#include "ui/controls/Control.h"
#include "ui/controls/Platform.h"

class TCustomGridView;
class TPlugCellEditor;
class TCustomBlocksManager;
class TStream;

class TGridMouseTracker {
public:
    virtual ~TGridMouseTracker() = default;

    // Current cell and selection.
    virtual bool SelectCell(int ColNum, int RowNum, bool Add, bool Replace, bool ResetExt) = 0;
    virtual bool CanSelectCell(int ColNum, int RowNum) = 0;
    virtual bool ChangeSelection(bool Replace, bool Add, int Left, int Top, int Right, int Bottom) = 0;
    // The last rectangle runs from the current cell to (ColNum, RowNum).
    virtual bool ExtendSelection(int ColNum, int RowNum, bool Scroll) = 0;
    virtual bool SetCurrent(int ColNum, int RowNum) = 0;
    virtual void SelectField(int Left, int Top, int Right, int Bottom) = 0;
    virtual void SelectAll() = 0;
    virtual void SelectNone() = 0;
    virtual void ResetCurrent() = 0;
    // Leaves any mouse mode: stops the timer, erases the sizing or splitter line, releases the capture.
    virtual void CancelMode() = 0;

    // The mouse, in client coordinates. The view runs the platform's own handling (the mouse events)
    // after each of these; a double click arrives as a press with TShift::Double in Shift.
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) = 0;
    virtual void MouseMove(TShiftState Shift, int X, int Y) = 0;
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) = 0;
    // WM_TIMER of the view's window (the auto-scroll timer has id 1).
    virtual void Timer(UINT_PTR TimerId) = 0;
    // WM_SETCURSOR over the client area at a client point: true when a cursor was set.
    virtual bool SetMouseCursor(POINT ClientPoint) = 0;
    // WM_NCHITTEST at a client point.
    virtual void HitTest(POINT ClientPoint) = 0;
};

class TGridKeyHandler {
public:
    virtual ~TGridKeyHandler() = default;

    // Called after the platform's key events; clearing Key (or the character) drops it.
    virtual void KeyDown(WORD& Key, TShiftState Shift) = 0;
    virtual void KeyUp(WORD& Key, TShiftState Shift) = 0;
    virtual void KeyPress(wchar_t& Key) = 0;

    // One step of the current cell, wrapping around the grid; true when it moved.
    virtual bool MoveUp(bool EditMove) = 0;
    virtual bool MoveDown(bool EditMove) = 0;
    virtual bool MoveLeft(bool EditMove) = 0;
    virtual bool MoveRight(bool EditMove) = 0;
    virtual bool MoveNext(bool EditMove) = 0;
    virtual bool MovePrior(bool EditMove) = 0;
};

class TGridEditSession {
public:
    virtual ~TGridEditSession() = default;

    // The in-place editor, owned by the view (as its component owner); the view keeps it in FEditor.
    virtual TPlugCellEditor* CreateEditor() = 0;
    // A new default plug-in for the view's DftPlugin.
    virtual Ref<ICellEditorPlugin> NewDefaultPlugin() = 0;

    virtual bool GetEditing() = 0;
    // True opens the editor at the current cell, false ends editing with write-back.
    virtual void SetEditing(bool Value) = 0;
    virtual void ShowEditor() = 0;
    virtual void EndEdit() = 0;
    virtual void CancelEdit() = 0;
    // Editing is dropped without writing anything back (the view is going).
    virtual void DropEdit() = 0;
    virtual void PostEditData(bool Done) = 0;
    // Gives the editor the plug-in of the current cell.
    virtual void ChangeEditView() = 0;

    virtual bool CanEditShow() = 0;
    virtual bool CanEditModify() = 0;
    virtual Ref<ICellEditorPlugin> GetEditorPlugin(int ColNum, int RowNum) = 0;
    virtual Ref<ICellEditorPlugin> GetEditorPluginEx(int ColNum, int RowNum, ICellProperty* CellProp) = 0;
    virtual String GetEditData(int ColNum, int RowNum) = 0;
    virtual void SetEditData(int ColNum, int RowNum, const String& Value, bool EditDone) = 0;
    virtual void SetEditorPlugin(int Left, int Top, int Right, int Bottom, ICellEditorPlugin* Plugin) = 0;
    virtual void ClearPlugins() = 0;

    // While editing, the editor goes onto the edit cell's merged rectangle again (after scrolls, size,
    // zoom and layout changes, and at the end of an update batch). It also gives a parentless editor
    // the view as parent.
    virtual void UpdateEditorPos() = 0;
    // The zoom factor changed: the editor's font follows.
    virtual void ZoomChanged(float Factor) = 0;
    // The editor or its plug-in holds the focus.
    virtual bool EditorFocused() = 0;
    // The view got the focus: an open editor takes it back.
    virtual void ViewFocused() = 0;
    // A character of 32 or more typed into the view with data editing on.
    virtual void TypeChar(wchar_t Ch) = 0;
    // WM_IME_STARTCOMPOSITION of the view: true when the editor took the composition.
    virtual bool StartComposition() = 0;
    // The view got a cancel-mode message; the editor sees it first.
    virtual void CancelMode() = 0;
};

class TGridCommands {
public:
    virtual ~TGridCommands() = default;

    virtual void CopyToClipboard(bool DoProp) = 0;
    virtual void PasteFromClipboard(bool DoProp) = 0;
    virtual void ClearFields(bool DoProp, bool LastOnly) = 0;
    virtual void Undo() = 0;
    virtual void Redo() = 0;
    virtual void DeleteSelectionCols() = 0;
    virtual void DeleteSelectionRows() = 0;
    virtual void FieldExpandCopy(const TGridField& OldField, const TGridField& NewField, bool DoProp) = 0;

    // The commands of keys and menus, with their before- and after-events.
    virtual void CopyCommand() = 0;
    virtual void CutCommand() = 0;
    virtual void PasteCommand() = 0;
    virtual void ClearCommand(bool LastOnly) = 0;
    // WM_CUT, WM_COPY, WM_PASTE, WM_CLEAR and WM_UNDO of the view's window.
    virtual void EditMessage(TMessage& Message) = 0;
};

class TGridViewStore {
public:
    virtual ~TGridViewStore() = default;

    virtual void SaveViewData(TCustomBlocksManager& BMD) = 0;
    virtual void LoadViewData(TCustomBlocksManager& BMD) = 0;
    virtual void SaveGridView(TCustomBlocksManager& BMD) = 0;
    virtual void LoadGridView(TCustomBlocksManager& BMD) = 0;
    virtual void SaveGridView(TStream& Stream) = 0;
    virtual void LoadGridView(TStream& Stream) = 0;
    virtual void SaveToFile(const String& FileName) = 0;
    virtual void LoadFromFile(const String& FileName) = 0;
};
