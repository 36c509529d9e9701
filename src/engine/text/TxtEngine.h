// What the text import and export engines share, over their side of the transport (`Port`, IImport or
// IExport) and their one field object (`Field`): the file and its name, the column titles, the host's
// events and the interfaces that answer for the port.
#pragma once

#include <memory>

#include "engine/framework/PortQuery.h"
#include "engine/text/ColumnTitles.h"
#include "runtime/Stream.h"

// The name of both text engines.
AnsiString TextEngineName();

template <class Port, class Field> class TTxtEngine : public ComObject<ITransEngine, Port, IImplementingObject> {
public:
    // The field object is made for `engine`, the concrete engine being built; `readTitles` is the
    // column titles' switch.
    template <class Engine> TTxtEngine(Engine& engine, bool readTitles) : FTitles{readTitles}, FField(engine) {}

    AnsiString GetName() override { return TextEngineName(); }
    Ref<ITransPort> GetPort() override { return Ref<ITransPort>(static_cast<Port*>(this)); }
    void SetEvents(Ref<ITransEvents> events) override { FEvents = std::move(events); }
    bool IsInitialized() override { return FFile != nullptr; }
    bool Established() override { return !FFileName.empty(); }

    Ref<ITransField> GetField(int32_t index) override {
        FField.FIndex = index;
        return Ref<ITransField>(&FField);
    }
    Ref<ITransField> FindField(AnsiView name) override {
        const int32_t index = FTitles.Find(name);
        return index >= 0 ? GetField(index) : nullptr;
    }

    void* GetObject() override { return this; }

    const AnsiString& GetFileName() const noexcept { return FFileName; }
    AnsiString GetColumnTitle(int32_t index) const { return FTitles.Get(index); }
    void SetColumnTitle(int32_t index, AnsiView title) { FTitles.Set(index, title); }
    bool GetFixedFile() const noexcept { return FFixedFile; }
    void SetFixedFile(bool value) noexcept { FFixedFile = value; }
    const Ref<ITransEvents>& GetEvents() const noexcept { return FEvents; }

protected:
    HRESULT QueryMore(REFIID iid, void** out) override {
        return QueryPortOrSink(static_cast<Port*>(this), FEvents, iid, out);
    }

    TColumnTitles FTitles;
    Field FField;
    Ref<ITransEvents> FEvents;
    AnsiString FFileName;
    bool FFixedFile = false;
    std::unique_ptr<TFileStream> FFile;
};
