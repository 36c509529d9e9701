// The system's multi-line edit. Lines are the text's lines as broken by CR LF (not by wrapping);
// without WantTabs and WantReturns, Tab and Enter go to the form as dialog keys.
#pragma once

#include <memory>

#include "runtime/Strings.h"
#include "ui/standard/Edit.h"

enum class TScrollStyle { None, Horizontal, Vertical, Both };

class TMemo : public TEdit {
public:
    explicit TMemo(TComponent* owner);
    ~TMemo() override;

    TStrings& Lines();
    void SetWordWrap(bool value);
    void SetWantTabs(bool value) { FWantTabs = value; }
    bool WantReturns() const { return FWantReturns; }
    void SetWantReturns(bool value);
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle value);

    void WndProc(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;

private:
    class TMemoLines;
    std::unique_ptr<TMemoLines> FLines;
    bool FWordWrap = true, FWantTabs = false, FWantReturns = true;
    TScrollStyle FScrollBars = TScrollStyle::None;
};
