// Function descriptions and the contract of function providers. A provider describes its functions in a
// TSyntaxFunctions table and runs them in Execute; the parser and the evaluator find them by name.
#pragma once

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "runtime/Interface.h"
#include "server/formula/SyntaxCommon.h"

// Result codes of Execute (the parser's own codes).
inline constexpr int SyntaxOk = 0;
inline constexpr int SyntaxUnknownFunction = 201;
inline constexpr int SyntaxBadArguments = 202;

struct TSyntaxFunctionParam {
    AnsiString Name;
    String Caption;         // shown to users
    int DataType = sdtNone; // the type the argument must have; sdtNone takes anything
    bool Optional = false;
    bool Raw = false; // a string argument may be written as bare characters
};

class TSyntaxFunction {
public:
    TSyntaxFunction(AnsiView name, StringView caption) : Name(name), Caption(caption) {}
    TSyntaxFunctionParam& AddParam(AnsiView name, StringView caption, bool raw, bool optional, int dataType);
    int ParamCount() const { return int(FParams.size()); }
    const TSyntaxFunctionParam& Param(int i) const { return *FParams[size_t(i)]; }

    AnsiString Name;
    String Caption;
    String Help;
    int ResultType = sdtNone;
    bool Variadic = false;
    int Tag = 0; // the provider's own number for the function

private:
    std::vector<std::unique_ptr<TSyntaxFunctionParam>> FParams;
};

// An owning list of functions with a hash of the upper-cased names. Lookups allocate nothing.
class TSyntaxFunctions {
public:
    TSyntaxFunctions() = default;
    TSyntaxFunctions(const TSyntaxFunctions&) = delete;
    TSyntaxFunctions& operator=(const TSyntaxFunctions&) = delete;

    // Nothing when a function of that name (in any letter case) is already present.
    TSyntaxFunction* AddFunction(AnsiView name, StringView caption);
    void RemoveFunction(AnsiView name);
    TSyntaxFunction* FindFunction(AnsiView name) const;
    int Count() const { return int(FList.size()); }
    TSyntaxFunction& Item(int i) const { return *FList[size_t(i)]; }

private:
    static constexpr size_t BucketCount = 256;
    std::vector<std::unique_ptr<TSyntaxFunction>> FList;
    std::array<std::vector<TSyntaxFunction*>, BucketCount> FBuckets;
};

class ISyntaxFunctionListener : public IUnknown {
public:
    virtual TSyntaxFunctions& GetFunctions() = 0;
    virtual bool HasFunction(AnsiView name) = 0;
    virtual TSyntaxFunction* GetFunction(AnsiView name) = 0;
    // 0 on success, 201 for an unknown name, 202 for unfitting arguments. With checkOnly the provider sets
    // at least the result type and has no side effect.
    virtual int Execute(AnsiView name, std::span<TSyntaxData* const> args, bool checkOnly, TCommonData& result) = 0;
    // A text of the provider's own for an error code; empty when it has none.
    virtual String GetErrorText(int code) = 0;
    // Runs `f`, a function of this provider's own table, as Execute runs it by its name; a caller that
    // found the function already spares the provider a second lookup.
    virtual int ExecuteFunction(const TSyntaxFunction& f, std::span<TSyntaxData* const> args, bool checkOnly,
                                TCommonData& result) {
        return Execute(f.Name, args, checkOnly, result);
    }
};
VT_UUID(ISyntaxFunctionListener, "57D00B02-5680-48E4-832A-58765428084E")

// The base of providers: they fill the table in their constructor and override Execute. What HasFunction
// and GetFunction answer changes only with the table.
class TCustomSyntaxFunctionListener : public ComObject<ISyntaxFunctionListener> {
public:
    TSyntaxFunctions& GetFunctions() override { return FFunctions; }
    bool HasFunction(AnsiView name) override { return FFunctions.FindFunction(name) != nullptr; }
    TSyntaxFunction* GetFunction(AnsiView name) override { return FFunctions.FindFunction(name); }
    int Execute(AnsiView, std::span<TSyntaxData* const>, bool, TCommonData&) override { return SyntaxOk; }
    String GetErrorText(int) override { return {}; }

protected:
    TSyntaxFunctions FFunctions;
};

// A number that moves on whenever any function table or provider list changes (functions added or
// removed, providers registered, a parser made, given providers or ended). A name resolved to its provider
// and function stays resolved while the number stands still.
uint32_t FunctionsVersion();
void NoteFunctionsChanged();

// The providers that every parser sees, after its own.
void RegisterFunctionListener(ISyntaxFunctionListener* listener);
void UnregisterFunctionListener(ISyntaxFunctionListener* listener);
const std::vector<Ref<ISyntaxFunctionListener>>& GlobalFunctionListeners();

// Start-up and end of the formula library: the global list and the standard function library in it.
void StartFormulaLibrary();
void StopFormulaLibrary();
