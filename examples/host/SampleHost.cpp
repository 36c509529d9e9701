// A stand-in for the host application: a window that embeds the registered card importer control
// through the system's ActiveX container, pushes the sample texts of examples/cards into it, and has
// a button for each of the other methods. The results of the methods are shown under the buttons.
//
//     sample_host.exe CARDS_FOLDER                 the window, for a user
//     sample_host.exe CARDS_FOLDER /unattended     opens cards.csv, verifies and imports by itself,
//                                                  prints the results and closes; the window stays up
//                                                  for a few seconds after "shown" for a picture
#include <windows.h>

#include <oleauto.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {
using std::wstring;

wstring CardsFolder;
bool Unattended = false;
HWND MainWindow = nullptr, Container = nullptr, Status = nullptr;
IDispatch* Control = nullptr;

struct TButton {
    const wchar_t* Caption;
    const wchar_t* Method;
    bool Number; // the argument is a count
};
const TButton Buttons[] = {
    {L"打开文件", L"DoOpenFile", false},
    {L"选择列顺序", L"DoSetColumnOrder", false},
    {L"校验", L"DoVerify", false},
    {L"导入100行", L"DoImport", true},
    {L"删除100行", L"DoDelete", true},
    {L"保存", L"DoSaveFile", false},
    {L"导出校验信息", L"DoExportMsg", false},
};
constexpr wchar_t OpenFilter[] = L"卡片文件 (*.csv;*.txt;*.xls)|*.csv;*.txt;*.xls|所有文件 (*.*)|*.*";

void Print(const wstring& text) {
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(size_t(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), bytes.data(), n, nullptr, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// A sample text; the files are in the system's code page 936.
wstring ReadSample(const wchar_t* name) {
    HANDLE file = ::CreateFileW((CardsFolder + L"\\" + name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    std::string bytes(::GetFileSize(file, nullptr), '\0');
    DWORD read = 0;
    ::ReadFile(file, bytes.data(), DWORD(bytes.size()), &read, nullptr);
    ::CloseHandle(file);
    const int n = ::MultiByteToWideChar(936, 0, bytes.data(), int(read), nullptr, 0);
    wstring text(size_t(n), L'\0');
    ::MultiByteToWideChar(936, 0, bytes.data(), int(read), text.data(), n);
    return text;
}

// Calls a method of the control by name with one argument; the result text, or a note of the failure.
wstring Call(const wchar_t* method, VARIANT arg) {
    if (!Control) return L"(没有控件)";
    LPOLESTR name = const_cast<LPOLESTR>(method);
    DISPID id = 0;
    if (FAILED(Control->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id))) return L"(没有这个方法)";
    DISPPARAMS params{&arg, nullptr, 1, 0};
    VARIANT result;
    ::VariantInit(&result);
    const HRESULT hr =
        Control->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, &result, nullptr, nullptr);
    wstring text = FAILED(hr) ? L"(调用失败)" : result.vt == VT_BSTR && result.bstrVal ? result.bstrVal : L"";
    ::VariantClear(&result);
    return text;
}

wstring CallText(const wchar_t* method, const wstring& text) {
    VARIANT arg;
    arg.vt = VT_BSTR;
    arg.bstrVal = ::SysAllocStringLen(text.data(), UINT(text.size()));
    wstring result = Call(method, arg);
    ::SysFreeString(arg.bstrVal);
    return result;
}

wstring CallCount(const wchar_t* method, long count) {
    VARIANT arg;
    arg.vt = VT_I4;
    arg.lVal = count;
    return Call(method, arg);
}

void Show(const wchar_t* method, const wstring& result) {
    wstring line = wstring(method) + L": " + result;
    for (wchar_t& c : line)
        if (c == L'\r' || c == L'\n') c = L' ';
    ::SetWindowTextW(Status, line.c_str());
    Print(wstring(method) + L" ->\n" + result);
}

void PushSamples() {
    const struct {
        const wchar_t* Method;
        const wchar_t* File;
    } pushed[] = {{L"DoSetStructure", L"structure.csv"},
                  {L"DoSetBasedata", L"basedata.csv"},
                  {L"DoSetSysParams", L"sysparams.csv"},
                  {L"DoSetTemplateSets", L"templates.csv"},
                  {L"DoSetInstruction", L"program.csv"}};
    for (const auto& p : pushed) Show(p.Method, CallText(p.Method, ReadSample(p.File)));
}

void Press(int index) {
    const TButton& b = Buttons[index];
    if (b.Number)
        Show(b.Method, CallCount(b.Method, 100));
    else
        Show(b.Method, CallText(b.Method, wcscmp(b.Method, L"DoOpenFile") == 0 ? OpenFilter : L""));
}

void Layout() {
    RECT r;
    ::GetClientRect(MainWindow, &r);
    for (int i = 0; i < int(std::size(Buttons)); ++i)
        ::MoveWindow(::GetDlgItem(MainWindow, 100 + i), 8 + i * 104, 8, 98, 26, TRUE);
    ::MoveWindow(Status, 8, 40, r.right - 16, 20, TRUE);
    ::MoveWindow(Container, 8, 66, r.right - 16, r.bottom - 74, TRUE);
}

LRESULT CALLBACK HostProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_SIZE:
        if (Container) Layout();
        return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) >= 100 && LOWORD(wParam) < 100 + std::size(Buttons)) Press(LOWORD(wParam) - 100);
        return 0;
    case WM_SETFOCUS:
        // Back from a dialog or another program: the keys go to the control again.
        if (HWND control = Container ? ::GetWindow(Container, GW_CHILD) : nullptr) ::SetFocus(control);
        return 0;
    case WM_DESTROY: ::PostQuitMessage(0); return 0;
    default: return ::DefWindowProcW(wnd, msg, wParam, lParam);
    }
}

