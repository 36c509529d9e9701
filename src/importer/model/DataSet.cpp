/*
 * Reads the sections that the host sends as tabular text and links them into fields, base data
 * tables, column orders, verifiers and parameters. A section starts at a line with text in its
 * first column and runs on while that column is empty. Tables are read before fields and fields
 * before orders, because each step looks up names registered by the one before. LoadVerifiers
 * comes after AppendBaseData, since it looks up the category entries that the column orders filter
 * by. The vectors own the objects; the name maps and the links between objects hold plain
 * pointers, which stay good while the vectors grow.
 */
#include "importer/model/DataSet.h"

#include "importer/model/CSVHelper.h"
#include "importer/model/TextForms.h"
#include "runtime/Format.h"

using textforms::FoldCase;
using textforms::SameText;

namespace {
constexpr int MaxOrders = 16; // besides "全部"; each takes one bit of a category's mask

// The key is folded here, so whoever fills one of these maps must fold it with FoldCase too. An
// unknown name gives nullptr.
template <class Map> typename Map::mapped_type Lookup(const Map& map, StringView name) {
    auto it = map.find(FoldCase(name));
    return it == map.end() ? nullptr : it->second;
}

// Text that is no number, or one outside the 32-bit range, gives the fallback instead of being cut
// down.
int32_t NumberOr(StringView text, int32_t fallback) {
    auto v = textforms::TextToInt64(textforms::Trim(text));
    return v && *v >= INT32_MIN && *v <= INT32_MAX ? int32_t(*v) : fallback;
}
} // namespace

TDataSet::TDataSet() = default;
TDataSet::~TDataSet() = default;

TDataField* TDataSet::FindField(StringView name) const { return Lookup(FFieldIds, name); }
TBaseData* TDataSet::FindBaseData(StringView name) const { return Lookup(FBaseDataNames, name); }
TDisplayFields* TDataSet::FindFieldsOrder(StringView name) const { return Lookup(FFieldsOrderNames, name); }

// Titles are not checked for duplicates when the structure is read; of two equal ones the field
// that comes first in the structure is found.
TDataField* TDataSet::FindFieldByTitle(StringView title) const {
    for (const auto& field : FFields)
        if (SameText(field->Title(), title)) return field.get();
    return nullptr;
}

TDataField* TDataSet::GetField(int32_t index) const {
    if (index < 0 || index >= FieldCount()) throw EListError(Format(L"列表下标越界(%d)", index));
    return FFields[size_t(index)].get();
}

TBaseData* TDataSet::GetBaseData(int32_t index) const {
    if (index < 0 || index >= BaseDataCount()) throw EListError(Format(L"列表下标越界(%d)", index));
    return FBaseDatas[size_t(index)].get();
}

// -1 is accepted and means that no row is current. The message counts from 1: index 5 with 3 rows
// is reported as row 6, valid 1 to 3.
void TDataSet::SetRowIndex(int32_t index) {
    if (index == FRowIndex) return;
    if (index < -1 || index >= RowCount())
        throw EListError(Format(L"行号〖%d〗无效，有效行号为1 ~ %d", index + 1, RowCount()));
    FRowIndex = index;
}

TDataRow& TDataSet::CurrentRow() {
    if (FRowIndex < 0 || FRowIndex >= RowCount()) throw Exception(L"当前行无效");
    return FRows[size_t(FRowIndex)];
}

// ---- structure ----

void TDataSet::ClearStructure() {
    // Rows go first, because their cells can point to base data entries. The orders point to
    // fields and the fields to tables, so the owners are cleared after their users.
    ClearRows();
    FVerifiers.clear();
    FCurrentDisplayFields = nullptr;
    FFieldsOrders.clear();
    FFieldsOrderNames.clear();
    FFilterField = nullptr;
    FKeyField = nullptr;
    FFields.clear();
    FFieldIds.clear();
    FFieldNames.clear();
    FBaseDatas.clear();
    FBaseDataNames.clear();
}

void TDataSet::LoadStructure(TCSVHelper& csv) {
    ClearStructure();
    // The format check stands from the start, so that no row passes unchecked before a program comes.
    FVerifiers.push_back(std::make_unique<TFormatVerifier>(this));
    if (csv.ColView(0) == L"唯一标识字段") {
        FKeyFieldName = csv.GetCol(1);
        csv.Next();
    }
    // This section has a heading line and one value line. Without it the two filter names stay as
    // they are, which is 资产分类 and 资产大类 at the start.
    if (!csv.Eof() && csv.ColView(0) == L"分页过滤字段") {
        if (csv.ColView(1) != L"字段名称" || csv.ColView(2) != L"基础数据名称")
            csv.RaiseErrorMessage(L"分页过滤字段数据格式有误");
        csv.Next();
        if (!csv.Eof()) {
            FFilterFieldName = csv.GetCol(1);
            FFilterBDName = csv.GetCol(2);
            csv.Next();
        }
    }
    // The filter names must be known by now: the table reader compares each table with
    // FFilterBDName to choose its class.
    ReadStructureBaseData(csv);
    ReadStructureFields(csv);
    if (!csv.Eof() && csv.ColView(0) == L"列顺序") ReadColumnOrders(csv);
}

