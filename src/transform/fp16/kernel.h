// The one half-precision kernel: a transform of N = R M L points in three stages, decimation in
// frequency, with C = M L columns and column c = g L + lane (group g < M, lane < L):
//   1. for each group, the R-point butterfly First over the rows x[c + C m] of L lanes, and
//      output k1 >= 1 times w_N^(k1 c);
//   2. for each k1, the M-point butterfly Middle across the groups, and output k2 >= 1 times
//      w_(M L)^(k2 lane), kept in slot k1 + R k2;
//   3. for each 16 slots, a transposition that puts the slots in the lanes, the L-point
//      butterfly Last over the former lanes, and output k3 stored at k1 + R k2 + (N / L) k3.
// The forward twiddle products take the point first, the inverse ones the conjugating product
// with the same forward root. The whole input is read before the first store, and every access
// is a vector load or store masked to the N points, so src may be dst and nothing else is
// touched.
#pragma once

#include <cstdint>

#include "simd/half_arithmetic.h"
#include "simd/permute.h"
#include "transform/fp16/butterflies.h"
#include "transform/fp16/roots.h"
#include "transform/radix/transpose.h"

namespace vyx::fp16 {

// The roots of one kernel's stages, 16 lanes a row; unit marks a row that is 1 in every lane
// that carries data, whose product is left out.
template <int kR, int kM, int kL>
struct StageRoots {
  static constexpr int kN = kR * kM * kL;
  HalfPair first[std::size_t{kM}][std::size_t{kR}][16];
  bool firstUnit[std::size_t{kM}][std::size_t{kR}];
  HalfPair middle[std::size_t{kM}][16];
  bool middleUnit[std::size_t{kM}];

  static constexpr StageRoots make() {
    StageRoots t{};
    for (int g = 0; g < kM; ++g)
      for (int k = 0; k < kR; ++k) {
        t.firstUnit[g][k] = true;
        for (int lane = 0; lane < 16; ++lane) {
          const int e = lane < kL ? k * (g * kL + lane) : 0;
          t.first[g][k][lane] = twiddle(kN, e);
          if (lane < kL && e % kN != 0) t.firstUnit[g][k] = false;
        }
      }
    for (int q = 0; q < kM; ++q) {
      t.middleUnit[q] = true;
      for (int lane = 0; lane < 16; ++lane) {
        const int e = lane < kL ? q * lane : 0;
        t.middle[q][lane] = root(kM * kL, e);
        if (lane < kL && e % (kM * kL) != 0) t.middleUnit[q] = false;
      }
    }
    return t;
  }
};

template <int kR, int kM, int kL>
inline constexpr StageRoots<kR, kM, kL> kStageRoots = StageRoots<kR, kM, kL>::make();

template <bool kInverse>
inline V twiddled(V v, const HalfPair* row) {
  const V w = simd::load(reinterpret_cast<const std::uint16_t*>(row));
  return kInverse ? simd::complexHalfMulConj(v, w) : simd::complexHalfMul(v, w);
}

template <bool kInverse, class First, class Middle, class Last>
void kernel(const std::uint16_t* src, std::uint16_t* dst) {
  constexpr int kR = First::radix, kM = Middle::radix, kL = Last::radix;
  constexpr int kN = kR * kM * kL, kColumns = kM * kL, kSlots = kR * kM;
  static_assert(kL <= 16);
  const auto& roots = kStageRoots<kR, kM, kL>;
  const auto rowLanes = simd::firstLanes<std::uint16_t>(2 * kL);
  V slot[std::size_t{kSlots}];
  for (int g = 0; g < kM; ++g) {
    V v[std::size_t{kR}];
    for (int m = 0; m < kR; ++m)
      v[m] = simd::loadMasked(src + 2 * (g * kL + kColumns * m), rowLanes);
    First::template run<kInverse>(v);
    for (int k = 0; k < kR; ++k)
      slot[g * kR + k] =
          k == 0 || roots.firstUnit[g][k] ? v[k] : twiddled<kInverse>(v[k], roots.first[g][k]);
  }
  for (int k = 0; k < kR; ++k) {
    V v[std::size_t{kM}];
    for (int g = 0; g < kM; ++g) v[g] = slot[g * kR + k];
    Middle::template run<kInverse>(v);
    for (int q = 0; q < kM; ++q)
      slot[q * kR + k] =
          q == 0 || roots.middleUnit[q] ? v[q] : twiddled<kInverse>(v[q], roots.middle[q]);
  }
  for (int first = 0; first < kSlots; first += 16) {
    simd::Vec<float> tile[16];
    for (int j = 0; j < 16; ++j)
      tile[j] = first + j < kSlots ? simd::bitCast<float>(slot[first + j]) : simd::zero<float>();
    radix::transpose<16, 1>(tile);
    V v[std::size_t{kL}];
    for (int lane = 0; lane < kL; ++lane) v[lane] = simd::bitCast<std::uint16_t>(tile[lane]);
    Last::template run<kInverse>(v);
    const int points = kSlots - first < 16 ? kSlots - first : 16;
    const auto store = simd::firstLanes<std::uint16_t>(2 * points);
    for (int k3 = 0; k3 < kL; ++k3)
      simd::storeMasked(dst + 2 * (first + (kN / kL) * k3), store, v[k3]);
  }
}

}  // namespace vyx::fp16
