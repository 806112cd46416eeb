// Complex arrays taken apart into their real and imaginary parts, put together from them, and
// conjugated. The parts move bit for bit; only the conjugate of 16-bit data computes.
#include "frame/checks.h"
#include "frame/chunks.h"
#include "frame/components.h"
#include "simd/loop.h"
#include "vyxs/convert.h"

namespace vyx::convert {
namespace {

// Steps of kLanes<T> complex elements: the interleaved side is two vectors of components,
// each part array one. body(offset, count) with count <= kLanes<T>, in order.
template <simd::Element T, class Body>
void forPairSteps(std::int64_t len, Body body) {
  constexpr std::int64_t kStep = simd::kLanes<T>;
  // The last step takes what is left: with 16 lanes and len 20 the calls are body(0, 16) and
  // body(16, 4). A len of 0 makes no call.
  for (std::int64_t i = 0; i < len; i += kStep) body(i, std::min(kStep, len - i));
}

// The masks of the interleaved vectors and the part vector of a step of count elements.
template <simd::Element T>
struct StepMasks {
  // Each element has two components, so 2 * count of them are spread over low and high, while part
  // counts elements. With 16 lanes and count 11, low covers 16 lanes, high 6 and part 11; with
  // count 4 they cover 8, 0 and 4.
  explicit StepMasks(std::int64_t count)
      : low(simd::firstLanes<T>(std::min<std::int64_t>(2 * count, simd::kLanes<T>))),
        high(simd::firstLanes<T>(std::max<std::int64_t>(2 * count - simd::kLanes<T>, 0))),
        part(simd::firstLanes<T>(count)) {}
  simd::Mask<T> low, high, part;
};

// The permute indices that pick the even (kOdd false) or odd components of {a, b}.
template <simd::Element T, bool kOdd>
simd::Vec<simd::UnsignedOf<T>> everySecond() {
  using I = simd::UnsignedOf<T>;
  // Lane k gets index 2k, or 2k + 1 for the odd set. With 8 lanes the even set is 0, 2, 4 up to
  // 14: indices below 8 pick from a, the others from b.
  return simd::shiftLeft(simd::laneIndices<I>(), 1) + simd::broadcast(I{kOdd});
}

// The permute indices that interleave the lower or upper halves of {re, im}.
template <simd::Element T, bool kUpper>
simd::Vec<simd::UnsignedOf<T>> interleaving() {
  using I = simd::UnsignedOf<T>;
  constexpr int kHalf = simd::kLanes<T> / 2;
  alignas(64) I lanes[simd::kLanes<T>];
  // Even lanes take from re and odd lanes from im, whose indices start at kLanes<T>. With 8 lanes
  // the lower set is 0, 8, 1, 9, 2, 10, 3, 11 and the upper set 4, 12, 5, 13, 6, 14, 7, 15.
  for (int k = 0; k < simd::kLanes<T>; ++k)
    lanes[k] = static_cast<I>((kUpper ? kHalf : 0) + k / 2 + (k % 2 ? simd::kLanes<T> : 0));
  return simd::load(lanes);
}

// Either part may be null: it is then not written.
template <class C>
void split(const C* src, Component<C>* re, Component<C>* im, std::int64_t len) {
  using T = Component<C>;
  // Seen as a flat array of components, element i starts at s + 2 * i.
  const T* s = components(src);
  const auto even = everySecond<T, false>(), odd = everySecond<T, true>();
  forPairSteps<T>(len, [&](std::int64_t i, std::int64_t count) {
    const StepMasks<T> m(count);
    // The upper vector only where it holds components: no address beyond the array.
    const bool upper = 2 * count > simd::kLanes<T>;
    // Both vectors of a step are read before either part is stored. Where the upper one is
    // skipped, its zeros never reach memory: the lanes that part lets through then have indices
    // below kLanes<T>, all taken from a.
    const simd::Vec<T> a = simd::loadMasked(s + 2 * i, m.low);
    const simd::Vec<T> b =
        upper ? simd::loadMasked(s + 2 * i + simd::kLanes<T>, m.high) : simd::zero<T>();
    if (re) simd::storeMasked(re + i, m.part, simd::permute2(a, even, b));
    if (im) simd::storeMasked(im + i, m.part, simd::permute2(a, odd, b));
  });
}

// A null part is all zero bits.
template <class C>
void join(const Component<C>* re, const Component<C>* im, C* dst, std::int64_t len) {
  using T = Component<C>;
  T* d = components(dst);
  // Built once ahead of the loop, since interleaving fills a table in memory on each call.
  const auto lower = interleaving<T, false>(), upper = interleaving<T, true>();
  forPairSteps<T>(len, [&](std::int64_t i, std::int64_t count) {
    const StepMasks<T> m(count);
    const simd::Vec<T> r = re ? simd::loadMasked(re + i, m.part) : simd::zero<T>();
    const simd::Vec<T> j = im ? simd::loadMasked(im + i, m.part) : simd::zero<T>();
    // With 8 lanes and count 5, this stores r0 j0 up to r3 j3, and the upper store adds only r4 j4
    // under a two-lane mask.
    simd::storeMasked(d + 2 * i, m.low, simd::permute2(r, lower, j));
    if (2 * count > simd::kLanes<T>)  // no address beyond the array
      simd::storeMasked(d + 2 * i + simd::kLanes<T>, m.high, simd::permute2(r, upper, j));
  });
}

template <class C>
VyxStatus realPart(const C* src, Component<C>* re, int len) {
  if (const VyxStatus status = checkArrays(len, src, re); status != vyxStsOk) return status;
  // The null third argument makes split skip the imaginary store; it is passed after the check,
  // which would otherwise have to accept a null.
  split(src, re, nullptr, len);
  return vyxStsOk;
}

template <class C>
VyxStatus imagPart(const C* src, Component<C>* im, int len) {
  if (const VyxStatus status = checkArrays(len, src, im); status != vyxStsOk) return status;
  split(src, nullptr, im, len);
  return vyxStsOk;
}

// One template serves both length types. The 64-bit branch calls back with an int count per chunk,
// so the pointers are checked only there: a len below 1 gives vyxStsBadSize even when a pointer is
// null, and a null pointer is reported by the first chunk, at offset 0.
template <class C, class Count>
VyxStatus cplxToReal(const C* src, Component<C>* re, Component<C>* im, Count len) {
  if constexpr (std::is_same_v<Count, VyxLen64>) {
    return inChunks<C>(
        len, [&](VyxLen64 at, int n) { return cplxToReal(src + at, re + at, im + at, n); });
  } else {
    if (const VyxStatus status = checkArrays(len, src, re, im); status != vyxStsOk) return status;
    split(src, re, im, len);
    return vyxStsOk;
  }
}

// pDst, then the length, then whether any part is given.
template <class C, class Count>
VyxStatus realToCplx(const Component<C>* re, const Component<C>* im, C* dst, Count len) {
  if constexpr (std::is_same_v<Count, VyxLen64>) {
    // Chunks are sized by the part type, the source element in this direction. A missing part must
    // stay null in every chunk: adding the offset to it would give later chunks a non-null pointer
    // that join would read from.
    return inChunks<Component<C>>(len, [&](VyxLen64 at, int n) {
      return realToCplx(re ? re + at : nullptr, im ? im + at : nullptr, dst + at, n);
    });
  } else {
    if (dst == nullptr) return vyxStsNullPointer;
    if (len < 1) return vyxStsBadSize;
    // One missing part is allowed, both are not, which is why checkArrays is not used for the
    // parts. With both missing and len 0, the answer is vyxStsBadSize.
    if (re == nullptr && im == nullptr) return vyxStsNullPointer;
    join(re, im, dst, len);
    return vyxStsOk;
  }
}

// The imaginary parts negated: the sign bit flipped for floats (NaNs keep their payload), a
// saturating negation for integers (-(-32768) is 32767).
template <class C, class Count>
VyxStatus conjugate(const C* src, C* dst, Count len) {
  if constexpr (std::is_same_v<Count, VyxLen64>) {
    return inChunks<C>(len, [&](VyxLen64 at, int n) { return conjugate(src + at, dst + at, n); });
  } else {
    if (const VyxStatus status = checkArrays(len, src, dst); status != vyxStsOk) return status;
    using T = Component<C>;
    // The complement of the real lanes, so the selects below change only imaginary components: (3,
    // -4) becomes (3, 4).
    const auto imag = ~simd::realLanes<T>();
    // The length is counted in components and widened before doubling: 1,500,000,000 elements make
    // 3,000,000,000 components, more than an int holds.
    simd::transform<2>(
        components(dst), 2 * static_cast<std::int64_t>(len),
        [imag](auto v) {
          // Floats use negation because subtracting from zero would turn an imaginary +0 into +0
          // instead of -0. Integers need the saturating subtraction, since the negative of the
          // lowest value does not fit.
          if constexpr (std::floating_point<T>)
            return simd::select(imag, -v, v);
          else
            return simd::select(imag, simd::subSaturated(simd::zero<T>(), v), v);
        },
        components(src));
    return vyxStsOk;
  }
}

}  // namespace
}  // namespace vyx::convert

