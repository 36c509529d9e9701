/*
 * Looks after one side's engine and configuration form. The engine itself belongs to the frame and
 * is fetched anew through Engine() each time, while the form is held here and must be closed with
 * Fina. Prepare and TakeChoice both make sure there is an initialised engine before OpenForm asks
 * it for a form.
 */
#include "server/forms/WiseSide.h"

TWiseSide::TWiseSide(TTransFrame& frame, int32_t kind) : FFrame(frame), FKind(kind) {
    // The position in FOffered is the index that IndexOf returns and TakeChoice expects, so the
    // order must not change afterwards.
    GetEngineFactories().EnumByType(kind, [this](const Ref<ITransEngineFactory>& f) { FOffered.push_back(f); });
}

TWiseSide::~TWiseSide() { CloseForm(); }

int TWiseSide::IndexOf(AnsiView name) const {
    for (size_t i = 0; i < FOffered.size(); ++i)
        if (SameAnsiText(FOffered[i]->GetName(), name)) return int(i);
    return -1;
}

String TWiseSide::FailedText() const {
    return FKind == EngineKind::Import ? L"导入引擎初始化失败！" : L"导出引擎初始化失败！";
}

void TWiseSide::CloseForm() {
    // FForm is emptied before Fina runs, so a nested call finds no form and does not finalise it
    // twice.
    if (auto form = std::move(FForm)) form->Fina();
}

void TWiseSide::DropEngine() {
    // The form goes first, while the engine it came from is still in the frame.
    CloseForm();
    if (Replaceable()) FFrame.SetEngine(FKind, nullptr, true); // finalises it
}

void TWiseSide::OpenForm(int mode) {
    if (FForm) return;
    Ref<ITransEngine> engine = Engine();
    if (!engine) return;
    Ref<IEngineConfig> form = engine->GetConfig();
    if (form && form->Init(FDock, mode)) FForm = std::move(form); // a refusal skips the sheet
}

void TWiseSide::TakeChoice(int chosen) {
    if (!Engine()) {
        if (chosen < 0 || chosen >= int(FOffered.size())) return;
        FFrame.SetEngine(FKind, FOffered[size_t(chosen)]->CreateEngine(), true);
    }
    Ref<ITransEngine> engine = Engine();
    if (!engine->IsInitialized() && !engine->Init(FKind)) throw ETransFromError(FailedText());
    OpenForm(1);
}

bool TWiseSide::Prepare(int mode) {
    if (!Engine() && Replaceable() && FOffered.size() == 1) FFrame.SetEngine(FKind, FOffered[0]->CreateEngine(), true);
    Ref<ITransEngine> engine = Engine();
    if (!engine) return false;
    // The index is -1 when the frame's engine is not among those offered, so the handler must
    // accept that.
    if (OnShowChoice) OnShowChoice(IndexOf(engine->GetName()));
    if (!engine->IsInitialized() && !engine->Init(FKind)) {
        // An engine that may not be replaced leaves the user no alternative, so its failure ends
        // in an exception. A replaceable one is reported and removed, and false sends the route to
        // the engine list.
        if (!Replaceable()) throw ETransFromError(FailedText());
        if (FEvents) FEvents->Message(MessageKind::Error, ToAnsi(FailedText()));
        FFrame.SetEngine(FKind, nullptr, true);
        return false;
    }
    if (mode != 2 || !engine->Established()) OpenForm(mode);
    return true;
}

Ref<ITransPort> TWiseSide::Port() const {
    // A form without a port of its own falls through to the engine's port.
    if (FForm)
        if (Ref<ITransPort> port = FForm->GetPort()) return port;
    Ref<ITransEngine> engine = Engine();
    return engine ? engine->GetPort() : nullptr;
}
