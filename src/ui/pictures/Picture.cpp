#include "ui/pictures/Picture.h"

#include <cwctype>

#include "runtime/Format.h"
#include "ui/pictures/Gif.h"
#include "ui/pictures/Icon.h"
#include "ui/pictures/Jpeg.h"
#include "ui/pictures/Metafile.h"
#include "ui/pictures/Png.h"
#include "ui/pictures/Tiff.h"

namespace {

String Lower(StringView s) {
    String r(s);
    for (auto& c : r) c = wchar_t(std::towlower(c));
    return r;
}

String ExtensionOf(StringView fileName) {
    size_t dot = fileName.find_last_of(L'.');
    size_t slash = fileName.find_last_of(L"\\/:");
    if (dot == StringView::npos || (slash != StringView::npos && dot < slash)) return {};
    return String(fileName.substr(dot + 1));
}

std::unique_ptr<TGraphic> GraphicForSignature(const uint8_t* b, size_t n) {
    using namespace std::string_view_literals;
    auto starts = [&](std::string_view sig) { return n >= sig.size() && std::memcmp(b, sig.data(), sig.size()) == 0; };
    if (starts("BM"sv)) return std::make_unique<TBitmap>();
    if (starts("\xFF\xD8\xFF"sv)) return std::make_unique<TJpegImage>();
    if (starts("\x89PNG"sv)) return std::make_unique<TPngImage>();
    if (starts("GIF8"sv)) return std::make_unique<TGifImage>();
    if (starts("II*\0"sv) || starts("MM\0*"sv)) return std::make_unique<TTiffImage>();
    if (starts("\0\0\1\0"sv)) return std::make_unique<TIcon>();
    if (starts("\xD7\xCD\xC6\x9A"sv) || starts("\1\0\0\0"sv) || starts("\1\0\x09\0"sv) || starts("\2\0\x09\0"sv))
        return std::make_unique<TMetafile>();
    return nullptr;
}

} // namespace

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::Changed() {
    if (OnChange) OnChange();
}

void TPicture::SetGraphic(std::unique_ptr<TGraphic> graphic) {
    FGraphic = std::move(graphic);
    if (FGraphic) FGraphic->OnChange = [this] { Changed(); };
    Changed();
}

TBitmap& TPicture::Bitmap() {
    if (auto* bmp = dynamic_cast<TBitmap*>(FGraphic.get())) return *bmp;
    SetGraphic(std::make_unique<TBitmap>());
    return static_cast<TBitmap&>(*FGraphic);
}

void TPicture::Assign(const TGraphic* source) {
    if (source == FGraphic.get()) return;
    SetGraphic(source ? source->Clone() : nullptr);
}

std::unique_ptr<TGraphic> TPicture::GraphicForExtension(StringView extension) {
    if (!extension.empty() && extension[0] == L'.') extension.remove_prefix(1);
    String e = Lower(extension);
    if (e == L"bmp" || e == L"dib") return std::make_unique<TBitmap>();
    if (e == L"jpg" || e == L"jpeg" || e == L"jpe" || e == L"jfif") return std::make_unique<TJpegImage>();
    if (e == L"png") return std::make_unique<TPngImage>();
    if (e == L"tif" || e == L"tiff") return std::make_unique<TTiffImage>();
    if (e == L"gif") return std::make_unique<TGifImage>();
    if (e == L"emf" || e == L"wmf") return std::make_unique<TMetafile>();
    if (e == L"ico") return std::make_unique<TIcon>();
    return nullptr;
}

void TPicture::LoadFromFile(StringView fileName) {
    String ext = ExtensionOf(fileName);
    std::unique_ptr<TGraphic> graphic = GraphicForExtension(ext);
    if (!graphic) throw EInvalidGraphic(Format(L"不认识的图像文件扩展名（.%s）", ext));
    graphic->LoadFromFile(fileName);
    SetGraphic(std::move(graphic));
}

void TPicture::SaveToFile(StringView fileName) {
    TFileStream stream(fileName, FileMode::Create);
    SaveToStream(stream);
}

void TPicture::LoadFromStream(TStream& stream) {
    uint8_t head[8]{};
    int64_t start = stream.GetPosition();
    int32_t got = stream.Read(head, sizeof head);
    stream.SetPosition(start);
    std::unique_ptr<TGraphic> graphic = GraphicForSignature(head, size_t(got));
    if (!graphic) throw EInvalidGraphic(L"不认识的图像格式");
    graphic->LoadFromStream(stream);
    SetGraphic(std::move(graphic));
}

void TPicture::SaveToStream(TStream& stream) {
    if (FGraphic) FGraphic->SaveToStream(stream);
}
