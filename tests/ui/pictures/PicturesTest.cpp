#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "Fixtures.h"
#include "support/Expect.h"
#include "ui/pictures/Gif.h"
#include "ui/pictures/Icon.h"
#include "ui/pictures/Jpeg.h"
#include "ui/pictures/Metafile.h"
#include "ui/pictures/Picture.h"
#include "ui/pictures/Png.h"
#include "ui/pictures/Tiff.h"

namespace {

// The 4 x 2 fixture's pixels, row by row, as $BBGGRR.
const TColor Expected4x2[2][4] = {{clRed, clLime, clBlue, clWhite}, {clBlack, clYellow, clAqua, clFuchsia}};

String TempFile(StringView name) {
    wchar_t dir[MAX_PATH];
    ::GetTempPathW(MAX_PATH, dir);
    return String(dir) + L"vt_pictures_" + String(name);
}

void WriteFile(const String& path, const std::vector<uint8_t>& bytes) {
    TFileStream f(path, FileMode::Create);
    if (!bytes.empty()) f.WriteBuffer(bytes.data(), int32_t(bytes.size()));
}

std::vector<uint8_t> Bytes(TGraphic& g) {
    TMemoryStream m;
    g.SaveToStream(m);
    auto* p = static_cast<const uint8_t*>(m.Memory());
    return {p, p + m.GetSize()};
}

void LoadBytes(TGraphic& g, const std::vector<uint8_t>& bytes) {
    TMemoryStream m;
    if (!bytes.empty()) m.WriteBuffer(bytes.data(), int32_t(bytes.size()));
    m.SetPosition(0);
    g.LoadFromStream(m);
}

// Draws the graphic at its own size on a background and gives the pixels.
std::unique_ptr<TBitmap> Render(TGraphic& g, TColor background = clWhite) {
    auto out = std::make_unique<TBitmap>(g.Width(), g.Height());
    out->Canvas().Brush().SetColor(background);
    out->Canvas().FillRect(RECT{0, 0, g.Width(), g.Height()});
    out->Canvas().Draw(0, 0, g);
    return out;
}

TColor At(TBitmap& b, int x, int y) {
    auto* p = static_cast<const uint8_t*>(b.ScanLine(y)) + x * 4;
    return RGBColor(p[2], p[1], p[0]);
}

bool Near(TColor a, TColor b, int tolerance) {
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance) return false;
    return true;
}

std::vector<uint8_t> MakeJpeg() {
    TBitmap source(16, 8);
    source.Canvas().Brush().SetColor(clRed);
    source.Canvas().FillRect(RECT{0, 0, 8, 8});
    source.Canvas().Brush().SetColor(clBlue);
    source.Canvas().FillRect(RECT{8, 0, 16, 8});
    TJpegImage jpeg;
    jpeg.Assign(source);
    return Bytes(jpeg);
}

std::vector<uint8_t> MakeEnhancedMetafile() {
    HDC dc = ::CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    HBRUSH red = ::CreateSolidBrush(clRed);
    RECT r{0, 0, 100, 100};
    ::FillRect(dc, &r, red);
    ::DeleteObject(red);
    HENHMETAFILE h = ::CloseEnhMetaFile(dc);
    TMetafile m;
    m.SetHandle(h);
    return Bytes(m);
}

// A Windows metafile with the placeable header: a red square of 40 x 40 units at 96 units per inch.
std::vector<uint8_t> MakeWindowsMetafile() {
    HDC dc = ::CreateMetaFileW(nullptr);
    HBRUSH red = ::CreateSolidBrush(clRed);
    ::SelectObject(dc, red);
    ::SelectObject(dc, ::GetStockObject(NULL_PEN));
    ::Rectangle(dc, 0, 0, 41, 41);
    HMETAFILE h = ::CloseMetaFile(dc);
    ::DeleteObject(red);
    std::vector<uint8_t> body(::GetMetaFileBitsEx(h, 0, nullptr));
    ::GetMetaFileBitsEx(h, UINT(body.size()), body.data());
    ::DeleteMetaFile(h);
    uint16_t header[11] = {0xCDD7, 0x9AC6, 0, 0, 0, 40, 40, 96, 0, 0, 0};
    for (int i = 0; i < 10; ++i) header[10] ^= header[i];
    std::vector<uint8_t> file(reinterpret_cast<uint8_t*>(header), reinterpret_cast<uint8_t*>(header) + 22);
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

std::vector<uint8_t> MakeBitmapFile(TPixelFormat format) {
    TBitmap b(4, 2, format);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) b.Canvas().SetPixel(x, y, Expected4x2[y][x]);
    return Bytes(b);
}

} // namespace

