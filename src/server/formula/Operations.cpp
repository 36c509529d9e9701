/*
 * Applies the operators to typed values, with the left operand as accumulator. The Check functions
 * keep integers and floats apart and return a code on a type mismatch; the Run functions expect
 * integers to be floats already and skip operands that don't fit. Both sides share Arithmetic,
 * Decide and DaysBetween, so a change to the tolerance or to division by zero reaches both. An
 * arithmetic result is null only when both operands are null, which is why that flag is read
 * before the left operand is overwritten.
 */
#include "server/formula/Operations.h"

#include <cmath>
#include <cstring>

#include "runtime/Exception.h"
#include "server/formula/Niporlan.h"

namespace {
constexpr int TypeMismatch = 152;

bool IsArithmetic(int op) { return op == opAdd || op == opSubtract || op == opMultiply || op == opDivide; }
// opNothing (8) lies between opEqual (7) and opNotEqual (9), so equality is tested apart from the
// range 9 to 13.
bool IsComparison(int op) { return op == opEqual || (op >= opNotEqual && op <= opLessEqual); }

// A number as the arithmetic sees it; a boolean is -1 or 0.
bool NumberOf(const TCommonData& v, long double& out, bool& isFloat) {
    switch (v.DataType) {
    case sdtInteger: out = v.AsInteger, isFloat = false; return true;
    case sdtFloat: out = v.AsFloat, isFloat = true; return true;
    case sdtBoolean: out = v.AsBoolean ? -1 : 0, isFloat = false; return true;
    // The outputs stay unset here, so callers must test the return value before using them.
    default: return false;
    }
}

long double Arithmetic(int op, long double a, long double b) {
    switch (op) {
    case opAdd: return a + b;
    case opSubtract: {
        const long double r = a - b;
        // A difference below the tolerance becomes exactly 0, so rounding residue doesn't survive
        // a subtraction. Sums are not adjusted this way.
        return std::fabs(r) < FormulaTolerance ? 0 : r;
    }
    case opMultiply: return a * b;
    // Dividing by zero, or by anything within the tolerance of it, gives 0 instead of an error or
    // infinity. The default stands for opDivide, as callers have already tested IsArithmetic.
    default: return std::fabs(b) < FormulaTolerance ? 0 : a / b;
    }
}

// Results outside 32 bits turn into floats instead of wrapping: 2000000000 + 2000000000 is stored
// as the float 4000000000.
void SetInteger64(TCommonData& v, int64_t n) {
    v.IsNull = false;
    if (n >= INT32_MIN && n <= INT32_MAX)
        v.DataType = sdtInteger, v.AsInteger = int32_t(n);
    else
        v.DataType = sdtFloat, v.AsFloat = (long double)n;
}

// Turns a three-way result, negative, zero or positive, into the operator's answer. The default is
// opLessEqual, so the operation must have passed IsComparison.
bool Decide(int op, int c) {
    switch (op) {
    case opEqual: return c == 0;
    case opNotEqual: return c != 0;
    case opGreater: return c > 0;
    case opLess: return c < 0;
    case opGreaterEqual: return c >= 0;
    default: return c <= 0;
    }
}

// Values closer than the tolerance count as equal, which makes =, >= and <= all true for them.
int Sign(long double d) { return std::fabs(d) < FormulaTolerance ? 0 : d < 0 ? -1 : 1; }

// Each date loses its fraction before the subtraction: 2.25 and 1.75 are one day apart, although
// their difference is just 0.5.
double DaysBetween(const TCommonData& a, const TCommonData& b) { return std::trunc(a.AsDate) - std::trunc(b.AsDate); }

int CheckComparison(int op, TCommonData& left, const TCommonData& right) {
    const int lt = left.DataType, rt = right.DataType;
    int c;
    if (lt == sdtBoolean || rt == sdtBoolean) {
        // Booleans can be tested for equality but have no order, so True > False is a mismatch.
        if (lt != rt || (op != opEqual && op != opNotEqual)) return TypeMismatch;
        c = (left.AsBoolean != 0) == (right.AsBoolean != 0) ? 0 : 1;
    } else if (lt == sdtString || rt == sdtString) {
        if (lt != rt) return TypeMismatch;
        c = left.AsString.compare(right.AsString); // bytes compare unsigned, letter case kept
    } else if (lt == sdtDate || rt == sdtDate) {
        if (lt != rt) return TypeMismatch;
        c = Sign((long double)left.AsDate - right.AsDate);
    } else if (left.IsNumeric() && right.IsNumeric()) {
        // Two integers are compared directly, without the tolerance and without a subtraction that
        // could overflow.
        if (lt == sdtInteger && rt == sdtInteger)
            c = left.AsInteger < right.AsInteger ? -1 : left.AsInteger > right.AsInteger ? 1 : 0;
        else
            c = Sign((lt == sdtInteger ? left.AsInteger : left.AsFloat) -
                     (rt == sdtInteger ? right.AsInteger : right.AsFloat));
    } else {
        return TypeMismatch;
    }
    // The left operand is written last, so a mismatch returns with it unchanged.
    left.SetBoolean(Decide(op, c));
    return 0;
}

int CheckArithmetic(int op, TCommonData& left, const TCommonData& right) {
    const bool bothNull = left.IsNull && right.IsNull;
    if (left.DataType == sdtString || right.DataType == sdtString) {
        if (left.DataType != right.DataType || op != opAdd) return TypeMismatch;
        left.AsString += right.AsString;
    } else if (left.DataType == sdtDate || right.DataType == sdtDate) {
        if (left.DataType != right.DataType || op != opSubtract) return TypeMismatch;
        SetInteger64(left, int64_t(DaysBetween(left, right)));
    } else {
        long double a, b;
        bool fa, fb;
        if (!NumberOf(left, a, fa) || !NumberOf(right, b, fb)) return TypeMismatch;
        if (fa || fb) {
            left.SetFloat(Arithmetic(op, a, b));
        } else if (op != opDivide) {
            // Both operands are 32-bit integers or -1 and 0 here, so neither sum, difference nor
            // product can overflow 64 bits.
            const int64_t x = int64_t(a), y = int64_t(b);
            SetInteger64(left, op == opAdd ? x + y : op == opSubtract ? x - y : x * y);
        } else if (b == 0) {
            SetInteger64(left, 0);
        } else {
            const long double q = a / b;
            const long double whole = std::round(q);
            // The type of an integer division depends on its value: 6 / 3 gives the integer 2, 7 /
            // 2 the float 3.5. A whole quotient beyond 32 bits, such as -2147483648 / -1, stays a
            // float.
            if (std::fabs(q - whole) < FormulaTolerance && whole <= INT32_MAX && whole >= INT32_MIN)
                SetInteger64(left, int64_t(whole));
            else
                left.SetFloat(q);
        }
    }
    // SetInteger64 has cleared the flag on the integer path, so it is set again from the value
    // saved at the start.
    left.IsNull = bothNull;
    left.ClearIfNull();
    return 0;
}
} // namespace

