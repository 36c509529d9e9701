// The page setup of a printout: paper, orientation, margins and continuous sheets. Sizes in tenths of
// a millimetre; the stored width and height are those of the portrait sheet, and the readers turn them
// for the orientation.
#pragma once

#include <cstdint>

#include "runtime/Stream.h"
#include "runtime/String.h"

struct TPrintPaperData {
    int32_t PaperType = 0;
    int32_t Orientation = 1; // 1 portrait, 2 landscape; 3 turns like 2 but never runs on
    int32_t PaperWidth = 0;
    int32_t PaperHeight = 0;
};

struct TPrintPaperMargin {
    int32_t LeftMargin = 150;
    int32_t TopMargin = 150;
    int32_t RightMargin = 150;
    int32_t BottomMargin = 150;
};

class TPrintPageInfo {
public:
    TPrintPageInfo();

    // Printer defaults: its orientation and paper, margins of 15 mm. ExtendCount and UseSysMargin stay.
    void Clear();
    // Takes the name and size of the paper from its kind.
    void UpdatePaperSize();
    // Copies paper data and margins into Dest.
    void AssignTo(TPrintPageInfo& Dest) const;
    // With Force or UseSysMargin, sets the paper on the printer and takes its unprintable borders as margins.
    void UpdateMargin(bool Force);
    // Stores the paper and margins as a form of the current printer; a failure is shown to the user.
    void SaveMargin();

    int GetPaperType() const { return FPaperData.PaperType; }
    void SetPaperType(int Value);
    int GetOrientation() const { return FPaperData.Orientation; }
    void SetOrientation(int Value);
    int GetPaperWidth() const;
    void SetPaperWidth(int Value);
    int GetPaperHeight() const;
    void SetPaperHeight(int Value);
    int GetLeftMargin() const { return FPaperMargin.LeftMargin; }
    void SetLeftMargin(int Value) { FPaperMargin.LeftMargin = Value < 0 ? 0 : Value; }
    int GetTopMargin() const { return FPaperMargin.TopMargin; }
    void SetTopMargin(int Value) { FPaperMargin.TopMargin = Value < 0 ? 0 : Value; }
    int GetRightMargin() const { return FPaperMargin.RightMargin; }
    void SetRightMargin(int Value) { FPaperMargin.RightMargin = Value < 0 ? 0 : Value; }
    int GetBottomMargin() const { return FPaperMargin.BottomMargin; }
    void SetBottomMargin(int Value) { FPaperMargin.BottomMargin = Value < 0 ? 0 : Value; }
    int GetExtendCount() const { return FExtendCount; }
    void SetExtendCount(int Value) { FExtendCount = Value < 0 ? 0 : Value; }
    // The printable extent across and down, the margins taken off.
    int GetPrintWidth() const;
    int GetPrintHeight() const;
    bool GetUseSysMargin() const { return FUseSysMargin; }
    void SetUseSysMargin(bool Value) { FUseSysMargin = Value; }
    const String& GetPapername() const { return FPaperName; }
    void SetPapername(const String& Value) { FPaperName = Value; }
    const TPrintPaperData& PaperData() const { return FPaperData; }

    // Replaces the setup; a damaged stream raises and leaves it as it was.
    void LoadFromStream(TStream& Stream);
    void SaveToStream(TStream& Stream) const;

private:
    TPrintPaperData FPaperData;
    TPrintPaperMargin FPaperMargin;
    int32_t FExtendCount = 0;
    String FPaperName;
    bool FUseSysMargin = false;
};
