// The makers of the view's collaborators, one per kind, each defined next to its collaborator. The
// view's constructor calls them after its own parts exist; a maker may return nil.
#pragma once

#include <memory>

#include "grid/view/GridViewCollaborators.h"

std::unique_ptr<TGridMouseTracker> CreateMouseTracker(TCustomGridView& View);
std::unique_ptr<TGridKeyHandler> CreateKeyHandler(TCustomGridView& View);
std::unique_ptr<TGridEditSession> CreateEditSession(TCustomGridView& View);
std::unique_ptr<TGridCommands> CreateCommands(TCustomGridView& View);
std::unique_ptr<TGridViewStore> CreateViewStore(TCustomGridView& View);
