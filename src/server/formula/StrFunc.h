// The text functions that a mapping script host adds to its own parser.
#pragma once

#include "server/formula/SyntaxListener.h"

class TStrFunc : public TCustomSyntaxFunctionListener {
public:
    TStrFunc();
    int Execute(AnsiView name, std::span<TSyntaxData* const> args, bool checkOnly, TCommonData& result) override;
    int ExecuteFunction(const TSyntaxFunction& f, std::span<TSyntaxData* const> args, bool checkOnly,
                        TCommonData& result) override;
};
