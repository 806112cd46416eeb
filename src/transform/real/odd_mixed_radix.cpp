#include "transform/real/odd_mixed_radix.h"

#include <utility>

#include "transform/real/odd_stages.h"

namespace vyx::transform {
namespace odd {

namespace {

// cos and sin of 2 pi k / r, k = 1..(r - 1)/2, as the double precision stages hold them:
// several a unit or a few off the nearest double (radix 5: cos(4 pi/5) and sin(4 pi/5); 7:
// cos(2 pi k/7), k = 1..3, and sin(6 pi/7); 11: cos(6 pi/11), sin(6 pi/11), cos(8 pi/11); 13:
// sin(2 pi/13), cos(2 pi k/13), k = 2..5, and sin(12 pi/13)). Narrowed to float, every one
// is the float nearest to its cosine or sine.
struct Constants {
  const double* c;
  const double* s;
};

constexpr double kCos3[] = {-0x1.0000000000000p-1};
constexpr double kSin3[] = {0x1.bb67ae8584caap-1};
constexpr double kCos5[] = {0x1.3c6ef372fe950p-2, -0x1.9e3779b97f4a7p-1};
constexpr double kSin5[] = {0x1.e6f0e134454ffp-1, 0x1.2cf2304755a5fp-1};
constexpr double kCos7[] = {0x1.3f3a0e28bedd2p-1, -0x1.c7b90e3024580p-3, -0x1.cd4bca9cb5c70p-1};
constexpr double kSin7[] = {0x1.904c37505de4bp-1, 0x1.f329c0558e969p-1, 0x1.bc4c04d71abc3p-2};
constexpr double kCos11[] = {0x1.aeb8c8764f0bap-1, 0x1.a9628d9c712b6p-2, -0x1.2375f640f44d6p-3,
                             -0x1.4f49e7f775886p-1, -0x1.eb42a9bcd5057p-1};
constexpr double kSin11[] = {0x1.14cedf8bb580bp-1, 0x1.d1bb48eee2c13p-1, 0x1.fac9e043842f0p-1,
                             0x1.82f19bb3a28a1p-1, 0x1.207e7fd768dbfp-2};
constexpr double kCos13[] = {0x1.c55a7e00740e9p-1,  0x1.22d961ea7111ap-1,  0x1.edb7debaa3ed5p-4,
                             -0x1.6b1d8b2365d9ep-2, -0x1.7f3ccd0032e0dp-1, -0x1.f11f493053d00p-1};
constexpr double kSin13[] = {0x1.dbe064267c47bp-2, 0x1.a55e242a4c3d2p-1, 0x1.fc44566966769p-1,
                             0x1.deba72ef20147p-1, 0x1.5384d024c2f84p-1, 0x1.ea1e54bc48dbcp-3};

constexpr Constants constantsOf(int radix) {
  switch (radix) {
    case 3:
      return {kCos3, kSin3};
    case 5:
      return {kCos5, kSin5};
    case 7:
      return {kCos7, kSin7};
    case 11:
      return {kCos11, kSin11};
    default:
      return {kCos13, kSin13};
  }
}

}  // namespace

template <std::floating_point T>
Circle<T> circleOf(int radix, const T* roots) {
  Circle<T> circle{};
  circle.radix = radix;
  circle.c[0] = T(1);
  circle.s[0] = T(0);
  if (dedicated(radix)) {
    const Constants constants = constantsOf(radix);
    for (int k = 1; 2 * k < radix; ++k) {
      circle.c[k] = circle.c[radix - k] = static_cast<T>(constants.c[k - 1]);
      circle.s[k] = static_cast<T>(constants.s[k - 1]);
      circle.s[radix - k] = -circle.s[k];
    }
  } else {
    for (int k = 1; k < radix; ++k) {
      circle.c[k] = roots[2 * k];
      circle.s[k] = -roots[2 * k + 1];
    }
  }
  return circle;
}

template Circle<float> circleOf<float>(int, const float*);
template Circle<double> circleOf<double>(int, const double*);

}  // namespace odd

namespace {

using dft::DftPlan;
using dft::Factor;
using radix::Direction;

constexpr std::int64_t kSweepLimit = 2000;

// Calls f with the radix as a constant where it has its own kernels, else with 0.
template <class F>
void withRadix(int radix, F&& f) {
  switch (radix) {
    case 3:
      return f(std::integral_constant<int, 3>{});
    case 5:
      return f(std::integral_constant<int, 5>{});
    case 7:
      return f(std::integral_constant<int, 7>{});
    case 11:
      return f(std::integral_constant<int, 11>{});
    case 13:
      return f(std::integral_constant<int, 13>{});
    default:
      return f(std::integral_constant<int, 0>{});
  }
}

template <Direction kDirection, std::floating_point T>
struct OddDriver {
  const DftPlan<T>& plan;
  int last = plan.lastRecord;

  const Factor& record(int k) const { return plan.factors[k]; }
  odd::Circle<T> circle(int k) const {
    return odd::circleOf<T>(record(k).radix, static_cast<const T*>(record(k).generic));
  }

  // The permuting stage (first forward, last inverse) of `groups` groups.
  void end(const T* src, T* dst, std::int64_t groups) const {
    const Factor& below = record(last);
    const odd::Circle<T> c = circle(last + 1);
    withRadix(c.radix, [&](auto radix) {
      if constexpr (kDirection == Direction::forward)
        odd::firstForward<radix()>(c, src, below.product, dst, below.radix, groups,
                                   plan.permutation);
      else
        odd::lastInverse<radix()>(c, src, below.product, dst, below.radix, groups,
                                  plan.permutation);
    });
  }

