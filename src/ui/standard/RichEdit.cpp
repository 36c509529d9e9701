#include "ui/standard/RichEdit.h"

#include <richedit.h>

TRichEdit::TRichEdit(TComponent* owner) : TMemo(owner) {
    static const HMODULE library = ::LoadLibraryW(L"riched20.dll"); // kept for the life of the process
    if (!library) RaiseLastOSError(L"加载 riched20.dll");
}

void TRichEdit::CreateParams(TCreateParams& p) {
    TMemo::CreateParams(p);
    p.SystemClass = RICHEDIT_CLASSW;
}

void TRichEdit::HandleCreated() {
    ::SendMessageW(FHandle, EM_SETEVENTMASK, 0, ENM_CHANGE); // EN_CHANGE as an edit sends it
    TMemo::HandleCreated();
}

void TRichEdit::AppendLine(StringView text) {
    const int length = ::GetWindowTextLengthW(Handle());
    String line = (length ? L"\r\n" : L"") + String(text);
    ::SendMessageW(FHandle, EM_SETSEL, WPARAM(length), LPARAM(length));
    ::SendMessageW(FHandle, EM_REPLACESEL, FALSE, LPARAM(line.c_str()));
    ::SendMessageW(FHandle, EM_SCROLLCARET, 0, 0);
}
