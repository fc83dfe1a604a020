#include "analysis/lsm.h"

#include "common/vortane_error.h"
#include "analysis/construction_memory.h"
#include "analysis/output_arrays.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QCoreApplication>

namespace vortane::analysis {

namespace {

// Points per block: the recurrence works on a block of samples at a time, so its arrays stay in
// the first-level cache and the inner loops run over contiguous memory.
constexpr std::size_t Block = 256;

// Recurrence coefficients of the monic polynomials orthogonal over n equally spaced points of
// -1..1: p[j+1](x) = x p[j](x) - beta[j] p[j-1](x). Symmetric points make every alpha zero.
std::vector<double> orthogonalRecurrence(std::size_t n, int degree) {
    std::vector<double> beta(static_cast<std::size_t>(degree) + 1, 0.0);
    const double nn = static_cast<double>(n) * static_cast<double>(n);
    const double nm1 = static_cast<double>(n) - 1.0;
    for (int j = 1; j <= degree; ++j) {
        const double jj = static_cast<double>(j) * static_cast<double>(j);
        beta[static_cast<std::size_t>(j)] = jj * (nn - jj) / (nm1 * nm1 * (4.0 * jj - 1.0));
    }
    return beta;
}

// The sample positions of one block on -1..1. Written as a quotient of exact integers, so
// positions k and n-1-k are exact negatives of each other and the basis stays symmetric.
void blockAbscissae(std::size_t k0, std::size_t len, std::size_t n, double* x) {
    if (n == 1) {
        x[0] = 0.0;
        return;
    }
    const double nm1 = static_cast<double>(n - 1);
    for (std::size_t i = 0; i < len; ++i)
        x[i] = (2.0 * static_cast<double>(k0 + i) - nm1) / nm1;
}

// The fit in powers of the point index k, from its expansion in the orthogonal basis.
TArray powerCoefficients(const std::vector<double>& c, const std::vector<double>& beta,
                         std::size_t n) {
    const std::size_t terms = c.size();
    // Monomial coefficients in x of p[j] and of the sum of c[j] p[j].
    std::vector<double> prev(terms, 0.0), cur(terms, 0.0), next(terms, 0.0), inX(terms, 0.0);
    cur[0] = 1.0;
    inX[0] = c[0];
    for (std::size_t j = 1; j < terms; ++j) {
        // p[j] = x p[j-1] - beta[j-1] p[j-2]
        for (std::size_t t = 0; t < terms; ++t) {
            const double shifted = t > 0 ? cur[t - 1] : 0.0;
            next[t] = shifted - (j >= 2 ? beta[j - 1] * prev[t] : 0.0);
        }
        prev.swap(cur);
        cur.swap(next);
        for (std::size_t t = 0; t < terms; ++t)
            inX[t] += c[j] * cur[t];
    }
    // x = h k - 1, expanded by Horner's scheme on polynomials in k.
    const double h = n > 1 ? 2.0 / static_cast<double>(n - 1) : 0.0;
    TArray inK(terms, 0.0);
    inK[0] = inX[terms - 1];
    for (std::size_t i = terms - 1; i-- > 0;) {
        for (std::size_t t = terms - 1; t > 0; --t)
            inK[t] = h * inK[t - 1] - inK[t];
        inK[0] = -inK[0] + inX[i];
    }
    return inK;
}

} // namespace

QString tooFewForDegreeMessage(int degree) {
    return QCoreApplication::translate(
               "Analysis", "Too few numbers in column for degree %1: at least %2 are needed!")
        .arg(degree)
        .arg(degree + 1);
}

namespace {

// Pass 1: the coefficients of the fit of y[0..n-1] in the orthogonal basis, from the
// projections of y on the basis and the basis' norms. The fit is taken of y - shift and shift
// added back to c[0]. Each block sums on its own and the block sums are added in extended
// precision, which keeps the rounding of a million-term sum near that of a few thousand.
std::vector<double> basisCoefficients(const double* y, std::size_t n, double shift,
                                      const std::vector<double>& beta) {
    const std::size_t terms = beta.size();
    std::vector<long double> proj(terms, 0.0L), norm(terms, 0.0L);
    double x[Block], bufA[Block], bufB[Block], bufC[Block];
    for (std::size_t k0 = 0; k0 < n; k0 += Block) {
        const std::size_t len = std::min(Block, n - k0);
        const double* yb = y + k0;
        blockAbscissae(k0, len, n, x);
        double* pPrev = bufA;
        double* pCur = bufB;
        double* pNext = bufC;
        double s = 0.0;
#pragma omp simd reduction(+ : s)
        for (std::size_t i = 0; i < len; ++i)
            s += yb[i] - shift;
        proj[0] += s;
        norm[0] += static_cast<long double>(len);
        for (std::size_t i = 0; i < len; ++i) {
            pPrev[i] = 1.0;
            pCur[i] = x[i];
        }
        for (std::size_t j = 1; j < terms; ++j) {
            if (j >= 2) {
                const double b = beta[j - 1];
                for (std::size_t i = 0; i < len; ++i)
                    pNext[i] = x[i] * pCur[i] - b * pPrev[i];
                std::swap(pPrev, pCur);
                std::swap(pCur, pNext);
            }
            double sy = 0.0, sq = 0.0;
#pragma omp simd reduction(+ : sy, sq)
            for (std::size_t i = 0; i < len; ++i) {
                sy += (yb[i] - shift) * pCur[i];
                sq += pCur[i] * pCur[i];
            }
            proj[j] += sy;
            norm[j] += sq;
        }
    }
    std::vector<double> c(terms);
    for (std::size_t j = 0; j < terms; ++j)
        c[j] = static_cast<double>(proj[j] / norm[j]);
    c[0] += shift;
    return c;
}

// The fit (v) and its derivative in x (d) at the len samples of the block from k0, by the
// recurrence and its derivative p'[j+1] = p[j] + x p'[j] - beta[j] p'[j-1].
void evaluateBlock(const std::vector<double>& c, const std::vector<double>& beta, std::size_t k0,
                   std::size_t len, std::size_t n, double* v, double* d) {
    double x[Block], bufA[Block], bufB[Block], bufC[Block], dA[Block], dB[Block], dC[Block];
    blockAbscissae(k0, len, n, x);
    double* pPrev = bufA;
    double* pCur = bufB;
    double* pNext = bufC;
    double* dPrev = dA;
    double* dCur = dB;
    double* dNext = dC;
    for (std::size_t i = 0; i < len; ++i) {
        pPrev[i] = 1.0;
        pCur[i] = x[i];
        dPrev[i] = 0.0;
        dCur[i] = 1.0;
        v[i] = c[0];
        d[i] = 0.0;
    }
    for (std::size_t j = 1; j < c.size(); ++j) {
        if (j >= 2) {
            const double b = beta[j - 1];
            for (std::size_t i = 0; i < len; ++i) {
                pNext[i] = x[i] * pCur[i] - b * pPrev[i];
                dNext[i] = pCur[i] + x[i] * dCur[i] - b * dPrev[i];
            }
            std::swap(pPrev, pCur);
            std::swap(pCur, pNext);
            std::swap(dPrev, dCur);
            std::swap(dCur, dNext);
        }
        const double cj = c[j];
        for (std::size_t i = 0; i < len; ++i) {
            v[i] += cj * pCur[i];
            d[i] += cj * dCur[i];
        }
    }
}

// Pass 2: the fit and its derivative per sample at every sample; false when one of them is not
// finite.
bool evaluateFit(const std::vector<double>& c, const std::vector<double>& beta, std::size_t n,
                 TArray& values, TArray& derivatives) {
    resizeForOverwrite(values, n);
    resizeForOverwrite(derivatives, n);
    const double perSample = n > 1 ? 2.0 / static_cast<double>(n - 1) : 0.0;
    double v[Block], d[Block];
    for (std::size_t k0 = 0; k0 < n; k0 += Block) {
        const std::size_t len = std::min(Block, n - k0);
        evaluateBlock(c, beta, k0, len, n, v, d);
        double* vo = values.data() + k0;
        double* dout = derivatives.data() + k0;
        // x - x is 0 for every finite x and NaN for an infinity or a NaN, so the guard stays 0
        // exactly while every value and derivative of the block is finite.
        double guard = 0.0;
#pragma omp simd reduction(+ : guard)
        for (std::size_t i = 0; i < len; ++i) {
            const double value = v[i];
            const double derivative = d[i] * perSample;
            vo[i] = value;
            dout[i] = derivative;
            guard += (value - value) + (derivative - derivative);
        }
        if (guard != 0.0)
            return false;
    }
    return true;
}

// The fit itself; false, with values and derivatives emptied, when a result is not finite.
bool fit(const double* y, std::size_t n, int degree, TArray& coefs, TArray& values,
         TArray& derivatives) {
    if (degree < 0)
        throw Error(QCoreApplication::translate(
            "Analysis", "The degree of the polynomial must not be negative!"));
    if (n <= static_cast<std::size_t>(degree))
        throw Error(tooFewForDegreeMessage(degree));

    const std::vector<double> beta = orthogonalRecurrence(n, degree);
    // The fit is taken of y - y[0] and y[0] added back: a constant column then has exactly zero
    // projections, so its derivative is exactly 0 (a zero scale, not magnified rounding noise),
    // and a small variation on a large offset keeps its digits.
    const std::vector<double> c = basisCoefficients(y, n, y[0], beta);
    // Values near the ends of the double range overflow the sums (no fit is stored then), or
    // the values and derivatives they give.
    if (!std::all_of(c.begin(), c.end(), [](double v) { return std::isfinite(v); }) ||
        !evaluateFit(c, beta, n, values, derivatives)) {
        TArray().swap(values);
        TArray().swap(derivatives);
        return false;
    }
    coefs = powerCoefficients(c, beta, n);
    return true;
}

} // namespace

void fitLeastSquares(const double* y, std::size_t n, int degree, TArray& coefs, TArray& values,
                     TArray& derivatives) {
    if (!fit(y, n, degree, coefs, values, derivatives))
        throw Error(QCoreApplication::translate("Analysis", FloatingPointOverflowText));
}

void mnk(AnalysisState& state, int m) {
    const std::size_t n = std::min(state.ValueCount, state.ColumnValues.size());
    const int values = static_cast<int>(n); // a column's rows are counted in int
    if (n > static_cast<std::size_t>(std::max(m, 0)))
        ensureConstructionFits(
            lsmMemory(n), QCoreApplication::translate(
                              "Analysis", "the least-squares fit of %n values", nullptr, values));
    if (!fit(state.ColumnValues.data(), n, m, state.Coefs, state.LsmValues, state.LsmDerivatives)) {
        state.LsmMaxAbs = 0.0;
        state.LsmDerivMaxAbs = 0.0;
        throw Error(QCoreApplication::translate("Analysis", FloatingPointOverflowText));
    }
    state.LsmMaxAbs = Maxa(state.LsmValues, n);
    state.LsmDerivMaxAbs = Maxa(state.LsmDerivatives, n);
}

} // namespace vortane::analysis
