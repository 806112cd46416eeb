// Reversal of vectors, out of place and in place, and the reversed conjugate of complex data.
#include "convert/conj_flip.h"
#include "convert/reversal.h"
#include "frame/checks.h"
#include "frame/components.h"
#include "vyxs/convert.h"

namespace vyx::convert {
namespace {

// Reverses the order of elements, treating each as a block of sizeof(T) bytes, so a complex pair
// moves whole and keeps its real part first. The reversal loops take a function applied to each
// vector on its way: this one changes nothing and serves the plain flips, while conjugated serves
// the reversed conjugates. Public entries check their arrays and then choose the in-place or the
// two-array loop; the ownsConjFlip functions go to the loop directly.
inline constexpr auto kAsIs = [](auto v) { return v; };

// Equal pointers reverse in place.
template <class T, class Count>
VyxStatus flip(const T* src, T* dst, Count len) {
  if (const VyxStatus status = checkArrays(len, src, dst); status != vyxStsOk) return status;
  // Reversing needs its own loop in place: storing the last element of {1, 2, 3, 4} at the front
  // would destroy the 1 before it was moved to the end.
  if (src == dst)
    reverseInPlace<sizeof(T)>(dst, len, kAsIs);
  else
    reverseInto<sizeof(T)>(src, dst, len, kAsIs);
  return vyxStsOk;
}

template <class T, class Count>
VyxStatus flipInPlace(T* data, Count len) {
  // Checked before the loop runs, so a null pointer or bad length returns with the data untouched.
  if (const VyxStatus status = checkArrays(len, data); status != vyxStsOk) return status;
  reverseInPlace<sizeof(T)>(data, len, kAsIs);
  return vyxStsOk;
}

// The 8- and 16-bit forms hand equal pointers to the in-place form before any test.
template <class T>
VyxStatus flipSmall(const T* src, T* dst, int len) {
  // Two null pointers are equal too, so they take this path and are caught by the check in
  // flipInPlace.
  if (src == dst) return flipInPlace(dst, len);
  return flip(src, dst, len);
}

}  // namespace

// The conjugate of a vector of whole complex elements held in the lanes of ElementLanes.
template <class C>
auto conjugated(typename ElementLanes<sizeof(C)>::Vec v) {
  using T = Component<C>;
  // The lanes hold whole elements, so they are viewed as components for the negation and cast back
  // afterwards. Only bits inside an element change, so it does not matter whether the reversal
  // comes before or after.
  const auto parts = simd::bitCast<T>(v);
  const auto imag = ~simd::realLanes<T>();
  if constexpr (std::floating_point<T>)
    return simd::bitCast<typename ElementLanes<sizeof(C)>::Lane>(simd::select(imag, -parts, parts));
  else
    return simd::bitCast<typename ElementLanes<sizeof(C)>::Lane>(
        simd::select(imag, simd::subSaturated(simd::zero<T>(), parts), parts));
}

// Turns {1+2i, 3-4i} into {3+4i, 1-2i}. Unlike flip it has no branch for equal pointers and makes
// no check.
template <class C>
void conjFlip(const C* src, C* dst, std::int64_t len) {
  reverseInto<sizeof(C)>(src, dst, len, [](auto v) { return conjugated<C>(v); });
}

namespace {
// Adds the status checks that conjFlip leaves to its caller; the int length widens to 64 bits in
// the call.
template <class C>
VyxStatus conjFlipChecked(const C* src, C* dst, int len) {
  if (const VyxStatus status = checkArrays(len, src, dst); status != vyxStsOk) return status;
  conjFlip(src, dst, len);
  return vyxStsOk;
}
}  // namespace
}  // namespace vyx::convert

// The reversed conjugate of the real transforms' spectra, which other areas call by name.
namespace vyx {
// Returns no status, so valid pointers and a positive len are preconditions here.
void ownsConjFlip_32fc(const Vyx32fc* pSrc, Vyx32fc* pDst, std::int64_t len) {
  convert::conjFlip(pSrc, pDst, len);
}
void ownsConjFlip_64fc(const Vyx64fc* pSrc, Vyx64fc* pDst, std::int64_t len) {
  convert::conjFlip(pSrc, pDst, len);
}
}  // namespace vyx

