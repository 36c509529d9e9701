/*
 * Drives a server's windows from the test's thread while the server works on another.
 * TServerThread loads the library, makes its object and runs one posted call at a time there:
 * Start hands the call over under FLock, and WaitDone polls FDone until it has ended. The search
 * functions find windows by caption, text or class. Press, Retype, Answer and DoubleClickUntil
 * send input, wait for its effect and try up to three times. Finish stops the loop, and the thread
 * frees the library and notes in FLeft what stayed behind.
 */
#include "Driver.h"

#include <algorithm>
#include <cstdio>

namespace {
BOOL CALLBACK CollectWindow(HWND wnd, LPARAM windows) {
    reinterpret_cast<std::vector<HWND>*>(windows)->push_back(wnd);
    return TRUE;
}

// The windows of this thread made on `module`, message-only ones too, and the window classes of our
// window layer still registered on it. A window whose procedure has gone with its library takes the
// host down with the next message it gets, at the latest when the thread ends.
String WindowLayerLeftBy(HMODULE module) {
    String left;
    for (const wchar_t* name : {L"VtUtility", L"VtControl"}) {
        // The module may be unloaded by now: its handle serves as a plain value for the lookup,
        // and nothing is read through it.
        WNDCLASSEXW wc{sizeof wc};
        if (::GetClassInfoExW(HINSTANCE(module), name, &wc)) left += L" class " + String(name);
    }
    std::vector<HWND> windows;
    ::EnumThreadWindows(::GetCurrentThreadId(), &CollectWindow, LPARAM(&windows));
    // EnumThreadWindows does not report message-only windows. They are walked here one by one,
    // each search starting behind the last hit, and those of other threads are passed over.
    for (HWND wnd = nullptr; (wnd = ::FindWindowExW(HWND_MESSAGE, wnd, nullptr, nullptr));)
        if (::GetWindowThreadProcessId(wnd, nullptr) == ::GetCurrentThreadId()) windows.push_back(wnd);
    for (HWND wnd : windows)
        if (HMODULE(::GetWindowLongPtrW(wnd, GWLP_HINSTANCE)) == module) left += L" window " + ClassOf(wnd);
    return left;
}
} // namespace

TServerThread::TServerThread(const String& library) : FThread([this, library] { Run(library); }) {
    // Ends early when the object stands, or when Run has given up and set the thread id to -1;
    // Ready tells the two apart.
    PumpUntil([this] { return FReady || FThreadId == DWORD(-1); });
}

TServerThread::~TServerThread() { Finish(); }

void TServerThread::Finish() {
    // A second call finds the thread already joined and does nothing, so the destructor may follow
    // an explicit Finish.
    if (!FThread.joinable()) return;
    {
        std::lock_guard lock(FLock);
        // Set under the lock, so it cannot fall between Run's test of the condition and its going
        // to sleep, where the notify would be lost.
        FStop = true;
    }
    FWake.notify_all();
    FThread.join();
}

// The object spends its whole life on this thread: in a single-threaded apartment it is made,
// called and released in one place.
void TServerThread::Run(const String& library) {
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    HMODULE module = ::LoadLibraryW(library.c_str());
    using TGet = HRESULT(__stdcall*)(IDataTrans**);
    auto get =
        module ? reinterpret_cast<TGet>(reinterpret_cast<void*>(::GetProcAddress(module, "GetDataTrans"))) : nullptr;
    Ref<IDataTrans> trans;
    if (!get || get(trans.Put()) != S_OK) {
        FThreadId = DWORD(-1);
        return;
    }
    // The id is stored before FReady, so whoever sees Ready true reads a valid ThreadId.
    FThreadId = ::GetCurrentThreadId();
    FReady = true;
    for (;;) {
        std::function<void(IDataTrans&)> call;
        {
            std::unique_lock lock(FLock);
            FWake.wait(lock, [this] { return FStop || FCall; });
            // A stop goes before a call that has not been taken yet, and that call then never
            // runs. Whoever needs its result calls WaitDone before Finish.
            if (FStop) break;
            call = std::move(FCall);
            // A moved-from std::function may still hold something. Cleared, it cannot wake the
            // wait above for the same call again.
            FCall = nullptr;
        }
        // Runs without the lock, since a call can last as long as a dialog stays open, and Start
        // and Finish need FLock in the meantime.
        call(*trans);
        FDone = true;
    }
    // Let go while the library is still loaded, because the object's Release is code inside it.
    trans.Reset();
    // Asked first, as COM asks, the server lets its engine libraries go before it goes itself.
    using TCanUnload = HRESULT(__stdcall*)();
    if (auto canUnload =
            reinterpret_cast<TCanUnload>(reinterpret_cast<void*>(::GetProcAddress(module, "DllCanUnloadNow"))))
        canUnload();
    ::FreeLibrary(module);
    // Asked on this thread, as the search covers the windows of the current one. The join in
    // Finish makes FLeft ready for the test to read.
    FLeft = WindowLayerLeftBy(module);
    ::CoUninitialize();
}

