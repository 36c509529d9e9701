// The event sink that EngineInit gives every engine: it passes messages and status lines on to the
// host's callbacks, with the one user data value of the latest EngineSetEvent.
#pragma once

#include "engine/exports/EnginePort.h"

class TLibTransLogAdapter : public ComObject<ITransEvents, IImplementingObject> {
public:
    void Message(int32_t kind, AnsiView text) override;
    void Status(AnsiView caption, AnsiView text) override;
    void Progress(uint8_t, int32_t, bool&) override {}
    void* GetObject() override { return this; }

    void SetUserData(void* data) noexcept { FUserData = data; }
    void SetMessageProc(TMessageProc proc) noexcept { FMessageProc = proc; }
    void SetStatusProc(TStatusProc proc) noexcept { FStatusProc = proc; }

private:
    TMessageProc FMessageProc = nullptr;
    TStatusProc FStatusProc = nullptr;
    void* FUserData = nullptr;
};
