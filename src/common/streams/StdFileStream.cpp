/*
 * Implements a file stream on a Win32 handle, and a buffered temporary file on top of it. An empty
 * name selects a self-named file that the system deletes when its handle closes; other names open
 * or create that file. Reads, writes, seeks and sizing go straight to the system and turn failures
 * into EWin32Error. The temporary file is created only once EnsureStream is called.
 */
#include "common/streams/StdFileStream.h"

#include "common/memory/Win32Error.h"
#include "common/text/FileUtils.h"
#include "runtime/Format.h"

TStdFileStream::TStdFileStream(StringView fileName, unsigned mode) : FFileName(fileName) {
    DWORD flags = FILE_FLAG_RANDOM_ACCESS;
    if (FFileName.empty()) {
        // A temporary file gets a name of its own. The name comes from the clock, so another process may
        // take the same one between the test and the creation: it is made only where nothing exists yet
        // (never over someone else's file), and a taken name moves on to the next.
        for (int attempt = 0; attempt < 100; ++attempt) {
            FFileName = NewTempFileName(L"", L".TMP", L"");
            FHandle.Reset(::CreateFileW(FFileName.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                        CREATE_NEW, FILE_ATTRIBUTE_NORMAL | flags | FILE_FLAG_DELETE_ON_CLOSE,
                                        nullptr));
            if (FHandle) return;
            const DWORD error = ::GetLastError();
            // These codes mean that the name is taken. Another error, such as a missing folder,
            // would come back for the next name too, so it ends the loop.
            if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS && error != ERROR_SHARING_VIOLATION) break;
        }
        // The constant makes the helper throw, so a failed temporary file does not fall through to
        // the code for named files. The message shows the last name tried.
        CheckWin32Handle(INVALID_HANDLE_VALUE, Format(L"访问文件【%s】", FFileName));
    }
    // A mode with its two low bits at 0 gives read access only, unless it is Create.
    const bool write = (mode & 3) != 0 || mode == FileMode::Create;
    const DWORD access = write ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ;
    // Create empties an existing file; the other modes keep its contents and make the file if it
    // is missing.
    const DWORD disposition = mode == FileMode::Create ? CREATE_ALWAYS : OPEN_ALWAYS;
    FHandle.Reset(::CreateFileW(FFileName.c_str(), access, FILE_SHARE_READ, nullptr, disposition,
                                FILE_ATTRIBUTE_NORMAL | flags, nullptr));
    if (!FHandle) CheckWin32Handle(INVALID_HANDLE_VALUE, Format(L"访问文件【%s】", FFileName));
}

int32_t TStdFileStream::Read(void* buffer, int32_t count) {
    if (count <= 0) return 0;
    DWORD n = 0;
    CheckWin32Bool(::ReadFile(FHandle.Get(), buffer, DWORD(count), &n, nullptr), L"读文件错误");
    // ReadFile at the end of a file succeeds with n = 0, so the end shows as a short or zero count
    // and not as an exception.
    return int32_t(n);
}

int32_t TStdFileStream::Write(const void* buffer, int32_t count) {
    if (count <= 0) return 0;
    DWORD n = 0;
    CheckWin32Bool(::WriteFile(FHandle.Get(), buffer, DWORD(count), &n, nullptr), L"写文件错误");
    return int32_t(n);
}

int64_t TStdFileStream::Seek(int64_t offset, TSeekOrigin origin) {
    int64_t position = 0;
    CheckWin32Bool(SeekFile(FHandle.Get(), offset, origin, position), L"移动文件指针错误");
    return position;
}

int64_t TStdFileStream::GetSize() {
    LARGE_INTEGER size;
    CheckWin32Bool(::GetFileSizeEx(FHandle.Get(), &size));
    return size.QuadPart;
}

void TStdFileStream::SetSize(int64_t size) {
    // SetEndOfFile cuts or extends at the file pointer, so the pointer is moved first. It stays at
    // the new end, and a caller that needs its old position must seek back.
    Seek(size, TSeekOrigin::Begin);
    CheckWin32Bool(::SetEndOfFile(FHandle.Get()));
}

// Asks the system for position and size on each call, so the answer follows changes in the file's
// length.
bool TStdFileStream::Eof() { return GetPosition() >= GetSize(); }

// ---- TTempFile

TTempFile::TTempFile(int32_t bufferSize) : TStreamBuffer(nullptr, bufferSize) {}

TTempFile::~TTempFile() {
    try {
        // Errors from closing are dropped, because a destructor must not throw.
        Close();
    } catch (...) {
    }
}

void TTempFile::EnsureStream() {
    if (FFileStream) return;
    // The empty name leads to the temporary branch of the constructor, which returns or throws
    // before the mode is looked at.
    FFileStream = std::make_unique<TStdFileStream>(L"", FileMode::Create);
    // The buffer gets a plain pointer while FFileStream keeps ownership, so the file stream must
    // stay alive as long as the buffer uses it.
    SetStream(FFileStream.get());
}
