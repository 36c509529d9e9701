#include "ui/standard/Memo.h"

#include <vector>

// The lines over the memo's text: every change is a change of the whole text, which keeps the
// lines and the window's text one thing.
class TMemo::TMemoLines : public TStrings {
public:
    explicit TMemoLines(TMemo& memo) : FMemo(memo) {}

    int Count() const override { return int(Split().size()); }
    String Get(int index) const override {
        auto lines = Split();
        if (index < 0 || index >= int(lines.size())) RaiseIndexError(index);
        return lines[size_t(index)];
    }
    void* GetObject(int) const override { return nullptr; }
    void SetObject(int, void*) override {}
    void InsertObject(int index, StringView s, void*) override {
        auto lines = Split();
        if (index < 0 || index > int(lines.size())) RaiseIndexError(index);
        lines.insert(lines.begin() + index, String(s));
        Join(lines);
    }
    void Delete(int index) override {
        auto lines = Split();
        if (index < 0 || index >= int(lines.size())) RaiseIndexError(index);
        lines.erase(lines.begin() + index);
        Join(lines);
    }
    void Clear() override { FMemo.SetText(L""); }
    void SetText(StringView text) override {
        // The window shows CR LF line breaks only.
        String t;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == L'\r' || text[i] == L'\n') {
                t += L"\r\n";
                if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
            } else {
                t += text[i];
            }
        }
        FMemo.SetText(t);
    }

private:
    std::vector<String> Split() const {
        std::vector<String> lines;
        String text = FMemo.Text();
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find_first_of(L"\r\n", start);
            if (end == String::npos) end = text.size();
            lines.push_back(text.substr(start, end - start));
            if (end < text.size() && text[end] == L'\r' && end + 1 < text.size() && text[end + 1] == L'\n') ++end;
            start = end + 1;
        }
        return lines;
    }
    void Join(const std::vector<String>& lines) {
        String t;
        for (size_t i = 0; i < lines.size(); ++i) t += lines[i] + (i + 1 < lines.size() ? L"\r\n" : L"");
        FMemo.SetText(t);
    }
    TMemo& FMemo;
};

TMemo::TMemo(TComponent* owner) : TEdit(owner), FLines(std::make_unique<TMemoLines>(*this)) {
    SetBounds(0, 0, 185, 89);
    SetAutoSelect(false);
}

TMemo::~TMemo() = default;

TStrings& TMemo::Lines() { return *FLines; }

void TMemo::CreateParams(TCreateParams& p) {
    TEdit::CreateParams(p);
    p.Style &= ~ES_AUTOHSCROLL;
    p.Style |= ES_MULTILINE | ES_AUTOVSCROLL;
    if (FWantReturns) p.Style |= ES_WANTRETURN;
    if (!FWordWrap) p.Style |= ES_AUTOHSCROLL;
    if (FScrollBars == TScrollStyle::Vertical || FScrollBars == TScrollStyle::Both) p.Style |= WS_VSCROLL;
    if (FScrollBars == TScrollStyle::Horizontal || FScrollBars == TScrollStyle::Both) p.Style |= WS_HSCROLL;
}

void TMemo::SetWordWrap(bool value) {
    if (value == FWordWrap) return;
    FWordWrap = value;
    RecreateWnd();
}

void TMemo::SetWantReturns(bool value) {
    if (value == FWantReturns) return;
    FWantReturns = value;
    RecreateWnd();
}

void TMemo::SetScrollBars(TScrollStyle value) {
    if (value == FScrollBars) return;
    FScrollBars = value;
    RecreateWnd();
}

void TMemo::WndProc(TMessage& m) {
    if (m.Msg == WM_GETDLGCODE) {
        TEdit::WndProc(m);
        m.Result &= ~(DLGC_WANTALLKEYS | DLGC_WANTTAB);
        if (FWantTabs) m.Result |= DLGC_WANTTAB;
        if (FWantReturns && m.WParam == VK_RETURN) m.Result |= DLGC_WANTMESSAGE;
        return;
    }
    TEdit::WndProc(m);
}
