// All four shipped libraries in one host process, round after round: a control is created, fed the
// sample cards through its open dialog, verified and emptied; the server reads a text file and writes
// it back; both engine libraries are driven through their exports. Memory, handles, GDI and window
// objects must stay flat, and every library must unload when the host lets it go.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "Transport.h"
#include "Vanteron_TLB.h"
#include "com/ComBstr.h"
#include "engine/framework/OptionPairs.h"
#include "engine/framework/Options.h"
#include "runtime/Interface.h"
#include "runtime/Stream.h"
#include "support/DialogWatcher.h"
#include "support/Files.h"
#include "support/Probes.h"

#include "support/TempFolder.h"
#include <commdlg.h>

namespace {
String SampleText(StringView name) { return FromGbk(ReadFileBytes(ExampleFile(name))); }

template <class F> F Export(HMODULE module, const char* name) {
    return reinterpret_cast<F>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
}

// What the process holds at one moment.
struct TUsage {
    size_t PrivateBytes = ::CommittedPrivateBytes();
    int Handles = KernelHandleCount(), Gdi = GdiObjectCount(), Windows = ProcessWindowCount();
};

class TSoak {
public:
    TSoak() {
        for (int i = 0; i < 4; ++i) {
            FModules[i] = ::LoadLibraryW(Argument(i + 1).c_str());
            EXPECT_TRUE(FModules[i]) << ToUtf8(Argument(i + 1));
        }
        const AnsiString assets = ToGbk(L"编号,名称,数量\r\nA001,办公桌,5\r\nA002,椅子,0\r\nA003,東芝笔记本,3\r\n");
        TFileStream file(FFolder.File(L"assets.txt"), FileMode::Create);
        file.WriteBuffer(assets.data(), int32_t(assets.size()));
    }
    ~TSoak() {
        for (HMODULE m : FModules)
            if (m) ::FreeLibrary(m);
    }

    HMODULE Ocx() const { return FModules[0]; }
    HMODULE Server() const { return FModules[1]; }
    HMODULE TextEngine() const { return FModules[2]; }
    HMODULE DeviceEngine() const { return FModules[3]; }

    // One round through every library; each step checks its result, so a round that goes wrong fails.
    void Round() {
        ControlRound();
        ServerRound();
        EngineRound();
    }

    // Runs one step alone, warmed up first, and gives the kernel handles it leaves behind.
    int HandlesLeftBy(void (TSoak::*step)(), int rounds) {
        for (int i = 0; i < 3; ++i) (this->*step)();
        const int before = KernelHandleCount();
        for (int i = 0; i < rounds; ++i) (this->*step)();
        return KernelHandleCount() - before;
    }

    // Lets the libraries go: each must agree and unload. The server lets go of the engine libraries
    // when it agrees, so they go with the host's own references, while the server is still loaded.
    void Release() {
        using TCanUnload = HRESULT(__stdcall*)();
        EXPECT_EQ(Export<TCanUnload>(Ocx(), "DllCanUnloadNow")(), S_OK);
        EXPECT_EQ(Export<TCanUnload>(Server(), "DllCanUnloadNow")(), S_OK);
        const wchar_t* names[] = {L"VanteronOCX.ocx", L"QORTransport.dll", L"Plenvo.dll", L"CePlenvo.dll"};
        for (int i : {2, 3, 0, 1}) {
            ::FreeLibrary(FModules[i]);
            FModules[i] = nullptr;
            EXPECT_FALSE(::GetModuleHandleW(names[i])) << ToUtf8(names[i]) << " stays loaded";
        }
    }

