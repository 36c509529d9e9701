// Small dense linear algebra on doubles: enough to fit a straight line through a run of numbers.
// Every routine builds its result in a fresh out value and leaves its operands alone.
#pragma once

#include <vector>

#include "runtime/Exception.h"

VT_EXCEPTION(EVMError, Exception);

using TVector = std::vector<double>;
// Row by row: M[i][j] is row i, column j. Every row has the same length; an operand has at least one row.
using TMatrix = std::vector<TVector>;

// AsRow: a 1 x n matrix holding V; else an n x 1 matrix.
void VectorToMatrix(const TVector& V, TMatrix& M, bool AsRow);
// AsRow: row Index of M; else column Index.
void MatrixToVector(const TMatrix& M, TVector& V, bool AsRow, int Index);
void TransposeMatrix(const TMatrix& A, TMatrix& B);
// C = A x B; the column count of A must equal the row count of B.
void MultiplyMatrix(const TMatrix& A, const TMatrix& B, TMatrix& C);
// Gauss-Jordan with full pivoting. False when A is singular (a pivot below 1e-10); B is then unusable.
bool InvertMatrix(const TMatrix& A, TMatrix& B);
// Least squares of X x Coeffs = Y by the normal equations. Returns S / TotalSS, where S is the sum of
// fitted value times Y: for centred columns without a constant one, the coefficient of determination.
double SolveLeastSquares(const TVector& Y, const TMatrix& X, TVector& Coeffs, double& Mean, double& FitSS,
                         double& TotalSS);
