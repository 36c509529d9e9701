#include "engine/exports/LogAdapter.h"

void TLibTransLogAdapter::Message(int32_t kind, AnsiView text) {
    if (FMessageProc) FMessageProc(FUserData, kind, AnsiString(text).c_str());
}

void TLibTransLogAdapter::Status(AnsiView caption, AnsiView text) {
    if (FStatusProc) FStatusProc(FUserData, AnsiString(caption).c_str(), AnsiString(text).c_str());
}