// Every lossless format, loaded by extension from a file and by its first bytes from a stream.
TEST(Pictures, EachFormatDecodesToItsPixels) {
    struct Case {
        const wchar_t* Extension;
        std::vector<uint8_t> Bytes;
    };
    const Case cases[] = {
        {L"png", Png4x2},
        {L"gif", Gif4x2},
        {L"ico", Ico4x2},
        {L"tif", TiffZip4x2},
        {L"tiff", TiffStrips4x2},
        {L"bmp", MakeBitmapFile(TPixelFormat::pf24bit)},
        {L"bmp", MakeBitmapFile(TPixelFormat::pf32bit)},
        {L"BMP", MakeBitmapFile(TPixelFormat::pf4bit)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.Extension));
        String path = TempFile(String(L"fixture.") + c.Extension);
        WriteFile(path, c.Bytes);
        TPicture fromFile, fromStream;
        fromFile.LoadFromFile(path);
        TMemoryStream m;
        m.WriteBuffer(c.Bytes.data(), int32_t(c.Bytes.size()));
        m.SetPosition(0);
        fromStream.LoadFromStream(m);
        ::DeleteFileW(path.c_str());
        for (TPicture* p : {&fromFile, &fromStream}) {
            ASSERT_EQ(p->Width(), 4);
            ASSERT_EQ(p->Height(), 2);
            auto pixels = Render(*p->Graphic());
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 4; ++x) EXPECT_EQ(At(*pixels, x, y), Expected4x2[y][x]) << x << "," << y;
        }
        const TGraphic& fileGraphic = *fromFile.Graphic();
        const TGraphic& streamGraphic = *fromStream.Graphic();
        EXPECT_EQ(typeid(fileGraphic), typeid(streamGraphic));
        // Saving gives back a file that loads to the same picture.
        TPicture again;
        TMemoryStream saved;
        fromFile.SaveToStream(saved);
        saved.SetPosition(0);
        again.LoadFromStream(saved);
        EXPECT_EQ(At(*Render(*again.Graphic()), 2, 1), clAqua);
    }
}

TEST(Pictures, SeeThroughPixelsShowTheBackground) {
    TPngImage png;
    LoadBytes(png, PngAlpha);
    EXPECT_TRUE(png.Transparent());
    auto pixels = Render(png, clBlue);
    EXPECT_EQ(At(*pixels, 0, 0), clRed);
    EXPECT_EQ(At(*pixels, 1, 0), clBlue);

    // A keyed bitmap sees through wherever it has the colour of its bottom-left pixel.
    TBitmap keyed(2, 2);
    keyed.Canvas().SetPixel(0, 0, clLime);
    keyed.Canvas().SetPixel(1, 0, clFuchsia);
    keyed.Canvas().SetPixel(0, 1, clFuchsia);
    keyed.Canvas().SetPixel(1, 1, clLime);
    EXPECT_EQ(keyed.TransparentColor(), clFuchsia);
    keyed.SetTransparent(true);
    auto drawn = Render(keyed, clBlue);
    EXPECT_EQ(At(*drawn, 0, 0), clLime);
    EXPECT_EQ(At(*drawn, 1, 0), clBlue);
    EXPECT_EQ(At(*drawn, 0, 1), clBlue);
    EXPECT_EQ(At(*drawn, 1, 1), clLime);
}

TEST(Pictures, JpegCompressesAndDecodes) {
    std::vector<uint8_t> bytes = MakeJpeg();
    ASSERT_GT(bytes.size(), 100u);
    String path = TempFile(L"made.jpeg");
    WriteFile(path, bytes);
    TPicture picture;
    picture.LoadFromFile(path);
    ::DeleteFileW(path.c_str());
    ASSERT_NE(dynamic_cast<TJpegImage*>(picture.Graphic()), nullptr);
    ASSERT_EQ(picture.Width(), 16);
    auto pixels = Render(*picture.Graphic());
    EXPECT_TRUE(Near(At(*pixels, 3, 4), clRed, 12)) << std::hex << At(*pixels, 3, 4);
    EXPECT_TRUE(Near(At(*pixels, 12, 4), clBlue, 12)) << std::hex << At(*pixels, 12, 4);
    // Saving a loaded JPEG keeps its bytes as they were.
    EXPECT_EQ(Bytes(*picture.Graphic()), bytes);
}

TEST(Pictures, BitmapsKeepFormatAndPalette) {
    TBitmap b;
    LoadBytes(b, MakeBitmapFile(TPixelFormat::pf8bit));
    EXPECT_EQ(b.PixelFormat(), TPixelFormat::pf8bit);
    EXPECT_EQ(At(*Render(b), 1, 1), clYellow);

    // A run-length file, 4 x 2, bottom row first: two runs per row, then end of line / end of bitmap.
    const uint8_t rle[] = {2, 0, 2, 1, 0, 0, 2, 1, 2, 0, 0, 1};
    BITMAPINFOHEADER h{sizeof h, 4, 2, 1, 8, BI_RLE8, sizeof rle, 0, 0, 2, 0};
    const RGBQUAD colors[2] = {{0, 0, 255, 0}, {255, 0, 0, 0}}; // red, blue
    BITMAPFILEHEADER f{0x4D42, DWORD(sizeof f + sizeof h + sizeof colors + sizeof rle), 0, 0,
                       DWORD(sizeof f + sizeof h + sizeof colors)};
    std::vector<uint8_t> file;
    auto put = [&](const void* p, size_t n) { file.insert(file.end(), (const uint8_t*)p, (const uint8_t*)p + n); };
    put(&f, sizeof f), put(&h, sizeof h), put(colors, sizeof colors), put(rle, sizeof rle);
    TBitmap r;
    LoadBytes(r, file);
    auto pixels = Render(r);
    EXPECT_EQ(At(*pixels, 0, 1), clRed); // bottom row: red red blue blue
    EXPECT_EQ(At(*pixels, 3, 1), clBlue);
    EXPECT_EQ(At(*pixels, 0, 0), clBlue); // top row: blue blue red red
    EXPECT_EQ(At(*pixels, 3, 0), clRed);
}

