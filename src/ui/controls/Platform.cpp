#include "ui/controls/Platform.h"

#include <map>
#include <utility>
#include <vector>

#include "runtime/Format.h"
#include "ui/controls/WinControl.h"

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace {

const String& LinkProperty() {
    // Keyed by the module, so that two libraries built from these sources never take each other's windows.
    static const String name = Format(L"VtControl%08X", unsigned(reinterpret_cast<uintptr_t>(&__ImageBase)));
    return name;
}

std::function<void(const std::exception&)>& ExceptionHandler() {
    static std::function<void(const std::exception&)> handler;
    return handler;
}

std::function<void(TWinControl&)>& CreationHook() {
    static std::function<void(TWinControl&)> hook;
    return hook;
}

struct TIdleState {
    std::vector<std::pair<int, std::function<void()>>> Handlers;
    int NextId = 1;
    bool Requested = false;
    bool Running = false;
};
TIdleState& Idle() {
    static TIdleState state;
    return state;
}

std::map<UINT_PTR, std::function<void()>>& Timers() {
    static std::map<UINT_PTR, std::function<void()>> timers;
    return timers;
}

constexpr UINT_PTR IdleRetryTimer = 1;
HWND utilityWindow = nullptr;

LRESULT CALLBACK UtilityWindowProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
} // namespace

namespace {
LRESULT CALLBACK UtilityWindowProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case CM_IDLE:
        Idle().Requested = false;
        // Posted messages come before input: let waiting keys and clicks go first.
        if (HIWORD(::GetQueueStatus(QS_INPUT)) != 0) {
            Idle().Requested = true;
            ::SetTimer(wnd, IdleRetryTimer, 10, nullptr);
        } else {
            RunIdleHandlers();
        }
        return 0;
    case WM_TIMER:
        if (wParam == IdleRetryTimer) {
            ::KillTimer(wnd, IdleRetryTimer);
            Idle().Requested = false;
            RequestIdle();
        } else if (auto it = Timers().find(wParam); it != Timers().end()) {
            Guarded([&] {
                auto f = it->second; // the handler may stop its own timer
                f();
            });
        }
        return 0;
    }
    return ::DefWindowProcW(wnd, msg, wParam, lParam);
}

} // namespace

HINSTANCE ModuleInstance() { return reinterpret_cast<HINSTANCE>(&__ImageBase); }

static void RegisterOne(const wchar_t* name, UINT style, WNDPROC proc) {
    WNDCLASSEXW wc{sizeof wc};
    wc.style = style;
    wc.lpfnWndProc = proc;
    wc.hInstance = ModuleInstance();
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = name;
    if (!::RegisterClassExW(&wc) && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS) RaiseLastOSError(L"注册窗口类");
}

static std::map<UINT, String>& ClassNames() {
    static std::map<UINT, String> names;
    return names;
}

const wchar_t* ControlClassName(UINT classStyle) {
    auto& names = ClassNames();
    auto it = names.find(classStyle);
    if (it == names.end()) {
        if (names.empty()) RegisterOne(L"VtUtility", 0, UtilityWindowProc);
        String name = classStyle ? Format(L"VtControl%X", classStyle) : String(L"VtControl");
        RegisterOne(name.c_str(), CS_DBLCLKS | classStyle, ControlWindowProc);
        it = names.emplace(classStyle, std::move(name)).first;
    }
    return it->second.c_str();
}

TWinControl* FindControl(HWND wnd) {
    return wnd ? static_cast<TWinControl*>(::GetPropW(wnd, LinkProperty().c_str())) : nullptr;
}
void LinkControl(HWND wnd, TWinControl* control) { ::SetPropW(wnd, LinkProperty().c_str(), control); }
void UnlinkControl(HWND wnd) { ::RemovePropW(wnd, LinkProperty().c_str()); }

LRESULT CALLBACK ControlWindowProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    TWinControl* control = FindControl(wnd);
    if (!control && msg == WM_NCCREATE) {
        // Our own class: the control comes with the creation parameters.
        control = static_cast<TWinControl*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        if (control) control->AttachHandle(wnd);
    }
    if (!control) return ::DefWindowProcW(wnd, msg, wParam, lParam);
    try {
        TMessage m{msg, wParam, lParam, 0};
        control->WndProc(m);
        return m.Result;
    } catch (...) {
        HandleCurrentException();
        return 0;
    }
}

