// The progress form "数据传输": runs a transfer in front of the user when the transfer has no event
// sink of its own. It becomes the transfer's sink while it is open, starts the run once it is on the
// screen, shows status lines, a progress bar and the log of every message, lets the user stop the
// run, and closes by itself after a run without warnings or errors.
#pragma once

#include "runtime/Interface.h"
#include "server/transfer/TransFrame.h"
#include "ui/forms/Form.h"
#include "ui/standard/Button.h"
#include "ui/standard/Label.h"
#include "ui/standard/Panel.h"
#include "ui/standard/ProgressBar.h"
#include "ui/standard/RichEdit.h"

class TLogForm : public TForm {
public:
    explicit TLogForm(TComponent* owner = nullptr);
    ~TLogForm() override;

    // The transfer to run; set before the form is shown.
    void SetFrame(TTransFrame* frame) { FFrame = frame; }
    TTransFrame* Frame() const { return FFrame; }

    // The form as the frame's sink. It is not counted: the form lives for one modal run and gives
    // the frame its old sink back before it goes.
    ITransEvents& Events() { return FSink; }
    void Message(int32_t kind, AnsiView text);
    void Status(AnsiView caption, AnsiView text);
    void Progress(uint8_t kind, int32_t value, bool& proceed);

    bool Cancelled() const { return FCancelled; }
    bool Finished() const { return FFinished; }
    bool KeepOpen() const { return FKeepOpen; }
    int LastPosition() const { return FLastPosition; }

    TPanel* Panel1;
    TLabel* lbCap;
    TLabel* lbTxt;
    TPanel* Panel3;
    TProgressBar* Gauge;
    TLabel* lbCount;
    TLabel* Label3;
    TButton* btnList;
    TButton* btnClose;
    TPanel* plLogs;
    TRichEdit* edtLogs;

    void WndProc(TMessage& message) override;

private:
    class TSink : public ITransEvents {
    public:
        explicit TSink(TLogForm& form) : FForm(form) {}
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
        ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
        ULONG STDMETHODCALLTYPE Release() override { return 1; }
        void Message(int32_t kind, AnsiView text) override { FForm.Message(kind, text); }
        void Status(AnsiView caption, AnsiView text) override { FForm.Status(caption, text); }
        void Progress(uint8_t kind, int32_t value, bool& proceed) override { FForm.Progress(kind, value, proceed); }

    private:
        TLogForm& FForm;
    };

    void FormShow();
    void StartRun();
    void btnCloseClick();
    void btnListClick();
    // Fits the form's height to the panels that show.
    void FitHeight();

    TSink FSink{*this};
    TTransFrame* FFrame = nullptr;
    Ref<ITransEvents> FSavedEvents; // the frame's sink before the form took its place
    bool FInstalled = false;
    bool FRunning = false; // inside the run, between its start and its end
    bool FCancelled = false;
    bool FFinished = false;
    bool FKeepOpen = false;
    int FLastPosition = 0;
    DWORD FLastPump = 0; // when the run last served the message queue
    bool FPumped = false;
};

// Runs the frame's transfer through the progress form, shown modally.
void RunWithLogForm(TTransFrame& frame);
// Makes the progress form what a transfer frame without a sink runs through; called at start-up.
void InstallLogForm();
