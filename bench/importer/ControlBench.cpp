// The built control, registered and hosted in the system's ActiveX container, driven by late binding as
// a host drives it: open a file through the real dialog, verify, change the column order, import.
#include "ControlBench.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <thread>
#include <vector>

#include "runtime/Exception.h"
#include "runtime/Interface.h"
#include "runtime/Variant.h"
#include "support/Bench.h"

#include <dlgs.h>

namespace {

// Hosts the built control in a window and times its methods through IDispatch. THostedControl
// registers the library, creates the container and pushes the texts; MeasureControl then opens,
// verifies, reorders and imports through Call. DoOpenFile blocks in its dialog on the calling
// thread, so TOpenAnswer fills in the file name from a second thread. Imports hand rows over,
// which is why the file is opened again before each full import and before the batches.
constexpr CLSID ViewClsid = detail::ParseGuid("13C9C48C-94FE-4073-9772-692432785B1C");

// Cuts the program's path at its last backslash twice and adds bin: C:\x\out\bench.exe gives
// C:\x\bin\. The program must therefore lie at least one folder below the root.
String BinFolder() {
    String path(MAX_PATH, L'\0');
    path.resize(::GetModuleFileNameW(nullptr, path.data(), MAX_PATH));
    for (int i = 0; i < 2; ++i) path.resize(path.rfind(L'\\'));
    return path + L"\\bin\\";
}

TVariant Call(IDispatch* object, StringView name, std::initializer_list<TVariant> args = {}) {
    // GetIDsOfNames takes a writable, null-terminated name, which a StringView does not offer.
    String n(name);
    LPOLESTR names[] = {n.data()};
    DISPID id = 0;
    if (FAILED(object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id))) throw Exception(L"no member " + n);
    // DISPPARAMS expects the last argument first. These are plain VARIANT structures that are not
    // cleared here; args goes on owning their contents during the call.
    std::vector<VARIANT> reversed;
    for (auto it = std::rbegin(args); it != std::rend(args); ++it) reversed.push_back(it->Get());
    DISPPARAMS params{reversed.data(), nullptr, UINT(reversed.size()), 0};
    TVariant result;
    if (FAILED(object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, result.Put(), nullptr,
                              nullptr)))
        throw Exception(L"call of " + n + L" failed");
    return result;
}

void Pump(int ms) {
    // The difference of ticks is read as signed, so the wait survives the counter's wrap: with end
    // at 5 and the clock at 0xFFFFFFF0 it is -21, and the loop goes on. The body runs at least
    // once, even for 0 ms.
    const DWORD end = ::GetTickCount() + DWORD(ms);
    do {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        ::Sleep(2);
    } while (int(::GetTickCount() - end) < 0);
}

// EnumWindows callback: stores the first visible, enabled dialog of this process through param,
// and returns FALSE to end the search. #32770 is the system's window class for dialogs. A dialog
// disabled by a message box above it is passed over.
BOOL CALLBACK FindFileDialog(HWND wnd, LPARAM param) {
    DWORD process = 0;
    ::GetWindowThreadProcessId(wnd, &process);
    wchar_t name[16];
    if (process != ::GetCurrentProcessId() || !::IsWindowVisible(wnd) || !::IsWindowEnabled(wnd) ||
        ::GetClassNameW(wnd, name, 16) == 0 || String(name) != L"#32770")
        return TRUE;
    *reinterpret_cast<HWND*>(param) = wnd;
    return FALSE;
}

