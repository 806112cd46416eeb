// Overlap-save: a linear convolution (or correlation) of a long sequence with a fixed short one,
// block by block through circular ones of N points. Each block holds the inputs of its outputs
// and those before them that the short sequence reaches, is transformed, multiplied bin by bin
// with the short sequence's spectrum and transformed back; the wrapped part of the block is
// dropped. The single-rate FIR filter, Convolve and CrossCorrNorm run their blocks here; each
// lays its blocks out and takes its outputs in its own way.
//
// The spectra come as a policy that fixes the format and the product:
//   PermSpectra       real data, Perm spectra, block x spectrum (a convolution);
//   ComplexSpectra    complex data, spectrum x block (a convolution);
//   PackConjSpectra   real data, Pack spectra, block x conj(spectrum) (a correlation);
//   ConjComplexSpectra complex data, block x spectrum, the spectrum conjugated once ahead (a
//                     correlation).
// The operand orders are those each caller had before they met here: they fix the last bits.
#pragma once

#include <algorithm>
#include <cstdint>

#include "frame/typed_entries.h"
#include "simd/loop.h"
#include "simd/ops.h"
#include "transform/fft/fft_calls.h"
#include "vyxs/types.h"

namespace vyx::convolve {

template <class T>
struct PermSpectra {
  using Fft = transform::RealFft<T>;
  using Element = T;
  const typename Fft::Spec* spec;
  std::uint8_t* work;
  const T* spectrum;  // of the short sequence
  int length;
  VyxStatus forward(const T* from, T* block) const {
    return Fft::forwardPerm(from, block, spec, work);
  }
  VyxStatus product(T* block) const { return Fft::mulPermInPlace(spectrum, block, length); }
  VyxStatus inverse(T* block) const { return Fft::inversePerm(block, block, spec, work); }
};

template <class T>
struct ComplexSpectra {
  using Fft = transform::ComplexFft<T>;
  using Element = typename Fft::Complex;
  const typename Fft::Spec* spec;
  std::uint8_t* work;
  const Element* spectrum;
  int length;
  VyxStatus forward(const Element* from, Element* block) const {
    return Fft::forward(from, block, spec, work);
  }
  VyxStatus product(Element* block) const {
    return TypedEntries<Element>::multiplyInPlace(spectrum, block, length);
  }
  VyxStatus inverse(Element* block) const { return Fft::inverse(block, block, spec, work); }
};

// pDst = pA conj(pB) over Pack spectra of len reals: the ends real, the pairs from element 1
// as re = fma(ai, bi, ar br), im = fma(ai, br, -(ar bi)).
template <class T>
void ownsCorrSpectrumProduct(const T* a, const T* b, T* dst, std::int64_t len) {
  const T first = a[0] * b[0], last = a[len - 1] * b[len - 1];
  const std::int64_t pairs = (len - 1) / 2;
  simd::transform<2>(
      dst + 1, 2 * pairs,
      [](simd::Vec<T> u, simd::Vec<T> v) {
        const simd::Vec<T> straight = u * simd::duplicateReal(v),
                           crossed = simd::swapRealImag(u) * simd::duplicateImag(v);
        const simd::Vec<T> re =
            simd::mulAdd(simd::swapRealImag(u), simd::duplicateImag(v), straight);
        const simd::Vec<T> im = simd::mulSub(u, simd::duplicateReal(v), crossed);
        return simd::select(simd::realLanes<T>(), re, im);
      },
      a + 1, b + 1);
  dst[0] = first;
  if (len % 2 == 0) dst[len - 1] = last;
}

template <class T>
struct PackConjSpectra {
  using Fft = transform::RealFft<T>;
  using Element = T;
  const typename Fft::Spec* spec;
  std::uint8_t* work;
  const T* spectrum;
  int length;
  VyxStatus forward(const T* from, T* block) const {
    return Fft::forwardPack(from, block, spec, work);
  }
  VyxStatus product(T* block) const {
    ownsCorrSpectrumProduct(block, spectrum, block, length);
    return vyxStsOk;
  }
  VyxStatus inverse(T* block) const { return Fft::inversePack(block, block, spec, work); }
};

template <class T>
struct ConjComplexSpectra : ComplexSpectra<T> {
  using Element = typename ComplexSpectra<T>::Element;
  VyxStatus product(Element* block) const {
    return TypedEntries<Element>::multiply(block, this->spectrum, block, this->length);
  }
};

// total outputs in blocks of step. For each block, fill(done, count) lays the block out and
// returns what its forward transform reads (the block itself, or a run of the source that
// holds the block's inputs already); the block's spectrum is multiplied and transformed back
// in place, and emit(done, count) takes its count outputs. A failing transform ends the run
// with its status; otherwise the last transform's status is returned.
template <class Spectra, class Fill, class Emit>
VyxStatus overlapSave(const Spectra& spectra, typename Spectra::Element* block, std::int64_t total,
                      std::int64_t step, Fill fill, Emit emit) {
  VyxStatus s = vyxStsOk;
  for (std::int64_t done = 0; done < total; done += step) {
    const std::int64_t count = std::min(step, total - done);
    if (s = spectra.forward(fill(done, count), block); s < 0) return s;
    if (s = spectra.product(block); s < 0) return s;
    if (s = spectra.inverse(block); s < 0) return s;
    emit(done, count);
  }
  return s;
}

}  // namespace vyx::convolve
