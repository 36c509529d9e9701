// The kit's controls as the forms use them.
#pragma once

#include "controls/CheckBoxes.h"
#include "controls/ComboBox.h"
#include "controls/Containers.h"
#include "controls/GroupBoxes.h"
#include "controls/TabControls.h"

// Like the classes below, this adds no state or behaviour: it only gives the base a type of its
// own, and the inherited constructors take the same arguments.
class TVyxButton : public TRuvButton {
public:
    using TRuvButton::TRuvButton;
};
class TVyxCheckBox : public TRuvCustomCheckBox {
public:
    using TRuvCustomCheckBox::TRuvCustomCheckBox;
};
class TVyxRadioButton : public TRuvCustomRadioButton {
public:
    using TRuvCustomRadioButton::TRuvCustomRadioButton;
};
// Being a TRuvTabSheet, it can be handed straight to a page control's InsertPage.
class TVyxTabSheet : public TRuvTabSheet {
public:
    using TRuvTabSheet::TRuvTabSheet;
};
// StyleClass is not overridden on the way down, so style changes still address it as a
// TRuvCustomPageControl.
class TVyxPageControl : public TRuvPageControl {
public:
    using TRuvPageControl::TRuvPageControl;
};
class TVyxListView : public TRuvCustomListView {
public:
    using TRuvCustomListView::TRuvCustomListView;
};
class TVyxPanel : public TRuvPanel {
public:
    using TRuvPanel::TRuvPanel;
};
class TVyxEdit : public TRuvCustomEdit {
public:
    using TRuvCustomEdit::TRuvCustomEdit;
};
class TVyxMemo : public TRuvCustomMemo {
public:
    using TRuvCustomMemo::TRuvCustomMemo;
};
class TVyxComboBox : public TRuvCustomComboBox {
public:
    using TRuvCustomComboBox::TRuvCustomComboBox;
};
class TVyxSpinEdit : public TRuvCustomSpinEdit {
public:
    using TRuvCustomSpinEdit::TRuvCustomSpinEdit;
};
// An edit with a glyph button; it drops nothing down unless it is given a pop-up.
class TVyxButtonEdit : public TRuvCustomDropdownEdit {
public:
    using TRuvCustomDropdownEdit::TRuvCustomDropdownEdit;
};
// Behaviour shared by radio groups belongs in the base; a member added here reaches only this type
// and its descendants.
class TVyxRadioGroup : public TRuvCustomRadioGroup {
public:
    using TRuvCustomRadioGroup::TRuvCustomRadioGroup;
};
