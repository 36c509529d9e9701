// A script of user steps for a form that runs its own message loop (a modal form, a run that pumps
// as it goes): a timer asks the current step's condition again and again, and acts once it holds.
// Nothing blocks inside the form's loop, so the form goes on with its work between the checks.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/Keys.h"
#include "ui/controls/Timer.h"

class TFormScript {
public:
    struct TStep {
        std::string What;
        std::function<bool()> Ready;
        std::function<void()> Act;
    };

    // `abort` ends the form when a step does not come in time (it must make the loop return).
    explicit TFormScript(std::function<void()> abort, unsigned stepMs = 15000)
        : FAbort(std::move(abort)), FStepMs(stepMs) {
        FTimer.SetEnabled(false);
        FTimer.SetInterval(20);
        FTimer.SetOnTimer([this](TTimer&) { Tick(); });
    }

    TFormScript& Then(std::string what, std::function<bool()> ready, std::function<void()> act = {}) {
        FSteps.push_back({std::move(what), std::move(ready), std::move(act)});
        return *this;
    }
    void Start() {
        FStarted = ::GetTickCount();
        FTimer.SetEnabled(true);
    }
    bool Done() const { return FNext == FSteps.size(); }
    // The steps that did not come, and that the script did not reach.
    const std::vector<std::string>& Failures() {
        if (!Done() && FFailures.empty()) FFailures.push_back("not reached: " + FSteps[FNext].What);
        return FFailures;
    }

private:
    void Tick() {
        if (FBusy || Done()) return;
        FBusy = true;
        TStep& step = FSteps[FNext];
        if (step.Ready()) {
            ++FNext;
            FStarted = ::GetTickCount();
            if (step.Act) step.Act();
        } else if (::GetTickCount() - FStarted > FStepMs) {
            FFailures.push_back("timed out: " + step.What);
            FNext = FSteps.size();
            FTimer.SetEnabled(false);
            FAbort();
        }
        FBusy = false;
        if (Done()) FTimer.SetEnabled(false);
    }

    TTimer FTimer{nullptr};
    std::vector<TStep> FSteps;
    size_t FNext = 0;
    std::function<void()> FAbort;
    unsigned FStepMs;
    DWORD FStarted = 0;
    bool FBusy = false;
    std::vector<std::string> FFailures;
};

inline BOOL CALLBACK NotePendingPaint(HWND child, LPARAM flag) {
    if (!::GetUpdateRect(child, nullptr, FALSE)) return TRUE;
    *reinterpret_cast<bool*>(flag) = false;
    return FALSE;
}

// A picture of the screen once every window of `wnd` has painted what it has pending (the system
// paints child windows only as their messages come, even when asked to update at once).
inline void CaptureWindow(HWND wnd, const char* name) {
    PumpUntil(
        [wnd] {
            bool all = !::GetUpdateRect(wnd, nullptr, FALSE);
            if (all) ::EnumChildWindows(wnd, NotePendingPaint, LPARAM(&all));
            return all;
        },
        3000);
    Capture(name);
}
