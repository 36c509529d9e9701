/*
 * Puts the rejected index into the message and throws it as EDynArrError.
 */
#include "common/collections/DynArrError.h"

#include "runtime/Format.h"

void RaiseSlotIndexError(int32_t index) { throw EDynArrError(Format(L"DA下标〖%d〗非法", index)); }

void RaiseItemIndexError(int32_t index) { throw EDynArrError(Format(L"CA下标〖%d〗非法", index)); }
