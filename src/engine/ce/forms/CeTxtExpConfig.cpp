/*
 * Shows the import engine's file name and title switch and carries them back to the engine.
 * CheckSucceed is the centre: it stores the settings, probes the file on the device in a short
 * session of its own, and only then has the engine load it. The form keeps a counted reference to
 * the engine from SetEngine on, and without one the check fails and Update does nothing.
 */
#include "engine/ce/forms/CeTxtExpConfig.h"

#include "engine/ce/RemoteApi.h"
#include "engine/text/forms/FormKit.h"
#include "runtime/MessageBox.h"
#include "runtime/StrUtils.h"

namespace {
// A box over the active window; the focus goes back where it was, as a host's plain window would
// otherwise keep it.
void Warn(StringView text) {
    // The focus is remembered before the box takes it. The window may be gone or hidden by the
    // time the box closes, hence the tests before it is given back.
    HWND focus = ::GetFocus();
    ShowMessageBox(text, L"警告", MB_OK | MB_ICONWARNING);
    if (focus && ::IsWindow(focus) && ::IsWindowVisible(focus)) ::SetFocus(focus);
}
} // namespace

TCeTxtExpConfig::TCeTxtExpConfig() {
    SetCaption(L"WinCe设备文件导入");
    Panel = Place(new TPanel(this), this, 0, 0, 500, 210);
    Panel->SetAlign(TAlign::Client);
    Panel->SetBevelOuter(TBevelCut::None);
    Panel->SetBevelInner(TBevelCut::None);
    fileNameEdit = new TEdit(this);
    Label = PlaceLabel(Panel, L"文件名：", fileNameEdit, 16, 27, 60);
    Place(fileNameEdit, Panel, 80, 24, 404, 21);
    fileNameEdit->SetTabStop(true);
    cbHasTitle = Place(new TCheckBox(this), Panel, 80, 56, 200, 17);
    cbHasTitle->SetCaption(L"包含标题行");
    cbHasTitle->SetTabStop(true);
}

TCeTxtExpConfig::~TCeTxtExpConfig() { BeginDestroy(); }

void TCeTxtExpConfig::SetEngine(TCeTxtImPort& engine) {
    FEngine = Ref<TCeTxtImPort>(&engine);
    fileNameEdit->SetText(FromAnsi(engine.FileName()));
    cbHasTitle->SetChecked(engine.HasTitle());
}

Ref<ITransEngine> TCeTxtExpConfig::GetEngine() { return FEngine ? Ref<ITransEngine>(FEngine.Get()) : nullptr; }

bool TCeTxtExpConfig::Init(HWND parent, int32_t mode) {
    TCustomConfig::Init(parent, mode);
    SetPages({0});
    return true;
}

void TCeTxtExpConfig::ShowPage(int32_t) {
    SendStatus(FEngine.Get(), L"导入配置", L"请设置存放数据的文件名及是否包含列标题。");
    // The focus moves to the edit only when it is already somewhere in this form, so showing the
    // page does not take it from the host's other windows.
    HWND focus = ::GetFocus();
    if (focus && (focus == FHandle || ::IsChild(FHandle, focus)) && !fileNameEdit->Focused()) fileNameEdit->SetFocus();
}

bool TCeTxtExpConfig::ProbeDeviceFile(StringView name) {
    const RuvRAPI::TFunctions* api = RuvRAPI::Api();
    // No message is sent here; the caller's warning already speaks of the driver.
    if (!api) return false;
    // Declared before the file, so that the file is closed while the session still stands.
    RuvRAPI::TSession session(*api);
    if (!session.Ok()) {
        if (Ref<ITransEvents> events = Ref<ITransEngine>(FEngine.Get()).As<ITransEvents>())
            events->Message(MessageKind::Error + MessageKind::Engine, ToAnsi(SysErrorMessage(api->CeGetLastError())));
        return false;
    }
    try {
        TRApiStream file(name, FileMode::OpenRead | FileMode::ShareDenyWrite);
        return true;
    } catch (const Exception&) {
        // Only the yes or no matters to the caller; the exception's text is dropped in favour of
        // its own warning.
        return false;
    }
}

bool TCeTxtExpConfig::CheckSucceed() {
    if (!FEngine) return false;
    const String name = Trim(fileNameEdit->Text());
    if (name.empty()) {
        Tell(L"请指定导入文件名", 0);
        fileNameEdit->SetFocus();
        return false;
    }
    // Runs before the probe, so the engine keeps the name typed even when the file is not found.
    Update();
    if (!ProbeDeviceFile(name)) {
        Warn(L"无法找到数据存放文件,请检查驱动程序是否安装\r\n正确或者数据文件是否存在");
        fileNameEdit->SetFocus();
        return false;
    }
    FEngine->Init(EngineKind::Import); // a file checked again is read afresh from the device
    // The title switch must already be in the engine here, since the load decides by it how to
    // take the first line.
    FEngine->First();
    Update();
    return true;
}

void TCeTxtExpConfig::Update() {
    if (!FEngine) return;
    FEngine->SetHasTitle(cbHasTitle->Checked());
    FEngine->SetDeviceFile(ToAnsi(Trim(fileNameEdit->Text())));
}
