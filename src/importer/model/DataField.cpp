#include "importer/model/DataField.h"

#include <cmath>

#include "importer/model/BaseData.h"
#include "importer/model/DataSet.h"
#include "importer/model/TextForms.h"
#include "runtime/Format.h"

namespace {
constexpr double MaxDate = 500000; // day numbers; 0 is 1899-12-30

[[noreturn]] void RaiseConvert(const TValue& value, const wchar_t* kind) {
    throw EConvertError(Format(L"\"%s\"不能转换为%s", value.ToText(), kind));
}
} // namespace

TDataField::TDataField(TDataSet* dataSet, int32_t index, TFieldType type, String name, String colName, String title)
    : FIndex(index), FType(type), FName(std::move(name)), FColName(std::move(colName)), FTitle(std::move(title)),
      FDataSetRef(dataSet) {}

TDataRow& TDataField::Row() const { return FDataSetRef->CurrentRow(); }
TCell& TDataField::Cell() const { return Row().Col(FIndex); }

TValue TDataField::GetValue() const { return Cell().ToValue(); }

void TDataField::ClearValue() { Cell() = TCell(); }

bool TDataField::IsNull() const { return Cell().Kind == TValueKind::Empty; }

bool TDataField::HasError() const { return Row().FieldError(FIndex); }

void TDataField::SetHasError(bool on) { Row().SetFieldError(FIndex, on); }

void TDataField::SetText(TCell& cell, StringView text) {
    cell.Kind = TValueKind::Text;
    cell.Length = uint32_t(text.size());
    cell.Text = FDataSetRef->TextPool().Store(text);
}

// The fast road of every field of every loaded row: a text, converted without a TValue.
bool TDataField::StoreText(TCell& target, StringView text, bool raiseError) {
    TDataRow& row = Row();
    TCell& cell = target;
    row.Invalidate();
    if (text.empty()) {
        // An empty text names no entry: a reference field is emptied but reports it, and a program's
        // write of it is an error (the empty value clears the field).
        if (FType == ft_Ref && raiseError) throw Exception(L"基础数据项未找到：");
        cell = TCell();
        return FType != ft_Ref;
    }
    TCell result;
    switch (FType) {
    case ft_Ref:
        if (TBaseDataEntry* entry = FBaseDataRef ? FBaseDataRef->FindByCodeOrName(text) : nullptr) {
            result.Kind = TValueKind::Entry;
            result.Entry = entry;
            cell = result;
            return true;
        }
        if (raiseError) throw Exception(L"基础数据项未找到：" + String(text));
        break;
    case ft_Char: SetText(cell, text); return true;
    case ft_Bool:
        result.Kind = TValueKind::Bool;
        result.Bool = text == L"是";
        cell = result;
        return true;
    case ft_Int:
        if (auto v = textforms::TextToInt64(text)) {
            result.Kind = TValueKind::Int;
            result.Int = *v;
            cell = result;
            return true;
        }
        if (raiseError) RaiseConvert(TValue::Text(String(text)), L"整数");
        break;
    case ft_Num:
        if (auto v = textforms::TextToFloat(text)) {
            result.Kind = TValueKind::Float;
            result.Float = *v;
            cell = result;
            return true;
        }
        if (raiseError) RaiseConvert(TValue::Text(String(text)), L"数值");
        break;
    case ft_Date:
        if (auto v = textforms::TextToDate(text)) {
            if (*v >= 0 && *v <= MaxDate) {
                result.Kind = TValueKind::Date;
                result.Float = *v;
                cell = result;
                return true;
            }
            if (raiseError) throw Exception(L"日期不在有效范围内");
        } else if (raiseError) {
            RaiseConvert(TValue::Text(String(text)), L"日期");
        }
        break;
    }
    SetText(cell, text);
    return false;
}

bool TDataField::StoreValue(TCell& cell, const TValue& value, bool raiseError) {
    if (value.Kind() == TValueKind::Text) return StoreText(cell, value.AsText(), raiseError);
    Row().Invalidate();
    TCell result;
    if (value.IsEmptyOrNull()) {
        // A reference field and every other kind keep null as empty.
        cell = TCell();
        return true;
    }
    if (FType == ft_Ref) {
        if (value.Kind() != TValueKind::Entry) throw Exception(L"基础数据内部存储格式错误");
        // An entry of another table would reach the host as a row id of the wrong table.
        if (value.AsEntry()->BaseData() != FBaseDataRef) throw Exception(L"基础数据值错误");
        result.Kind = TValueKind::Entry;
        result.Entry = value.AsEntry();
        cell = result;
        return true;
    }
    try {
        switch (FType) {
        case ft_Char: SetText(cell, value.ToText()); return true;
        case ft_Bool:
            result.Kind = TValueKind::Bool;
            result.Bool = value.ToBool();
            break;
        case ft_Int: {
            if (value.Kind() == TValueKind::Int) {
                result.Int = value.AsInt();
            } else {
                const double v = std::nearbyint(value.ToFloat()); // halves to even
                if (!(v >= -9.2233720368547758e18 && v < 9.2233720368547758e18)) RaiseConvert(value, L"整数");
                result.Int = int64_t(v);
            }
            result.Kind = TValueKind::Int;
            break;
        }
        case ft_Num:
            result.Kind = TValueKind::Float;
            result.Float = value.ToFloat();
            // A program's overflow (1.7E308 * 10) is no number the host could store.
            if (!std::isfinite(result.Float)) RaiseConvert(value, L"数值");
            break;
        case ft_Date: {
            // A date is stored as it is, so long as it is a day that has a date's text (a program's
            // arithmetic can leave the years 1 to 9999); any other value must be a day of the range.
            const double v = value.ToFloat();
            const bool date = value.Kind() == TValueKind::Date;
            if (date ? !textforms::HasDateText(v) : !(v >= 0 && v <= MaxDate)) throw Exception(L"日期不在有效范围内");
            result.Kind = TValueKind::Date;
            result.Float = v;
            break;
        }
        case ft_Ref: break;
        }
    } catch (const Exception&) {
        if (raiseError) throw;
        SetText(cell, value.ToText());
        return false;
    }
    cell = result;
    return true;
}

