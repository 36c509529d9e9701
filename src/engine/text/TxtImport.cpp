#include "engine/text/TxtImport.h"

#include <optional>

#include "engine/framework/Options.h"
#include "engine/text/Separators.h"

AnsiString TextEngineName() { return ToAnsi(L"文本文件"); }

namespace {
int32_t ToInt(const AnsiString& text) {
    try {
        size_t used = 0;
        const AnsiView t = TrimBytes(text);
        const int value = std::stoi(AnsiString(t), &used);
        return used == t.size() ? value : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

TImportConfigCreator gConfigCreator = nullptr;
} // namespace

void SetImportConfigCreator(TImportConfigCreator creator) { gConfigCreator = creator; }

// ---- TTxtFieldReader

TTxtFieldReader::TTxtFieldReader(TTxtImport& engine) : TTextColumnReader(engine, static_cast<ITransEngine*>(&engine)) {}

// ---- TTxtImport

TTxtImport::TTxtImport() : TTxtEngine(*this, true) {}

TTxtImport::~TTxtImport() { CloseFile(); }

void TTxtImport::CloseFile() {
    FReader.SetStream(nullptr);
    FFile.reset();
    FOwnedStream.reset();
}

void TTxtImport::SetOwnedStream(std::unique_ptr<TStream> stream) {
    CloseFile();
    FOwnedStream = std::move(stream);
    FReader.SetStream(FOwnedStream.get());
}

Ref<IEngineConfig> TTxtImport::GetConfig() { return gConfigCreator ? gConfigCreator(*this) : nullptr; }

void TTxtImport::Fina() { CloseFile(); }

void TTxtImport::SetFileName(AnsiView name) {
    if (name == FFileName && FFile) return;
    FFileName = name;
    CloseFile();
    const String path = FromAnsi(FFileName);
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (path.empty() || attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return;
    try {
        // Others may go on writing the file, as they may while the configuration page shows it: a file
        // that a spreadsheet program holds open is still read.
        FFile = std::make_unique<TFileStream>(path, FileMode::OpenRead | FileMode::ShareDenyNone);
    } catch (const EStreamError&) {
        return; // the engine stays without a file; SetOptions reports it
    }
    FReader.SetStream(FFile.get());
}

void TTxtImport::First() {
    FReader.First();
    FTitles.Items().clear();
    if (FTitleRow >= 1) {
        for (int32_t i = 1; i < FTitleRow && !FReader.Eof(); ++i) FReader.Next();
        for (int32_t i = 0; i < FReader.FieldCount(); ++i) FTitles.Items().emplace_back(FReader.GetField(i));
        FReader.First();
    }
    for (int32_t i = 0; i < FSkipRows && !FReader.Eof(); ++i) FReader.Next();
}

AnsiString TTxtImport::GetOptions() {
    TOptionText text;
    if (FFixedFile && !FFileName.empty()) text.Add(ToAnsi(L"文件名"), FFileName);
    if (FSkipRows > 0) text.Add(ToAnsi(L"跳过行数"), std::to_string(FSkipRows));
    if (FTitleRow > 0) text.Add(ToAnsi(L"标题行"), std::to_string(FTitleRow));
    // The separators are written even when empty (as "<无>"), so that read back by a new engine the
    // text gives it these settings, not the defaults. A fixed-width file keeps only its positions.
    text.Add(ToAnsi(L"行分隔符"), SeparatorToName(FReader.GetRowSeparator()));
    if (!FReader.GetColumnPositions().empty()) {
        text.Add(ToAnsi(L"固定列分隔符"), PositionsToText(FReader.GetColumnPositions()));
    } else {
        text.Add(ToAnsi(L"文本限定符"), SeparatorToName(FReader.GetQuote()));
        AnsiString name = SeparatorToName(FReader.GetColumnSeparator());
        if (FReader.GetLeading()) name = ToAnsi(L"前导字符:") + name;
        text.Add(ToAnsi(L"列分隔符"), name);
    }
    return text.Text();
}

int32_t TTxtImport::SetOptions(AnsiView options) {
    TStringStream stream{AnsiString(options)};
    TOPtionsReader reader(stream);
    // The file opens once the whole text is applied: its name stands before the separators, and read
    // with the defaults a file of other line breaks would be one record as long as the file.
    struct TSetting {
        TTxtImport* Engine;
        std::optional<AnsiString> FileName;
    } setting{this, {}};
    reader.RegisterHandler(
        ToAnsi(L"文件名"),
        [](void* data, const AnsiString& v) {
            auto* s = static_cast<TSetting*>(data);
            s->FileName = v;
            s->Engine->FFixedFile = true;
        },
        &setting);
    reader.RegisterHandler(
        ToAnsi(L"跳过行数"),
        [](void* self, const AnsiString& v) { static_cast<TTxtImport*>(self)->FSkipRows = ToInt(v); }, this);
    reader.RegisterHandler(
        ToAnsi(L"标题行"),
        [](void* self, const AnsiString& v) { static_cast<TTxtImport*>(self)->FTitleRow = ToInt(v); }, this);
    reader.RegisterHandler(
        ToAnsi(L"行分隔符"),
        [](void* self, const AnsiString& v) {
            static_cast<TTxtImport*>(self)->FReader.SetRowSeparator(NameToSeparator(v));
        },
        this);
    reader.RegisterHandler(
        ToAnsi(L"列分隔符"),
        [](void* self, const AnsiString& v) {
            auto& r = static_cast<TTxtImport*>(self)->FReader;
            static const AnsiString leading = ToAnsi(L"前导字符:");
            const bool isLeading = v.size() >= 10 && v.compare(0, leading.size(), leading) == 0;
            r.SetColumnSeparator(NameToSeparator(isLeading ? AnsiView(v).substr(leading.size()) : AnsiView(v)));
            r.SetLeading(isLeading);
        },
        this);
    reader.RegisterHandler(
        ToAnsi(L"文本限定符"),
        [](void* self, const AnsiString& v) { static_cast<TTxtImport*>(self)->FReader.SetQuote(NameToSeparator(v)); },
        this);
    reader.RegisterHandler(
        ToAnsi(L"固定列分隔符"),
        [](void* self, const AnsiString& v) {
            static_cast<TTxtImport*>(self)->FReader.SetColumnPositions(TextToPositions(v));
        },
        this);
    reader.Execute();
    if (setting.FileName) SetFileName(*setting.FileName);
    return FFile ? 0 : errImportFileOpen;
}
