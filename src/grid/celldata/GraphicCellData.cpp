/*
 * Converts between the stored text of a cell and a picture. The first request for the picture
 * loads it, either by decoding the embedded text or by reading the referenced file, and FLoaded
 * then keeps later requests from loading again. Setting a reference or saving a graphic changes
 * the stored text and resets that state, so the next request reads the new text. Showing and
 * drawing do not load the picture; they test whether the text is embedded or names an existing
 * file.
 */
#include "grid/celldata/GraphicCellData.h"

#include <typeinfo>
#include <vector>

#include "common/math/Base64.h"
#include "common/streams/MemStream.h"
#include "common/text/FileUtils.h"
#include "runtime/StrUtils.h"
#include "ui/pictures/Jpeg.h"
#include "ui/pictures/Picture.h"

namespace {
constexpr const wchar_t* kEmbedded[] = {L"JPG", L"BMP", L"GIF", L"WMF", L"PNG", L"JPEG"};

bool IsEmbeddedExtension(StringView ext) {
    for (const wchar_t* e : kEmbedded)
        if (SameText(ext, e)) return true;
    return false;
}

// The picture file's bytes of an embedded text; false when the Base64 part cannot be decoded.
bool DecodeEmbedded(StringView code, std::vector<uint8_t>& bytes) {
    AnsiString text;
    text.reserve(code.size());
    for (wchar_t c : code) {
        if (c == L'\r' || c == L'\n') continue;
        // Narrowing such a character to char would turn it into a different byte.
        if (c > 0x7F) return false;
        text += char(c);
    }
    // A single leftover character holds 6 bits, too few for a byte, so 5 characters cannot be a
    // complete code.
    if (text.size() % 4 == 1) return false;
    // Room for 3 bytes per full group of 4, plus up to 2 from a partial group: 7 characters give 3
    // + 2 = 5 bytes. The buffer is cut to the decoded length afterwards.
    bytes.resize(text.size() / 4 * 3 + 2);
    int32_t length = 0;
    DecodeBase64(text.data(), int32_t(text.size()), bytes.data(), length);
    bytes.resize(size_t(length));
    return true;
}
} // namespace

bool IsEmbeddedPictureText(StringView StoreText) {
    const size_t colon = StoreText.find(L':');
    // A path with a drive letter stays a reference: "C:\a.bmp" has "C" before the colon, which is
    // not a picture extension. The part after the colon is not examined here.
    return colon != StringView::npos && IsEmbeddedExtension(StoreText.substr(0, colon));
}

TGraphicCellData::TGraphicCellData(ICellDataStore* DataStore)
    : FDataStore(DataStore), FPicture(std::make_unique<TPicture>()) {}

TGraphicCellData::~TGraphicCellData() = default;

String TGraphicCellData::GetStoreText() {
    String text;
    FDataStore->GetCellData(text);
    return text;
}

String TGraphicCellData::GetReference() {
    String text = GetStoreText();
    return IsEmbeddedPictureText(text) ? String() : text;
}

void TGraphicCellData::SetReference(const String& Value) {
    FDataStore->SetCellData(Value);
    FPicture->Clear();
    // Makes the next GetPicture read the new reference.
    FLoaded = false;
}

TCellGraphicMode TGraphicCellData::GetGraphicMode() {
    return (FDataStore->GetDataFlag() & 15) == int(cgmSignature) ? cgmSignature : cgmDefault;
}

void TGraphicCellData::LoadPicture(const String& StoreText) {
    // Set before the attempt, so that a missing or damaged picture is not tried again at every
    // request.
    FLoaded = true;
    FPicture->Clear();
    try {
        if (IsEmbeddedPictureText(StoreText)) {
            const size_t colon = StoreText.find(L':');
            std::vector<uint8_t> bytes;
            std::unique_ptr<TGraphic> graphic = TPicture::GraphicForExtension(StoreText.substr(0, colon));
            if (!graphic || !DecodeEmbedded(StringView(StoreText).substr(colon + 1), bytes) || bytes.empty()) return;
            TMemStream stream;
            stream.WriteBuffer(bytes.data(), int32_t(bytes.size()));
            // Writing leaves the position at the end; loading has to start at the first byte.
            stream.SetPosition(0);
            graphic->LoadFromStream(stream);
            FPicture->SetGraphic(std::move(graphic));
        } else if (!StoreText.empty() && FileExistsEx(StoreText)) {
            FPicture->LoadFromFile(StoreText);
        }
    } catch (const std::exception&) {
        FPicture->Clear(); // a damaged picture stays empty
    }
}