// Answers the next open dialog with a file name from a thread of its own, and notes when it pressed OK,
// so that the time a user spends in the dialog is not counted as the control's.
class TOpenAnswer {
public:
    explicit TOpenAnswer(String file)
        : FFile(std::move(file)), FThread([this](const std::stop_token& stop) { Watch(stop); }) {}
    // Stays 0 until OK has been pressed; after a repeated press it holds the time of the last one.
    double Clicked() const { return FClicked.load(); }

private:
    // A dialog still open a while after its answer missed it (pressed before it was ready): again.
    void Watch(const std::stop_token& stop) {
        HWND answered = nullptr;
        DWORD seen = 0, pressed = 0;
        while (!stop.stop_requested()) {
            HWND dialog = nullptr;
            ::EnumWindows(FindFileDialog, reinterpret_cast<LPARAM>(&dialog));
            // The file name field differs between dialog styles: a combo box cmb13, whose direct
            // Edit child is preferred to the combo itself, or else the plain edit field edt1.
            HWND combo = dialog ? ::GetDlgItem(dialog, cmb13) : nullptr;
            HWND box = combo ? ::FindWindowExW(combo, nullptr, L"Edit", nullptr) : nullptr;
            if (!box) box = combo;
            if (!box && dialog) box = ::GetDlgItem(dialog, edt1);
            HWND ok = dialog ? ::GetDlgItem(dialog, IDOK) : nullptr;
            const DWORD now = ::GetTickCount();
            // A dialog must have been there for 100 ms before it is answered, and the same one is
            // answered again after 1500 ms. Seen at tick 1000, it is pressed from 1100 on and, if
            // still open, from 2600 on. Losing sight of the fields restarts the first wait.
            if (!box || !ok) {
                seen = 0;
            } else if (seen == 0) {
                seen = now;
            } else if (now - seen >= 100 && (dialog != answered || now - pressed >= 1500)) {
                // The time limit keeps a hung dialog from holding this thread, which the
                // destructor has to join.
                DWORD_PTR ignored;
                ::SendMessageTimeoutW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(FFile.c_str()), SMTO_ABORTIFHUNG,
                                      2000, &ignored);
                // Noted before the click is posted, so that everything the click sets off counts
                // as the control's time.
                FClicked = bench::Seconds();
                ::PostMessageW(ok, BM_CLICK, 0, 0);
                answered = dialog;
                pressed = now;
            }
            ::Sleep(5);
        }
    }

    String FFile;
    std::atomic<double> FClicked{0};
    // Must stay the last member: the thread starts once FFile and FClicked exist, and on
    // destruction it is stopped and joined before they go.
    std::jthread FThread;
};

class THostedControl {
public:
    explicit THostedControl(const TControlTexts& texts) {
        FLibrary = ::LoadLibraryW((BinFolder() + L"VanteronOCX.ocx").c_str());
        if (!FLibrary) throw Exception(L"VanteronOCX.ocx not found");
        auto reg = reinterpret_cast<HRESULT(WINAPI*)()>(::GetProcAddress(FLibrary, "DllRegisterServer"));
        if (!reg || reg() != S_OK) throw Exception(L"the control did not register");
        HMODULE atl = ::LoadLibraryW(L"atl.dll");
        // Static, so the window class is set up once although a host is made for each file size.
        static const bool container = atl && reinterpret_cast<BOOL(WINAPI*)()>(::GetProcAddress(atl, "AtlAxWinInit"))();
        if (!container) throw Exception(L"no ActiveX container");
        // AtlAxWin takes the window text as the ProgID of the control to create, so registration
        // must have succeeded before this.
        FWindow = ::CreateWindowExW(0, L"AtlAxWin", L"Vanteron.VanteronView", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20,
                                    760, 520, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
        Pump(300);
        using TGetControl = HRESULT(WINAPI*)(HWND, IUnknown**);
        auto get = reinterpret_cast<TGetControl>(::GetProcAddress(atl, "AtlAxGetControl"));
        Ref<IUnknown> control;
        if (!FWindow || !get || get(FWindow, control.Put()) != S_OK) throw Exception(L"the control is not hosted");
        FControl = control.As<IDispatch>();
        for (const auto& [method, text] : texts) Call(FControl.Get(), method, {TVariant(StringView(text))});
    }
    // The control is released before its window goes, and the messages this causes are handled
    // before the registration is removed.
    ~THostedControl() {
        FControl = {};
        if (FWindow) ::DestroyWindow(FWindow);
        Pump(100);
        if (auto unreg = reinterpret_cast<HRESULT(WINAPI*)()>(::GetProcAddress(FLibrary, "DllUnregisterServer")))
            unreg();
    }
    IDispatch* Control() { return FControl.Get(); }

    // DoOpenFile through its dialog; the seconds from the dialog's OK to the call's return.
    double Open(const String& file) {
        // Has to run before the call, which does not return until the dialog is closed.
        TOpenAnswer answer(file);
        const String loaded = Call(Control(), L"DoOpenFile", {L"卡片文件 (*.csv)|*.csv"}).ToString();
        const double stop = bench::Seconds();
        if (loaded.find(L"&FN") == String::npos) throw Exception(L"the file was not opened: " + loaded);
        return stop - answer.Clicked();
    }

private:
    HMODULE FLibrary = nullptr;
    HWND FWindow = nullptr;
    Ref<IDispatch> FControl;
};

double Timed(const std::function<void()>& job) {
    const double start = bench::Seconds();
    job();
    return bench::Seconds() - start;
}

// The data lines of an import text: everything after its header line.
int DataLines(const String& csv, std::vector<String>* keys) {
    int lines = 0;
    size_t at = csv.find(L"\r\n");
    // A closing line break adds no empty line: "h\r\na,1\r\nb,2\r\n" gives 2 lines with the keys a
    // and b, and a header alone gives 0. Quotes are not interpreted, so no field may contain a
    // line break, nor the first field a comma.
    while (at != String::npos && at + 2 < csv.size()) {
        const size_t next = csv.find(L"\r\n", at + 2);
        if (keys) {
            const String line = csv.substr(at + 2, next == String::npos ? String::npos : next - at - 2);
            keys->push_back(line.substr(0, line.find(L',')));
        }
        ++lines;
        at = next;
    }
    return lines;
}

} // namespace

