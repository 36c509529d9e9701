// The standard function library that every parser sees (registered globally at start-up).
#pragma once

#include "server/formula/SyntaxListener.h"

class TSyntaxCommonFunctionListener : public TCustomSyntaxFunctionListener {
public:
    TSyntaxCommonFunctionListener();
    int Execute(AnsiView name, std::span<TSyntaxData* const> args, bool checkOnly, TCommonData& result) override;
    int ExecuteFunction(const TSyntaxFunction& f, std::span<TSyntaxData* const> args, bool checkOnly,
                        TCommonData& result) override;
};

// Helpers for providers: reading arguments by type. Each answers false when the argument does not fit.
namespace formula {
bool ArgNumber(const TCommonData& arg, long double& out);
bool ArgWhole(const TCommonData& arg, int32_t& out);
bool ArgText(const TCommonData& arg, AnsiView& out);
bool ArgDate(const TCommonData& arg, double& out);
void SetResult(TCommonData& result, int type);
} // namespace formula
