#include "transform/fft/twiddles.h"

#include <algorithm>
#include <bit>
#include <type_traits>
#include <utility>

#include "transform/fft/stages.h"

namespace vyx::fft {
namespace {

template <class T>
using Index = simd::SignedOf<T>;
template <class T>
constexpr int kLanes = simd::kLanes<T>;

// The lanes p[0], p[kStride], ..., p[(n - 1) kStride] of a vector of n lanes: the loads of
// the vectors that span them, the first two joined by a two-register permute and each further
// one merged in by another, the last masked so that nothing beyond p[(n - 1) kStride] is read.
// The permutes' indices are made once for a run of such loads.
inline constexpr int kMaxStride = 8;

template <class T, int kStride>
struct StridedLoad {
  static constexpr int kLast = (kLanes<T> - 1) * kStride;
  static constexpr int kVectors = kLast / kLanes<T> + 1;
  // The join's, then each merge's; none at a stride of 1.
  simd::Vec<Index<T>> index[static_cast<std::size_t>(kVectors > 1 ? kVectors - 1 : 1)];
};

template <class T, int kStride>
StridedLoad<T, kStride> stridedLoad() {
  using I = Index<T>;
  constexpr int n = kLanes<T>;
  StridedLoad<T, kStride> load;
  if constexpr (kStride > 1) {
    const simd::Vec<I> lane = simd::laneIndices<I>();
    const simd::Vec<I> position = lane * simd::broadcast<I>(kStride);
    const simd::Vec<I> within = position & simd::broadcast<I>(n - 1);
    // Lanes beyond the first two vectors take any index of the join: a merge replaces them.
    load.index[0] = position & simd::broadcast<I>(2 * n - 1);
    for (int v = 2; v < load.kVectors; ++v)
      load.index[v - 1] = simd::select(simd::equal(position - within, simd::broadcast<I>(v * n)),
                                       within + simd::broadcast<I>(n), lane);
  }
  return load;
}

template <class T, int kStride>
simd::Vec<T> loadStrided(const StridedLoad<T, kStride>& load, const T* p) {
  constexpr int n = kLanes<T>, kVectors = StridedLoad<T, kStride>::kVectors;
  if constexpr (kStride == 1) {
    return simd::load(p);
  } else {
    const simd::Mask<T> last = simd::firstLanes<T>(StridedLoad<T, kStride>::kLast % n + 1);
    const auto at = [&](int v) {
      return v == kVectors - 1 ? simd::loadMasked(p + v * n, last) : simd::load(p + v * n);
    };
    simd::Vec<T> r = simd::permute2(simd::load(p), load.index[0], at(1));
    for (int v = 2; v < kVectors; ++v) r = simd::permute2(r, load.index[v - 1], at(v));
    return r;
  }
}

// f(std::integral_constant<int, stride>) for a stride of 1 to kMaxStride; false for another.
template <class F>
bool withStride(std::int64_t stride, F&& f) {
  return [&]<int... k>(std::integer_sequence<int, k...>) {
    return ((stride == k + 1 && (f(std::integral_constant<int, k + 1>{}), true)) || ...);
  }
  (std::make_integer_sequence<int, kMaxStride>{});
}

// The quadrant h of an angle t in table units, as roots() defines it.
constexpr std::int64_t quadrant(std::int64_t t, int quarterBits) {
  return t == 0 ? 0 : (t - 1) >> quarterBits;
}

// The runs of a stored j of a stage: for the blocks from begin to end of n positions k whose
// angles t = (block + l) step (table units) all lie in quadrant h, the roots from the entries
// S[r] and S[Q - r] of r = t - hQ, two strided runs of the table, the second read backwards
// (see roots()): the even quadrants take the cosine from S[Q - r], the odd ones from S[r].
template <class T, int kStep>
void quadrantRuns(SineTable<T> table, std::int64_t h, std::int64_t begin, std::int64_t end,
                  std::int64_t pitch, T* run) {
  constexpr int n = kLanes<T>;
  constexpr std::int64_t step = kStep;
  const StridedLoad<T, kStep> load = stridedLoad<T, kStep>();
  const std::int64_t quarter = std::int64_t{1} << (table.order - 2);
  const T minus = T(-0.0), plus = T(0.0);
  const simd::Vec<T> upSign = simd::broadcast<T>(h >= 2 ? plus : minus);
  const simd::Vec<T> downSign = simd::broadcast<T>(h == 1 || h == 2 ? minus : plus);
  const std::int64_t upAt = h % 2 == 0 ? n : 0, downAt = n - upAt;
  const T* up = table.values + begin * step - h * quarter;
  const T* down = table.values + quarter + h * quarter - begin * step - (n - 1) * step;
  for (std::int64_t block = begin; block < end; block += n, run += pitch) {
    simd::store(run + upAt, loadStrided(load, up) ^ upSign);
    simd::store(run + downAt, simd::reverse(loadStrided(load, down)) ^ downSign);
    up += n * step;
    down -= n * step;
  }
}

// The table of every kStride-th entry, in place: S'[m] = S[m kStride].
template <class T, int kStride>
SineTable<T> decimate(SineTable<T> table, T* values) {
  const std::int64_t quarter = std::int64_t{1} << (table.order - 2), count = quarter / kStride;
  const StridedLoad<T, kStride> load = stridedLoad<T, kStride>();
  for (std::int64_t m = 0; m < count; m += kLanes<T>)
    simd::store(values + m, loadStrided(load, values + m * kStride));
  values[count] = values[quarter];
  return {values, table.order - std::countr_zero(static_cast<unsigned>(kStride))};
}

// The runs of one stored j of a stage on sub-length span, at step j stride of the table.
template <class T>
void stageRuns(SineTable<T> table, std::int64_t span, std::int64_t step, T* out,
               std::int64_t pitch) {
  using I = Index<T>;
  constexpr int n = kLanes<T>;
  const int quarterBits = table.order - 2;
  const simd::Vec<I> laneSteps = simd::laneIndices<I>() * simd::broadcast<I>(static_cast<I>(step));
  const auto gathered = [&](std::int64_t block) {
    const RootVector<T> r =
        roots(table, simd::broadcast<I>(static_cast<I>(block * step)) + laneSteps);
    T* run = out + block / n * pitch;
    simd::store(run, r.c);
    simd::store(run + n, r.s);
  };
  if (step > kMaxStride) {
    for (std::int64_t block = 0; block < span; block += n) gathered(block);
    return;
  }
  std::int64_t block = 0;
  while (block < span) {
    // The blocks from this one on whose angles past the first lie in one quadrant h, up to
    // the angle (h + 1) Q. The first may lie on the boundary hQ of the quadrant below, where
    // quadrant h's formula reads the same two entries: only the zero S[0] read for the root
    // then takes the sign of the quadrant below. A block that crosses into the next quadrant
    // is gathered.
    const std::int64_t first = block * step, h = quadrant(first + step, quarterBits);
    const std::int64_t top = (((h + 1) << quarterBits) / step) - (n - 2);
    const std::int64_t end =
        first < h << quarterBits
            ? block
            : std::min(span, std::max(block, block + (top - block + n - 1) / n * n));
    if (end > block) {
      T* run = out + block / n * pitch;
      withStride(step,
                 [&](auto kStep) { quadrantRuns<T, kStep>(table, h, block, end, pitch, run); });
      if (h > 0 && first == h << quarterBits) {
        T& zero = run[h % 2 == 0 ? n : 0];
        zero = -zero;
      }
      block = end;
    } else {
      gathered(block);
      block += n;
    }
  }
}

// The longest stage whose roots are read from a cosine table of its own on the stack: a
// stage of M = 4Q points has 5Q entries there, 10 KiB at most.
template <class T>
inline constexpr std::int64_t kMaxCircleLength = 8192 / sizeof(T);

// The cosines of a stage of M = 4Q points over five quarters of the circle, from the table at
// stride 2^order / M: V[m] = c(m) of root() for 0 <= m < 4Q, and V[4Q + m] = V[m]. Then every
// root of the stage is two strided runs, c(t) = V[t] and s(t) = V[t + Q], but at t = 0, where
// s is -0 and V[Q] = c(Q) is +0. In quarter p the entries are S[i] (p = 1, 3) or S[Q - i]
// (p = 0, 2, 4), negated for p = 1 and 2, but for the zeros c(Q) = +0 and c(3Q) = -0: the sign
// of lane 0 of those quarters' first vectors is flipped in the register, as a lane stored on
// its own would hold up the runs' loads of the vector until both stores are done.
template <class T>
void circleCosines(SineTable<T> table, std::int64_t length, T* circle) {
  using I = Index<T>;
  constexpr int n = kLanes<T>;
  const std::int64_t quarter = length / 4;
  const std::int64_t stride =
      (std::int64_t{1} << table.order) >> std::countr_zero(static_cast<std::uint64_t>(length));
  const simd::Vec<T> minus = simd::broadcast<T>(T(-0.0));
  // up(i) holds S[i + l], down(i) S[Q - i - l], each in table units times stride.
  const auto quarters = [&](auto up, auto down) {
    simd::Vec<T> edge = simd::select(simd::firstLanes<T>(1), minus, simd::zero<T>());
    for (std::int64_t i = 0; i < quarter; i += n, edge = simd::zero<T>()) {
      const simd::Vec<T> rising = up(i), falling = down(i);
      simd::store(circle + i, falling);
      simd::store(circle + quarter + i, rising ^ minus ^ edge);
      simd::store(circle + 2 * quarter + i, falling ^ minus);
      simd::store(circle + 3 * quarter + i, rising ^ edge);
      simd::store(circle + 4 * quarter + i, falling);
    }
  };
  const T* s = table.values;
  if (!withStride(stride, [&](auto kStride) {
        const StridedLoad<T, kStride> load = stridedLoad<T, kStride>();
        quarters([&](std::int64_t i) { return loadStrided(load, s + i * kStride); },
                 [&](std::int64_t i) {
                   return simd::reverse(loadStrided(load, s + (quarter - i - (n - 1)) * kStride));
                 });
      })) {
    // A long stride: the stored table read for a short stage.
    const simd::Vec<I> laneSteps =
        simd::laneIndices<I>() * simd::broadcast<I>(static_cast<I>(stride));
    const auto at = [&](std::int64_t first) {
      return simd::broadcast<I>(static_cast<I>(first * stride));
    };
    quarters([&](std::int64_t i) { return simd::gather(s, at(i) + laneSteps); },
             [&](std::int64_t i) { return simd::gather(s, at(quarter - i) - laneSteps); });
  }
}

// The runs of every stored j of a stage on sub-length span from its five-quarter cosine table,
// the angles j k at step j; then the sine of k = 0, -0.
template <class T>
void circleRuns(const T* circle, std::int64_t span, int radix, int stored, T* out) {
  constexpr int n = kLanes<T>;
  const std::int64_t quarter = radix * span / 4, pitch = 2 * n * stored;
  const simd::Vec<T> signOfFirst =
      simd::select(simd::firstLanes<T>(1), simd::broadcast<T>(T(-0.0)), simd::zero<T>());
  for (int j = 1; j <= stored; ++j) {
    withStride(j, [&](auto kStep) {
      const StridedLoad<T, kStep> load = stridedLoad<T, kStep>();
      T* run = out + 2 * n * (j - 1);
      simd::Vec<T> edge = signOfFirst;
      for (std::int64_t block = 0; block < span; block += n, run += pitch) {
        const T* angles = circle + block * kStep;
        simd::store(run, loadStrided(load, angles));
        simd::store(run + n, loadStrided(load, angles + quarter) ^ edge);
        edge = simd::zero<T>();
      }
    });
  }
}

}  // namespace

template <class T>
void buildTwiddles(SineTable<T> table, T* values, int order, T* out) {
  constexpr int n = kLanes<T>;
  const StageList list = stageList<T>(order);
  if (list.firstTwiddled) {
    for (int j = 1; j <= 3; ++j)
      for (int k = 0; k < 4; ++k) {
        const Root<T> r = root(table, j * k, 16);
        out[8 * (j - 1) + k] = r.c;
        out[8 * (j - 1) + 4 + k] = r.s;
      }
    for (int i = 24; i < 32; ++i) out[i] = 0;
    out += 32;
  }
  // A stage of radix r on sub-length L: for each run of n positions k and each stored j, the
  // roots of the angles j k of 2 pi / (r L), in table units j k stride. The stages are built
  // from the last, whose r L is the longest; a table in the caller's memory is then cut down
  // to each stage's length, so that every step is the j alone. A short stage reads its roots
  // from a cosine table of its own, as a stage's runs within each quadrant are short and the
  // blocks across a quadrant's edge take gathers; a long one straight from the quarter wave.
  alignas(64) T circle[kMaxCircleLength<T> / 4 * 5];
  std::int64_t spans[16], offsets[16];
  std::int64_t span = std::int64_t{1} << kFirstPassBits<T>, offset = 0;
  for (int s = 0; s < list.count; ++s) {
    spans[s] = span;
    offsets[s] = offset;
    offset += 2 * (list.stage[s].derived ? 1 : list.stage[s].radix - 1) * span;
    span *= list.stage[s].radix;
  }
  for (int s = list.count - 1; s >= 0; --s) {
    const int radix = list.stage[s].radix;
    const int stored = list.stage[s].derived ? 1 : radix - 1;
    std::int64_t stride = (std::int64_t{1} << table.order) / (radix * spans[s]);
    if (values != nullptr && stride > 1 &&
        withStride(stride, [&](auto kStride) { table = decimate<T, kStride>(table, values); }))
      stride = 1;
    if (const std::int64_t length = radix * spans[s]; length <= kMaxCircleLength<T>) {
      circleCosines(table, length, circle);
      circleRuns(circle, spans[s], radix, stored, out + offsets[s]);
      continue;
    }
    for (int j = 1; j <= stored; ++j)
      stageRuns(table, spans[s], j * stride, out + offsets[s] + 2 * n * (j - 1), 2 * n * stored);
  }
}

template <class T>
void recombinationRuns(SineTable<T> table, int order, T* forward, T* inverse) {
  using I = Index<T>;
  constexpr int n = kLanes<T>;
  const std::int64_t quarter = (std::int64_t{1} << order) / 4;
  const std::int64_t stride = (std::int64_t{1} << table.order) >> order;
  const simd::Vec<I> lane = simd::laneIndices<I>();
  // The pairs (a[k], b[k]) of the lower and the upper half of the lanes.
  const simd::Vec<I> lower =
      simd::shiftRight(lane, 1) + simd::shiftLeft(lane & simd::broadcast<I>(1), n == 16 ? 4 : 3);
  const simd::Vec<I> upper = lower + simd::broadcast<I>(n / 2);
  const simd::Vec<T> half = simd::broadcast<T>(T(0.5)), minus = simd::broadcast<T>(T(-0.0));
  const auto pairs = [&](std::int64_t i, simd::Vec<T> s, simd::Vec<T> c) {
    const simd::Vec<T> halfCosine = half * c, halfSine = half - half * s, sine = s ^ minus;
    simd::store(forward + 2 * i, simd::permute2(halfCosine, lower, halfSine));
    simd::store(forward + 2 * i + n, simd::permute2(halfCosine, upper, halfSine));
    simd::store(inverse + 2 * i, simd::permute2(c, lower, sine));
    simd::store(inverse + 2 * i + n, simd::permute2(c, upper, sine));
  };
  // The sines of i + 1 and the cosines of N/4 - 1 - i: strided runs of the table, the second
  // read backwards.
  withStride(stride, [&](auto kStride) {
    const StridedLoad<T, kStride> load = stridedLoad<T, kStride>();
    for (std::int64_t i = 0; i < quarter; i += n)
      pairs(i, loadStrided(load, table.values + (i + 1) * kStride),
            simd::reverse(loadStrided(load, table.values + (quarter - n - i) * kStride)));
  });
}

template void recombinationRuns(SineTable<float>, int, float*, float*);
template void recombinationRuns(SineTable<double>, int, double*, double*);
template void buildTwiddles(SineTable<float>, float*, int, float*);
template void buildTwiddles(SineTable<double>, double*, int, double*);

}  // namespace vyx::fft
