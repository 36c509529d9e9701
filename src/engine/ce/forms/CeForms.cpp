/*
 * Registers the functions that make the engines' pages, each binding its new page to the engine
 * passed in; import gets TCeTxtExpConfig and export gets TCeTxtImpConfig.
 */
#include "engine/ce/forms/CeForms.h"

#include "engine/ce/forms/CeTxtExpConfig.h"
#include "engine/ce/forms/CeTxtImpConfig.h"

namespace {
template <class Form, class Engine> Ref<IEngineConfig> MakeForm(Engine& engine) {
    auto* form = new Form; // starts with the one reference that the result adopts
    Ref<IEngineConfig> config = Ref<IEngineConfig>::Adopt(form);
    form->SetEngine(engine);
    return config;
}
} // namespace

void RegisterCeEngineForms() {
    SetCeConfigCreators(MakeForm<TCeTxtExpConfig, TCeTxtImPort>, MakeForm<TCeTxtImpConfig, TCeTxtExport>);
}