int CheckOperation(int op, TCommonData& left, const TCommonData& right) {
    if (IsArithmetic(op)) return CheckArithmetic(op, left, right);
    if (IsComparison(op)) return CheckComparison(op, left, right);
    if (op == opAnd || op == opOr) {
        if (left.DataType != sdtBoolean || right.DataType != sdtBoolean) return TypeMismatch;
        left.SetBoolean(op == opAnd ? left.AsBoolean && right.AsBoolean : left.AsBoolean || right.AsBoolean);
        return 0;
    }
    return TypeMismatch;
}

// Integers are negated in 64 bits, so -2147483648 becomes the float 2147483648. True counts as -1
// and gives the integer 1.
int CheckNegate(TCommonData& v) {
    long double n;
    bool isFloat;
    if (!NumberOf(v, n, isFloat)) return TypeMismatch;
    if (isFloat)
        v.AsFloat = -v.AsFloat;
    else
        SetInteger64(v, -int64_t(n));
    return 0;
}

int CheckNot(TCommonData& v) {
    if (v.DataType != sdtBoolean) return TypeMismatch;
    v.AsBoolean = !v.AsBoolean;
    return 0;
}

void RunOperation(int op, TCommonData& left, const TCommonData& right) {
    if (IsComparison(op)) {
        // Comparisons return before the null rule below, so two null operands still pass through
        // Compare.
        left.SetBoolean(Decide(op, left.Compare(right)));
        return;
    }
    const bool bothNull = left.IsNull && right.IsNull;
    if (IsArithmetic(op)) {
        const int lt = left.DataType, rt = right.DataType;
        const bool numeric = (lt == sdtFloat || lt == sdtBoolean) && (rt == sdtFloat || rt == sdtBoolean);
        if (numeric) {
            const long double a = lt == sdtFloat ? left.AsFloat : left.AsBoolean ? -1 : 0;
            const long double b = rt == sdtFloat ? right.AsFloat : right.AsBoolean ? -1 : 0;
            left.DataType = sdtFloat;
            left.AsFloat = Arithmetic(op, a, b);
        } else if (lt == sdtString && rt == sdtString && op == opAdd) {
            left.AsString += right.AsString;
        } else if (lt == sdtDate && rt == sdtDate && op == opSubtract) {
            left.DataType = sdtFloat;
            left.AsFloat = DaysBetween(left, right);
        } else {
            // Operands that don't fit keep the left value and its null flag, so the rule below
            // must not be reached.
            return;
        }
    } else if (op == opAnd || op == opOr) {
        if (left.DataType != sdtBoolean || right.DataType != sdtBoolean) return;
        left.AsBoolean = op == opAnd ? left.AsBoolean && right.AsBoolean : left.AsBoolean || right.AsBoolean;
    } else if (op == opNothing) {
        return;
    } else {
        // RunPart handles opNegate, opNot and opAssign itself and doesn't send them here.
        throw Exception(String());
    }
    left.IsNull = bothNull;
    left.ClearIfNull();
}

void RunNegate(TCommonData& v) {
    if (v.DataType == sdtFloat)
        v.AsFloat = -v.AsFloat;
    else if (v.DataType == sdtBoolean)
        v.SetFloat(v.AsBoolean ? 1 : 0);
}

void RunNot(TCommonData& v) {
    if (v.DataType == sdtBoolean) v.AsBoolean = !v.AsBoolean;
}
