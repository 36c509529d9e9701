/*
 * Moves text records, with fields parted by "|", between the program and a file on a Windows CE
 * device. Both directions work on a copy in memory: the import loads the whole file at First and
 * reads records from there, while the export gathers records through Append and Post and sends
 * them in one go at Fina. The device is therefore connected only during Load and Deliver, each
 * with a session of its own. Column names, file name and title flag live in the common port, which
 * also turns them to and from option text.
 */
#include "engine/ce/CeEngine.h"

#include <algorithm>
#include <charconv>

#include "engine/ce/RemoteApi.h"
#include "engine/framework/Options.h"
#include "engine/framework/StrProc.h"
#include "engine/text/Separators.h"
#include "runtime/StrUtils.h"

namespace {
const wchar_t kNoDevice[] = L"无法连接设备,请检查驱动程序是否安装正确";

AnsiString Key(const wchar_t* key) { return ToAnsi(key); }

// Both stay null until SetCeConfigCreators is called; until then GetConfig returns null.
TCeImportConfigCreator gImportConfig = nullptr;
TCeExportConfigCreator gExportConfig = nullptr;

TMemoryStream& Gathered(std::unique_ptr<TMemoryStream>& data) {
    if (!data) data = std::make_unique<TMemoryStream>();
    return *data;
}
} // namespace

AnsiString CeEngineName() { return ToAnsi(L"WinCe设备文本格式"); }

void SetCeConfigCreators(TCeImportConfigCreator import, TCeExportConfigCreator target) {
    gImportConfig = import;
    gExportConfig = target;
}

// ---- common

AnsiString TCeTransPort::GetColumnTitle(int32_t index) const {
    // A gap left by SetColumnTitle yields its empty name; the default name is for indexes outside
    // the list.
    return index >= 0 && size_t(index) < FColumns.size() ? FColumns[size_t(index)] : DefaultFieldName(index);
}

void TCeTransPort::SetColumnTitle(int32_t index, AnsiView name) {
    if (index < 0) return;
    // Naming column 4 of a three-column list grows it to five and leaves column 3 empty.
    if (size_t(index) >= FColumns.size()) FColumns.resize(size_t(index) + 1);
    FColumns[size_t(index)] = name;
}

int32_t TCeTransPort::FindColumn(AnsiView name) const {
    for (size_t i = 0; i < FColumns.size(); ++i)
        if (SameText(FromAnsi(FColumns[i]), FromAnsi(name))) return int32_t(i);
    return -1;
}

AnsiString TCeTransPort::Options() const {
    TOptionText text;
    if (!FFileName.empty()) text.Add(Key(L"文件名"), FFileName);
    if (!FColumns.empty()) text.Add(Key(L"数据列"), ToCommaText(FColumns));
    text.Add(Key(L"包含标题"), FHasTitle ? "1" : "0");
    return text.Text();
}

void TCeTransPort::ApplyOptions(AnsiView options) {
    TStringStream stream{AnsiString(options)};
    TOPtionsReader reader(stream);
    // The handlers capture nothing and get the port through self, so the reader must run while
    // this port is alive.
    reader.RegisterHandler(
        Key(L"文件名"), [](void* self, const AnsiString& v) { static_cast<TCeTransPort*>(self)->SetFileName(v); },
        this);
    reader.RegisterHandler(
        Key(L"包含标题"),
        [](void* self, const AnsiString& v) {
            // So "0" and " 0 " turn the titles off, while "2", "abc" and an empty value turn them
            // on.
            int32_t flag = 1; // a value that is no number counts as 1
            const AnsiView t = TrimBytes(v);
            if (!t.empty()) {
                int32_t n = 0;
                const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
                if (ec == std::errc() && end == t.data() + t.size()) flag = n;
            }
            static_cast<TCeTransPort*>(self)->FHasTitle = flag != 0;
        },
        this);
    reader.RegisterHandler(
        Key(L"数据列"),
        [](void* self, const AnsiString& v) {
            auto& port = *static_cast<TCeTransPort*>(self);
            port.FColumns = FromCommaText(v);
            // An empty list would leave the port without columns.
            if (port.FColumns.empty()) port.SetDefaultColumns();
        },
        this);
    reader.Execute();
}

void TCeTransPort::Report(StringView text) {
    if (FEvents) FEvents->Message(MessageKind::Error + MessageKind::Engine, ToAnsi(text));
}

// ---- import

TCeTxtImPort::TCeTxtImPort() : FField(*this, static_cast<ITransEngine*>(this)) {
    FReader.SetColumnSeparator("|");
    SetDefaultColumns();
}

TCeTxtImPort::~TCeTxtImPort() { Unload(); }

void TCeTxtImPort::SetDefaultColumns() { FColumns = {Key(L"编号"), Key(L"盘点标志"), Key(L"备注")}; }

void TCeTxtImPort::SetFileName(AnsiView name) {
    if (name != FFileName) Unload(); // another file is loaded afresh at the next First
    FFileName = name;
}

bool TCeTxtImPort::Init(int32_t kind) {
    FKind = kind;
    Unload();
    return kind == EngineKind::Import;
}

void TCeTxtImPort::Fina() { Unload(); }

Ref<IEngineConfig> TCeTxtImPort::GetConfig() { return gImportConfig ? gImportConfig(*this) : nullptr; }

