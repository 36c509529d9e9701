// The two engines of "|"-separated text files on a handheld device. The import engine copies the whole
// device file into memory at its first First and reads it from there; the export engine gathers its
// records in memory and puts them on the device, in one file, when it is finalised. Device problems
// never leave an engine: they become error messages (kind 35) to the host.
#pragma once

#include <memory>
#include <vector>

#include "engine/framework/FieldBase.h"
#include "engine/framework/PortQuery.h"
#include "engine/framework/TextReader.h"
#include "engine/framework/TextWriter.h"

AnsiString CeEngineName();

class TCeTransPort;
class TCeTxtImPort;
class TCeTxtExport;

// Make the configuration page of each engine; the library that carries the pages sets them. Without
// one, an engine has no form.
using TCeImportConfigCreator = Ref<IEngineConfig> (*)(TCeTxtImPort& engine);
using TCeExportConfigCreator = Ref<IEngineConfig> (*)(TCeTxtExport& engine);
void SetCeConfigCreators(TCeImportConfigCreator import, TCeExportConfigCreator target);

// The one field object of an engine, set to the index asked for last.
class TCeTxtReader : public TTextColumnReader<TCeTxtImPort> {
public:
    using TTextColumnReader::TTextColumnReader;
};

class TCeTxtWriter : public TTextColumnWriter<TCeTxtExport> {
public:
    using TTextColumnWriter::TTextColumnWriter;
};

// What both engines share: the device file's name, the column names, the title switch and the options.
class TCeTransPort {
public:
    virtual ~TCeTransPort() = default;

    const AnsiString& FileName() const noexcept { return FFileName; }
    const std::vector<AnsiString>& Columns() const noexcept { return FColumns; }
    bool HasTitle() const noexcept { return FHasTitle; }
    AnsiString GetColumnTitle(int32_t index) const;
    void SetColumnTitle(int32_t index, AnsiView name);
    int32_t FindColumn(AnsiView name) const;
    // What a configuration page hands over.
    void SetDeviceFile(AnsiView name) { SetFileName(name); }
    void SetHasTitle(bool on) noexcept { FHasTitle = on; }
    void SetColumns(std::vector<AnsiString> columns) { FColumns = std::move(columns); }

protected:
    virtual void SetDefaultColumns() {}
    virtual void SetFileName(AnsiView name) { FFileName = name; }
    AnsiString Options() const;
    void ApplyOptions(AnsiView options);
    void Report(StringView text);

    Ref<ITransEvents> FEvents;
    bool FHasTitle = false;
    AnsiString FFileName;
    std::vector<AnsiString> FColumns;
    int32_t FKind = 0;
};

// The engine face of both, over its side of the transport (`Port`, IImport or IExport).
template <class Port> class TCeEngine : public ComObject<ITransEngine, Port, IImplementingObject>, public TCeTransPort {
public:
    AnsiString GetName() override { return CeEngineName(); }
    int32_t GetType() override { return FKind; }
    Ref<ITransPort> GetPort() override { return Ref<ITransPort>(static_cast<Port*>(this)); }
    void SetEvents(Ref<ITransEvents> events) override { FEvents = std::move(events); }
    bool IsInitialized() override { return FKind == EngineKind::Import || FKind == EngineKind::Export; }
    AnsiString GetOptions() override { return Options(); }
    int32_t SetOptions(AnsiView options) override {
        ApplyOptions(options);
        return 0;
    }
    bool Established() override { return true; }
    Ref<ITransField> FindField(AnsiView name) override {
        const int32_t index = FindColumn(name);
        return index < 0 ? nullptr : this->GetField(index);
    }
    void* GetObject() override { return this; }

protected:
    HRESULT QueryMore(REFIID iid, void** out) override {
        return QueryPortOrSink(static_cast<Port*>(this), FEvents, iid, out);
    }
};

class TCeTxtImPort : public TCeEngine<IImport> {
public:
    TCeTxtImPort();
    ~TCeTxtImPort() override;

    bool Init(int32_t kind) override;
    void Fina() override;
    Ref<IEngineConfig> GetConfig() override;

    int32_t GetFieldCount() override;
    Ref<ITransField> GetField(int32_t index) override;
    int32_t DataCount() override { return -1; }
    void First() override;
    void Next() override { FReader.Next(); }
    bool Eof() override { return FReader.Eof(); }

    AnsiView FieldText(int32_t index) { return FReader.GetField(index); }

protected:
    void SetDefaultColumns() override;
    void SetFileName(AnsiView name) override;

private:
    // Copies the device file into memory; false, with a message to the host, when it cannot.
    bool Load();
    void Unload();

    TRuvTextReader FReader;
    std::unique_ptr<TMemoryStream> FData; // the device file's content, once loaded
    TCeTxtReader FField;
    int32_t FTitleFields = 0; // the columns of the title line read last
};

class TCeTxtExport : public TCeEngine<IExport> {
public:
    TCeTxtExport();
    ~TCeTxtExport() override;

    bool Init(int32_t kind) override;
    // Puts the gathered records on the device.
    void Fina() override;
    Ref<IEngineConfig> GetConfig() override;

    int32_t GetFieldCount() override { return int32_t(FColumns.size()); }
    Ref<ITransField> GetField(int32_t index) override;
    void SetFieldCount(int32_t count) override;
    void SetFieldType(int32_t, int32_t) override {}
    void Append() override;
    void Post() override;

    void SetFieldText(int32_t index, AnsiView value) { FWriter.SetField(index, value); }

private:
    // True when the records reached the device whole; they stay gathered otherwise.
    bool Deliver();
    void Drop();

    TRuvTextWriter FWriter;
    std::unique_ptr<TMemoryStream> FData; // the records gathered so far
    TCeTxtWriter FField;
    bool FTitlesWritten = false;
};