void TServerThread::Start(std::function<void(IDataTrans&)> call) {
    // Cleared before the call is posted. The other way round, a quick call could set FDone first
    // and have it wiped, and WaitDone would run to its limit.
    FDone = false;
    {
        std::lock_guard lock(FLock);
        FCall = std::move(call);
    }
    FWake.notify_all();
}

bool TServerThread::WaitDone() {
    return PumpUntil([this] { return bool(FDone); }, 20000);
}

String WindowText(HWND wnd) {
    wchar_t buffer[4096];
    // Text beyond 4095 characters is cut. For a window of this process the call sends WM_GETTEXT,
    // so it waits until the owning thread answers.
    const int n = ::GetWindowTextW(wnd, buffer, 4096);
    return String(buffer, n > 0 ? size_t(n) : 0);
}

String ClassOf(HWND wnd) {
    wchar_t name[128];
    const int n = ::GetClassNameW(wnd, name, 128);
    return String(name, n > 0 ? size_t(n) : 0);
}

namespace {
struct TTopSearch {
    StringView Caption;
    DWORD Process;
    HWND Found = nullptr;
};

BOOL CALLBACK FindTop(HWND wnd, LPARAM p) {
    auto& s = *reinterpret_cast<TTopSearch*>(p);
    DWORD process = 0;
    ::GetWindowThreadProcessId(wnd, &process);
    if (process == s.Process && ::IsWindowVisible(wnd) && WindowText(wnd) == s.Caption) {
        s.Found = wnd;
        // Ends the enumeration, so the first match is the one that counts.
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK Collect(HWND wnd, LPARAM p) {
    if (::IsWindowVisible(wnd)) reinterpret_cast<std::vector<HWND>*>(p)->push_back(wnd);
    return TRUE;
}
} // namespace

HWND TopWindow(StringView caption, DWORD process) {
    TTopSearch search{caption, process};
    ::EnumWindows(FindTop, LPARAM(&search));
    return search.Found;
}

HWND WaitTopWindow(StringView caption, DWORD process) {
    HWND found = nullptr;
    // The predicate keeps each result, so found is the window on success and nullptr when the time
    // runs out.
    PumpUntil([&] { return (found = TopWindow(caption, process)) != nullptr; });
    return found;
}

std::vector<HWND> Visible(HWND root) {
    std::vector<HWND> out;
    ::EnumChildWindows(root, Collect, LPARAM(&out));
    // Only those whose parents show as well.
    std::erase_if(out, [](HWND w) { return !::IsWindowVisible(w); });
    // By top edge, then from left to right: a control at top 39 comes before one at top 40,
    // however far right it stands. Tests that pick an edit with at(0) or at(2) depend on this
    // order.
    std::sort(out.begin(), out.end(), [](HWND a, HWND b) {
        RECT ra, rb;
        ::GetWindowRect(a, &ra);
        ::GetWindowRect(b, &rb);
        return ra.top != rb.top ? ra.top < rb.top : ra.left < rb.left;
    });
    return out;
}

HWND FindText(HWND root, StringView text) {
    // The whole text must match, including the & of a shortcut, as in "下一步(&N)".
    for (HWND w : Visible(root))
        if (WindowText(w) == text) return w;
    return nullptr;
}

std::vector<HWND> FindClass(HWND root, StringView cls) {
    std::vector<HWND> out;
    // Windows ignores case in class names, and so does this comparison.
    for (HWND w : Visible(root))
        if (_wcsicmp(ClassOf(w).c_str(), String(cls).c_str()) == 0) out.push_back(w);
    return out;
}

HWND WaitText(HWND root, StringView text) {
    HWND found = nullptr;
    PumpUntil([&] { return (found = FindText(root, text)) != nullptr; });
    return found;
}

HWND FocusOf(DWORD thread) {
    GUITHREADINFO info{sizeof info};
    return ::GetGUIThreadInfo(thread, &info) ? info.hwndFocus : nullptr;
}

void ClickAt(POINT screen, bool twice) {
    // The pointer moves first, then the button goes down and up on the same spot; two such pairs
    // in quick succession make the double click.
    SendMouse(screen);
    for (int i = 0; i < (twice ? 2 : 1); ++i) {
        SendMouse(screen, MOUSEEVENTF_LEFTDOWN);
        SendMouse(screen, MOUSEEVENTF_LEFTUP);
    }
}

bool DoubleClickUntil(POINT screen, const std::function<bool()>& done) {
    // A double click read as two single clicks (the window was slow to take the first) is made again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        ClickAt(screen, true);
        if (PumpUntil(done, 3000)) return true;
    }
    return false;
}

void Click(HWND wnd, bool twice) {
    // A click that comes while another window is still the active one may only activate.
    HWND root = ::GetAncestor(wnd, GA_ROOT);
    // Waits a second at most and clicks in either case. The rectangle is read afterwards, so a
    // move during the wait is taken into account.
    PumpUntil([&] { return ::GetForegroundWindow() == root; }, 1000);
    RECT r;
    ::GetWindowRect(wnd, &r);
    ClickAt(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}, twice);
}

