#include <bit>
#include <cstdint>

#include "elem/dispatch.h"
#include "elem/one_to_one.h"
#include "elem/pow/powx.h"
#include "elem/root/sqrt.h"

namespace vyx {
namespace {

using elem::Vec;

// The short routes of exact exponents: no special lanes, no status.
struct FillOne {
  using Element = double;
  static constexpr int kBlock = 8;
  static Vec<double> compute(Vec<double>) { return elem::splat(1.0); }
};
struct Copy {
  using Element = double;
  static constexpr int kBlock = 8;
  static Vec<double> compute(Vec<double> x) { return x; }
};
struct Square {
  using Element = double;
  static constexpr int kBlock = 8;
  static Vec<double> compute(Vec<double> x) { return elem::mul(x, x); }
};

// x^n = x (x ( ... (x x))), every product rounded.
template <int kPower>
struct ProductChain {
  using Element = double;
  static constexpr int kBlock = 8;
  static Vec<double> compute(Vec<double> x) {
    Vec<double> p = elem::mul(x, x);
    for (int n = 2; n < kPower; ++n) p = elem::mul(x, p);
    return p;
  }
};

template <class Route>
VyxStatus shortRoute(const Vyx64f* pSrc, Vyx64f* pDst, int len) {
  return elem::runOneToOne<Route>(pSrc, pDst, len);
}

template <class Policy>
VyxStatus runPolicy(const Policy& policy, const Vyx64f* pSrc, Vyx64f* pDst, int len) {
  return elem::runKernel(policy, elem::KernelArrays<Policy>{{pSrc}, {pDst}}, len);
}

// The vector path of the accuracy, or for an exponent that it does not serve the scalar routine
// alone: decided once a call, not once a vector.
template <elem::RootAccuracy kAccuracy>
VyxStatus generalPath(const Vyx64f* pSrc, Vyx64f c, Vyx64f* pDst, int len) {
  const elem::PowerExponent exponent = elem::powerExponent(c);
  if (exponent.allSpecial) return runPolicy(elem::PowxScalar{{}, c}, pSrc, pDst, len);
  return runPolicy(elem::Powx64<kAccuracy>{{}, exponent}, pSrc, pDst, len);
}

// x^-n as the reciprocal of the product chain, in place in pDst.
template <int kPower>
VyxStatus reciprocalOfChain(const Vyx64f* pSrc, Vyx64f* pDst, int len,
                            elem::RootAccuracy accuracy) {
  const VyxStatus status = shortRoute<ProductChain<kPower>>(pSrc, pDst, len);
  if (status != vyxStsOk) return status;
  return accuracy == elem::RootAccuracy::mid ? ownsElemInvKernel_64f_Mid(pDst, pDst, len)
                                             : ownsElemInvKernel_64f_Fast(pDst, pDst, len);
}

// The routes of exact exponents by products: 0, 1 and 2 in every accuracy, 3 to 9 and -2 to -4
// (the reciprocal after the products) in the middle and fast ones; false for any other c.
template <elem::RootAccuracy kAccuracy>
bool productRoute(const Vyx64f* pSrc, Vyx64f c, Vyx64f* pDst, int len, VyxStatus& status) {
  switch (std::bit_cast<std::uint64_t>(c)) {
    case 0x0000000000000000:
    case 0x8000000000000000:
      status = shortRoute<FillOne>(pSrc, pDst, len);
      return true;
    case 0x3FF0000000000000:
      status = shortRoute<Copy>(pSrc, pDst, len);
      return true;
    case 0x4000000000000000:
      status = shortRoute<Square>(pSrc, pDst, len);
      return true;
    default:
      break;
  }
  if constexpr (kAccuracy == elem::RootAccuracy::high) return false;
  switch (std::bit_cast<std::uint64_t>(c)) {
    case 0x4008000000000000:
      status = shortRoute<ProductChain<3>>(pSrc, pDst, len);
      return true;
    case 0x4010000000000000:
      status = shortRoute<ProductChain<4>>(pSrc, pDst, len);
      return true;
    case 0x4014000000000000:
      status = shortRoute<ProductChain<5>>(pSrc, pDst, len);
      return true;
    case 0x4018000000000000:
      status = shortRoute<ProductChain<6>>(pSrc, pDst, len);
      return true;
    case 0x401C000000000000:
      status = shortRoute<ProductChain<7>>(pSrc, pDst, len);
      return true;
    case 0x4020000000000000:
      status = shortRoute<ProductChain<8>>(pSrc, pDst, len);
      return true;
    case 0x4022000000000000:
      status = shortRoute<ProductChain<9>>(pSrc, pDst, len);
      return true;
    case 0xC000000000000000:
      status = reciprocalOfChain<2>(pSrc, pDst, len, kAccuracy);
      return true;
    case 0xC008000000000000:
      status = reciprocalOfChain<3>(pSrc, pDst, len, kAccuracy);
      return true;
    case 0xC010000000000000:
      status = reciprocalOfChain<4>(pSrc, pDst, len, kAccuracy);
      return true;
    default:
      return false;
  }
}

// The kernel of another function that serves c exactly at this accuracy: the roots and the
// reciprocal, and in the fast accuracy the thirds, which take real roots of negative elements;
// none for any other c.
using DelegatedKernel = VyxStatus (*)(const Vyx64f* pSrc, Vyx64f* pDst, int len);
template <elem::RootAccuracy kAccuracy>
DelegatedKernel delegatedKernel(Vyx64f c) {
  using elem::RootAccuracy;
  const auto pick = [](DelegatedKernel mid, DelegatedKernel high, DelegatedKernel fast) {
    return kAccuracy == RootAccuracy::mid ? mid : kAccuracy == RootAccuracy::high ? high : fast;
  };
  switch (std::bit_cast<std::uint64_t>(c)) {
    case 0x3FE0000000000000:
      return pick(ownsElemSqrtKernel_64f_Mid, ownsElemSqrtKernel_64f_High,
                  ownsElemSqrtKernel_64f_Fast);
    case 0xBFE0000000000000:
      return pick(ownsElemInvSqrtKernel_64f_Mid, ownsElemInvSqrtKernel_64f_High,
                  ownsElemInvSqrtKernel_64f_Fast);
    case 0x3FF8000000000000:
      return pick(ownsElemPow3o2Kernel_64f_Mid, ownsElemPow3o2Kernel_64f_High,
                  ownsElemPow3o2Kernel_64f_Fast);
    case 0xBFF0000000000000:
      return pick(ownsElemInvKernel_64f_Mid, ownsElemInvKernel_64f_High,
                  ownsElemInvKernel_64f_Fast);
    case 0x3FD5555555555555:
      return pick(nullptr, nullptr, ownsElemCubrtKernel_64f_Fast);
    case 0x3FE5555555555555:
      return pick(nullptr, nullptr, ownsElemPow2o3Kernel_64f_Fast);
    case 0xBFD5555555555555:
      return pick(nullptr, nullptr, ownsElemInvCubrtKernel_64f_Fast);
    default:
      return nullptr;
  }
}

// x^c: products, another kernel, or the general path of the accuracy. Each exponent that
// another kernel serves is handed on with the caller's arguments unchecked, and that kernel's
// status returned.
template <elem::RootAccuracy kAccuracy>
VyxStatus power(const Vyx64f* pSrc, Vyx64f c, Vyx64f* pDst, int len) {
  VyxStatus status = vyxStsOk;
  if (productRoute<kAccuracy>(pSrc, c, pDst, len, status)) return status;
  if (const DelegatedKernel kernel = delegatedKernel<kAccuracy>(c)) return kernel(pSrc, pDst, len);
  return generalPath<kAccuracy>(pSrc, c, pDst, len);
}

}  // namespace

VyxStatus ownsElemPowxKernel_64f_Mid(const Vyx64f* pSrc, Vyx64f c, Vyx64f* pDst, int len) {
  return power<elem::RootAccuracy::mid>(pSrc, c, pDst, len);
}

VyxStatus ownsElemPowxKernel_64f_High(const Vyx64f* pSrc, Vyx64f c, Vyx64f* pDst, int len) {
  return power<elem::RootAccuracy::high>(pSrc, c, pDst, len);
}

VyxStatus ownsElemPowxKernel_64f_Fast(const Vyx64f* pSrc, Vyx64f c, Vyx64f* pDst, int len) {
  return power<elem::RootAccuracy::fast>(pSrc, c, pDst, len);
}

}  // namespace vyx
