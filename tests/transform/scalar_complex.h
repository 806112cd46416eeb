// A complex value of the scalar models that transcribe the transforms' stated steps, with its
// sum and difference, part by part. The models define their own products, since the stated
// steps fuse and round them differently from one kernel family to the next.
#pragma once

namespace vyx::test {

template <class T>
struct Cx {
  T re, im;
};

template <class T>
Cx<T> operator+(Cx<T> a, Cx<T> b) {
  return {a.re + b.re, a.im + b.im};
}
template <class T>
Cx<T> operator-(Cx<T> a, Cx<T> b) {
  return {a.re - b.re, a.im - b.im};
}

}  // namespace vyx::test
