#include "server/loader/LibPort.h"

#include <cstring>

#include "runtime/Format.h"
#include "runtime/NumText.h"
#include "server/loader/LibEngine.h"
#include "server/transfer/TransErrors.h"

bool TLibPortFunctions::Bind(HMODULE m, int32_t kind) {
    bool ok = ::Bind(m, "FieldGetCount", FieldGetCount) && ::Bind(m, "FieldFindbyName", FieldFindbyName) &&
              ::Bind(m, "FieldGetName", FieldGetName) && ::Bind(m, "FieldGetType", FieldGetType) &&
              ::Bind(m, "FieldGetProc", FieldGetProc);
    ::Bind(m, "FieldSetName", FieldSetName);
    if (kind == EngineKind::Import) {
        ok = ok && ::Bind(m, "MoveFirst", MoveFirst) && ::Bind(m, "MoveNext", MoveNext) && ::Bind(m, "IsEof", IsEof);
        ::Bind(m, "FieldIsEmpty", FieldIsEmpty);
        ::Bind(m, "DataCount", DataCount);
    } else {
        ok = ok && ::Bind(m, "Append", Append) && ::Bind(m, "Post", Post);
        ::Bind(m, "FieldSetCount", FieldSetCount);
        ::Bind(m, "FieldSetType", FieldSetType);
    }
    if (!ok) *this = TLibPortFunctions();
    return ok;
}

// ---- fields

AnsiString TLibTransField::Name() const {
    AnsiString name =
        FetchText([&](char* buf, int32_t* len) { return Functions->FieldGetName(Handle, Index, buf, len); });
    return name.empty() ? ToAnsi(Format(L"列%d", Index)) : name;
}

void TLibTransField::SetName(AnsiView name) const {
    if (Functions->FieldSetName) Functions->FieldSetName(Handle, Index, AnsiString(name).c_str(), int32_t(name.size()));
}

bool TLibFieldReader::IsEmpty() {
    if (B.Functions->FieldIsEmpty) return B.Functions->FieldIsEmpty(B.Handle, B.Index) != 0;
    return B.Accessor == nullptr;
}

int32_t TLibFieldReader::Integer() {
    auto fn = B.As<FieldAccess::TGetAsInteger>({1, 2, 3, 4, 5, 6, 8});
    return fn ? fn(B.Handle, B.Index) : 0;
}

int64_t TLibFieldReader::GetAsInt64() {
    auto fn = B.As<FieldAccess::TGetAsInt64>({7});
    return fn ? fn(B.Handle, B.Index) : 0;
}

float TLibFieldReader::GetAsSingle() {
    auto fn = B.As<FieldAccess::TGetAsSingle>({17});
    return fn ? fn(B.Handle, B.Index) : 0;
}

double TLibFieldReader::GetAsDouble() {
    auto fn = B.As<FieldAccess::TGetAsDouble>({18});
    return fn ? fn(B.Handle, B.Index) : 0;
}

void TLibFieldReader::ConversionFailed() {
    B.Engine->Report(MessageKind::Warning + MessageKind::FieldConversion,
                     Format(L"第%d行 %d列 数据格式转换失败！", B.Record ? *B.Record : 0, B.Index));
}

long double TLibFieldReader::GetAsExtended() {
    auto fn = B.As<FieldAccess::TGetAsFloatText>({19});
    if (!fn) return 0;
    char buf[128];
    int32_t len = sizeof buf;
    if (!fn(B.Handle, B.Index, buf, &len) || len <= 0 || len > int32_t(sizeof buf)) return 0; // empty
    long double value;
    if (TryStrToFloat(FromAnsi(AnsiView(buf, size_t(len))), value)) return value;
    ConversionFailed();
    return 0;
}

GUID TLibFieldReader::GetAsGUID() {
    GUID value{};
    if (auto fn = B.As<FieldAccess::TGetAsGUID>({33})) fn(&value, B.Handle, B.Index);
    return value;
}

double TLibFieldReader::GetAsDateTime() {
    auto fn = B.As<FieldAccess::TGetAsDateTime>({49, 50, 51});
    if (!fn) return 0;
    SYSTEMTIME st{};
    fn(&st, B.Handle, B.Index);
    static const SYSTEMTIME zero{};
    if (std::memcmp(&st, &zero, sizeof st) == 0) return 0; // an empty field
    try {
        return SystemTimeToDateTime(st);
    } catch (const EConvertError&) {
        ConversionFailed();
        return 0;
    }
}

namespace {
// A text through a library getter: most values fit the first, uninitialised buffer on the stack; a
// longer one is asked for again at the length the library gave.
template <class Char, class Get> void FetchValue(Get fn, const TLibTransField& b, std::basic_string<Char>& value) {
    if (!fn) return value.clear();
    constexpr int32_t room = 512;
    Char buf[room];
    int32_t len = room;
    if (fn(b.Handle, b.Index, buf, &len) && len >= 0 && len <= room) return void(value.assign(buf, size_t(len)));
    if (len <= room) return value.clear();
    value.resize(size_t(len));
    int32_t again = len;
    if (!fn(b.Handle, b.Index, value.data(), &again) || again < 0 || again > len) return value.clear();
    value.resize(size_t(again));
}
} // namespace

void TLibFieldReader::GetAsString(AnsiString& value) { FetchValue(B.As<FieldAccess::TGetAsString>({65}), B, value); }

void TLibFieldReader::GetAsWideString(String& value) {
    FetchValue(B.As<FieldAccess::TGetAsWideString>({66}), B, value);
}

int32_t TLibFieldReader::GetToStream(TStream&) { return B.Accessor != nullptr; }

