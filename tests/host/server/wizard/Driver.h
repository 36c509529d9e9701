// What a user does to the server's windows, done from outside: the server runs its calls on a
// thread of its own (an apartment, as in a host), while the test's thread finds the windows it
// shows, clicks and types into them with real input, and waits for what it expects to see.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "Transport.h"
#include "runtime/Interface.h"
#include "runtime/String.h"
#include "runtime/Windows.h"
#include "ui/Keys.h"

#include <commctrl.h>

// The DataTrans object, made and called on a thread of its own.
class TServerThread {
public:
    explicit TServerThread(const String& library);
    ~TServerThread();
    TServerThread(const TServerThread&) = delete;
    TServerThread& operator=(const TServerThread&) = delete;

    bool Ready() const { return FReady; }
    DWORD ThreadId() const { return FThreadId; }
    // Starts a call on the server's thread and returns at once.
    void Start(std::function<void(IDataTrans&)> call);
    bool Done() const { return FDone; }
    // Waits for the call to end (up to 20 s).
    bool WaitDone();
    // Lets the object go, frees the server and ends the thread.
    void Finish();
    // After Finish: the windows of the server's module that were still on the thread,
    // and the window classes still registered on it, once the server had been let go of and freed.
    const String& LeftBehind() const { return FLeft; }

private:
    void Run(const String& library);
    std::mutex FLock;
    std::condition_variable FWake;
    std::function<void(IDataTrans&)> FCall;
    bool FStop = false;
    std::atomic<bool> FReady{false}, FDone{true};
    std::atomic<DWORD> FThreadId{0};
    String FLeft;
    std::thread FThread;
};

String WindowText(HWND wnd);
String ClassOf(HWND wnd);
// The visible top-level window of a process with this caption.
HWND TopWindow(StringView caption, DWORD process = ::GetCurrentProcessId());
// Waits for it (10 s); nullptr when it did not come.
HWND WaitTopWindow(StringView caption, DWORD process = ::GetCurrentProcessId());
// The visible descendants of a window, in reading order.
std::vector<HWND> Visible(HWND root);
HWND FindText(HWND root, StringView text);
std::vector<HWND> FindClass(HWND root, StringView cls);
// Waits until a window with this text shows inside `root`.
HWND WaitText(HWND root, StringView text);
// The window with the keyboard focus on a thread.
HWND FocusOf(DWORD thread);

void ClickAt(POINT screen, bool twice = false);
void Click(HWND wnd, bool twice = false);
// Double-clicks until `done` holds (up to three times); a double click lost to a slow window is made again.
bool DoubleClickUntil(POINT screen, const std::function<bool()>& done);
// What the windows of a process show: their texts and enabled states.
String ScreenSignature(DWORD process = ::GetCurrentProcessId());
// Clicks a button whose click changes what the windows show, and clicks it again (up to three times in
// all) when nothing changed: a click lost to a busy window is made again.
bool Press(HWND wnd, DWORD process = ::GetCurrentProcessId());
// Clicks into an edit, waits for its focus, and types the text in place of what it held.
bool Retype(HWND edit, StringView text, DWORD thread);

// A picture of the screen once every window of the process has painted what it was told to.
void Shot(const char* name);

// An open message box of the process: its caption and text, and a press of its button.
struct TBox {
    HWND Wnd = nullptr;
    String Caption, Text;
};
TBox WaitBox(int ms = 10000, DWORD process = ::GetCurrentProcessId());
// Presses a button of the box by its id (IDOK, IDYES, ...) and waits for the box to go.
bool Answer(const TBox& box, int id);
