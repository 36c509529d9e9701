// A string list's items in order, for comparing a list with the items it should hold.
#pragma once

#include <vector>

#include "runtime/Strings.h"

inline std::vector<String> Items(const TStrings& list) {
    std::vector<String> items;
    items.reserve(size_t(list.Count()));
    for (int i = 0; i < list.Count(); ++i) items.push_back(list.Get(i));
    return items;
}
