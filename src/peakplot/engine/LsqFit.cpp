/*
 * Fits polynomials of rising degree to the 1-based points with a three-term recurrence of
 * polynomials that are orthonormal over the sample x values. For each degree it adds that
 * polynomial's share of y to the fitted values and to the coefficients in powers of x, then copies
 * those coefficients into c and works out the residual error. The reset puts the exchange values
 * back to their start values.
 */
#include "peakplot/engine/LsqFit.h"

#include <QString>
#include <cmath>
#include <stdexcept>

#include "platform/RuntimeError.h"
#include "platform/StartValues.h"

using platform::RuntimeError;

namespace {
RuntimeError divisionByZero() { return RuntimeError(platform::errDivisionByZero, QStringLiteral("Division by zero")); }
}  // namespace

void LsqFit(int n, const std::vector<double>& x, const std::vector<double>& y, int m, double& error,
            std::vector<double>& c) {
    if (n <= 0) throw divisionByZero();
    // The arrays are 1-based, so entry n must exist: each needs at least n + 1 entries.
    if (x.size() < size_t(n) + 1 || y.size() < size_t(n) + 1) throw std::out_of_range("Subscript out of range");
    // Returns before c is checked, so c and error are left as they were.
    if (m < 1) return;
    if (c.size() < size_t(m) + 2) throw std::out_of_range("Subscript out of range");

    const size_t N = size_t(n), M = size_t(m);
    // Coefficient vectors hold power k - 1 at index k, for 1..M + 1. polyCoefPrev belongs to the
    // previous orthonormal polynomial and sum to the fit built so far.
    std::vector<double> polyCoefPrev(M + 2, 0.0), polyCoef(M + 2, 0.0), sum(M + 2, 0.0);
    // poly and polyPrev are the current and previous orthonormal polynomials at each point; values
    // is the fitted curve.
    std::vector<double> polyPrev(N + 1, 0.0), poly(N + 1, 0.0), values(N + 1, 0.0);

    // Degree 0: the constant orthonormal polynomial.
    const double r = std::sqrt(double(n));
    // 1/sqrt(n) has unit norm: for n = 4 each entry is 0.5, and 4 x 0.25 = 1.
    for (size_t i = 1; i <= N; ++i) poly[i] = 1 / r;
    double nu = r;
    double alpha = 0;
    // With unit-norm poly, alpha is the x mean weighted by poly squared; for degree 0 it is the
    // plain mean of x.
    for (size_t i = 1; i <= N; ++i) alpha += x[i] * poly[i] * poly[i];
    double proj = 0;
    for (size_t i = 1; i <= N; ++i) proj += y[i] * poly[i];
    polyCoef[1] = 1 / nu;
    sum[1] = polyCoef[1] * proj;
    // For degree 0, proj x poly[i] is the mean of y, so values starts as that mean at every point.
    for (size_t i = 1; i <= N; ++i) values[i] += proj * poly[i];

    double s = 0;
    for (size_t d = 1; d <= M; ++d) {
        // Recurrence nu_d p_d = (x - a) p_{d-1} - beta p_{d-2}, with beta the previous norm; at d
        // = 1, polyPrev is all zero, so the beta term drops.
        const double beta = nu;
        const double a = alpha;
        nu = 0;
        double size = 0;  // the same sum over the magnitudes of the terms
        for (size_t i = 1; i <= N; ++i) {
            const double t = poly[i];
            poly[i] = (x[i] - a) * poly[i] - beta * polyPrev[i];
            const double term = (std::abs(x[i]) + std::abs(a)) * std::abs(t) + std::abs(beta * polyPrev[i]);
            polyPrev[i] = t;
            nu += poly[i] * poly[i];
            size += term * term;
        }
        nu = std::sqrt(nu);
        // A norm that is no more than the rounding left of cancelling terms
        // means the polynomial vanishes at every point (too few distinct x):
        // normalising it would divide zero by zero.
        if (!(nu > 1e-10 * std::sqrt(size)) || !std::isfinite(nu)) throw divisionByZero();
        for (size_t i = 1; i <= N; ++i) poly[i] /= nu;
        alpha = 0;
        for (size_t i = 1; i <= N; ++i) alpha += x[i] * poly[i] * poly[i];
        proj = 0;
        for (size_t i = 1; i <= N; ++i) proj += poly[i] * y[i];
        // Runs downwards so that polyCoef[k - 1] still holds the old value when multiplying by x
        // shifts each power up by one. It stops at d + 1 because degree d has d + 1 coefficients.
        for (size_t k = d + 1; k >= 1; --k) {
            const double t = polyCoef[k];
            const double b = k > 1 ? polyCoef[k - 1] : 0.0;
            polyCoef[k] = (b - a * polyCoef[k] - beta * polyCoefPrev[k]) / nu;
            polyCoefPrev[k] = t;
        }
        for (size_t i = 1; i <= N; ++i) values[i] += proj * poly[i];
        // Entries above d + 1 are still zero, so c always holds exactly the degree-d fit, and c[0]
        // is never written.
        for (size_t k = 1; k <= M + 1; ++k) {
            sum[k] += proj * polyCoef[k];
            c[k] = sum[k];
        }
        double ss = 0;
        for (size_t i = 1; i <= N; ++i) ss += (values[i] - y[i]) * (values[i] - y[i]);
        s = std::sqrt(ss / double(n - 1));
    }
    // error is written once, after the last degree.
    error = s;
}

namespace {
// The values of the start (their initialisers); the reset restores them.
const auto kAtStart = KORVANE_START_VALUES(FitResult, FitX, FitY, FitCoef);
}  // namespace

void resetLsqFit() {
    kAtStart.restore();
}
