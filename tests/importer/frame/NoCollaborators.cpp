// The view without its mouse tracker, key handler, edit session, commands and store: the frame's own
// work is tested here, through the documents and the frame's methods.
#include "grid/view/CollaboratorFactories.h"

std::unique_ptr<TGridMouseTracker> CreateMouseTracker(TCustomGridView&) { return nullptr; }
std::unique_ptr<TGridKeyHandler> CreateKeyHandler(TCustomGridView&) { return nullptr; }
std::unique_ptr<TGridEditSession> CreateEditSession(TCustomGridView&) { return nullptr; }
std::unique_ptr<TGridCommands> CreateCommands(TCustomGridView&) { return nullptr; }
std::unique_ptr<TGridViewStore> CreateViewStore(TCustomGridView&) { return nullptr; }