void TDataSet::ReadStructureBaseData(TCSVHelper& csv) {
    if (csv.ColView(0) != L"基础数据" || csv.ColView(1) != L"表名" || csv.ColView(2) != L"基础数据标识" ||
        csv.ColView(3) != L"基础数据标题" || csv.ColView(4) != L"引用")
        csv.RaiseErrorMessage(L"基础数据原数据格式有误");
    csv.Next();
    while (!csv.Eof() && csv.ColView(0).empty()) {
        String name = csv.GetCol(2);
        if (FindBaseData(name)) csv.RaiseErrorMessage(L"基础数据重复:" + name);
        const StringView refName = csv.ColView(4);
        // Only tables read so far can be found, so a referenced table has to stand above the one
        // that refers to it.
        TBaseData* ref = refName.empty() ? nullptr : FindBaseData(refName);
        std::unique_ptr<TBaseData> table;
        // LinkOrders needs TZCDLEntry entries in the category table, hence the class of its own.
        if (SameText(name, FFilterBDName))
            table = std::make_unique<TZCDLData>(this, name, csv.GetCol(3), csv.GetCol(1), ref);
        else
            table = std::make_unique<TBaseData>(this, name, csv.GetCol(3), csv.GetCol(1), ref);
        FBaseDataNames.emplace(FoldCase(name), table.get());
        FBaseDatas.push_back(std::move(table));
        csv.Next();
    }
}

void TDataSet::ReadStructureFields(TCSVHelper& csv) {
    static const wchar_t* const labels[] = {L"字段名", L"字段标识", L"字段标题", L"字段类型", L"字段宽度", L"过滤"};
    bool ok = csv.ColView(0) == L"字段列表";
    for (int i = 0; ok && i < 6; ++i) ok = csv.ColView(i + 1) == labels[i];
    if (!ok) csv.RaiseErrorMessage(L"字段原数据格式有误");
    // The order "全部" has to be the first in FFieldsOrders, because AllFields returns element 0.
    auto all = std::make_unique<TDisplayFields>(L"全部");
    TDisplayFields* whole = all.get();
    FFieldsOrderNames.emplace(FoldCase(all->Name()), whole);
    FFieldsOrders.push_back(std::move(all));
    csv.Next();
    while (!csv.Eof() && csv.ColView(0).empty()) {
        String id = csv.GetCol(2);
        if (FindField(id)) csv.RaiseErrorMessage(L"字段重复:" + id);
        const StringView filterName = csv.ColView(6);
        // As with tables, a filter field is found only when it stands above this one.
        TDataField* filter = filterName.empty() ? nullptr : FindField(filterName);
        const int32_t width = NumberOr(csv.ColView(5), 60);
        const String typeText = csv.GetCol(4);
        const StringView t = typeText;
        TFieldType type;
        int32_t size = 0, scale = 0;
        TBaseData* table = nullptr;
        if (SameText(t, L"INT")) {
            type = ft_Int;
        } else if (SameText(t, L"BOOL")) {
            type = ft_Bool;
        } else if (SameText(t, L"DATE")) {
            type = ft_Date;
        } else if (SameText(t, L"CHAR")) {
            type = ft_Char;
        } else if (SameText(t, L"NUM")) {
            type = ft_Num;
        } else if (t.starts_with(L"CHAR:")) {
            // starts_with compares exactly, so the prefixes with a size must be in upper case. A
            // size that cannot be read becomes 0.
            type = ft_Char;
            size = NumberOr(t.substr(5), 0);
        } else if (t.starts_with(L"NUM:")) {
            type = ft_Num;
            const StringView digits = t.substr(4);
            // "NUM:18,2" gives size 18 and scale 2. "NUM:18" has no comma: substr then takes all
            // the digits and scale stays 0.
            const size_t comma = digits.find(L',');
            size = NumberOr(digits.substr(0, comma), 0);
            if (comma != StringView::npos) scale = NumberOr(digits.substr(comma + 1), 0);
        } else if (t.starts_with(L"REF:")) {
            type = ft_Ref;
            table = FindBaseData(t.substr(4));
            if (!table) csv.RaiseErrorMessage(L"基础数据不存在:" + String(t.substr(4)));
        } else {
            csv.RaiseErrorMessage(L"未知字段类型:" + typeText);
        }
        // FieldCount() is still the count before this field, which makes DataIndex the field's
        // position in FFields and its cell number in a row.
        auto field = std::make_unique<TDataField>(this, FieldCount(), type, id, csv.GetCol(1), csv.GetCol(3));
        field->FFilterField = filter;
        field->FWidth = width;
        field->FSize = size;
        field->FScale = scale;
        field->FBaseDataRef = table;
        TDataField* f = field.get();
        if (SameText(id, FFilterFieldName)) FFilterField = f;
        if (SameText(id, FKeyFieldName)) FKeyField = f;
        // Several fields may share one output name. Each name is kept once, in order of first
        // appearance, and its position is the column that SaveRows writes for the host.
        bool known = false;
        for (const auto& colName : FFieldNames) known = known || colName == f->ColName();
        if (!known) FFieldNames.push_back(f->ColName());
        whole->FFields.push_back(f);
        FFieldIds.emplace(FoldCase(id), f);
        FFields.push_back(std::move(field));
        // Shown at once: should a later line fail, the fields read so far are still checked.
        whole->FDisplayCount = FieldCount();
        csv.Next();
    }
}

