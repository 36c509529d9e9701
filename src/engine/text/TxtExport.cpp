#include "engine/text/TxtExport.h"

#include "engine/framework/Options.h"
#include "engine/text/Separators.h"
#include "engine/text/TxtImport.h"
#include "runtime/Format.h"
#include "runtime/ScopeGuard.h"

namespace {
// Creates the folders of a path that are missing; a name without a folder needs none.
void ForceFolders(const String& path) {
    const size_t slash = path.find_last_of(L"\\/");
    if (slash == String::npos || slash == 0) return;
    const String folder = path.substr(0, slash);
    if (folder.size() == 2 && folder[1] == L':') return;
    const DWORD attributes = ::GetFileAttributesW(folder.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) return;
    ForceFolders(folder);
    ::CreateDirectoryW(folder.c_str(), nullptr); // a failure shows when the file cannot be opened
}
TExportConfigCreator gConfigCreator = nullptr;
} // namespace

void SetExportConfigCreator(TExportConfigCreator creator) { gConfigCreator = creator; }

// ---- TTxtFieldWriter

TTxtFieldWriter::TTxtFieldWriter(TTxtExport& engine) : TTextColumnWriter(engine, static_cast<ITransEngine*>(&engine)) {}

// ---- TTxtExport

TTxtExport::TTxtExport() : TTxtEngine(*this, false) {}

TTxtExport::~TTxtExport() {
    try {
        CloseFile();
    } catch (...) {
        // Fina reports a failed write; a destruction without it has nobody to tell.
    }
}

bool TTxtExport::Init(int32_t kind) {
    FTitles.Items().clear();
    FTitlesWritten = false;
    return kind == EngineKind::Export;
}

void TTxtExport::CloseFile() {
    if (!FFile) return;
    auto close = ScopeExit([&] {
        FWriter.SetStream(nullptr);
        FFile.reset();
    });
    try {
        FWriter.Flush();
    } catch (const EStreamError&) {
        const String name = FromAnsi(FFileName);
        throw EWriteError(Format(L"写入文件“%s”失败。%s", name, SysErrorMessage(::GetLastError())));
    }
}

void TTxtExport::Fina() { CloseFile(); }

Ref<IEngineConfig> TTxtExport::GetConfig() { return gConfigCreator ? gConfigCreator(*this) : nullptr; }

void TTxtExport::StoreFileName(AnsiView name) {
    if (name == FFileName) return;
    CloseFile();
    FFileName = name;
    FTitlesWritten = false;
}

void TTxtExport::SetFileName(AnsiView name) {
    CloseFile();
    FFileName = name;
    FFixedFile = true;
    FTitlesWritten = false;
    const String path = FromAnsi(FFileName);
    if (path.empty()) return;
    ForceFolders(path);
    try {
        const DWORD attributes = ::GetFileAttributesW(path.c_str());
        if (FAppend && attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            FFile = std::make_unique<TFileStream>(path, FileMode::OpenWrite | FileMode::ShareDenyWrite);
            FFile->Seek(0, TSeekOrigin::End);
        } else {
            FFile = std::make_unique<TFileStream>(path, FileMode::Create | FileMode::ShareDenyWrite);
        }
    } catch (const EStreamError&) {
        FFile.reset();
        return; // the engine stays without a file; SetOptions reports it
    }
    FWriter.SetStream(FFile.get());
}

void TTxtExport::SetFieldCount(int32_t count) {
    FWriter.SetFieldCount(count);
    FTitles.Items().clear();
    FTitlesWritten = false;
}

void TTxtExport::NotReady() {
    if (FEvents) FEvents->Message(MessageKind::Error + MessageKind::Engine, ToAnsi(L"存储文件没有准备好！"));
}

void TTxtExport::Append() {
    if (!FFile) {
        if (FFileName.empty()) return NotReady();
        SetFileName(FFileName);
        if (!FFile) return NotReady();
    }
    // The title line goes before the first record only: titles named later never land among the
    // data. No titles make no empty title line.
    if (!FTitlesWritten && FWriteTitles) {
        if (!FTitles.Items().empty()) {
            FWriter.ClearFields();
            FWriter.SetFieldCount(int32_t(FTitles.Items().size()));
            for (size_t i = 0; i < FTitles.Items().size(); ++i) FWriter.SetField(int32_t(i), FTitles.Items()[i]);
            FWriter.WriteRecord();
        }
        FTitlesWritten = true;
    }
    FWriter.ClearFields();
}

void TTxtExport::Post() {
    if (!FFile) return NotReady();
    try {
        FWriter.WriteRecord();
    } catch (const EStreamError&) {
        const String name = FromAnsi(FFileName);
        throw EWriteError(Format(L"写入文件“%s”失败。%s", name, SysErrorMessage(::GetLastError())));
    }
}

AnsiString TTxtExport::GetOptions() {
    TOptionText text;
    text.Add(ToAnsi(L"行分隔符"), SeparatorToName(FWriter.GetRowSeparator()));
    text.Add(ToAnsi(L"列分隔符"), SeparatorToName(FWriter.GetColumnSeparator()));
    text.Add(ToAnsi(L"文本限定符"), SeparatorToName(FWriter.GetQuote()));
    text.Add(ToAnsi(L"导出列名"), ToAnsi(FWriteTitles ? L"是" : L"否"));
    text.Add(ToAnsi(L"追加数据"), ToAnsi(FAppend ? L"是" : L"否"));
    if (!FTitles.Items().empty()) text.Add(ToAnsi(L"数据列"), ToCommaText(FTitles.Items()));
    if (FFixedFile && !FFileName.empty()) text.Add(ToAnsi(L"文件名"), FFileName);
    return text.Text();
}

int32_t TTxtExport::SetOptions(AnsiView options) {
    TStringStream stream{AnsiString(options)};
    TOPtionsReader reader(stream);
    using Self = TTxtExport;
    reader.RegisterHandler(
        ToAnsi(L"文件名"), [](void* self, const AnsiString& v) { static_cast<Self*>(self)->SetFileName(v); }, this);
    reader.RegisterHandler(
        ToAnsi(L"行分隔符"),
        [](void* self, const AnsiString& v) { static_cast<Self*>(self)->FWriter.SetRowSeparator(NameToSeparator(v)); },
        this);
    reader.RegisterHandler(
        ToAnsi(L"列分隔符"),
        [](void* self, const AnsiString& v) {
            static_cast<Self*>(self)->FWriter.SetColumnSeparator(NameToSeparator(v));
        },
        this);
    reader.RegisterHandler(
        ToAnsi(L"文本限定符"),
        [](void* self, const AnsiString& v) { static_cast<Self*>(self)->FWriter.SetQuote(NameToSeparator(v)); }, this);
    reader.RegisterHandler(
        ToAnsi(L"导出列名"),
        [](void* self, const AnsiString& v) { static_cast<Self*>(self)->FWriteTitles = v == ToAnsi(L"是"); }, this);
    reader.RegisterHandler(
        ToAnsi(L"追加数据"),
        [](void* self, const AnsiString& v) { static_cast<Self*>(self)->FAppend = v != ToAnsi(L"否"); }, this);
    reader.RegisterHandler(
        ToAnsi(L"数据列"),
        [](void* self, const AnsiString& v) { static_cast<Self*>(self)->FTitles.Items() = FromCommaText(v); }, this);
    reader.Execute();
    return FFile ? 0 : errExportFileOpen;
}
