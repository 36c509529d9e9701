/*
 * Maps cells to editor plug-ins by hanging a counted plug-in pointer on each rectangle of a range.
 * SetEditorPlugin takes the reference, and the list's delete handler gives it back.
 */
#include "grid/range/CellEditorPluginManager.h"

#include <vector>

TCellEditorPluginManager::TCellEditorPluginManager() : FPluginFields(MakeRef<TGridRectList>()) {
    // The pointer is cleared before Release, so code run by the release no longer finds it on the
    // rectangle.
    FPluginFields->RectList().SetOnDelete([](TRectList&, TGridRectangle& rc) {
        if (auto* plugin = static_cast<ICellEditorPlugin*>(rc.Data())) {
            rc.SetData(nullptr);
            plugin->Release();
        }
    });
}

TCellEditorPluginManager::~TCellEditorPluginManager() { Clear(); }

void TCellEditorPluginManager::SetEditorPlugin(int Left, int Top, int Right, int Bottom, ICellEditorPlugin* Plugin) {
    const Ref<ICellEditorPlugin> hold = Plugin; // a rectangle removed below may hold the last other reference
    TRectList& list = FPluginFields->RectList();
    const int32_t n = list.FindIncluded(Left, Top, Right + 1, Bottom + 1);
    // The hits are copied out first, since the loop below changes the list they are read from.
    std::vector<TGridRectangle*> inside;
    inside.reserve(size_t(n));
    for (int32_t i = 0; i < n; ++i) inside.push_back(list.Found(i));
    for (TGridRectangle* rc : inside) list.RemoveRect(rc);
    if (!Plugin) return;
    // Index 0 makes GetPlugin meet this rectangle before older ones.
    TGridRectangle* rc = list.InsertRect(0, Left, Top, Right + 1, Bottom + 1);
    Plugin->AddRef();
    rc->SetData(Plugin);
}

ICellEditorPlugin* TCellEditorPluginManager::GetPlugin(int ColNum, int RowNum) {
    TGridRectangle* rc = FPluginFields->RectList().FindFirstByPoint(ColNum, RowNum);
    return rc ? static_cast<ICellEditorPlugin*>(rc->Data()) : nullptr;
}

void TCellEditorPluginManager::Clear() { FPluginFields->Clear(); }
