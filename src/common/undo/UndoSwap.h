// The swap file of the undo engine: the data of older actions in a numbered-block container on a
// delete-on-close temporary file, made when the first action really swaps and deleted when the last
// swapped action goes.
#pragma once

#include <memory>
#include <unordered_map>

#include "common/blocks/SmallBlocksManager.h"
#include "common/streams/MemStream.h"
#include "common/streams/StdFileStream.h"
#include "common/undo/UndoAction.h"

class TUndoDataSwapManger {
public:
    TUndoDataSwapManger() = default;
    TUndoDataSwapManger(const TUndoDataSwapManger&) = delete;
    TUndoDataSwapManger& operator=(const TUndoDataSwapManger&) = delete;
    ~TUndoDataSwapManger();

    // Stores the action's data (an action already stored only releases its data again).
    void SaveAction(TUndoAction* action);
    // Reads a stored action's data back, unless it is in memory already; its block stays in the file.
    void LoadAction(TUndoAction* action);
    // Forgets a stored action and its block; the file goes with the last one.
    void DeleteAction(TUndoAction* action);
    bool IsSwapped(const TUndoAction* action) const { return FBlockPointers.count(action) != 0; }
    // Stored, and its data is not in memory now.
    bool IsReleased(const TUndoAction* action) const {
        const auto it = FBlockPointers.find(action);
        return it != FBlockPointers.end() && it->second.Released;
    }
    bool IsEmpty() const noexcept { return FBlockPointers.empty(); }
    // The file, while one is open.
    TTempFile* StoreFile() const noexcept { return FStoreFile.get(); }

private:
    void OpenStore();
    void CloseStore();

    struct TStored {
        int32_t Block; // 0 for an action that stored no bytes
        bool Released; // its data is out of memory
    };
    std::unordered_map<const TUndoAction*, TStored> FBlockPointers; // swapped actions and their blocks
    TMemStream FBufferStream;
    std::unique_ptr<TTempFile> FStoreFile;
    std::unique_ptr<TSmallBlocksManager> FStoreBlocks; // kept in one open update: its map is never written
};