void TCeTxtImPort::Unload() {
    // The reader lets go of the stream before the stream is freed.
    FReader.SetStream(nullptr);
    FData.reset();
}

bool TCeTxtImPort::Load() {
    const RuvRAPI::TFunctions* api = RuvRAPI::Api();
    if (!api) return Report(kNoDevice), false;
    RuvRAPI::TSession session(*api);
    if (!session.Ok()) return Report(SysErrorMessage(api->CeGetLastError())), false;
    // FData is set only after the whole file was read, so a failure midway leaves nothing loaded
    // and the next First tries again.
    auto data = std::make_unique<TMemoryStream>();
    try {
        TRApiStream file(FromAnsi(FFileName), FileMode::OpenRead | FileMode::ShareDenyWrite);
        char piece[65536];
        for (int32_t n; (n = file.Read(piece, sizeof piece)) > 0;) data->WriteBuffer(piece, n);
    } catch (const Exception& e) {
        Report(e.Message());
        return false;
    }
    data->SetPosition(0);
    FData = std::move(data);
    FReader.SetStream(FData.get());
    return true;
}

void TCeTxtImPort::First() {
    // Going back to the first record reuses the loaded copy without connecting again.
    if (!FData && !Load()) return;
    FReader.First();
    FTitleFields = 0;
    if (FHasTitle && !FReader.Eof()) {
        // The file's own titles replace the configured columns, and their count becomes the least
        // number of fields a record reports.
        FTitleFields = FReader.FieldCount();
        FColumns.clear();
        for (int32_t i = 0; i < FReader.FieldCount(); ++i) FColumns.emplace_back(FReader.GetField(i));
        FReader.Next();
    }
}

// A record that ends in an empty value has one field fewer in the file than its title line has
// columns: those columns keep their fields, which read as empty, so that what the export engine wrote
// with titles reads back whole.
int32_t TCeTxtImPort::GetFieldCount() {
    const int32_t fields = FReader.FieldCount();
    return fields > 0 ? std::max(fields, FTitleFields) : 0;
}

Ref<ITransField> TCeTxtImPort::GetField(int32_t index) {
    if (index < 0 || index >= GetFieldCount()) return nullptr;
    // One field object serves every call, so a field obtained earlier now reads the new index too.
    FField.FIndex = index;
    return Ref<ITransField>(static_cast<IFieldReader*>(&FField));
}

// ---- export

TCeTxtExport::TCeTxtExport() : FField(*this, static_cast<ITransEngine*>(this)) { FWriter.SetColumnSeparator("|"); }

TCeTxtExport::~TCeTxtExport() { FWriter.SetStream(nullptr); }

bool TCeTxtExport::Init(int32_t kind) {
    FKind = kind;
    // Records gathered but not delivered are discarded here.
    Drop();
    FTitlesWritten = false;
    return kind == EngineKind::Export;
}

Ref<IEngineConfig> TCeTxtExport::GetConfig() { return gExportConfig ? gExportConfig(*this) : nullptr; }

void TCeTxtExport::Drop() {
    FWriter.SetStream(nullptr);
    FData.reset();
}

Ref<ITransField> TCeTxtExport::GetField(int32_t index) {
    // Index 0 is accepted even while no column is named.
    if (index != 0 && (index < 0 || index >= int32_t(FColumns.size()))) return nullptr;
    FField.FIndex = index;
    return Ref<ITransField>(static_cast<IFieldWriter*>(&FField));
}

void TCeTxtExport::SetFieldCount(int32_t count) {
    FWriter.SetFieldCount(count);
    // The names go with the old count, so columns must be named again before Append, which takes
    // its field count from them.
    FColumns.clear();
    FTitlesWritten = false;
}

void TCeTxtExport::Append() {
    // The stream is made at the first record; with none appended, Fina returns without touching
    // the device.
    if (!FWriter.GetStream()) FWriter.SetStream(&Gathered(FData));
    // The titles wait until the first record because the columns may still be named up to then.
    if (!FTitlesWritten && FHasTitle) {
        FWriter.ClearFields();
        for (size_t i = 0; i < FColumns.size(); ++i) FWriter.SetField(int32_t(i), FColumns[i]);
        FWriter.WriteRecord();
        FTitlesWritten = true;
    }
    FWriter.ClearFields();
    FWriter.SetFieldCount(int32_t(FColumns.size()));
}

void TCeTxtExport::Post() { FWriter.WriteRecord(); }

// Needs FData to exist, which Fina checks before calling.
bool TCeTxtExport::Deliver() {
    const RuvRAPI::TFunctions* api = RuvRAPI::Api();
    if (!api) return Report(kNoDevice), false;
    RuvRAPI::TSession session(*api);
    if (!session.Ok()) return Report(SysErrorMessage(api->CeGetLastError())), false;
    try {
        TRApiStream file(FromAnsi(FFileName), FileMode::Create);
        if (FData->GetSize() > 0) file.WriteBuffer(FData->Memory(), int32_t(FData->GetSize()));
        file.Close(); // the records are on the device only once it has closed the file
    } catch (const Exception& e) {
        Report(e.Message());
        return false;
    }
    return true;
}

void TCeTxtExport::Fina() {
    if (!FData) return;
    FWriter.Flush(); // what the writer still holds joins the gathered records
    // After a failed delivery the records stay, so another Fina can send them again.
    if (Deliver()) Drop();
}
