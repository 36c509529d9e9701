// An owner-drawn grid of cells: fixed rows and columns at the top and left that never scroll, default
// sizes with per-column widths, a drawing hook per cell, one current cell moved by keys and mouse,
// scroll bars, and an in-place editor for grids that let their cells be edited. It stores no cell
// contents; a descendant or the drawing hook supplies them.
#pragma once

#include <memory>
#include <vector>

#include "runtime/Set.h"
#include "ui/controls/CustomControl.h"

enum class TGridOption {
    FixedVertLine,     // lines between fixed columns
    FixedHorzLine,     // lines between fixed rows
    VertLine,          // lines between the other columns
    HorzLine,          // lines between the other rows
    DrawFocusSelected, // the current cell is highlighted also while the grid has the focus
    Editing,           // cells can be edited in place
    AlwaysShowEditor,  // the editor stays open on the current cell while the grid has the focus
};
using TGridOptions = TSet<TGridOption, 8>;

enum class TGridScrollBars { None, Horizontal, Vertical, Both };
enum class TCellGridBorder { None, Single };
enum class TGridEditStyle { Simple, Ellipsis };

enum class TGridDrawFlag { Selected, Focused, Fixed };
using TGridDrawState = TSet<TGridDrawFlag, 4>;

struct TGridCoord {
    int X = -1, Y = -1;
    bool operator==(const TGridCoord&) const = default;
};

// Raises EListError for an index outside a grid's rows, columns or items.
[[noreturn]] void RaiseGridIndexError(int index);

class TGridInplaceEdit;
class TGridEditButton;

using TGridDrawCellEvent = std::function<void(TControl& sender, int col, int row, const RECT& rect, TGridDrawState)>;
using TGridSelectCellEvent = std::function<void(TControl& sender, int col, int row, bool& canSelect)>;

class TCellGrid : public TCustomControl {
public:
    // Timer ids of the grid's window; descendants use others.
    static constexpr UINT_PTR SelectTimerId = 1;

    explicit TCellGrid(TComponent* owner);
    ~TCellGrid() override;

    int ColCount() const { return FColCount; }
    void SetColCount(int count);
    int RowCount() const { return FRowCount; }
    void SetRowCount(int count);
    void SetFixedCols(int count);
    int FixedRows() const { return FFixedRows; }
    void SetFixedRows(int count);

    int DefaultColWidth() const { return FDefaultColWidth; }
    void SetDefaultColWidth(int width);
    int DefaultRowHeight() const { return FDefaultRowHeight; }
    void SetDefaultRowHeight(int height);
    // A column's own width, or the default one when none was set.
    int ColWidth(int col) const;
    void SetColWidth(int col, int width);
    int GridLineWidth() const { return FGridLineWidth; }
    void SetGridLineWidth(int width);

    TGridOptions Options() const { return FOptions; }
    void SetOptions(TGridOptions options);
    TGridScrollBars ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TGridScrollBars bars);
    TCellGridBorder BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TCellGridBorder style);
    // Off: DrawCell leaves the cell's rectangle to the drawing hook alone.
    void SetDefaultDrawing(bool value) { FDefaultDrawing = value, Invalidate(); }
    TColor FixedColor() const { return FFixedColor; }
    void SetFixedColor(TColor color);

    // The current cell. Setting it asks SelectCell, scrolls it into view and clicks.
    int Col() const { return FCurrent.X; }
    int Row() const { return FCurrent.Y; }
    void SetCol(int col) { FocusCell(col, FCurrent.Y); }
    // False when SelectCell refused the cell or it lies outside the scrolling part.
    bool FocusCell(int col, int row);

    // The first scrolling row and column shown.
    int TopRow() const { return FTopLeft.Y; }
    void SetTopRow(int row) { MoveTopLeft(FTopLeft.X, row); }
    void SetLeftCol(int col) { MoveTopLeft(col, FTopLeft.Y); }
    // Scrolling rows and columns shown whole.
    int VisibleRowCount();
    int VisibleColCount();

    // The cell's rectangle in client coordinates (without its grid lines); empty when it is not shown.
    RECT CellRect(int col, int row);
    // The cell under a point of the client area; X and Y are -1 where there is none.
    TGridCoord MouseCoord(int x, int y);
    void InvalidateCell(int col, int row);
    void InvalidateRow(int row);

    // The in-place editor on the current cell (grids with the Editing option).
    bool EditorMode() const { return FEditorMode; }
    void SetEditorMode(bool value);
    // The editor's window, or nullptr while it has none.
    TGridInplaceEdit* InplaceEditor() const { return FEditor; }
    // Gives the editor the cell's text again after a program changed it.
    void RefreshEditor();

    void WndProc(TMessage& message) override;

    TGridDrawCellEvent OnDrawCell;
    TGridSelectCellEvent OnSelectCell;
    TNotifyEvent OnTopLeftChanged, OnEditButtonClick;

