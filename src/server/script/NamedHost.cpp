#include "server/script/NamedHost.h"

#include <cstdio>

#include "engine/framework/FieldBase.h"
#include "engine/framework/StrProc.h"
#include "runtime/Format.h"
#include "runtime/Variant.h"
#include "server/formula/CommonFunctions.h"
#include "server/formula/StrFunc.h"
#include "server/script/ScriptLines.h"

namespace {
const wchar_t kHostName[] = L"赋值公式";

// The two port functions of a script: Import(Index) and SetExport(Index, Value).
class TKeshFunc : public TCustomSyntaxFunctionListener {
public:
    explicit TKeshFunc(TNamedHost& host) : FHost(host) {
        TSyntaxFunction* f = FFunctions.AddFunction("Import", L"导入");
        f->AddParam("Index", L"索引号", false, false, sdtInteger);
        f->Tag = 1;
        f = FFunctions.AddFunction("SetExport", L"导出");
        f->AddParam("Index", L"索引号", false, false, sdtInteger);
        f->AddParam("Value", L"值", false, false, sdtNone);
        f->Tag = 2;
    }
    int Execute(AnsiView name, std::span<TSyntaxData* const> args, bool checkOnly, TCommonData& result) override {
        const TSyntaxFunction* f = FFunctions.FindFunction(name);
        return f ? ExecuteFunction(*f, args, checkOnly, result) : SyntaxUnknownFunction;
    }
    int ExecuteFunction(const TSyntaxFunction& f, std::span<TSyntaxData* const> args, bool checkOnly,
                        TCommonData& result) override {
        return f.Tag == 1 ? FHost.ReadImport(args, checkOnly, result) : FHost.WriteExport(args, checkOnly);
    }

private:
    TNamedHost& FHost; // owns the parser that holds this provider
};

// An index argument: an integer or float, not below 0 (a float is truncated).
bool ArgIndex(const TCommonData& arg, int32_t& index) {
    if (arg.IsNull) return false;
    long double v;
    if (arg.DataType == sdtInteger)
        v = arg.AsInteger;
    else if (arg.DataType == sdtFloat)
        v = arg.AsFloat;
    else
        return false;
    if (!(v >= 0) || v > 2147483647.0L) return false;
    index = int32_t(v);
    return true;
}

void SetNumber(TCommonData& r, int type, long double v) {
    r.DataType = type, r.IsNull = false;
    r.AsFloat = v;
    r.AsInteger = type == sdtInteger ? int32_t(v) : 0;
}

int ResultTypeOf(int32_t fieldType) {
    switch (fieldType) {
    case 0:
    case 33:
    case 65:
    case 66:
    case 67: return sdtString;
    case 1:
    case 2:
    case 4:
    case 5:
    case 6: return sdtInteger;
    case 3:
    case 7:
    case 17:
    case 18:
    case 19: return sdtFloat;
    case 8: return sdtBoolean;
    case 49:
    case 50:
    case 51: return sdtDate;
    default: return sdtNone;
    }
}

AnsiString GuidText(const GUID& g) {
    char text[40];
    std::snprintf(text, sizeof text, "{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", (unsigned long)g.Data1,
                  g.Data2, g.Data3, g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6],
                  g.Data4[7]);
    return text;
}

bool InRange(int32_t t, int32_t low, int32_t high) { return t >= low && t <= high; }
bool IsText(int32_t t) { return t == 65 || t == 66; }
} // namespace

bool IsFieldTypeCompatible(int32_t source, int32_t target) {
    const int32_t s = source;
    if (InRange(target, 1, 7) || InRange(target, 17, 19)) return InRange(s, 1, 7) || InRange(s, 17, 19) || IsText(s);
    if (target == 8) return InRange(s, 1, 8) || IsText(s);
    if (target == 33) return s == 33 || IsText(s);
    if (target == 49) return s == 49 || s == 51 || IsText(s);
    if (target == 50) return s == 50 || s == 51 || IsText(s);
    if (target == 51) return InRange(s, 49, 51) || IsText(s);
    return InRange(target, 65, 67);
}

TNamedHost::TNamedHost() {
    FParser.AddFunctionListener(MakeRef<TStrFunc>().Get());
    auto ports = MakeRef<TKeshFunc>(*this);
    FPorts = ports.Get();
    FParser.AddFunctionListener(ports.Get());
}

TNamedHost::~TNamedHost() = default;

AnsiString TNamedHost::GetName() { return ToAnsi(kHostName); }

void TNamedHost::Send(int32_t kind, StringView text) {
    if (FEvents) FEvents->Message(kind, ToAnsi(text));
}

bool TNamedHost::Progress(uint8_t kind, int32_t value) {
    bool proceed = true;
    if (FEvents) FEvents->Progress(kind, value, proceed);
    return proceed;
}

void TNamedHost::SetImport(Ref<IImport> port) {
    const int32_t count = port ? port->GetFieldCount() : 0;
    if (port != FImport) {
        FLines.clear();
        FImport = std::move(port);
    } else if (FExportCount == 0 && count != FImportCount) {
        FLines.clear();
    }
    FImportCount = count;
}

