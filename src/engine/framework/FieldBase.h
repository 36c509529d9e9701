// Field objects of the engines. A field lives inside its engine and counts its references on the
// engine's behalf (TCollectObject); every typed getter and setter has a harmless default, so that a
// concrete field overrides only what its engine carries.
#pragma once

#include <atomic>

#include "engine/framework/Transport.h"
#include "runtime/DateTime.h"

// "列(%d)" with the index, the name of a field that has none.
AnsiString DefaultFieldName(int32_t index);

// Reference counting delegated to the owner, which outlives its collected objects and frees them.
class TCollectObject {
public:
    explicit TCollectObject(IUnknown* controller) noexcept : FController(controller) {}
    virtual ~TCollectObject();
    TCollectObject(const TCollectObject&) = delete;
    TCollectObject& operator=(const TCollectObject&) = delete;

protected:
    ULONG CollectAddRef() noexcept;
    ULONG CollectRelease() noexcept;

private:
    IUnknown* FController; // not counted by us
    std::atomic<LONG> FRefCount{0};
};

// One field of a port: name, type and index, with the reader or writer face `Face`. The name of a
// field without one is "列(%d)" with its index.
template <class Face> class TCustomTransField : public Face, public TCollectObject {
public:
    using TCollectObject::TCollectObject;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        // Asked for with every value that a script moves: compared in place, the face first.
        if (InlineIsEqualGUID(iid, IidOf<Face>()) || InlineIsEqualGUID(iid, IidOf<ITransField>()) ||
            InlineIsEqualGUID(iid, IID_IUnknown)) {
            *out = static_cast<Face*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return CollectAddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return CollectRelease(); }

    AnsiString GetName() override { return FName.empty() ? DefaultFieldName(GetIndex()) : FName; }
    void SetName(AnsiView name) override { FName = name; }
    int32_t GetFieldType() override { return 0; }
    int32_t GetIndex() override { return 0; }

protected:
    AnsiString FName;
};

// A reader whose text value lies in memory of its engine, unchanged until the engine moves on: a
// caller may look at it in place rather than have it copied.
class ITextValueView {
public:
    virtual AnsiView TextValue() = 0;

protected:
    ~ITextValueView() = default;
};

class TCustomFieldReader : public TCustomTransField<IFieldReader> {
public:
    using TCustomTransField::TCustomTransField;
    bool IsEmpty() override { return true; }
    bool GetAsBoolean() override { return false; }
    uint8_t GetAsByte() override { return 0; }
    uint16_t GetAsWord() override { return 0; }
    uint32_t GetAsLongWord() override { return 0; }
    int8_t GetAsShortInt() override { return 0; }
    int16_t GetAsSmallInt() override { return 0; }
    int32_t GetAsInteger() override { return 0; }
    int64_t GetAsInt64() override { return 0; }
    float GetAsSingle() override { return 0; }
    double GetAsDouble() override { return 0; }
    long double GetAsExtended() override { return 0; }
    GUID GetAsGUID() override { return GUID{}; }
    double GetAsDateTime() override { return 0; }
    void GetAsString(AnsiString& value) override { value.clear(); }
    void GetAsWideString(String& value) override { value.clear(); }
    int32_t GetToStream(TStream&) override { return 0; }
};

class TCustomFiledWriter : public TCustomTransField<IFieldWriter> {
public:
    using TCustomTransField::TCustomTransField;
    void SetAsBoolean(bool) override {}
    void SetAsByte(uint8_t) override {}
    void SetAsWord(uint16_t) override {}
    void SetAsLongWord(uint32_t) override {}
    void SetAsShortInt(int8_t) override {}
    void SetAsSmallInt(int16_t) override {}
    void SetAsInteger(int32_t) override {}
    void SetAsInt64(int64_t) override {}
    void SetAsSingle(float) override {}
    void SetAsDouble(double) override {}
    void SetAsExtended(long double) override {}
    void SetAsGUID(const GUID&) override {}
    void SetAsDateTime(double) override {}
    void SetAsString(AnsiView) override {}
    void SetAsWideString(StringView) override {}
    void SetFromStream(TStream&) override {}
};

// The one field object of a text engine, set to the index asked for last; every field is text. The
// engine (`Columns`) names the columns (GetColumnTitle, SetColumnTitle) and holds the texts of the
// current record: FieldText for a reader, SetFieldText for a writer.
// `Face` is TCustomFieldReader or TCustomFiledWriter.
template <class Face, class Columns> class TTextColumn : public Face {
public:
    TTextColumn(Columns& engine, IUnknown* controller) : Face(controller), FEngine(engine) {}
    AnsiString GetName() override { return FEngine.GetColumnTitle(FIndex); }
    void SetName(AnsiView name) override { FEngine.SetColumnTitle(FIndex, name); }
    int32_t GetFieldType() override { return FieldType::Text; }
    int32_t GetIndex() override { return FIndex; }

    int32_t FIndex = 0;

protected:
    Columns& FEngine;
};

template <class Columns> class TTextColumnReader : public TTextColumn<TCustomFieldReader, Columns>,
                                                   public ITextValueView {
public:
    using TTextColumn<TCustomFieldReader, Columns>::TTextColumn;
    bool IsEmpty() override { return TextValue().empty(); }
    void GetAsString(AnsiString& value) override { value.assign(TextValue()); }
    AnsiView TextValue() override { return this->FEngine.FieldText(this->FIndex); }
};

template <class Columns> class TTextColumnWriter : public TTextColumn<TCustomFiledWriter, Columns> {
public:
    using TTextColumn<TCustomFiledWriter, Columns>::TTextColumn;
    void SetAsString(AnsiView value) override { this->FEngine.SetFieldText(this->FIndex, value); }
};

// The value of a field of type 19 or 49 to 51 as text; empty for an empty field or another type.
AnsiString FieldReaderValueText(IFieldReader& reader);
// A text variant without its "," bytes; any other variant unchanged.
void VarStripThousands(VARIANT& value);
// Stores a variant into a field by the field's own type; a value that does not convert is dropped.
void FieldWriterSetVariant(IFieldWriter& writer, const VARIANT& value);

// Date texts of the conversions: "yyyy-mm-dd", "hh:nn:ss" and both joined by a blank.
AnsiString DateTimeText(double value, int32_t fieldType);
bool ParseDateTimeText(AnsiView text, double& value);
// A day number of the years 1 to 9999.
bool IsValidDateTime(double value) noexcept;
