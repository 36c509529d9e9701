// The variables of a verification group. Each has a read, a write and a reset after every run.
#pragma once

#include "importer/model/Value.h"
#include "runtime/String.h"

class TDataSet;

class TInstructionVar {
public:
    explicit TInstructionVar(String name) : FName(std::move(name)) {}
    virtual ~TInstructionVar() = default;
    const String& Name() const noexcept { return FName; }
    virtual TValue Read() const = 0;
    virtual void Write(const TValue& value) = 0;
    virtual void Reset() {}

private:
    String FName;
};

// "#", the group's own "#..." variables and the shared constants.
class TTInstructionVariantVar : public TInstructionVar {
public:
    using TInstructionVar::TInstructionVar;
    TTInstructionVariantVar(String name, TValue value) : TInstructionVar(std::move(name)), FValue(std::move(value)) {}
    TValue Read() const override { return FValue; }
    const TValue& Value() const noexcept { return FValue; }
    void Write(const TValue& value) override { FValue = value; }
    void Reset() override { FValue = TValue(); }

private:
    TValue FValue;
};

// "#EFS": the fields marked in error, changed only through "F+" and "F-".
class TInstructionFieldsVar : public TInstructionVar {
public:
    using TInstructionVar::TInstructionVar;
    TValue Read() const override;
    void Write(const TValue& value) override;
};

// "#MSG": the current row's messages.
class TInstructionErrMsgVar : public TInstructionVar {
public:
    TInstructionErrMsgVar(String name, TDataSet* dataSet) : TInstructionVar(std::move(name)), FDataSet(dataSet) {}
    TValue Read() const override;
    void Write(const TValue& value) override;

private:
    TDataSet* FDataSet;
};
