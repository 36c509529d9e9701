// The document that the tests of stored forms save, damage and load again.
#pragma once

#include "grid/document/RichGridData.h"

// A small document with something in every part: names, sizes of both kinds, texts (one with a TAB
// and one in Chinese), a bold cell, a framed cell, a merged field, class and script texts.
inline Ref<TRichGridData> SampleDocument() {
    auto doc = Ref<TRichGridData>::Adopt(new TRichGridData());
    doc->Reset(6, 8);
    doc->SetGridDataName(L"盘点表");
    doc->SetGridDataClass(L"资产");
    doc->SetReferenceBase(L"基准");
    doc->SetDftRowHeight(22);
    doc->SetColWidths(2, 120);
    doc->SetColWidths(3, -40);
    doc->SetRowHeights(5, 31);
    doc->SetCellData(1, 1, L"编号");
    doc->SetCellData(2, 1, L"a\tb");
    doc->SetCellData(3, 4, L"\"quoted\"");
    doc->SetCellData(5, 7, L"末格");
    doc->GetCellProp(2, 2)->SetFontBold(true);
    doc->GetCellProp(4, 2)->SetBEdgeColor(0x0000FF);
    doc->GetCellProp(4, 2)->SetBEdgeStyle(cesSingle);
    doc->Merge(2, 3, 3, 4);
    doc->SetCellClass(1, 1, L"类别");
    doc->SetCellScript(2, 2, L"=A1");
    return doc;
}
