// Scaled integer accumulated products, srcDst = scale(src1 * src2 + srcDst): the whole exact
// value, then the scaler. Only the 32-bit form departs from the exact rule: it forms its value
// in double precision.
#include <algorithm>
#include <cmath>
#include <limits>

#include "frame/checks.h"
#include "frame/components.h"
#include "frame/integer_scale.h"
#include "vyxs/arith.h"

namespace vyx::arith {
namespace {

// srcDst = scale(src1 * src2 + srcDst), 16-bit data into a 16-bit accumulator: the exact value
// fits 32-bit lanes.
VyxStatus addProduct16s(const Vyx16s* first, const Vyx16s* second, Vyx16s* srcDst, int len,
                        int scaleFactor) {
  if (const VyxStatus status = checkArrays(len, first, second, srcDst); status != vyxStsOk)
    return status;
  withScaler<Vyx16s, std::int32_t>(scaleFactor, [&](auto scale) {
    simd::transform(
        srcDst, len,
        [scale](auto a, auto b, auto d) {
          return scaleWidened(
              scale, [](auto x, auto y, auto z) { return x * y + z; }, a, b, d);
        },
        first, second, srcDst);
  });
  return vyxStsOk;
}

// 16-bit data into a 32-bit accumulator: the product is exact in 32 bits, its sum with the
// accumulator in 64.
VyxStatus addProduct16s32s(const Vyx16s* first, const Vyx16s* second, Vyx32s* srcDst, int len,
                           int scaleFactor) {
  if (const VyxStatus status = checkArrays(len, first, second, srcDst); status != vyxStsOk)
    return status;
  withScaler<Vyx32s, std::int64_t>(scaleFactor, [&](auto scale) {
    simd::transform(
        srcDst, len,
        [scale](auto a, auto b, auto d) {
          const auto product = simd::widenLower(a) * simd::widenLower(b);
          auto exact = [](auto p, auto acc) { return p + acc; };
          return scaleWidened(scale, exact, product, d);
        },
        simd::narrow(first), simd::narrow(second), srcDst);
  });
  return vyxStsOk;
}

// 32-bit data: D' = src1 * src2 + srcDst in one fused double step, D' * 2^-sf, clamped to the
// 32-bit range and rounded to nearest, ties to even, whatever the caller's rounding mode. Exact
// while |D| <= 2^53; beyond, a value near a tie may round to the other neighbour. From sf 63
// every result is 0; from sf -31 down every nonzero value saturates, as at -31.
VyxStatus addProduct32s(const Vyx32s* first, const Vyx32s* second, Vyx32s* srcDst, int len,
                        int scaleFactor) {
  if (const VyxStatus status = checkArrays(len, first, second, srcDst); status != vyxStsOk)
    return status;
  if (scaleFactor >= 63) {
    simd::transform(srcDst, len, [] { return simd::zero<Vyx32s>(); });
    return vyxStsOk;
  }
  const int shift = std::max(scaleFactor, -31);
  const auto factor = simd::broadcast(std::ldexp(1.0, -shift));
  const auto lowest = simd::broadcast(-2147483648.0), highest = simd::broadcast(2147483647.0);
  auto half = [=](simd::Vec<std::int64_t> a, simd::Vec<std::int64_t> b, simd::Vec<std::int64_t> d) {
    using simd::Rounding;
    const auto exact = simd::mulAddRounded<Rounding::nearest>(
        simd::convertTo<double>(a), simd::convertTo<double>(b), simd::convertTo<double>(d));
    const auto scaled = simd::min(simd::max(exact * factor, lowest), highest);
    return simd::convertTo<std::int64_t, Rounding::nearest>(scaled);
  };
  simd::transform(
      srcDst, len,
      [half](auto a, auto b, auto d) {
        return simd::narrowWrapping<Vyx32s>(
            half(simd::widenLower(a), simd::widenLower(b), simd::widenLower(d)),
            half(simd::widenUpper(a), simd::widenUpper(b), simd::widenUpper(d)));
      },
      first, second, srcDst);
  return vyxStsOk;
}

}  // namespace
}  // namespace vyx::arith

using namespace vyx::arith;

VyxStatus vyxsAddProduct_16s_Sfs(const Vyx16s* pSrc1, const Vyx16s* pSrc2, Vyx16s* pSrcDst, int len,
                                 int scaleFactor) {
  return addProduct16s(pSrc1, pSrc2, pSrcDst, len, scaleFactor);
}
VyxStatus vyxsAddProduct_16s32s_Sfs(const Vyx16s* pSrc1, const Vyx16s* pSrc2, Vyx32s* pSrcDst,
                                    int len, int scaleFactor) {
  return addProduct16s32s(pSrc1, pSrc2, pSrcDst, len, scaleFactor);
}
VyxStatus vyxsAddProduct_32s_Sfs(const Vyx32s* pSrc1, const Vyx32s* pSrc2, Vyx32s* pSrcDst, int len,
                                 int scaleFactor) {
  return addProduct32s(pSrc1, pSrc2, pSrcDst, len, scaleFactor);
}
