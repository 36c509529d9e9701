// The rules of the operators, once for the check pass of the parser (typed, integers kept apart from
// floats) and once for the evaluator (integers arrive as floats). In both the left operand receives the
// result. A boolean in arithmetic counts as -1 (True) or 0 (False); a date minus a date is the number of
// whole days between them.
#pragma once

#include "server/formula/SyntaxCommon.h"

// The check pass: 0, or 152 when the operand types do not fit the operation.
int CheckOperation(int operation, TCommonData& left, const TCommonData& right);
int CheckNegate(TCommonData& value);
int CheckNot(TCommonData& value);

// The run-time rule; operands of other types leave the left operand as it is. A range sum or an unknown
// operation raises an Exception with an empty message.
void RunOperation(int operation, TCommonData& left, const TCommonData& right);
void RunNegate(TCommonData& value);
void RunNot(TCommonData& value);