using vyx::convert::flip;
using vyx::convert::flipInPlace;

VyxStatus vyxsFlip_8u(const Vyx8u* pSrc, Vyx8u* pDst, int len) {
  return vyx::convert::flipSmall(pSrc, pDst, len);
}
VyxStatus vyxsFlip_16u(const Vyx16u* pSrc, Vyx16u* pDst, int len) {
  return vyx::convert::flipSmall(pSrc, pDst, len);
}
VyxStatus vyxsFlip_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len) { return flip(pSrc, pDst, len); }
VyxStatus vyxsFlip_32fc(const Vyx32fc* pSrc, Vyx32fc* pDst, int len) {
  return flip(pSrc, pDst, len);
}
VyxStatus vyxsFlip_64f(const Vyx64f* pSrc, Vyx64f* pDst, int len) { return flip(pSrc, pDst, len); }
VyxStatus vyxsFlip_64fc(const Vyx64fc* pSrc, Vyx64fc* pDst, int len) {
  return flip(pSrc, pDst, len);
}
// The 64-bit length goes to the loop whole. Chunks at equal offsets in both arrays would not do,
// because the first source elements belong at the end of the destination.
VyxStatus vyxsFlip_32f_L(const Vyx32f* pSrc, Vyx32f* pDst, VyxLen64 len) {
  return flip(pSrc, pDst, len);
}
VyxStatus vyxsFlip_32fc_L(const Vyx32fc* pSrc, Vyx32fc* pDst, VyxLen64 len) {
  return flip(pSrc, pDst, len);
}
VyxStatus vyxsFlip_64f_L(const Vyx64f* pSrc, Vyx64f* pDst, VyxLen64 len) {
  return flip(pSrc, pDst, len);
}
VyxStatus vyxsFlip_64fc_L(const Vyx64fc* pSrc, Vyx64fc* pDst, VyxLen64 len) {
  return flip(pSrc, pDst, len);
}
VyxStatus vyxsFlip_8u_I(Vyx8u* pSrcDst, int len) { return flipInPlace(pSrcDst, len); }
VyxStatus vyxsFlip_16u_I(Vyx16u* pSrcDst, int len) { return flipInPlace(pSrcDst, len); }
VyxStatus vyxsFlip_32f_I(Vyx32f* pSrcDst, int len) { return flipInPlace(pSrcDst, len); }
VyxStatus vyxsFlip_32fc_I(Vyx32fc* pSrcDst, int len) { return flipInPlace(pSrcDst, len); }
VyxStatus vyxsFlip_64f_I(Vyx64f* pSrcDst, int len) { return flipInPlace(pSrcDst, len); }
VyxStatus vyxsFlip_64fc_I(Vyx64fc* pSrcDst, int len) { return flipInPlace(pSrcDst, len); }
VyxStatus vyxsFlip_32f_I_L(Vyx32f* pSrcDst, VyxLen64 len) { return flipInPlace(pSrcDst, len); }
VyxStatus vyxsFlip_32fc_I_L(Vyx32fc* pSrcDst, VyxLen64 len) { return flipInPlace(pSrcDst, len); }
VyxStatus vyxsFlip_64f_I_L(Vyx64f* pSrcDst, VyxLen64 len) { return flipInPlace(pSrcDst, len); }
VyxStatus vyxsFlip_64fc_I_L(Vyx64fc* pSrcDst, VyxLen64 len) { return flipInPlace(pSrcDst, len); }

// The 16-bit conjugate saturates: an imaginary part of -32768 becomes 32767.
VyxStatus vyxsConjFlip_16sc(const Vyx16sc* pSrc, Vyx16sc* pDst, int len) {
  return vyx::convert::conjFlipChecked(pSrc, pDst, len);
}
VyxStatus vyxsConjFlip_32fc(const Vyx32fc* pSrc, Vyx32fc* pDst, int len) {
  return vyx::convert::conjFlipChecked(pSrc, pDst, len);
}
VyxStatus vyxsConjFlip_64fc(const Vyx64fc* pSrc, Vyx64fc* pDst, int len) {
  return vyx::convert::conjFlipChecked(pSrc, pDst, len);
}