using vyx::convert::conjugate;
using vyx::convert::cplxToReal;
using vyx::convert::imagPart;
using vyx::convert::realPart;
using vyx::convert::realToCplx;

VyxStatus vyxsReal_16sc(const Vyx16sc* pSrc, Vyx16s* pDstRe, int len) {
  return realPart(pSrc, pDstRe, len);
}
VyxStatus vyxsReal_32fc(const Vyx32fc* pSrc, Vyx32f* pDstRe, int len) {
  return realPart(pSrc, pDstRe, len);
}
VyxStatus vyxsReal_64fc(const Vyx64fc* pSrc, Vyx64f* pDstRe, int len) {
  return realPart(pSrc, pDstRe, len);
}
VyxStatus vyxsImag_16sc(const Vyx16sc* pSrc, Vyx16s* pDstIm, int len) {
  return imagPart(pSrc, pDstIm, len);
}
VyxStatus vyxsImag_32fc(const Vyx32fc* pSrc, Vyx32f* pDstIm, int len) {
  return imagPart(pSrc, pDstIm, len);
}
VyxStatus vyxsImag_64fc(const Vyx64fc* pSrc, Vyx64f* pDstIm, int len) {
  return imagPart(pSrc, pDstIm, len);
}

VyxStatus vyxsCplxToReal_16sc(const Vyx16sc* pSrc, Vyx16s* pDstRe, Vyx16s* pDstIm, int len) {
  return cplxToReal(pSrc, pDstRe, pDstIm, len);
}
VyxStatus vyxsCplxToReal_32fc(const Vyx32fc* pSrc, Vyx32f* pDstRe, Vyx32f* pDstIm, int len) {
  return cplxToReal(pSrc, pDstRe, pDstIm, len);
}
VyxStatus vyxsCplxToReal_64fc(const Vyx64fc* pSrc, Vyx64f* pDstRe, Vyx64f* pDstIm, int len) {
  return cplxToReal(pSrc, pDstRe, pDstIm, len);
}
// The VyxLen64 argument alone selects the chunked branch; each chunk then runs the same code as
// the int form.
VyxStatus vyxsCplxToReal_32fc_L(const Vyx32fc* pSrc, Vyx32f* pDstRe, Vyx32f* pDstIm, VyxLen64 len) {
  return cplxToReal(pSrc, pDstRe, pDstIm, len);
}
VyxStatus vyxsCplxToReal_64fc_L(const Vyx64fc* pSrc, Vyx64f* pDstRe, Vyx64f* pDstIm, VyxLen64 len) {
  return cplxToReal(pSrc, pDstRe, pDstIm, len);
}

