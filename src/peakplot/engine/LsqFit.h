// Least-squares polynomial fit by orthonormal polynomials, with the values
// through which the curve-profile renderers talk to it.
#pragma once

#include <vector>

// Exchange values of the fit (indexes 0..3, used 1..3).
inline double FitResult = 0;
inline std::vector<double> FitX(4, 0.0);
inline std::vector<double> FitY(4, 0.0);
inline std::vector<double> FitCoef(4, 0.0);

// Fits a polynomial of degree m (at least 1) to the points (x(i), y(i)), i =
// 1..n, and writes its coefficients into c(1)..c(m + 1), constant term
// first, in powers of x itself; `error` receives the root of the residual
// sum of squares over n - 1.  After each degree c holds the fit of that
// degree.  n of 0 or below, and fewer distinct x values than m + 1 (a norm
// that is zero or only rounding), raise "Division by zero"; arrays too
// short for n or m raise
// "Subscript out of range"; c and error then keep what earlier degrees wrote.
// A degree below 1 writes nothing.
void LsqFit(int n, const std::vector<double>& x, const std::vector<double>& y, int m, double& error,
            std::vector<double>& c);

// Re-creates the exchange values, all zero.
void resetLsqFit();
