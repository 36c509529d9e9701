// A column order: every field of the structure in display order, of which the first DisplayCount are
// shown, and the category filter that it applies to the rows.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/String.h"

class TDataField;

class TDisplayFields {
public:
    explicit TDisplayFields(String name) : FName(std::move(name)) {}

    const String& Name() const noexcept { return FName; }
    int32_t Count() const noexcept { return int32_t(FFields.size()); }
    TDataField* Field(int32_t index) const { return FFields.at(size_t(index)); }
    int32_t DisplayCount() const noexcept { return FDisplayCount; }
    uint32_t FilterMask() const noexcept { return FFilterMask; }
    bool InOrNotIn() const noexcept { return FInOrNotIn; }
    const std::vector<String>& DLFilter() const noexcept { return FDLFilter; }

    String FName;
    std::vector<TDataField*> FFields;
    std::vector<String> FDLFilter; // category codes
    bool FInOrNotIn = false;       // True: the rows of the listed categories; False: all others
    int32_t FDisplayCount = 0;
    uint32_t FFilterMask = 0; // the one bit of this order; 0 for "全部"
};
