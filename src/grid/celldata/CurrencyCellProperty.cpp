/*
 * Puts a currency unit around the number text of the base class and, when the digit box is on,
 * replaces that text with accounting columns. Showing formats the number first and then attaches
 * the unit's marker; reading removes the marker first and hands the rest to the base class. The
 * two directions must therefore agree on the marker for each show type.
 */
#include "grid/celldata/CurrencyCellProperty.h"

#include "grid/celldata/CellDataTypes.h"
#include "grid/celldata/CurrencyUnits.h"
#include "runtime/StrUtils.h"

void TCurrencyCellProperty::SetUnitShowType(TUnitShowType Value) {
    // Two bits are available: 4 << 8 would set bit 10, the digit box, so values above 3 become 0.
    const int type = int(Value) > 3 ? 0 : int(Value);
    FDataProperty->SetDataProperty((FDataProperty->GetDataProperty() & ~0x300) | (type << 8));
}

String TCurrencyCellProperty::GetUnitTitle() { return CurrencyUnitTitle(GetUnitIndex()); }

void TCurrencyCellProperty::SetUnitTitle(const String& Value) { SetUnitIndex(CurrencyUnitOfTitle(Value)); }

String TCurrencyCellProperty::GetShowText(const String& StoreText) {
    String text = TNumberCellPropertyOf::GetShowText(StoreText);
    const TCurrencyUnit* unit = CurrencyUnit(GetUnitIndex());
    if (!unit || text.empty()) return text;
    switch (GetUnitShowType()) {
    case ustPrefixSign: return unit->Sign + text;
    // The brackets build a String first; adding two wchar_t pointers would not compile.
    case ustPrefixName: return unit->Name + (L" " + text);
    case ustSuffixName: return text + L" " + unit->Name;
    case ustPrefixTitle: return unit->Title + (L" " + text);
    }
    return text;
}

String TCurrencyCellProperty::ParseShowText(const String& ShowText) {
    const TCurrencyUnit* unit = CurrencyUnit(GetUnitIndex());
    if (!unit) return TNumberCellPropertyOf::ParseShowText(ShowText);
    String text = Trim(ShowText);
    const TUnitShowType type = GetUnitShowType();
    if (type == ustSuffixName) {
        if (EndsText(unit->Name, text)) text.erase(text.size() - wcslen(unit->Name));
    } else {
        const wchar_t* marker = type == ustPrefixSign ? unit->Sign : type == ustPrefixName ? unit->Name : unit->Title;
        // The blank after a name or title remains for the base class to trim: "USD 12.5" becomes "
        // 12.5" and is read as 12.5.
        if (StartsText(marker, text)) text.erase(0, wcslen(marker));
    }
    return TNumberCellPropertyOf::ParseShowText(text);
}

void TCurrencyCellProperty::DrawCellContents(TCanvas& Canvas, IGridCell* DrawCell, const RECT& DrawRect,
                                             String& DrawText, TGraphic*& Graphic, float ShowProportion,
                                             TGridCellContents DrawingContents) {
    // Comes before the digit box test because the colour for negative numbers applies with or
    // without the box.
    TNumberCellPropertyOf::DrawCellContents(Canvas, DrawCell, DrawRect, DrawText, Graphic, ShowProportion,
                                            DrawingContents);
    const TDigitColumnDrawers& drawers = DigitColumnDrawers();
    if (!GetShowCurrencyBox() || !DrawCell || !drawers.DrawTitles || !drawers.DrawValue) return;
    const bool decimals = GetDecimal() != 0;
    // Two columns are set aside for the decimals: precision 12 passes 10 with decimals and 12
    // without. Automatic decimals (-1) count as having them.
    const int columns = GetPrecision() - (decimals ? 2 : 0);
    DrawText.clear();
    if (StoredText(DrawCell) == L"|")
        drawers.DrawTitles(Canvas, DrawCell, DrawRect, ShowProportion, DrawingContents, columns, decimals);
    else
        drawers.DrawValue(Canvas, DrawCell, DrawRect, ShowProportion, DrawingContents, columns, decimals);
}

HRESULT TCurrencyCellProperty::QueryMore(REFIID iid, void** out) {
    if (!IsEqualIID(iid, IidOf<INumberCellProperty>())) return E_NOINTERFACE;
    *out = static_cast<INumberCellProperty*>(static_cast<ICurrencyCellProperty*>(this));
    // The pointer handed out carries its own reference, as COM requires.
    AddRef();
    return S_OK;
}
