// The data objects over a real cell property: their settings land in the record's own fields.
#include <gtest/gtest.h>

#include "grid/celldata/CellDataTypes.h"
#include "grid/celldata/CurrencyCellProperty.h"
#include "grid/celldata/TextCellProperty.h"
#include "grid/cells/CellProperty.h"

TEST(CellRecordTest, SettingsLiveInTheDataFieldsOfTheRecord) {
    auto prop = MakeRef<TSimpleCellProperty>();
    prop->SetDataType(cdtCurrency);
    auto currency = MakeRef<TCurrencyCellProperty>(prop.Get());
    currency->SetDecimal(2);
    currency->SetUnitIndex(9);
    currency->SetUnitShowType(ustPrefixTitle);
    currency->SetThoundsMark(true);
    currency->SetShowCurrencyBox(true);
    currency->SetPrecision(12);
    const TGcpRec& rec = prop->CellProp();
    EXPECT_EQ(TCellProp::GetDataFlag(rec), 2u);
    EXPECT_EQ(TCellProp::GetDataFormat(rec), 9u);
    EXPECT_EQ(TCellProp::GetDataProperty(rec), 0x8000u | 0x400u | 0x300u | 12u);
    EXPECT_EQ(currency->GetShowText(L"-1234.5"), L"加拿大元 -1,234.50");

    // A new data type starts from no settings.
    prop->SetDataType(cdtText);
    auto text = MakeRef<TTextCellProperty>(prop.Get());
    EXPECT_EQ(text->GetMaxLength(), 0);
    text->SetCharCase(ctcUpperCase);
    text->SetMaxLength(3);
    EXPECT_EQ(TCellProp::GetDataFlag(rec), 4u);
    EXPECT_EQ(text->ParseEditText(L"abcd"), L"ABC");
}
