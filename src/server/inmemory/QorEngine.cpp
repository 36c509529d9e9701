#include "server/inmemory/QorEngine.h"

#include "engine/framework/Options.h"
#include "runtime/StringList.h"

AnsiString QorEngineName() { return ToAnsi(L"Qor盘点"); }

namespace {
const AnsiString& FieldListKey() {
    static const AnsiString key = ToAnsi(L"数据列");
    return key;
}

std::vector<AnsiString> Names(std::initializer_list<const wchar_t*> names) {
    std::vector<AnsiString> out;
    for (auto n : names) out.push_back(ToAnsi(n));
    return out;
}
} // namespace

// ---- field names

TQorFieldNames::TQorFieldNames(std::vector<AnsiString> defaults) : FDefaults(std::move(defaults)), FNames(FDefaults) {}

AnsiString TQorFieldNames::GetOptions() const {
    TStringList list;
    for (const auto& n : FNames) list.Add(FromAnsi(n));
    TOptionText text;
    text.Add(FieldListKey(), ToAnsi(list.GetCommaText()));
    return text.Text();
}

int32_t TQorFieldNames::SetOptions(AnsiView options) {
    TStringStream stream{AnsiString(options)};
    TOPtionsReader reader(stream);
    reader.RegisterHandler(
        FieldListKey(),
        [](void* self, const AnsiString& value) {
            auto& names = *static_cast<TQorFieldNames*>(self);
            TStringList list;
            list.SetCommaText(FromAnsi(value));
            names.FNames.clear();
            for (int i = 0; i < list.Count(); ++i) names.FNames.push_back(ToAnsi(list.Get(i)));
            if (names.FNames.empty()) names.FNames = names.FDefaults;
        },
        this);
    reader.Execute();
    return 0;
}

AnsiString TQorFieldNames::Name(int32_t index) const {
    return index >= 0 && index < Count() ? FNames[size_t(index)] : AnsiString();
}

int32_t TQorFieldNames::Find(AnsiView name) const {
    const String wanted = FromAnsi(name);
    for (int32_t i = 0; i < Count(); ++i)
        if (::CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, wanted.c_str(), int(wanted.size()),
                             FromAnsi(FNames[size_t(i)]).c_str(), -1) == CSTR_EQUAL)
            return i;
    return -1;
}

// ---- import

TQorFieldReader::TQorFieldReader(TQorImport& engine) : TTextColumnReader(engine, static_cast<IImport*>(&engine)) {}
bool TQorFieldReader::IsEmpty() { return TrimBytes(TextValue()).empty(); }

TQorImport::TQorImport() : TQorEngine(Names({L"编号", L"资产名称", L"备注", L"资产类型", L"账面数量"})), FField(*this) {
    FReader.SetColumnSeparator(kQorFieldSeparator);
    FReader.SetRowSeparator(kQorRecordSeparator);
    FReader.SetQuote("");
}
TQorImport::~TQorImport() = default;

Ref<ITransField> TQorImport::GetField(int32_t index) {
    FField.FIndex = index;
    return Ref<ITransField>(static_cast<IFieldReader*>(&FField));
}

void TQorImport::First() {
    FReader.First();
    FReader.Next();
}

void TQorImport::SetStream(TStream* stream) { FReader.SetStream(stream); }

// ---- export

TQorFieldWriter::TQorFieldWriter(TQorExport& engine) : TTextColumnWriter(engine, static_cast<IExport*>(&engine)) {}

TQorExport::TQorExport() : TQorEngine(Names({L"编号", L"盘点数量"})), FField(*this) {
    FWriter.SetColumnSeparator(kQorFieldSeparator);
    FWriter.SetRowSeparator(kQorRecordSeparator);
    FWriter.SetQuote("");
}
TQorExport::~TQorExport() = default;

Ref<ITransField> TQorExport::GetField(int32_t index) {
    if (index < 0 || index >= FNames.Count()) return nullptr;
    FField.FIndex = index;
    return Ref<ITransField>(static_cast<IFieldWriter*>(&FField));
}

void TQorExport::Append() {
    FWriter.ClearFields();
    FWriter.SetFieldCount(FNames.Count());
}
