#include "importer/workbook/WorkbookFile.h"

#include <cstring>

#include "runtime/Format.h"
#include "runtime/Handle.h"
#include "runtime/Interface.h"
#include "runtime/Windows.h"

namespace {

constexpr uint8_t CompoundMagic[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

[[noreturn]] void Fail(StringView format, StringView fileName) {
    throw EExcelReadError(Format(format, DisplayName(fileName)));
}

std::vector<uint8_t> ReadFileBytes(StringView fileName) {
    const String name(fileName);
    UniqueFile file(::CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        const DWORD code = ::GetLastError();
        throw EExcelReadError(Format(L"无法打开文件【%s】：%s", DisplayName(fileName), SysErrorMessage(code)));
    }
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file.Get(), &size)) RaiseLastOSError(L"GetFileSizeEx");
    if (uint64_t(size.QuadPart) > MaxWorkbookFileSize) Fail(L"文件【%s】过大，无法作为Excel工作簿读取", fileName);
    std::vector<uint8_t> bytes(size_t(size.QuadPart));
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD got = 0;
        const DWORD want = DWORD(std::min<size_t>(bytes.size() - done, 1u << 20));
        if (!::ReadFile(file.Get(), bytes.data() + done, want, &got, nullptr)) {
            const DWORD code = ::GetLastError();
            throw EExcelReadError(Format(L"无法读取文件【%s】：%s", DisplayName(fileName), SysErrorMessage(code)));
        }
        if (got == 0) break; // the file became shorter while it was read
        done += got;
    }
    bytes.resize(done);
    return bytes;
}

uint32_t U32At(const std::vector<uint8_t>& file, uint64_t at) {
    return at + 4 <= file.size()
               ? uint32_t(file[at] | file[at + 1] << 8 | file[at + 2] << 16 | uint32_t(file[at + 3]) << 24)
               : 0xFFFFFFFFu;
}

// Whether the container's directory can be walked: its sector chain stays in the file and ends, and
// the tree of names from the root is a tree. The system's reader may loop for ever on a directory
// that runs in a circle, so a damaged one is refused before it gets there.
bool DirectoryIsSound(const std::vector<uint8_t>& file) {
    constexpr uint32_t EndOfChain = 0xFFFFFFFE, NoEntry = 0xFFFFFFFF;
    const unsigned shift = file[30] | file[31] << 8;
    if (shift != 9 && shift != 12) return false;
    const size_t sectorSize = size_t(1) << shift, perSector = sectorSize / 4;
    const size_t sectors = file.size() / sectorSize; // the header's sector included
    const auto sectorAt = [&](uint32_t s) { return (uint64_t(s) + 1) * sectorSize; };
    // The sectors of the allocation table: 109 in the header, the rest in a chain of their own.
    std::vector<uint32_t> fatSectors;
    for (size_t i = 0; i < 109; ++i) fatSectors.push_back(U32At(file, 76 + 4 * i));
    for (uint32_t s = U32At(file, 68), steps = 0; s < EndOfChain - 4; s = U32At(file, sectorAt(s) + sectorSize - 4)) {
        if (++steps > sectors || sectorAt(s) + sectorSize > file.size()) return false;
        for (size_t i = 0; i + 1 < perSector; ++i) fatSectors.push_back(U32At(file, sectorAt(s) + uint64_t(4) * i));
    }
    const auto next = [&](uint32_t s) -> uint32_t {
        const size_t table = s / perSector;
        if (table >= fatSectors.size() || sectorAt(fatSectors[table]) + sectorSize > file.size()) return NoEntry;
        return U32At(file, sectorAt(fatSectors[table]) + uint64_t(4) * (s % perSector));
    };
    std::vector<size_t> entries; // file offsets of the directory entries
    for (uint32_t s = U32At(file, 48); s != EndOfChain; s = next(s)) {
        if (entries.size() / (sectorSize / 128) > sectors || sectorAt(s) + sectorSize > file.size()) return false;
        for (size_t i = 0; i < sectorSize / 128; ++i) entries.push_back(size_t(sectorAt(s)) + 128 * i);
    }
    if (entries.empty() || file[entries[0] + 66] != 5) return false; // the root storage comes first
    std::vector<bool> seen(entries.size());
    std::vector<uint32_t> pending{U32At(file, entries[0] + 76)};
    while (!pending.empty()) {
        const uint32_t e = pending.back();
        pending.pop_back();
        if (e == NoEntry) continue;
        if (e >= entries.size() || seen[e]) return false;
        seen[e] = true;
        pending.push_back(U32At(file, entries[e] + 68));
        pending.push_back(U32At(file, entries[e] + 72));
        if (file[entries[e] + 66] == 1) pending.push_back(U32At(file, entries[e] + 76)); // a storage's own tree
    }
    return true;
}

