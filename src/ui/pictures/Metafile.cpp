/*
 * Holds both enhanced and older Windows metafiles as an enhanced metafile handle, with FEnhanced
 * remembering which format to write back. LoadFromStream tells them apart by the header, and the
 * matching loader walks the records before the system is given the bytes. The size in pixels is
 * derived from the frame in the metafile's header at the screen's resolution. Saving asks the
 * system for the bytes again, so they need not equal those loaded.
 */
#include "ui/pictures/Metafile.h"

#include <cstring>

#include "ui/graphics/Canvas.h"
#include "ui/graphics/GraphicsObjects.h"

namespace {
const wchar_t* const BadMetafile = L"图元文件数据损坏，无法读取";
constexpr uint32_t PlaceableKey = 0x9AC6CDD7;
int16_t I16(const uint8_t* p) { return int16_t(LoadLE16(p)); }

// Every record lies inside the data and the last one read is the end record.
bool EnhancedRecordsValid(const uint8_t* b, size_t n) {
    for (size_t pos = 0; pos + 8 <= n;) {
        uint32_t type = LoadLE32(b + pos), size = LoadLE32(b + pos + 4);
        // The minimum of 8 covers the type and size fields and stops a zero size from looping
        // forever. The loop condition keeps pos below n, so n - pos cannot wrap.
        if (size < 8 || size % 4 || size > n - pos) return false;
        if (type == EMR_EOF) return true;
        pos += size;
    }
    return false;
}

bool WindowsRecordsValid(const uint8_t* b, size_t n) {
    // The header is 18 bytes long and gives its own length as 9 words.
    if (n < 18 || (LoadLE16(b) != 1 && LoadLE16(b) != 2) || LoadLE16(b + 2) != 9) return false;
    for (size_t pos = 18; pos + 6 <= n;) {
        // Record sizes count 16-bit words. Doubling in 64 bits matters: 0x80000003 words would
        // wrap to a plausible 6 bytes in 32 bits.
        uint64_t size = uint64_t(LoadLE32(b + pos)) * 2;
        if (size < 6 || size > n - pos) return false;
        // Function number 0 marks the end record; running out of data before it makes the file
        // invalid.
        if (LoadLE16(b + pos + 4) == 0) return true;
        pos += size_t(size);
    }
    return false;
}
} // namespace

void TMetafile::LoadFromStream(TStream& stream) {
    std::vector<uint8_t> b = ReadRest(stream);
    // 44 bytes are needed to read the signature at offset 40; whatever does not match is tried as
    // a Windows metafile.
    if (b.size() >= 44 && LoadLE32(b.data()) == EMR_HEADER && LoadLE32(b.data() + 40) == ENHMETA_SIGNATURE)
        LoadEnhanced(b);
    else
        LoadWindows(b);
    ENHMETAHEADER header{};
    ::GetEnhMetaFileHeader(FHandle.Get(), sizeof header, &header);
    const int ppi = ScreenPixelsPerInch();
    // The frame is in hundredths of a millimetre, 2540 to the inch: a width of 5080 at 96 pixels
    // per inch gives 192.
    FWidth = MulDiv(header.rclFrame.right - header.rclFrame.left, ppi, 2540);
    FHeight = MulDiv(header.rclFrame.bottom - header.rclFrame.top, ppi, 2540);
    Changed();
}

void TMetafile::LoadEnhanced(const std::vector<uint8_t>& b) {
    // The header's own byte count. A file too short to hold it gets 0, which the next test
    // refuses; bytes after the stated total are ignored.
    uint32_t total = b.size() >= 52 ? LoadLE32(b.data() + 48) : 0;
    if (total < 88 || total > b.size() || !EnhancedRecordsValid(b.data(), total)) throw EInvalidGraphic(BadMetafile);
    HENHMETAFILE h = ::SetEnhMetaFileBits(total, b.data());
    if (!h) throw EInvalidGraphic(BadMetafile);
    FHandle.Reset(h);
    FEnhanced = true;
}

