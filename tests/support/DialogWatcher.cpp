#include "support/DialogWatcher.h"

#include <map>

#include <dlgs.h>

namespace {
constexpr DWORD PollMs = 20;
// A dialog is left alone this long after it appears, so that it has finished its own set-up.
constexpr DWORD SettleMs = 100;
// A dialog still open this long after its answer (a file dialog that went into a folder of that name)
// is answered again. One that was disabled meanwhile (it showed a box of its own) is answered again
// as soon as it is usable.
constexpr DWORD RetryMs = 1500;
constexpr int MessageTextId = 0xFFFF;

String WindowText(HWND wnd) {
    wchar_t buffer[2048];
    const int n = ::GetWindowTextW(wnd, buffer, 2048);
    return String(buffer, n > 0 ? size_t(n) : 0);
}

String ClassOf(HWND wnd) {
    wchar_t name[64];
    const int n = ::GetClassNameW(wnd, name, 64);
    return String(name, n > 0 ? size_t(n) : 0);
}

bool Usable(HWND wnd) { return wnd && ::IsWindowVisible(wnd) && ::IsWindowEnabled(wnd); }

// The name box of a file dialog: an edit control, or the edit of the name combo box.
HWND FileNameBox(HWND dialog) {
    HWND edit = ::GetDlgItem(dialog, edt1);
    if (Usable(edit) && ClassOf(edit) == L"Edit") return edit;
    HWND combo = ::GetDlgItem(dialog, cmb13);
    if (!Usable(combo)) return nullptr;
    HWND inner = ::FindWindowExW(combo, nullptr, L"Edit", nullptr);
    return inner ? inner : combo;
}

String BoxText(HWND dialog) {
    if (HWND text = ::GetDlgItem(dialog, MessageTextId)) return WindowText(text);
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        if (ClassOf(child) == L"Static" && (::GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON) {
            String text = WindowText(child);
            if (!text.empty()) return text;
        }
    return {};
}

HWND ButtonOf(HWND dialog, int id) {
    HWND button = ::GetDlgItem(dialog, id);
    return Usable(button) && ClassOf(button) == L"Button" ? button : nullptr;
}

int DefaultButton(HWND dialog) {
    for (int id : {IDCANCEL, IDNO, IDOK})
        if (ButtonOf(dialog, id)) return id;
    return 0;
}

BOOL CALLBACK CollectDialog(HWND wnd, LPARAM param) {
    DWORD process = 0;
    ::GetWindowThreadProcessId(wnd, &process);
    if (process == ::GetCurrentProcessId() && Usable(wnd) && ClassOf(wnd) == L"#32770")
        reinterpret_cast<std::vector<HWND>*>(param)->push_back(wnd);
    return TRUE;
}
} // namespace

TDialogWatcher::TDialogWatcher() : FThread([this](const std::stop_token& stop) { Watch(stop); }) {}

TDialogWatcher::~TDialogWatcher() {
    FThread.request_stop();
    FThread.join();
}

void TDialogWatcher::Answer(int button) {
    std::lock_guard lock(FLock);
    FAnswers.push_back({button, {}});
}

void TDialogWatcher::AnswerFile(String fileName, int button) {
    std::lock_guard lock(FLock);
    FAnswers.push_back({button, std::move(fileName)});
}

std::vector<TSeenDialog> TDialogWatcher::Seen() const {
    std::lock_guard lock(FLock);
    return FSeen;
}

bool TDialogWatcher::WaitFor(size_t count, unsigned milliseconds) const {
    const DWORD start = ::GetTickCount();
    for (;;) {
        {
            std::lock_guard lock(FLock);
            if (FSeen.size() >= count) return true;
        }
        if (::GetTickCount() - start >= milliseconds) return false;
        ::Sleep(PollMs);
    }
}

TDialogAnswer TDialogWatcher::NextAnswer(bool& queued) {
    std::lock_guard lock(FLock);
    queued = !FAnswers.empty();
    if (!queued) return {};
    TDialogAnswer answer = std::move(FAnswers.front());
    FAnswers.pop_front();
    return answer;
}

void TDialogWatcher::Handle(HWND dialog) {
    TSeenDialog seen;
    seen.Caption = WindowText(dialog);
    HWND nameBox = FileNameBox(dialog);
    seen.FileDialog = nameBox != nullptr;
    if (!seen.FileDialog) seen.Text = BoxText(dialog);

    const TDialogAnswer answer = NextAnswer(seen.Answered);
    if (seen.Answered && nameBox && !answer.FileName.empty()) {
        DWORD_PTR ignored;
        ::SendMessageTimeoutW(nameBox, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(answer.FileName.c_str()),
                              SMTO_ABORTIFHUNG, 2000, &ignored);
    }
    // A queued button that the dialog lacks is recorded as 0, and the default closes the dialog.
    const int wanted = seen.Answered ? answer.Button : DefaultButton(dialog);
    HWND button = ButtonOf(dialog, wanted);
    seen.Button = button ? wanted : 0;
    if (!button) button = ButtonOf(dialog, DefaultButton(dialog));
    {
        std::lock_guard lock(FLock);
        FSeen.push_back(std::move(seen));
    }
    if (button) ::PostMessageW(button, BM_CLICK, 0, 0);
}

void TDialogWatcher::Watch(const std::stop_token& stop) {
    std::map<HWND, DWORD> appeared, answered;
    while (!stop.stop_requested()) {
        std::vector<HWND> dialogs;
        ::EnumWindows(CollectDialog, reinterpret_cast<LPARAM>(&dialogs));
        const DWORD now = ::GetTickCount();
        for (HWND dialog : dialogs) {
            const DWORD first = appeared.try_emplace(dialog, now).first->second;
            if (now - first < SettleMs) continue;
            auto done = answered.find(dialog);
            if (done != answered.end() && now - done->second < RetryMs) continue;
            Handle(dialog);
            answered[dialog] = now;
        }
        for (auto* list : {&appeared, &answered})
            std::erase_if(*list, [](const auto& entry) { return !Usable(entry.first); });
        ::Sleep(PollMs);
    }
}
