// The dot-product room: every inner product of the library whose order of summation a result
// depends on, one header an order, so that two families that promise the same bits share one
// loop, and a reader sees which order each family takes.
//
//   fixed_groups.h  DotProd's order: four accumulators over groups of 64 single precision
//                   elements (32 in the double form), fused, joined (A + B) + (C + D) and
//                   folded; the rest in padded groups or one by one. DotProd_32f and _32f64f,
//                   the LMS filter, the fixed-ratio resampler.
//   sliding.h       a filter's dot product sliding over its samples: each lane is one output,
//                   its products fused into it in tap order (in chunks for dense real taps, in
//                   runs by stream over samples split into streams); complex products joined
//                   or stepwise, as below. The single-rate FIR filter's direct road, the sparse
//                   filter, the multi-rate filter.
//   row.h           one row against one window: lane i takes elements i, i + V, i + 2V, ...,
//                   fused, and the lanes fold once. The multi-rate filter at factors whose
//                   phases outgrow its work buffer.
//   convolution.h   a linear convolution over broadcast taps: the taps in groups of one
//                   vector's width, each group as an odd and an even chain, the taps past the
//                   last group in one chain. Convolve's direct road, ConvBiased, the
//                   correlations' windows.
//   windows.h       no order of its own: which windows of samples the blocks of sliding.h and
//                   convolution.h form by lane shifts and which by loads, the same either way.
//
// Complex products come in two roundings:
//   joined    the tap's real and imaginary parts collect in two fused sums, joined once at the
//             end: re = sum wr xr - sum wi xi, im = sum wr xi + sum wi xr;
//   stepwise  each product joins at once, its products with the data's imaginary part rounded
//             first: re' = fma(wr, xr, re) - wi xi, im' = fma(wi, xr, im) + wr xi.
#pragma once

#include <cstdint>

namespace vyx::dot {

enum class ComplexProduct { joined, stepwise };

// The positions a filter's taps read, each kind with forEach(tapsLen, f), which calls
// f(k, position of tap k) in the order in which the taps are added: tap k reads sample k ...
struct Dense {
  std::int64_t operator()(std::int64_t k) const { return k; }
  template <class F>
  void forEach(std::int64_t tapsLen, F&& f) const {
    for (std::int64_t k = 0; k < tapsLen; ++k) f(k, k);
  }
};
// ... or sample offsets[k] ...
struct Offsets {
  const std::int32_t* offsets;
  std::int64_t operator()(std::int64_t k) const { return offsets[k]; }
  template <class F>
  void forEach(std::int64_t tapsLen, F&& f) const {
    for (std::int64_t k = 0; k < tapsLen; ++k) f(k, offsets[k]);
  }
};
// ... or samples split into `step` streams of streamLen samples (stream r holds the samples
// r, r + step, r + 2 step, ... of a window), read by taps that are stored run after run: run i
// (i < step) is the window's taps i, i + step, i + 2 step, ..., which read consecutive samples
// of stream (residue + i) mod step from element `index` (index + 1 past the wrap), so that
// their positions need no table.
struct Streams {
  std::int64_t step, streamLen, residue, index;
  // f(k, p, count) for each run: its taps k .. k + count - 1 read the samples p .. p + count - 1.
  template <class F>
  [[gnu::always_inline]] void forEachRun(std::int64_t tapsLen, F&& f) const {
    // Run i holds ceil((tapsLen - i) / step) taps: the whole runs' count, one more below the rest.
    const std::int64_t whole = tapsLen / step, longer = tapsLen % step;
    std::int64_t k = 0, stream = residue, at = index;
    for (std::int64_t i = 0; i < step && i < tapsLen; ++i) {
      const std::int64_t count = whole + (i < longer);
      f(k, stream * streamLen + at, count);
      k += count;
      if (++stream == step) {
        stream = 0;
        ++at;
      }
    }
  }
  template <class F>
  void forEach(std::int64_t tapsLen, F&& f) const {
    forEachRun(tapsLen, [&](std::int64_t k, std::int64_t p, std::int64_t count) {
      for (std::int64_t j = 0; j < count; ++j) f(k + j, p + j);
    });
  }
};

}  // namespace vyx::dot