void TNamedHost::SetExport(Ref<IExport> port) {
    const int32_t count = port ? port->GetFieldCount() : 0;
    if (port != FExport || count != FExportCount) FLines.clear();
    FExport = std::move(port);
    FExportCount = count;
}

void TNamedHost::SetScript(AnsiView text) {
    FLines.clear();
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == AnsiView::npos) end = text.size();
        FLines.emplace_back(text.substr(start, end - start));
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
        start = end + 1;
    }
    while (!FLines.empty() && FLines.back().empty()) FLines.pop_back();
}

AnsiString TNamedHost::GetScript() {
    AnsiString out;
    for (const auto& line : FLines) out += line + "\r\n";
    return out;
}

bool TNamedHost::IsEmpty() {
    for (const auto& line : FLines)
        if (!TrimBytes(line).empty()) return false;
    return true;
}

bool TNamedHost::Compile() {
    FMappings.clear();
    FCopies.clear();
    FFilter.reset();
    // A plain copy stands for the formula only while these names reach this host's own functions.
    const bool plain =
        FParser.FindFunctionListener("Import") == FPorts && FParser.FindFunctionListener("SetExport") == FPorts;
    FParser.CheckOnly = true;
    FParser.CompileMode = true;
    TCommonData result;
    for (const auto& raw : FLines) {
        const AnsiView line = TrimBytes(raw);
        if (line.empty()) continue;
        const TScriptLine read = ReadScriptLine(line);
        if (read.Kind == TScriptLine::Invalid) {
            Send(MessageKind::Warning, Format(L"<%s>表达式无效！", FromAnsi(line)));
            continue;
        }
        const bool filter = read.Kind == TScriptLine::Filter;
        const int rc =
            filter ? FParser.ParseCondition(read.Formula, result) : FParser.ParseExpression(read.Formula, result);
        if (rc != 0) {
            Send(MessageKind::Error, FParser.GetLastErrorMessage());
            FMappings.clear();
            FCopies.clear();
            FFilter.reset();
            return false;
        }
        if (filter) {
            FFilter = FParser.ExtractProgram();
        } else {
            FMappings.push_back(FParser.ExtractProgram());
            FCopies.push_back({read.Index, plain ? read.Source : -1});
        }
    }
    return true;
}

int32_t TNamedHost::TakeImportFields() {
    const int32_t count = FImport->GetFieldCount();
    FExport->SetFieldCount(count);
    for (int32_t i = 0; i < count; ++i) {
        auto source = FImport->GetField(i);
        auto target = FExport->GetField(i);
        if (!source || !target) continue;
        if (target->GetFieldType() == 0) FExport->SetFieldType(i, source->GetFieldType());
        target->SetName(source->GetName());
    }
    return count;
}

void TNamedHost::Run() {
    if (!FImport) return Send(MessageKind::Error, L"缺少导入引擎");
    if (!FExport) return Send(MessageKind::Error, L"缺少导出引擎");
    if (FExport->GetFieldCount() == 0) TakeImportFields();
    FParser.CheckOnly = false;
    FParser.CompileMode = false;
    if (FMappings.empty()) return Send(MessageKind::Information, L"没有映射关系");
    if (!Progress(ProgressKind::Start, FImport->DataCount())) return;
    TCommonData result;
    int32_t record = 0;
    FImport->First();
    while (!FImport->Eof()) {
        ++record;
        if (!FFilter || FParser.EvaluateCondition(*FFilter)) {
            FExport->Append();
            for (size_t k = 0; k < FMappings.size(); ++k) {
                try {
                    if (const TPlainCopy& copy = FCopies[k]; copy.Source >= 0) {
                        ReadField(copy.Source, FCopied);
                        // The formula hands a function's integer on as a float, and so does the copy:
                        // a binary field takes the float's eight bytes, and a negative value no
                        // unsigned field.
                        if (FCopied.DataType == sdtInteger) FCopied.DataType = sdtFloat;
                        WriteField(copy.Target, FCopied);
                    } else {
                        FParser.EvaluateProgram(*FMappings[k], result);
                    }
                } catch (const Exception&) {
                    Send(MessageKind::Warning, Format(L"在%d行%d列处有错误发生！", record, int(k + 1)));
                }
            }
            FExport->Post();
        }
        FImport->Next();
        if (!Progress(ProgressKind::Position, record)) break;
    }
    Progress(ProgressKind::Done, 0);
}

