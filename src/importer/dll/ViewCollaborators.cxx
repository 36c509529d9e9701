// The grid view's collaborators that the grid library does not have yet: each maker is compiled here
// only while the library lacks it (see CMakeLists.txt), and the views run without that collaborator.
#include "grid/view/CollaboratorFactories.h"

#ifdef VT_LACKS_MOUSE_TRACKER
std::unique_ptr<TGridMouseTracker> CreateMouseTracker(TCustomGridView&) { return nullptr; }
#endif
#ifdef VT_LACKS_KEY_HANDLER
std::unique_ptr<TGridKeyHandler> CreateKeyHandler(TCustomGridView&) { return nullptr; }
#endif
#ifdef VT_LACKS_EDIT_SESSION
std::unique_ptr<TGridEditSession> CreateEditSession(TCustomGridView&) { return nullptr; }
#endif
#ifdef VT_LACKS_COMMANDS
std::unique_ptr<TGridCommands> CreateCommands(TCustomGridView&) { return nullptr; }
#endif
#ifdef VT_LACKS_VIEW_STORE
std::unique_ptr<TGridViewStore> CreateViewStore(TCustomGridView&) { return nullptr; }
#endif
