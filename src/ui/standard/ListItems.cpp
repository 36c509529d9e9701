#include "ui/standard/ListItems.h"

#include <algorithm>

String TListItems::Get(int index) const {
    Check(index);
    return FItems[size_t(index)].first;
}

void* TListItems::GetObject(int index) const {
    Check(index);
    return FItems[size_t(index)].second;
}

void TListItems::SetObject(int index, void* object) {
    Check(index);
    FItems[size_t(index)].second = object;
}

void TListItems::Set(int index, StringView s) {
    Check(index);
    void* object = FItems[size_t(index)].second;
    Delete(index);
    InsertObject(index, s, object);
}

void TListItems::InsertObject(int index, StringView s, void* object) {
    if (index < 0 || index > Count()) RaiseIndexError(index);
    FItems.insert(FItems.begin() + index, {String(s), object});
    if (FControl.HandleAllocated()) {
        String text(s);
        ::SendMessageW(FControl.Handle(), FMessages.Insert, WPARAM(index), LPARAM(text.c_str()));
    }
}

int TListItems::AddObject(StringView s, void* object) {
    int index = Count();
    if (FSorted)
        index =
            int(std::upper_bound(FItems.begin(), FItems.end(), s,
                                 [this](StringView v, const auto& item) { return CompareStrings(v, item.first) < 0; }) -
                FItems.begin());
    InsertObject(index, s, object);
    return index;
}

void TListItems::Delete(int index) {
    Check(index);
    FItems.erase(FItems.begin() + index);
    if (FControl.HandleAllocated()) ::SendMessageW(FControl.Handle(), FMessages.Delete, WPARAM(index), 0);
}

void TListItems::Clear() {
    FItems.clear();
    if (FControl.HandleAllocated()) ::SendMessageW(FControl.Handle(), FMessages.Reset, 0, 0);
}

void TListItems::SetSorted(bool value) {
    if (value == FSorted) return;
    FSorted = value;
    if (!value) return;
    std::stable_sort(FItems.begin(), FItems.end(),
                     [this](const auto& a, const auto& b) { return CompareStrings(a.first, b.first) < 0; });
    if (FControl.HandleAllocated()) FillWindow();
}

void TListItems::FillWindow() {
    HWND wnd = FControl.Handle();
    ::SendMessageW(wnd, WM_SETREDRAW, FALSE, 0);
    ::SendMessageW(wnd, FMessages.Reset, 0, 0);
    for (size_t i = 0; i < FItems.size(); ++i)
        ::SendMessageW(wnd, FMessages.Insert, WPARAM(i), LPARAM(FItems[i].first.c_str()));
    ::SendMessageW(wnd, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(wnd, nullptr, TRUE);
}
