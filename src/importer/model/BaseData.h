// Base data: the host's code tables (categories, departments, users) that reference fields point into.
// A table answers lookups by code or name and links each entry to an entry of the table it refers to.
// The top-category table's entries also carry the column orders that list them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "importer/model/TextHashTable.h"
#include "importer/model/Value.h"
#include "runtime/String.h"

class TBaseData;
class TCSVHelper;
class TDataSet;
class TDisplayFields;

class TBaseDataEntry {
public:
    TBaseDataEntry(TBaseData* baseData, String recID, String code, String name, String shortName, bool isLeaf,
                   TBaseDataEntry* ref);
    virtual ~TBaseDataEntry() = default;

    const String& Code() const noexcept { return FCode; }
    const String& Name() const noexcept { return FName; }
    const String& ShortName() const noexcept { return FShortName; }
    const String& ListDisplayText() const noexcept { return FListDisplayText; }
    const String& GridDisplayText() const noexcept { return FGridDisplayText; }
    const String& RecID() const noexcept { return FRecID; }
    bool IsLeaf() const noexcept { return FIsLeaf; }
    TBaseData* BaseData() const noexcept { return FBaseData; }
    TBaseDataEntry* Ref() const noexcept { return FRef; }
    void SetRef(TBaseDataEntry* ref) noexcept { FRef = ref; }

    TValue GetValue() { return TValue::Entry(this); }
    // Raises "无效的基础数据引用" when the table refers to no other table.
    TValue GetRefValue() const;

private:
    friend class TBaseData;
    String FCode;
    String FName;
    String FShortName;
    String FListDisplayText;
    String FGridDisplayText;
    String FRecID;
    bool FIsLeaf;
    TBaseData* FBaseData;
    TBaseDataEntry* FRef;
};

// An entry of the top-category table.
class TZCDLEntry : public TBaseDataEntry {
public:
    using TBaseDataEntry::TBaseDataEntry;
    uint32_t FMask = 0;                       // bits of the column orders that list this entry
    TDisplayFields* FDisplayFields = nullptr; // the last of those orders in order of definition
};

class TBaseData {
public:
    TBaseData(TDataSet* dataSet, String name, String title, String tableName, TBaseData* refBaseData);
    virtual ~TBaseData();

    const String& Name() const noexcept { return FName; }
    const String& Title() const noexcept { return FTitle; }
    const String& TableName() const noexcept { return FTableName; }
    TBaseData* RefBaseData() const noexcept { return FRefBaseData; }
    int32_t Count() const noexcept { return int32_t(FItems.size()); }
    TDataSet* DataSet() const noexcept { return FDataSet; }
    TBaseDataEntry* GetItem(int32_t index) const;

    // Reads the data lines of one block; the cursor is on the block's header line.
    void AppendData(TCSVHelper& csv);
    void Append(std::unique_ptr<TBaseDataEntry> entry);
    TBaseDataEntry* FindByCodeOrName(StringView code) const;
    void CheckBaseDataRef(StringView refName) const;
    void Clear();

protected:
    virtual std::unique_ptr<TBaseDataEntry> CreateEntry(String recID, String code, String name, String shortName,
                                                        bool isLeaf, TBaseDataEntry* ref);

private:
    std::vector<std::unique_ptr<TBaseDataEntry>> FItems;
    String FName;
    String FTitle;
    String FTableName;
    TBaseData* FRefBaseData;
    TTextHashTable FHashTable;
    TDataSet* FDataSet;
};

// The top-category table.
class TZCDLData : public TBaseData {
public:
    using TBaseData::TBaseData;

protected:
    std::unique_ptr<TBaseDataEntry> CreateEntry(String recID, String code, String name, String shortName, bool isLeaf,
                                                TBaseDataEntry* ref) override;
};

// The entry a value refers to: none for empty or null; for any other kind "基础数据值错误" when
// `raiseError`, else none.
TBaseDataEntry* EntryOfValue(const TValue& value, bool raiseError);
