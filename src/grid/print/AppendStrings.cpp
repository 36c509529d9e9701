/*
 * Keeps the header and footer texts of a printout, stores them in a stream and measures the room
 * each page area needs. Every string holds an uncounted pointer back to its collection and uses it
 * to drop the cached height of its area when a change may affect it; GetItemsHeight measures again
 * on the next request. Because callers can hold counted references to strings, the collection
 * detaches those it gives up and attaches those it takes over. Loading builds the new strings
 * apart and swaps them in only when all were read.
 */
#include "grid/print/AppendStrings.h"

#include <algorithm>

#include "common/text/StreamString.h"
#include "grid/print/PrintErrors.h"
#include "grid/print/PrintUnits.h"
#include "runtime/Format.h"
#include "runtime/StrUtils.h"
#include "ui/graphics/Canvas.h"

namespace {

// A stored text whose length 0 or below means empty.
String ReadText(TStream& stream) {
    const int32_t length = stream.ReadValue<int32_t>();
    if (length <= 0) return {};
    // The length counts GBK bytes, not characters. It is checked against the bytes left before the
    // buffer is allocated, so a damaged length cannot ask for a huge block.
    if (length > MaxStoredString || length > stream.GetSize() - stream.GetPosition())
        throw EAppendStrings(Format(L"页眉页脚数据错误：文字长度〖%d〗超出数据范围", length));
    AnsiString bytes(size_t(length), '\0');
    stream.ReadBuffer(bytes.data(), length);
    return FromGbk(bytes);
}

// A screen context for measuring, given back at the scope's end.
class TScreenCanvas : public TCanvas {
public:
    TScreenCanvas() : FDC(::GetDC(nullptr)) { SetHandle(FDC); }
    ~TScreenCanvas() override {
        // The canvas lets go of the handle before it is released, so the base destructor never
        // sees a dead context.
        SetHandle(nullptr);
        ::ReleaseDC(nullptr, FDC);
    }

private:
    HDC FDC;
};

} // namespace

int TAppendString::GetIndex() { return Fcollection ? Fcollection->IndexOf(this) : -1; }

void TAppendString::Changed() {
    // A string outside a collection has no cached height to drop, as while LoadFromStream of the
    // collection is still reading it.
    if (Fcollection) Fcollection->DropHeight(Area());
}

void TAppendString::SetText(const String& Value) {
    FText = Value;
    Changed();
}

void TAppendString::SetName(const String& Value) {
    if (Fcollection) Fcollection->ClearNameOfOthers(this, Value);
    FName = Value;
}

void TAppendString::SetPosition(TAppendStrPos Value) {
    if (Value > aspPageBottomRight) throw EAppendStrings(Format(L"页眉页脚位置〖%d〗无效", int(Value)));
    // Area() is derived from FPosition, so the first call drops the height of the old area and the
    // second that of the new one: moving from position 0 to 5 touches areas 0 and 1.
    Changed();
    FPosition = Value;
    Changed();
}

void TAppendString::SetFont(const String& Value) {
    FFont = Value;
    Changed();
}

void TAppendString::SetFontSize(int Value) {
    FFontSize = Value;
    Changed();
}

void TAppendString::SetPrintScope(TPrintScope Value) {
    if (Value > psNone) throw EAppendStrings(Format(L"页眉页脚打印范围〖%d〗无效", int(Value)));
    FPrintScope = Value;
    Changed();
}

void TAppendString::SetIndex(int Value) {
    if (!Fcollection) return;
    const int own = Fcollection->IndexOf(this);
    // An index out of range is ignored without an error. Move relies on this check, as it makes
    // none itself.
    if (Value >= 0 && Value < Fcollection->GetCount() && Value != own) Fcollection->Move(own, Value);
}

void TAppendString::SetFontStyles(TFontStyles Value) {
    FFontStyles = TFontStyles::FromBits(Value.Bits());
    Changed();
}