    void ControlRound() {
        using TGetClassObject = HRESULT(__stdcall*)(REFCLSID, REFIID, void**);
        Ref<IClassFactory> factory;
        ASSERT_EQ(Export<TGetClassObject>(Ocx(), "DllGetClassObject")(__uuidof(VanteronView), IID_IClassFactory,
                                                                      factory.PutVoid()),
                  S_OK);
        Ref<IVanteronView> view;
        ASSERT_EQ(factory->CreateInstance(nullptr, __uuidof(IVanteronView), view.PutVoid()), S_OK);
        const struct {
            HRESULT (__stdcall IVanteronView::*Push)(BSTR, BSTR*);
            const wchar_t* File;
        } pushed[] = {{&IVanteronView::DoSetStructure, L"cards/structure.csv"},
                      {&IVanteronView::DoSetBasedata, L"cards/basedata.csv"},
                      {&IVanteronView::DoSetSysParams, L"cards/sysparams.csv"},
                      {&IVanteronView::DoSetTemplateSets, L"cards/templates.csv"},
                      {&IVanteronView::DoSetInstruction, L"cards/program.csv"}};
        for (const auto& p : pushed) {
            ComBstr result;
            ASSERT_EQ((view.Get()->*p.Push)(ComBstr(SampleText(p.File)).Get(), result.Put()), S_OK);
        }
        FWatcher.AnswerFile(ExampleFile(L"cards/cards.csv"));
        ComBstr opened, verified, imported;
        ASSERT_EQ(view->DoOpenFile(ComBstr(L"CSV文件(*.csv)|*.csv").Get(), opened.Put()), S_OK);
        // Twelve rows; the sample's first column is a running number that the card does not know.
        ASSERT_EQ(opened.ToString().substr(0, 4), L"12\r\n") << ToUtf8(opened.ToString());
        ASSERT_EQ(view->DoVerify(nullptr, verified.Put()), S_OK);
        ASSERT_EQ(view->DoImport(1000, imported.Put()), S_OK);
        // The header and the four valid sample rows.
        const String rows = imported.ToString();
        ASSERT_EQ(std::count(rows.begin(), rows.end(), L'\n'), 5) << ToUtf8(rows);
        ASSERT_TRUE(FWatcher.Seen().size() == FDialogs + 1) << "a message box came up";
        FDialogs = FWatcher.Seen().size();
    }

    // The system's open dialog alone, answered as the control's is: under Wine it keeps a kernel handle
    // each time a file is chosen, which the control's rounds then keep as well.
    void DialogRound() {
        FWatcher.AnswerFile(ExampleFile(L"cards/cards.csv"));
        wchar_t name[MAX_PATH] = {};
        OPENFILENAMEW dialog{};
        dialog.lStructSize = sizeof dialog;
        dialog.lpstrFilter = L"CSV\0*.csv\0";
        dialog.lpstrFile = name;
        dialog.nMaxFile = MAX_PATH;
        dialog.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST;
        ASSERT_TRUE(::GetOpenFileNameW(&dialog));
        FDialogs = FWatcher.Seen().size();
    }

    void ServerRound() {
        using TGetDataTrans = HRESULT(__stdcall*)(IDataTrans**);
        Ref<IDataTrans> trans;
        ASSERT_EQ(Export<TGetDataTrans>(Server(), "GetDataTrans")(trans.Put()), S_OK);
        const AnsiString read =
            Options({{L"导入引擎名称", ToAnsi(L"文本文件")},
                     {L"导入引擎配置", Options({{L"文件名", ToAnsi(FFolder.File(L"assets.txt"))},
                                                {L"列分隔符", ToAnsi(L"逗号")},
                                                {L"跳过行数", "1"}})},
                     {L"导出引擎名称", ToAnsi(L"Qor盘点")},
                     {L"导出引擎配置", Options({{L"数据列", ToAnsi(L"编号,名称,数量")}})},
                     {L"脚本解释器", ToAnsi(L"赋值公式")},
                     {L"传输脚本", "Filter=VAL(Import(2)) > 0\r\nExport(0)=Import(0)\r\nExport(1)=Import(1)\r\n"
                                   "Export(2)=Import(2)"}});
        ComBstr records;
        ASSERT_EQ(trans->ReadData(ComBstr(FromAnsi(read)).Get(), records.Put()), S_OK);
        const String fs = L"\x03\x1D", rs = L"\x03\x1E";
        ASSERT_EQ(records.ToString(),
                  L"A001" + fs + L"办公桌" + fs + L"5" + rs + L"A003" + fs + L"東芝笔记本" + fs + L"3");

        const AnsiString write =
            Options({{L"导出引擎名称", ToAnsi(L"文本文件")},
                     {L"导出引擎配置", Options({{L"文件名", ToAnsi(FFolder.File(L"out.txt"))},
                                                {L"列分隔符", ToAnsi(L"竖线")},
                                                {L"数据列", ToAnsi(L"编号,名称,数量")}})},
                     {L"脚本解释器", ToAnsi(L"赋值公式")},
                     {L"传输脚本", "Export(0)=Import(0)\r\nExport(1)=Import(1)\r\nExport(2)=Import(2)"}});
        VARIANT_BOOL written = VARIANT_FALSE;
        ASSERT_EQ(trans->WriteData(ComBstr(FromAnsi(write)).Get(), ComBstr(L"title" + rs + records.ToString()).Get(),
                                   &written),
                  S_OK);
        ASSERT_EQ(written, VARIANT_TRUE);
    }

