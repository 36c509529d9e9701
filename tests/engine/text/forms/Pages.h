// What the tests of the text engine's forms share: host windows for the pages to dock into, and an
// engine's pages docked on their first page.
#pragma once

#include "engine/text/forms/Forms.h"
#include "engine/text/forms/TxtConf.h"
#include "engine/text/forms/WriteConf.h"
#include "ui/Keys.h"

// A hidden top-level window of the host.
struct THostWindow {
    HWND Wnd =
        ::CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW, 0, 0, 520, 260, nullptr, nullptr, nullptr, nullptr);
    THostWindow() = default;
    THostWindow(const THostWindow&) = delete;
    THostWindow& operator=(const THostWindow&) = delete;
    ~THostWindow() { ::DestroyWindow(Wnd); }
};

// A visible top-level window of the host, in front, for pages driven with real keys.
struct TFrontHost {
    HWND Wnd = ::CreateWindowExW(WS_EX_CONTROLPARENT, L"STATIC", L"", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 120, 100,
                                 520, 250, nullptr, nullptr, nullptr, nullptr);
    TFrontHost() {
        ::ShowWindow(Wnd, SW_SHOW);
        ::SetForegroundWindow(Wnd);
        PumpUntil([&] { return ::GetForegroundWindow() == Wnd; }, 3000);
    }
    TFrontHost(const TFrontHost&) = delete;
    TFrontHost& operator=(const TFrontHost&) = delete;
    ~TFrontHost() { ::DestroyWindow(Wnd); }
};

// The form behind an engine's configuration interface.
template <class T> T* FormOf(const Ref<IEngineConfig>& config) {
    auto* object = static_cast<ComObject<IEngineConfig>*>(static_cast<IEngineConfig*>(config.Get()));
    return dynamic_cast<T*>(static_cast<TCustomConfig*>(object));
}

// A new engine's pages, docked into `host` on their first page; they close with the object.
template <class E, class F> struct TDockedPages {
    Ref<E> Engine = MakeRef<E>();
    Ref<IEngineConfig> Config;
    F* Form = nullptr;
    explicit TDockedPages(HWND host) {
        RegisterTextEngineForms();
        Config = Engine->GetConfig();
        Form = FormOf<F>(Config);
        Config->Init(host, 1);
        Config->First();
    }
    TDockedPages(const TDockedPages&) = delete;
    TDockedPages& operator=(const TDockedPages&) = delete;
    ~TDockedPages() { Config->Fina(); }
};
using TImportPages = TDockedPages<TTxtImport, TTxtConf>;
using TExportPages = TDockedPages<TTxtExport, TWriteConf>;
