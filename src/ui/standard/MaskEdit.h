// An edit whose text follows a mask: "mask;keep literals;blank character", as "!9999/99/99;1;_".
// Mask characters: 0 digit, 9 optional digit, # optional digit or sign, L letter, l optional
// letter, A letter or digit, a optional one, C any character, c optional one; > upper case and
// < lower case from here (<> neither); \ takes the next character as it stands; : / _ stand for
// themselves (_ as a blank); ! is accepted and changes nothing. Typing fills the positions left to
// right, skipping the literals; Backspace and Delete blank positions. Whoever takes the text
// (an editor writing back, a form's OK) calls ValidateEdit, which raises for a required position
// left blank and puts the caret there.
#pragma once

#include <vector>

#include "ui/standard/Edit.h"

VT_EXCEPTION(EMaskError, Exception);

class TMaskEdit : public TEdit {
public:
    explicit TMaskEdit(TComponent* owner);

    void SetEditMask(StringView mask);
    bool IsMasked() const { return !FSlots.empty(); }
    // The text as shown, with literals and blank characters.
    String EditText() const;
    // Raises EMaskError when a required position is blank.
    void ValidateEdit();

    void WndProc(TMessage& message) override;

protected:
    void HandleCreated() override;
    String WindowText() const override;
    void TextChanged() override;

private:
    enum class TSlotKind { Literal, Digit, DigitOrSign, Letter, AlphaNum, Any };
    enum class TCase { None, Upper, Lower };
    struct TSlot {
        TSlotKind Kind;
        bool Required;
        TCase Case;
        wchar_t Literal; // for literals
    };
    bool Fits(const TSlot& slot, wchar_t& c) const;
    // Takes the characters of each position (0 = blank) and shows them with the caret there.
    void Show(std::vector<wchar_t> cells, int caret);
    int NextSlot(int from, int step) const;
    void TypeChar(wchar_t c);
    void Erase(bool backward);
    std::vector<wchar_t> Fill(StringView text) const;

    String FEditMask;
    std::vector<TSlot> FSlots;
    std::vector<wchar_t> FCells; // one per position of the mask; 0 where blank
    bool FKeepLiterals = true;
    wchar_t FBlank = L'_';
};
