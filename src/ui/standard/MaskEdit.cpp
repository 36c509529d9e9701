#include "ui/standard/MaskEdit.h"

#include <algorithm>

namespace {
wchar_t Upper(wchar_t c) { return wchar_t(uintptr_t(::CharUpperW(LPWSTR(uintptr_t(c))))); }
wchar_t Lower(wchar_t c) { return wchar_t(uintptr_t(::CharLowerW(LPWSTR(uintptr_t(c))))); }
} // namespace

TMaskEdit::TMaskEdit(TComponent* owner) : TEdit(owner) {}

void TMaskEdit::SetEditMask(StringView mask) {
    String text = Text();
    FEditMask = String(mask);
    FSlots.clear();
    FKeepLiterals = true;
    FBlank = L'_';
    // The last two fields, when present, are one character each: keep literals, blank character.
    String body(mask);
    auto field = [&](bool blankField) {
        size_t semi = body.find_last_of(L';');
        if (semi == String::npos || body.size() - semi != 2 || (semi > 0 && body[semi - 1] == L'\\')) return false;
        if (blankField)
            FBlank = body.back();
        else
            FKeepLiterals = body.back() != L'0';
        body.erase(semi);
        return true;
    };
    if (field(true) && !field(false)) { // one field only: it was the literals flag
        FKeepLiterals = FBlank != L'0';
        FBlank = L'_';
    }
    TCase mode = TCase::None;
    for (size_t i = 0; i < body.size(); ++i) {
        wchar_t m = body[i];
        auto add = [&](TSlotKind kind, bool required) { FSlots.push_back({kind, required, mode, 0}); };
        switch (m) {
        case L'0': add(TSlotKind::Digit, true); break;
        case L'9': add(TSlotKind::Digit, false); break;
        case L'#': add(TSlotKind::DigitOrSign, false); break;
        case L'L': add(TSlotKind::Letter, true); break;
        case L'l': add(TSlotKind::Letter, false); break;
        case L'A': add(TSlotKind::AlphaNum, true); break;
        case L'a': add(TSlotKind::AlphaNum, false); break;
        case L'C': add(TSlotKind::Any, true); break;
        case L'c': add(TSlotKind::Any, false); break;
        case L'!': break;
        case L'>':
            if (i + 1 < body.size() && body[i + 1] == L'<') {
                mode = TCase::None;
                ++i;
            } else {
                mode = TCase::Upper;
            }
            break;
        case L'<': mode = TCase::Lower; break;
        case L'\\':
            if (i + 1 < body.size()) FSlots.push_back({TSlotKind::Literal, false, mode, body[++i]});
            break;
        case L'_': FSlots.push_back({TSlotKind::Literal, false, mode, L' '}); break;
        default: FSlots.push_back({TSlotKind::Literal, false, mode, m}); break;
        }
    }
    // An editable position is needed for a mask to mean anything.
    if (std::none_of(FSlots.begin(), FSlots.end(), [](const TSlot& s) { return s.Kind != TSlotKind::Literal; }))
        FSlots.clear();
    if (!IsMasked()) {
        FCells.clear();
        StoreText(text);
        if (FHandle) ::SetWindowTextW(FHandle, text.c_str());
        return;
    }
    SetMaxLength(int(FSlots.size()));
    Show(Fill(text), 0);
}

bool TMaskEdit::Fits(const TSlot& slot, wchar_t& c) const {
    switch (slot.Kind) {
    case TSlotKind::Literal: return false;
    case TSlotKind::Digit:
        if (c < L'0' || c > L'9') return false;
        break;
    case TSlotKind::DigitOrSign:
        if ((c < L'0' || c > L'9') && c != L'+' && c != L'-') return false;
        break;
    case TSlotKind::Letter:
        if (!::IsCharAlphaW(c)) return false;
        break;
    case TSlotKind::AlphaNum:
        if (!::IsCharAlphaNumericW(c)) return false;
        break;
    case TSlotKind::Any:
        if (c < L' ') return false;
        break;
    }
    if (slot.Case == TCase::Upper) c = Upper(c);
    if (slot.Case == TCase::Lower) c = Lower(c);
    return true;
}

std::vector<wchar_t> TMaskEdit::Fill(StringView text) const {
    std::vector<wchar_t> cells(FSlots.size(), 0);
    // A text with the literals in their places fills position by position; one without them fills
    // the editable positions in turn.
    const bool withLiterals = text.size() == FSlots.size();
    size_t t = 0;
    for (size_t i = 0; i < FSlots.size() && t < text.size(); ++i) {
        if (FSlots[i].Kind == TSlotKind::Literal) {
            if (withLiterals) ++t;
            continue;
        }
        wchar_t c = text[t++];
        if (c != FBlank && c != L' ' && Fits(FSlots[i], c)) cells[i] = c;
    }
    return cells;
}

String TMaskEdit::EditText() const {
    String text;
    for (size_t i = 0; i < FSlots.size(); ++i)
        text += FSlots[i].Kind == TSlotKind::Literal ? FSlots[i].Literal : FCells[i] ? FCells[i] : FBlank;
    return text;
}

