// TStringList: the list of strings that stores its items, optionally sorted.
#pragma once

#include <functional>
#include <vector>

#include "runtime/Strings.h"

enum class TDuplicates {
    Ignore, // adding a string that a sorted list has returns the index of the one there
    Accept,
    Error, // EListError
};

class TStringList : public TStrings {
public:
    // < 0, 0 or > 0 for the items at two indexes; the list does not change while it sorts.
    using TCompare = std::function<int(const TStringList& list, int a, int b)>;

    // Frees a list's own objects.
    using TFreeObject = void (*)(void* object);

    TStringList() = default;
    TStringList(TStringList&& other) noexcept;
    TStringList& operator=(TStringList&& other) noexcept;
    ~TStringList() override;

    int Count() const override { return int(FItems.size()); }
    String Get(int index) const override { return Item(index).text; }
    const String& operator[](int index) const { return Item(index).text; }
    // Raises EListError on a sorted list: the item could leave its place.
    void Set(int index, StringView s) override;
    void* GetObject(int index) const override { return Item(index).object; }
    void SetObject(int index, void* object) override;
    // Raises EListError on a sorted list; AddObject puts the item in its place.
    void InsertObject(int index, StringView s, void* object) override;
    int AddObject(StringView s, void* object) override;
    void Delete(int index) override;
    void Clear() override;
    void Exchange(int a, int b) override;
    void Move(int from, int to) override; // EListError on a sorted list
    int IndexOf(StringView s) const override;

    // Binary search of a sorted list: true when found; `index` is the first match or where `s` goes.
    bool Find(StringView s, int& index) const;

    bool GetSorted() const noexcept { return FSorted; }
    void SetSorted(bool sorted);
    void SetDuplicates(TDuplicates duplicates) noexcept { FDuplicates = duplicates; }
    // Off by default: comparisons ignore case. Both follow the user's locale.
    void SetCaseSensitive(bool caseSensitive);

    // An owning list frees an item's object when the item is deleted, the list cleared or
    // destroyed, or the slot given another object; moving or exchanging items keeps it. Copying
    // objects into an owning list (AddStrings, Assign) raises EListError, as two lists would own
    // them. The object of a duplicate that a sorted list ignores stays with the caller.
    template <class T> void SetOwnsObjects() {
        SetOwnsObjects([](void* object) { delete static_cast<T*>(object); });
    }
    void SetOwnsObjects(TFreeObject freeObject) noexcept { FFreeObject = freeObject; }
    void AddStrings(const TStrings& source) override;
    void Assign(const TStrings& source) override;

    // Sorting is stable. Neither changes a sorted list, which keeps its own order.
    void Sort();
    void CustomSort(const TCompare& compare);

    // Called after every change, or once at the outermost EndUpdate.
    std::function<void()> OnChange;

protected:
    void SetUpdateState(bool updating) override;
    int CompareStrings(StringView a, StringView b) const override;

private:
    struct TItem {
        String text;
        void* object;
    };
    const TItem& Item(int index) const {
        if (index < 0 || index >= Count()) RaiseIndexError(index);
        return FItems[size_t(index)];
    }
    void Changed();
    void FreeObjects() noexcept;
    void InsertItem(int index, StringView s, void* object);
    void SortBy(const TCompare& compare);

    std::vector<TItem> FItems;
    bool FSorted = false;
    bool FCaseSensitive = false;
    TDuplicates FDuplicates = TDuplicates::Ignore;
    bool FChangedInUpdate = false;
    TFreeObject FFreeObject = nullptr;
};