void TMetafile::LoadWindows(const std::vector<uint8_t>& b) {
    const uint8_t* data = b.data();
    size_t n = b.size();
    METAFILEPICT picture{MM_ANISOTROPIC, 0, 0, nullptr};
    bool placeable = n >= 22 && LoadLE32(data) == PlaceableKey;
    if (placeable) {
        // The corners are signed, so a left of -100 and a right of 1340 give a width of 1440. At
        // 1440 units per inch that is 2540, one inch in the units METAFILEPICT expects.
        int w = I16(data + 10) - I16(data + 6), h = I16(data + 12) - I16(data + 8), inch = LoadLE16(data + 14);
        if (w <= 0 || h <= 0 || inch == 0) throw EInvalidGraphic(BadMetafile);
        picture.xExt = MulDiv(w, 2540, inch);
        picture.yExt = MulDiv(h, 2540, inch);
        // Kept so that SaveToStream can write the header in the file's own units.
        FInch = inch;
        // Steps over the placeable header, which is not part of the records that the check and the
        // system read.
        data += 22, n -= 22;
    }
    if (!WindowsRecordsValid(data, n)) throw EInvalidGraphic(BadMetafile);
    // Without a placeable header there is no stated size, and a null picture leaves the choice to
    // the system.
    HENHMETAFILE h = ::SetWinMetaFileBits(UINT(n), data, nullptr, placeable ? &picture : nullptr);
    if (!h) throw EInvalidGraphic(BadMetafile);
    FHandle.Reset(h);
    FEnhanced = false;
}

// Takes over the handle and will save it in the enhanced format. A null handle empties the picture
// and sets its size to 0.
void TMetafile::SetHandle(HENHMETAFILE handle) {
    FHandle.Reset(handle);
    FEnhanced = true;
    FWidth = FHeight = 0;
    if (handle) {
        ENHMETAHEADER header{};
        ::GetEnhMetaFileHeader(handle, sizeof header, &header);
        const int ppi = ScreenPixelsPerInch();
        FWidth = MulDiv(header.rclFrame.right - header.rclFrame.left, ppi, 2540);
        FHeight = MulDiv(header.rclFrame.bottom - header.rclFrame.top, ppi, 2540);
    }
    Changed();
}

void TMetafile::Draw(TCanvas& canvas, const RECT& r) {
    if (FHandle) ::PlayEnhMetaFile(canvas.Handle(), FHandle.Get(), &r);
}

void TMetafile::SaveToStream(TStream& stream) {
    if (!FHandle) return;
    if (FEnhanced) {
        // The first call, with no buffer, returns the size needed; the second fills it.
        std::vector<uint8_t> bytes(::GetEnhMetaFileBits(FHandle.Get(), 0, nullptr));
        ::GetEnhMetaFileBits(FHandle.Get(), UINT(bytes.size()), bytes.data());
        stream.WriteBuffer(bytes.data(), int32_t(bytes.size()));
        return;
    }
    HDC screen = ::GetDC(nullptr);
    std::vector<uint8_t> bytes(::GetWinMetaFileBits(FHandle.Get(), 0, nullptr, MM_ANISOTROPIC, screen));
    ::GetWinMetaFileBits(FHandle.Get(), UINT(bytes.size()), bytes.data(), MM_ANISOTROPIC, screen);
    ::ReleaseDC(nullptr, screen);
    // With no units known from a file, 1440 per inch is used: 192 pixels at 96 per inch are
    // written as 2880.
    const int inch = FInch ? FInch : 1440, ppi = ScreenPixelsPerInch();
    // Left and top stay 0, so the right and bottom fields carry the width and height.
    uint16_t header[11] = {uint16_t(PlaceableKey & 0xFFFF),
                           uint16_t(PlaceableKey >> 16),
                           0,
                           0,
                           0,
                           uint16_t(MulDiv(FWidth, inch, ppi)),
                           uint16_t(MulDiv(FHeight, inch, ppi)),
                           uint16_t(inch),
                           0,
                           0,
                           0};
    // The last word is a checksum, the exclusive or of the ten words before it.
    for (int i = 0; i < 10; ++i) header[10] ^= header[i];
    stream.WriteBuffer(header, sizeof header);
    stream.WriteBuffer(bytes.data(), int32_t(bytes.size()));
}

std::unique_ptr<TGraphic> TMetafile::Clone() const {
    auto copy = std::make_unique<TMetafile>();
    if (FHandle) {
        // The clone gets its own copy of the metafile, so either object can free its handle
        // without affecting the other.
        copy->FHandle.Reset(::CopyEnhMetaFileW(FHandle.Get(), nullptr));
        copy->FEnhanced = FEnhanced, copy->FWidth = FWidth, copy->FHeight = FHeight, copy->FInch = FInch;
    }
    return copy;
}
