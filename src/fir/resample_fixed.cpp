// ResamplePolyphaseFixed: resampling by a fixed ratio outRate / inRate. The input, conceptually
// up-sampled by outRate, passes a Kaiser-windowed sinc lowpass and is down-sampled by inRate;
// the filter is kept as outRate polyphase rows, and each output is the dot product of the row
// of its phase with consecutive inputs. Output m of a stream lies at the input position
// m inRate / outRate: input a = floor of it, phase q = m inRate mod outRate; phase 0 takes the
// R + 1 inputs centred on a, every other phase the R inputs from a - R/2 + 1.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numeric>

#include "fir/kaiser_sinc.h"
#include "frame/byte_engine.h"
#include "frame/checks.h"
#include "frame/dot/fixed_groups.h"
#include "frame/lanes.h"
#include "frame/memory_cursor.h"
#include "simd/ops.h"
#include "transform/radix/transpose.h"
#include "vyxs/arith.h"
#include "vyxs/fir.h"
#include "vyxs/stats.h"

namespace vyx::fir {
namespace {

struct FixedState {
  std::int32_t inRate, outRate;
  float gain;
  std::uint32_t half;
  std::uint32_t mode;  // kDoubleSums, or the default bank: kSingleBank or kQ14Bank
  std::int16_t* advance;
  void** rows;
};

// The bank and sums a state was built for. The copies read the element type from it, so that
// a 16-bit copy never takes floats for Q14 taps, nor a single precision copy the reverse.
constexpr std::uint32_t kDoubleSums = 1;  // a single precision bank summed in double
constexpr std::uint32_t kSingleBank = 2;  // the default bank of a single precision state
constexpr std::uint32_t kQ14Bank = 6;     // the default bank of a 16-bit state

// The state lies at the caller's pointer, at any byte address: its record and its tables are
// copied in and out as bytes, and the bank starts at the first address from the tables' end
// that suits its elements, 0 to 3 bytes into the design area, which nothing reads.
FixedState stateRecord(const void* state) {
  FixedState s;
  std::memcpy(&s, state, sizeof s);
  return s;
}
template <class E>
E* bankRow(const FixedState& s, std::int64_t phase) {
  return static_cast<E*>(elementAt(s.rows, phase));
}

// The sizes and figures of a state, from the reduced rates.
struct FixedLayout {
  std::int64_t inRate = 0, outRate = 0, rounded = 0, half = 0, designHalf = 0, stride = 0;
  std::int64_t header = 0, bankBytes = 0, total = 0;
};

// The largest 31-bit length whose rounding to a multiple of 4 stays in 31 bits.
constexpr std::int64_t kLongestFilter = 2147483644;
constexpr std::int64_t kLargestState = 0x7FFFFFFE;

// Sample: the data type; narrowBank: the 16-bit bank (Q14) of a 16-bit state.
FixedLayout fixedLayout(std::int64_t inRate, std::int64_t outRate, std::int64_t len,
                        bool narrowBank, bool narrowState) {
  FixedLayout f;
  const std::int64_t common = std::gcd(inRate, outRate);
  f.inRate = inRate / common;
  f.outRate = outRate / common;
  f.rounded = (len + 3) & ~std::int64_t{3};
  f.half = f.rounded / 2;
  const std::int64_t M = std::max(f.inRate, f.outRate);
  // The designed half length in up-sampled samples, n = half outRate but for the rounding of
  // this single precision form (whose 5e-6 lifts a product just below a whole number).
  const float L = f.outRate >= f.inRate ? static_cast<float>(f.rounded)
                                        : static_cast<float>(static_cast<double>(f.outRate) /
                                                             static_cast<double>(f.inRate) *
                                                             static_cast<double>(f.rounded));
  f.designHalf = static_cast<std::int64_t>(std::fma(L, 0.5f, 5e-6f) * static_cast<float>(M));
  f.stride = narrowBank ? (f.rounded + 8) & ~std::int64_t{7} : f.rounded + 4;
  f.header = narrowState ? 48 : 40;
  // A bank beyond any state: the rest of the layout, whose products reach 2^64 for rates and
  // lengths near 2^31, is not formed.
  if (f.outRate > kLargestState / f.stride) {
    f.total = INT64_MAX;
    return f;
  }
  const std::int64_t A = (f.outRate + 7) & ~std::int64_t{7}, B = (f.outRate & ~std::int64_t{3}) + 4;
  f.bankBytes = (narrowBank ? 2 : 4) * f.outRate * f.stride;
  const std::int64_t design = !narrowState ? 8 * (f.designHalf + 2)
                              : narrowBank ? 10 * (f.designHalf + 2)
                                           : 8 * (f.designHalf + 1);
  f.total = f.header + 2 * A + 8 * B + f.bankBytes + design;
  return f;
}

template <class Sample>
VyxStatus getSize(int inRate, int outRate, int len, int* pSize, int* pLen, int* pHeight,
                  const VyxsAlgHint& hint) {
  if (anyNull(pSize, pLen, pHeight)) return vyxStsNullPointer;
  if (inRate < 1 || outRate < 1 || len < 1) return vyxStsBadSize;
  if (len > kLongestFilter) return vyxStsBadArg;
  constexpr bool kNarrow = std::is_same_v<Sample, Vyx16s>;
  const FixedLayout f =
      fixedLayout(inRate, outRate, len, kNarrow && enumValue(hint) != vyxHintPrecise, kNarrow);
  if (f.total > kLargestState) return vyxStsBadArg;
  *pSize = static_cast<int>(f.total);
  *pLen = static_cast<int>(f.rounded);
  *pHeight = static_cast<int>(f.outRate);
  return vyxStsOk;
}

// h(k) / g for every k a row holds: g makes the taps at multiples of the larger rate, both
// halves counted, sum to 1. Each value is formed where it is written, so that a design whose
// single precision length falls short of the rows still fills them.
struct FixedDesign {
  KaiserSinc shape;
  double scale;  // 1 / g, times 16384 for the Q14 bank
};

FixedDesign fixedDesign(const FixedLayout& f, float rollf, float alpha, bool narrowBank) {
  const std::int64_t M = std::max(f.inRate, f.outRate), n = f.designHalf;
  FixedDesign design{
      KaiserSinc(static_cast<double>(M), static_cast<double>(rollf), static_cast<double>(alpha),
                 static_cast<double>(n), WindowProduct::windowFirst),
      0};
  const std::int64_t positions = f.half * f.outRate;  // 0 ... positions - 1, and n
  double sum = 0;
  const auto add = [&](std::int64_t, double h) { sum += h; };
  if (f.outRate >= f.inRate) {
    design.shape.each(
        1, f.half, [&](std::int64_t j) { return j * f.outRate; }, add);
    sum += design.shape(n);
  } else {
    design.shape.each(
        1, (positions - 1) / f.inRate + 1, [&](std::int64_t j) { return j * f.inRate; }, add);
    if (n >= positions && n % f.inRate == 0) sum += design.shape(n);
  }
  const double g = design.shape(0) + 2 * sum;
  design.scale = 1 / g;
  if (narrowBank) design.scale *= 16384;
  return design;
}

template <class Sample>
VyxStatus init(int inRate, int outRate, int len, float rollf, float alpha, std::uint8_t* pSpec,
               const VyxsAlgHint& hint) {
  constexpr bool kNarrow = std::is_same_v<Sample, Vyx16s>;
  if (pSpec == nullptr) return vyxStsNullPointer;
  if (inRate < 1 || outRate < 1 || len < 1) return vyxStsBadSize;
  if (!designable(rollf, alpha) || len > kLongestFilter) return vyxStsBadArg;
  const bool precise = enumValue(hint) == vyxHintPrecise;
  const bool narrowBank = kNarrow && !precise;
  const FixedLayout f = fixedLayout(inRate, outRate, len, narrowBank, kNarrow);
  if (f.total - (narrowBank ? 10 : 8) > kLargestState) return vyxStsBadArg;

  std::uint8_t* advance = pSpec + f.header;
  const std::int64_t A = (f.outRate + 7) & ~std::int64_t{7}, B = (f.outRate & ~std::int64_t{3}) + 4;
  std::uint8_t* rows = advance + 2 * A;
  const std::int64_t elementBytes = narrowBank ? 2 : 4;
  std::uint8_t* bank = alignUp(rows + 8 * B, elementBytes);
  // The advance after an output of each phase, for readers of the table; the compute derives
  // its steps from the output's position instead, which no ratio can overflow.
  auto putAdvance = [&](std::int64_t phase, std::int64_t value) {
    const auto entry = static_cast<std::int16_t>(value);
    std::memcpy(advance + 2 * phase, &entry, sizeof entry);
  };
  for (std::int64_t p = 0; p < f.outRate; ++p)
    putAdvance((p * f.inRate) % f.outRate,
               (p + 1) * f.inRate / f.outRate - p * f.inRate / f.outRate);
  const std::int64_t last = ((f.outRate - 1) * f.inRate) % f.outRate;
  putAdvance(0, elementAt(reinterpret_cast<const std::int16_t*>(advance), 0) + 1);
  putAdvance(last, elementAt(reinterpret_cast<const std::int16_t*>(advance), last) - 1);
  ownsZeroFill_8u(advance + 2 * f.outRate, 2 * (A - f.outRate));
  ownsZeroFill_8u(bank, f.bankBytes);  // the rows' padding reads as zeros
  const FixedState record = {static_cast<std::int32_t>(f.inRate),
                             static_cast<std::int32_t>(f.outRate),
                             narrowBank ? 0x1p-14f : 1.0f,
                             static_cast<std::uint32_t>(f.half),
                             precise ? kDoubleSums : (narrowBank ? kQ14Bank : kSingleBank),
                             reinterpret_cast<std::int16_t*>(advance),
                             reinterpret_cast<void**>(rows)};
  std::memcpy(pSpec, &record, sizeof record);

  const FixedDesign design = fixedDesign(f, rollf, alpha, narrowBank);
  const std::int64_t half = f.half, R = f.rounded, out = f.outRate;
  auto put = [&](std::int64_t row, std::int64_t i, double h) {
    const double v = h * design.scale;
    std::uint8_t* at = bank + (row * f.stride + i) * elementBytes;
    if (narrowBank)
      reinterpret_cast<std::int16_t*>(at)[0] = tableEntry16(v);
    else
      reinterpret_cast<float*>(at)[0] = static_cast<float>(v);
  };
  for (std::int64_t p = 0; p < B; ++p) {
    void* const row = p < out ? bank + p * f.stride * elementBytes : nullptr;
    std::memcpy(rows + 8 * p, &row, sizeof row);
  }
  design.shape.each(
      1, R, [&](std::int64_t i) { return (i > half ? i - half : half - i) * out; },
      [&](std::int64_t i, double h) { put(0, i, h); });
  const double edge = design.shape(f.designHalf);
  put(0, 0, edge);
  put(0, R, edge);
  // Row p >= 1 at i takes k = |(i - half + 1) out - p|, and row out - p at R - 1 - i the same
  // k: the rows p <= out / 2 as one run over t = p R + i, each value put in both places.
  design.shape.each(
      R, (out / 2 + 1) * R,
      [&](std::int64_t t) {
        const std::int64_t k = (t % R - half + 1) * out - t / R;
        return k < 0 ? -k : k;
      },
      [&](std::int64_t t, double h) {
        put(t / R, t % R, h);
        put(out - t / R, R - 1 - t % R, h);
      });
  return vyxStsOk;
}

// sum x[i] h[i] for 16-bit samples and single precision taps, in the published order: each
// product of a group of four in single precision, widened exactly and added in double to one of
// two accumulators of four lanes, A (low half of ab) and B (high half), A and B by turns; a last
// pair multiplied in double, exactly, as t0 and t1, and a last odd element fused into t0. With
// s(j) = A(j) + B(j) the sum is (s0 + (s2 + t0)) + (s1 + (s3 + t1)).
double dot16s32f(const std::int16_t* x, const float* h, std::int64_t n) {
  auto products = [&](std::int64_t at, std::int64_t count) {
    const simd::Vec<std::int16_t> samples =
        simd::loadMasked(x + at, simd::firstLanes<std::int16_t>(count));
    return simd::convertTo<float>(simd::widenLower(samples)) *
           simd::loadMasked(h + at, simd::firstLanes<float>(count));
  };
  simd::Vec<double> ab = simd::zero<double>();
  std::int64_t i = 0;
  for (; n - i >= 16; i += 16) {
    const simd::Vec<float> p = products(i, 16);
    ab = ab + simd::widenLower(p);
    ab = ab + simd::widenUpper(p);
  }
  if (n - i >= 8) {
    ab = ab + simd::widenLower(products(i, 8));
    i += 8;
  }
  // Four products to A; B's lanes add +0, which leaves B (never -0: it starts at +0) as it is.
  if (n - i >= 4) {
    ab = ab + simd::widenLower(products(i, 4));
    i += 4;
  }
  double t0 = 0, t1 = 0;
  if (n - i >= 2) {
    t0 = static_cast<double>(x[i]) * static_cast<double>(h[i]);
    t1 = static_cast<double>(x[i + 1]) * static_cast<double>(h[i + 1]);
    i += 2;
  }
  if (n - i == 1) t0 = std::fma(static_cast<double>(x[i]), static_cast<double>(h[i]), t0);
  alignas(64) double lanes[simd::kLanes<double>];
  simd::store(lanes, ab);
  const double s0 = lanes[0] + lanes[4], s1 = lanes[1] + lanes[5], s2 = lanes[2] + lanes[6],
               s3 = lanes[3] + lanes[7];
  return (s0 + (s2 + t0)) + (s1 + (s3 + t1));
}

// Where the outputs of a call have come to: the input and phase of the next output, its
// position in up-sampled samples and the outputs written.
struct Walk {
  std::int64_t input, phase, position, written;
};

// The single precision outputs of the default bank four at a time, up to the last four before
// end, their groups of 64 side by side. Apart from the resampler's other roads, whose code would
// otherwise share its registers.
[[gnu::noinline]] Walk fourAtATime(const FixedState& s, const float* pSrc, float* pDst,
                                   double scale, std::int64_t end, Walk w) {
  const std::int64_t in = s.inRate, out = s.outRate, half = s.half;
  const std::int64_t inputStep = in / out, phaseStep = in % out;
  const std::int64_t groups = 2 * half - 2 * half % 64;
  while (end - w.position > 3 * in) {
    const float* rows[4];
    const float* windows[4];
    std::int64_t taps[4];
#pragma GCC unroll 4
    for (int k = 0; k < 4; ++k) {
      windows[k] = pSrc + (w.input - half + (w.phase == 0 ? 0 : 1));
      taps[k] = w.phase == 0 ? 2 * half + 1 : 2 * half;
      rows[k] = bankRow<const float>(s, w.phase);
      w.input += inputStep;
      w.phase += phaseStep;
      if (w.phase >= out) {
        w.phase -= out;
        ++w.input;
      }
    }
    const simd::Vec<float> folded = dot::dot32fGroupsOfFour(rows, windows, groups);
#pragma GCC unroll 4
    for (int k = 0; k < 4; ++k) {
      const float dot =
          dot::dot32fRest(rows[k], windows[k], groups, taps[k], simd::extract(folded, 4 * k));
      pDst[w.written + k] = static_cast<float>(scale * static_cast<double>(dot));
    }
    w.position += 4 * in;
    w.written += 4;
  }
  return w;
}

inline Vyx16s saturated(double v) {
  if (v > 32767) return 32767;
  if (v < -32768) return -32768;
  if (std::isnan(v)) return 0;
  return static_cast<Vyx16s>(std::trunc(v >= 0 ? v + 0.5 : v - 0.5));
}

template <class Sample>
VyxStatus resample(const Sample* pSrc, int len, Sample* pDst, float norm, double* pTime,
                   int* pOutlen, const void* pSpec) {
  if (anyNull(pSpec, pSrc, pDst, pOutlen, pTime)) return vyxStsNullPointer;
  if (len < 1) return vyxStsBadSize;
  const FixedState s = stateRecord(pSpec);
  // A state that no Init laid out, such as zeroed memory, before its rates divide.
  if (s.inRate < 1 || s.outRate < 1 || s.rows == nullptr) return vyxStsWrongObject;
  const std::int64_t in = s.inRate, out = s.outRate, half = s.half;
  const double scale = (static_cast<double>(s.gain) * static_cast<double>(norm)) *
                       std::min(1.0, static_cast<double>(out) / static_cast<double>(in));
  // The position of the first output, in up-sampled samples: a negative time as well.
  const double t = *pTime, whole = std::floor(t), fraction = t - whole;
  // Positions run in 64 bits, up to the end's plus one step: a time that is not a number,
  // infinite, or so far out that they would pass 63 bits lies at no output and stays as it is.
  // (A double's spacing below 2^63 is at most 1024, so the bound's double is not above it.)
  const std::int64_t reach = (INT64_MAX - in - out) / out - len - 1;
  if (!(std::abs(whole) <= static_cast<double>(reach - 1024))) {
    *pOutlen = 0;
    return vyxStsOk;
  }
  const auto first = static_cast<std::int64_t>(std::fma(fraction, static_cast<double>(out), 0.5));
  const auto start = static_cast<std::int64_t>(whole);
  std::int64_t position = start * out + first;
  const std::int64_t end = (start + len) * out;
  // Input and phase of the current output, stepped without division.
  std::int64_t input = start + first / out, phase = first % out;
  const std::int64_t inputStep = in / out, phaseStep = in % out;
  std::int64_t written = 0;
  // The single precision sums of the default bank (rows of 2 half and 2 half + 1 taps, 2 half a
  // multiple of 4, have the same groups of 64).
  if constexpr (std::is_same_v<Sample, Vyx32f>) {
    if (s.mode != kDoubleSums) {
      // Sixteen periods of outputs at once, where a call holds them: outputs m, m + out, ...,
      // m + 15 out share a phase, so their sixteen lanes read one row, their inputs in steps of
      // in; each row then passes once for the sixteen periods, whose inputs stay in cache. The
      // sums are scaled in double as vectors. A call's last block, of kFewestPeriods whole
      // periods or more, goes the same way in fewer lanes: lane k of phase m holds output
      // k out + m where the call reaches it.
      if (out < std::int64_t{1} << 24) {
        constexpr std::int64_t kFewestPeriods = 4;
        const simd::Vec<double> factor = simd::broadcast(scale);
        const simd::Vec<std::int32_t> places =
            simd::laneIndices<std::int32_t>() * simd::broadcast(static_cast<std::int32_t>(out));
        simd::Vec<float> tile[16];
        while (end > position) {
          const std::int64_t left = (end - position + in - 1) / in;  // the outputs still to come
          const std::int64_t periods = std::min<std::int64_t>(16, left / out);
          if (periods < kFewestPeriods) break;
          // The phases m < extra have one output more, in lane `periods`.
          const std::int64_t extra = periods == 16 ? 0 : left % out;
          for (std::int64_t m = 0; m < out; ++m) {
            const simd::Vec<float> dots = dot::dot32fStridedSixteen(
                bankRow<const float>(s, phase), pSrc + (input - half + (phase == 0 ? 0 : 1)), in,
                phase == 0 ? 2 * half + 1 : 2 * half, periods + (m < extra ? 1 : 0));
            const simd::Vec<float> outputs = simd::narrowToFloat(factor * simd::widenLower(dots),
                                                                 factor * simd::widenUpper(dots));
            // Each lane's output to its period; with sixteen phases or more, sixteen phases'
            // vectors in turn, transposed so that row k holds period k's outputs of them.
            if (out < 16) {
              simd::scatterMasked(pDst + written + m,
                                  simd::firstLanes<float>(periods + (m < extra ? 1 : 0)), places,
                                  outputs);
            } else {
              tile[m % 16] = outputs;
              if (m % 16 == 15 || m == out - 1) {
                const std::int64_t from = m - m % 16, count = m % 16 + 1;
                const std::int64_t last = std::clamp<std::int64_t>(extra - from, 0, count);
                radix::transpose<16, 1>(tile);
#pragma GCC unroll 16
                for (int k = 0; k < 16; ++k)
                  if (k < periods || (k == periods && last > 0))
                    simd::storeMasked(pDst + written + k * out + from,
                                      simd::firstLanes<float>(k < periods ? count : last), tile[k]);
              }
            }
            input += inputStep;
            phase += phaseStep;
            if (phase >= out) {
              phase -= out;
              ++input;
            }
          }
          // One period has passed: the phase is back, the input one period on. Where phases
          // had an output more, the call's outputs are all formed and the rest stays unused.
          input += (periods - 1) * in;
          position += (periods * out + extra) * in;
          written += periods * out + extra;
        }
      }
      // The rest four outputs at a time; the outputs after the last four one by one below.
      const Walk walk = fourAtATime(s, pSrc, pDst, scale, end, {input, phase, position, written});
      input = walk.input;
      phase = walk.phase;
      position = walk.position;
      written = walk.written;
    }
  }
  for (; position < end; position += in, ++written) {
    const Sample* x = pSrc + (input - half + (phase == 0 ? 0 : 1));
    const std::int64_t taps = phase == 0 ? 2 * half + 1 : 2 * half;
    if constexpr (std::is_same_v<Sample, Vyx32f>) {
      const float* row = bankRow<const float>(s, phase);
      pDst[written] =
          s.mode == kDoubleSums
              ? static_cast<float>(scale * dot::dot32f64f(row, x, taps))
              : static_cast<float>(scale * static_cast<double>(dot::dot32f(row, x, taps)));
    } else if (s.mode == kDoubleSums) {
      pDst[written] = saturated(scale * dot16s32f(x, bankRow<const float>(s, phase), taps));
    } else {
      Vyx64s exact = 0;
      vyxsDotProd_16s64s(x, bankRow<const Vyx16s>(s, phase), static_cast<int>(taps), &exact);
      pDst[written] = saturated(scale * static_cast<double>(exact));
    }
    input += inputStep;
    phase += phaseStep;
    if (phase >= out) {
      phase -= out;
      ++input;
    }
  }
  *pOutlen = static_cast<int>(written);
  *pTime = static_cast<double>(position - first) / static_cast<double>(out) + fraction;
  return vyxStsOk;
}

// Copies between the bank and a caller's matrix: row 0 from element 0, row p >= 1 from
// element p step + 1, each min(R + 4, step) elements (row 0 one more) but never beyond its own
// row of the bank.
template <class E, bool kToBank>
VyxStatus copyBank(E* matrix, int step, int height, const void* pSpec) {
  if (anyNull(pSpec, matrix)) return vyxStsNullPointer;
  const FixedState s = stateRecord(pSpec);
  if (step < 1 || height < 1 || height > s.outRate) return vyxStsBadSize;
  // A 16-bit state holds the Q14 bank unless it was built for precision; a single precision
  // state always holds floats.
  const bool narrowBank = sizeof(E) == 2;
  if (narrowBank != (s.mode == kQ14Bank)) return vyxStsBadArg;
  const std::int64_t R = 2 * std::int64_t{s.half};
  const std::int64_t stride = narrowBank ? (R + 8) & ~std::int64_t{7} : R + 4;
  const std::int64_t count = std::min<std::int64_t>(R + 4, step);
  for (std::int64_t p = 0; p < height; ++p) {
    E* row = bankRow<E>(s, p);
    E* place = p == 0 ? matrix : matrix + p * step + 1;
    const std::int64_t n = std::min(p == 0 ? count + 1 : count, stride);
    if constexpr (kToBank)
      ownsMove_8u(place, row, n * static_cast<std::int64_t>(sizeof(E)));
    else
      ownsMove_8u(row, place, n * static_cast<std::int64_t>(sizeof(E)));
  }
  return vyxStsOk;
}

}  // namespace
}  // namespace vyx::fir

