// Small dense matrices of the IIR design. Orders are at most 12 and nothing here is hot: plain
// scalar arithmetic in the order the comments state, which decides the last bits of a design.
#include "design/matrix.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "frame/checks.h"

namespace vyx::design {
namespace {

// The singularity threshold of the inverse, absolute: 2^-52.
constexpr double kEpsilon = 2.220446049250313e-16;

// The determinant of the size x size row-major matrix m (destroyed) by elimination: at step k
// the pivot is the first largest element of row k from column k on, whose column is exchanged
// into place; the row is divided by it and subtracted from the rows below. singular is set, and
// 0 returned, when a pivot has magnitude at most kEpsilon.
double determinant(double* m, int size, bool& singular) {
  const auto at = [m, size](int r, int c) -> double& {
    return m[static_cast<std::ptrdiff_t>(r) * size + c];
  };
  double det = 1.0;
  singular = false;
  for (int k = 0; k < size; ++k) {
    double pivot = at(k, k);
    int column = k;
    for (int c = k + 1; c < size; ++c)
      if (std::fabs(at(k, c)) > std::fabs(pivot)) pivot = at(k, c), column = c;
    if (std::fabs(pivot) <= kEpsilon) {
      singular = true;
      return 0;
    }
    if (column != k) {
      for (int r = k; r < size; ++r) std::swap(at(r, k), at(r, column));
      det = -det;
    }
    det = det * pivot;
    for (int c = k; c < size; ++c) at(k, c) = at(k, c) / pivot;
    for (int r = k + 1; r < size; ++r) {
      const double f = at(r, k);
      for (int c = k; c < size; ++c) at(r, c) = at(r, c) - f * at(k, c);
    }
  }
  return det;
}

}  // namespace

VyxStatus ownsIIRGenInvert_64f(const double* pSrc, int srcStride1, int srcStride2, double* pBuffer,
                               double* pDst, int dstStride1, int dstStride2, int n) {
  if (anyNull(pSrc, pDst, pBuffer)) return vyxStsNullPointer;
  if (n < 1) return vyxStsBadSize;
  for (const int stride : {srcStride1, srcStride2, dstStride1, dstStride2})
    if (stride <= 0 || stride % 8 != 0) return kBadMatrixStride;
  const auto src = [=](int r, int c) {
    return *reinterpret_cast<const double*>(reinterpret_cast<const std::uint8_t*>(pSrc) +
                                            std::int64_t{r} * srcStride1 +
                                            std::int64_t{c} * srcStride2);
  };
  const auto dst = [=](int r, int c) -> double& {
    return *reinterpret_cast<double*>(reinterpret_cast<std::uint8_t*>(pDst) +
                                      std::int64_t{r} * dstStride1 + std::int64_t{c} * dstStride2);
  };
  if (n == 1) {
    const double a = src(0, 0);
    if (std::fabs(a) <= kEpsilon) return kSingularMatrix;
    dst(0, 0) = 1.0 / a;
    return vyxStsOk;
  }
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) pBuffer[r * n + c] = src(r, c);
  bool singular = false;
  const double det = determinant(pBuffer, n, singular);
  if (singular || std::fabs(det) <= kEpsilon) return kSingularMatrix;
  const double reciprocal = 1.0 / det;
  // The transposed matrix of cofactors over det; a minor with a vanishing pivot counts 0.
  const int m = n - 1;
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      int k = 0;
      for (int r = 0; r < n; ++r) {
        if (r == i) continue;
        for (int c = 0; c < n; ++c)
          if (c != j) pBuffer[k++] = src(r, c);
      }
      const double minor = determinant(pBuffer, m, singular);
      const double cofactor = (i + j) % 2 == 0 ? minor : -minor;
      dst(j, i) = cofactor * reciprocal;
    }
  }
  return vyxStsOk;
}

void ownsIIRGenMatrixDesign_64f(double* pA, int n, double* pScratch) {
  const std::ptrdiff_t size = std::ptrdiff_t{n} * n;
  double* plus = pScratch;
  double* minus = plus + size;
  double* inverse = minus + size;
  double* scratch = inverse + size;
  for (std::ptrdiff_t k = 0; k < size; ++k) {
    plus[k] = 0.25 * pA[k];
    minus[k] = -0.25 * pA[k];
  }
  for (int k = 0; k < n; ++k) {
    plus[k * n + k] += 1.0;
    minus[k * n + k] += 1.0;
  }
  ownsIIRGenInvert_64f(minus, 8 * n, 8, scratch, inverse, 8 * n, 8, n);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      double sum = 0;
      for (int k = 0; k < n; ++k) sum += inverse[i * n + k] * plus[k * n + j];
      pA[i * n + j] = sum;
    }
}

