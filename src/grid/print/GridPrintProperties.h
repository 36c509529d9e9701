// The free-form print options of a grid, kept as INI text so that options of newer versions survive
// a round trip through an older one.
#pragma once

#include "runtime/IniText.h"
#include "runtime/Stream.h"

class TGridPrintProperties {
public:
    // The version this system writes.
    static constexpr int CurrentVersion = 1;

    explicit TGridPrintProperties(int Version);

    // Empties the text and writes the version read from the empty text (1).
    void Clear();

    int GetVersion() const;
    void SetVersion(int Value);
    int GetBindLineStyle() const;
    void SetBindLineStyle(int Value); // stored in its low two bits
    int GetBindLineWidth() const;
    void SetBindLineWidth(int Value);
    int GetGridBorderWidth() const;
    void SetGridBorderWidth(int Value);
    int GetGridLineWidth() const;
    void SetGridLineWidth(int Value);
    bool GetOddColHead() const;
    void SetOddColHead(bool Value);

    String GetText() const { return FIni.GetText(); }
    // The text as lines in the system's code page.
    void LoadFromStream(TStream& Stream);
    void SaveToStream(TStream& Stream) const;

private:
    TMemIniFile FIni;
};
