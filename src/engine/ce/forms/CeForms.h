// Start-up of the device engines' pages: the two engines make their forms from then on.
#pragma once

void RegisterCeEngineForms();
