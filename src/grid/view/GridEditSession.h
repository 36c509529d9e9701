// The edit session of the view: when the in-place editor opens, which text and plug-in it gets, and
// how an edited text goes back into the document or is abandoned.
#pragma once

#include <functional>

#include "grid/view/GridViewCollaborators.h"

class TCustomGridView;

// Makes the drop-down calendar that date-time cells without a plug-in of their own get; the
// library of the drop-down editors installs it at start-up. Without it such cells use the view's
// default plug-in.
using TDateTimePluginMaker = std::function<Ref<ICellEditorPlugin>(TCustomGridView& View)>;
void SetDateTimePluginMaker(TDateTimePluginMaker Maker);
