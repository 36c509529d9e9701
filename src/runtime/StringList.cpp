#include "runtime/StringList.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "runtime/Exception.h"
#include "runtime/StrUtils.h"

namespace {
[[noreturn]] void RaiseSorted() { throw EListError(L"已排序的字符串列表不允许此操作"); }
} // namespace

TStringList::TStringList(TStringList&& other) noexcept
    : TStrings(std::move(other)), OnChange(std::move(other.OnChange)), FItems(std::exchange(other.FItems, {})),
      FSorted(other.FSorted), FCaseSensitive(other.FCaseSensitive), FDuplicates(other.FDuplicates),
      FFreeObject(other.FFreeObject) {}

TStringList& TStringList::operator=(TStringList&& other) noexcept {
    if (this != &other) {
        FreeObjects();
        OnChange = std::move(other.OnChange);
        FItems = std::exchange(other.FItems, {});
        FSorted = other.FSorted, FCaseSensitive = other.FCaseSensitive, FDuplicates = other.FDuplicates;
        FFreeObject = other.FFreeObject;
        TStrings::operator=(std::move(other));
    }
    return *this;
}

TStringList::~TStringList() { FreeObjects(); }

void TStringList::FreeObjects() noexcept {
    if (!FFreeObject) return;
    for (TItem& item : FItems)
        if (void* object = std::exchange(item.object, nullptr)) FFreeObject(object);
}

void TStringList::AddStrings(const TStrings& source) {
    if (FFreeObject)
        for (int i = 0, n = source.Count(); i < n; ++i)
            if (source.GetObject(i)) throw EListError(L"拥有对象的字符串列表不能接收另一个列表的对象");
    TStrings::AddStrings(source);
}

void TStringList::Assign(const TStrings& source) {
    if (&source == this) return;
    if (FFreeObject)
        for (int i = 0, n = source.Count(); i < n; ++i)
            if (source.GetObject(i)) throw EListError(L"拥有对象的字符串列表不能接收另一个列表的对象");
    TStrings::Assign(source);
}

void TStringList::Changed() {
    if (UpdateCount() > 0) {
        FChangedInUpdate = true;
        return;
    }
    if (OnChange) OnChange();
}

void TStringList::SetUpdateState(bool updating) {
    if (updating) {
        FChangedInUpdate = false;
    } else if (FChangedInUpdate) {
        FChangedInUpdate = false;
        if (OnChange) OnChange();
    }
}

int TStringList::CompareStrings(StringView a, StringView b) const {
    return FCaseSensitive ? AnsiCompareStr(a, b) : AnsiCompareText(a, b);
}

void TStringList::Set(int index, StringView s) {
    if (FSorted) RaiseSorted();
    Item(index);
    FItems[size_t(index)].text = s;
    Changed();
}

void TStringList::SetObject(int index, void* object) {
    Item(index);
    void* old = std::exchange(FItems[size_t(index)].object, object);
    if (FFreeObject && old && old != object) FFreeObject(old);
    Changed();
}

void TStringList::InsertItem(int index, StringView s, void* object) {
    FItems.insert(FItems.begin() + index, TItem{String(s), object});
    Changed();
}

void TStringList::InsertObject(int index, StringView s, void* object) {
    if (FSorted) RaiseSorted();
    if (index < 0 || index > Count()) RaiseIndexError(index);
    InsertItem(index, s, object);
}

int TStringList::AddObject(StringView s, void* object) {
    int index = Count();
    if (FSorted && Find(s, index)) {
        if (FDuplicates == TDuplicates::Ignore) return index;
        if (FDuplicates == TDuplicates::Error) throw EListError(L"字符串列表不允许重复的字符串");
        // Accepted: after the equal ones, so that equal items keep the order they came in.
        while (index < Count() && CompareStrings(FItems[size_t(index)].text, s) == 0) ++index;
    }
    InsertItem(index, s, object);
    return index;
}

void TStringList::Delete(int index) {
    Item(index);
    void* object = FItems[size_t(index)].object;
    FItems.erase(FItems.begin() + index);
    if (FFreeObject && object) FFreeObject(object);
    Changed();
}

void TStringList::Clear() {
    if (FItems.empty()) return;
    FreeObjects();
    FItems.clear();
    Changed();
}

void TStringList::Exchange(int a, int b) {
    Item(a), Item(b);
    std::swap(FItems[size_t(a)], FItems[size_t(b)]);
    Changed();
}

void TStringList::Move(int from, int to) {
    if (FSorted) RaiseSorted();
    Item(from), Item(to);
    if (from == to) return;
    const auto first = FItems.begin();
    if (from < to)
        std::rotate(first + from, first + from + 1, first + to + 1);
    else
        std::rotate(first + to, first + from, first + from + 1);
    Changed();
}

bool TStringList::Find(StringView s, int& index) const {
    int low = 0, high = Count();
    bool found = false;
    while (low < high) {
        const int mid = low + (high - low) / 2;
        const int c = CompareStrings(FItems[size_t(mid)].text, s);
        if (c < 0) {
            low = mid + 1;
        } else {
            found = found || c == 0;
            high = mid;
        }
    }
    index = low;
    return found;
}

int TStringList::IndexOf(StringView s) const {
    if (!FSorted) return TStrings::IndexOf(s);
    int index;
    return Find(s, index) ? index : -1;
}

void TStringList::SetSorted(bool sorted) {
    if (sorted == FSorted) return;
    if (sorted) Sort();
    FSorted = sorted;
}

void TStringList::SetCaseSensitive(bool caseSensitive) {
    if (caseSensitive == FCaseSensitive) return;
    FCaseSensitive = caseSensitive;
    if (FSorted) {
        FSorted = false;
        Sort();
        FSorted = true;
    }
}

void TStringList::Sort() {
    CustomSort([](const TStringList& list, int a, int b) {
        return list.CompareStrings(list.FItems[size_t(a)].text, list.FItems[size_t(b)].text);
    });
}

void TStringList::CustomSort(const TCompare& compare) {
    if (FSorted || Count() < 2) return;
    SortBy(compare);
}

void TStringList::SortBy(const TCompare& compare) {
    std::vector<int> order(FItems.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return compare(*this, a, b) < 0; });
    std::vector<TItem> sorted;
    sorted.reserve(FItems.size());
    for (int i : order) sorted.push_back(std::move(FItems[size_t(i)]));
    FItems = std::move(sorted);
    Changed();
}
