// A test's script run inside a message loop that is not the test's own: a modal form's, a menu's, a
// dialog's. A thread timer calls it often; each step runs once the input of the step before has been
// handled (see InputTaken) and the state that the step waits for has come, or its deadline has passed.
//
//     ShowModalWith(form, [&](TScript& s) {
//         switch (s.Step()) {
//         case 0: SendKey(VK_TAB); break;
//         case 1:
//             if (!s.Ready(Screen().ActiveControl() == form.Code)) return; // runs again a moment later
//             ...checks, and the input for the next step...
//             break;
//         }
//     });
#pragma once

#include <functional>

#include "ui/Keys.h"

class TScript {
public:
    using TBody = std::function<void(TScript&)>;

    explicit TScript(TBody body, int deadlineMs = 10000) : FBody(std::move(body)), FDeadline(deadlineMs) {
        FOuter = std::exchange(gRunning, this);
        FSince = ::GetTickCount();
        FTimer = ::SetTimer(nullptr, 0, 10, &TScript::Tick);
    }
    ~TScript() {
        if (FTimer) ::KillTimer(nullptr, FTimer);
        gRunning = FOuter;
    }
    TScript(const TScript&) = delete;
    TScript& operator=(const TScript&) = delete;

    // The step to run, from 0.
    int Step() const { return FStep; }
    // Milliseconds since the step before ended.
    int Waited() const { return int(::GetTickCount() - FSince); }
    // In a step: whether to go on. True when `state` holds, or when the step has waited past its
    // deadline (its checks then fail and say what is missing); false holds the step for a moment.
    bool Ready(bool state) {
        if (state || Waited() >= FDeadline) return true;
        FHeld = true;
        return false;
    }
    // Runs this step again once the input it gave has been handled.
    void Again() { FHeld = FAgain = true; }
    // Ends the script: no step runs any more.
    void Finish() {
        ::KillTimer(nullptr, FTimer);
        FTimer = 0;
    }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD) {
        TScript* s = gRunning;
        if (!s || s->FTimer != id || s->FInside) return;
        if (!s->FInputTaken() && s->Waited() < s->FDeadline) return;
        s->FInside = true; // a step that pumps (a message box) does not run the script again meanwhile
        s->FHeld = s->FAgain = false;
        s->FBody(*s);
        if (s->FTimer && (!s->FHeld || s->FAgain)) {
            if (!s->FHeld) {
                ++s->FStep;
                s->FSince = ::GetTickCount();
            }
            s->FInputTaken = InputTaken(); // may pump for a moment
        }
        s->FInside = false;
    }

    static inline thread_local TScript* gRunning = nullptr;
    TBody FBody;
    int FDeadline;
    int FStep = 0;
    DWORD FSince = 0;
    UINT_PTR FTimer = 0;
    bool FHeld = false, FAgain = false, FInside = false;
    std::function<bool()> FInputTaken = [] { return true; };
    TScript* FOuter = nullptr;
};

// Shows a form modally with a script running in its loop, and gives the form's modal result.
template <class TForm> auto ShowModalWith(TForm& form, TScript::TBody body) {
    TScript script(std::move(body));
    return form.ShowModal();
}
