// What the text engine's pages have in common: the edit for column positions, the separator lists and
// the file-name check.
#pragma once

#include "controls/ComboBox.h"
#include "controls/VyxControls.h"
#include "runtime/String.h"
#include "ui/standard/Label.h"

// Column positions: digits and the commas that part them.
class TPositionsEdit : public TRuvCustomEdit {
public:
    using TRuvCustomEdit::TRuvCustomEdit;
    bool IsValidChar(const TTypedAt& at, wchar_t key) override;

protected:
    bool FiltersPaste() override { return true; }
};

// The row and column lists get the nine separator names, the quote list the three quotes.
void FillSeparatorLists(TVyxComboBox& row, TVyxComboBox& column, TVyxComboBox& quote);
// What the file dialogs of both pages offer.
extern const wchar_t* const TextFileFilter;

// The first character from the third on that a file name may not hold, or -1.
int BadFileNameChar(StringView path);
// The full form of a path, or the text itself when the system cannot expand it.
String FullPath(StringView path);
extern const wchar_t* const BadFileNameMessage;