// Either source pointer may be null, and its components are then written as zeros.
VyxStatus vyxsRealToCplx_16s(const Vyx16s* pSrcRe, const Vyx16s* pSrcIm, Vyx16sc* pDst, int len) {
  return realToCplx(pSrcRe, pSrcIm, pDst, len);
}
VyxStatus vyxsRealToCplx_32f(const Vyx32f* pSrcRe, const Vyx32f* pSrcIm, Vyx32fc* pDst, int len) {
  return realToCplx(pSrcRe, pSrcIm, pDst, len);
}
VyxStatus vyxsRealToCplx_64f(const Vyx64f* pSrcRe, const Vyx64f* pSrcIm, Vyx64fc* pDst, int len) {
  return realToCplx(pSrcRe, pSrcIm, pDst, len);
}
VyxStatus vyxsRealToCplx_32f_L(const Vyx32f* pSrcRe, const Vyx32f* pSrcIm, Vyx32fc* pDst,
                               VyxLen64 len) {
  return realToCplx(pSrcRe, pSrcIm, pDst, len);
}
VyxStatus vyxsRealToCplx_64f_L(const Vyx64f* pSrcRe, const Vyx64f* pSrcIm, Vyx64fc* pDst,
                               VyxLen64 len) {
  return realToCplx(pSrcRe, pSrcIm, pDst, len);
}

VyxStatus vyxsConj_16sc(const Vyx16sc* pSrc, Vyx16sc* pDst, int len) {
  return conjugate(pSrc, pDst, len);
}
VyxStatus vyxsConj_32fc(const Vyx32fc* pSrc, Vyx32fc* pDst, int len) {
  return conjugate(pSrc, pDst, len);
}
VyxStatus vyxsConj_64fc(const Vyx64fc* pSrc, Vyx64fc* pDst, int len) {
  return conjugate(pSrc, pDst, len);
}
// Source and destination are the same array, which works because each component is replaced at its
// own position.
VyxStatus vyxsConj_16sc_I(Vyx16sc* pSrcDst, int len) { return conjugate(pSrcDst, pSrcDst, len); }
VyxStatus vyxsConj_32fc_I(Vyx32fc* pSrcDst, int len) { return conjugate(pSrcDst, pSrcDst, len); }
VyxStatus vyxsConj_64fc_I(Vyx64fc* pSrcDst, int len) { return conjugate(pSrcDst, pSrcDst, len); }
VyxStatus vyxsConj_32fc_L(const Vyx32fc* pSrc, Vyx32fc* pDst, VyxLen64 len) {
  return conjugate(pSrc, pDst, len);
}
VyxStatus vyxsConj_64fc_L(const Vyx64fc* pSrc, Vyx64fc* pDst, VyxLen64 len) {
  return conjugate(pSrc, pDst, len);
}
VyxStatus vyxsConj_32fc_I_L(Vyx32fc* pSrcDst, VyxLen64 len) {
  return conjugate(pSrcDst, pSrcDst, len);
}
VyxStatus vyxsConj_64fc_I_L(Vyx64fc* pSrcDst, VyxLen64 len) {
  return conjugate(pSrcDst, pSrcDst, len);
}