// Each order starts with a line holding its name, the filter "field.table", "in" or something
// else, and the category codes from column 4 on. The field names of the order follow, one to a
// line.
void TDataSet::ReadColumnOrders(TCSVHelper& csv) {
    const String filterText = FFilterFieldName + L"." + FFilterBDName;
    uint32_t bit = 1;
    while (!csv.Eof()) {
        String name = csv.GetCol(1);
        if (FindFieldsOrder(name)) csv.RaiseErrorMessage(L"列顺序定义重复:" + name);
        auto order = std::make_unique<TDisplayFields>(name);
        // Anything but "in" counts as "not in".
        order->FInOrNotIn = SameText(csv.ColView(3), L"in");
        if (!SameText(csv.ColView(2), filterText)) throw Exception(L"列顺序\"" + name + L"\"过滤条件不正确");
        for (int32_t i = 4; i < csv.ColCount(); ++i)
            if (!textforms::Trim(csv.ColView(i)).empty()) order->FDLFilter.push_back(csv.GetCol(i));
        // The count includes "全部": it is 16 when the sixteenth order arrives, which passes, and 17
        // at the next one, which raises. The sixteen orders take the bits 1 to 1 << 15.
        if (FieldsOrderCount() > MaxOrders) csv.RaiseErrorMessage(L"列顺序过多，只支持16组列顺序");
        order->FFilterMask = bit;
        bit <<= 1;
        TDisplayFields* o = order.get();
        FFieldsOrderNames.emplace(FoldCase(name), o);
        FFieldsOrders.push_back(std::move(order));
        // The first order read becomes the current one. With no orders it stays null, and
        // RowVisible then shows every row.
        if (!FCurrentDisplayFields) FCurrentDisplayFields = o;
        csv.Next();
        std::vector<bool> named(FFields.size());
        // The order is completed also when one of its lines fails: it stays registered as far as it
        // was read, and the format check needs every field in it.
        const auto complete = [&] {
            // The display count is taken before the remaining fields are added. With 10 fields of
            // which 3 are named, 3 are shown and the other 7 follow behind them; an order that
            // names none shows all.
            o->FDisplayCount = o->FFields.empty() ? FieldCount() : o->Count();
            for (const auto& field : FFields)
                if (!named[size_t(field->DataIndex())]) o->FFields.push_back(field.get());
        };
        try {
            while (!csv.Eof() && csv.ColView(0).empty()) {
                const StringView id = csv.ColView(1);
                TDataField* field = FindField(id);
                if (!field) csv.RaiseErrorMessage(L"列顺序\"" + name + L"\"中字段未找到:" + String(id));
                // A field named twice keeps its first place: the order still holds every field once.
                if (!named[size_t(field->DataIndex())]) {
                    named[size_t(field->DataIndex())] = true;
                    o->FFields.push_back(field);
                }
                csv.Next();
            }
        } catch (...) {
            complete();
            throw;
        }
        complete();
    }
}

// An unknown name selects "全部"; before a structure is loaded that is null as well.
void TDataSet::SetDisplayFieldsOrder(StringView orderName) {
    TDisplayFields* order = FindFieldsOrder(orderName);
    FCurrentDisplayFields = order ? order : FindFieldsOrder(L"全部");
}

void TDataSet::GetFieldOrderNames(std::vector<String>& orders) const {
    for (const auto& order : FFieldsOrders) orders.push_back(order->Name());
}

// ---- base data, program, parameters ----