void TAppendString::LoadFromStream(TStream& Stream) {
    // The fields are read in the order SaveToStream writes them; the declarators of one
    // declaration are evaluated from left to right. Everything goes into locals first, so an
    // exception up to the scope check changes nothing.
    String text = ReadText(Stream), name = ReadText(Stream), font = ReadText(Stream);
    const uint8_t position = Stream.ReadValue<uint8_t>();
    const int32_t size = Stream.ReadValue<int32_t>();
    const uint8_t scope = Stream.ReadValue<uint8_t>();
    const int32_t styles = Stream.ReadValue<int32_t>();
    if (position > aspPageBottomRight) throw EAppendStrings(Format(L"页眉页脚位置〖%d〗无效", int(position)));
    if (scope > psNone) throw EAppendStrings(Format(L"页眉页脚打印范围〖%d〗无效", int(scope)));
    // Called before and after the assignments, because the record may move the string to another
    // area.
    Changed();
    FText = std::move(text);
    if (Fcollection && !name.empty()) Fcollection->ClearNameOfOthers(this, name);
    FName = std::move(name);
    FFont = std::move(font);
    FPosition = TAppendStrPos(position);
    FFontSize = size;
    FPrintScope = TPrintScope(scope);
    // Only the lowest four style bits are taken; others in the record are dropped.
    FFontStyles = TFontStyles::FromBits(unsigned(styles) & 15);
    Changed();
}

void TAppendString::SaveToStream(TStream& Stream) {
    // Order and field widths must match LoadFromStream; a change here needs a new StreamVersion,
    // or older data would be misread.
    WriteStreamString(Stream, FText);
    WriteStreamString(Stream, FName);
    WriteStreamString(Stream, FFont);
    Stream.WriteValue<uint8_t>(FPosition);
    Stream.WriteValue<int32_t>(FFontSize);
    Stream.WriteValue<uint8_t>(FPrintScope);
    Stream.WriteValue<int32_t>(int32_t(FFontStyles.Bits()));
}

TAppendStrings::~TAppendStrings() {
    // A string may outlive the collection through a caller's reference; without Detach its next
    // setter would follow a dangling pointer.
    for (auto& item : FItems) item->Detach();
}

Ref<IAppendString> TAppendStrings::Add() {
    FItems.push_back(MakeRef<TAppendString>(this));
    FRangChanged = true;
    return FItems.back().Get();
}

bool TAppendStrings::Find(const String& AText, Ref<IAppendString>& IObj) {
    for (auto& item : FItems)
        if (SameText(item->GetText(), AText)) return IObj = item.Get(), true;
    // Without a match the caller's reference is emptied, so it never keeps an earlier result.
    IObj.Reset();
    return false;
}

bool TAppendStrings::FindByName(const String& AName, Ref<IAppendString>& IObj) {
    for (auto& item : FItems)
        if (SameText(item->GetName(), AName)) return IObj = item.Get(), true;
    IObj.Reset();
    return false;
}

Ref<IAppendString> TAppendStrings::GetItem(int Index) {
    if (Index < 0 || Index >= GetCount())
        throw EAppendStrings(Format(L"页眉页脚下标〖%d〗无效，有效下标为0 ~ %d", Index, GetCount() - 1));
    return FItems[size_t(Index)].Get();
}

void TAppendStrings::Clear() {
    for (auto& item : FItems) item->Detach();
    FItems.clear();
    // -1 marks an area as not measured; 0 would count as a valid height.
    std::fill(std::begin(FAreaSize), std::end(FAreaSize), -1);
    FRangChanged = true;
}

void TAppendStrings::Delete(int Index) {
    if (Index < 0 || Index >= GetCount())
        throw EAppendStrings(Format(L"页眉页脚下标〖%d〗无效，有效下标为0 ~ %d", Index, GetCount() - 1));
    // This reference keeps the string alive after the erase, since Area() and Detach() are still
    // needed.
    Ref<TAppendString> item = FItems[size_t(Index)];
    FItems.erase(FItems.begin() + Index);
    DropHeight(item->Area());
    item->Detach();
    FRangChanged = true;
}

int TAppendStrings::IndexOf(const TAppendString* Item) const {
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].Get() == Item) return int(i);
    return -1;
}

void TAppendStrings::Move(int From, int To) {
    Ref<TAppendString> item = FItems[size_t(From)];
    FItems.erase(FItems.begin() + From);
    // To is the index after the removal: moving A from 0 to 2 in A B C D leaves B C D, then gives
    // B C A D, with A at index 2.
    FItems.insert(FItems.begin() + To, item);
    DropHeight(item->Area());
    FRangChanged = true;
}

