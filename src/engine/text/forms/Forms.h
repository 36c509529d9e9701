// Start-up of the text engine's pages: the two engines make their forms from then on.
#pragma once

void RegisterTextEngineForms();
