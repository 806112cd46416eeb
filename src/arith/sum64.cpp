// Scaled sums of 64-bit integers, with a constant (in a rounding mode the caller chooses) or of
// two signed vectors (to nearest, ties to even).
#include "arith/scale_sum64.h"
#include "frame/checks.h"
#include "frame/components.h"
#include "vyxs/arith.h"

namespace vyx::arith {
namespace {

// Whether dst shares bytes with src without being the very same array.
template <class T>
bool overlapsElsewhere(const T* src, const T* dst, std::int64_t len) {
  const auto s = reinterpret_cast<std::uintptr_t>(src), d = reinterpret_cast<std::uintptr_t>(dst);
  const auto bytes = static_cast<std::uintptr_t>(len) * sizeof(T);
  return s != d && s < d + bytes && d < s + bytes;
}

// dst[i] = scale(x[i] + y[i]). Where the destination overlaps a source at another offset, the
// elements go one at a time in ascending order, each read before its result is stored.
template <class T, class A, class B>
void scaledSums(T* dst, std::int64_t len, int scaleFactor, std::uint32_t mode, A a, B b,
                bool oneByOne) {
  withSumScaler<T>(scaleFactor, mode, [&](auto scale) {
    auto kernel = [scale](auto x, auto y) { return scale(exactSum(x, y)); };
    if (!oneByOne) {
      simd::transform(dst, len, kernel, a, b);
      return;
    }
    for (std::int64_t i = 0; i < len; ++i) {
      if constexpr (std::is_pointer_v<B>)
        simd::transform(dst + i, 1, kernel, a + i, b + i);
      else
        simd::transform(dst + i, 1, kernel, a + i, b);
    }
  });
}

template <class T>
VyxStatus addConstant(const T* src, T val, T* dst, unsigned len, int scaleFactor,
                      std::uint32_t mode) {
  if (anyNull(src, dst)) return vyxStsNullPointer;
  if (len == 0) return vyxStsBadSize;
  scaledSums(dst, len, scaleFactor, mode, src, simd::constant(val),
             overlapsElsewhere(src, dst, len));
  return vyxStsOk;
}

VyxStatus add64s(const Vyx64s* first, const Vyx64s* second, Vyx64s* dst, int len, int scaleFactor) {
  if (const VyxStatus status = checkArrays(len, first, second, dst); status != vyxStsOk)
    return status;
  scaledSums(dst, len, scaleFactor, vyxRoundNearest, first, second,
             overlapsElsewhere(first, dst, len) || overlapsElsewhere(second, dst, len));
  return vyxStsOk;
}

}  // namespace
}  // namespace vyx::arith

using namespace vyx::arith;

VyxStatus vyxsAddC_64s_Sfs(const Vyx64s* pSrc, Vyx64s val, Vyx64s* pDst, Vyx32u len,
                           int scaleFactor, VyxsRoundMode rndMode) {
  return addConstant(pSrc, val, pDst, len, scaleFactor, vyx::enumValue(rndMode));
}
VyxStatus vyxsAddC_64u_Sfs(const Vyx64u* pSrc, Vyx64u val, Vyx64u* pDst, Vyx32u len,
                           int scaleFactor, VyxsRoundMode rndMode) {
  return addConstant(pSrc, val, pDst, len, scaleFactor, vyx::enumValue(rndMode));
}
VyxStatus vyxsAdd_64s_Sfs(const Vyx64s* pSrc1, const Vyx64s* pSrc2, Vyx64s* pDst, int len,
                          int scaleFactor) {
  return add64s(pSrc1, pSrc2, pDst, len, scaleFactor);
}
