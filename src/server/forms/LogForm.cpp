#include "server/forms/LogForm.h"

#include <algorithm>

#include "runtime/Format.h"
#include "runtime/Handle.h"
#include "runtime/ScopeGuard.h"
#include "server/forms/DialogLook.h"
#include "ui/forms/Application.h"

namespace {
// Posted to itself once the form shows, so that the run starts only after it is on the screen.
constexpr UINT CM_STARTRUN = WM_USER + 1;
constexpr int FormWidth = 389, CaptionHeight = 48, ButtonsHeight = 97, LogsHeight = 156;
constexpr DWORD PumpInterval = 30; // ms between two rounds of the message queue during a run
// The status text sits in the band below the caption, centred in it by its wrapped height.
constexpr int TextTop = 20, TextLeft = 28, TextWidth = FormWidth - 40;

// A label for texts that come from the run (file names may hold "&"): shown as they are.
class TPlainLabel : public TLabel {
public:
    using TLabel::TLabel;

protected:
    void CreateParams(TCreateParams& params) override {
        TLabel::CreateParams(params);
        params.Style |= SS_NOPREFIX;
    }
};
} // namespace

HRESULT STDMETHODCALLTYPE TLogForm::TSink::QueryInterface(REFIID iid, void** out) {
    if (!out) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IidOf<ITransEvents>())) {
        *out = static_cast<ITransEvents*>(this);
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

TLogForm::TLogForm(TComponent* owner) : TForm(owner) {
    SetDialogLook(*this, L"数据传输");

    Panel1 = Place(new TPanel(this), this, 0, 0, FormWidth, CaptionHeight);
    Panel1->SetColor(clWhite);
    Panel1->SetBevelOuter(TBevelCut::None);
    lbCap = Place(new TPlainLabel(this), Panel1, 12, 6, 0, 0);
    TFont& bold = lbCap->Font();
    bold.SetStyle(TFontStyle::Bold);
    lbTxt = Place(new TPlainLabel(this), Panel1, TextLeft, TextTop, TextWidth, CaptionHeight - TextTop);
    lbTxt->SetAutoSize(false);
    lbTxt->SetWordWrap(true);

    Panel3 = Place(new TPanel(this), this, 0, CaptionHeight, FormWidth, ButtonsHeight);
    Panel3->SetBevelOuter(TBevelCut::None);
    Gauge = Place(new TProgressBar(this), Panel3, 16, 14, FormWidth - 32, 18);
    lbCount = Place(new TLabel(this), Panel3, 16, 40, 0, 0);
    Label3 = Place(new TLabel(this), Panel3, 16, 58, 0, 0);
    btnList = Place(new TButton(this), Panel3, FormWidth - 186, 62, 80, 25);
    btnList->SetCaption(L"信息 >>");
    btnList->SetTabStop(true);
    btnClose = Place(new TButton(this), Panel3, FormWidth - 96, 62, 80, 25);
    btnClose->SetCaption(L"取消");
    btnClose->SetCancel(true);
    btnClose->SetTabStop(true);

    plLogs = Place(new TPanel(this), this, 0, CaptionHeight + ButtonsHeight, FormWidth, LogsHeight);
    plLogs->SetBevelOuter(TBevelCut::None);
    plLogs->SetVisible(false);
    edtLogs = Place(new TRichEdit(this), plLogs, 8, 0, FormWidth - 16, LogsHeight - 8);
    edtLogs->SetReadOnly(true);
    edtLogs->SetWordWrap(false);
    edtLogs->SetScrollBars(TScrollStyle::Both);
    edtLogs->SetTabStop(true);

    btnClose->OnClick = [this](TControl&) { btnCloseClick(); };
    btnList->OnClick = [this](TControl&) { btnListClick(); };
    OnShow = [this](TControl&) { FormShow(); };
    SetActiveControl(btnClose);
    FitHeight();
}

TLogForm::~TLogForm() {
    if (FInstalled && FFrame) FFrame->SetEvents(FSavedEvents);
}

void TLogForm::FitHeight() {
    SetClientSize(FormWidth, CaptionHeight + ButtonsHeight + (plLogs->Visible() ? LogsHeight : 0));
}

void TLogForm::Message(int32_t kind, AnsiView text) {
    edtLogs->AppendLine(FromAnsi(text));
    const int severity = kind & MessageKind::SeverityMask;
    if (severity == MessageKind::Warning || severity == MessageKind::Error) FKeepOpen = true;
    if (severity == MessageKind::Error) FCancelled = true;
}

void TLogForm::Status(AnsiView caption, AnsiView text) {
    lbCap->SetCaption(FromAnsi(caption));
    const String body = FromAnsi(text);
    const int band = CaptionHeight - TextTop;
    int height = band;
    {
        WindowDC screen(nullptr);
        HGDIOBJ old = ::SelectObject(screen.Get(), lbTxt->Font().Handle());
        RECT r{0, 0, TextWidth, 0};
        ::DrawTextW(screen.Get(), body.c_str(), int(body.size()), &r, DT_WORDBREAK | DT_CALCRECT | DT_NOPREFIX);
        ::SelectObject(screen.Get(), old);
        height = std::min<int>(band, r.bottom);
    }
    lbTxt->SetBounds(TextLeft, TextTop + (band - height) / 2, TextWidth, height);
    lbTxt->SetCaption(body);
    Panel1->Update();
}

void TLogForm::Progress(uint8_t kind, int32_t value, bool& proceed) {
    switch (kind) {
    case ProgressKind::Start:
        if (value < 0) {
            Gauge->Hide();
        } else {
            Gauge->SetRange(0, value);
            Gauge->SetPosition(0);
            Gauge->Show();
        }
        break;
    case ProgressKind::Position:
        FLastPosition = value;
        // Every record reports its position; the bar and the buttons are served a few dozen times a
        // second, which looks the same and keeps a long run from spending its time on the queue.
        if (const DWORD now = ::GetTickCount(); now - FLastPump >= PumpInterval || !FPumped) {
            FPumped = true;
            FLastPump = now;
            Gauge->SetPosition(value);
            Application().ProcessMessages();
        }
        break;
    case ProgressKind::Done:
        Status(ToAnsi(L"传输数据"), ToAnsi(L"传输过程结束。"));
        Gauge->Hide();
        btnClose->SetCaption(L"关闭");
        FCancelled = FFinished = true;
        lbCount->SetCaption(Format(L"总共%d条数据", FLastPosition));
        if (!FKeepOpen) Close();
        break;
    default: break;
    }
    proceed = !FCancelled;
}

void TLogForm::FormShow() {
    if (FFrame && !FInstalled) {
        FSavedEvents = FFrame->GetEvents();
        FFrame->SetEvents(Ref<ITransEvents>(&FSink));
        FInstalled = true;
    }
    Repaint();
    Status(ToAnsi(L"传输数据"), ToAnsi(L"开始传输数据..."));
    Application().ProcessMessages();
    ::PostMessageW(Handle(), CM_STARTRUN, 0, 0);
}

void TLogForm::StartRun() {
    FFinished = false;
    FRunning = true;
    auto done = ScopeExit([this] { FRunning = false; });
    try {
        Ref<ITransScriptHost> host = FFrame ? FFrame->GetScriptHost() : nullptr;
        if (host && host->Compile()) host->Run();
    } catch (const Exception& e) {
        Message(MessageKind::Error, ToAnsi(e.Message()));
    } catch (const std::exception& e) {
        Message(MessageKind::Error, e.what());
    }
    // A failed compile has logged its error. A host may also end without a final report (it found
    // nothing to map, or it raised): the form ends the run itself, or it could never be closed.
    if (!FFinished) {
        bool proceed = true;
        Progress(ProgressKind::Done, 0, proceed);
    }
}

void TLogForm::btnCloseClick() {
    if (!FCancelled) {
        // A run that the user stopped stays on the screen with its count, as one with warnings does.
        FCancelled = FKeepOpen = true;
    } else if (FFinished) {
        Close();
    }
}

void TLogForm::btnListClick() {
    const bool show = !plLogs->Visible();
    plLogs->SetVisible(show);
    btnList->SetCaption(show ? L"信息 <<" : L"信息 >>");
    FitHeight();
}

void TLogForm::WndProc(TMessage& m) {
    switch (m.Msg) {
    case CM_STARTRUN: StartRun(); return;
    case WM_CLOSE:
        // The close box acts as the button does while the run goes on: it stops the run, and the
        // form stays until the run has ended.
        if (FRunning) {
            if (!FCancelled) btnCloseClick();
            return;
        }
        break;
    default: break;
    }
    TForm::WndProc(m);
}

void RunWithLogForm(TTransFrame& frame) {
    TLogForm form;
    form.SetFrame(&frame);
    form.ShowModal();
}

void InstallLogForm() { TTransFrame::ProgressRunner = &RunWithLogForm; }
