/*
 * Chooses one image from an icon file, makes a system icon of it and keeps the whole file for
 * saving. Members change only once the icon exists, so a failed load leaves the previous one in
 * place. Clone loads the kept bytes again and thereby gets a handle of its own.
 */
#include "ui/pictures/Icon.h"

#include "ui/graphics/Canvas.h"

namespace {
const wchar_t* const BadIcon = L"图标数据损坏，无法读取";
} // namespace

void TIcon::LoadFromStream(TStream& stream) {
    std::vector<uint8_t> data = ReadRest(stream);
    const uint8_t* b = data.data();
    const size_t n = data.size();
    // The length test comes first because the others read the 6-byte header. Each directory entry
    // takes 16 bytes, so two images need at least 38.
    if (n < 6 || LoadLE16(b) != 0 || LoadLE16(b + 2) != 1 || LoadLE16(b + 4) == 0 ||
        6 + size_t(LoadLE16(b + 4)) * 16 > n)
        throw EInvalidGraphic(BadIcon);
    int best = -1, bestArea = 0, bestBits = 0;
    for (int i = 0, count = LoadLE16(b + 4); i < count; ++i) {
        const uint8_t* e = b + 6 + i * 16;
        uint32_t size = LoadLE32(e + 8), offset = LoadLE32(e + 12);
        // Testing offset > n first keeps n - offset from wrapping around.
        if (size < 40 || offset > n || size > n - offset) throw EInvalidGraphic(BadIcon);
        // A size byte of 0 stands for 256.
        int w = e[0] ? e[0] : 256, h = e[1] ? e[1] : 256, bits = LoadLE16(e + 6);
        // Area decides and colour depth breaks ties: 48 x 48 at 8 bits beats 32 x 32 at 32 bits.
        if (w * h > bestArea || (w * h == bestArea && bits > bestBits)) best = i, bestArea = w * h, bestBits = bits;
    }
    const uint8_t* e = b + 6 + best * 16;
    int w = e[0] ? e[0] : 256, h = e[1] ? e[1] : 256;
    HICON icon = ::CreateIconFromResourceEx(const_cast<uint8_t*>(b + LoadLE32(e + 12)), LoadLE32(e + 8), TRUE,
                                            0x00030000, w, h, LR_DEFAULTCOLOR);
    if (!icon) throw EInvalidGraphic(BadIcon);
    FHandle.Reset(icon);
    FWidth = w, FHeight = h;
    FData = std::move(data);
    Changed();
}

void TIcon::Draw(TCanvas& canvas, const RECT& r) {
    if (FHandle)
        ::DrawIconEx(canvas.Handle(), r.left, r.top, FHandle.Get(), r.right - r.left, r.bottom - r.top, 0, nullptr,
                     DI_NORMAL);
}

void TIcon::SaveToStream(TStream& stream) {
    if (!FData.empty()) stream.WriteBuffer(FData.data(), int32_t(FData.size()));
}

std::unique_ptr<TGraphic> TIcon::Clone() const {
    auto copy = std::make_unique<TIcon>();
    if (!FData.empty()) {
        TMemoryStream m;
        m.WriteBuffer(FData.data(), int32_t(FData.size()));
        m.SetPosition(0);
        copy->LoadFromStream(m);
    }
    return copy;
}
