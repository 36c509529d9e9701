// The plain message box of the system.
#pragma once

#include "runtime/String.h"
#include "runtime/Windows.h"

// Shows a box with MessageBoxW's flags (MB_YESNO | MB_ICONQUESTION ...) and returns the button
// pressed (IDOK, IDYES ...). The owner defaults to the calling thread's active window; nullptr
// shows the box without owner. The box pumps messages while it is up.
int ShowMessageBox(StringView text, StringView caption, unsigned flags, HWND owner = ::GetActiveWindow());

// A plain box with an OK button and no icon, captioned with the application's title.
void ShowMessage(StringView text);

// The caption of ShowMessage: the file name, without extension, of the library or program that
// holds this code.
String ApplicationTitle();
