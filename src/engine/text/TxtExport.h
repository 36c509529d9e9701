// The text export engine: writes records to a delimited text file. Columns up to the highest one set
// get a place in a record; an unset one among them is written as the filler "qornull".
#pragma once

#include <memory>
#include <vector>

#include "engine/framework/FieldBase.h"
#include "engine/framework/TextWriter.h"
#include "engine/text/TxtEngine.h"

class TTxtExport;

// Makes the configuration pages of an export engine; the library that carries the pages sets it.
using TExportConfigCreator = Ref<IEngineConfig> (*)(TTxtExport& engine);
void SetExportConfigCreator(TExportConfigCreator creator);

class TTxtFieldWriter : public TTextColumnWriter<TTxtExport> {
public:
    explicit TTxtFieldWriter(TTxtExport& engine);
};

class TTxtExport : public TTxtEngine<IExport, TTxtFieldWriter> {
public:
    TTxtExport();
    ~TTxtExport() override;

    int32_t GetType() override { return EngineKind::Export; }
    bool Init(int32_t kind) override;
    // Writes what is pending and closes the file; a failed write raises.
    void Fina() override;
    Ref<IEngineConfig> GetConfig() override;
    AnsiString GetOptions() override;
    int32_t SetOptions(AnsiView options) override;

    int32_t GetFieldCount() override { return int32_t(FTitles.Items().size()); }
    void SetFieldCount(int32_t count) override;
    void SetFieldType(int32_t, int32_t) override {}
    void Append() override;
    void Post() override;

    void SetFileName(AnsiView name);
    TRuvTextWriter& Writer() noexcept { return FWriter; }
    void SetFieldText(int32_t index, AnsiView value) { FWriter.SetField(index, value); }

    // The settings that the configuration pages edit.
    bool GetWriteTitles() const noexcept { return FWriteTitles; }
    void SetWriteTitles(bool value) noexcept { FWriteTitles = value; }
    bool GetAppend() const noexcept { return FAppend; }
    void SetAppend(bool value) noexcept { FAppend = value; }
    // Keeps a file name without opening it: the first Append opens it. An open file of another name
    // is closed.
    void StoreFileName(AnsiView name);

private:
    void CloseFile();
    void NotReady();

    TRuvTextWriter FWriter;
    bool FTitlesWritten = false, FWriteTitles = false, FAppend = false;
};