protected:
    friend class TGridInplaceEdit;
    friend class TGridEditButton;

    void CreateParams(TCreateParams& params) override;
    void HandleCreated() override;
    void Ctl3DChanged() override;
    void BoundsChanged() override;
    void Paint() override;
    void KeyDown(WORD& key, TShiftState shift) override;
    void KeyPress(wchar_t& key) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    bool MouseWheel(TShiftState shift, int delta, POINT screenPoint) override;
    void DoExit() override;

    virtual void DrawCell(int col, int row, const RECT& rect, TGridDrawState state);
    // Whether the cell may become the current one.
    virtual bool SelectCell(int col, int row);
    // A window timer of the grid fired (SelectTimerId: the selection follows a held mouse button).
    virtual void TimerFired(UINT_PTR id);
    // The client area changed its size.
    virtual void SizeChanged() {}
    // The current cell moved (keys, mouse, FocusCell); Click follows.
    virtual void CurrentChanged() {}

    // Moves the current cell without asking SelectCell; `notify` adds the CurrentChanged and Click.
    void MoveCurrent(int col, int row, bool notify);
    void MoveTopLeft(int col, int row);
    // Timers on the grid's own window.
    void SetWindowTimer(UINT_PTR id, UINT ms);
    void KillWindowTimer(UINT_PTR id);
    // The pixels that the border adds to the client area on each axis.
    SIZE FrameSize();
    // Ends a drag of the selection: timer and capture go.
    void EndSelecting();

    // Editing hooks.
    virtual bool CanEditShow();
    virtual String GetEditText(int col, int row);
    virtual void SetEditText(int col, int row, const String& value);
    virtual TGridEditStyle GetEditStyle(int col, int row);
    virtual void EditButtonClick();
    void ShowEditor();
    void HideEditor();

private:
    int LineWidth(bool fixed, bool vertical) const;
    int RowHeight(int) const { return FDefaultRowHeight; }
    // Left edge of a shown column (or the client width when it is not shown).
    int ColLeft(int col);
    int RowTop(int row);
    TGridCoord MaxTopLeft();
    void ClampTopLeft();
    void ScrollIntoView(int col, int row);
    void UpdateScrollBars();
    void Scroll(int bar, WORD code);
    void PlaceEditor();
    // The focus went somewhere: an editor that is not always shown closes when it left the grid.
    void FocusLeft();
    bool HasCurrent() const { return FCurrent.X >= FFixedCols && FCurrent.Y >= FFixedRows; }
    void ClampCurrent();

    int FColCount = 5, FRowCount = 5, FFixedCols = 1, FFixedRows = 1;
    int FDefaultColWidth = 64, FDefaultRowHeight = 24, FGridLineWidth = 1;
    std::vector<int> FColWidths; // -1: the default
    TGridOptions FOptions;
    TGridScrollBars FScrollBars = TGridScrollBars::Both;
    TCellGridBorder FBorderStyle = TCellGridBorder::Single;
    bool FDefaultDrawing = true;
    TColor FFixedColor = clBtnFace;
    TGridCoord FCurrent{1, 1};
    TGridCoord FTopLeft{1, 1};
    bool FSelecting = false;
    bool FScrollUpdating = false;
    bool FEditorMode = false;
    bool FEditorUpdating = false;
    String FEditOriginal; // the text the editor was opened with
    TGridInplaceEdit* FEditor = nullptr;
    TGridEditButton* FEditButton = nullptr;
};
