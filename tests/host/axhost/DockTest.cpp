// A modal form of one library with the form of another library docked into its panel: Tab and
// Shift+Tab walk across both libraries' controls, and the modal form's buttons still answer.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "runtime/String.h"
#include "ui/Keys.h"

namespace {
String BinFolder() {
    String path(MAX_PATH, L'\0');
    path.resize(::GetModuleFileNameW(nullptr, path.data(), MAX_PATH));
    for (int i = 0; i < 4; ++i) path.resize(path.rfind(L'\\'));
    return path + L"\\bin\\";
}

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
    HMODULE outer = ::LoadLibraryW((BinFolder() + L"dockouter.dll").c_str());
    ASSERT_TRUE(outer);
    auto showWizard = reinterpret_cast<int(WINAPI*)(const wchar_t*)>(::GetProcAddress(outer, "ShowWizard"));
    ASSERT_TRUE(showWizard);

    // The modal loop runs on this thread; the keys come from another one, as a user types them.
    const DWORD mainThread = ::GetCurrentThreadId();
    std::vector<String> seen;
    std::thread user([&] {
        HWND wizard = nullptr;
        for (int i = 0; i < 200 && !wizard; ++i, ::Sleep(20)) wizard = ::FindWindowW(nullptr, L"向导");
        if (!wizard) return;
        ::Sleep(300);
        seen.push_back(FocusText(mainThread));
        auto key = [&](WORD k, bool shift) {
            SendKey(k, shift);
            ::Sleep(150);
            seen.push_back(FocusText(mainThread));
        };
        for (int i = 0; i < 5; ++i) key(VK_TAB, false);
        for (int i = 0; i < 4; ++i) key(VK_TAB, true);
        Capture("dock_tab");
        key(VK_TAB, false);
        key(VK_TAB, false);
        SendKey(VK_RETURN); // the focused OK button closes the wizard
        ::Sleep(300);
        if (::IsWindow(wizard)) ::PostMessageW(wizard, WM_CLOSE, 0, 0); // never leave the test hanging
    });
    const int result = showWizard((BinFolder() + L"dockinner.dll").c_str());
    user.join();

    const std::vector<String> expected = {L"外",   L"内一", L"内二", L"确定", L"取消", L"外",
                                          L"取消", L"确定", L"内二", L"内一", L"内二", L"确定"};
    ASSERT_GE(seen.size(), expected.size());
    seen.resize(expected.size());
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(result, IDOK);
}
} // namespace
