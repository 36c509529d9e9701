/*
 * Fills code tables from CSV blocks and finds their entries by code or name. AppendData reads a
 * block line by line, has CreateEntry build each entry and hands it to Append, which stores and
 * indexes it. FItems owns the entries; the hash table and the references between tables hold bare
 * pointers to them. A referenced table has to be filled first, because references are looked up
 * while the lines are read.
 */
#include "importer/model/BaseData.h"

#include "importer/model/CSVHelper.h"
#include "importer/model/TextForms.h"
#include "runtime/Format.h"

TBaseDataEntry::TBaseDataEntry(TBaseData* baseData, String recID, String code, String name, String shortName,
                               bool isLeaf, TBaseDataEntry* ref)
    : FCode(std::move(code)), FName(std::move(name)), FShortName(std::move(shortName)), FRecID(std::move(recID)),
      FIsLeaf(isLeaf), FBaseData(baseData), FRef(ref) {
    // The parameters were moved from above, so the members are used. Code 01 with name Desk gives
    // "Desk" for the grid and "01 Desk" for lists; Append lengthens the grid text when a name is
    // shared.
    FGridDisplayText = FName.empty() ? FCode : FName;
    FListDisplayText = FCode + L" " + FName;
}

TValue TBaseDataEntry::GetRefValue() const {
    if (!FBaseData->RefBaseData()) throw Exception(L"无效的基础数据引用");
    return TValue::Entry(FRef);
}

TBaseData::TBaseData(TDataSet* dataSet, String name, String title, String tableName, TBaseData* refBaseData)
    : FName(std::move(name)), FTitle(std::move(title)), FTableName(std::move(tableName)), FRefBaseData(refBaseData),
      FDataSet(dataSet) {}

TBaseData::~TBaseData() = default;

TBaseDataEntry* TBaseData::GetItem(int32_t index) const {
    if (index < 0 || index >= Count()) throw EListError(Format(L"列表下标越界(%d)", index));
    return FItems[size_t(index)].get();
}

std::unique_ptr<TBaseDataEntry> TBaseData::CreateEntry(String recID, String code, String name, String shortName,
                                                       bool isLeaf, TBaseDataEntry* ref) {
    return std::make_unique<TBaseDataEntry>(this, std::move(recID), std::move(code), std::move(name),
                                            std::move(shortName), isLeaf, ref);
}

// Makes AppendData, which is not virtual, fill this table with TZCDLEntry objects.
std::unique_ptr<TBaseDataEntry> TZCDLData::CreateEntry(String recID, String code, String name, String shortName,
                                                       bool isLeaf, TBaseDataEntry* ref) {
    return std::make_unique<TZCDLEntry>(this, std::move(recID), std::move(code), std::move(name), std::move(shortName),
                                        isLeaf, ref);
}

void TBaseData::AppendData(TCSVHelper& csv) {
    static const wchar_t* const labels[] = {L"行标识", L"代码", L"名称", L"助记码", L"引用代码", L"是否明细"};
    for (int i = 0; i < 6; ++i)
        if (csv.ColView(i + 1) != labels[i]) csv.RaiseErrorMessage(L"基础数据据格式有误");
    csv.Next();
    // A line with text in column 0 ends the block; the cursor stays on it for the caller.
    while (!csv.Eof() && csv.ColView(0).empty()) {
        TBaseDataEntry* ref = nullptr;
        if (FRefBaseData) {
            const StringView refCode = csv.ColView(5);
            if (!refCode.empty()) {
                ref = FRefBaseData->FindByCodeOrName(refCode);
                if (!ref)
                    csv.WarningErrorMessage(
                        Format(L"找不到[%s]对[%s]的代码为[%s]的引用", FName, FRefBaseData->Name(), refCode));
            }
        }
        Append(CreateEntry(csv.GetCol(1), csv.GetCol(2), csv.GetCol(3), csv.GetCol(4), csv.ColView(6) == L"1", ref));
        csv.Next();
    }
}

void TBaseData::Append(std::unique_ptr<TBaseDataEntry> entry) {
    TBaseDataEntry* e = entry.get();
    FItems.push_back(std::move(entry));
    FHashTable.Put(e->FCode, e);
    if (e->FName.empty()) return; // an empty name is no key: a lookup of empty text finds nothing
    // A name already found in the table is not entered again. If 01 and 02 are both called Desk,
    // looking up Desk still gives 01, and the grid texts become "01 Desk" and "02 Desk".
    if (auto* holder = static_cast<TBaseDataEntry*>(FHashTable.Find(e->FName))) {
        if (holder != e) {
            e->FGridDisplayText = e->FCode + L" " + e->FName;
            // Equal lengths mean the holder still shows its bare name; the longer form has at
            // least the blank more.
            if (holder->FGridDisplayText.size() == holder->FName.size())
                holder->FGridDisplayText = holder->FCode + L" " + holder->FName;
        }
    } else {
        FHashTable.Put(e->FName, e);
    }
}

TBaseDataEntry* TBaseData::FindByCodeOrName(StringView code) const {
    if (code.empty()) return nullptr;
    if (auto* e = static_cast<TBaseDataEntry*>(FHashTable.Find(code))) return e;
    // The whole text was not found, so the part before the first blank is tried: "01 Desk" finds
    // code 01.
    const size_t blank = code.find(L' ');
    if (blank != StringView::npos) return static_cast<TBaseDataEntry*>(FHashTable.Find(code.substr(0, blank)));
    return nullptr;
}

void TBaseData::CheckBaseDataRef(StringView refName) const {
    if (!FRefBaseData || !textforms::SameText(FRefBaseData->Name(), refName))
        throw Exception(Format(L"无效的基础数据引用:[%s].[%s]", FName, refName));
}

void TBaseData::Clear() {
    // The pointers go before the entries they point to are destroyed.
    FHashTable.Clear();
    FItems.clear();
}

TBaseDataEntry* EntryOfValue(const TValue& value, bool raiseError) {
    if (value.Kind() == TValueKind::Entry) return value.AsEntry();
    if (value.IsEmptyOrNull() || !raiseError) return nullptr;
    throw Exception(L"基础数据值错误");
}
