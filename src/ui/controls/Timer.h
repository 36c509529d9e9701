// A timer component: OnTimer every Interval milliseconds while Enabled and assigned. It runs on the
// utility window, so it needs no control; an exception in OnTimer is shown and the timer goes on.
#pragma once

#include <functional>

#include "ui/controls/Component.h"
#include "ui/controls/Platform.h"

class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* owner = nullptr) : TComponent(owner) {}
    ~TTimer() override { Stop(); }

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);
    void SetInterval(unsigned ms);
    void SetOnTimer(std::function<void(TTimer&)> handler);

private:
    void Restart();
    void Stop();
    bool FEnabled = true;
    unsigned FInterval = 1000;
    std::function<void(TTimer&)> FOnTimer;
    UINT_PTR FId = 0;
};
