/*
 * Turns a change record of the grid document into the undo action that can reverse it.
 * InstallGridUndo hands the document class one static factory; NewAction then picks the action
 * class by the record's kind and unpacks the fields which that kind uses. For edits made by an
 * outside editor the action is completed later, through FieldDone. The factory holds no state of
 * its own, so one object serves every document.
 */
#include "grid/undo/GridUndoFactory.h"

#include "grid/undo/GridUndoActions.h"

namespace {

class TGridUndoFactory final : public IGridUndoFactory {
public:
    // The record's number fields change meaning with the kind: Duplicate reads Value as the number
    // of copies and Index2 as the place to insert them, while Copy reads Index and Index2 as the
    // target's left column and top row.
    std::unique_ptr<TUndoAction> NewAction(TRichGridData& data, const TGridChange& c) override {
        const TGridField& f = c.Rect;
        switch (c.Kind) {
        case TGridChange::CellData: return std::make_unique<TCellDataEditUndoAction>(data, c.Col, c.Row, c.Text);
        case TGridChange::Size:
            return std::make_unique<TGridDataHeightChangeUndoAction>(data, c.Index, c.Value, c.Axis);
        case TGridChange::CountChange: return std::make_unique<TGridDataCountChangeUndoAction>(data, c.Value, c.Axis);
        case TGridChange::Insert: return std::make_unique<TGridDataInsertUndoAction>(data, c.Index, c.Count, c.Axis);
        case TGridChange::Duplicate:
            return std::make_unique<TGridDataDuplicateUndoAction>(data, c.Index, c.Count, c.Value, c.Index2, c.Axis);
        case TGridChange::Delete: return std::make_unique<TGridDataDeleteUndoAction>(data, c.Index, c.Count, c.Axis);
        case TGridChange::Move:
            return std::make_unique<TGridDataMoveUndoAction>(data, c.Index, c.Index2, c.Count, c.Axis);
        case TGridChange::Exchange:
            return std::make_unique<TGridDataExchangeUndoAction>(data, c.Index, c.Index2, c.Count, c.Axis);
        case TGridChange::Merge:
        case TGridChange::UnMerge:
            return std::make_unique<TGridDataCellMergeUndoAction>(data, f.Left, f.Top, f.Right, f.Bottom,
                                                                  c.Kind == TGridChange::Merge);
        case TGridChange::Copy:
            // A Copy without a source is an outside editor's change: its result does not exist
            // yet, so this action covers just the rectangle and gets its redo state in FieldDone.
            if (!c.Source)
                return std::make_unique<TGridDataExternalUndoAction>(data, f.Left, f.Top, f.Right, f.Bottom, c.Title,
                                                                     c.DoData, c.DoProp);
            return std::make_unique<TGridDataCopyUndoAction>(data, c.Source, f.Left, f.Top, f.Right, f.Bottom, c.Index,
                                                             c.Index2, c.DoData, c.DoProp, c.All);
        case TGridChange::Clear:
            return std::make_unique<TGridDataClearUndoAction>(data, f.Left, f.Top, f.Right, f.Bottom, c.DoData,
                                                              c.DoProp, c.All);
        // A kind without a case yields null instead of an action.
        default: return nullptr;
        }
    }

    void FieldDone(TUndoAction& action) override {
        // Has to run after the rectangle was changed, because SaveRedoData takes what is there
        // now. Other actions fail the cast and stay as they are.
        if (auto* external = dynamic_cast<TGridDataExternalUndoAction*>(&action)) external->SaveRedoData();
    }
};

TGridUndoFactory GFactory;

} // namespace

void InstallGridUndo() { TRichGridData::SetUndoFactory(&GFactory); }