TEST(Pictures, MetafilesDrawTheirRecords) {
    for (auto [ext, bytes] : {std::pair{L"emf", MakeEnhancedMetafile()}, std::pair{L"wmf", MakeWindowsMetafile()}}) {
        SCOPED_TRACE(ToUtf8(ext));
        String path = TempFile(String(L"drawing.") + ext);
        WriteFile(path, bytes);
        TPicture picture;
        picture.LoadFromFile(path);
        ::DeleteFileW(path.c_str());
        auto* meta = dynamic_cast<TMetafile*>(picture.Graphic());
        ASSERT_NE(meta, nullptr);
        EXPECT_EQ(meta->Enhanced(), String(ext) == L"emf");
        ASSERT_GT(picture.Width(), 4);
        TBitmap canvas(40, 40);
        canvas.Canvas().Brush().SetColor(clWhite);
        canvas.Canvas().FillRect(RECT{0, 0, 40, 40});
        canvas.Canvas().StretchDraw(RECT{0, 0, 40, 40}, *meta);
        EXPECT_EQ(At(canvas, 20, 20), clRed);
        // Saved and read again, in the format it came in.
        TMetafile again;
        LoadBytes(again, Bytes(*meta));
        EXPECT_EQ(again.Enhanced(), meta->Enhanced());
        EXPECT_FALSE(again.Empty());
    }
}

// Damaged pictures raise the format's error and never crash: cut short, a broken check sum, and many
// copies with bytes changed at random places (which must either load or raise).
TEST(Pictures, DamagedBytesRaise) {
    struct Case {
        const wchar_t* Name;
        std::vector<uint8_t> Bytes;
        const wchar_t* Message;
    };
    const Case cases[] = {
        {L"png", Png4x2, L"PNG 图像数据损坏"},
        {L"gif", Gif4x2, L"GIF 图像数据损坏"},
        {L"ico", Ico4x2, L"图标数据损坏"},
        {L"tif", TiffZip4x2, L"TIFF 图像数据损坏"},
        {L"tiff", TiffStrips4x2, L"TIFF 图像数据损坏"},
        {L"jpg", MakeJpeg(), L"JPEG 图像数据损坏"},
        {L"bmp", MakeBitmapFile(TPixelFormat::pf24bit), L"位图数据无效"},
        {L"emf", MakeEnhancedMetafile(), L"图元文件数据损坏"},
        {L"wmf", MakeWindowsMetafile(), L"图元文件数据损坏"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.Name));
        auto load = [&](const std::vector<uint8_t>& bytes) {
            std::unique_ptr<TGraphic> g = TPicture::GraphicForExtension(c.Name);
            LoadBytes(*g, bytes);
        };
        std::vector<uint8_t> cut(c.Bytes.begin(), c.Bytes.begin() + c.Bytes.size() * 2 / 3);
        EXPECT_RAISES(load(cut), EInvalidGraphic, c.Message);
        EXPECT_RAISES(load({}), EInvalidGraphic, L"");
        unsigned seed = 12345;
        for (int round = 0; round < 60; ++round) {
            std::vector<uint8_t> bad = c.Bytes;
            for (int k = 0; k < 3; ++k) {
                seed = seed * 1103515245 + 12345;
                size_t at = 4 + (seed >> 8) % (bad.size() - 4);
                bad[at] = uint8_t(bad[at] ^ (1 + (seed >> 24) % 255));
            }
            try {
                load(bad);
            } catch (const EInvalidGraphic&) {
            }
        }
    }
    std::vector<uint8_t> crc = Png4x2;
    crc[45] ^= 0x40; // inside the image data chunk
    TPngImage png;
    EXPECT_RAISES(LoadBytes(png, crc), EInvalidGraphic, L"PNG 图像数据损坏");

    // A header that asks for a huge bitmap is refused before anything is allocated.
    std::vector<uint8_t> huge = MakeBitmapFile(TPixelFormat::pf24bit);
    huge[18] = 0x00, huge[19] = 0x00, huge[20] = 0x01; // width 65536
    TBitmap b;
    EXPECT_RAISES(LoadBytes(b, huge), EInvalidGraphic, L"图像尺寸无效");

    TPicture picture;
    EXPECT_RAISES(picture.LoadFromFile(L"C:\\nothing\\picture.xyz"), EInvalidGraphic,
                  L"不认识的图像文件扩展名（.xyz）");
}