bool Retype(HWND edit, StringView text, DWORD thread) {
    // Keys lost to a busy window are typed again: each step waits for what it should have done.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Focus is kept per thread, so the thread passed in must be the one that owns the edit.
        if (FocusOf(thread) != edit) {
            RECT r;
            ::GetWindowRect(edit, &r);
            ClickAt(POINT{r.left + 8, (r.top + r.bottom) / 2});
            if (!PumpUntil([&] { return FocusOf(thread) == edit; }, 3000)) {
                std::fprintf(stderr, "Retype: the edit did not take the focus\n");
                continue;
            }
        }
        SendKey(VK_END);
        // End has put the caret behind the text, ready for Home and Delete to remove it. An empty
        // edit skips the loop; otherwise up to three rounds are made before the attempt counts as
        // failed.
        for (int n = 0; n < 3 && !WindowText(edit).empty(); ++n) {
            SendKey(VK_HOME, true);
            SendKey(VK_DELETE);
            PumpUntil([&] { return WindowText(edit).empty(); }, 2000);
        }
        if (!WindowText(edit).empty()) {
            std::fprintf(stderr, "Retype: the old text stayed: %s\n", ToUtf8(WindowText(edit)).c_str());
            continue;
        }
        SendText(text);
        // The edit must hold exactly this text. A lost key costs the attempt, and the next one
        // clears the edit again before typing.
        if (PumpUntil([&] { return WindowText(edit) == text; }, 5000)) return true;
        std::fprintf(stderr, "Retype: typed %s, the edit holds %s\n", ToUtf8(text).c_str(),
                     ToUtf8(WindowText(edit)).c_str());
    }
    return false;
}

namespace {
struct TBoxSearch {
    DWORD Process;
    HWND Found = nullptr;
};
BOOL CALLBACK FindBox(HWND wnd, LPARAM p) {
    auto& s = *reinterpret_cast<TBoxSearch*>(p);
    DWORD process = 0;
    ::GetWindowThreadProcessId(wnd, &process);
    // This is the window class of system dialogs in general, not of message boxes alone, so
    // WaitBox also asks for the message text.
    if (process == s.Process && ::IsWindowVisible(wnd) && ClassOf(wnd) == L"#32770") {
        s.Found = wnd;
        return FALSE;
    }
    return TRUE;
}
} // namespace

