// One side of the wizard, import or export, written once for both: the engines it offers, the
// frame's engine of that side and its configuration form while it is open.
#pragma once

#include <functional>
#include <vector>

#include "runtime/Exception.h"
#include "server/transfer/TransFrame.h"

VT_EXCEPTION(ETransFromError, Exception);

class TWiseSide {
public:
    // `kind` is EngineKind::Import or Export; the offered engines are those of the registry that
    // serve it, in registration order.
    TWiseSide(TTransFrame& frame, int32_t kind);
    ~TWiseSide();
    TWiseSide(const TWiseSide&) = delete;
    TWiseSide& operator=(const TWiseSide&) = delete;

    int32_t Kind() const { return FKind; }
    const std::vector<Ref<ITransEngineFactory>>& Offered() const { return FOffered; }
    int IndexOf(AnsiView name) const; // -1 when the engine is not offered
    Ref<ITransEngine> Engine() const { return FFrame.GetEngine(FKind); }
    bool Replaceable() const { return FFrame.Replaceable(FKind); }
    IEngineConfig* Form() const { return FForm.Get(); }

    // The window that engine forms dock into, and where messages of the side go.
    void SetDock(HWND dock) { FDock = dock; }
    void SetEvents(ITransEvents* events) { FEvents = events; }
    // Shows the frame's engine as the choice of the list.
    std::function<void(int index)> OnShowChoice;

    // The list's choice changed: the form is closed and the frame's engine of the side is dropped.
    void DropEngine();
    // Next on the list's sheet: makes the chosen engine when the frame has none and opens its form
    // (mode 1). Raises ETransFromError when the engine cannot be initialised.
    void TakeChoice(int chosen);
    // The engine step: see IWiseStage::PrepareSide.
    bool Prepare(int mode);
    // Finalises and drops the open form.
    void CloseForm();
    // The port of the side: the open form's working port, else the engine's.
    Ref<ITransPort> Port() const;

private:
    void OpenForm(int mode);
    String FailedText() const;

    TTransFrame& FFrame;
    int32_t FKind;
    std::vector<Ref<ITransEngineFactory>> FOffered;
    Ref<IEngineConfig> FForm;
    HWND FDock = nullptr;
    ITransEvents* FEvents = nullptr;
};
