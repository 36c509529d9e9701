// The record port and the fields of a library engine, over the library's exported functions. They
// live inside their engine wrapper and count their references on its behalf.
#pragma once

#include <memory>
#include <vector>

#include "engine/framework/FieldBase.h"
#include "server/loader/LibFunctions.h"

class TLibTransEngine;

// The field and record functions that every port binds.
struct TLibPortFunctions {
    libfn::OnHandle FieldGetCount = nullptr;
    libfn::FieldFind FieldFindbyName = nullptr;
    libfn::FieldGetName FieldGetName = nullptr;
    libfn::FieldGetType FieldGetType = nullptr;
    libfn::FieldGetProc FieldGetProc = nullptr;
    libfn::FieldSetName FieldSetName = nullptr;
    // import
    libfn::OnHandle MoveFirst = nullptr, MoveNext = nullptr, IsEof = nullptr, DataCount = nullptr;
    libfn::FieldIsEmpty FieldIsEmpty = nullptr;
    // export
    libfn::OnHandle Append = nullptr, Post = nullptr;
    libfn::SetCount FieldSetCount = nullptr;
    libfn::FieldSetType FieldSetType = nullptr;

    // False, with nothing bound, when a required name of the kind is missing.
    bool Bind(HMODULE module, int32_t kind);
};

// What a field wrapper is bound to; the reader and the writer share it.
struct TLibTransField {
    TLibTransEngine* Engine = nullptr;
    const TLibPortFunctions* Functions = nullptr;
    void* Handle = nullptr;
    int32_t Index = 0;
    int32_t Type = 0;                // as the library reports it
    void* Accessor = nullptr;        // from FieldGetProc for the type (65 for 0)
    const int32_t* Record = nullptr; // the import port's record counter, for messages
    LONG Held = 0;                   // references handed out and not yet released

    AnsiString Name() const;
    void SetName(AnsiView name) const;
    template <class F> F As(std::initializer_list<int32_t> types) const {
        for (int32_t t : types)
            if (AccessorType() == t) return reinterpret_cast<F>(Accessor);
        return nullptr;
    }
    int32_t AccessorType() const { return Type == 0 ? FieldType::Text : Type; }
};

// References to a collected wrapper count on its engine.
#define VT_LIB_COLLECTED_IUNKNOWN                                                                                      \
    ULONG STDMETHODCALLTYPE AddRef() override { return CollectAddRef(); }                                              \
    ULONG STDMETHODCALLTYPE Release() override { return CollectRelease(); }

// What the reader and the writer wrapper share over their face (`Face`, TCustomFieldReader or
// TCustomFiledWriter): the binding, its name, type and index, and the count of references held.
template <class Face> class TLibField : public Face {
public:
    using Face::Face;
    ULONG STDMETHODCALLTYPE AddRef() override {
        ::InterlockedIncrement(&B.Held);
        return this->CollectAddRef();
    }
    ULONG STDMETHODCALLTYPE Release() override {
        ::InterlockedDecrement(&B.Held);
        return this->CollectRelease();
    }

    AnsiString GetName() override { return B.Name(); }
    void SetName(AnsiView name) override { B.SetName(name); }
    int32_t GetFieldType() override { return B.Type; }
    int32_t GetIndex() override { return B.Index; }

    TLibTransField B;
};

class TLibFieldReader : public TLibField<TCustomFieldReader> {
public:
    using TLibField::TLibField;

    bool IsEmpty() override;
    bool GetAsBoolean() override { return Integer() != 0; }
    uint8_t GetAsByte() override { return uint8_t(Integer()); }
    uint16_t GetAsWord() override { return uint16_t(Integer()); }
    uint32_t GetAsLongWord() override { return uint32_t(Integer()); }
    int8_t GetAsShortInt() override { return int8_t(Integer()); }
    int16_t GetAsSmallInt() override { return int16_t(Integer()); }
    int32_t GetAsInteger() override { return Integer(); }
    int64_t GetAsInt64() override;
    float GetAsSingle() override;
    double GetAsDouble() override;
    long double GetAsExtended() override;
    GUID GetAsGUID() override;
    double GetAsDateTime() override;
    void GetAsString(AnsiString& value) override;
    void GetAsWideString(String& value) override;
    int32_t GetToStream(TStream& stream) override;

private:
    int32_t Integer();
    void ConversionFailed();
};

