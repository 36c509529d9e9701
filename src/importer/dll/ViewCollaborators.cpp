// The grid view's mouse tracker, key handler, edit session, commands and store are not part of the
// grid library yet: the importer's views run without them until they are.
#include "grid/view/CollaboratorFactories.h"

std::unique_ptr<TGridMouseTracker> CreateMouseTracker(TCustomGridView&) { return nullptr; }
std::unique_ptr<TGridKeyHandler> CreateKeyHandler(TCustomGridView&) { return nullptr; }
std::unique_ptr<TGridEditSession> CreateEditSession(TCustomGridView&) { return nullptr; }
std::unique_ptr<TGridCommands> CreateCommands(TCustomGridView&) { return nullptr; }
std::unique_ptr<TGridViewStore> CreateViewStore(TCustomGridView&) { return nullptr; }