String TMaskEdit::WindowText() const {
    if (!IsMasked()) return TEdit::WindowText();
    // Blank positions read as spaces; without kept literals only the editable positions count.
    String text;
    for (size_t i = 0; i < FSlots.size(); ++i) {
        if (FSlots[i].Kind == TSlotKind::Literal) {
            if (FKeepLiterals) text += FSlots[i].Literal;
        } else {
            text += FCells[i] ? FCells[i] : L' ';
        }
    }
    while (!text.empty() && text.back() == L' ') text.pop_back();
    return text;
}

void TMaskEdit::Show(std::vector<wchar_t> cells, int caret) {
    FCells = std::move(cells);
    if (!IsMasked()) return;
    String shown = EditText();
    StoreText(shown);
    if (!FHandle) return;
    ::SetWindowTextW(FHandle, shown.c_str());
    ::SendMessageW(FHandle, EM_SETSEL, WPARAM(caret), LPARAM(caret));
}

void TMaskEdit::TextChanged() {
    if (!IsMasked()) return TEdit::TextChanged();
    Show(Fill(Caption()), 0);
}

void TMaskEdit::HandleCreated() {
    TEdit::HandleCreated();
    if (IsMasked()) Show(FCells, 0);
}

int TMaskEdit::NextSlot(int from, int step) const {
    for (int i = from; i >= 0 && i < int(FSlots.size()); i += step)
        if (FSlots[size_t(i)].Kind != TSlotKind::Literal) return i;
    return -1;
}

void TMaskEdit::TypeChar(wchar_t c) {
    DWORD start = 0, end = 0;
    ::SendMessageW(FHandle, EM_GETSEL, WPARAM(&start), LPARAM(&end));
    std::vector<wchar_t> cells = FCells;
    for (DWORD i = start; i < end && i < cells.size(); ++i) cells[i] = 0; // typing replaces the selection
    int at = NextSlot(int(start), 1);
    if (at < 0 || !Fits(FSlots[size_t(at)], c)) {
        ::MessageBeep(MB_OK);
        return;
    }
    cells[size_t(at)] = c;
    const int next = NextSlot(at + 1, 1);
    Show(std::move(cells), next < 0 ? at + 1 : next);
}

void TMaskEdit::Erase(bool backward) {
    DWORD start = 0, end = 0;
    ::SendMessageW(FHandle, EM_GETSEL, WPARAM(&start), LPARAM(&end));
    std::vector<wchar_t> cells = FCells;
    int caret = int(start);
    if (end > start) {
        for (DWORD i = start; i < end && i < cells.size(); ++i) cells[i] = 0;
    } else {
        int at = backward ? NextSlot(int(start) - 1, -1) : NextSlot(int(start), 1);
        if (at < 0) return;
        cells[size_t(at)] = 0;
        caret = backward ? at : at + 1;
    }
    Show(std::move(cells), caret);
}

void TMaskEdit::ValidateEdit() {
    for (size_t i = 0; i < FSlots.size(); ++i)
        if (FSlots[i].Required && !FCells[i]) {
            if (FHandle) ::SendMessageW(FHandle, EM_SETSEL, WPARAM(i), LPARAM(i));
            throw EMaskError(L"输入的值不完整或无效，请改正，或按 Esc 键放弃修改");
        }
}

void TMaskEdit::WndProc(TMessage& m) {
    if (IsMasked() && FHandle) {
        switch (m.Msg) {
        case WM_CHAR: {
            wchar_t c = wchar_t(m.WParam);
            if (TakeSwallowedChar()) return;
            KeyPress(c);
            if (c == VK_BACK) return Erase(true);
            if (c >= L' ') TypeChar(c);
            if (c == 0 || c >= L' ') return;
            break; // control characters: the edit's own (Ctrl+C, Ctrl+V come as messages)
        }
        case WM_KEYDOWN:
            if (m.WParam == VK_DELETE) {
                WORD key = VK_DELETE;
                KeyDown(key, KeyboardShiftState());
                if (key) Erase(false);
                return;
            }
            break;
        case WM_CLEAR: Erase(false); return;
        case WM_CUT: {
            TMessage copy{WM_COPY, 0, 0, 0};
            TEdit::WndProc(copy);
            Erase(false);
        }
            return;
        case WM_PASTE: {
            if (!::OpenClipboard(FHandle)) return;
            String text;
            if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT))
                if (auto* p = static_cast<const wchar_t*>(::GlobalLock(data))) {
                    text.assign(p, wcsnlen(p, ::GlobalSize(data) / sizeof(wchar_t)));
                    ::GlobalUnlock(data);
                }
            ::CloseClipboard();
            for (wchar_t c : text) TypeChar(c);
            return;
        }
        case WM_UNDO:
        case EM_UNDO: return; // the window's own undo would break the mask
        }
    }
    TEdit::WndProc(m);
}