class TLibFieldWriter : public TLibField<TCustomFiledWriter> {
public:
    using TLibField::TLibField;

    void SetAsBoolean(bool value) override { Integer(value ? 1 : 0); }
    void SetAsByte(uint8_t value) override { Integer(value); }
    void SetAsWord(uint16_t value) override { Integer(value); }
    void SetAsLongWord(uint32_t value) override { Integer(int32_t(value)); }
    void SetAsShortInt(int8_t value) override { Integer(value); }
    void SetAsSmallInt(int16_t value) override { Integer(value); }
    void SetAsInteger(int32_t value) override { Integer(value); }
    void SetAsInt64(int64_t value) override;
    void SetAsSingle(float value) override;
    void SetAsDouble(double value) override;
    void SetAsExtended(long double value) override;
    void SetAsGUID(const GUID& value) override;
    void SetAsDateTime(double value) override;
    void SetAsString(AnsiView value) override;
    void SetAsWideString(StringView value) override;
    void SetFromStream(TStream& stream) override;

private:
    void Integer(int32_t value);
};

// The field list shared by both kinds of port; `Port` is IImport or IExport.
template <class Port, class Field> class TLibTransPort : public Port, public TCollectObject {
public:
    TLibTransPort(TLibTransEngine& engine, IUnknown* controller, void* handle, const TLibPortFunctions& functions)
        : TCollectObject(controller), FEngine(engine), FHandle(handle), F(functions) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IidOf<ITransPort>()) || IsEqualIID(iid, IidOf<Port>()))
            *out = static_cast<Port*>(this);
        if (!*out) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    VT_LIB_COLLECTED_IUNKNOWN

    int32_t GetFieldCount() override { return F.FieldGetCount(FHandle); }
    Ref<ITransField> FindField(AnsiView name) override {
        const AnsiString text(name);
        const int32_t index = F.FieldFindbyName(FHandle, text.c_str());
        const int32_t count = GetFieldCount();
        if (index < 0 || (count > 0 && index >= count)) return nullptr;
        return GetField(index);
    }
    Ref<ITransField> GetField(int32_t index) override;
    // After new options the engine may report other fields.
    void Forget() { FKnown.clear(); }

protected:
    TLibTransEngine& FEngine;
    void* FHandle;
    TLibPortFunctions F;
    int32_t FRecord = 0;
    // The type and accessor of each field index asked for, kept from one record to the next: a walk
    // starts afresh with First, and an export's types change only through SetFieldCount and SetFieldType.
    struct TKnownField {
        bool Known = false;
        int32_t Type = 0;
        void* Accessor = nullptr;
    };
    std::vector<TKnownField> FKnown;

private:
    std::vector<std::unique_ptr<Field>> FPool;
};

class TLibImport : public TLibTransPort<IImport, TLibFieldReader> {
public:
    using TLibTransPort::TLibTransPort;
    int32_t DataCount() override { return F.DataCount ? F.DataCount(FHandle) : -1; }
    void First() override {
        Forget();
        F.MoveFirst(FHandle);
        FRecord = 1;
    }
    void Next() override {
        F.MoveNext(FHandle);
        ++FRecord;
    }
    bool Eof() override { return F.IsEof(FHandle) != 0; }
};

class TLibExport : public TLibTransPort<IExport, TLibFieldWriter> {
public:
    using TLibTransPort::TLibTransPort;
    void SetFieldCount(int32_t count) override;
    void SetFieldType(int32_t index, int32_t fieldType) override;
    void Append() override { F.Append(FHandle); }
    void Post() override { F.Post(FHandle); }
};

// A port of `kind` over the engine handle; nothing when the library lacks its functions.
std::unique_ptr<TCollectObject> MakeLibPort(TLibTransEngine& engine, HMODULE module, void* handle, int32_t kind,
                                            ITransPort*& port);
