// Forms: top-level windows shown modelessly or modally with a result, or docked as a child into a
// window of the host or of another library. A form keeps its active control, moves the focus with
// Tab, lets default and cancel buttons take Enter and Esc, and may see keys before its controls.
#pragma once

#include "runtime/Exception.h"
#include "ui/controls/CustomControl.h"

VT_EXCEPTION(EInvalidOperation, Exception);

enum class TFormBorderStyle { None, Single, Sizeable, Dialog, ToolWindow, SizeToolWin };
enum class TPosition { Designed, ScreenCenter, OwnerFormCenter };
enum class TCloseAction { None, Hide, Free };

using TModalResult = int;
inline constexpr TModalResult mrNone = 0, mrOk = IDOK, mrCancel = IDCANCEL, mrAbort = IDABORT, mrRetry = IDRETRY,
                              mrIgnore = IDIGNORE, mrYes = IDYES, mrNo = IDNO;

class TCustomForm : public TCustomControl {
public:
    explicit TCustomForm(TComponent* owner);
    ~TCustomForm() override;

    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle style);
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition position) { FPosition = position; }
    bool KeyPreview() const { return FKeyPreview; }
    void SetKeyPreview(bool value) { FKeyPreview = value; }
    // Sizes the window so that its client area has this size.
    void SetClientSize(int width, int height);
    RECT ClientRect() override;

    // A form docked into a foreign window (ParentWindow) with Align Client fills that window's client
    // area when shown and whenever this is called (the foreign window's resizing does not reach us).
    void AlignToParentWindow();

    // The control that has (or last had) the focus inside the form.
    TWinControl* ActiveControl() const { return FActiveControl; }
    void SetActiveControl(TWinControl* control);
    void SetFocus() override;

    // Shows the form and runs a message loop until ModalResult is set (by a button, Close or a caller).
    TModalResult ShowModal();
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult result) { FModalResult = result; }
    // Asks OnCloseQuery; then hides, frees (later, by Release) or does nothing as OnClose decides.
    void Close();
    virtual bool CloseQuery();
    // Frees the form once the messages in hand are handled (safe from its own event handlers).
    void Release();

    void WndProc(TMessage& message) override;

    TNotifyEvent OnShow, OnHide, OnActivate, OnDeactivate, OnDestroy;
    std::function<void(TCustomForm& sender, TCloseAction& action)> OnClose;
    std::function<void(TCustomForm& sender, bool& canClose)> OnCloseQuery;

protected:
    void CreateParams(TCreateParams& params) override;
    void VisibleChanged() override;
    void TextChanged() override;
    virtual bool DialogKey(WORD key, TShiftState shift);
    // Called as the focus moves to `control` inside the form.
    void FocusChanged(TWinControl* control);

private:
    // The top-level window whose tab order this form shares with windows of another library (it is
    // docked into one, or holds one); nullptr when Tab stays among the form's own controls.
    HWND SharedTabRoot();
    bool ForwardButtonKey(WORD key);
    // Offers an accelerator that none of the form's own controls took to the forms of another library
    // that share its tab order; true when one of them took it.
    bool OfferDialogChar(wchar_t key);
    void ApplyPosition();
    void StyleOf(DWORD& style, DWORD& exStyle) const;
    TFormBorderStyle FBorderStyle = TFormBorderStyle::Sizeable;
    TPosition FPosition = TPosition::Designed;
    bool FKeyPreview = false;
    TWinControl* FActiveControl = nullptr;
    TWinControl* FFocused = nullptr;
    TModalResult FModalResult = mrNone;
    bool FModal = false;
    bool FPositioned = false;
    HWND FOwnerWindow = nullptr; // the window that was active when a modal form opened
};

class TForm : public TCustomForm {
public:
    using TCustomForm::TCustomForm;
};

// A container that a form places like any control; the body of a larger view (the importer's frame).
class TFrame : public TCustomControl {
public:
    explicit TFrame(TComponent* owner);
};

// The form that a control sits on, or nullptr (a control docked straight into a foreign window).
TCustomForm* GetParentForm(TWinControl* control);
