// The text import engine: reads a delimited or fixed-width text file record by record. Every field
// is text (type 65). The engine has one field object, which follows the latest GetField or FindField.
#pragma once

#include <memory>
#include <vector>

#include "engine/framework/FieldBase.h"
#include "engine/framework/TextReader.h"
#include "engine/text/TxtEngine.h"

class TTxtImport;

// Makes the configuration pages of an import engine; the library that carries the pages sets it.
using TImportConfigCreator = Ref<IEngineConfig> (*)(TTxtImport& engine);
void SetImportConfigCreator(TImportConfigCreator creator);

class TTxtFieldReader : public TTextColumnReader<TTxtImport> {
public:
    explicit TTxtFieldReader(TTxtImport& engine);
};

class TTxtImport : public TTxtEngine<IImport, TTxtFieldReader> {
public:
    TTxtImport();
    ~TTxtImport() override;

    // ITransEngine
    int32_t GetType() override { return EngineKind::Import; }
    bool Init(int32_t kind) override { return kind == EngineKind::Import; }
    void Fina() override;
    Ref<IEngineConfig> GetConfig() override;
    AnsiString GetOptions() override;
    int32_t SetOptions(AnsiView options) override;

    // ITransPort, IImport
    int32_t GetFieldCount() override { return FReader.FieldCount(); }
    int32_t DataCount() override { return -1; }
    void First() override;
    void Next() override { FReader.Next(); }
    bool Eof() override { return FReader.Eof(); }

    void SetFileName(AnsiView name);
    TRuvTextReader& Reader() noexcept { return FReader; }
    AnsiView FieldText(int32_t index) { return FReader.GetField(index); }

    // The settings that the configuration pages edit.
    int32_t GetSkipRows() const noexcept { return FSkipRows; }
    void SetSkipRows(int32_t rows) noexcept { FSkipRows = rows; }
    int32_t GetTitleRow() const noexcept { return FTitleRow; }
    void SetTitleRow(int32_t row) noexcept { FTitleRow = row; }
    // Reads from a stream of the engine's own in place of its file (a preview of a file's start).
    void SetOwnedStream(std::unique_ptr<TStream> stream);

private:
    void CloseFile();

    TRuvTextReader FReader;
    int32_t FSkipRows = 0, FTitleRow = 0;
    std::unique_ptr<TStream> FOwnedStream;
};
