// The errors of the transfer server. Each carries its message for the user.
#pragma once

#include "runtime/Exception.h"

VT_EXCEPTION(ETransFrameError, Exception);
VT_EXCEPTION(ETransEngineError, Exception);
VT_EXCEPTION(ETransConfigError, Exception);
VT_EXCEPTION(ETransFieldsError, Exception);
