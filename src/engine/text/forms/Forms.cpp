/*
 * Hands each engine a creator that makes its configuration form, binds the form to the calling
 * engine and returns it as a counted reference.
 */
#include "engine/text/forms/Forms.h"

#include "engine/text/forms/TxtConf.h"
#include "engine/text/forms/WriteConf.h"

namespace {
Ref<IEngineConfig> MakeImportForm(TTxtImport& engine) {
    auto* form = new TTxtConf; // starts with the one reference that the result adopts
    // Adopted before SetEngine runs, so that an exception there still releases the form.
    Ref<IEngineConfig> config = Ref<IEngineConfig>::Adopt(form);
    form->SetEngine(engine);
    return config;
}

Ref<IEngineConfig> MakeExportForm(TTxtExport& engine) {
    auto* form = new TWriteConf;
    Ref<IEngineConfig> config = Ref<IEngineConfig>::Adopt(form);
    form->SetEngine(engine);
    return config;
}
} // namespace

void RegisterTextEngineForms() {
    SetImportConfigCreator(MakeImportForm);
    SetExportConfigCreator(MakeExportForm);
}
