// Colour palettes of a property matrix. Records hold indexes into them; entry 0 is the default colour
// and an entry of UnusedColor is free.
#pragma once

#include <vector>

#include "common/streams/NativeObject.h"
#include "grid/api/CellIntf.h"

inline constexpr TColor UnusedColor = 0x20000000;

// Not reference counted: the owner frees it, and interface references to it do not own it.
class TColorPallette : public TIntfObject<IColorPallette> {
public:
    TColorPallette() = default;
    ~TColorPallette() override = default;

    int GetCount() override { return int(FPallette.size()); }
    // Resizes and resets, only when the count changes.
    void SetCount(int count);
    // An index past the palette reads the default colour; a write there is dropped.
    TColor GetColor(int index) override;
    void SetColor(int index, TColor color) override;
    // The first entry equal to the colour; 0 (the default) when there is none.
    virtual int GetColorIndex(TColor color);
    // Entries 1.. become unused; entry 0 stays.
    virtual void Reset();

    TColor GetDftColor() const { return FPallette.empty() ? 0 : FPallette[0]; }
    void SetDftColor(TColor color) { SetColor(0, color); }
    void Assign(const TColorPallette& source);
    // Unused entries take the source's entry at the same index.
    void AssignUnused(const TColorPallette& source);

    // int32 count, then the colours. Loading refuses a count outside 1..maxCount before it reads the
    // colours, and changes nothing unless the whole palette was read.
    void LoadFromStream(TStream& stream, int maxCount);
    void SaveToStream(TStream& stream) const;

protected:
    std::vector<TColor> FPallette;
};

// Font and background colours: 64 entries.
class TGridCellPallette : public TColorPallette {
public:
    static constexpr int DefaultCount = 64;
    TGridCellPallette();
    void Reset() override;
};

// Edge colours: 16 entries.
class TCellEdgePallette : public TColorPallette {
public:
    static constexpr int DefaultCount = 16;
    TCellEdgePallette();
    void Reset() override;
};
