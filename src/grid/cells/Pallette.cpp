/*
 * Implements the indexed colour tables behind cell and edge colours: lookup in both directions,
 * resizing, copying and streaming. Every change of size goes through the virtual Reset, which
 * marks entries as unused and, in the two derived palettes, then writes a default table over them.
 * Assign and LoadFromStream set the size first and replace the contents afterwards, so the
 * defaults written in between do not survive.
 */
#include "grid/cells/Pallette.h"

#include "grid/cells/GridCellError.h"
#include "runtime/Stream.h"

namespace {

// The position in this table is the index that cell records store, so reordering entries would
// recolour existing cells. The 6-bit colour fields reach exactly 0 to 63.
constexpr TColor CellDefaults[TGridCellPallette::DefaultCount] = {
    0xFF000005, 0xFF00000F, 0x00FFFFFF, 0x00FFFFF5, 0x00C0C0C0, 0x00808080, 0x00666666, 0x00333333,
    0x00FF00AA, 0x00FF55CC, 0x00FFAAAA, 0x00FFFFAA, 0x00FFFF00, 0x00FFAA00, 0x00F06600, 0x00FF0000,
    0x00FF00FF, 0x00AA55FF, 0x00AAAAFF, 0x00AAFFFF, 0x00AAFF66, 0x00AAAA55, 0x00F06655, 0x00AA0055,
    0x00800080, 0x00AA55AA, 0x00FFAAFF, 0x00AAFFAA, 0x00AAE000, 0x00808000, 0x00AA5500, 0x00800000,
    0x005500FF, 0x005555FF, 0x0055AAFF, 0x0055FFFF, 0x0055FF99, 0x0055CC55, 0x00AA6655, 0x00550055,
    0x005500AA, 0x005555AA, 0x0055AAAA, 0x0055FFCC, 0x0099FF00, 0x0066AA00, 0x00555500, 0x00550000,
    0x000000FF, 0x000066FF, 0x0000CCFF, 0x0000FFFF, 0x0000FF66, 0x0000AA66, 0x00005555, 0x00000055,
    0x00000080, 0x00A0E5FF, 0x00008080, 0x0000FFAA, 0x0000FF00, 0x00008000, 0x00FBF6E3, 0x00000000,
};

// Indexed by the 4-bit edge colour fields, 0 to 15; the order matters here too.
constexpr TColor EdgeDefaults[TCellEdgePallette::DefaultCount] = {
    0xFF00000F, 0xFF000005, 0x00E0E0E0, 0x00808080, 0x00555555, 0x00000000, 0x0066FFFF, 0x003399FF,
    0x000000FF, 0x00000080, 0x00FF00FF, 0x00800080, 0x00FF0000, 0x00800000, 0x0000FF00, 0x00008000,
};

// Stops at the shorter of the two, so a palette cut to 8 entries takes the first 8 defaults.
void FillDefaults(std::vector<TColor>& entries, const TColor* defaults, size_t n) {
    for (size_t i = 0; i < entries.size() && i < n; ++i) entries[i] = defaults[i];
}

} // namespace

void TColorPallette::SetCount(int count) {
    if (count < 0) count = 0;
    if (count == GetCount()) return;
    // A real change of size loses the colours set so far. An edge palette resized to 20 gets its
    // 16 defaults back and has entries 16 to 19 unused.
    FPallette.resize(size_t(count), 0);
    Reset();
}

TColor TColorPallette::GetColor(int index) {
    if (index >= 0 && index < GetCount()) return FPallette[size_t(index)];
    return GetDftColor();
}

void TColorPallette::SetColor(int index, TColor color) {
    if (index >= 0 && index < GetCount()) FPallette[size_t(index)] = color;
}

int TColorPallette::GetColorIndex(TColor color) {
    // A result of 0 can mean either a match at entry 0 or no match at all.
    for (size_t i = 0; i < FPallette.size(); ++i)
        if (FPallette[i] == color) return int(i);
    return 0;
}

void TColorPallette::Reset() {
    for (size_t i = 1; i < FPallette.size(); ++i) FPallette[i] = UnusedColor;
}

void TColorPallette::Assign(const TColorPallette& source) {
    SetCount(int(source.FPallette.size()));
    FPallette = source.FPallette;
}

void TColorPallette::AssignUnused(const TColorPallette& source) {
    // An entry unused in both palettes stays unused, and the size never changes.
    for (size_t i = 0; i < FPallette.size() && i < source.FPallette.size(); ++i)
        if (FPallette[i] == UnusedColor) FPallette[i] = source.FPallette[i];
}

void TColorPallette::LoadFromStream(TStream& stream, int maxCount) {
    const int32_t count = stream.ReadValue<int32_t>();
    // This check comes before the allocation because the count sizes both the vector and the read.
    if (count < 1 || count > maxCount) throw EGridCell(UnknownDataFormat);
    std::vector<TColor> colors(static_cast<size_t>(count));
    stream.ReadBuffer(colors.data(), count * int32_t(sizeof(TColor)));
    SetCount(count);
    FPallette = std::move(colors);
}

void TColorPallette::SaveToStream(TStream& stream) const {
    // An empty palette is written as a count of 0, which LoadFromStream refuses.
    stream.WriteValue(int32_t(FPallette.size()));
    if (!FPallette.empty()) stream.WriteBuffer(FPallette.data(), int32_t(FPallette.size() * sizeof(TColor)));
}

TGridCellPallette::TGridCellPallette() {
    // During construction the virtual call below reaches this class's Reset, so the entries must
    // exist before it runs.
    FPallette.resize(DefaultCount);
    Reset();
}

void TGridCellPallette::Reset() {
    // The base marks the entries first; the defaults then overwrite the leading ones, entry 0
    // included.
    TColorPallette::Reset();
    FillDefaults(FPallette, CellDefaults, DefaultCount);
}

TCellEdgePallette::TCellEdgePallette() {
    FPallette.resize(DefaultCount);
    Reset();
}

void TCellEdgePallette::Reset() {
    TColorPallette::Reset();
    FillDefaults(FPallette, EdgeDefaults, DefaultCount);
}
