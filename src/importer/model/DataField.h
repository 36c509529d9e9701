// One field of the card structure, and its value on the current row of its data set.
#pragma once

#include <cstdint>

#include "importer/model/DataRow.h"
#include "importer/model/Value.h"
#include "runtime/String.h"

class TBaseData;
class TBaseDataEntry;
class TDataSet;

// Value kinds of a field: the variant type codes of its values, -1 for a reference.
enum TFieldType : int16_t { ft_Ref = -1, ft_Num = 5, ft_Date = 7, ft_Bool = 11, ft_Int = 20, ft_Char = 258 };

// tm_Server: what goes to the host; tm_Edit: what the in-place editor starts with; tm_Display: a grid
// cell and a saved file.
enum TTextMode { tm_Server, tm_Edit, tm_Display };

class TDataField {
public:
    TDataField(TDataSet* dataSet, int32_t index, TFieldType type, String name, String colName, String title);

    const String& Name() const noexcept { return FName; }
    const String& ColName() const noexcept { return FColName; }
    const String& Title() const noexcept { return FTitle; }
    int32_t DataIndex() const noexcept { return FIndex; }
    TFieldType Type() const noexcept { return FType; }
    int32_t Width() const noexcept { return FWidth; }
    void SetWidth(int32_t width) noexcept { FWidth = width; }
    int32_t Size() const noexcept { return FSize; }
    int32_t Scale() const noexcept { return FScale; }
    TBaseData* BaseDataRef() const noexcept { return FBaseDataRef; }
    TDataField* FilterField() const noexcept { return FFilterField; }
    TDataSet* DataSet() const noexcept { return FDataSetRef; }

    // On the current row ("当前行无效" when there is none).
    TValue GetValue() const;
    void ClearValue();
    bool IsNull() const;
    bool HasError() const;
    void SetHasError(bool on);
    bool SetAsString(StringView value) { return StoreText(Cell(), value, false); }
    // Stores the value in the field's own kind when it converts (True); otherwise raises (raiseError)
    // or keeps the text of the value (False). The row then needs verifying again.
    bool trySetAsType(const TValue& value, bool raiseError);
    // Converts the cell's own value again in place.
    bool trySetAsType(bool raiseError);
    String GetAsString(TTextMode mode) const;
    TBaseDataEntry* FindEntry() const;
    TValue GetRefValue() const;
    bool checkFormat() const { return CheckFormat(Cell()); }
    bool checkNumFormat() const { return CheckNumFormat(Cell()); }
    // Raises unless the field's table refers to a table named refName.
    void CheckRef(StringView refName) const;

    // The same on a given cell, for the loops over rows.
    bool StoreText(TCell& cell, StringView text, bool raiseError);
    bool CheckFormat(const TCell& cell) const;
    bool CheckNumFormat(const TCell& cell) const;

private:
    friend class TDataSet;
    TCell& Cell() const;
    TDataRow& Row() const;
    void SetText(TCell& cell, StringView text);
    bool StoreValue(TCell& cell, const TValue& value, bool raiseError);

    int32_t FIndex;
    TFieldType FType;
    String FName;
    String FColName;
    String FTitle;
    TDataSet* FDataSetRef;
    TBaseData* FBaseDataRef = nullptr;
    TDataField* FFilterField = nullptr;
    int32_t FSize = 0;
    int32_t FScale = 0;
    int32_t FWidth = 60;
};