void TDataSet::AppendBaseData(TCSVHelper& csv) {
    while (!csv.Eof()) {
        TBaseData* table = FindBaseData(csv.ColView(0));
        if (!table) {
            // Skips the block of an unknown table. The first step is unconditional because the
            // current line is the heading, whose first column is filled.
            do csv.Next();
            while (!csv.Eof() && csv.ColView(0).empty());
            continue;
        }
        // The loop does not advance by itself here, so AppendData has to leave the reader behind
        // the block.
        table->AppendData(csv);
    }
}

void TDataSet::LoadVerifiers(TCSVHelper& csv, const TVerifierReader& readProgram) {
    FVerifiers.clear();
    // The format check has to stand first: VerifyCurrentRow stops at the first verifier that
    // returns false, so the program sees only rows whose format check did not.
    FVerifiers.push_back(std::make_unique<TFormatVerifier>(this));
    if (readProgram) {
        auto program = readProgram(*this, csv);
        if (program) FVerifiers.push_back(std::move(program));
    }
    LinkOrders();
}

void TDataSet::LinkOrders() {
    TBaseData* top = FindBaseData(FFilterBDName);
    if (!top) throw Exception(L"找不到基础数据-" + FFilterBDName);
    for (const auto& order : FFieldsOrders)
        for (auto code = order->FDLFilter.rbegin(); code != order->FDLFilter.rend(); ++code) {
            // The cast gives null both for a code that is not found and for an entry of another
            // class, so one test covers the two.
            auto* entry = dynamic_cast<TZCDLEntry*>(top->FindByCodeOrName(*code));
            if (!entry) throw Exception(L"找不到资产大类的过滤项[" + *code + L"]");
            // An entry may belong to several orders: the masks 1 and 4 add up to 5. FDisplayFields
            // holds just one order, the last that names the entry.
            entry->FMask |= order->FFilterMask;
            entry->FDisplayFields = order.get();
        }
}

void TDataSet::LoadSysParams(TCSVHelper& csv) {
    while (!csv.Eof()) {
        if (csv.ColView(0).empty() || !SameText(csv.ColView(1), L"参数值"))
            csv.RaiseErrorMessage(L"系统参数数据格式有误");
        String name = csv.GetCol(0);
        const bool period = SameText(name, L"当前系统账期");
        std::vector<TParamValue> values;
        csv.Next();
        while (!csv.Eof() && csv.ColView(0).empty()) {
            String text = csv.GetCol(1);
            TValue value;
            if (period) {
                // An empty period reads as the text "1889-12-30", as the host has always sent it.
                auto date = textforms::TextToDate(text.empty() ? L"1889-12-30" : textforms::Trim(text));
                if (!date) csv.RaiseErrorMessage(L"\"" + text + L"\"不是有效的日期");
                value = TValue::Date(*date);
            } else {
                value = TValue::Text(text);
            }
            values.push_back({name, std::move(value)});
            csv.Next();
        }
        // The name is moved only now, since each value above was stored with a copy of it.
        FSysParamValues.emplace_back(std::move(name), std::move(values));
    }
}

// A group without values raises EListError, an unknown name a plain Exception. If a name occurs
// twice, the first group counts.
const TParamValue& TDataSet::FirstParamValue(StringView name) const {
    for (const auto& [groupName, values] : FSysParamValues)
        if (SameText(groupName, name)) {
            if (values.empty()) throw EListError(L"列表下标越界(0)");
            return values.front();
        }
    throw Exception(L"找不到系统参数对应的值-" + String(name));
}

TSysParamGetter TDataSet::GetSysParamGetter(StringView paramName) const {
    // Only these two parameters can be reached. The getter looks the value up on each call, so it
    // may be made before the parameters are loaded, but it must not outlive the data set.
    for (const wchar_t* known : {L"当前系统账期", L"当前日期"})
        if (SameText(paramName, known)) return [this, known] { return FirstParamValue(known).FValue; };
    return {};
}

// ---- visibility ----

bool TDataSet::RowVisible() const {
    // A category field that is no reference field filters nothing, as the format check ignores it.
    if (!FFilterField || !FFilterField->BaseDataRef() || !FCurrentDisplayFields) return true;
    // The row's category can lie several levels below the top table, so the loop climbs the
    // references until it reaches an entry of the table FFilterBDName. If there is none, the mask
    // stays 0.
    uint32_t mask = 0;
    for (TBaseDataEntry* e = FFilterField->FindEntry(); e; e = e->Ref())
        if (SameText(e->BaseData()->Name(), FFilterBDName)) {
            if (auto* top = dynamic_cast<TZCDLEntry*>(e)) mask = top->FMask;
            break;
        }
    // An entry with mask 5 shares a bit with the order of mask 4: visible if that order is "in",
    // hidden if it is "not in". Mask 0 is visible only under "not in".
    return ((mask & FCurrentDisplayFields->FilterMask()) != 0) == FCurrentDisplayFields->InOrNotIn();
}
