// MaxEvery and MinEvery: the element-wise extreme of two vectors, the first operand kept only
// when strictly better, so a tie or a NaN gives the second.
#include <cstdint>

#include "frame/checks.h"
#include "simd/fp_environment.h"
#include "simd/loop.h"
#include "stats/extreme.h"
#include "vyxs/stats.h"

namespace vyx::stats {
namespace {

// out[i] = first[i] o second[i]; a 32-bit unsigned count is taken whole.
template <class Rule, class T, class Count>
VyxStatus every(const T* first, const T* second, T* out, Count len) {
  // The count is checked in the caller's own type, before the cast below widens it. A refused call
  // returns here, so out has not been written.
  if (const VyxStatus status = checkArrays(len, first, second, out); status != vyxStsOk)
    return status;
  // Under the caller's flushing too, denormals compared and kept as they are.
  withGradualUnderflow<T>([&] {
    // Operand order matters: a comes from first and b from second, and pick gives b on a tie or
    // NaN. For Largest, first {NaN, 1} and second {2, NaN} give {2, NaN}; swapped, they would give
    // {NaN, 1}.
    simd::transform(
        out, static_cast<std::int64_t>(len), [](auto a, auto b) { return Rule::pick(a, b); }, first,
        second);
  });
  // Each result is one of its two inputs, so nothing rounds or saturates, and NaN elements still
  // end in vyxStsOk.
  return vyxStsOk;
}

}  // namespace
}  // namespace vyx::stats

using vyx::stats::every;
using vyx::stats::Largest;
using vyx::stats::Smallest;

VyxStatus vyxsMaxEvery_8u(const Vyx8u* pSrc1, const Vyx8u* pSrc2, Vyx8u* pDst, Vyx32u len) {
  return every<Largest>(pSrc1, pSrc2, pDst, len);
}
VyxStatus vyxsMaxEvery_16u(const Vyx16u* pSrc1, const Vyx16u* pSrc2, Vyx16u* pDst, Vyx32u len) {
  return every<Largest>(pSrc1, pSrc2, pDst, len);
}
VyxStatus vyxsMaxEvery_32f(const Vyx32f* pSrc1, const Vyx32f* pSrc2, Vyx32f* pDst, Vyx32u len) {
  return every<Largest>(pSrc1, pSrc2, pDst, len);
}
VyxStatus vyxsMaxEvery_64f(const Vyx64f* pSrc1, const Vyx64f* pSrc2, Vyx64f* pDst, Vyx32u len) {
  return every<Largest>(pSrc1, pSrc2, pDst, len);
}
VyxStatus vyxsMinEvery_8u(const Vyx8u* pSrc1, const Vyx8u* pSrc2, Vyx8u* pDst, Vyx32u len) {
  return every<Smallest>(pSrc1, pSrc2, pDst, len);
}
VyxStatus vyxsMinEvery_16u(const Vyx16u* pSrc1, const Vyx16u* pSrc2, Vyx16u* pDst, Vyx32u len) {
  return every<Smallest>(pSrc1, pSrc2, pDst, len);
}
// -0.0 and 0.0 compare equal, so the result takes the sign of the zero in pSrc2.
VyxStatus vyxsMinEvery_32f(const Vyx32f* pSrc1, const Vyx32f* pSrc2, Vyx32f* pDst, Vyx32u len) {
  return every<Smallest>(pSrc1, pSrc2, pDst, len);
}
VyxStatus vyxsMinEvery_64f(const Vyx64f* pSrc1, const Vyx64f* pSrc2, Vyx64f* pDst, Vyx32u len) {
  return every<Smallest>(pSrc1, pSrc2, pDst, len);
}
// In place, pSrcDst is both the second operand and the output, so an element changes only where
// pSrc is strictly greater. A NaN already in pSrcDst therefore stays, and a NaN in pSrc is passed
// over.
VyxStatus vyxsMaxEvery_64f_I(const Vyx64f* pSrc, Vyx64f* pSrcDst, Vyx32u len) {
  return every<Largest>(pSrc, pSrcDst, pSrcDst, len);
}
VyxStatus vyxsMinEvery_64f_I(const Vyx64f* pSrc, Vyx64f* pSrcDst, Vyx32u len) {
  return every<Smallest>(pSrc, pSrcDst, pSrcDst, len);
}
// Count is deduced as int here, so a negative len reaches checkArrays still negative, not as a
// large unsigned count.
VyxStatus vyxsMaxEvery_8u_I(const Vyx8u* pSrc, Vyx8u* pSrcDst, int len) {
  return every<Largest>(pSrc, pSrcDst, pSrcDst, len);
}
VyxStatus vyxsMaxEvery_16u_I(const Vyx16u* pSrc, Vyx16u* pSrcDst, int len) {
  return every<Largest>(pSrc, pSrcDst, pSrcDst, len);
}
// The element type decides the order: the bits 0xFFFF are -1 here and lose to 0, while in the 16u
// form they are 65535 and win.
VyxStatus vyxsMaxEvery_16s_I(const Vyx16s* pSrc, Vyx16s* pSrcDst, int len) {
  return every<Largest>(pSrc, pSrcDst, pSrcDst, len);
}
VyxStatus vyxsMaxEvery_32s_I(const Vyx32s* pSrc, Vyx32s* pSrcDst, int len) {
  return every<Largest>(pSrc, pSrcDst, pSrcDst, len);
}
VyxStatus vyxsMaxEvery_32f_I(const Vyx32f* pSrc, Vyx32f* pSrcDst, int len) {
  return every<Largest>(pSrc, pSrcDst, pSrcDst, len);
}
VyxStatus vyxsMinEvery_8u_I(const Vyx8u* pSrc, Vyx8u* pSrcDst, int len) {
  return every<Smallest>(pSrc, pSrcDst, pSrcDst, len);
}
VyxStatus vyxsMinEvery_16u_I(const Vyx16u* pSrc, Vyx16u* pSrcDst, int len) {
  return every<Smallest>(pSrc, pSrcDst, pSrcDst, len);
}
VyxStatus vyxsMinEvery_16s_I(const Vyx16s* pSrc, Vyx16s* pSrcDst, int len) {
  return every<Smallest>(pSrc, pSrcDst, pSrcDst, len);
}
VyxStatus vyxsMinEvery_32s_I(const Vyx32s* pSrc, Vyx32s* pSrcDst, int len) {
  return every<Smallest>(pSrc, pSrcDst, pSrcDst, len);
}
// pSrcDst must stay the second argument: with the sources swapped, a NaN in pSrc would overwrite a
// number in pSrcDst.
VyxStatus vyxsMinEvery_32f_I(const Vyx32f* pSrc, Vyx32f* pSrcDst, int len) {
  return every<Smallest>(pSrc, pSrcDst, pSrcDst, len);
}
