// The engine contract: engines, their record ports and fields, configuration forms and the event sink.
// The same declarations serve the engine libraries and the transfer server; the method order of each
// interface is part of the contract. Texts are bytes of the system ANSI code page.
#pragma once

#include <cstdint>

#include "runtime/Interface.h"
#include "runtime/Stream.h"
#include "runtime/String.h"

// Engine kinds; a library reports the kinds it can create as a mask of these bits.
namespace EngineKind {
inline constexpr int32_t Import = 1;
inline constexpr int32_t Export = 2;
} // namespace EngineKind

// Field type codes: the value kind decides which typed getter or setter carries a value.
namespace FieldType {
inline constexpr int32_t String = 0, Byte = 1, Word = 2, LongWord = 3, ShortInt = 4, SmallInt = 5, Integer = 6,
                         Int64 = 7, Boolean = 8, Single = 17, Double = 18, Extended = 19, Guid = 33, Time = 49,
                         Date = 50, DateTime = 51, Text = 65, WideString = 66, Binary = 67;
} // namespace FieldType

// Result codes; 0 is success.
inline constexpr int32_t errEngineKind = 0x10000002;
inline constexpr int32_t errEngineHandle = 0x10000003;
inline constexpr int32_t errNoEngineObject = 0x10000004;
inline constexpr int32_t errOptionsUnsupported = 0x10001001;
inline constexpr int32_t errImportFileOpen = 0x10001002;
inline constexpr int32_t errExportFileOpen = 0x10001003;
inline constexpr int32_t errConfigHandle = 0x20000003;
inline constexpr int32_t errConfigDeclined = 0x20000004;
inline constexpr int32_t errPortBind = 0x30000001;

// Message kinds: the low two bits are the severity, the higher bits a category added to it.
namespace MessageKind {
inline constexpr int32_t Information = 1, Warning = 2, Error = 3;
inline constexpr int32_t FieldConversion = 16, Engine = 32;
inline constexpr int32_t SeverityMask = 3;
} // namespace MessageKind

// Progress kinds of ITransEvents::Progress.
namespace ProgressKind {
inline constexpr uint8_t Start = 1, Position = 2, Done = 3;
}

// Host callback kinds of EngineSetEvent.
inline constexpr int32_t evtEngineMessage = 0x10001;
inline constexpr int32_t evtEngineStatus = 0x10002;

struct ITransPort;

struct ITransEvents : IUnknown {
    virtual void Message(int32_t kind, AnsiView text) = 0;
    virtual void Status(AnsiView caption, AnsiView text) = 0;
    // The receiver clears `proceed` to ask for the run to stop.
    virtual void Progress(uint8_t kind, int32_t value, bool& proceed) = 0;
};

struct ITransConfigWise : IUnknown {
    virtual bool Init(HWND parent, int32_t mode) = 0;
    virtual void Fina() = 0;
    virtual bool IsBOF() = 0;
    virtual bool IsEOF() = 0;
    virtual bool CheckSucceed() = 0;
    virtual void Update() = 0;
    virtual void First() = 0;
    virtual void Last() = 0;
    virtual void Next() = 0;
    virtual void Previous() = 0;
};

struct IEngineConfig : ITransConfigWise {
    virtual Ref<ITransPort> GetPort() = 0;
};

struct ITransFrameConfig : ITransConfigWise {
    virtual int32_t GetWizardFlags() = 0;
};

struct ITransField : IUnknown {
    virtual AnsiString GetName() = 0;
    virtual void SetName(AnsiView name) = 0;
    virtual int32_t GetFieldType() = 0;
    virtual int32_t GetIndex() = 0;
};

struct IFieldReader : ITransField {
    virtual bool IsEmpty() = 0;
    virtual bool GetAsBoolean() = 0;
    virtual uint8_t GetAsByte() = 0;
    virtual uint16_t GetAsWord() = 0;
    virtual uint32_t GetAsLongWord() = 0;
    virtual int8_t GetAsShortInt() = 0;
    virtual int16_t GetAsSmallInt() = 0;
    virtual int32_t GetAsInteger() = 0;
    virtual int64_t GetAsInt64() = 0;
    virtual float GetAsSingle() = 0;
    virtual double GetAsDouble() = 0;
    virtual long double GetAsExtended() = 0;
    virtual GUID GetAsGUID() = 0;
    virtual double GetAsDateTime() = 0; // day number, 0 = 30 December 1899
    // Fills `value`, reusing its storage.
    virtual void GetAsString(AnsiString& value) = 0;
    virtual void GetAsWideString(String& value) = 0;
    virtual int32_t GetToStream(TStream& stream) = 0;
};

