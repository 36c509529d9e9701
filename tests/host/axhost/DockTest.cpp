// A modal form of one library with the form of another library docked into its panel: Tab and
// Shift+Tab walk across both libraries' controls, the accelerators of either form answer wherever the
// focus is, and the modal form's buttons still answer.
#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

#include "runtime/String.h"
#include "support/Files.h"
#include "ui/Keys.h"

namespace {
// The text of the window with the focus on `thread`, read from another thread.
String FocusText(DWORD thread) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!::GetGUIThreadInfo(thread, &info) || !info.hwndFocus) return L"";
    wchar_t text[64]{};
    ::GetWindowTextW(info.hwndFocus, text, 64);
    return text;
}

// The user of the wizard, on a thread of its own: it types keys and notes where the focus went.
class TUser {
public:
    TUser(HWND wizard, DWORD modalThread) : FWizard(wizard), FThread(modalThread) {}

    // Sends a key and waits, as a user does, for the focus to move; notes where it went.
    void Key(WORD key, bool shift = false, bool alt = false) {
        const String before = FocusText(FThread);
        SendKey(key, shift, alt);
        Settle();
        WaitFor([&] { return FocusText(FThread) != before; });
        Settle();
        Seen.push_back(FocusText(FThread));
    }
    // Two messages sent through the modal loop: once both are answered, the loop has gone round
    // after the key that came before them.
    void Settle() {
        for (int i = 0; i < 2; ++i) {
            DWORD_PTR ignored;
            ::SendMessageTimeoutW(FWizard, WM_NULL, 0, 0, SMTO_NORMAL, 2000, &ignored);
        }
    }
    template <class Done> static void WaitFor(Done&& done) {
        for (DWORD end = ::GetTickCount() + 10000; !done() && int(::GetTickCount() - end) < 0;) ::Sleep(10);
    }
    std::vector<String> Seen;

private:
    HWND FWizard;
    DWORD FThread;
};

// Shows the wizard on this thread with the other library's form docked, while `use` drives it from
// another thread; once `use` is done, Enter on the focused OK button closes it. The modal result and
// the focus texts seen, the first one before any key.
std::pair<int, std::vector<String>> DriveWizard(const std::function<void(TUser&)>& use) {
    HMODULE outer = ::LoadLibraryW(BuiltFile(L"dockouter.dll").c_str());
    if (!outer) return {-2, {}};
    auto showWizard = reinterpret_cast<int(WINAPI*)(const wchar_t*)>(::GetProcAddress(outer, "ShowWizard"));
    if (!showWizard) return {-2, {}};
    const DWORD mainThread = ::GetCurrentThreadId();
    std::vector<String> seen;
    std::thread user([&] {
        HWND wizard = nullptr;
        TUser::WaitFor([&] { return (wizard = ::FindWindowW(nullptr, L"向导")) != nullptr; });
        if (!wizard) return;
        TUser u(wizard, mainThread);
        TUser::WaitFor([&] { return ::GetForegroundWindow() == wizard && !FocusText(mainThread).empty(); });
        u.Settle();
        u.Seen.push_back(FocusText(mainThread));
        use(u);
        seen = u.Seen;
        SendKey(VK_RETURN); // the focused OK button closes the wizard
        TUser::WaitFor([&] { return !::IsWindow(wizard); });
        if (::IsWindow(wizard)) ::PostMessageW(wizard, WM_CLOSE, 0, 0); // never leave the test hanging
    });
    const int result = showWizard(BuiltFile(L"dockinner.dll").c_str());
    user.join();
    return {result, seen};
}

TEST(DockTest, TabCrossesBetweenTheFormsOfTwoLibraries) {
    auto [result, seen] = DriveWizard([](TUser& u) {
        for (int i = 0; i < 5; ++i) u.Key(VK_TAB);
        for (int i = 0; i < 4; ++i) u.Key(VK_TAB, true);
        Capture("dock_tab");
        u.Key(VK_TAB);
        u.Key(VK_TAB);
    });
    const std::vector<String> expected = {L"外",   L"内一", L"内二", L"确定", L"取消", L"外",
                                          L"取消", L"确定", L"内二", L"内一", L"内二", L"确定"};
    ASSERT_GE(seen.size(), expected.size());
    seen.resize(expected.size());
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(result, IDOK);
}

// Alt+M belongs to a label of the docked form, Alt+W to one of the wizard: each works from a control
// of the other library as well as from its own.
TEST(DockTest, AcceleratorsAnswerAcrossTheFormsOfTwoLibraries) {
    auto [result, seen] = DriveWizard([](TUser& u) {
        u.Key('M', false, true); // from the wizard's edit into the docked form
        u.Key(VK_TAB, true);
        u.Key('W', false, true); // from the docked form back into the wizard
        u.Key('M', false, true);
        u.Key('W', false, true);
        for (int i = 0; i < 3; ++i) u.Key(VK_TAB);
    });
    const std::vector<String> expected = {L"外", L"内二", L"内一", L"外", L"内二", L"外", L"内一", L"内二", L"确定"};
    ASSERT_GE(seen.size(), expected.size());
    seen.resize(expected.size());
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(result, IDOK);
}
} // namespace
