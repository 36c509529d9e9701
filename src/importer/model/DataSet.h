// Everything the importer knows about one kind of asset card: the structure that the host pushes
// (fields, base data tables, category filter, column orders), the system parameters, the verifiers
// and the imported rows with a current-row cursor.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "importer/model/BaseData.h"
#include "importer/model/DataField.h"
#include "importer/model/DataRow.h"
#include "importer/model/DisplayFields.h"
#include "importer/model/Value.h"
#include "importer/model/Verifier.h"
#include "runtime/String.h"

class TCSVHelper;
struct IInfoReporter;

struct TParamValue {
    String FName;
    TValue FValue;
};

class TDataSet;
using TDataSetRowVerified = std::function<void(TDataSet& dataSet, int32_t rowIndex, TDataRow& row)>;
using TSysParamGetter = std::function<TValue()>;
// Reads a verification program into a verifier (the verification language lives in its own library).
using TVerifierReader = std::function<std::unique_ptr<TVerifier>(TDataSet& dataSet, TCSVHelper& csv)>;

class TDataSet {
public:
    TDataSet();
    ~TDataSet();
    TDataSet(const TDataSet&) = delete;
    TDataSet& operator=(const TDataSet&) = delete;

    // Replaces the card structure; drops rows, verifiers, orders, fields and tables first.
    void LoadStructure(TCSVHelper& csv);
    void AppendBaseData(TCSVHelper& csv);
    void LoadSysParams(TCSVHelper& csv);
    // Replaces the verifiers by the format check and the program that `readProgram` makes of the text,
    // then links the column orders to the top-category table.
    void LoadVerifiers(TCSVHelper& csv, const TVerifierReader& readProgram);
    void SetDisplayFieldsOrder(StringView orderName);
    void GetFieldOrderNames(std::vector<String>& orders) const;
    // Empty for a name that gives no access.
    TSysParamGetter GetSysParamGetter(StringView paramName) const;

    int32_t FieldCount() const noexcept { return int32_t(FFields.size()); }
    int32_t BaseDataCount() const noexcept { return int32_t(FBaseDatas.size()); }
    int32_t RowCount() const noexcept { return int32_t(FRows.size()); }
    int32_t RowIndex() const noexcept { return FRowIndex; }
    void SetRowIndex(int32_t index);
    TDataRow& CurrentRow();
    const TDataRow& CurrentRow() const { return const_cast<TDataSet*>(this)->CurrentRow(); }
    TDataRow& Row(int32_t index) { return FRows.at(size_t(index)); }
    TDisplayFields* DisplayFields() const noexcept { return FCurrentDisplayFields; }
    bool RowVisible() const;
    const TDataSetRowVerified& OnRowVerified() const noexcept { return FOnRowVerified; }
    void SetOnRowVerified(TDataSetRowVerified handler) { FOnRowVerified = std::move(handler); }

    TDataField* FindField(StringView name) const;
    TDataField* FindFieldByTitle(StringView title) const;
    TBaseData* FindBaseData(StringView name) const;
    TDataField* GetField(int32_t index) const;
    TBaseData* GetBaseData(int32_t index) const;
    TDisplayFields* FindFieldsOrder(StringView name) const;
    int32_t FieldsOrderCount() const noexcept { return int32_t(FFieldsOrders.size()); }
    // The order "全部": every field, all shown; none before a structure is loaded.
    TDisplayFields* AllFields() const noexcept { return FFieldsOrders.empty() ? nullptr : FFieldsOrders[0].get(); }
    const std::vector<String>& FieldNames() const noexcept { return FFieldNames; }
    TDataField* FilterField() const noexcept { return FFilterField; }
    const String& FilterFieldName() const noexcept { return FFilterFieldName; }
    const String& FilterBDName() const noexcept { return FFilterBDName; }
    const String& KeyFieldName() const noexcept { return FKeyFieldName; }
    TDataField* KeyField() const noexcept { return FKeyField; }
    int32_t VerifierCount() const noexcept { return int32_t(FVerifiers.size()); }
    TVerifier* GetVerifier(int32_t index) const { return FVerifiers.at(size_t(index)).get(); }

    // Rows.
    void ClearRows();
    void AppendRow();
    bool VerifyCurrentRow(bool force);
    int32_t Verify(int32_t& from, int32_t maxCount, bool all);
    String LoadRows(TCSVHelper& csv, IInfoReporter* reporter);
    int32_t SaveRows(TCSVHelper& csv, int32_t& from, int32_t maxCount, bool serverOrClient);
    int32_t DeleteRows(int32_t from, int32_t maxCount);
    TTextPool& TextPool() noexcept { return FTextPool; }

private:
    template <class T> using TNamed = std::unordered_map<String, T*>; // keys folded to one case

    void ClearStructure();
    void ReadStructureBaseData(TCSVHelper& csv);
    void ReadStructureFields(TCSVHelper& csv);
    void ReadColumnOrders(TCSVHelper& csv);
    void LinkOrders();
    const TParamValue& FirstParamValue(StringView name) const;

    std::vector<std::unique_ptr<TBaseData>> FBaseDatas;
    TNamed<TBaseData> FBaseDataNames;
    std::vector<std::unique_ptr<TDataField>> FFields;
    TNamed<TDataField> FFieldIds;
    std::vector<String> FFieldNames;
    std::vector<std::unique_ptr<TVerifier>> FVerifiers;
    std::vector<TDataRow> FRows;
    int32_t FRowIndex = -1;
    TDisplayFields* FCurrentDisplayFields = nullptr;
    std::vector<std::unique_ptr<TDisplayFields>> FFieldsOrders;
    TNamed<TDisplayFields> FFieldsOrderNames;
    TDataSetRowVerified FOnRowVerified;
    std::vector<std::pair<String, std::vector<TParamValue>>> FSysParamValues;
    TDataField* FFilterField = nullptr;
    String FFilterFieldName = L"资产分类";
    String FFilterBDName = L"资产大类";
    String FKeyFieldName;
    TDataField* FKeyField = nullptr;
    TTextPool FTextPool;
};