TPicture* TGraphicCellData::GetPicture() {
    if (!FLoaded) LoadPicture(GetStoreText());
    // The picture remains owned by this object, and a later SetReference or SaveGraphic clears it.
    // LoadGraphic copies it instead.
    return FPicture->Empty() ? nullptr : FPicture.get();
}

bool TGraphicCellData::LoadGraphic(TPicture& Graph) {
    TPicture* picture = GetPicture();
    if (!picture) return false;
    Graph.Assign(*picture);
    return true;
}

void TGraphicCellData::SaveGraphic(TGraphic* Graphic, const String& FileExtension) {
    FPicture->Clear();
    FLoaded = false;
    if (!Graphic || Graphic->Empty()) {
        FDataStore->SetCellData(String());
        return;
    }
    String ext = UpperCase(FileExtension);
    // Accepts ".png" as well as "png"; both become "PNG".
    if (!ext.empty() && ext[0] == L'.') ext.erase(0, 1);
    // The bytes written are the graphic's own format: the extension must name a class that reads it.
    const auto readsOwnFormat = [&](StringView e) {
        const std::unique_ptr<TGraphic> reader = TPicture::GraphicForExtension(e);
        const TGraphic* readerGraphic = reader.get();
        return readerGraphic && typeid(*readerGraphic) == typeid(*Graphic);
    };
    // Declared at this level because source may point to it until the stream has been written.
    TJpegImage jpeg;
    TGraphic* source = Graphic;
    // Example: a graphic whose own extension is BMP, saved as "png", does not match the PNG
    // reader's class, so it is stored under BMP.
    if (!IsEmbeddedExtension(ext) || !readsOwnFormat(ext)) {
        const String own = UpperCase(Graphic->DefaultExtension());
        if (IsEmbeddedExtension(own) && readsOwnFormat(own)) {
            ext = own;
        } else {
            jpeg.Assign(*Graphic);
            source = &jpeg;
            ext = L"JPG";
        }
    }
    TMemStream stream;
    source->SaveToStream(stream);
    const int32_t size = int32_t(stream.GetSize());
    // Unpadded Base64 needs 4 characters per 3 bytes, rounded up. For 10 bytes the buffer has 13 +
    // 2 = 15 characters, of which 14 are used.
    AnsiString code(size_t(size) * 4 / 3 + 2, '\0');
    int32_t length = 0;
    EncodeBase64(static_cast<const uint8_t*>(stream.Memory()), size, code.data(), length);
    code.resize(size_t(length));
    FDataStore->SetCellData(ext + L":" + String(code.begin(), code.end()));
}

String TGraphicCellData::GetEditText(const String& StoreText) {
    // The editor gets an empty text rather than the long Base64 code.
    return IsEmbeddedPictureText(StoreText) ? String() : StoreText;
}

bool TGraphicCellData::Available(const String& StoreText) {
    return IsEmbeddedPictureText(StoreText) || (!StoreText.empty() && FileExistsEx(StoreText));
}

// A path appears as text only while its file cannot be found.
String TGraphicCellData::GetShowText(const String& StoreText) { return Available(StoreText) ? String() : StoreText; }

void TGraphicCellData::DrawCellContents(TCanvas& Canvas, IGridCell*, const RECT&, String&, TGraphic*&, float,
                                        TGridCellContents) {
    if (Available(GetStoreText())) return;
    TFont& font = Canvas.Font();
    // Marks the path of a missing file; purple keeps the mark visible where the font is already
    // red.
    font.SetColor(font.Color() == clRed ? clPurple : clRed);
}