    void EngineRound() {
        using TInit = int32_t(__stdcall*)(int32_t, void**);
        using TOne = int32_t(__stdcall*)(void*);
        using TSetOptions = int32_t(__stdcall*)(void*, const char*);
        void* engine = nullptr;
        HMODULE text = TextEngine();
        ASSERT_EQ(Export<TInit>(text, "EngineInit")(1, &engine), 0);
        const AnsiString options =
            Options({{L"文件名", ToAnsi(FFolder.File(L"out.txt"))}, {L"列分隔符", ToAnsi(L"竖线")}});
        EXPECT_EQ(Export<TSetOptions>(text, "EngineSetOptions")(engine, options.c_str()), 0);
        int records = 0;
        for (Export<TOne>(text, "MoveFirst")(engine); !Export<TOne>(text, "IsEof")(engine);
             Export<TOne>(text, "MoveNext")(engine))
            ++records;
        EXPECT_EQ(records, 2);
        Export<TOne>(text, "EngineFina")(engine);

        // The device engine without a device library: it fails to open and says so, and goes cleanly.
        HMODULE device = DeviceEngine();
        engine = nullptr;
        ASSERT_EQ(Export<TInit>(device, "EngineInit")(1, &engine), 0);
        Export<TSetOptions>(device, "EngineSetOptions")(engine, options.c_str());
        Export<TOne>(device, "MoveFirst")(engine);
        Export<TOne>(device, "EngineFina")(engine);
    }

private:
    HMODULE FModules[4] = {};
    TTempFolder FFolder;
    TDialogWatcher FWatcher;
    size_t FDialogs = 0;
};
} // namespace

TEST(Soak, NoStepLeavesAHandle) {
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    {
        TSoak soak;
        const int dialog = soak.HandlesLeftBy(&TSoak::DialogRound, 10);
        EXPECT_EQ(soak.HandlesLeftBy(&TSoak::ControlRound, 10), dialog) << "the control";
        EXPECT_EQ(soak.HandlesLeftBy(&TSoak::ServerRound, 10), 0) << "the server";
        EXPECT_EQ(soak.HandlesLeftBy(&TSoak::EngineRound, 10), 0) << "the engines";
        soak.Release();
    }
    ::CoUninitialize();
}

TEST(Soak, TwoHundredRoundsLeaveTheProcessAsTheyFoundIt) {
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    {
        TSoak soak;
        // The first rounds fill the caches that live as long as the libraries (fonts, classes, pools).
        for (int i = 0; i < 20; ++i) ASSERT_NO_FATAL_FAILURE(soak.Round());
        const TUsage before;
        for (int i = 0; i < 180; ++i) ASSERT_NO_FATAL_FAILURE(soak.Round()) << "round " << 20 + i;
        const TUsage after;
        const int dialogs = soak.HandlesLeftBy(&TSoak::DialogRound, 180);
        std::printf("after 20 and 200 rounds: %u and %u committed private bytes, %d and %d handles, %d and %d GDI "
                    "objects, %d and %d windows\n",
                    unsigned(before.PrivateBytes), unsigned(after.PrivateBytes), before.Handles, after.Handles,
                    before.Gdi, after.Gdi, before.Windows, after.Windows);
        ASSERT_GT(before.PrivateBytes, 0u);
        ASSERT_GT(before.Handles, 0);
        ASSERT_GT(before.Gdi, 0);
        // 1 MB over 180 rounds would be some 5 KB a round: a leak of one row, form or engine shows.
        EXPECT_LT(after.PrivateBytes, before.PrivateBytes + 1024 * 1024);
        EXPECT_LE(after.Handles, before.Handles + dialogs + 2) << dialogs << " kept by the system's dialog alone";
        EXPECT_LE(after.Gdi, before.Gdi);
        EXPECT_LE(after.Windows, before.Windows);
        soak.Release();
    }
    ::CoUninitialize();
}
