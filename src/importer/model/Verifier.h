// Row verifiers: each checks the current row of its data set.
#pragma once

#include "runtime/String.h"

class TDataSet;

class TVerifier {
public:
    explicit TVerifier(TDataSet* dataSet) : FDataSet(dataSet) {}
    virtual ~TVerifier() = default;
    TVerifier(const TVerifier&) = delete;
    TVerifier& operator=(const TVerifier&) = delete;

    virtual bool Verify() = 0;

protected:
    TDataSet* FDataSet;
};

// The field-by-field check of a row under the column order of its top category.
class TFormatVerifier : public TVerifier {
public:
    using TVerifier::TVerifier;
    bool Verify() override;

    const String& MsgFormatError() const noexcept { return FMsgFormatError; }
    void SetMsgFormatError(String text) { FMsgFormatError = std::move(text); }
    const String& MsgScaleFormatError() const noexcept { return FMsgScaleFormatError; }
    void SetMsgScaleFormatError(String text) { FMsgScaleFormatError = std::move(text); }

private:
    String FMsgFormatError = L"字段格式错误，或基础数据参考无效";
    String FMsgScaleFormatError = L"字段数值长度或者精度超出范围";
};
