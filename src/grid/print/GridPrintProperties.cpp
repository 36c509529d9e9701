/*
 * Gives typed access to print options that live as keys in one INI text. A getter supplies a
 * default when its key is absent, so nothing is written until a setter runs, apart from the
 * version, which the constructor and Clear put in. Streaming passes the lines through whole,
 * including keys that have no accessor here.
 */
#include "grid/print/GridPrintProperties.h"

#include "runtime/StringList.h"

TGridPrintProperties::TGridPrintProperties(int Version) { SetVersion(Version); }

void TGridPrintProperties::Clear() {
    FIni.Clear();
    SetVersion(GetVersion());
}

int TGridPrintProperties::GetVersion() const { return FIni.ReadInteger(L"Propertys", L"Version", 1); }
void TGridPrintProperties::SetVersion(int Value) { FIni.WriteInteger(L"Propertys", L"Version", Value); }
int TGridPrintProperties::GetBindLineStyle() const { return FIni.ReadInteger(L"Page", L"BindLineStyle", 0); }
// Keeps two bits, so 5 is stored as 1 and -1 as 3.
void TGridPrintProperties::SetBindLineStyle(int Value) { FIni.WriteInteger(L"Page", L"BindLineStyle", Value & 3); }
int TGridPrintProperties::GetBindLineWidth() const { return FIni.ReadInteger(L"Page", L"BindLineWidth", 0); }
void TGridPrintProperties::SetBindLineWidth(int Value) { FIni.WriteInteger(L"Page", L"BindLineWidth", Value); }
int TGridPrintProperties::GetGridBorderWidth() const { return FIni.ReadInteger(L"Grid", L"BorderWidth", 3); }
void TGridPrintProperties::SetGridBorderWidth(int Value) { FIni.WriteInteger(L"Grid", L"BorderWidth", Value); }
int TGridPrintProperties::GetGridLineWidth() const { return FIni.ReadInteger(L"Grid", L"LineWidth", 1); }
void TGridPrintProperties::SetGridLineWidth(int Value) { FIni.WriteInteger(L"Grid", L"LineWidth", Value); }
bool TGridPrintProperties::GetOddColHead() const { return FIni.ReadBool(L"Grid", L"OddColHead", false); }
void TGridPrintProperties::SetOddColHead(bool Value) { FIni.WriteBool(L"Grid", L"OddColHead", Value); }

// Replaces the whole text, including the version the constructor wrote. GetVersion then reports
// the version of the loaded text, or 1 if it names none, and TGridPrintInfo compares that with its
// own.
void TGridPrintProperties::LoadFromStream(TStream& Stream) {
    TStringList lines;
    lines.LoadFromStream(Stream, TEncoding::Ansi);
    FIni.SetStrings(lines);
}

void TGridPrintProperties::SaveToStream(TStream& Stream) const {
    TStringList lines;
    FIni.GetStrings(lines);
    lines.SaveToStream(Stream, TEncoding::Ansi);
}