void TLibFieldWriter::Integer(int32_t value) {
    if (auto fn = B.As<FieldAccess::TSetAsInteger>({1, 2, 3, 4, 5, 6, 8})) fn(B.Handle, B.Index, value);
}

void TLibFieldWriter::SetAsInt64(int64_t value) {
    if (auto fn = B.As<FieldAccess::TSetAsInt64>({7})) fn(B.Handle, B.Index, value);
}

void TLibFieldWriter::SetAsSingle(float value) {
    if (auto fn = B.As<FieldAccess::TSetAsSingle>({17})) fn(B.Handle, B.Index, value);
}

void TLibFieldWriter::SetAsDouble(double value) {
    if (auto fn = B.As<FieldAccess::TSetAsDouble>({18})) fn(B.Handle, B.Index, value);
}

void TLibFieldWriter::SetAsExtended(long double value) {
    if (auto fn = B.As<FieldAccess::TSetAsString>({19})) {
        const AnsiString text = ToAnsi(FloatToStr(value));
        fn(B.Handle, B.Index, text.c_str(), int32_t(text.size()));
    }
}

void TLibFieldWriter::SetAsGUID(const GUID& value) {
    if (auto fn = B.As<FieldAccess::TSetAsGUID>({33})) fn(B.Handle, B.Index, &value);
}

void TLibFieldWriter::SetAsDateTime(double value) {
    if (auto fn = B.As<FieldAccess::TSetAsDateTime>({49, 50, 51})) {
        SYSTEMTIME st;
        DateTimeToSystemTime(value, st);
        fn(B.Handle, B.Index, &st);
    }
}

void TLibFieldWriter::SetAsString(AnsiView value) {
    if (auto fn = B.As<FieldAccess::TSetAsString>({65})) fn(B.Handle, B.Index, value.data(), int32_t(value.size()));
}

void TLibFieldWriter::SetAsWideString(StringView value) {
    if (auto fn = B.As<FieldAccess::TSetAsWideString>({66}))
        fn(B.Handle, B.Index, value.data(), int32_t(value.size() * 2));
}

void TLibFieldWriter::SetFromStream(TStream& stream) {
    auto fn = B.As<FieldAccess::TSetAsStream>({67});
    if (!fn) return;
    if (auto* memory = dynamic_cast<TMemoryStream*>(&stream))
        return void(fn(B.Handle, B.Index, memory->Memory(), int32_t(memory->GetSize()), -1));
    if (auto* text = dynamic_cast<TStringStream*>(&stream))
        return void(fn(B.Handle, B.Index, text->DataString().data(), int32_t(text->DataString().size()), -1));
    char piece[512];
    for (;;) {
        const int32_t n = stream.Read(piece, sizeof piece);
        const bool last = n < int32_t(sizeof piece) || stream.GetPosition() >= stream.GetSize();
        fn(B.Handle, B.Index, piece, n, last ? -1 : 0);
        if (last) break;
    }
}

// ---- ports

template <class Port, class Field> Ref<ITransField> TLibTransPort<Port, Field>::GetField(int32_t index) {
    Field* field = nullptr;
    for (auto& f : FPool)
        if (f->B.Held == 0) {
            field = f.get();
            break;
        }
    if (!field) {
        IUnknown* controller = static_cast<ITransEngine*>(&FEngine);
        field = FPool.emplace_back(std::make_unique<Field>(controller)).get();
    }
    TLibTransField& b = field->B;
    constexpr int32_t kind = std::is_same_v<Port, IImport> ? EngineKind::Import : EngineKind::Export;
    b.Engine = &FEngine, b.Functions = &F, b.Handle = FHandle, b.Index = index;
    if (index >= 0 && index < 4096) { // a bound on what is kept, not on the index
        if (size_t(index) >= FKnown.size()) FKnown.resize(size_t(index) + 1);
        TKnownField& known = FKnown[size_t(index)];
        if (!known.Known) {
            known.Type = F.FieldGetType(FHandle, index);
            b.Type = known.Type;
            known.Accessor = F.FieldGetProc(kind, b.AccessorType());
            known.Known = true;
        }
        b.Type = known.Type;
        b.Accessor = known.Accessor;
    } else {
        b.Type = F.FieldGetType(FHandle, index);
        b.Accessor = F.FieldGetProc(kind, b.AccessorType());
    }
    b.Record = &FRecord;
    return Ref<ITransField>(field);
}

template class TLibTransPort<IImport, TLibFieldReader>;
template class TLibTransPort<IExport, TLibFieldWriter>;

void TLibExport::SetFieldCount(int32_t count) {
    if (!F.FieldSetCount) throw ETransFieldsError(L"列数不能改变！");
    Forget();
    F.FieldSetCount(FHandle, count);
}

void TLibExport::SetFieldType(int32_t index, int32_t fieldType) {
    if (!F.FieldSetType) throw ETransFieldsError(L"列数据类型不能改变！");
    Forget();
    F.FieldSetType(FHandle, index, fieldType);
}

std::unique_ptr<TCollectObject> MakeLibPort(TLibTransEngine& engine, HMODULE module, void* handle, int32_t kind,
                                            ITransPort*& port) {
    port = nullptr;
    TLibPortFunctions functions;
    if ((kind != EngineKind::Import && kind != EngineKind::Export) || !functions.Bind(module, kind)) return nullptr;
    IUnknown* controller = static_cast<ITransEngine*>(&engine);
    if (kind == EngineKind::Import) {
        auto p = std::make_unique<TLibImport>(engine, controller, handle, functions);
        port = p.get();
        return p;
    }
    auto p = std::make_unique<TLibExport>(engine, controller, handle, functions);
    port = p.get();
    return p;
}
