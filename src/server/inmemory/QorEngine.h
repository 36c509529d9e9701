// The server's own engine: it exchanges records with the COM caller as one text instead of a file.
// Fields are separated by the bytes 3 29 and records by 3 30, with no quoting; the caller's text is
// attached as a stream around one run only. Every field is text (type 65).
#pragma once

#include <vector>

#include "engine/framework/FieldBase.h"
#include "engine/framework/PortQuery.h"
#include "engine/framework/TextReader.h"
#include "engine/framework/TextWriter.h"

inline constexpr char kQorFieldSeparator[] = "\x03\x1D";
inline constexpr char kQorRecordSeparator[] = "\x03\x1E";

// The field names of an in-memory engine, set from the option "数据列" as comma text.
class TQorFieldNames {
public:
    explicit TQorFieldNames(std::vector<AnsiString> defaults);
    AnsiString GetOptions() const;
    int32_t SetOptions(AnsiView options);
    int32_t Count() const { return int32_t(FNames.size()); }
    AnsiString Name(int32_t index) const;
    int32_t Find(AnsiView name) const; // -1 when none, letter case aside

private:
    std::vector<AnsiString> FDefaults, FNames;
};

// The name of both in-memory engines.
AnsiString QorEngineName();

// What both in-memory engines share over their side of the transport (`Port`, IImport or IExport): the
// name, the field names, which come from the options alone, the host's events and the interfaces that
// answer for the port.
template <class Port> class TQorEngine : public ComObject<ITransEngine, Port, IImplementingObject> {
public:
    explicit TQorEngine(std::vector<AnsiString> names) : FNames(std::move(names)) {}

    AnsiString GetName() override { return QorEngineName(); }
    Ref<ITransPort> GetPort() override { return Ref<ITransPort>(static_cast<Port*>(this)); }
    void SetEvents(Ref<ITransEvents> events) override { FEvents = std::move(events); }
    void Fina() override {}
    Ref<IEngineConfig> GetConfig() override { return nullptr; }
    AnsiString GetOptions() override { return FNames.GetOptions(); }
    int32_t SetOptions(AnsiView options) override { return FNames.SetOptions(options); }
    int32_t GetFieldCount() override { return FNames.Count(); }
    Ref<ITransField> FindField(AnsiView name) override {
        const int32_t i = FNames.Find(name);
        return i < 0 ? nullptr : this->GetField(i);
    }
    void* GetObject() override { return this; }

    AnsiString GetColumnTitle(int32_t index) const { return FNames.Name(index); }
    void SetColumnTitle(int32_t, AnsiView) {}

protected:
    HRESULT QueryMore(REFIID iid, void** out) override {
        return QueryPortOrSink(static_cast<Port*>(this), FEvents, iid, out);
    }

    TQorFieldNames FNames;
    Ref<ITransEvents> FEvents;
};

class TQorImport;
// A field is empty when it holds blanks only.
class TQorFieldReader : public TTextColumnReader<TQorImport> {
public:
    explicit TQorFieldReader(TQorImport& engine);
    bool IsEmpty() override;
};

class TQorImport : public TQorEngine<IImport> {
public:
    TQorImport();
    ~TQorImport() override;

    int32_t GetType() override { return EngineKind::Import; }
    bool Init(int32_t kind) override { return kind == EngineKind::Import; }
    bool IsInitialized() override { return true; }
    bool Established() override { return FReader.GetStream() != nullptr; }

    Ref<ITransField> GetField(int32_t index) override;
    int32_t DataCount() override { return -1; }
    // The first record of the text is passed over: the port starts at the second.
    void First() override;
    void Next() override { FReader.Next(); }
    bool Eof() override { return FReader.Eof(); }

    // The caller's text, for one run; nullptr detaches it.
    void SetStream(TStream* stream);
    AnsiView FieldText(int32_t index) { return FReader.GetField(index); }

private:
    TRuvTextReader FReader;
    TQorFieldReader FField;
};

class TQorExport;
class TQorFieldWriter : public TTextColumnWriter<TQorExport> {
public:
    explicit TQorFieldWriter(TQorExport& engine);
};

class TQorExport : public TQorEngine<IExport> {
public:
    TQorExport();
    ~TQorExport() override;

    int32_t GetType() override { return EngineKind::Export; }
    bool Init(int32_t kind) override { return kind == EngineKind::Export; }
    bool IsInitialized() override { return FWriter.GetStream() != nullptr; }
    bool Established() override { return FWriter.GetStream() != nullptr; }

    Ref<ITransField> GetField(int32_t index) override;
    void SetFieldCount(int32_t) override {}
    void SetFieldType(int32_t, int32_t) override {}
    // Every field of the new record starts as "qornull".
    void Append() override;
    void Post() override { FWriter.WriteRecord(); }

    // The text that receives the records, for one run; nullptr flushes and detaches it.
    void SetStream(TStream* stream) { FWriter.SetStream(stream); }
    void SetFieldText(int32_t index, AnsiView value) { FWriter.SetField(index, value); }

private:
    TRuvTextWriter FWriter;
    TQorFieldWriter FField;
};