void SetExceptionHandler(std::function<void(const std::exception&)> handler) {
    ExceptionHandler() = std::move(handler);
}

void HandleCurrentException() noexcept {
    try {
        try {
            throw;
        } catch (const EAbort&) {
            return; // a silent stop
        } catch (const std::exception& e) {
            if (ExceptionHandler()) {
                ExceptionHandler()(e);
                return;
            }
            const auto* ours = dynamic_cast<const Exception*>(&e);
            String text = ours ? ours->Message() : FromUtf8(e.what());
            ::MessageBoxW(::GetActiveWindow(), text.c_str(), L"错误", MB_OK | MB_ICONSTOP);
        } catch (...) {
            ::MessageBoxW(::GetActiveWindow(), L"发生了未知的错误", L"错误", MB_OK | MB_ICONSTOP);
        }
    } catch (...) {
        // the handler itself failed: nothing more can be shown
    }
}

void SetCreationHook(std::function<void(TWinControl&)> hook) { CreationHook() = std::move(hook); }
void RunCreationHook(TWinControl& control) {
    if (CreationHook()) CreationHook()(control);
}

namespace {
std::function<void(TWinControl&)>& MouseMoveHook() {
    static std::function<void(TWinControl&)> hook;
    return hook;
}
} // namespace
void SetMouseMoveHook(std::function<void(TWinControl&)> hook) { MouseMoveHook() = std::move(hook); }
void RunMouseMoveHook(TWinControl& control) {
    if (MouseMoveHook()) MouseMoveHook()(control);
}

int AddIdleHandler(std::function<void()> handler) {
    int id = Idle().NextId++;
    Idle().Handlers.emplace_back(id, std::move(handler));
    return id;
}

void RemoveIdleHandler(int id) {
    auto& h = Idle().Handlers;
    for (auto it = h.begin(); it != h.end(); ++it)
        if (it->first == id) {
            it->second = nullptr; // a running pass skips it; the entry goes at the next add or pass
            break;
        }
}

void RequestIdle() {
    if (Idle().Requested) return;
    Idle().Requested = true;
    ::PostMessageW(UtilityWindow(), CM_IDLE, 0, 0);
}

void RunIdleHandlers() {
    TIdleState& s = Idle();
    if (s.Running) return;
    s.Running = true;
    for (size_t i = 0; i < s.Handlers.size(); ++i)
        Guarded([&] {
            auto f = s.Handlers[i].second; // a copy: the handler may add or remove handlers
            if (f) f();
        });
    std::erase_if(s.Handlers, [](const auto& e) { return !e.second; });
    s.Running = false;
}

HWND UtilityWindow() {
    if (!utilityWindow) {
        const wchar_t* unused = ControlClassName(); // registers both classes
        (void)unused;
        utilityWindow = ::CreateWindowExW(0, L"VtUtility", L"", WS_POPUP, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                          ModuleInstance(), nullptr);
        if (!utilityWindow) RaiseLastOSError(L"创建窗口");
    }
    return utilityWindow;
}

UINT_PTR StartTimer(UINT interval, std::function<void()> f) {
    static UINT_PTR nextId = 100;
    UINT_PTR id = ++nextId;
    if (!::SetTimer(UtilityWindow(), id, interval, nullptr)) RaiseLastOSError(L"创建定时器");
    Timers()[id] = std::move(f);
    return id;
}

void StopTimer(UINT_PTR id) {
    if (Timers().erase(id) && utilityWindow) ::KillTimer(utilityWindow, id);
}

void ShutdownWindowLayer() {
    if (utilityWindow) {
        for (auto& [id, f] : Timers()) ::KillTimer(utilityWindow, id);
        Timers().clear();
        ::DestroyWindow(std::exchange(utilityWindow, nullptr));
    }
    // The system keeps a library's classes after it is unloaded; a later load at another address
    // would find them with a dead window procedure.
    if (!ClassNames().empty()) ::UnregisterClassW(L"VtUtility", ModuleInstance());
    for (auto& [style, name] : ClassNames()) ::UnregisterClassW(name.c_str(), ModuleInstance());
    ClassNames().clear();
}
