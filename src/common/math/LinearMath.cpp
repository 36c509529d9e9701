#include "common/math/LinearMath.h"

#include <cmath>
#include <utility>

namespace {

size_t ColCount(const TMatrix& M) { return M.empty() ? 0 : M[0].size(); }

constexpr double Tiny = 1e-10;

} // namespace

void VectorToMatrix(const TVector& V, TMatrix& M, bool AsRow) {
    if (AsRow) {
        M.assign(1, V);
        return;
    }
    M.assign(V.size(), TVector(1));
    for (size_t i = 0; i < V.size(); ++i) M[i][0] = V[i];
}

void MatrixToVector(const TMatrix& M, TVector& V, bool AsRow, int Index) {
    if (AsRow) {
        V = M.at(size_t(Index));
        return;
    }
    V.assign(M.size(), 0.0);
    for (size_t i = 0; i < M.size(); ++i) V[i] = M[i].at(size_t(Index));
}

void TransposeMatrix(const TMatrix& A, TMatrix& B) {
    const size_t rows = A.size(), cols = ColCount(A);
    TMatrix result(cols, TVector(rows));
    for (size_t i = 0; i < rows; ++i)
        for (size_t j = 0; j < cols; ++j) result[j][i] = A[i][j];
    B = std::move(result);
}

void MultiplyMatrix(const TMatrix& A, const TMatrix& B, TMatrix& C) {
    const size_t n = A.size(), inner = ColCount(A), m = ColCount(B);
    if (inner != B.size()) throw EVMError(L"矩阵阶数不符，无法相乘");
    TMatrix result(n, TVector(m, 0.0));
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < m; ++j) {
            double sum = 0;
            for (size_t t = 0; t < inner; ++t) sum += A[i][t] * B[t][j];
            result[i][j] = sum;
        }
    C = std::move(result);
}

bool InvertMatrix(const TMatrix& A, TMatrix& B) {
    const size_t n = A.size();
    if (n != ColCount(A)) throw EVMError(L"矩阵行列数不相同，无法求逆");
    B = A;
    std::vector<size_t> pivotRow(n), pivotCol(n);
    for (size_t k = 0; k < n; ++k) {
        double best = 0;
        size_t row = k, col = k;
        for (size_t i = k; i < n; ++i)
            for (size_t j = k; j < n; ++j)
                if (std::fabs(B[i][j]) > best) best = std::fabs(B[i][j]), row = i, col = j;
        if (best < Tiny) return false;
        pivotRow[k] = row, pivotCol[k] = col;
        if (row != k) std::swap(B[k], B[row]);
        if (col != k)
            for (auto& r : B) std::swap(r[k], r[col]);
        const double f = 1 / B[k][k];
        for (auto& x : B[k]) x *= f;
        for (size_t i = 0; i < n; ++i) {
            if (i == k) continue;
            for (size_t j = 0; j < n; ++j)
                if (j != k) B[i][j] -= B[i][k] * B[k][j];
        }
        for (size_t i = 0; i < n; ++i) B[i][k] = -B[i][k] * f;
        B[k][k] = f;
    }
    for (size_t k = n; k-- > 0;) {
        if (pivotCol[k] != k) std::swap(B[k], B[pivotCol[k]]);
        if (pivotRow[k] != k)
            for (auto& r : B) std::swap(r[k], r[pivotRow[k]]);
    }
    return true;
}

double SolveLeastSquares(const TVector& Y, const TMatrix& X, TVector& Coeffs, double& Mean, double& FitSS,
                         double& TotalSS) {
    const size_t n = Y.size(), m = ColCount(X);
    if (X.size() != n || n < 1 || n < m) throw EVMError(L"方程数少于变量个数，无法求解");
    TMatrix xt, normal, inverse, p, ycol, bm;
    TransposeMatrix(X, xt);
    MultiplyMatrix(xt, X, normal);
    if (!InvertMatrix(normal, inverse)) throw EVMError(L"方程组无法求解");
    MultiplyMatrix(inverse, xt, p);
    VectorToMatrix(Y, ycol, false);
    MultiplyMatrix(p, ycol, bm);
    MatrixToVector(bm, Coeffs, false, 0);

    TMatrix bmt, fitted, product;
    TransposeMatrix(bm, bmt);
    MultiplyMatrix(bmt, xt, fitted);
    MultiplyMatrix(fitted, ycol, product);
    VT_ASSERT(product.size() == 1 && product[0].size() == 1);
    const double s = product[0][0];

    double sum = 0, squares = 0;
    for (double y : Y) sum += y, squares += y * y;
    Mean = sum / double(n);
    FitSS = s - double(n) * Mean * Mean;
    TotalSS = squares - double(n) * Mean * Mean;
    if (std::fabs(TotalSS) > Tiny) return s / TotalSS;
    return std::fabs(s) <= Tiny ? 1.0 : 0.0;
}
