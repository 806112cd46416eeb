// The complex sources of the families that reduce each element to one real result (magnitude,
// phase, power): two arrays of parts or interleaved pairs, as the complex loop drivers read
// them, and the checks that every form of those families makes on them.
#pragma once

#include "frame/checks.h"
#include "frame/components.h"
#include "simd/loop/complex.h"

namespace vyx::convert {

// Forming a source reads no pointer: the checks come after it.
template <class T>
simd::Split<T> sourceOf(const T* re, const T* im) {
  return {re, im};
}
template <class C>
simd::Interleaved<Component<C>> sourceOf(const C* pairs) {
  return {components(pairs)};
}

// The type of a source's parts.
template <class Source>
struct PartOfSource;
template <class T>
struct PartOfSource<simd::Split<T>> {
  using type = T;
};
template <class T>
struct PartOfSource<simd::Interleaved<T>> {
  using type = T;
};
template <class Source>
using PartOf = typename PartOfSource<Source>::type;

// The pointers first, then len: vyxStsNullPointer, then vyxStsBadSize.
template <class T, class Dst>
VyxStatus checkSource(int len, simd::Split<T> src, const Dst* dst) {
  return checkArrays(len, src.re, src.im, dst);
}
template <class T, class Dst>
VyxStatus checkSource(int len, simd::Interleaved<T> src, const Dst* dst) {
  return checkArrays(len, src.pairs, dst);
}

}  // namespace vyx::convert