Ref<IStream> OpenStream(IStorage* storage, const wchar_t* name) {
    Ref<IStream> stream;
    if (FAILED(storage->OpenStream(name, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, stream.Put()))) return {};
    return stream;
}

} // namespace

String DisplayName(StringView fileName) {
    const size_t slash = fileName.find_last_of(L"\\/:");
    return String(slash == StringView::npos ? fileName : fileName.substr(slash + 1));
}

std::vector<uint8_t> ReadWorkbookStream(StringView fileName) {
    std::vector<uint8_t> file = ReadFileBytes(fileName);
    if (file.size() < 512 || std::memcmp(file.data(), CompoundMagic, sizeof CompoundMagic) != 0)
        Fail(L"文件【%s】不是Excel 97-2003工作簿(.xls)，无法读取", fileName);
    if (!DirectoryIsSound(file)) Fail(L"文件【%s】已损坏，无法作为Excel工作簿读取", fileName);

    // The container is read from memory: the file is not held open, and its size is already checked.
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, file.size());
    if (!memory) throw EOutOfMemory(L"内存不足");
    void* p = ::GlobalLock(memory);
    if (!p) {
        ::GlobalFree(memory);
        throw EOutOfMemory(L"内存不足");
    }
    std::memcpy(p, file.data(), file.size());
    ::GlobalUnlock(memory);
    const size_t fileSize = file.size();
    std::vector<uint8_t>().swap(file);
    Ref<ILockBytes> bytes;
    if (FAILED(::CreateILockBytesOnHGlobal(memory, TRUE, bytes.Put()))) {
        ::GlobalFree(memory);
        throw EOutOfMemory(L"内存不足");
    }
    ULARGE_INTEGER size;
    size.QuadPart = fileSize;
    bytes->SetSize(size); // the memory block may be larger than the file
    Ref<IStorage> storage;
    if (FAILED(::StgOpenStorageOnILockBytes(bytes.Get(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0,
                                            storage.Put())))
        Fail(L"文件【%s】已损坏，无法作为Excel工作簿读取", fileName);

    Ref<IStream> stream = OpenStream(storage.Get(), L"Workbook");
    if (!stream) stream = OpenStream(storage.Get(), L"Book");
    if (!stream) {
        if (OpenStream(storage.Get(), L"EncryptedPackage"))
            Fail(L"文件【%s】设有打开密码，请在Excel中取消密码后再导入", fileName);
        Fail(L"文件【%s】不是Excel 97-2003工作簿(.xls)，无法读取", fileName);
    }
    // Read until the stream ends rather than trusting its recorded size; it cannot hold more than the file.
    std::vector<uint8_t> data;
    STATSTG stat{};
    if (SUCCEEDED(stream->Stat(&stat, STATFLAG_NONAME)))
        data.reserve(size_t(std::min<uint64_t>(stat.cbSize.QuadPart, fileSize)));
    uint8_t chunk[65536];
    for (;;) {
        ULONG got = 0;
        const HRESULT hr = stream->Read(chunk, sizeof chunk, &got);
        if (FAILED(hr)) Fail(L"文件【%s】已损坏，无法作为Excel工作簿读取", fileName);
        if (got == 0) break;
        if (data.size() + got > fileSize) Fail(L"文件【%s】已损坏，无法作为Excel工作簿读取", fileName);
        data.insert(data.end(), chunk, chunk + got);
    }
    return data;
}
