/*
 * Decodes the first frame of a GIF with the Windows Imaging Component and passes premultiplied
 * pixels, together with the original bytes, to Keep. The signature, container format and size are
 * checked before any pixel memory is allocated. A failure along the way throws before Keep is
 * reached, so the picture then still holds its former content.
 */
#include "ui/pictures/Gif.h"

#include <wincodec.h>

#include "runtime/Interface.h"
#include "ui/pictures/ComInit.h"

namespace {
const wchar_t* const BadGif = L"GIF 图像数据损坏，无法读取";
constexpr GUID ImagingFactoryClass = detail::ParseGuid("CACAF262-9370-4615-A13B-9F5539DA4C0A");
constexpr GUID GifContainer = detail::ParseGuid("1F8A5601-7D4D-4CBD-9C82-1BC8D4EEB9A5");
constexpr GUID PixelFormat32bppBGRA = detail::ParseGuid("6FDDC324-4E03-4BFE-B185-3D77768DC90F");
} // namespace

void TGifImage::LoadFromStream(TStream& stream) {
    std::vector<uint8_t> data = ReadRest(stream);
    if (data.size() < 6 || (data[0] != 'G' || data[1] != 'I' || data[2] != 'F')) throw EInvalidGraphic(BadGif);
    // Declared ahead of the interface references, so that on a throw they are released before COM
    // is shut down.
    TComScope com;
    Ref<IWICImagingFactory> factory;
    if (FAILED(::CoCreateInstance(ImagingFactoryClass, nullptr, CLSCTX_INPROC_SERVER, __uuidof(IWICImagingFactory),
                                  factory.PutVoid())))
        throw EInvalidGraphic(L"系统的图像组件不可用，不能读取 GIF 图像");
    Ref<IWICStream> memory;
    Ref<IWICBitmapDecoder> decoder;
    Ref<IWICBitmapFrameDecode> frame;
    Ref<IWICFormatConverter> converter;
    GUID container{};
    UINT width = 0, height = 0;
    if (FAILED(factory->CreateStream(memory.Put())) ||
        FAILED(memory->InitializeFromMemory(data.data(), DWORD(data.size()))) ||
        FAILED(factory->CreateDecoderFromStream(memory.Get(), nullptr, WICDecodeMetadataCacheOnLoad, decoder.Put())) ||
        FAILED(decoder->GetContainerFormat(&container)) || !IsEqualGUID(container, GifContainer) ||
        FAILED(decoder->GetFrame(0, frame.Put())) || FAILED(frame->GetSize(&width, &height)))
        throw EInvalidGraphic(BadGif);
    // Must precede the bitmap, whose size comes from the file.
    CheckImageSize(width, height);
    TBitmap decoded(int(width), int(height), TPixelFormat::pf32bit);
    // CopyPixels fills the bitmap as one block from row 0 down: a 100 x 50 image has rows of 400
    // bytes and needs 20000.
    if (FAILED(factory->CreateFormatConverter(converter.Put())) ||
        FAILED(converter->Initialize(frame.Get(), PixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0,
                                     WICBitmapPaletteTypeCustom)) ||
        FAILED(converter->CopyPixels(nullptr, UINT(decoded.RowBytes()), UINT(decoded.RowBytes()) * height,
                                     static_cast<BYTE*>(decoded.ScanLine(0)))))
        throw EInvalidGraphic(BadGif);
    // The stream reads the data buffer in place, so everything reading through it is let go before
    // the bytes are moved away.
    converter.Reset(), frame.Reset(), decoder.Reset(), memory.Reset(), factory.Reset();
    decoded.PremultiplyAlpha();
    Keep(decoded, std::move(data));
}
