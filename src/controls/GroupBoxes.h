// The kit's painted group box, which frames itself in the kit's styles, and the radio group built on
// it, whose buttons are kit radio buttons laid out in columns.
#pragma once

#include <functional>
#include <vector>

#include "controls/CheckBoxes.h"
#include "runtime/StringList.h"

// Reading order and alignment of text: right to left mirrors the caption's place and the columns.
enum class TBiDiMode { LeftToRight, RightToLeft, RightToLeftNoAlign, RightToLeftReadingOnly };

class TRuvCustomGroupBox : public TRuvCustomControl, public IStyled {
public:
    explicit TRuvCustomGroupBox(TComponent* owner);

    TCtrlStyle BevelStyle() const { return FStyle.Style; }
    // A style set by hand: the box keeps it and passes it to the group boxes inside it.
    void SetBevelStyle(TCtrlStyle style);
    bool OwnerStyle() const { return FStyle.OwnerStyle; }
    void SetOwnerStyle(bool value) { FStyle.OwnerStyle = value; }
    // Worth keeping with the form's settings only when set by hand to something else than the default.
    bool StoresBevelStyle() const { return !FStyle.OwnerStyle && FStyle.Style != TCtrlStyle::btsFlat; }
    TStyleClass StyleClass() const override { return &IsOfStyleClass<TRuvCustomGroupBox>; }

    TBiDiMode BiDiMode() const { return FBiDiMode; }
    void SetBiDiMode(TBiDiMode mode);
    bool UseRightToLeftAlignment() const { return FBiDiMode == TBiDiMode::RightToLeft; }
    bool UseRightToLeftReading() const { return FBiDiMode != TBiDiMode::LeftToRight; }

    // Below the caption's line, inside the frame.
    RECT ClientRect() override;
    void WndProc(TMessage& message) override;

protected:
    void Paint() override;
    virtual void BiDiModeChanged() { Invalidate(); }
    bool DialogChar(wchar_t key) override;
    void TextChanged() override;
    void Ctl3DChanged() override;
    void BoundsChanged() override;
    // The height of "0" in the control's font.
    int LineHeight();

private:
    void PaintThemed();
    void PaintFramed();
    TStyleSlot FStyle{TCtrlStyle::btsFlat};
    TBiDiMode FBiDiMode = TBiDiMode::LeftToRight;
};

class TRuvCustomRadioGroup;

// One button of a radio group; the group makes, owns and places it.
class TRuvGroupButton : public TRuvCustomRadioButton {
public:
    explicit TRuvGroupButton(TRuvCustomRadioGroup& group);
    ~TRuvGroupButton() override;

    void Click() override;
    // Right to left puts the circle on the right of the caption.
    TBiDiMode BiDiMode() const { return FBiDiMode; }
    void SetBiDiMode(TBiDiMode mode) {
        FBiDiMode = mode;
        SetAlignment(mode == TBiDiMode::RightToLeft ? TAlignment::RightJustify : TAlignment::LeftJustify);
    }

protected:
    void KeyPress(wchar_t& key) override;
    void KeyDown(WORD& key, TShiftState shift) override;

private:
    TRuvCustomRadioGroup& FGroup;
    TBiDiMode FBiDiMode = TBiDiMode::LeftToRight;
    bool FInClick = false;
};

class TRuvCustomRadioGroup : public TRuvCustomGroupBox {
public:
    explicit TRuvCustomRadioGroup(TComponent* owner);
    ~TRuvCustomRadioGroup() override;

    // Every change of the items re-makes the buttons.
    TStringList& Items() { return FItems; }
    void SetItems(const TStrings& items);
    // -1: none checked.
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int index);
    // 1 to 16.
    int Columns() const { return FColumns; }
    void SetColumns(int columns);
    // The style of every button.
    TCtrlStyle BtnStyle() const { return FBtnStyle; }
    void SetBtnStyle(TCtrlStyle style);

    int ButtonCount() const { return int(FButtons.size()); }
    TRuvGroupButton& Button(int index) const { return *FButtons.at(size_t(index)); }

    // Whether the buttons may change the choice; asked before a click or a key acts.
    virtual bool AllowsChange() { return true; }

    // Applies stored settings in one go: the properties are taken as they stand (an index beyond the
    // items too), then the buttons are made and placed once.
    void LoadProperties(const std::function<void(TRuvCustomRadioGroup& group)>& apply);
    bool Reading() const { return FReading; }

    // Places the buttons in columns inside the frame.
    void LayOutButtons();
    // A click on the group itself, outside its buttons, is no choice: only the buttons raise OnClick.
    void Click() override {}

protected:
    void EnabledChanged() override;
    void FontChanged() override;
    void BoundsChanged() override;
    void BiDiModeChanged() override;
    // The buttons' keys come here after their own handling.
    // Both run the group's own key events; the arrow keys move to the previous or next button.
    virtual void GroupKeyPress(wchar_t& key);
    virtual void GroupKeyDown(WORD& key, TShiftState shift);

private:
    friend class TRuvGroupButton;
    void ItemsChanged();
    void SyncButtons();
    void AdjustButtonCount(int count);
    void ButtonClicked(TControl& sender);

    TStringList FItems;
    std::vector<TRuvGroupButton*> FButtons; // owned as components, in item order
    int FItemIndex = -1;
    int FColumns = 1;
    TCtrlStyle FBtnStyle = TCtrlStyle::btsSimple;
    bool FReading = false;
    bool FUpdating = false;
};
