// Which drop-down editor serves which cells: rectangles of cells, each carrying one plug-in, kept in
// a range so that they follow the grid's column and row inserts and deletes. A newer rectangle goes in
// front, so where rectangles overlap the latest assignment wins. The grid view owns the manager.
#pragma once

#include "grid/api/EditorIntf.h"
#include "grid/range/GridRange.h"

class TCellEditorPluginManager : public TIntfObject<> {
public:
    TCellEditorPluginManager();
    ~TCellEditorPluginManager() override;
    TCellEditorPluginManager(const TCellEditorPluginManager&) = delete;
    TCellEditorPluginManager& operator=(const TCellEditorPluginManager&) = delete;

    void SetEditorPlugin(int ColNum, int RowNum, ICellEditorPlugin* Plugin) {
        SetEditorPlugin(ColNum, RowNum, ColNum, RowNum, Plugin);
    }
    // Removes the rectangles that lie wholly inside the field (those that only overlap it stay), then,
    // unless Plugin is nil, puts the field in front with Plugin.
    void SetEditorPlugin(int Left, int Top, int Right, int Bottom, ICellEditorPlugin* Plugin);
    // The plug-in of the first rectangle that contains the cell; nil when none does.
    ICellEditorPlugin* GetPlugin(int ColNum, int RowNum);
    void Clear();
    int Count() { return FPluginFields->GetCount(); }

    // The listener forms to register with the grid's event agent.
    IGridColListener* ColListener() { return FPluginFields->ColListener(); }
    IGridRowListener* RowListener() { return FPluginFields->RowListener(); }

private:
    // Every rectangle holds one reference to its plug-in in its Data; the list drops it with the rectangle.
    Ref<TGridRectList> FPluginFields;
};