bool TDataField::trySetAsType(const TValue& value, bool raiseError) { return StoreValue(Cell(), value, raiseError); }

bool TDataField::trySetAsType(bool raiseError) {
    TCell& cell = Cell();
    const TValue value = cell.ToValue();
    return StoreValue(cell, value, raiseError);
}

String TDataField::GetAsString(TTextMode mode) const {
    const TCell& cell = Cell();
    if (cell.IsEmptyOrNull()) return {};
    switch (FType) {
    case ft_Ref:
        if (cell.Kind == TValueKind::Entry) {
            const TBaseDataEntry* e = cell.Entry;
            return mode == tm_Server ? e->RecID() : mode == tm_Edit ? e->Code() : e->GridDisplayText();
        }
        if (mode == tm_Server) {
            // A text that the table knows by now (its rows came after the cell) passes the format
            // check, so the host gets that entry; any other text cannot go.
            if (const TBaseDataEntry* e = FBaseDataRef ? FBaseDataRef->FindByCodeOrName(cell.TextView()) : nullptr)
                return e->RecID();
            throw Exception(L"错误的基础数据");
        }
        break;
    case ft_Num:
        if (cell.Kind == TValueKind::Float) return textforms::FloatToText(cell.Float);
        if (mode == tm_Server) throw Exception(L"错误的数值数据");
        break;
    case ft_Date:
        if (cell.Kind == TValueKind::Date) return textforms::DateToText(cell.Float);
        // The host gets no text that its date column would take for a date.
        if (mode == tm_Server) throw Exception(L"错误的日期数据");
        break;
    case ft_Bool:
        if (cell.Kind == TValueKind::Bool)
            return mode == tm_Server ? (cell.Bool ? L"True" : L"False") : (cell.Bool ? L"是" : L"否");
        if (mode == tm_Server) throw Exception(L"错误的布尔型数据");
        break;
    case ft_Int:
    case ft_Char: break;
    }
    return cell.ToValue().ToText();
}

TBaseDataEntry* TDataField::FindEntry() const {
    if (!FBaseDataRef) throw Exception(L"无效的基础数据引用");
    const TCell& cell = Cell();
    return cell.Kind == TValueKind::Entry ? cell.Entry : nullptr;
}

TValue TDataField::GetRefValue() const {
    TBaseDataEntry* entry = FindEntry();
    if (!entry) return TValue();
    return entry->GetRefValue();
}

bool TDataField::CheckFormat(const TCell& cell) const {
    if (cell.IsEmptyOrNull()) return true;
    switch (FType) {
    case ft_Ref:
        if (cell.Kind == TValueKind::Entry) return true;
        return cell.Kind == TValueKind::Text && FBaseDataRef && FBaseDataRef->FindByCodeOrName(cell.TextView());
    case ft_Int: return cell.Kind == TValueKind::Int && cell.Int >= 0;
    case ft_Num: return cell.Kind == TValueKind::Float;
    case ft_Date: return cell.Kind == TValueKind::Date;
    case ft_Bool: return cell.Kind == TValueKind::Bool;
    case ft_Char: return cell.Kind == TValueKind::Text;
    }
    return false;
}

bool TDataField::CheckNumFormat(const TCell& cell) const {
    if (cell.IsEmptyOrNull() || FType != ft_Num) return true;
    if (cell.Kind != TValueKind::Float || cell.Float < 0) return false;
    // The decimals of the number itself, also when its text has an exponent (1E-7 has seven).
    const int decimals = textforms::FloatDecimals(cell.Float);
    if (decimals == 0) return true; // whole numbers: the precision is not checked
    if (decimals > FScale) return false;
    // Below 15 decimals the general form never passes 20 characters: no need to write it.
    return decimals < 15 || textforms::FloatToText(cell.Float).size() <= 20;
}

void TDataField::CheckRef(StringView refName) const {
    if (!FBaseDataRef) throw Exception(L"无效的基础数据引用:[?].[" + String(refName) + L"]");
    FBaseDataRef->CheckBaseDataRef(refName);
}