TBox WaitBox(int ms, DWORD process) {
    TBoxSearch search{process};
    PumpUntil(
        [&] {
            // Reset at each poll, or a box that has closed since the last one would still count as
            // found.
            search.Found = nullptr;
            ::EnumWindows(FindBox, LPARAM(&search));
            // 0xFFFF is the id of the text control in a message box; without it the box is not
            // ready to be read.
            return search.Found && ::GetDlgItem(search.Found, 0xFFFF);
        },
        ms);
    TBox box;
    // A null Wnd tells the caller that no box came.
    if (!search.Found) return box;
    box.Wnd = search.Found;
    box.Caption = WindowText(box.Wnd);
    box.Text = WindowText(::GetDlgItem(box.Wnd, 0xFFFF));
    return box;
}

bool Answer(const TBox& box, int id) {
    HWND button = ::GetDlgItem(box.Wnd, id);
    if (!button) return false;
    auto gone = [&] { return !::IsWindow(box.Wnd) || !::IsWindowVisible(box.Wnd); };
    for (int attempt = 0; attempt < 3; ++attempt) {
        // The box may have closed just after the last wait ran out, and then there is no button
        // left to click.
        if (gone()) return true;
        Click(button);
        if (PumpUntil(gone, 4000)) return true;
    }
    return false;
}

namespace {
BOOL CALLBACK CollectTop(HWND wnd, LPARAM p) {
    DWORD process = 0;
    ::GetWindowThreadProcessId(wnd, &process);
    if (process == ::GetCurrentProcessId() && ::IsWindowVisible(wnd))
        reinterpret_cast<std::vector<HWND>*>(p)->push_back(wnd);
    return TRUE;
}

bool Painted() {
    std::vector<HWND> tops;
    ::EnumWindows(CollectTop, LPARAM(&tops));
    for (HWND top : tops) {
        // Nonzero while some area still waits to be painted; FALSE keeps the query from erasing
        // the background.
        if (::GetUpdateRect(top, nullptr, FALSE)) return false;
        for (HWND w : Visible(top))
            if (::GetUpdateRect(w, nullptr, FALSE)) return false;
    }
    return true;
}
} // namespace

void Shot(const char* name) {
    // The result is not used: after 3 s the picture is taken even if a window has yet to paint.
    PumpUntil(Painted, 3000);
    Capture(name);
}

namespace {
struct TSignature {
    DWORD Process;
    String Text;
};
BOOL CALLBACK SignTop(HWND wnd, LPARAM p) {
    auto& s = *reinterpret_cast<TSignature*>(p);
    DWORD process = 0;
    ::GetWindowThreadProcessId(wnd, &process);
    if (process != s.Process || !::IsWindowVisible(wnd)) return TRUE;
    s.Text += L"[" + WindowText(wnd) + L"]";
    // A window "T" with an enabled "A" and a disabled "B" adds "[T]A|B~", so a button that merely
    // turns grey changes the signature too.
    for (HWND w : Visible(wnd)) s.Text += WindowText(w) + (::IsWindowEnabled(w) ? L"|" : L"~");
    return TRUE;
}
} // namespace

String ScreenSignature(DWORD process) {
    TSignature s{process};
    ::EnumWindows(SignTop, LPARAM(&s));
    return s.Text;
}

bool Press(HWND wnd, DWORD process) {
    // Taken once, ahead of all attempts, so the late effect of an earlier click still counts as a
    // change.
    const String before = ScreenSignature(process);
    for (int attempt = 0; attempt < 3; ++attempt) {
        Click(wnd);
        if (PumpUntil([&] { return ScreenSignature(process) != before; }, 4000)) return true;
        if (!::IsWindow(wnd) || !::IsWindowVisible(wnd)) return true;
    }
    return false;
}