// Answers the next file dialog of the window's thread with a file, as a user would type it: a helper
// thread finds the dialog, types the name and presses Open.
DWORD MainThread = 0;
BOOL CALLBACK FindDialog(HWND wnd, LPARAM out) {
    wchar_t name[16] = {};
    ::GetClassNameW(wnd, name, 16);
    if (wcscmp(name, L"#32770") != 0 || !::IsWindowVisible(wnd)) return TRUE;
    *reinterpret_cast<HWND*>(out) = wnd;
    return FALSE;
}
DWORD WINAPI AnswerDialog(LPVOID file) {
    for (int attempt = 0; attempt < 300; ++attempt, ::Sleep(100)) {
        HWND dialog = nullptr;
        ::EnumThreadWindows(MainThread, FindDialog, LPARAM(&dialog));
        if (!dialog) continue;
        HWND name = ::GetDlgItem(dialog, 0x480); // the name box, or the edit of the name combo box
        if (!name || !::IsWindowVisible(name)) {
            HWND combo = ::GetDlgItem(dialog, 0x47C);
            HWND inner = combo ? ::FindWindowExW(combo, nullptr, L"Edit", nullptr) : nullptr;
            name = inner ? inner : combo;
        }
        HWND open = ::GetDlgItem(dialog, IDOK);
        if (!name || !open) continue;
        ::SendMessageW(name, WM_SETTEXT, 0, LPARAM(static_cast<const wchar_t*>(file)));
        ::PostMessageW(open, BM_CLICK, 0, 0);
        return 0;
    }
    return 1;
}

void Wait(int ms) {
    const DWORD end = ::GetTickCount() + DWORD(ms);
    MSG msg;
    while (int(::GetTickCount() - end) < 0) {
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        ::Sleep(10);
    }
}

// True when the valid sample rows reached the host and none was left in error.
bool RunUnattended() {
    static const wstring file = CardsFolder + L"\\cards.csv";
    MainThread = ::GetCurrentThreadId();
    ::CloseHandle(::CreateThread(nullptr, 0, AnswerDialog, const_cast<wchar_t*>(file.c_str()), 0, nullptr));
    Show(L"DoOpenFile", CallText(L"DoOpenFile", OpenFilter));
    Show(L"DoSetColumnOrder", CallText(L"DoSetColumnOrder", L""));
    Show(L"DoSetColumnOrder", CallText(L"DoSetColumnOrder", L"全部"));
    Show(L"DoVerify", CallText(L"DoVerify", L""));
    Wait(500);
    Print(L"shown");
    Wait(3000);
    const wstring rows = CallCount(L"DoImport", 100);
    Show(L"DoImport", rows);
    const wstring faulty = CallText(L"DoVerify", L"");
    Show(L"DoVerify", faulty);
    return std::count(rows.begin(), rows.end(), L'\n') >= 2 && faulty == L"0";
}
} // namespace

int wmain(int argc, wchar_t** argv) {
    CardsFolder = argc > 1 ? argv[1] : L".";
    Unattended = argc > 2 && wcscmp(argv[2], L"/unattended") == 0;
    ::OleInitialize(nullptr);
    HMODULE atl = ::LoadLibraryW(L"atl.dll");
    auto init = atl ? reinterpret_cast<BOOL(WINAPI*)()>(::GetProcAddress(atl, "AtlAxWinInit")) : nullptr;
    auto get =
        atl ? reinterpret_cast<HRESULT(WINAPI*)(HWND, IUnknown**)>(::GetProcAddress(atl, "AtlAxGetControl")) : nullptr;
    if (!init || !get || !init()) {
        Print(L"the ActiveX container of atl.dll is not there");
        return 1;
    }
    WNDCLASSW wc{};
    wc.lpfnWndProc = HostProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.hbrBackground = HBRUSH(COLOR_BTNFACE + 1);
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = L"VanteronSampleHost";
    ::RegisterClassW(&wc);
    MainWindow = ::CreateWindowExW(0, wc.lpszClassName, L"资产盘点 - 卡片导入", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                   10, 10, 980, 700, nullptr, nullptr, wc.hInstance, nullptr);
    for (int i = 0; i < int(std::size(Buttons)); ++i)
        ::CreateWindowExW(0, L"BUTTON", Buttons[i].Caption, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, 10, 10,
                          MainWindow, HMENU(INT_PTR(100 + i)), wc.hInstance, nullptr);
    // The results hold "&FN" before a file name: shown as it stands, not as an accelerator. A long
    // result (the rows that DoImport gave) keeps to its one line and ends in an ellipsis.
    Status = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_NOPREFIX | SS_ENDELLIPSIS, 0, 0, 10, 10,
                               MainWindow, nullptr, wc.hInstance, nullptr);
    Container = ::CreateWindowExW(WS_EX_CLIENTEDGE, L"AtlAxWin", L"Vanteron.VanteronView", WS_CHILD | WS_VISIBLE, 0, 0,
                                  10, 10, MainWindow, nullptr, wc.hInstance, nullptr);
    Layout();
    ::ShowWindow(MainWindow, SW_SHOW);
    IUnknown* unknown = nullptr;
    if (get(Container, &unknown) != S_OK || !unknown ||
        FAILED(unknown->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&Control)))) {
        Print(L"the control Vanteron.VanteronView is not registered");
        return 1;
    }
    unknown->Release();
    PushSamples();
    bool done = true;
    if (Unattended) {
        done = RunUnattended();
    } else {
        MSG msg;
        while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    Control->Release();
    Control = nullptr;
    if (::IsWindow(MainWindow)) ::DestroyWindow(MainWindow);
    ::OleUninitialize();
    return done ? 0 : 1;
}
