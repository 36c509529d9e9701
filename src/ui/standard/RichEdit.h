// The system's rich edit, as a memo for longer texts (logs, descriptions); the library behind it is
// loaded when the first one is made.
#pragma once

#include "ui/standard/Memo.h"

class TRichEdit : public TMemo {
public:
    explicit TRichEdit(TComponent* owner);

    // Appends a line and shows it (the end of a log).
    void AppendLine(StringView text);

protected:
    void CreateParams(TCreateParams& params) override;
    void HandleCreated() override;
};
