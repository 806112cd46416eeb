// The frame's policy for a kernel of one source and one result, from its mathematics: the
// vector computation, and where it has them, the lanes it leaves aside and the routine that
// finishes one of them.
#pragma once

#include "elem/kernel_frame.h"
#include "elem/vector_math.h"

namespace vyx::elem {

template <class Math>
struct OneToOne {
  using Element = typename Math::Element;
  static constexpr int kBlock = Math::kBlock;
  static constexpr int kSources = 1;
  static constexpr int kStride = 1;
  static constexpr int kResults = 1;
  static constexpr bool kHasSpecialLanes = requires(Vec<Element> v) { Math::special(v); };

  Mask<Element> step(const Vec<Element>* in, Vec<Element>* out) const {
    out[0] = Math::compute(in[0]);
    if constexpr (kHasSpecialLanes)
      return Math::special(in[0]);
    else
      return simd::maskOf<Element>(0);
  }
  int finish(const Element* in, Element* out) const {
    if constexpr (kHasSpecialLanes)
      return Math::lane(in, out);
    else
      return 0;
  }
};

// The kernel of a stateless policy of one source and one result over len elements.
template <class Policy>
inline VyxStatus runUnary(const ElementOf<Policy>* pSrc, ElementOf<Policy>* pDst, int len) {
  return runKernel(Policy{}, KernelArrays<Policy>{{pSrc}, {pDst}}, len);
}

// The kernel of Math over len elements.
template <class Math>
inline VyxStatus runOneToOne(const typename Math::Element* pSrc, typename Math::Element* pDst,
                             int len) {
  return runUnary<OneToOne<Math>>(pSrc, pDst, len);
}

}  // namespace vyx::elem
