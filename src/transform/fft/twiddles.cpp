#include "transform/fft/twiddles.h"

#include <algorithm>
#include <bit>
#include <type_traits>
#include <utility>

#include "transform/fft/stages.h"
#include "transform/radix/complex_vector.h"

namespace vyx::fft {
namespace {

template <class T>
using Index = simd::SignedOf<T>;
template <class T>
constexpr int kLanes = simd::kLanes<T>;

// The lanes p[0], p[kStride], ..., p[(n - 1) kStride] of a vector of n lanes. They lie in the
// kRows rows of n entries from p on; the rows of the first half and those of the second are
// each merged into one register by masked loads, lane l of row m in column l kStride - m n, and
// one two-register permute puts the lanes in order. So a strided read takes one permute where
// it took kRows - 1, and the merges, which the masked loads make, run on ports that permutes
// leave free. Where a row's lanes would fall in the columns of an earlier row of its half (at
// an even stride), the row is loaded a few entries early, which moves them up to free columns.
// A load reads only the entries that it keeps, but for a half's first row, which is read whole
// where it ends by p[(n - 1) kStride].
inline constexpr int kMaxStride = 8;

template <class T, int kStride>
struct StridedPlan {
  static constexpr int kLast = (kLanes<T> - 1) * kStride;
  static constexpr int kRows = kLast / kLanes<T> + 1;
  static constexpr int kSplit = (kRows + 1) / 2;                // the second register's first row
  int offset[static_cast<std::size_t>(kRows)];                  // where each row's load starts
  unsigned long long columns[static_cast<std::size_t>(kRows)];  // the lanes that it fills
  Index<T> index[kLanes<T>];  // the permute's: column, + n in the second
};

template <class T, int kStride>
constexpr StridedPlan<T, kStride> stridedPlan() {
  constexpr int n = kLanes<T>;
  using Plan = StridedPlan<T, kStride>;
  Plan plan{};
  unsigned long long used[2] = {};
  for (int row = 0; row < Plan::kRows; ++row) {
    const int half = row < Plan::kSplit ? 0 : 1;
    unsigned long long columns = 0;
    for (int lane = 0; lane < n; ++lane)
      if (lane * kStride / n == row)
        columns |= 1ULL << static_cast<unsigned>(lane * kStride - n * row);
    unsigned early = 0;
    while ((columns << early & used[half]) != 0) ++early;
    plan.offset[row] = n * row - static_cast<int>(early);
    plan.columns[row] = columns << early;
    used[half] |= plan.columns[row];
    for (int lane = 0; lane < n; ++lane)
      if (lane * kStride / n == row)
        plan.index[lane] = static_cast<Index<T>>(lane * kStride - plan.offset[row] + n * half);
  }
  return plan;
}

// Every lane of the plan reads its own entry, from a column that its row's load fills.
template <class T, int kStride>
constexpr bool readsEveryLane(const StridedPlan<T, kStride>& plan) {
  constexpr int n = kLanes<T>;
  using Plan = StridedPlan<T, kStride>;
  for (int lane = 0; lane < n; ++lane) {
    const int half = static_cast<int>(plan.index[lane]) / n;
    const int column = static_cast<int>(plan.index[lane]) % n;
    int found = 0;
    for (int row = half == 0 ? 0 : Plan::kSplit; row < (half == 0 ? Plan::kSplit : Plan::kRows);
         ++row)
      if ((plan.columns[row] >> static_cast<unsigned>(column) & 1) != 0 &&
          plan.columns[row] >> n == 0 && plan.offset[row] + column == lane * kStride)
        ++found;
    if (found != 1) return false;
  }
  return true;
}

template <class T, int kStride>
inline constexpr StridedPlan<T, kStride> kStridedPlan = stridedPlan<T, kStride>();

// The permute's indices, loaded once for a run of such loads: for the lanes in order and for
// them backwards, p[(n - 1) kStride] first, so that a run read backwards takes no reversal.
template <class T, int kStride>
struct StridedLoad {
  simd::Vec<Index<T>> forward, backward;
};

template <class T, int kStride>
StridedLoad<T, kStride> stridedLoad() {
  static_assert(readsEveryLane(kStridedPlan<T, kStride>));
  const simd::Vec<Index<T>> forward = simd::load(kStridedPlan<T, kStride>.index);
  return {forward, simd::reverse(forward)};
}

// The rows kFirst to kEnd - 1 of the plan merged into one register.
template <class T, int kStride, int kFirst, int kEnd>
VYX_INLINE_STEP inline simd::Vec<T> loadRows(const T* p) {
  using Plan = StridedPlan<T, kStride>;
  constexpr const Plan& plan = kStridedPlan<T, kStride>;
  const auto first = [&] {
    if constexpr (plan.offset[kFirst] + kLanes<T> - 1 <= Plan::kLast)
      return simd::load(p + plan.offset[kFirst]);
    else
      return simd::loadMasked(p + plan.offset[kFirst], simd::maskOf<T>(plan.columns[kFirst]));
  };
  simd::Vec<T> r = first();
  [&]<int... k>(std::integer_sequence<int, k...>) {
    ((r = simd::loadMasked(p + plan.offset[kFirst + 1 + k],
                           simd::maskOf<T>(plan.columns[kFirst + 1 + k]), r)),
     ...);
  }
  (std::make_integer_sequence<int, kEnd - kFirst - 1>{});
  return r;
}

// The lanes in the order of index: the rows of both halves, permuted. Inlined at every
// stride, so that the loop keeps the indices and the masks in registers.
template <class T, int kStride>
VYX_INLINE_STEP inline simd::Vec<T> joinRows(simd::Vec<Index<T>> index, const T* p) {
  using Plan = StridedPlan<T, kStride>;
  return simd::permute2(loadRows<T, kStride, 0, Plan::kSplit>(p), index,
                        loadRows<T, kStride, Plan::kSplit, Plan::kRows>(p));
}

template <class T, int kStride>
VYX_INLINE_STEP inline simd::Vec<T> loadStrided(const StridedLoad<T, kStride>& load, const T* p) {
  if constexpr (kStride == 1)
    return simd::load(p);
  else
    return joinRows<T, kStride>(load.forward, p);
}

// The same lanes in reverse order, p[(n - 1) kStride] in lane 0.
template <class T, int kStride>
VYX_INLINE_STEP inline simd::Vec<T> loadStridedBackward(const StridedLoad<T, kStride>& load,
                                                        const T* p) {
  if constexpr (kStride == 1)
    return simd::reverse(simd::load(p));
  else
    return joinRows<T, kStride>(load.backward, p);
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
    simd::store(run + downAt, loadStridedBackward(load, down) ^ downSign);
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
  // The step a constant, by which a division is a product.
  withStride(step, [&](auto kStep) {
    std::int64_t block = 0;
    while (block < span) {
      // The blocks from this one on whose angles past the first lie in one quadrant h, up to
      // the angle (h + 1) Q. The first may lie on the boundary hQ of the quadrant below, where
      // quadrant h's formula reads the same two entries: only the zero S[0] read for the root
      // then takes the sign of the quadrant below. A block that crosses into the next
      // quadrant is gathered.
      const std::int64_t first = block * kStep, h = quadrant(first + kStep, quarterBits);
      const std::int64_t top = (((h + 1) << quarterBits) / kStep) - (n - 2);
      const std::int64_t end =
          first < h << quarterBits
              ? block
              : std::min(span, std::max(block, block + (top - block + n - 1) / n * n));
      if (end > block) {
        T* run = out + block / n * pitch;
        quadrantRuns<T, kStep>(table, h, block, end, pitch, run);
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
  });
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
                   return loadStridedBackward(load, s + (quarter - i - (n - 1)) * kStride);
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

// The runs of j = kStride of a stage from its five-quarter cosine table for the blocks from
// begin to span: the angles j k at step j, the cosines at V[j k] and the sines at V[Q + j k].
template <class T, int kStride, int kPitch>
void strideRuns(const T* circle, std::int64_t quarter, std::int64_t begin, std::int64_t span,
                T* out) {
  constexpr int n = kLanes<T>;
  const StridedLoad<T, kStride> load = stridedLoad<T, kStride>();
  T* run = out + 2 * n * (kStride - 1) + begin / n * kPitch;
  for (std::int64_t block = begin; block < span; block += n, run += kPitch) {
    const T* angles = circle + block * kStride;
    simd::store(run, loadStrided(load, angles));
    simd::store(run + n, loadStrided(load, angles + quarter));
  }
}

// The cosine (or, if kSine, the sine) runs of the strides j = kBase 2^e, kLow <= e < kLevels,
// over shared rows. The run of stride 2j at block c is every second lane of the runs of j at
// blocks 2c and 2c + n. So the runs of the top stride kTop = kBase kCount at block b, and those
// of each shorter stride kBase 2^e at the kCount / 2^e blocks from b kCount / 2^e on, are
// halvings of the runs of kBase at the kCount blocks from b kCount on: these are read as
// strideRuns reads them, each entry once, and every longer run is one permute of two shorter
// ones. For the top blocks from begin to end, whose runs of kBase 2^kLow all lie below span.
// With kHalfAbove, also the top stride's runs of the other kind at the block half a sub-length
// (above blocks) higher: the sine pass stores the cosines there, which are the top runs of its
// rows; the cosine pass reads the sines there alone, which no shorter run shares, as its stores
// leave the loads idle.
template <class T, int kBase, int kLevels, int kLow, int kPitch, bool kSine, bool kHalfAbove>
void sharedRuns(const T* circle, std::int64_t quarter, std::int64_t begin, std::int64_t end,
                std::int64_t above, T* out) {
  constexpr int n = kLanes<T>;
  constexpr int kCount = 1 << (kLevels - 1), kTop = kBase * kCount;
  static_assert(kLow < kLevels && kTop <= kMaxStride);
  const StridedLoad<T, kBase> load = stridedLoad<T, kBase>();
  const StridedLoad<T, kTop> topLoad = stridedLoad<T, kTop>();
  const simd::Vec<Index<T>> evens = stridedLoad<T, 2>().forward;
  const T* const rows = circle + (kSine ? quarter : 0);
  T* const column = out + (kSine ? n : 0);
  T* const topRuns = out + 2 * n * (kTop - 1) + above * kPitch;
  for (std::int64_t block = begin / n; block < end / n; ++block) {
    if constexpr (kHalfAbove && !kSine)
      simd::store(topRuns + n + block * kPitch,
                  loadStrided(topLoad, circle + quarter + (block + above) * n * kTop));
    simd::Vec<T> runs[static_cast<std::size_t>(kCount)];
    radix::unroll<kCount>(
        [&](auto m) { runs[m] = loadStrided(load, rows + (kCount * block + m) * n * kBase); });
    radix::unroll<kLevels>([&](auto e) {
      constexpr int count = kCount >> e, stride = kBase << e;
      if constexpr (e > 0)
        radix::unroll<count>(
            [&](auto m) { runs[m] = permute2(runs[2 * m], evens, runs[2 * m + 1]); });
      if constexpr (e >= kLow)
        radix::unroll<count>([&](auto m) {
          simd::store(column + 2 * n * (stride - 1) + (count * block + m) * kPitch, runs[m]);
        });
    });
    if constexpr (kHalfAbove && kSine) simd::store(topRuns + block * kPitch, runs[0]);
  }
}

// The runs of the strides kBase 2^e, e < kLevels, of a stage of radix kRadix on sub-length L =
// span: over shared rows for as many top blocks as the runs of the shortest stride reach within
// span (for each shortest stride in turn), then each stride's runs past those alone. In the
// family of 1, whose top stride is r / 2, Q = r L / 4 = kTop L / 2: the sine runs of kTop at
// block b are its cosine runs at block b + L / 2. The passes over the blocks below L / 2 then
// make the top runs of the blocks above as well (see sharedRuns), where L / 2 is whole blocks.
template <class T, int kRadix, int kBase, int kLevels, int kPitch>
void familyRuns(const T* circle, std::int64_t span, T* out) {
  constexpr int n = kLanes<T>, kHigh = kLevels - 1, kTop = kBase << kHigh;
  constexpr bool kHalfAbove = 2 * kTop == kRadix;
  const std::int64_t quarter = kRadix * span / 4, above = span / 2 / n;
  // The top blocks whose runs of kBase 2^low lie below span.
  const auto reach = [&](int low) { return (span >> (kHigh - low)) / n * n; };
  radix::unroll<kHigh>([&](auto low) {
    const std::int64_t begin = low == 0 ? 0 : reach(low - 1), end = reach(low);
    sharedRuns<T, kBase, kLevels, low, kPitch, false, kHalfAbove>(circle, quarter, begin, end,
                                                                  above, out);
    sharedRuns<T, kBase, kLevels, low, kPitch, true, kHalfAbove>(circle, quarter, begin, end, above,
                                                                 out);
  });
  radix::unroll<kLevels>([&](auto e) {
    const std::int64_t done = e < kHigh   ? reach(e) << (kHigh - e)
                              : kHigh > 0 ? reach(kHigh - 1)
                                          : 0;
    if (!(e == kHigh && kHalfAbove && done == span / 2))
      strideRuns<T, kBase << e, kPitch>(circle, quarter, done, span, out);
  });
}

// The runs of every stored j of a stage of radix kRadix on sub-length span from its
// five-quarter cosine table, the angles j k at step j, by families of j = an odd base times the
// powers of two; then the sine of k = 0, -0, where V[Q] = c(Q) is +0: its sign flipped in
// memory, as nothing reads it back.
template <class T, int kRadix, int kStored>
void circleRuns(const T* circle, std::int64_t span, T* out) {
  constexpr int n = kLanes<T>, kPitch = 2 * n * kStored;
  radix::unroll<(kStored + 1) / 2>([&](auto k) {
    constexpr int base = 2 * k + 1;
    familyRuns<T, kRadix, base, std::bit_width(static_cast<unsigned>(kStored / base)), kPitch>(
        circle, span, out);
  });
  for (int j = 1; j <= kStored; ++j) {
    T& zero = out[2 * n * (j - 1) + n];
    zero = -zero;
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
    const int lengthBits = std::countr_zero(static_cast<std::uint64_t>(radix * spans[s]));
    std::int64_t stride = (std::int64_t{1} << table.order) >> lengthBits;
    if (values != nullptr && stride > 1 &&
        withStride(stride, [&](auto kStride) { table = decimate<T, kStride>(table, values); }))
      stride = 1;
    if (const std::int64_t length = radix * spans[s]; length <= kMaxCircleLength<T>) {
      circleCosines(table, length, circle);
      T* const runs = out + offsets[s];
      // Radix 8 or 4; only radix 4 derives its twiddles.
      if (radix == 8)
        circleRuns<T, 8, 7>(circle, spans[s], runs);
      else if (stored == 3)
        circleRuns<T, 4, 3>(circle, spans[s], runs);
      else
        circleRuns<T, 4, 1>(circle, spans[s], runs);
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
            loadStridedBackward(load, table.values + (quarter - n - i) * kStride));
  });
}

template void recombinationRuns(SineTable<float>, int, float*, float*);
template void recombinationRuns(SineTable<double>, int, double*, double*);
template void buildTwiddles(SineTable<float>, float*, int, float*);
template void buildTwiddles(SineTable<double>, double*, int, double*);

}  // namespace vyx::fft