void ownsIIRGenEigenvalues_64f(double* pA, int n, double* pRe, double* pIm) {
  if (n <= 0) return;
  const auto a = [pA, n](int r, int c) -> double& {
    return pA[static_cast<std::ptrdiff_t>(r) * n + c];
  };
  // Reduction to upper Hessenberg form: the multipliers stay below the sub-diagonal.
  for (int m = 1; m + 1 < n; ++m) {
    double x = 0.0;
    int t = m;
    for (int j = m; j < n; ++j)
      if (std::fabs(a(j, m - 1)) > std::fabs(x)) x = a(j, m - 1), t = j;
    if (t != m) {
      for (int j = m - 1; j < n; ++j) std::swap(a(t, j), a(m, j));
      for (int j = 0; j < n; ++j) std::swap(a(j, t), a(j, m));
    }
    if (x != 0) {
      for (int i = m + 1; i < n; ++i) {
        double y = a(i, m - 1);
        if (y == 0) continue;
        y = y / x;
        a(i, m - 1) = y;
        for (int j = m; j < n; ++j) a(i, j) -= y * a(m, j);
        for (int j = 0; j < n; ++j) a(j, m) += y * a(j, i);
      }
    }
  }
  // The norm that stands for a zero scale: the diagonal of row 0 and, below, everything from
  // the sub-diagonal on.
  double norm = std::fabs(a(0, 0));
  for (int i = 1; i < n; ++i)
    for (int j = i - 1; j < n; ++j) norm += std::fabs(a(i, j));
  const auto small = [](double v) { return (v * 100.0) * 5e-16; };

  // The sweeps of one position have no limit in the method; the bound here lies far beyond
  // what a design reaches (a few sweeps per eigenvalue). Should it be met, the unsettled
  // diagonal elements are taken as they stand, so that every position is written.
  constexpr int kSweepLimit = 10000;
  int sweeps = 0;
  int en = n - 1;
  while (en >= 0) {
    int l = en;
    for (; l > 0; --l) {
      double s = std::fabs(a(l - 1, l - 1)) + std::fabs(a(l, l));
      if (s == 0) s = norm;
      if (std::fabs(a(l, l - 1)) <= small(s)) break;
    }
    double x = a(en, en);
    if (l == en) {
      pRe[en] = x + 0.0;
      pIm[en] = 0.0;
      --en;
      sweeps = 0;
      continue;
    }
    double y = a(en - 1, en - 1);
    double w = a(en, en - 1) * a(en - 1, en);
    if (l == en - 1) {
      const double shifted = x + 0.0;
      const double p = (y - x) * 0.5, q = p * p + w;
      double zz = std::sqrt(std::fabs(q));
      if (q < 0) {
        pRe[en - 1] = pRe[en] = p + shifted;
        pIm[en - 1] = -zz;
        pIm[en] = zz;
      } else {
        zz = p < 0 ? p - zz : p + zz;
        pRe[en - 1] = shifted + zz;
        pRe[en] = zz != 0 ? shifted - w / zz : shifted + zz;
        pIm[en - 1] = pIm[en] = 0.0;
      }
      en -= 2;
      sweeps = 0;
      continue;
    }
    if (++sweeps > kSweepLimit) {
      for (int i = l; i <= en; ++i) pRe[i] = a(i, i) + 0.0, pIm[i] = 0.0;
      en = l - 1;
      sweeps = 0;
      continue;
    }
    // The start of the double shift, from the bottom 2 x 2 block.
    int m = en - 2;
    double p = 0, q = 0, r = 0, zz = 0;
    for (;; --m) {
      zz = a(m, m);
      r = x - zz;
      double s = y - zz;
      p = (r * s - w) / a(m + 1, m) + a(m, m + 1);
      q = a(m + 1, m + 1) - zz - r - s;
      r = a(m + 2, m + 1);
      s = std::fabs(p) + std::fabs(q) + std::fabs(r);
      p = p / s;
      q = q / s;
      r = r / s;
      if (m == l) break;
      const double left = std::fabs(a(m, m - 1)) * (std::fabs(q) + std::fabs(r));
      const double right =
          std::fabs(p) * (std::fabs(a(m - 1, m - 1)) + std::fabs(zz) + std::fabs(a(m + 1, m + 1)));
      if (left <= small(right)) break;
    }
    for (int i = m + 2; i <= en; ++i) a(i, i - 2) = 0;
    for (int i = m + 3; i <= en; ++i) a(i, i - 3) = 0;
    // The double QR step on rows and columns l to en.
    for (int k = m; k < en; ++k) {
      const bool last = k == en - 1;
      if (k != m) {
        p = a(k, k - 1);
        q = a(k + 1, k - 1);
        r = last ? 0 : a(k + 2, k - 1);
        x = std::fabs(p) + std::fabs(q) + std::fabs(r);
        if (x != 0) {
          p = p / x;
          q = q / x;
          r = r / x;
        }
      }
      double s = std::sqrt(p * p + q * q + r * r);
      if (p < 0) s = -s;
      if (s == 0) continue;
      if (k == m) {
        if (l != m) a(k, k - 1) = -a(k, k - 1);
      } else {
        a(k, k - 1) = -s * x;
      }
      p = p + s;
      x = p / s;
      y = q / s;
      zz = r / s;
      q = q / p;
      r = r / p;
      for (int j = k; j <= en; ++j) {
        if (!last) {
          p = a(k, j) + q * a(k + 1, j) + r * a(k + 2, j);
          a(k + 2, j) -= p * zz;
        } else {
          p = a(k, j) + q * a(k + 1, j);
        }
        a(k + 1, j) -= p * y;
        a(k, j) -= p * x;
      }
      const int bottom = en < k + 3 ? en : k + 3;
      for (int i = l; i <= bottom; ++i) {
        if (!last) {
          p = x * a(i, k) + y * a(i, k + 1) + zz * a(i, k + 2);
          a(i, k + 2) -= p * r;
        } else {
          p = x * a(i, k) + y * a(i, k + 1);
        }
        a(i, k + 1) -= p * q;
        a(i, k) -= p;
      }
    }
  }
}

}  // namespace vyx::design
