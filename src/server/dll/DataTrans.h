// The COM object DataTrans: each method runs one piece of work on the caller's thread. The object owns
// one transfer frame; messages of a run are shown in message boxes.
#pragma once

#include <memory>

#include <objsafe.h>

#include "Transport.h"
#include "com/Dispatch.h"
#include "server/inmemory/QorEngine.h"
#include "server/transfer/RecordsText.h"
#include "server/transfer/TransFrame.h"

VT_UUID(IObjectSafety, "CB5BDC81-93C1-11CF-8F20-00805F2CD064")

// Shows every message of a run in a box captioned "提示", with the icon of its severity.
class TDataEvent : public ComObject<ITransEvents> {
public:
    void Message(int32_t kind, AnsiView text) override;
    void Status(AnsiView, AnsiView) override {}
    void Progress(uint8_t, int32_t, bool&) override {}
};

class TDataTrans : public TAutoObject<IDataTrans, DataTrans, IObjectSafety> {
public:
    // The first object of a process writes the embedded engine libraries and loads the engines.
    TDataTrans();
    ~TDataTrans() override;

    HRESULT STDMETHODCALLTYPE ReadData(BSTR configStr, BSTR* result) override;
    HRESULT STDMETHODCALLTYPE WriteData(BSTR configStr, BSTR dataStr, VARIANT_BOOL* result) override;
    HRESULT STDMETHODCALLTYPE BuildConfigStr(LONG transType, BSTR configStr, BSTR* result) override;
    HRESULT STDMETHODCALLTYPE BuildConfigAndReadData(BSTR* configStrs, BSTR fieldStr, BSTR* result) override;
    HRESULT STDMETHODCALLTYPE BuildConfigAndWriteData(BSTR* configStrs, BSTR dataStr, BSTR fieldStr,
                                                      BSTR* result) override;
    HRESULT STDMETHODCALLTYPE BuildReadConfigStr(BSTR configStrs, BSTR fieldStr, BSTR* result) override;
    HRESULT STDMETHODCALLTYPE BuildWriteConfigStr(BSTR configStrs, BSTR fieldStr, BSTR* result) override;

    HRESULT STDMETHODCALLTYPE GetInterfaceSafetyOptions(REFIID iid, DWORD* supported, DWORD* enabled) override;
    HRESULT STDMETHODCALLTYPE SetInterfaceSafetyOptions(REFIID iid, DWORD mask, DWORD enabled) override;

private:
    // The frame, with the caller's side fixed to a new in-memory engine for TransType 1 (import) or 2
    // (export); another TransType leaves it as it is.
    TTransFrame& GetFrame(int transType, StringView fieldStr);
    void Load(StringView configStr);
    bool LoadRuns(TTransFrame& frame, StringView configStr);
    // The frame's transfer into records text, or onto the export side from the caller's records, after
    // loading `configStr` when one is given; each answers whether it ran without an error.
    bool RunRead(TTransFrame& frame, TRecordsText& out, const String* configStr = nullptr);
    bool RunWrite(TTransFrame& frame, StringView dataStr, const String* configStr = nullptr);
    // The wizard with the scheme page over `schemes` as its first page; the page when it was confirmed.
    class TSchemeRun;
    // Configures (and, for the BuildConfigAnd* methods, runs) with the scheme page; kind 2 reads, 1 writes.
    HRESULT Schemes(int kind, BSTR* configStrs, BSTR schemes, BSTR dataStr, BSTR fieldStr, bool run, BSTR* result);
    // The message boxes of a run let the host's messages through, and with them a second call into
    // this object, which would close the frame under the run: it is refused.
    void BeginRun();

    bool FRunning = false;

    std::unique_ptr<TTransFrame> FFrame;
    Ref<TQorImport> FImport;
    Ref<TQorExport> FExport;
};

// Start-up and end of the library, in their fixed order. The end frees the engine libraries, so it
// runs only where the loader lock is not held; a start after it loads them again.
void StartServer();
void StopServer();
// At detach: forgets the engine libraries that are still loaded, without calling or freeing them, and
// on FreeLibrary, not at process exit, ends the rest of what the start-up made and takes down the
// library's windows and window classes.
void LeaveServer(bool processExit) noexcept;
