// The radix lists of the power-of-two engine, by precision and order.
//
// A transform of N = 2^n points starts with a first pass of 16 points over the input in
// bit-reversed order, then runs radix-4 and radix-8 decimation-in-time stages until n bits are
// resolved: radix 8 while more than four bits remain, or three; radix 4 for two or four. The list
// of radices, with the butterflies, the products and the twiddle values, fixes every bit of the
// result.
//
//   codelets     single up to order 7, double up to order 6: no stages
//   in-cache     single 8 to 16, double 7 to 17
//   mid          single 17 and 18: the first pass is 4 x 4 with twiddles, then one radix 8
//                when n is odd, then radix 4; that radix-8 stage rotates by sqrt(1/2) taken
//                one unit in the last place above its nearest value
//   large        single 19 to 27, double 18 to 26: the in-cache list of order n - 2, then a
//                radix-4 stage for which only the forward root of j = 1 is stored: the roots of
//                j = 2 and 3 are its powers. So the twiddles take N/2 complex values.
#pragma once

#include <array>
#include <cstdint>

namespace vyx::fft {

struct Stage {
  int radix;     // 4 or 8
  bool derived;  // the twiddles of j = 2 and 3 are products of that of j = 1
  bool raised;   // radix 8: its rotations take kRaisedHalfSqrt2 for sqrt(1/2)
};

// sqrt(1/2) one unit in the last place above its nearest single precision value (0x3F3504F3),
// as the radix-8 stage of the mid orders holds it: the bits of those transforms depend on it.
inline constexpr float kRaisedHalfSqrt2 = 0x1.6a09e8p-1f;  // 0x3F3504F4

struct StageList {
  bool firstTwiddled;  // the first pass is 4 x 4 with the stored roots of 16 points
  int count;
  Stage stage[16];
};

template <class T>
inline constexpr int kCodeletMaxOrder = sizeof(T) == 4 ? 7 : 6;
// The first pass transforms groups of 16 points.
inline constexpr int kFirstPoints = 16;
template <class T>
inline constexpr int kFirstPassBits = 4;

// The column bits a of a large level of order n; 0 below the large orders.
template <class T>
constexpr int columnBits(int order) {
  if constexpr (sizeof(T) == 4)
    return order >= 23 ? 8 : order >= 19 ? 4 : 0;
  else
    return order >= 22 ? 8 : order >= 18 ? 4 : 0;
}

namespace detail {

template <class T>
constexpr void appendInCache(StageList& list, int order) {
  int bits = kFirstPassBits<T>;
  while (bits < order) {
    const int rem = order - bits;
    const int radix = rem == 3 || (rem >= 5 && bits >= 3) ? 8 : 4;
    list.stage[list.count++] = {radix, false, false};
    bits += radix == 8 ? 3 : 2;
  }
}

}  // namespace detail

// The stages after the first pass, for an order above the codelet orders.
template <class T>
constexpr StageList stageList(int order) {
  StageList list{};
  if (sizeof(T) == 4 && (order == 17 || order == 18)) {
    list.firstTwiddled = true;
    int bits = 4;
    while (bits < order) {
      const int rem = order - bits;
      const int radix = rem == 3 || (bits == 4 && order % 2 == 1) ? 8 : 4;
      list.stage[list.count++] = {radix, false, radix == 8};
      bits += radix == 8 ? 3 : 2;
    }
    return list;
  }
  if (columnBits<T>(order) == 0) {
    detail::appendInCache<T>(list, order);
  } else {
    detail::appendInCache<T>(list, order - 2);
    list.stage[list.count++] = {4, true, false};
  }
  return list;
}

// The lists of every order, for the computes.
template <class T>
inline constexpr auto kStageLists = [] {
  std::array<StageList, 28> lists{};
  for (int order = kCodeletMaxOrder<T> + 1; order <= 27; ++order)
    lists[static_cast<std::size_t>(order)] = stageList<T>(order);
  return lists;
}();

// Values of T in the twiddle table of an order: for the 4 x 4 first pass a head of 32 values
// (for j = 1 to 3, the cosines of k = 0 to 3, then the negated sines; 8 unused), then per stage
// of radix r on sub-length L, for each run of kLanes positions k and each stored j, kLanes
// cosines then kLanes negated sines of 2 pi j k / (r L).
template <class T>
constexpr std::int64_t twiddleCount(int order) {
  const StageList list = stageList<T>(order);
  std::int64_t count = list.firstTwiddled ? 32 : 0;
  std::int64_t span = std::int64_t{1} << kFirstPassBits<T>;
  for (int s = 0; s < list.count; ++s) {
    const int stored = list.stage[s].derived ? 1 : list.stage[s].radix - 1;
    count += 2 * stored * span;
    span *= list.stage[s].radix;
  }
  return count;
}

}  // namespace vyx::fft
