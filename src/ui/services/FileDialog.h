// The system's open and save dialogs. The filter is written as descriptions and patterns in pairs,
// all separated by "|" ("文本文件|*.txt;*.csv|所有文件|*.*"); FilterIndex counts from 1 (0 takes the first).
#pragma once

#include "runtime/String.h"
#include "runtime/Windows.h"

class TOpenDialog {
public:
    virtual ~TOpenDialog() = default;

    String Title;
    String Filter;
    int FilterIndex = 1;
    String FileName;
    String InitialDir;
    // Added to a name typed without extension ("csv", no dot).
    String DefaultExt;
    // OFN_ flags besides those the dialog always has (explorer style, no change of directory).
    DWORD Options = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    // The window that owns the dialog; the active window when empty.
    HWND Owner = nullptr;

    // Shows the dialog; true and FileName set when a file was chosen, false when cancelled.
    bool Execute();

protected:
    virtual BOOL Run(OPENFILENAMEW& ofn) { return ::GetOpenFileNameW(&ofn); }
};

class TSaveDialog : public TOpenDialog {
public:
    TSaveDialog() { Options = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT; }

protected:
    BOOL Run(OPENFILENAMEW& ofn) override { return ::GetSaveFileNameW(&ofn); }
};
