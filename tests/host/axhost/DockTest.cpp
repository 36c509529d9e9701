// A modal form of one library with the form of another library docked into its panel: Tab and
// Shift+Tab walk across both libraries' controls, and the modal form's buttons still answer.
#include <gtest/gtest.h>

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

TEST(DockTest, TabCrossesBetweenTheFormsOfTwoLibraries) {
    HMODULE outer = ::LoadLibraryW(BuiltFile(L"dockouter.dll").c_str());
    ASSERT_TRUE(outer);
    auto showWizard = reinterpret_cast<int(WINAPI*)(const wchar_t*)>(::GetProcAddress(outer, "ShowWizard"));
    ASSERT_TRUE(showWizard);

    // The modal loop runs on this thread; the keys come from another one, as a user types them.
    const DWORD mainThread = ::GetCurrentThreadId();
    std::vector<String> seen;
    std::thread user([&] {
        // This thread waits as a user does, for what it sees: the focus moves with every Tab.
        auto waitFor = [](auto&& done) {
            for (DWORD end = ::GetTickCount() + 10000; !done() && int(::GetTickCount() - end) < 0;) ::Sleep(10);
        };
        HWND wizard = nullptr;
        waitFor([&] { return (wizard = ::FindWindowW(nullptr, L"向导")) != nullptr; });
        if (!wizard) return;
        // Two messages sent through the modal loop: once both are answered, the loop has gone round
        // after the key that came before them.
        auto settle = [&] {
            for (int i = 0; i < 2; ++i) {
                DWORD_PTR ignored;
                ::SendMessageTimeoutW(wizard, WM_NULL, 0, 0, SMTO_NORMAL, 2000, &ignored);
            }
        };
        waitFor([&] { return ::GetForegroundWindow() == wizard && !FocusText(mainThread).empty(); });
        settle();
        seen.push_back(FocusText(mainThread));
        auto key = [&](WORD k, bool shift) {
            const String before = FocusText(mainThread);
            SendKey(k, shift);
            settle();
            waitFor([&] { return FocusText(mainThread) != before; });
            settle();
            seen.push_back(FocusText(mainThread));
        };
        for (int i = 0; i < 5; ++i) key(VK_TAB, false);
        for (int i = 0; i < 4; ++i) key(VK_TAB, true);
        Capture("dock_tab");
        key(VK_TAB, false);
        key(VK_TAB, false);
        SendKey(VK_RETURN); // the focused OK button closes the wizard
        waitFor([&] { return !::IsWindow(wizard); });
        if (::IsWindow(wizard)) ::PostMessageW(wizard, WM_CLOSE, 0, 0); // never leave the test hanging
    });
    const int result = showWizard(BuiltFile(L"dockinner.dll").c_str());
    user.join();

    const std::vector<String> expected = {L"外",   L"内一", L"内二", L"确定", L"取消", L"外",
                                          L"取消", L"确定", L"内二", L"内一", L"内二", L"确定"};
    ASSERT_GE(seen.size(), expected.size());
    seen.resize(expected.size());
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(result, IDOK);
}
} // namespace
