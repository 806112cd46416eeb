// The conversions of the filters whose data type differs from their taps' type: data into the
// taps' precision, and outputs back, scaled by 2^-scaleFactor, limited and rounded in the
// thread's rounding mode. Bit for bit against the rule as stated, worked out in long double,
// for the conversions themselves over values rich in extremes, and for every such kind of
// state through its filtering functions.
#include <algorithm>
#include <bit>
#include <cfenv>
#include <climits>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "iir/iir_support.h"
#include "iir/numbers.h"
#include "support/compare.h"
#include "support/fp_environment.h"
#include "support/inputs.h"

namespace vyx::test {
namespace {

constexpr int kModes[] = {FE_TONEAREST, FE_TOWARDZERO, FE_UPWARD, FE_DOWNWARD};

// Beyond the exponent fields of both precisions and at their edges.
const std::vector<int> kScaleFactors = {INT_MIN, -1025, -1024, -1023, -1022, -129,   -128,
                                        -127,    -126,  -1,    0,     1,     126,    127,
                                        128,     1022,  1023,  1024,  1025,  INT_MAX};

// v rounded to an integral value as the mode rounds; exact for |v| < 2^63.
long double roundedBy(long double v, int mode) {
  switch (mode) {
    case FE_TOWARDZERO:
      return std::trunc(v);
    case FE_UPWARD:
      return std::ceil(v);
    case FE_DOWNWARD:
      return std::floor(v);
    default: {
      const long double below = std::floor(v), rest = v - below;
      const bool up = rest > 0.5L || (rest == 0.5L && std::fmod(below, 2.0L) != 0);
      return up ? below + 1 : below;
    }
  }
}

// The output rule: v = y 2^-scaleFactor, exact (single precision taps multiply by 0 at 127:
// their factor is built in the exponent field, which is 0 there), then limited and rounded.
// Single precision taps limit as comparisons do, a NaN to the lower limit; double precision
// taps from above and then from below, a NaN to the upper limit.
template <class D, class R>
D expectedInteger(R y, int scaleFactor, int mode) {
  long double v;
  if (sizeof(R) == 4 && scaleFactor == 127) {
    volatile R zero = 0;
    v = static_cast<long double>(y * zero);
  } else {
    // 2^+-5000 takes every finite value of either precision past the limits or below 1 without
    // reaching 0, as any farther power does.
    v = std::ldexp(static_cast<long double>(y), -std::clamp(scaleFactor, -5000, 5000));
  }
  constexpr long double kHigh = std::numeric_limits<D>::max(), kLow = std::numeric_limits<D>::min();
  if constexpr (sizeof(R) == 4) {
    if (v > kHigh) return std::numeric_limits<D>::max();
    if (!(v >= kLow)) return std::numeric_limits<D>::min();
  } else {
    if (std::isnan(v) || v > kHigh) return std::numeric_limits<D>::max();
    if (v < kLow) return std::numeric_limits<D>::min();
  }
  return static_cast<D>(roundedBy(v, mode));
}

// y rounded to single precision by the x87 unit, whose rounding fesetround sets as well: one
// rounding of the exact value, a NaN quieted and cut to the upper bits of its payload.
float expectedFloat(double y) {
  volatile long double exact = y;
  return static_cast<float>(exact);
}

// A float widened: exact, a NaN quieted with its payload kept in the upper bits.
double expectedWidened(float x) {
  if (!std::isnan(x)) return static_cast<double>(x);
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(x);
  const std::uint64_t sign = static_cast<std::uint64_t>(bits >> 31) << 63;
  const std::uint64_t payload = static_cast<std::uint64_t>(bits & 0x7FFFFFu) << 29;
  return std::bit_cast<double>(sign | 0x7FF8000000000000ull | payload);
}

// Values in the taps' precision: the extremes, the limits of the integer types and the
// half-way points about them, each with its neighbours, scaled by 2^scaleFactor so that they
// meet the limits after the scaling, and random bit patterns.
template <class R>
std::vector<R> outputValues(int scaleFactor, std::uint64_t seed) {
  std::vector<R> values = extremeValues<R>();
  const long double limits[] = {32767.0L,      32768.0L,      -32768.0L,      -32769.0L,
                                2147483647.0L, 2147483648.0L, -2147483648.0L, -2147483649.0L,
                                0.5L,          1.5L,          2.5L,           -0.5L,
                                -2.5L,         32767.5L,      -32768.5L};
  const int shift = std::clamp(scaleFactor, -2000, 2000);
  for (long double limit : limits) {
    const R y = static_cast<R>(std::ldexp(limit, shift));
    values.insert(values.end(), {y, std::nextafter(y, -std::numeric_limits<R>::infinity()),
                                 std::nextafter(y, std::numeric_limits<R>::infinity())});
  }
  const std::vector<R> random = seededValues<R>(200, seed);
  values.insert(values.end(), random.begin(), random.end());
  return values;
}

// The lengths of the calls: short ones, those about a whole step of the conversions (16 or 32
// elements), and longer ones with masked tails.
constexpr std::int64_t kLengths[] = {1, 2, 15, 16, 17, 31, 32, 33, 63, 97, 255};

// Each prefix of values converted over fenced arrays, after and before their guard pages,
// against the expected conversion of each element.
template <class In, class Out, class Convert, class Expect>
void expectConverted(const std::vector<In>& values, Convert convert, Expect expected,
                     const std::string& what) {
  for (std::int64_t len : kLengths) {
    if (len > static_cast<std::int64_t>(values.size())) continue;
    for (Fence fence : {Fence::After, Fence::Before}) {
      const auto n = static_cast<std::size_t>(len);
      Fenced<In> src(n, fence);
      Fenced<Out> dst(n, fence);
      std::copy_n(values.begin(), n, src.data());
      convert(src.data(), dst.data(), len);
      for (std::size_t i = 0; i < n; ++i) {
        const Out want = expected(values[i]);
        ASSERT_TRUE(sameBits(dst[i], want))
            << what << " len " << len << " element " << i << ": " << static_cast<double>(values[i])
            << " gave " << static_cast<double>(dst[i]) << ", not " << static_cast<double>(want);
      }
    }
  }
}

class IIRConversions : public FpEnvironmentTest {};

template <class D, class R>
void expectIntegerOutputs(const char* name) {
  for (int mode : kModes) {
    for (int scaleFactor : kScaleFactors) {
      ASSERT_EQ(std::fesetround(mode), 0);
      const iir::OutputScale<R> scale(scaleFactor);
      expectConverted<R, D>(
          outputValues<R>(scaleFactor, static_cast<std::uint64_t>(scaleFactor) + 7u),
          [&](const R* src, D* dst, std::int64_t len) { iir::convertOut<D>(src, dst, len, scale); },
          [&](R y) { return expectedInteger<D>(y, scaleFactor, mode); },
          std::string(name) + " mode " + std::to_string(mode) + " scale factor " +
              std::to_string(scaleFactor));
      // The scaling and the limits raise no flag for a finite value: a product past the largest
      // finite one, or a conversion beyond the range of its integers, would raise overflow or
      // invalid for a result that saturates (and trap, unmasked).
      std::vector<R> values = outputValues<R>(scaleFactor, 3u);
      std::erase_if(values, [](R y) { return !std::isfinite(y); });
      std::vector<D> out(values.size());
      std::feclearexcept(FE_ALL_EXCEPT);
      iir::convertOut<D>(values.data(), out.data(), static_cast<std::int64_t>(values.size()),
                         scale);
      EXPECT_FALSE(std::fetestexcept(FE_INVALID | FE_OVERFLOW | FE_DIVBYZERO))
          << name << " mode " << mode << " scale factor " << scaleFactor;
    }
  }
}

TEST_F(IIRConversions, IntegerOutputs) {
  expectIntegerOutputs<std::int16_t, float>("32f to 16s");
  expectIntegerOutputs<std::int16_t, double>("64f to 16s");
  expectIntegerOutputs<std::int32_t, double>("64f to 32s");
}

TEST_F(IIRConversions, FloatOutputs) {
  std::vector<double> values = outputValues<double>(0, 3);
  const double edges[] = {std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::min(),
                          std::numeric_limits<float>::denorm_min(),
                          0x1.fffffffp127,
                          0x1.000001p0,
                          0x1.0000010000001p0,
                          0x1p-150,
                          0x1.8p-150};
  for (double edge : edges)
    for (double y : {edge, -edge})
      values.insert(values.end(), {y, std::nextafter(y, -INFINITY), std::nextafter(y, INFINITY)});
  const iir::OutputScale<double> unused(0);
  for (int mode : kModes) {
    ASSERT_EQ(std::fesetround(mode), 0);
    expectConverted<double, float>(
        values,
        [&](const double* src, float* dst, std::int64_t len) {
          iir::convertOut<float>(src, dst, len, unused);
        },
        expectedFloat, "64f to 32f mode " + std::to_string(mode));
  }
}

template <class R, class D>
void expectInputs(const std::vector<D>& values, const char* name) {
  for (int mode : kModes) {
    ASSERT_EQ(std::fesetround(mode), 0);
    expectConverted<D, R>(
        values, [](const D* src, R* dst, std::int64_t len) { iir::convertIn(src, dst, len); },
        [](D x) {
          if constexpr (std::is_same_v<D, float>)
            return expectedWidened(x);
          else
            return static_cast<R>(x);
        },
        std::string(name) + " mode " + std::to_string(mode));
  }
}

TEST_F(IIRConversions, Inputs) {
  std::vector<std::int16_t> shorts = seededValues<std::int16_t>(300, 11);
  std::vector<std::int32_t> ints = seededValues<std::int32_t>(300, 12);
  std::vector<float> floats = seededValues<float>(300, 13);
  expectInputs<float>(shorts, "16s to 32f");
  expectInputs<double>(shorts, "16s to 64f");
  expectInputs<double>(ints, "32s to 64f");
  expectInputs<double>(floats, "32f to 64f");
}

// Every kind of state whose data type is not its taps' type, through its filtering functions:
// a filter of gain g (order 1 or one section) gives y = g x rounded once in the taps'
// precision and in the thread's mode, and each output is y by the output rule. Calls of
// lengths that cross the conversion blocks and the filter's blocks, in place and not, over
// fenced arrays. Float data keep away from 0 and the non-finite values, whose products with
// the taps of 0 would reach the outputs through the delay line.
template <class Data>
std::vector<Data> streamValues(std::size_t count, std::uint64_t seed) {
  using P = Component<Data>;
  std::vector<P> parts = seededValues<P>(2 * count, seed);
  if constexpr (std::is_floating_point_v<P>)
    for (P& p : parts)
      if (!std::isfinite(p) || p == 0) p = P(-1.25);
  std::vector<Data> values(count);
  std::memcpy(values.data(), parts.data(), count * sizeof(Data));
  return values;
}

template <class Tap, class Data, class Line>
void expectStreams(const KindCase<Tap, Data, Line>& kind) {
  using R = Component<Tap>;
  using D = Component<Data>;
  SCOPED_TRACE(kind.name);
  const R gain = 1 + std::ldexp(R(1), -std::numeric_limits<R>::digits / 2);
  std::vector<Tap> taps;
  for (R value : kind.shape == Shape::order ? std::vector<R>{gain, 0, 1, 0}
                                            : std::vector<R>{gain, 0, 0, 1, 0, 0})
    taps.push_back(narrowTo<Tap>(Wide{value}));
  int bytes = 0;
  ASSERT_EQ(kind.size(1, &bytes), vyxStsOk);
  StateBuffer memory;
  VyxsIIRState* state = nullptr;
  ASSERT_EQ(kind.init(&state, taps.data(), 1, nullptr, memory.make(bytes)), vyxStsOk);
  const std::vector<int> scaleFactors = std::is_integral_v<D> ? kScaleFactors : std::vector<int>{0};
  const int lengths[] = {1, 33, 256, 257, 1030, 2500};
  int call = 0;
  for (int mode : kModes) {
    for (int scaleFactor : scaleFactors) {
      for (int len : lengths) {
        ASSERT_EQ(std::fesetround(mode), 0);
        const auto n = static_cast<std::size_t>(len);
        const std::vector<Data> input = streamValues<Data>(n, static_cast<std::uint64_t>(++call));
        const Fence fence = call % 3 == 0 ? Fence::Before : Fence::After;
        Fenced<Data> src(n, fence), dst(n, fence);
        std::copy(input.begin(), input.end(), src.data());
        if (call % 2 == 0) {
          ASSERT_EQ(kind.runInPlace(src.data(), len, state, scaleFactor), vyxStsOk);
        } else {
          ASSERT_EQ(kind.run(src.data(), dst.data(), len, state, scaleFactor), vyxStsOk);
          std::copy_n(dst.data(), n, src.data());
        }
        const auto* got = reinterpret_cast<const D*>(src.data());
        const auto* x = reinterpret_cast<const D*>(input.data());
        for (std::size_t i = 0; i < n * sizeof(Data) / sizeof(D); ++i) {
          volatile R product = gain * static_cast<R>(x[i]);
          D want;
          if constexpr (std::is_floating_point_v<D>)
            want = expectedFloat(product);
          else
            want = expectedInteger<D>(static_cast<R>(product), scaleFactor, mode);
          ASSERT_TRUE(sameBits(got[i], want))
              << "mode " << mode << " scale factor " << scaleFactor << " len " << len << " part "
              << i << ": " << static_cast<double>(x[i]) << " gave " << static_cast<double>(got[i])
              << ", not " << static_cast<double>(want);
        }
      }
    }
  }
}

template <class Tap, class Data, class Line = Tap>
void expectKinds(std::initializer_list<KindCase<Tap, Data, Line>> kinds) {
  for (const auto& kind : kinds) expectStreams(kind);
}

TEST_F(IIRConversions, EveryKindThroughItsFilter) {
  expectKinds<Vyx32f, Vyx16s>(
      {{"32f_16s", Shape::order, vyxsIIRGetStateSize32f_16s, vyxsIIRInit32f_16s, vyxsIIR32f_16s_Sfs,
        vyxsIIR32f_16s_ISfs, nullptr, nullptr},
       {"32f_BiQuad_16s", Shape::biquad, vyxsIIRGetStateSize32f_BiQuad_16s,
        vyxsIIRInit32f_BiQuad_16s, vyxsIIR32f_16s_Sfs, vyxsIIR32f_16s_ISfs, nullptr, nullptr}});
  expectKinds<Vyx32fc, Vyx16sc>(
      {{"32fc_16sc", Shape::order, vyxsIIRGetStateSize32fc_16sc, vyxsIIRInit32fc_16sc,
        vyxsIIR32fc_16sc_Sfs, vyxsIIR32fc_16sc_ISfs, nullptr, nullptr},
       {"32fc_BiQuad_16sc", Shape::biquad, vyxsIIRGetStateSize32fc_BiQuad_16sc,
        vyxsIIRInit32fc_BiQuad_16sc, vyxsIIR32fc_16sc_Sfs, vyxsIIR32fc_16sc_ISfs, nullptr,
        nullptr}});
  expectKinds<Vyx64f, Vyx16s>(
      {{"64f_16s", Shape::order, vyxsIIRGetStateSize64f_16s, vyxsIIRInit64f_16s, vyxsIIR64f_16s_Sfs,
        vyxsIIR64f_16s_ISfs, nullptr, nullptr},
       {"64f_BiQuad_16s", Shape::biquad, vyxsIIRGetStateSize64f_BiQuad_16s,
        vyxsIIRInit64f_BiQuad_16s, vyxsIIR64f_16s_Sfs, vyxsIIR64f_16s_ISfs, nullptr, nullptr}});
  expectKinds<Vyx64fc, Vyx16sc>(
      {{"64fc_16sc", Shape::order, vyxsIIRGetStateSize64fc_16sc, vyxsIIRInit64fc_16sc,
        vyxsIIR64fc_16sc_Sfs, vyxsIIR64fc_16sc_ISfs, nullptr, nullptr},
       {"64fc_BiQuad_16sc", Shape::biquad, vyxsIIRGetStateSize64fc_BiQuad_16sc,
        vyxsIIRInit64fc_BiQuad_16sc, vyxsIIR64fc_16sc_Sfs, vyxsIIR64fc_16sc_ISfs, nullptr,
        nullptr}});
  expectKinds<Vyx64f, Vyx32s>(
      {{"64f_32s", Shape::order, vyxsIIRGetStateSize64f_32s, vyxsIIRInit64f_32s, vyxsIIR64f_32s_Sfs,
        vyxsIIR64f_32s_ISfs, nullptr, nullptr},
       {"64f_BiQuad_32s", Shape::biquad, vyxsIIRGetStateSize64f_BiQuad_32s,
        vyxsIIRInit64f_BiQuad_32s, vyxsIIR64f_32s_Sfs, vyxsIIR64f_32s_ISfs, nullptr, nullptr}});
  expectKinds<Vyx64f, Vyx32s, Vyx32s>(
      {{"64f_BiQuad_DF1_32s", Shape::directForm1, vyxsIIRGetStateSize64f_BiQuad_DF1_32s,
        vyxsIIRInit64f_BiQuad_DF1_32s, vyxsIIR64f_32s_Sfs, vyxsIIR64f_32s_ISfs, nullptr, nullptr}});
  expectKinds<Vyx64fc, Vyx32sc>(
      {{"64fc_32sc", Shape::order, vyxsIIRGetStateSize64fc_32sc, vyxsIIRInit64fc_32sc,
        vyxsIIR64fc_32sc_Sfs, vyxsIIR64fc_32sc_ISfs, nullptr, nullptr},
       {"64fc_BiQuad_32sc", Shape::biquad, vyxsIIRGetStateSize64fc_BiQuad_32sc,
        vyxsIIRInit64fc_BiQuad_32sc, vyxsIIR64fc_32sc_Sfs, vyxsIIR64fc_32sc_ISfs, nullptr,
        nullptr}});
}

TEST_F(IIRConversions, FloatKindsThroughTheirFilter) {
  expectKinds<Vyx64f, Vyx32f>({{"64f_32f", Shape::order, vyxsIIRGetStateSize64f_32f,
                                vyxsIIRInit64f_32f, unscaled<Vyx32f, vyxsIIR64f_32f>,
                                unscaledInPlace<Vyx32f, vyxsIIR64f_32f_I>, nullptr, nullptr},
                               {"64f_BiQuad_32f", Shape::biquad, vyxsIIRGetStateSize64f_BiQuad_32f,
                                vyxsIIRInit64f_BiQuad_32f, unscaled<Vyx32f, vyxsIIR64f_32f>,
                                unscaledInPlace<Vyx32f, vyxsIIR64f_32f_I>, nullptr, nullptr}});
  expectKinds<Vyx64fc, Vyx32fc>(
      {{"64fc_32fc", Shape::order, vyxsIIRGetStateSize64fc_32fc, vyxsIIRInit64fc_32fc,
        unscaled<Vyx32fc, vyxsIIR64fc_32fc>, unscaledInPlace<Vyx32fc, vyxsIIR64fc_32fc_I>, nullptr,
        nullptr},
       {"64fc_BiQuad_32fc", Shape::biquad, vyxsIIRGetStateSize64fc_BiQuad_32fc,
        vyxsIIRInit64fc_BiQuad_32fc, unscaled<Vyx32fc, vyxsIIR64fc_32fc>,
        unscaledInPlace<Vyx32fc, vyxsIIR64fc_32fc_I>, nullptr, nullptr}});
}

}  // namespace
}  // namespace vyx::test