  // The middle stage of record k over `blocks` blocks.
  void mid(int k, const T* src, T* dst, std::int64_t blocks) const {
    const odd::Circle<T> c = circle(k);
    const auto* twiddles = static_cast<const T*>(record(k).twiddles);
    withRadix(c.radix, [&](auto radix) {
      if constexpr (kDirection == Direction::forward)
        odd::midForward<radix()>(c, src, dst, record(k).m, blocks, twiddles);
      else
        odd::midInverse<radix()>(c, src, dst, record(k).m, blocks, twiddles);
    });
  }

  std::int64_t spanOf(int k) const { return std::int64_t{record(k).radix} * record(k).m; }

  // Forward: the stages of records L down to k, the first reading the samples at src through
  // the permutation table, alternating between out and area so that record k's writes out;
  // spare, where given, takes a first stage that would write out.
  void sweepForward(int k, const T* src, T* out, T* area, T* spare) const {
    const int stages = last - k + 2;
    T* target[2] = {out, area};
    const auto at = [&](int s) { return target[(stages - 1 - s) % 2]; };
    T* first = at(0);
    if (first == out && spare != nullptr) first = spare;
    end(src, first, record(last).blocks);
    const T* from = first;
    for (int kk = last, s = 1; kk >= k; --kk, ++s) {
      mid(kk, from, at(s), record(kk).blocks);
      from = at(s);
    }
  }

  // Inverse: the middle stages of records k to L from the block at src, alternating between
  // area and other, the first writing to[0]; then the permuting stage into out.
  void sweepInverse(int k, const T* src, T* out, T* const (&to)[2]) const {
    const T* from = src;
    for (int kk = k, s = 0; kk <= last; ++kk, ++s) {
      mid(kk, from, to[s % 2], record(kk).blocks);
      from = to[s % 2];
    }
    end(from, out, record(last).blocks);
  }

  // Forward sub-transform of level k: samples from src (strides of the table and P_k), its r m
  // spectrum into out; area holds r m elements and more for the levels below.
  void forwardLevel(int k, const T* src, T* out, T* area) const {
    const Factor& r = record(k);
    if (k == last) {
      end(src, area, 1);
      mid(k, area, out, 1);
    } else if (spanOf(k) > kSweepLimit) {
      for (std::int64_t j = 0; j < r.radix; ++j)
        forwardLevel(k + 1, src + j * r.product, area + j * r.m, area + spanOf(k));
      mid(k, area, out, 1);
    } else {
      sweepForward(k, src, out, area, nullptr);
    }
  }

  // Inverse sub-transform of level k: its block at src (overwritten), samples to out.
  void inverseLevel(int k, T* src, T* out, T* area) const {
    const Factor& r = record(k);
    if (k == last) {
      mid(k, src, area, 1);
      end(area, out, 1);
    } else if (spanOf(k) > kSweepLimit) {
      mid(k, src, area, 1);
      for (std::int64_t j = 0; j < r.radix; ++j)
        inverseLevel(k + 1, area + j * r.m, out + j * r.product, area + spanOf(k));
    } else {
      T* const to[2] = {area, src};
      sweepInverse(k, src, out, to);
    }
  }

  void run(const T* src, T* dst, T* work) const {
    const std::int64_t n = plan.length;
    T* b = work;
    if (n <= kSweepLimit && last >= 1) {
      // With src equal to dst and L odd, the stage that would write dst while src is still
      // read writes B2 instead.
      T* spare = src == dst && last % 2 == 1 ? work + n : nullptr;
      if constexpr (kDirection == Direction::forward) {
        sweepForward(0, src, dst, b, spare);
      } else {
        // Record L's stage writes B, so the first writes B for an even L, dst for an odd one.
        T* const even[2] = {b, dst};
        T* const odd[2] = {spare != nullptr ? spare : dst, b};
        sweepInverse(0, src, dst, last % 2 == 0 ? even : odd);
      }
      return;
    }
    const Factor& top = record(0);
    if constexpr (kDirection == Direction::forward) {
      if (last == 0)
        end(src, b, 1);
      else
        for (std::int64_t j = 0; j < top.radix; ++j)
          forwardLevel(1, src + j * top.product, b + j * top.m, work + n);
      mid(0, b, dst, 1);
    } else {
      mid(0, src, b, 1);
      if (last == 0)
        end(b, dst, 1);
      else
        for (std::int64_t j = 0; j < top.radix; ++j)
          inverseLevel(1, b + j * top.m, dst + j * top.product, work + n);
    }
  }
};

}  // namespace

template <Direction kDirection, std::floating_point T>
void oddMixedRadix(const DftPlan<T>& plan, const T* src, T* dst, T* work) {
  OddDriver<kDirection, T>{plan}.run(src, dst, work);
}

template void oddMixedRadix<Direction::forward, float>(const DftPlan<float>&, const float*, float*,
                                                       float*);
template void oddMixedRadix<Direction::inverse, float>(const DftPlan<float>&, const float*, float*,
                                                       float*);
template void oddMixedRadix<Direction::forward, double>(const DftPlan<double>&, const double*,
                                                        double*, double*);
template void oddMixedRadix<Direction::inverse, double>(const DftPlan<double>&, const double*,
                                                        double*, double*);

}  // namespace vyx::transform
