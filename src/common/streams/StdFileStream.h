// A file stream on the system's file handle, and a buffered delete-on-close temporary file.
#pragma once

#include <cstdint>
#include <memory>

#include "common/streams/StreamBuffer.h"
#include "runtime/Handle.h"
#include "runtime/Stream.h"

class TStdFileStream : public TStream {
public:
    // Mode 0xFF00 (FileMode::Create) creates the file anew; any other mode opens it, creating an
    // empty one when it is missing. Bits 0 or 1 of the mode ask for writing. An empty name makes a
    // delete-on-close file in the temporary folder. Other processes may read the file, not write it.
    TStdFileStream(StringView fileName, unsigned mode);

    int32_t Read(void* buffer, int32_t count) override;
    int32_t Write(const void* buffer, int32_t count) override;
    int64_t Seek(int64_t offset, TSeekOrigin origin) override;
    int64_t GetSize() override;
    // Moves the file pointer to size and ends the file there.
    void SetSize(int64_t size) override;
    bool Eof();

    HANDLE Handle() const noexcept { return FHandle.Get(); }
    const String& FileName() const noexcept { return FFileName; }

private:
    UniqueFile FHandle;
    String FFileName;
};

// A TStreamBuffer whose stream is a temporary file made on first need: contents that fit the buffer
// never touch the disk. The file is deleted when it is closed.
class TTempFile : public TStreamBuffer {
public:
    explicit TTempFile(int32_t bufferSize);
    ~TTempFile() override;

    void EnsureStream() override;
    // The file, or nil while the contents live in the buffer only.
    TStdFileStream* FileStream() const noexcept { return FFileStream.get(); }

private:
    std::unique_ptr<TStdFileStream> FFileStream;
};