using namespace vyx::fir;

VyxStatus vyxsResamplePolyphaseFixedGetSize_32f(int inRate, int outRate, int len, int* pSize,
                                                int* pLen, int* pHeight, VyxsAlgHint hint) {
  return getSize<Vyx32f>(inRate, outRate, len, pSize, pLen, pHeight, hint);
}
VyxStatus vyxsResamplePolyphaseFixedGetSize_16s(int inRate, int outRate, int len, int* pSize,
                                                int* pLen, int* pHeight, VyxsAlgHint hint) {
  return getSize<Vyx16s>(inRate, outRate, len, pSize, pLen, pHeight, hint);
}
VyxStatus vyxsResamplePolyphaseFixedInit_32f(int inRate, int outRate, int len, float rollf,
                                             float alpha,
                                             VyxsResamplePolyphaseFixedState_32f* pSpec,
                                             VyxsAlgHint hint) {
  return init<Vyx32f>(inRate, outRate, len, rollf, alpha, reinterpret_cast<std::uint8_t*>(pSpec),
                      hint);
}
VyxStatus vyxsResamplePolyphaseFixedInit_16s(int inRate, int outRate, int len, float rollf,
                                             float alpha,
                                             VyxsResamplePolyphaseFixedState_16s* pSpec,
                                             VyxsAlgHint hint) {
  return init<Vyx16s>(inRate, outRate, len, rollf, alpha, reinterpret_cast<std::uint8_t*>(pSpec),
                      hint);
}
VyxStatus vyxsResamplePolyphaseFixed_32f(const Vyx32f* pSrc, int len, Vyx32f* pDst, Vyx32f norm,
                                         Vyx64f* pTime, int* pOutlen,
                                         const VyxsResamplePolyphaseFixedState_32f* pSpec) {
  return resample(pSrc, len, pDst, norm, pTime, pOutlen, pSpec);
}
VyxStatus vyxsResamplePolyphaseFixed_16s(const Vyx16s* pSrc, int len, Vyx16s* pDst, Vyx32f norm,
                                         Vyx64f* pTime, int* pOutlen,
                                         const VyxsResamplePolyphaseFixedState_16s* pSpec) {
  return resample(pSrc, len, pDst, norm, pTime, pOutlen, pSpec);
}
VyxStatus vyxsResamplePolyphaseGetFixedFilter_32f(
    Vyx32f* pDst, int step, int height, const VyxsResamplePolyphaseFixedState_32f* pSpec) {
  return copyBank<Vyx32f, false>(pDst, step, height, pSpec);
}
VyxStatus vyxsResamplePolyphaseGetFixedFilter_16s(
    Vyx16s* pDst, int step, int height, const VyxsResamplePolyphaseFixedState_16s* pSpec) {
  return copyBank<Vyx16s, false>(pDst, step, height, pSpec);
}
VyxStatus vyxsResamplePolyphaseSetFixedFilter_32f(const Vyx32f* pSrc, int step, int height,
                                                  VyxsResamplePolyphaseFixedState_32f* pSpec) {
  return copyBank<Vyx32f, true>(const_cast<Vyx32f*>(pSrc), step, height, pSpec);
}
VyxStatus vyxsResamplePolyphaseSetFixedFilter_16s(const Vyx16s* pSrc, int step, int height,
                                                  VyxsResamplePolyphaseFixedState_16s* pSpec) {
  return copyBank<Vyx16s, true>(const_cast<Vyx16s*>(pSrc), step, height, pSpec);
}
