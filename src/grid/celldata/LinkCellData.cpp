/*
 * Packs the three strings of a link into one stored text and unpacks them again. Nothing is
 * cached: each getter decodes the cell's current text, and each setter decodes it, replaces one
 * part and encodes all three, so the other two survive. A setter therefore also turns a plain text
 * cell into the "LINK:" form.
 */
#include "grid/celldata/LinkCellData.h"

#include <cstring>
#include <vector>

#include "common/math/Base64.h"
#include "runtime/StrUtils.h"
#include "ui/graphics/Canvas.h"

namespace {
constexpr StringView kPrefix = L"LINK:";

bool IsBase64Char(wchar_t c) {
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') || c == L'+' || c == L'/';
}

// One stored string at `at`; false when its length does not fit in what is left.
bool ReadPart(const std::vector<uint8_t>& bytes, size_t& at, String& part) {
    int32_t length;
    // Relies on `at` not exceeding the size, or the unsigned subtraction would wrap; each advance
    // below follows a length check.
    if (bytes.size() - at < sizeof length) return false;
    // Copied because the length may start at an unaligned offset.
    std::memcpy(&length, bytes.data() + at, sizeof length);
    at += sizeof length;
    // The sign is tested first, since a negative length would become huge as size_t.
    if (length < 0 || size_t(length) > bytes.size() - at) return false;
    part = FromGbk(AnsiView(reinterpret_cast<const char*>(bytes.data() + at), size_t(length)));
    at += size_t(length);
    return true;
}

void WritePart(AnsiString& bytes, StringView part) {
    const AnsiString gbk = ToGbk(part);
    // Counts GBK bytes, not characters: "链接" has length 4 and takes 8 bytes with its length field.
    const int32_t length = int32_t(gbk.size());
    bytes.append(reinterpret_cast<const char*>(&length), sizeof length);
    bytes += gbk;
}
} // namespace

TLinkParts DecodeLinkText(const String& StoreText) {
    TLinkParts plain{StoreText, {}, {}};
    if (StoreText.size() < kPrefix.size() || !SameText(StringView(StoreText).substr(0, kPrefix.size()), kPrefix))
        return plain;
    AnsiString code;
    code.reserve(StoreText.size() - kPrefix.size());
    for (wchar_t c : StringView(StoreText).substr(kPrefix.size())) {
        if (c == L'\r' || c == L'\n') continue;
        // Ordinary text that happens to start with the prefix ends here: the blank in "LINK:a b"
        // makes it plain. So does "=", as the code is written without padding.
        if (!IsBase64Char(c)) return plain;
        code += char(c);
    }
    if (code.size() % 4 == 1) return plain;
    std::vector<uint8_t> bytes(code.size() / 4 * 3 + 2);
    int32_t length = 0;
    DecodeBase64(code.data(), int32_t(code.size()), bytes.data(), length);
    bytes.resize(size_t(length));
    TLinkParts parts;
    size_t at = 0;
    // The order must match EncodeLinkText, because the parts carry no names. An empty part is
    // still present as a zero length.
    if (!ReadPart(bytes, at, parts.Text) || !ReadPart(bytes, at, parts.Reference) || !ReadPart(bytes, at, parts.Target))
        return plain;
    return parts;
}

String EncodeLinkText(const TLinkParts& Parts) {
    AnsiString bytes;
    WritePart(bytes, Parts.Text);
    WritePart(bytes, Parts.Reference);
    WritePart(bytes, Parts.Target);
    // Three empty parts make 12 bytes: the buffer has 18 characters, and 16 remain after the cut.
    AnsiString code(bytes.size() * 4 / 3 + 2, '\0');
    int32_t length = 0;
    EncodeBase64(reinterpret_cast<const uint8_t*>(bytes.data()), int32_t(bytes.size()), code.data(), length);
    code.resize(size_t(length));
    return String(kPrefix) + String(code.begin(), code.end());
}

TLinkParts TLinkCellData::Parts() {
    String text;
    FDataStore->GetCellData(text);
    return DecodeLinkText(text);
}

String TLinkCellData::WithText(const String& Text) {
    // Reference and target come from the cell's current text, not from the text being parsed.
    TLinkParts parts = Parts();
    parts.Text = Text;
    return EncodeLinkText(parts);
}

void TLinkCellData::SetText(const String& Value) { FDataStore->SetCellData(WithText(Value)); }

void TLinkCellData::SetReference(const String& Value) {
    TLinkParts parts = Parts();
    parts.Reference = Value;
    FDataStore->SetCellData(EncodeLinkText(parts));
}

void TLinkCellData::SetTarget(const String& Value) {
    TLinkParts parts = Parts();
    parts.Target = Value;
    FDataStore->SetCellData(EncodeLinkText(parts));
}

void TLinkCellData::DrawCellContents(TCanvas& Canvas, IGridCell*, const RECT&, String&, TGraphic*&, float,
                                     TGridCellContents) {
    TFont& font = Canvas.Font();
    if (font.Style().Contains(TFontStyle::Underline)) return;
    // A font that is already underlined or coloured keeps its look; just default or black text
    // takes the link style.
    if (font.Color() != clWindowText && font.Color() != clBlack) return;
    font.SetColor(clBlue);
    font.SetStyle(font.Style() | TFontStyle::Underline);
}
