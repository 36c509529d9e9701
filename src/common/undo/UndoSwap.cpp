/*
 * Moves action data between memory and numbered blocks in a temporary file. SaveAction lets the
 * action write itself into one shared buffer stream, copies that into a block and records it in
 * FBlockPointers; LoadAction reads the block back and DeleteAction drops it. The Released flag of
 * a record tells whether the data is out of memory, so a repeated save or load transfers nothing
 * twice.
 */
#include "common/undo/UndoSwap.h"

TUndoDataSwapManger::~TUndoDataSwapManger() { CloseStore(); }

void TUndoDataSwapManger::OpenStore() {
    if (FStoreBlocks) return;
    FStoreFile = std::make_unique<TTempFile>(0x4000);
    FStoreBlocks = std::make_unique<TSmallBlocksManager>();
    FStoreBlocks->Associate(FStoreFile.get());
    FStoreBlocks->BeginUpdate();
}

void TUndoDataSwapManger::CloseStore() {
    if (FStoreBlocks) FStoreBlocks->ResetAll(); // the file is thrown away: no map to write
    FStoreBlocks.reset();
    FStoreFile.reset();
}

void TUndoDataSwapManger::SaveAction(TUndoAction* action) {
    if (!action) return;
    if (const auto it = FBlockPointers.find(action); it != FBlockPointers.end()) {
        // The block was kept when the data was loaded, so a null stream asks only for the release
        // and nothing is written again.
        if (!it->second.Released) it->second.Released = action->SwapData(nullptr, true);
        return;
    }
    FBufferStream.Reset();
    if (!action->SwapData(&FBufferStream, true)) return;
    try {
        OpenStore();
        FBufferStream.SetPosition(0);
        FBlockPointers[action] = TStored{FBufferStream.GetSize() > 0 ? FStoreBlocks->NewBlock(FBufferStream) : 0, true};
    } catch (...) {
        // The file failed: the action takes its data back from the buffer and stays in memory.
        FBufferStream.SetPosition(0);
        action->SwapData(&FBufferStream, false);
        throw;
    }
    FBufferStream.Reset();
}

void TUndoDataSwapManger::LoadAction(TUndoAction* action) {
    const auto it = FBlockPointers.find(action);
    if (it == FBlockPointers.end() || !it->second.Released) return;
    if (it->second.Block > 0) {
        action->SwapData(FStoreBlocks->GetBlockShortly(it->second.Block), false);
    } else {
        // An action that stored no bytes has block 0 and reads from an emptied buffer.
        FBufferStream.Reset();
        action->SwapData(&FBufferStream, false);
    }
    it->second.Released = false;
}

void TUndoDataSwapManger::DeleteAction(TUndoAction* action) {
    const auto it = FBlockPointers.find(action);
    if (it == FBlockPointers.end()) return;
    if (it->second.Block > 0 && FStoreBlocks) FStoreBlocks->RemoveBlock(it->second.Block, 0);
    FBlockPointers.erase(it);
    if (FBlockPointers.empty()) {
        CloseStore();
        FBlockPointers = {};
    }
}
