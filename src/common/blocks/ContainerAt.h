// A container kept inside a larger stream, from the stream's position on.
#pragma once

#include <functional>

#include "common/blocks/BlocksManager.h"

// Runs Work on the container that starts at the stream's position (a new one where the stream ends
// there) and leaves the stream just after the container's last used byte. A start beyond 2 GiB
// raises EBMError.
void InContainerAt(TStream& Stream, const std::function<void(TBlocksManager&)>& Work);