struct IFieldWriter : ITransField {
    virtual void SetAsBoolean(bool value) = 0;
    virtual void SetAsByte(uint8_t value) = 0;
    virtual void SetAsWord(uint16_t value) = 0;
    virtual void SetAsLongWord(uint32_t value) = 0;
    virtual void SetAsShortInt(int8_t value) = 0;
    virtual void SetAsSmallInt(int16_t value) = 0;
    virtual void SetAsInteger(int32_t value) = 0;
    virtual void SetAsInt64(int64_t value) = 0;
    virtual void SetAsSingle(float value) = 0;
    virtual void SetAsDouble(double value) = 0;
    virtual void SetAsExtended(long double value) = 0;
    virtual void SetAsGUID(const GUID& value) = 0;
    virtual void SetAsDateTime(double value) = 0;
    virtual void SetAsString(AnsiView value) = 0;
    virtual void SetAsWideString(StringView value) = 0;
    virtual void SetFromStream(TStream& stream) = 0;
};

struct ITransPort : IUnknown {
    virtual int32_t GetFieldCount() = 0;
    virtual Ref<ITransField> FindField(AnsiView name) = 0; // empty when there is no such field
    virtual Ref<ITransField> GetField(int32_t index) = 0;
};

struct IImport : ITransPort {
    virtual int32_t DataCount() = 0; // -1 when unknown
    virtual void First() = 0;
    virtual void Next() = 0;
    virtual bool Eof() = 0;
};

struct IExport : ITransPort {
    virtual void SetFieldCount(int32_t count) = 0;
    virtual void SetFieldType(int32_t index, int32_t fieldType) = 0;
    virtual void Append() = 0;
    virtual void Post() = 0;
};

struct ITransEngine : IUnknown {
    virtual AnsiString GetName() = 0;
    virtual int32_t GetType() = 0;
    virtual Ref<ITransPort> GetPort() = 0;
    virtual void SetEvents(Ref<ITransEvents> events) = 0;
    virtual bool Init(int32_t kind) = 0;
    virtual bool IsInitialized() = 0;
    virtual void Fina() = 0;
    virtual Ref<IEngineConfig> GetConfig() = 0; // empty when the engine has no form
    virtual AnsiString GetOptions() = 0;
    virtual int32_t SetOptions(AnsiView options) = 0;
    virtual bool Established() = 0;
};

// Reaches the object behind an interface reference, inside one library only.
struct IImplementingObject : IUnknown {
    virtual void* GetObject() = 0;
};

VT_UUID(ITransEvents, "9F62E8E5-64E4-43C1-97FE-E11EED857004")
VT_UUID(ITransConfigWise, "8134A9E9-5610-4A28-9B99-2FC4E5938B6A")
VT_UUID(IEngineConfig, "6DCC42D1-6084-482E-850F-8DE306831345")
VT_UUID(ITransFrameConfig, "937721F5-D33F-4BED-A625-CE591210068D")
VT_UUID(ITransField, "9B1124A9-27DB-4E7C-A990-538D0AAFA962")
VT_UUID(IFieldReader, "73D8B777-F1C7-4DAF-9D91-896735E27DC2")
VT_UUID(IFieldWriter, "19C448AA-EAFC-4204-93F0-602FCAF21D3D")
VT_UUID(ITransPort, "FD7EE84E-7DE3-4A54-9B95-273592FF176F")
VT_UUID(IImport, "B8A171CE-9F75-466E-9034-821E0F033330")
VT_UUID(IExport, "353CB17E-E7DE-46F6-B44D-ECD538F10A1B")
VT_UUID(ITransEngine, "E2632ECB-4D51-4CE7-8D4C-6DAE35094F1A")
VT_UUID(IImplementingObject, "0B0A555D-A31C-497A-9DE1-B286CBF1977B")
