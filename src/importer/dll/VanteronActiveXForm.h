// The card importer control: a form whose only child is the importer frame, the form's properties,
// the host's twelve methods and the form's events passed on to the host's sink.
#pragma once

#include <functional>
#include <memory>

#include <objsafe.h>

#include "Vanteron_TLB.h"
#include "com/site/OleControl.h"
#include "importer/frame/VanteronGridFrame.h"

// The control's form: a form without a caption whose border the host chooses.
class TVanteronForm : public TForm {
public:
    using TForm::TForm;
    TxActiveFormBorderStyle AxBorderStyle() const noexcept { return FAxBorderStyle; }
    // Changes the border of the window in place: the container keeps the window it knows.
    void SetAxBorderStyle(TxActiveFormBorderStyle style);

    void WndProc(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;

private:
    static void BorderBits(TxActiveFormBorderStyle style, DWORD& bits, DWORD& exBits);
    TxActiveFormBorderStyle FAxBorderStyle = afbNone;
};

class TVanteronView : public TActiveXControl<IVanteronView, VanteronView, IVanteronViewEvents>, public IObjectSafety {
    using Base = TActiveXControl<IVanteronView, VanteronView, IVanteronViewEvents>;

public:
    TVanteronView();
    ~TVanteronView() override;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override { return Base::QueryInterface(iid, out); }
    ULONG STDMETHODCALLTYPE AddRef() override { return Base::AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return Base::Release(); }

    TFrameVanteronGrid& CardFrame() noexcept { return *FCardFrame; }

    // IObjectSafety: every interface of the control is safe for untrusted callers and data.
    HRESULT STDMETHODCALLTYPE GetInterfaceSafetyOptions(REFIID riid, DWORD* supported, DWORD* enabled) override;
    HRESULT STDMETHODCALLTYPE SetInterfaceSafetyOptions(REFIID riid, DWORD mask, DWORD enabled) override;

    // The container closes the control: the host hears OnDestroy while its sink is still connected.
    HRESULT STDMETHODCALLTYPE Close(DWORD saveOption) override;

    // IVanteronView: the form's properties.
    HRESULT STDMETHODCALLTYPE get_Visible(VARIANT_BOOL* Value) override;
    HRESULT STDMETHODCALLTYPE put_Visible(VARIANT_BOOL Value) override;
    HRESULT STDMETHODCALLTYPE get_AutoScroll(VARIANT_BOOL* Value) override;
    HRESULT STDMETHODCALLTYPE put_AutoScroll(VARIANT_BOOL Value) override;
    HRESULT STDMETHODCALLTYPE get_AutoSize(VARIANT_BOOL* Value) override;
    HRESULT STDMETHODCALLTYPE put_AutoSize(VARIANT_BOOL Value) override;
    HRESULT STDMETHODCALLTYPE get_AxBorderStyle(TxActiveFormBorderStyle* Value) override;
    HRESULT STDMETHODCALLTYPE put_AxBorderStyle(TxActiveFormBorderStyle Value) override;
    HRESULT STDMETHODCALLTYPE get_Caption(BSTR* Value) override;
    HRESULT STDMETHODCALLTYPE put_Caption(BSTR Value) override;
    HRESULT STDMETHODCALLTYPE get_Color(OLE_COLOR* Value) override;
    HRESULT STDMETHODCALLTYPE put_Color(OLE_COLOR Value) override;
    HRESULT STDMETHODCALLTYPE get_Font(IFontDisp** Value) override;
    HRESULT STDMETHODCALLTYPE put_Font(IFontDisp* Value) override;
    HRESULT STDMETHODCALLTYPE putref_Font(IFontDisp* Value) override;
    HRESULT STDMETHODCALLTYPE get_KeyPreview(VARIANT_BOOL* Value) override;
    HRESULT STDMETHODCALLTYPE put_KeyPreview(VARIANT_BOOL Value) override;
    HRESULT STDMETHODCALLTYPE get_PixelsPerInch(LONG* Value) override;
    HRESULT STDMETHODCALLTYPE put_PixelsPerInch(LONG Value) override;
    HRESULT STDMETHODCALLTYPE get_PrintScale(TxPrintScale* Value) override;
    HRESULT STDMETHODCALLTYPE put_PrintScale(TxPrintScale Value) override;
    HRESULT STDMETHODCALLTYPE get_Scaled(VARIANT_BOOL* Value) override;
    HRESULT STDMETHODCALLTYPE put_Scaled(VARIANT_BOOL Value) override;
    HRESULT STDMETHODCALLTYPE get_Active(VARIANT_BOOL* Value) override;
    HRESULT STDMETHODCALLTYPE get_DropTarget(VARIANT_BOOL* Value) override;
    HRESULT STDMETHODCALLTYPE put_DropTarget(VARIANT_BOOL Value) override;
    HRESULT STDMETHODCALLTYPE get_HelpFile(BSTR* Value) override;
    HRESULT STDMETHODCALLTYPE put_HelpFile(BSTR Value) override;
    HRESULT STDMETHODCALLTYPE get_PopupMode(TxPopupMode* Value) override;
    HRESULT STDMETHODCALLTYPE put_PopupMode(TxPopupMode Value) override;
    HRESULT STDMETHODCALLTYPE get_ScreenSnap(VARIANT_BOOL* Value) override;
    HRESULT STDMETHODCALLTYPE put_ScreenSnap(VARIANT_BOOL Value) override;
    HRESULT STDMETHODCALLTYPE get_SnapBuffer(LONG* Value) override;
    HRESULT STDMETHODCALLTYPE put_SnapBuffer(LONG Value) override;
    HRESULT STDMETHODCALLTYPE get_DockSite(VARIANT_BOOL* Value) override;
    HRESULT STDMETHODCALLTYPE put_DockSite(VARIANT_BOOL Value) override;
    HRESULT STDMETHODCALLTYPE get_DoubleBuffered(VARIANT_BOOL* Value) override;
    HRESULT STDMETHODCALLTYPE put_DoubleBuffered(VARIANT_BOOL Value) override;
    HRESULT STDMETHODCALLTYPE get_AlignDisabled(VARIANT_BOOL* Value) override;
    HRESULT STDMETHODCALLTYPE get_MouseInClient(VARIANT_BOOL* Value) override;
    HRESULT STDMETHODCALLTYPE get_VisibleDockClientCount(LONG* Value) override;
    HRESULT STDMETHODCALLTYPE get_ParentDoubleBuffered(VARIANT_BOOL* Value) override;
    HRESULT STDMETHODCALLTYPE put_ParentDoubleBuffered(VARIANT_BOOL Value) override;
    HRESULT STDMETHODCALLTYPE get_UseDockManager(VARIANT_BOOL* Value) override;
    HRESULT STDMETHODCALLTYPE put_UseDockManager(VARIANT_BOOL Value) override;
    HRESULT STDMETHODCALLTYPE get_Enabled(VARIANT_BOOL* Value) override;
    HRESULT STDMETHODCALLTYPE put_Enabled(VARIANT_BOOL Value) override;
    HRESULT STDMETHODCALLTYPE get_ExplicitLeft(LONG* Value) override;
    HRESULT STDMETHODCALLTYPE get_ExplicitTop(LONG* Value) override;
    HRESULT STDMETHODCALLTYPE get_ExplicitWidth(LONG* Value) override;
    HRESULT STDMETHODCALLTYPE get_ExplicitHeight(LONG* Value) override;
    HRESULT STDMETHODCALLTYPE get_AlignWithMargins(VARIANT_BOOL* Value) override;
    HRESULT STDMETHODCALLTYPE put_AlignWithMargins(VARIANT_BOOL Value) override;
    HRESULT STDMETHODCALLTYPE get_ParentCustomHint(VARIANT_BOOL* Value) override;
    HRESULT STDMETHODCALLTYPE put_ParentCustomHint(VARIANT_BOOL Value) override;

