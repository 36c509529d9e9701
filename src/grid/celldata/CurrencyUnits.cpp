/*
 * Looks up currency units in one fixed table, by index for showing a cell and by title for setting
 * its unit.
 */
#include "grid/celldata/CurrencyUnits.h"

namespace {
// A row's position is its unit index minus 1. Cells store that index, so moving a row would change
// the currency of existing cells.
constexpr TCurrencyUnit kUnits[CurrencyUnitCount] = {
    {L"CNY", L"人民币元", L"￥"},  {L"USD", L"美元", L"＄"},         {L"EUR", L"欧元", L"EUR"},
    {L"JPY", L"日圆", L"J.￥"},    {L"HKD", L"港元", L"HK＄"},       {L"GBP", L"英镑", L"￡"},
    {L"CHF", L"瑞士法郎", L"SF."}, {L"SUR", L"俄罗斯卢布", L"Rbs."}, {L"CAD", L"加拿大元", L"Can.＄"},
};
} // namespace

const TCurrencyUnit* CurrencyUnit(int UnitIndex) {
    return UnitIndex >= 1 && UnitIndex <= CurrencyUnitCount ? &kUnits[UnitIndex - 1] : nullptr;
}

String CurrencyUnitSign(int UnitIndex) {
    const TCurrencyUnit* unit = CurrencyUnit(UnitIndex);
    return unit ? unit->Sign : L"";
}

String CurrencyUnitTitle(int UnitIndex) {
    const TCurrencyUnit* unit = CurrencyUnit(UnitIndex);
    return unit ? unit->Title : L"";
}

int CurrencyUnitOfTitle(StringView Title) {
    for (int i = 0; i < CurrencyUnitCount; ++i)
        if (Title == kUnits[i].Title) return i + 1;
    // An unknown title thus sets a cell to no unit.
    return 0;
}
