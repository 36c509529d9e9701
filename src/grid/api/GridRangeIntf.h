// A set of cell rectangles: the selection of a view, the cells of an operation. Rectangles keep the
// order in which they were added; the containment tests look at one rectangle at a time.
#pragma once

#include "grid/api/GridTypes.h"
#include "runtime/Interface.h"

struct IGridRange : IUnknown {
    virtual bool IsEmpty() = 0;
    virtual bool IsSingleCell() = 0;
    virtual bool IsSingleField() = 0;
    virtual bool IsFullCross() = 0;
    virtual bool IsColSelected(int Col) = 0;
    virtual bool IsRowSelected(int Row) = 0;
    virtual bool IsCellSelected(int Col, int Row) = 0;
    virtual bool IsFieldSelected(int Left, int Top, int Right, int Bottom) = 0;
    virtual bool ColIntersects(int Col) = 0;
    virtual bool RowIntersects(int Row) = 0;
    virtual bool FieldIntersects(int Left, int Top, int Right, int Bottom) = 0;
    virtual void Clear() = 0;
    virtual void Assign(IGridRange* Source) = 0;
    // Both return the index of the new rectangle.
    virtual int AddCell(int Col, int Row) = 0;
    virtual int AddField(int Left, int Top, int Right, int Bottom) = 0;
    virtual void DeleteField(int Index) = 0;
    virtual void SetCell(int Col, int Row) = 0;
    virtual void SetField(int Left, int Top, int Right, int Bottom) = 0;
    virtual void LoadFromStream(TStream& Stream) = 0;
    virtual void SaveToStream(TStream& Stream) = 0;
    virtual int GetCount() = 0;
    virtual bool GetField(int Index, TGridField& Field) = 0;
    virtual bool GetBounds(TGridField& Field) = 0;
    // Clear the list and fill it with the distinct columns (rows) covered, ascending.
    virtual void GetCols(T32bArray& List) = 0;
    virtual void GetRows(T32bArray& List) = 0;
};
VT_UUID(IGridRange, "C9733A2A-4006-4E63-B498-08E13235028C")