    // IVanteronView: the host's methods.
    HRESULT STDMETHODCALLTYPE DoSetStructure(BSTR csv, BSTR* Value) override;
    HRESULT STDMETHODCALLTYPE DoSetBasedata(BSTR csv, BSTR* Value) override;
    HRESULT STDMETHODCALLTYPE DoOpenFile(BSTR fileName, BSTR* Value) override;
    HRESULT STDMETHODCALLTYPE DoSaveFile(BSTR fileName, BSTR* Value) override;
    HRESULT STDMETHODCALLTYPE DoSetInstruction(BSTR csv, BSTR* Value) override;
    HRESULT STDMETHODCALLTYPE DoSetColumnOrder(BSTR order, BSTR* Value) override;
    HRESULT STDMETHODCALLTYPE DoVerify(BSTR csv, BSTR* Value) override;
    HRESULT STDMETHODCALLTYPE DoImport(LONG maxCount, BSTR* Value) override;
    HRESULT STDMETHODCALLTYPE DoDelete(LONG maxCount, BSTR* Value) override;
    HRESULT STDMETHODCALLTYPE DoExportMsg(BSTR fileName, BSTR* Value) override;
    HRESULT STDMETHODCALLTYPE DoSetTemplateSets(BSTR csv, BSTR* Value) override;
    HRESULT STDMETHODCALLTYPE DoSetSysParams(BSTR csv, BSTR* Value) override;

protected:
    TCustomForm& Form() override { return *FForm; }
    void Loaded() override;
    HRESULT QueryMore(REFIID iid, void** out) override;

private:
    // The shell of every host method: the body sets the result; an error of ours is shown in a box and
    // the call still succeeds with the result as far as it was set.
    HRESULT HostMethod(BSTR* result, const std::function<void(String& result)>& body);
    // A pushed text read by a new helper and handed to one frame method.
    HRESULT PushText(BSTR csv, BSTR* result, void (TFrameVanteronGrid::*load)(TCSVHelper&));
    void HookFormEvents();
    void Fire(DISPID id) { FireEvent(id); }

    // The form's settings that only the host reads back.
    struct TFormSettings {
        bool AutoScroll = false, AutoSize = false, Scaled = true, DropTarget = false, ScreenSnap = false;
        bool DockSite = false, DoubleBuffered = false, ParentDoubleBuffered = false, UseDockManager = false;
        bool AlignWithMargins = false, ParentCustomHint = true;
        TxPrintScale PrintScale = poProportional;
        TxPopupMode PopupMode = pmNone;
        LONG PixelsPerInch = 96, SnapBuffer = 10;
        String HelpFile;
    };

    std::unique_ptr<TVanteronForm> FForm;
    TFrameVanteronGrid* FCardFrame; // a component of the form
    TFormSettings FSettings;
    bool FCreated = false; // OnCreate has been fired
};

// The library's start-up and shut-down, in their fixed order.
void StartVanteron();
void StopVanteron();
