// The mapping script host "赋值公式": every script line becomes a formula, compiled once; the run walks
// the import port, skips the records that fail the filter, and builds one export record per record
// through the compiled lines.
#pragma once

#include <memory>
#include <vector>

#include "server/formula/SyntaxParser.h"
#include "server/transfer/TransUtils.h"

class TNamedHost : public ComObject<ITransScriptHost, IImplementingObject> {
public:
    TNamedHost();
    ~TNamedHost() override;

    void SetImport(Ref<IImport> port) override;
    void SetExport(Ref<IExport> port) override;
    void SetEvents(Ref<ITransEvents> events) override { FEvents = std::move(events); }
    void SetScript(AnsiView text) override;
    void AutoMap() override;
    void Run() override;
    Ref<IImport> GetImport() override { return FImport; }
    Ref<IExport> GetExport() override { return FExport; }
    bool IsEmpty() override;
    AnsiString GetName() override;
    AnsiString GetScript() override;
    bool Compile() override;
    Ref<ITransConfigWise> GetConfig() override { return nullptr; }
    void* GetObject() override { return this; }
    // The parser of the compiled lines; the formula editor lists the functions it can call.
    const TSyntaxParser& Parser() const { return FParser; }

    // The port functions of the script.
    int ReadImport(std::span<TSyntaxData* const> args, bool checkOnly, TCommonData& result);
    int WriteExport(std::span<TSyntaxData* const> args, bool checkOnly);

private:
    // A field's value as Import(Index) gives it; raises for a field that the import port lacks.
    void ReadField(int32_t index, TCommonData& result);
    // Stores a value into an export field as SetExport(Index, Value) does.
    void WriteField(int32_t index, const TCommonData& value);
    // Gives an export port without fields the import fields one by one, with their names and, where
    // the export field has none, their types; returns how many.
    int32_t TakeImportFields();
    void Send(int32_t kind, StringView text);
    bool Progress(uint8_t kind, int32_t value);

    std::vector<AnsiString> FLines;
    std::vector<std::unique_ptr<TNiporlan>> FMappings;
    // For each mapping, the export and import fields of a plain "Export(i)=Import(j)", which the run
    // copies without evaluating the formula; Source is -1 for any other mapping.
    struct TPlainCopy {
        int32_t Target = 0, Source = -1;
    };
    std::vector<TPlainCopy> FCopies;
    TCommonData FCopied;                       // the value in transit of a plain copy
    ISyntaxFunctionListener* FPorts = nullptr; // the provider of Import and SetExport
    std::unique_ptr<TNiporlan> FFilter;
    TSyntaxParser FParser;
    Ref<ITransEvents> FEvents;
    Ref<IImport> FImport;
    Ref<IExport> FExport;
    int32_t FImportCount = 0, FExportCount = 0; // field counts when the ports were set
};

// The factory that the script-host registry lists under "赋值公式".
class TNamedHostFactory : public ComObject<ITransScriptHostFactory> {
public:
    AnsiString GetName() override;
    Ref<ITransScriptHost> CreateHost() override;
};

// May a field of type `source` feed one of type `target`?
bool IsFieldTypeCompatible(int32_t source, int32_t target);