TControlRun MeasureControl(const TControlTexts& texts, const String& rowsFile, int batch) {
    THostedControl host(texts);
    IDispatch* control = host.Control();
    TControlRun run;
    run.open = run.verify = run.order = run.importAll = run.drain = 1e300;
    for (int attempt = 0; attempt < 2; ++attempt) run.open = std::min(run.open, host.Open(rowsFile));
    for (int attempt = 0; attempt < 3; ++attempt)
        run.verify =
            std::min(run.verify, Timed([&] { run.valid = std::stoi(Call(control, L"DoVerify", {L""}).ToString()); }));
    // Between two orders whose categories take turns row by row, every line changes its visibility.
    Call(control, L"DoSetColumnOrder", {L"通用设备"});
    // Two changes are made per attempt, which brings the order back to where it began; half the
    // time is one change.
    for (int attempt = 0; attempt < 3; ++attempt)
        run.order = std::min(run.order, Timed([&] {
                                            Call(control, L"DoSetColumnOrder", {L"房屋及车辆"});
                                            Call(control, L"DoSetColumnOrder", {L"通用设备"});
                                        }) / 2);
    Call(control, L"DoSetColumnOrder", {L"全部"});
    for (int attempt = 0; attempt < 3; ++attempt) {
        host.Open(rowsFile);
        run.importAll = std::min(
            run.importAll,
            Timed([&] { run.importedAll = DataLines(Call(control, L"DoImport", {INT_MAX}).ToString(), nullptr); }));
    }
    host.Open(rowsFile);
    std::vector<String> keys;
    // Ends at the first import without data lines. That last call is timed but not counted as a
    // batch.
    run.drain = Timed([&] {
        while (DataLines(Call(control, L"DoImport", {batch}).ToString(), &keys) > 0) ++run.batches;
    });
    run.drained = int(keys.size());
    // std::unique only drops neighbours, so equal keys must be brought together first. Keys a, b,
    // a give drained 3 but distinct 2, which shows a row handed over twice.
    std::sort(keys.begin(), keys.end());
    run.distinct = int(std::unique(keys.begin(), keys.end()) - keys.begin());
    return run;
}
