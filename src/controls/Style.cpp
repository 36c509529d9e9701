/*
 * Sends a style change as a message whose record tells which controls it concerns, tests a control
 * against that record, and hands the message down to child controls.
 */
#include "controls/Style.h"

void NotifyStyleChange(TWinControl& control, TStyleClass family, TCtrlStyle style) {
    // The record lives on this stack frame, so a receiver must not keep its address.
    TStyleChange change{family, style};
    control.Perform(CM_STYLECHANGE, WPARAM(&control), LPARAM(&change));
}

void NotifyStyleChange(TWinControl& control, TCtrlStyle style) {
    if (auto* styled = dynamic_cast<IStyled*>(&control)) return NotifyStyleChange(control, styled->StyleClass(), style);
    TStyleChange change{nullptr, style, &typeid(control)};
    control.Perform(CM_STYLECHANGE, WPARAM(&control), LPARAM(&change));
}

bool IsStyleChangeFor(const TWinControl& control, bool allOfClass, const TMessage& m) {
    const auto& change = *reinterpret_cast<const TStyleChange*>(m.LParam);
    return change.IsFor(control) && (m.WParam == WPARAM(&control) || allOfClass);
}

void PassStyleChange(TWinControl& container, const TMessage& m) {
    // WParam still names the original control, so children match only through allOfClass.
    for (int i = 0; i < container.ControlCount(); ++i) container.Control(i)->Perform(m.Msg, m.WParam, m.LParam);
}
