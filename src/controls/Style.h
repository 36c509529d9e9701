// The kit's styles and the style broadcast. A style set on a control reaches every control of the same
// family inside it (through the kit's containers) that still takes its style from its surroundings;
// a control whose style was set by hand keeps it.
#pragma once

#include <cstdint>
#include <typeinfo>

#include "ui/controls/WinControl.h"

enum class TCtrlStyle : uint8_t { bts3D, btsFlat, btsSimple, btsHotFlat, btsNone, btsCustom };

// Glyph of an editor button, and why a spin value changes.
enum class TBtnKind { ebsEllipsis, ebsDownarrow, ebsUparrow, ebsLeftArrow, ebsRightArrow };
enum class TSpinState { sbNone, sbUP, sbDown, sbInput };

enum : UINT {
    CM_STYLECHANGE = 0xBC01, // WParam: the control whose style was set; LParam: TStyleChange*
    CM_LAYOUTTEXT = 0xBC02,  // an edit lays its text rectangle out again
};

// The family of a control, as the broadcast compares it: true when the control is of the family.
using TStyleClass = bool (*)(const TWinControl&);
template <class T> bool IsOfStyleClass(const TWinControl& c) { return dynamic_cast<const T*>(&c) != nullptr; }

// The family is a class test for kit controls; for any other control it is the control's own class.
struct TStyleChange {
    TStyleClass Class;
    TCtrlStyle Style;
    const std::type_info* Type = nullptr; // used when Class is null
    bool IsFor(const TWinControl& c) const { return Class ? Class(c) : typeid(c) == *Type; }
};

// Every kit control with a style names its family.
class IStyled {
public:
    virtual TStyleClass StyleClass() const = 0;

protected:
    ~IStyled() = default;
};

// Sends the broadcast to `control` for the family of `control`.
void NotifyStyleChange(TWinControl& control, TCtrlStyle style);
// Sends it for a family given by the caller (the spin button for its arrow buttons).
void NotifyStyleChange(TWinControl& control, TStyleClass family, TCtrlStyle style);
// True when `control` is of the record's family and is either the control the style was set on, or
// takes styles from its surroundings (`allOfClass`).
bool IsStyleChangeFor(const TWinControl& control, bool allOfClass, const TMessage& message);
// A container passes the broadcast on to every control inside it.
void PassStyleChange(TWinControl& container, const TMessage& message);

// The style state of one control: its style and whether it was set by hand.
struct TStyleSlot {
    TCtrlStyle Style;
    bool OwnerStyle = true;
    // The broadcast: true when the control takes the record's style (it then re-frames or repaints).
    bool Take(const TWinControl& self, const TMessage& m) {
        const auto& change = *reinterpret_cast<const TStyleChange*>(m.LParam);
        if (change.Style == Style || !IsStyleChangeFor(self, OwnerStyle, m)) return false;
        Style = change.Style;
        return true;
    }
};