void TNamedHost::AutoMap() {
    if (!FImport || !FExport) return;
    FImport->First();
    const int32_t importCount = FImport->GetFieldCount();
    const int32_t exportCount = FExport->GetFieldCount();
    auto line = [&](int32_t i, int32_t j) { FLines.push_back(ToAnsi(Format(L"Export(%d)=Import(%d)", i, j))); };
    if (exportCount == 0) {
        for (int32_t i = 0, count = TakeImportFields(); i < count; ++i) line(i, i);
        return;
    }
    std::vector<int32_t> types(size_t(importCount > 0 ? importCount : 0));
    for (int32_t j = 0; j < importCount; ++j) {
        auto f = FImport->GetField(j);
        types[size_t(j)] = f ? f->GetFieldType() : 0;
    }
    std::vector<bool> used(types.size());
    auto firstUnused = [&](auto&& fits) -> int32_t {
        for (size_t j = 0; j < types.size(); ++j)
            if (!used[j] && fits(types[j])) return int32_t(j);
        return -1;
    };
    for (int32_t i = 0; i < exportCount; ++i) {
        if (firstUnused([](int32_t) { return true; }) < 0) break;
        auto target = FExport->GetField(i);
        const int32_t type = target ? target->GetFieldType() : 0;
        int32_t j;
        if (type != 0) {
            j = firstUnused([&](int32_t t) { return t == type; });
            if (j < 0) j = firstUnused([&](int32_t t) { return IsFieldTypeCompatible(t, type); });
            if (j < 0) continue;
        } else {
            j = firstUnused([](int32_t) { return true; });
            FExport->SetFieldType(i, types[size_t(j)]);
        }
        used[size_t(j)] = true;
        line(i, j);
    }
}

int TNamedHost::ReadImport(std::span<TSyntaxData* const> args, bool checkOnly, TCommonData& r) {
    int32_t index;
    if (args.size() != 1 || !ArgIndex(*args[0], index)) return SyntaxBadArguments;
    if (checkOnly) {
        Ref<IFieldReader> reader;
        if (FImport) reader = FImport->GetField(index).As<IFieldReader>();
        formula::SetResult(r, reader ? ResultTypeOf(reader->GetFieldType()) : sdtString);
        return SyntaxOk;
    }
    ReadField(index, r);
    return SyntaxOk;
}

void TNamedHost::ReadField(int32_t index, TCommonData& r) {
    Ref<IFieldReader> reader;
    if (FImport) reader = FImport->GetField(index).As<IFieldReader>();
    if (!reader) throw Exception(Format(L"导入字段%d不存在！", index));
    const int32_t type = reader->GetFieldType();
    switch (type) {
    case 1: SetNumber(r, sdtInteger, reader->GetAsByte()); break;
    case 2: SetNumber(r, sdtInteger, reader->GetAsWord()); break;
    case 4: SetNumber(r, sdtInteger, reader->GetAsShortInt()); break;
    case 5: SetNumber(r, sdtInteger, reader->GetAsSmallInt()); break;
    case 6: SetNumber(r, sdtInteger, reader->GetAsInteger()); break;
    case 3: SetNumber(r, sdtFloat, reader->GetAsLongWord()); break;
    case 7: SetNumber(r, sdtFloat, (long double)reader->GetAsInt64()); break;
    case 17: SetNumber(r, sdtFloat, reader->GetAsSingle()); break;
    case 18: SetNumber(r, sdtFloat, reader->GetAsDouble()); break;
    case 19: SetNumber(r, sdtFloat, reader->GetAsExtended()); break;
    case 8: r.SetBoolean(reader->GetAsBoolean()); break;
    case 49:
    case 50:
    case 51:
        r.DataType = sdtDate, r.IsNull = false;
        r.AsDate = reader->GetAsDateTime();
        break;
    default: {
        r.DataType = sdtString, r.IsNull = false;
        if (type == 33) {
            r.AsString = GuidText(reader->GetAsGUID());
        } else if (type == 66) {
            String wide;
            reader->GetAsWideString(wide);
            r.AsString = ToAnsi(wide);
        } else if (type == 67) {
            TStringStream bytes;
            reader->GetToStream(bytes);
            r.AsString = bytes.DataString();
        } else {
            reader->GetAsString(r.AsString);
        }
    }
    }
}

int TNamedHost::WriteExport(std::span<TSyntaxData* const> args, bool checkOnly) {
    int32_t index;
    if (args.size() != 2 || !ArgIndex(*args[0], index)) return SyntaxBadArguments;
    if (!checkOnly) WriteField(index, *args[1]);
    return SyntaxOk;
}

void TNamedHost::WriteField(int32_t index, const TCommonData& v) {
    if (!FExport) return;
    auto writer = FExport->GetField(index).As<IFieldWriter>();
    if (!writer) return;
    const int32_t type = writer->GetFieldType();
    if (v.DataType == sdtString && (type == 0 || type == 65)) {
        writer->SetAsString(v.AsString); // what the variant's text would give, without the round trip
        return;
    }
    TVariant value;
    switch (v.DataType) {
    case sdtInteger: value = TVariant(int(v.AsInteger)); break;
    case sdtFloat: value = TVariant(double(v.AsFloat)); break;
    case sdtString: value = TVariant(StringView(FromAnsi(v.AsString))); break;
    case sdtBoolean: value = TVariant(v.AsBoolean != 0); break;
    case sdtDate: value = TVariant::FromDate(v.AsDate); break;
    default: return;
    }
    FieldWriterSetVariant(*writer, value.Get());
}

AnsiString TNamedHostFactory::GetName() { return ToAnsi(kHostName); }
Ref<ITransScriptHost> TNamedHostFactory::CreateHost() { return MakeRef<TNamedHost>(); }