void TAppendStrings::DropHeight(TAppendStrArea Area) {
    if (Area <= asaPageBottom) FAreaSize[Area] = -1;
}

void TAppendStrings::ClearNameOfOthers(const TAppendString* Keep, const String& Name) {
    for (auto& item : FItems)
        if (item.Get() != Keep && SameText(item->GetName(), Name)) item->SetName(String());
}

int TAppendStrings::GetItemsHeight(TAppendStrArea Area) {
    if (Area > asaPageBottom) return 0;
    if (FAreaSize[Area] >= 0) return FAreaSize[Area];
    TScreenCanvas canvas;
    const int dpi = ::GetDeviceCaps(canvas.Handle(), LOGPIXELSY);
    const int gap = int(ConvertFromUnit(100, dpi, mkPixel, 100));
    // Texts of one column are stacked, separately for odd and even pages, since a text printed
    // only on odd pages takes no room on even ones.
    int odd[3] = {0, 0, 0}, even[3] = {0, 0, 0};
    for (auto& item : FItems) {
        if (item->Area() != Area || item->GetPrintScope() == psNone) continue;
        canvas.Font().SetPixelsPerInch(dpi);
        canvas.Font().SetSize(item->GetFontSize());
        const int height = canvas.TextHeight(item->GetText()) + gap;
        // Position 7 is column 1 of area 2: the remainder by 3 is the column, the quotient the
        // area.
        const int column = item->GetPosition() % 3;
        const TPrintScope scope = item->GetPrintScope();
        if (scope == psAllPage || scope == psOddPages) odd[column] += height;
        if (scope == psAllPage || scope == psBackPages) even[column] += height;
    }
    // The tallest of the six stacks decides, so the area has the same height on all pages. Two
    // odd-page texts of 20 pixels in one column and a single even-page one give 40.
    const int largest = std::max({odd[0], odd[1], odd[2], even[0], even[1], even[2]});
    int result = ConvertToUnit(dpi, mkPixel, 100, largest) / 10;
    // The page top and page bottom areas get 80 more, 8 millimetres, but only when they hold
    // something.
    if (result != 0 && (Area == asaPageTop || Area == asaPageBottom)) result += 80;
    return FAreaSize[Area] = result;
}

void TAppendStrings::LoadFromStream(TStream& Stream) {
    if (Stream.ReadValue<int32_t>() != StreamVersion) throw EAppendStrings(VersionMismatchText);
    const int32_t count = Stream.ReadValue<int32_t>();
    // The smallest record: three empty texts, a position, a size, a scope and styles.
    constexpr int32_t smallest = 3 * 4 + 1 + 4 + 1 + 4;
    // A record takes at least 22 bytes, so with 100 bytes left a count above 4 is refused before
    // any string is created.
    if (count < 0 || count > (Stream.GetSize() - Stream.GetPosition()) / smallest)
        throw EAppendStrings(Format(L"页眉页脚数据错误：数目〖%d〗超出数据范围", count));
    std::vector<Ref<TAppendString>> loaded;
    for (int32_t i = 0; i < count; ++i) {
        // Read without a collection, the new strings cannot touch the cached heights or the names
        // of the present ones.
        auto item = MakeRef<TAppendString>(nullptr);
        item->LoadFromStream(Stream);
        loaded.push_back(item);
    }
    // Nothing above changed the collection, so a record that raises leaves the old strings in
    // place. Clear also forgets the heights measured for them.
    Clear();
    FItems = std::move(loaded);
    for (auto& item : FItems) item->Attach(this);
}

void TAppendStrings::TakeFrom(TAppendStrings& Other) {
    Clear();
    FItems = std::move(Other.FItems);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly; otherwise the
    // other collection's destructor might detach strings that now belong here.
    Other.FItems.clear();
    // The strings still point to the other collection; without this their changes would drop its
    // heights instead of these.
    for (auto& item : FItems) item->Attach(this);
}

void TAppendStrings::SaveToStream(TStream& Stream) {
    Stream.WriteValue<int32_t>(StreamVersion);
    Stream.WriteValue<int32_t>(GetCount());
    for (auto& item : FItems) item->SaveToStream(Stream);
}
