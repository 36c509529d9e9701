#include "common/streams/StreamPortion.h"

#include <algorithm>

TStreamPortion::~TStreamPortion() {
    if (FStream) {
        try {
            FStream->SetPosition(int64_t(FOffset) + FPosition);
        } catch (...) {
        }
    }
}

void TStreamPortion::Associate(TStream* stream, int32_t offset, int32_t dataSize) {
    FStream = stream;
    FOffset = std::max(offset, 0);
    FPosition = 0;
    FOpenEnded = dataSize <= 0;
    FDataSize = 0;
    if (!FOpenEnded && stream) {
        const int64_t room = std::max<int64_t>(stream->GetSize() - FOffset, 0);
        FDataSize = int32_t(std::min<int64_t>(dataSize, room));
    }
}

void TStreamPortion::AssociateBounded(TStream* stream, int32_t offset, int32_t dataSize) {
    Associate(stream, offset, dataSize > 0 ? dataSize : 1);
    if (dataSize <= 0) FDataSize = 0;
}

int64_t TStreamPortion::GetSize() {
    if (!FStream) return 0;
    return FOpenEnded ? std::max<int64_t>(FStream->GetSize() - FOffset, 0) : FDataSize;
}

int32_t TStreamPortion::Read(void* buffer, int32_t count) {
    if (!FStream || count <= 0 || FPosition < 0) return 0;
    if (!FOpenEnded) count = std::min(count, FDataSize - FPosition);
    if (count <= 0) return 0;
    FStream->SetPosition(int64_t(FOffset) + FPosition);
    const int32_t n = FStream->Read(buffer, count);
    FPosition += n;
    return n;
}

int32_t TStreamPortion::Write(const void* buffer, int32_t count) {
    if (!FStream || count <= 0 || FPosition < 0) return 0;
    if (!FOpenEnded && int64_t(FPosition) + count > FDataSize) throw EStreamError(L"虚拟数据流长度受限制");
    FStream->SetPosition(int64_t(FOffset) + FPosition);
    const int32_t n = FStream->Write(buffer, count);
    FPosition += n;
    return n;
}

int64_t TStreamPortion::Seek(int64_t offset, TSeekOrigin origin) {
    const int64_t base = origin == TSeekOrigin::Begin ? 0 : origin == TSeekOrigin::Current ? FPosition : GetSize();
    FPosition = int32_t(std::clamp<int64_t>(base + offset, INT32_MIN, INT32_MAX));
    return FPosition;
}

void TStreamPortion::SetSize(int64_t size) {
    if (!FOpenEnded || !FStream) throw EStreamError(L"虚拟数据流长度受限制");
    FStream->SetSize(FOffset + std::max<int64_t>(size, 0));
    if (FPosition > size) FPosition = int32_t(std::max<int64_t>(size, 0));
}
