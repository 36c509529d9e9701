// The look of the server's own dialogs: a fixed frame centred on the screen, in 宋体 at 12 pixels.
#pragma once

#include "ui/forms/Form.h"

inline void SetDialogLook(TCustomForm& form, StringView caption) {
    form.SetCaption(caption);
    form.SetBorderStyle(TFormBorderStyle::Dialog);
    form.SetPosition(TPosition::ScreenCenter);
    form.Font().SetName(L"宋体");
    form.Font().SetHeight(-12);
}
