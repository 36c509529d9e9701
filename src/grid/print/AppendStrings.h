// The header and footer texts of a printout: each has a position among twelve (four areas of three
// columns), a font and the pages it is printed on. The collection caches the height of each area.
#pragma once

#include <vector>

#include "grid/api/PrintIntf.h"
#include "grid/print/ContainedObject.h"
#include "ui/graphics/GraphicsObjects.h"

class TAppendStrings;

class TAppendString : public ComObject<IAppendString> {
public:
    explicit TAppendString(TAppendStrings* Collection) : Fcollection(Collection) {}

    String GetText() override { return FText; }
    String GetName() override { return FName; }
    TAppendStrPos GetPosition() override { return FPosition; }
    String GetFont() override { return FFont; }
    int GetFontSize() override { return FFontSize; }
    TPrintScope GetPrintScope() override { return FPrintScope; }
    int GetIndex() override;
    TFontStyles GetFontStyles() override { return FFontStyles; }
    // A damaged record raises and leaves the string as it was.
    void LoadFromStream(TStream& Stream) override;
    void SaveToStream(TStream& Stream) override;
    void SetText(const String& Value) override;
    // Names are unique: another string of the collection with this name loses its name.
    void SetName(const String& Value) override;
    void SetPosition(TAppendStrPos Value) override;
    void SetFont(const String& Value) override;
    void SetFontSize(int Value) override;
    void SetPrintScope(TPrintScope Value) override;
    void SetIndex(int Value) override;
    void SetFontStyles(TFontStyles Value) override;

    TAppendStrArea Area() const { return TAppendStrArea(FPosition / 3); }
    // The collection forgets the string (it was deleted, or the collection went away).
    void Detach() noexcept { Fcollection = nullptr; }
    void Attach(TAppendStrings* Collection) noexcept { Fcollection = Collection; }

private:
    void Changed();

    TAppendStrings* Fcollection; // not counted; nil once the string left its collection
    String FText, FName, FFont = L"宋体";
    TAppendStrPos FPosition = aspPageTopLeft;
    int FFontSize = 10;
    TPrintScope FPrintScope = psAllPage;
    TFontStyles FFontStyles;
};

class TAppendStrings : public TContainedObject<IAppendStrings> {
public:
    static constexpr int32_t StreamVersion = 0x65830001;

    explicit TAppendStrings(IUnknown& Owner) : TContainedObject(Owner) {}
    ~TAppendStrings() override;

    Ref<IAppendString> Add() override;
    bool Find(const String& AText, Ref<IAppendString>& IObj) override;
    bool FindByName(const String& AName, Ref<IAppendString>& IObj) override;
    int GetCount() override { return int(FItems.size()); }
    Ref<IAppendString> GetItem(int Index) override;
    int GetItemsHeight(TAppendStrArea Area) override;
    void Clear() override;
    void Delete(int Index) override;
    // Replaces the strings; a damaged stream raises and leaves them as they were.
    void LoadFromStream(TStream& Stream) override;
    void SaveToStream(TStream& Stream) override;

    // Takes over the strings of another collection (a loaded copy), which is left empty.
    void TakeFrom(TAppendStrings& Other);

    void BeginUpdate() { ++FLockRef; }
    void EndUpdate() {
        if (FLockRef > 0) --FLockRef;
    }

    // For the strings: their position and the cached heights.
    int IndexOf(const TAppendString* Item) const;
    void Move(int From, int To);
    void DropHeight(TAppendStrArea Area);
    void ClearNameOfOthers(const TAppendString* Keep, const String& Name);

private:
    std::vector<Ref<TAppendString>> FItems;
    int FLockRef = 0;
    bool FRangChanged = false;
    int FAreaSize[4] = {-1, -1, -1, -1}; // tenths of a millimetre; -1 = not measured
};
