// A small card: categories under top categories, a department table, a field of every type and one
// column order, loaded into a data set.
#pragma once

#include <memory>

#include "importer/model/CSVHelper.h"
#include "importer/model/DataSet.h"

// The helper is owned by the returned pointer, so *Csv(...) passed as an argument lives until the
// call has returned. A test that reads warnings afterwards has to keep the pointer.
inline std::unique_ptr<TCSVHelper> Csv(StringView text) {
    auto csv = std::make_unique<TCSVHelper>();
    csv->SetShowWaringsOnDestroying(false);
    csv->LoadFromText(text);
    return csv;
}

// Section headers start in the first column and their rows with an empty one. NUM:10,2 is quoted
// because of its comma. MC is the output name of two fields, with the identifiers MC and BZ.
inline const wchar_t* const SmallStructure = L"基础数据,表名,基础数据标识,基础数据标题,引用\n"
                                             L",T_DL,资产大类,大类,\n"
                                             L",T_FL,资产分类,分类,资产大类\n"
                                             L",T_BM,部门,部门,\n"
                                             L"字段列表,字段名,字段标识,字段标题,字段类型,字段宽度,过滤\n"
                                             L",FL,资产分类,分类,REF:资产分类,90,\n"
                                             L",MC,MC,名称,CHAR,,\n"
                                             L",SL,SL,数量,INT,,\n"
                                             L",JE,JE,金额,\"NUM:10,2\",,\n"
                                             L",RQ,RQ,日期,DATE,,\n"
                                             L",JK,JK,进口,BOOL,,\n"
                                             L",BM,BM,部门,REF:部门,,\n"
                                             L",MC,BZ,备注,CHAR,,\n"
                                             L"列顺序,设备,资产分类.资产大类,in,02\n"
                                             L",MC\n"
                                             L",SL\n"
                                             L",JE\n";

// 电脑 refers to 02, the code the column order lists; 办公楼 refers to 01, which no order lists.
inline const wchar_t* const SmallBaseData = L"资产大类,行标识,代码,名称,助记码,引用代码,是否明细\n"
                                            L",1,01,房屋,,,0\n"
                                            L",2,02,设备,,,0\n"
                                            L"资产分类,行标识,代码,名称,助记码,引用代码,是否明细\n"
                                            L",11,0101,办公楼,,01,1\n"
                                            L",21,0201,电脑,,02,1\n"
                                            L"部门,行标识,代码,名称,助记码,引用代码,是否明细\n"
                                            L",31,D1,财务,,,1\n";

// The structure and base data loaded, the column orders linked (with an empty program).
inline void LoadSmallCard(TDataSet& ds) {
    // The order matters: base data for undeclared tables is skipped, and LoadVerifiers looks up
    // the top category codes named by the orders, raising when one is not there.
    ds.LoadStructure(*Csv(SmallStructure));
    ds.AppendBaseData(*Csv(SmallBaseData));
    ds.LoadVerifiers(*Csv(L""), {});
}
