#include "ui/controls/Timer.h"

#include <utility>

void TTimer::Stop() {
    if (FId) StopTimer(std::exchange(FId, 0));
}

void TTimer::Restart() {
    Stop();
    if (FEnabled && FInterval && FOnTimer)
        FId = StartTimer(FInterval, [this] {
            if (FOnTimer) FOnTimer(*this);
        });
}

void TTimer::SetEnabled(bool value) {
    if (value == FEnabled) return;
    FEnabled = value;
    Restart();
}

void TTimer::SetInterval(unsigned ms) {
    if (ms == FInterval) return;
    FInterval = ms;
    Restart();
}

void TTimer::SetOnTimer(std::function<void(TTimer&)> handler) {
    FOnTimer = std::move(handler);
    Restart();
}
