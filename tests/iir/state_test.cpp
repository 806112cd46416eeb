// Sizes, Init and the argument checks of the IIR states, and the outputs that the Parts fix
// exactly: the direct form I cascade of single precision taps bit for bit, and the integer
// outputs' scaling, rounding and saturation.
#include "iir/state.h"

#include <algorithm>
#include <cfenv>
#include <climits>
#include <cmath>
#include <complex>
#include <cstring>

#include "iir/iir_support.h"
#include "iir/kinds.h"

namespace vyx::test {
namespace {

using iir::Family;
using iir::Form;
using iir::Kind;

TEST(IIRState, SizesAsReported) {
  struct Row {
    VyxStatus (*size)(int, int*);
    int n;
    int bytes;
  };
  const Row rows[] = {
      {vyxsIIRGetStateSize_32f, 1, 5480},
      {vyxsIIRGetStateSize32f_16s, 1, 8936},
      {vyxsIIRGetStateSize_BiQuad_32f, 1, 4920},
      {vyxsIIRGetStateSize_BiQuad_DF1_32f, 1, 624},
      {vyxsIIRGetStateSize_32fc, 1, 12144},
      {vyxsIIRGetStateSize_BiQuad_32fc, 1, 10496},
      {vyxsIIRGetStateSize_64f, 1, 9936},
      {vyxsIIRGetStateSize64f_32f, 1, 18128},
      {vyxsIIRGetStateSize_BiQuad_64f, 1, 9472},
      {vyxsIIRGetStateSize64f_BiQuad_DF1_32s, 1, 16896},
      {vyxsIIRGetStateSize_64fc, 1, 21072},
      {vyxsIIRGetStateSize64fc_32fc, 1, 34976},
      {vyxsIIRGetStateSize_BiQuad_64fc, 1, 19232},
      {vyxsIIRGetStateSize_32f, 8, 6584},
      {vyxsIIRGetStateSize_32f, 9, 5192},
      {vyxsIIRGetStateSize_64f, 8, 11120},
      {vyxsIIRGetStateSize_64f, 9, 9936},
      {vyxsIIRGetStateSize_32fc, 8, 16592},
      {vyxsIIRGetStateSize_32fc, 9, 11248},
      {vyxsIIRGetStateSize_64fc, 8, 25776},
      {vyxsIIRGetStateSize_64fc, 9, 20880},
      {vyxsIIRGetStateSize64f_32s, 8, 19312},
      {vyxsIIRGetStateSize64f_16s, 9, 18128},
      {vyxsIIRGetStateSize32f_16s, 8, 9256},
      {vyxsIIRGetStateSize32f_16s, 9, 9288},
      {vyxsIIRIIRGetStateSize_32f, 1, 13724},
      {vyxsIIRIIRGetStateSize_64f, 2, 26704},
      {vyxsIIRIIRGetStateSize64f_32f, 3, 26824},
  };
  for (const Row& row : rows) {
    int bytes = -1;
    EXPECT_EQ(row.size(row.n, &bytes), vyxStsOk);
    EXPECT_EQ(bytes, row.bytes) << row.n;
  }
  int untouched = 7;
  EXPECT_EQ(vyxsIIRGetStateSize_32f(0, nullptr), vyxStsNullPointer);
  EXPECT_EQ(vyxsIIRIIRGetStateSize_64f(0, nullptr), vyxStsNullPointer);
  for (int order : {0, -1, INT_MIN, INT_MAX, 1 << 27}) {
    EXPECT_EQ(vyxsIIRGetStateSize_64fc(order, &untouched), vyxStsBadIIROrder) << order;
    EXPECT_EQ(vyxsIIRIIRGetStateSize_32f(order, &untouched), vyxStsBadIIROrder) << order;
  }
  EXPECT_EQ(untouched, 7);
}

// Our layout needs no more than every kind reports, at the worst alignment, for small orders,
// at the drop from 8 to 9 and near the largest orders accepted.
template <class Tap, class Data = void>
void expectLayoutFits(const Kind& kind) {
  for (std::int64_t n = 1; n <= 40; ++n)
    EXPECT_LE(iir::layoutBytes<Tap>(kind.form, n), iir::reportedSize(kind, n)) << n;
  for (std::int64_t n = 1; n < (1 << 24); n = n * 3 + 1)
    EXPECT_LE(iir::layoutBytes<Tap>(kind.form, n), iir::reportedSize(kind, n)) << n;
}

TEST(IIRState, LayoutFitsReportedSize) {
  for (const Kind* kind : {&iir::vyxIdIIR_32f, &iir::vyxIdIIR_BiQuad_32f, &iir::vyxIdIIR32f_16s,
                           &iir::vyxIdIIR32f_BiQuad_16s, &iir::vyxIdIIR_BiQuad_DF1_32f})
    expectLayoutFits<Vyx32f>(*kind);
  for (const Kind* kind : {&iir::vyxIdIIR_32fc, &iir::vyxIdIIR_BiQuad_32fc, &iir::vyxIdIIR32fc_16sc,
                           &iir::vyxIdIIR32fc_BiQuad_16sc})
    expectLayoutFits<Vyx32fc>(*kind);
  for (const Kind* kind :
       {&iir::vyxIdIIR_64f, &iir::vyxIdIIR_BiQuad_64f, &iir::vyxIdIIR64f_32f,
        &iir::vyxIdIIR64f_BiQuad_32f, &iir::vyxIdIIR64f_32s, &iir::vyxIdIIR64f_BiQuad_32s,
        &iir::vyxIdIIR64f_16s, &iir::vyxIdIIR64f_BiQuad_16s, &iir::vyxIdIIR64f_BiQuad_DF1_32s})
    expectLayoutFits<Vyx64f>(*kind);
  for (const Kind* kind :
       {&iir::vyxIdIIR_64fc, &iir::vyxIdIIR_BiQuad_64fc, &iir::vyxIdIIR64fc_32fc,
        &iir::vyxIdIIR64fc_BiQuad_32fc, &iir::vyxIdIIR64fc_32sc, &iir::vyxIdIIR64fc_BiQuad_32sc,
        &iir::vyxIdIIR64fc_16sc, &iir::vyxIdIIR64fc_BiQuad_16sc})
    expectLayoutFits<Vyx64fc>(*kind);
  // Zero-phase states: the ordinary part, then 52 n + 8192, 104 n + 16384 or 56 n + 8192 bytes.
  for (std::int64_t n = 1; n < (1 << 22); n = n * 3 + 1) {
    EXPECT_LE((iir::layoutBytes<Vyx32f, Vyx32f>(Form::order, n)),
              iir::reportedSize(iir::vyxIdIIR_32f, n) + 52 * n + 8192);
    EXPECT_LE((iir::layoutBytes<Vyx64f, Vyx64f>(Form::order, n)),
              iir::reportedSize(iir::vyxIdIIR_64f, n) + 104 * n + 16384);
    EXPECT_LE((iir::layoutBytes<Vyx64f, Vyx32f>(Form::order, n)),
              iir::reportedSize(iir::vyxIdIIR64f_32f, n) + 56 * n + 8192);
  }
}

TEST(IIRState, InitChecksAndLayout) {
  const Vyx32f taps[] = {1, 0.5f, 2, 0.5f};  // order 1: b0 b1 a0 a1
  Fenced<Vyx8u> buffer(5480 + 31);
  VyxsIIRState* state = nullptr;
  EXPECT_EQ(vyxsIIRInit_32f(nullptr, taps, 1, nullptr, buffer.data()), vyxStsNullPointer);
  EXPECT_EQ(vyxsIIRInit_32f(&state, nullptr, 1, nullptr, buffer.data()), vyxStsNullPointer);
  EXPECT_EQ(vyxsIIRInit_32f(&state, taps, 1, nullptr, nullptr), vyxStsNullPointer);
  for (int order : {0, INT_MIN, INT_MAX})
    EXPECT_EQ(vyxsIIRInit_32f(&state, taps, order, nullptr, buffer.data()), vyxStsBadIIROrder);
  EXPECT_EQ(state, nullptr);
  // One byte past a multiple of 32: the state starts 31 bytes later and fits.
  Vyx8u* start = buffer.data() + (32 - reinterpret_cast<std::uintptr_t>(buffer.data()) % 32) % 32;
  ASSERT_EQ(vyxsIIRInit_32f(&state, taps, 1, nullptr, start + 1), vyxStsOk);
  EXPECT_EQ(reinterpret_cast<Vyx8u*>(state), start + 32);
  // Taps are divided by a0: y = 0.5 x + 0.25 x(t-1) - 0.25 y(t-1).
  const Vyx32f x[] = {1, 0, 0};
  Vyx32f y[3];
  ASSERT_EQ(vyxsIIR_32f(x, y, 3, state), vyxStsOk);
  EXPECT_EQ(y[0], 0.5f);
  EXPECT_EQ(y[1], 0.125f);
  EXPECT_EQ(y[2], -0.03125f);
}

TEST(IIRState, ZeroTapsRefused) {
  Fenced<Vyx8u> buffer(20000);
  VyxsIIRState* state = nullptr;
  const Vyx32f noA0[] = {1, 1, 0, 1};
  EXPECT_EQ(vyxsIIRInit_32f(&state, noA0, 1, nullptr, buffer.data()), vyxStsZeroDivisor);
  EXPECT_NE(state, nullptr);  // laid out, not usable
  const Vyx32f noB0[] = {1, 1, 1, 1, 0.5f, 0.25f, 0, 1, 1, 1, 0.5f, 0.25f};
  EXPECT_EQ(vyxsIIRInit_BiQuad_32f(&state, noB0, 2, nullptr, buffer.data()), vyxStsZeroDivisor);
  EXPECT_EQ(vyxsIIRInit_BiQuad_DF1_32f(&state, noB0, 2, nullptr, buffer.data()), vyxStsOk);
  const Vyx64fc complexNoB0[] = {{0, 0}, {1, 0}, {1, 0}, {1, 0}, {0, 0}, {0, 0}};
  EXPECT_EQ(vyxsIIRInit_BiQuad_64fc(&state, complexNoB0, 1, nullptr, buffer.data()),
            vyxStsZeroDivisor);
  // An arbitrary-order filter with b0 = 0 is fine, and a complex a0 of (0, 1) divides by i.
  const Vyx64fc byI[] = {{0, 0}, {2, 0}, {0, 1}, {0, 0}};
  ASSERT_EQ(vyxsIIRInit_64fc(&state, byI, 1, nullptr, buffer.data()), vyxStsOk);
  const Vyx64fc impulse[] = {{1, 0}, {0, 0}};
  Vyx64fc out[2];
  ASSERT_EQ(vyxsIIR_64fc(impulse, out, 2, state), vyxStsOk);
  EXPECT_EQ(out[0].re, 0);
  EXPECT_EQ(out[1].re, 0);
  EXPECT_EQ(out[1].im, -2);
}

// Every tap times one power of two (or i times one) leaves the normalised taps, and so every
// output, as they were: also where |a0|^2 leaves the range of the precision it is formed in
// while 1 / a0 does not, which once gave infinite or zero taps.
TEST(IIRState, ComplexA0ScaledByPowersOfTwo) {
  struct Row {
    Family family;
    Form form;
    int exponent;
    bool timesI;
  };
  const Row rows[] = {
      {Family::complex64, Form::order, -900, false}, {Family::complex64, Form::order, 900, false},
      {Family::complex64, Form::order, -540, true},  {Family::complex64, Form::biquad, -900, true},
      {Family::complex64, Form::biquad, 540, false}, {Family::complex32, Form::biquad, -70, false},
      {Family::complex32, Form::biquad, 70, true},
  };
  Fenced<Vyx8u> buffer(40000);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.exponent);
    const std::complex<double> base[] = {{1, 2}, {-0.5, 0.25}, {0.75, 0},
                                         {3, 4}, {0.5, -1},    {0.25, 0.5}};
    const std::complex<double> scale =
        std::ldexp(1.0, row.exponent) * (row.timesI ? std::complex<double>(0, 1) : 1.0);
    // one section (b0 b1 b2 a0 a1 a2) or order 2 (b0 b1 b2 a0 a1 a2): the same six taps
    auto run = [&](std::complex<double> factor) {
      std::vector<Vyx64fc> taps64;
      std::vector<Vyx32fc> taps32;
      for (auto t : base) {
        const std::complex<double> v = t * factor;
        taps64.push_back({v.real(), v.imag()});
        taps32.push_back({static_cast<float>(v.real()), static_cast<float>(v.imag())});
      }
      std::vector<Vyx64fc> out(40);
      Vyx64fc impulse[40] = {{1, 0}};
      VyxsIIRState* state = nullptr;
      if (row.family == Family::complex64) {
        auto init = row.form == Form::order ? vyxsIIRInit_64fc : vyxsIIRInit_BiQuad_64fc;
        const int n = row.form == Form::order ? 2 : 1;
        EXPECT_EQ(init(&state, taps64.data(), n, nullptr, buffer.data()), vyxStsOk);
        EXPECT_EQ(vyxsIIR_64fc(impulse, out.data(), 40, state), vyxStsOk);
      } else {
        EXPECT_EQ(vyxsIIRInit_BiQuad_32fc(&state, taps32.data(), 1, nullptr, buffer.data()),
                  vyxStsOk);
        Vyx32fc x[40] = {{1, 0}}, y[40];
        EXPECT_EQ(vyxsIIR_32fc(x, y, 40, state), vyxStsOk);
        for (int t = 0; t < 40; ++t) out[t] = {y[t].re, y[t].im};
      }
      return out;
    };
    const std::vector<Vyx64fc> want = run(1), got = run(scale);
    for (int t = 0; t < 40; ++t) {
      ASSERT_TRUE(std::isfinite(want[t].re) && std::isfinite(want[t].im)) << t;
      ASSERT_EQ(got[t].re, want[t].re) << t;
      ASSERT_EQ(got[t].im, want[t].im) << t;
    }
  }
}

TEST(IIRState, FilterChecksInOrder) {
  Fenced<Vyx8u> buffer(20000);
  VyxsIIRState* state = nullptr;
  const Vyx32f taps[] = {1, 0, 1, 0};
  ASSERT_EQ(vyxsIIRInit_32f(&state, taps, 1, nullptr, buffer.data()), vyxStsOk);
  Vyx32f x[4] = {1, 2, 3, 4}, y[4] = {9, 9, 9, 9};
  EXPECT_EQ(vyxsIIR_32f(x, nullptr, 0, state), vyxStsNullPointer);
  EXPECT_EQ(vyxsIIR_32f(x, y, 4, nullptr), vyxStsNullPointer);
  for (int len : {0, INT_MIN})
    EXPECT_EQ(vyxsIIR_64f(nullptr, nullptr, len, nullptr), vyxStsNullPointer);
  // The length comes before the kind.
  EXPECT_EQ(vyxsIIR_64f(reinterpret_cast<Vyx64f*>(x), reinterpret_cast<Vyx64f*>(y), 0, state),
            vyxStsBadSize);
  EXPECT_EQ(vyxsIIR_64f(reinterpret_cast<Vyx64f*>(x), reinterpret_cast<Vyx64f*>(y), 2, state),
            vyxStsWrongObject);
  EXPECT_EQ(
      vyxsIIR32f_16s_Sfs(reinterpret_cast<Vyx16s*>(x), reinterpret_cast<Vyx16s*>(y), 2, state, 0),
      vyxStsWrongObject);
  for (Vyx32f v : y) EXPECT_EQ(v, 9);
  Vyx32f line[1];
  EXPECT_EQ(vyxsIIRGetDlyLine32f_16s(state, line), vyxStsWrongObject);
  EXPECT_EQ(vyxsIIRGetDlyLine_32f(nullptr, nullptr), vyxStsNullPointer);
  EXPECT_EQ(vyxsIIRSetDlyLine_32f(nullptr, nullptr), vyxStsNullPointer);
}

// y = (((b0 x + b1 x1) + b2 x2) - a1 y1) - a2 y2 in single precision, section after section,
// every product rounded; in calls of 100, 1 and 232 samples, the last in place, and cascades
// of more sections than a vector has lanes.
TEST(IIRState, DirectForm1BitForBit) {
  std::mt19937 rng(7);
  for (int sections : {1, 3, 19}) {
    SCOPED_TRACE(sections);
    const std::vector<Vyx32f> taps = randomTaps<Vyx32f>(Shape::directForm1, sections, rng);
    int bytes = 0;
    ASSERT_EQ(vyxsIIRGetStateSize_BiQuad_DF1_32f(sections, &bytes), vyxStsOk);
    Fenced<Vyx8u> buffer(static_cast<std::size_t>(bytes));
    VyxsIIRState* state = nullptr;
    ASSERT_EQ(vyxsIIRInit_BiQuad_DF1_32f(&state, taps.data(), sections, nullptr, buffer.data()),
              vyxStsOk);
    std::vector<Vyx32f> x(333), y(333);
    for (Vyx32f& v : x) v = std::uniform_real_distribution<Vyx32f>(-1, 1)(rng);
    ASSERT_EQ(vyxsIIR_32f(x.data(), y.data(), 100, state), vyxStsOk);
    ASSERT_EQ(vyxsIIR_32f(x.data() + 100, y.data() + 100, 1, state), vyxStsOk);
    std::copy(x.begin() + 101, x.end(), y.begin() + 101);
    ASSERT_EQ(vyxsIIR_32f_I(y.data() + 101, 232, state), vyxStsOk);
    std::vector<Vyx32f> want = x;
    for (int s = 0; s < sections; ++s) {
      const Vyx32f* c = &taps[6 * s];
      const Vyx32f r = 1.0f / c[3];
      const Vyx32f b0 = r * c[0], b1 = r * c[1], b2 = r * c[2], a1 = r * c[4], a2 = r * c[5];
      Vyx32f x1 = 0, x2 = 0, y1 = 0, y2 = 0;
      for (Vyx32f& v : want) {
        const Vyx32f out = (((v * b0 + x1 * b1) + x2 * b2) - y1 * a1) - y2 * a2;
        x2 = x1;
        x1 = v;
        y2 = y1;
        y1 = out;
        v = out;
      }
    }
    for (std::size_t t = 0; t < y.size(); ++t) ASSERT_EQ(y[t], want[t]) << t;
  }
}

// An identity filter shows the output rule alone.
TEST(IIRState, IntegerOutputs) {
  Fenced<Vyx8u> single(20000), dual(40000);
  VyxsIIRState *s16 = nullptr, *d16 = nullptr, *d32 = nullptr;
  const Vyx32f one32[] = {1, 0, 1, 0};
  const Vyx64f one64[] = {1, 0, 1, 0};
  ASSERT_EQ(vyxsIIRInit32f_16s(&s16, one32, 1, nullptr, single.data()), vyxStsOk);
  ASSERT_EQ(vyxsIIRInit64f_16s(&d16, one64, 1, nullptr, dual.data()), vyxStsOk);
  const Vyx16s in[] = {3, 5, 1, -3, 16384, -16385, 32767, -32768};
  Vyx16s out[8];
  ASSERT_EQ(vyxsIIR32f_16s_Sfs(in, out, 4, s16, 1), vyxStsOk);
  EXPECT_EQ(out[0], 2);
  EXPECT_EQ(out[1], 2);
  EXPECT_EQ(out[2], 0);
  EXPECT_EQ(out[3], -2);
  ASSERT_EQ(vyxsIIR64f_16s_Sfs(in + 4, out, 2, d16, -1), vyxStsOk);
  EXPECT_EQ(out[0], 32767);
  EXPECT_EQ(out[1], -32768);
  // Outside -127 .. 127 the scaling stays exact: 0 stays 0, anything else saturates or
  // vanishes; single precision taps keep the factor 0 at 127.
  const Vyx16s mixed[] = {0, 1, -1, 0};
  for (int scaleFactor : {INT_MIN, -1000, -200}) {
    ASSERT_EQ(vyxsIIR32f_16s_Sfs(mixed, out, 3, s16, scaleFactor), vyxStsOk);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 32767);
    EXPECT_EQ(out[2], -32768);
  }
  for (int scaleFactor : {127, 200, INT_MAX}) {
    ASSERT_EQ(vyxsIIR64f_16s_Sfs(mixed, out, 3, d16, scaleFactor), vyxStsOk);
    EXPECT_EQ(out[1], 0);
    ASSERT_EQ(vyxsIIR32f_16s_Sfs(mixed, out, 3, s16, scaleFactor), vyxStsOk);
    EXPECT_EQ(out[1], 0);
  }
  // The caller's rounding mode.
  const Vyx64f one[] = {1, 0, 1, 0};
  ASSERT_EQ(vyxsIIRInit64f_32s(&d32, one, 1, nullptr, dual.data()), vyxStsOk);
  const Vyx32s odd[] = {5, -5, 7};
  Vyx32s rounded[3];
  const int mode = std::fegetround();
  std::fesetround(FE_DOWNWARD);
  ASSERT_EQ(vyxsIIR64f_32s_Sfs(odd, rounded, 3, d32, 1), vyxStsOk);
  std::fesetround(mode);
  EXPECT_EQ(rounded[0], 2);
  EXPECT_EQ(rounded[1], -3);
  EXPECT_EQ(rounded[2], 3);
  // NaN: the lower limit with single precision taps, the upper one with double.
  const Vyx32f nanTap[] = {std::numeric_limits<Vyx32f>::quiet_NaN(), 0, 1, 0};
  const Vyx64f nanTap64[] = {std::numeric_limits<Vyx64f>::quiet_NaN(), 0, 1, 0};
  ASSERT_EQ(vyxsIIRInit32f_16s(&s16, nanTap, 1, nullptr, single.data()), vyxStsOk);
  ASSERT_EQ(vyxsIIRInit64f_32s(&d32, nanTap64, 1, nullptr, dual.data()), vyxStsOk);
  ASSERT_EQ(vyxsIIR32f_16s_Sfs(in, out, 1, s16, 0), vyxStsOk);
  EXPECT_EQ(out[0], -32768);
  ASSERT_EQ(vyxsIIR64f_32s_Sfs(odd, rounded, 1, d32, 0), vyxStsOk);
  EXPECT_EQ(rounded[0], INT_MAX);
}

TEST(IIRState, DirectForm1IntegerLine) {
  Fenced<Vyx8u> buffer(20000);
  VyxsIIRState* state = nullptr;
  const Vyx64f taps[] = {1, 0, 0, 1, 0, 0};
  const Vyx32s given[] = {1, 2, 3, INT_MIN};
  ASSERT_EQ(vyxsIIRInit64f_BiQuad_DF1_32s(&state, taps, 1, given, buffer.data()), vyxStsOk);
  Vyx32s line[4];
  ASSERT_EQ(vyxsIIRGetDlyLine64f_DF1_32s(state, line), vyxStsOk);
  EXPECT_EQ(std::memcmp(line, given, sizeof line), 0);
  // Inputs 2.5 and 3.5 become the stored inputs; they leave rounded to even.
  const Vyx32s x[] = {5, 7};
  Vyx32s y[2];
  const Vyx64f half[] = {0.5, 0, 0, 1, 0, 0};
  ASSERT_EQ(vyxsIIRInit64f_BiQuad_DF1_32s(&state, half, 1, nullptr, buffer.data()), vyxStsOk);
  ASSERT_EQ(vyxsIIR64f_32s_Sfs(x, y, 2, state, 0), vyxStsOk);
  ASSERT_EQ(vyxsIIRGetDlyLine64f_DF1_32s(state, line), vyxStsOk);
  EXPECT_EQ(line[0], 5);
  EXPECT_EQ(line[1], 7);
  EXPECT_EQ(line[2], 2);
  EXPECT_EQ(line[3], 4);
  EXPECT_EQ(vyxsIIRGetDlyLine64f_32s(state, reinterpret_cast<Vyx64f*>(line)), vyxStsWrongObject);
  // A NaN output leaves as the upper limit, but the line hands a stored NaN out as the minimum.
  const Vyx64f notANumber[] = {std::nan(""), 0, 0, 1, 0, 0};
  ASSERT_EQ(vyxsIIRInit64f_BiQuad_DF1_32s(&state, notANumber, 1, nullptr, buffer.data()), vyxStsOk);
  ASSERT_EQ(vyxsIIR64f_32s_Sfs(x, y, 2, state, 0), vyxStsOk);
  EXPECT_EQ(y[1], INT_MAX);
  ASSERT_EQ(vyxsIIRGetDlyLine64f_DF1_32s(state, line), vyxStsOk);
  EXPECT_EQ(line[1], 7);
  EXPECT_EQ(line[2], INT_MIN);
  EXPECT_EQ(line[3], INT_MIN);
}

}  // namespace
}  // namespace vyx::test

namespace vyx::test {
namespace {

// Ordinary sections take the block recursion; its results stay within rounding of the
// recursion, which the tests of every kind check against long double.
TEST(IIRState, BlockRecursionServesOrdinarySections) {
  std::mt19937 rng(17);
  for (int sections : {1, 4}) {
    const std::vector<Vyx32f> taps = randomTaps<Vyx32f>(Shape::biquad, sections, rng);
    const std::vector<Vyx64f> taps64 = randomTaps<Vyx64f>(Shape::biquad, sections, rng);
    int bytes = 0, bytes64 = 0;
    ASSERT_EQ(vyxsIIRGetStateSize_BiQuad_32f(sections, &bytes), vyxStsOk);
    ASSERT_EQ(vyxsIIRGetStateSize64f_BiQuad_16s(sections, &bytes64), vyxStsOk);
    Fenced<Vyx8u> buffer(static_cast<std::size_t>(bytes)),
        buffer64(static_cast<std::size_t>(bytes64));
    VyxsIIRState *state = nullptr, *state64 = nullptr;
    ASSERT_EQ(vyxsIIRInit_BiQuad_32f(&state, taps.data(), sections, nullptr, buffer.data()),
              vyxStsOk);
    ASSERT_EQ(
        vyxsIIRInit64f_BiQuad_16s(&state64, taps64.data(), sections, nullptr, buffer64.data()),
        vyxStsOk);
    EXPECT_NE(state->lookAhead, nullptr);
    EXPECT_NE(state64->lookAhead, nullptr);
  }
}

}  // namespace
}  // namespace vyx::test

namespace vyx::test {
namespace {

// Native filters of orders 1 to 8 give the same bits however the stream is cut, from a line given
// at Init, and the groups of outputs serve ordinary filters.
template <class Tap>
void expectCutIndependent(VyxStatus (*size)(int, int*),
                          VyxStatus (*init)(VyxsIIRState**, const Tap*, int, const Tap*, Vyx8u*),
                          VyxStatus (*run)(const Tap*, Tap*, int, VyxsIIRState*)) {
  std::mt19937 rng(23);
  for (int order = 1; order <= 8; ++order) {
    SCOPED_TRACE(order);
    const std::vector<Tap> taps = randomTaps<Tap>(Shape::order, order, rng, 0.5L);
    std::vector<Tap> line(order);
    std::uniform_real_distribution<long double> value(-1, 1);
    const auto random = [&](long double scale) {
      return narrowTo<Tap>(Wide{value(rng), kComplex<Tap> ? value(rng) : 0} * scale);
    };
    for (Tap& v : line) v = random(0.5L);
    int bytes = 0;
    ASSERT_EQ(size(order, &bytes), vyxStsOk);
    StateBuffer memory;
    VyxsIIRState *whole = nullptr, *cut = nullptr;
    ASSERT_EQ(init(&whole, taps.data(), order, line.data(), memory.make(bytes)), vyxStsOk);
    ASSERT_EQ(init(&cut, taps.data(), order, line.data(), memory.make(bytes)), vyxStsOk);
    EXPECT_NE(whole->groups, nullptr);
    std::vector<Tap> x(400), once(400), pieces(400);
    for (Tap& v : x) v = random(1);
    ASSERT_EQ(run(x.data(), once.data(), 400, whole), vyxStsOk);
    for (int done = 0, piece = 1; done < 400; done += piece, piece = piece % 37 + 1) {
      piece = std::min(piece, 400 - done);
      ASSERT_EQ(run(x.data() + done, pieces.data() + done, piece, cut), vyxStsOk);
    }
    for (int t = 0; t < 400; ++t) ASSERT_EQ(widen(once[t]), widen(pieces[t])) << t;
  }
}

TEST(IIRState, SmallOrdersIndependentOfCuts) {
  expectCutIndependent<Vyx32f>(vyxsIIRGetStateSize_32f, vyxsIIRInit_32f, vyxsIIR_32f);
  expectCutIndependent<Vyx64f>(vyxsIIRGetStateSize_64f, vyxsIIRInit_64f, vyxsIIR_64f);
  expectCutIndependent<Vyx32fc>(vyxsIIRGetStateSize_32fc, vyxsIIRInit_32fc, vyxsIIR_32fc);
  expectCutIndependent<Vyx64fc>(vyxsIIRGetStateSize_64fc, vyxsIIRInit_64fc, vyxsIIR_64fc);
}

}  // namespace
}  // namespace vyx::test

namespace vyx::test {
namespace {

// Init judges its engines on a probe stream a thousand samples long. An unstable filter takes
// that stream beyond the range of its type while the caller's own short calls stay in range:
// the Init leaves no flag raised (and so traps nowhere where the caller unmasks exceptions).
TEST(IIRState, InitOfAnUnstableFilterRaisesNoFlag) {
  forEachKindTable([]<class Tap, class Data, class Line, std::size_t kCount>(
                       const KindCase<Tap, Data, Line>(&kinds)[kCount]) {
    for (const auto& kind : kinds) {
      for (const int n : {2, 12}) {
        SCOPED_TRACE(std::string(kind.name) + " order " + std::to_string(n));
        // y(t) = x(t) - 16 y(t-n), or y(t) = x(t) - 16 y(t-2) in each of n sections: poles of
        // magnitude 4 at order 2, which the probe takes past the range of single and double.
        std::vector<Tap> taps;
        if (kind.shape == Shape::order) {
          taps.assign(static_cast<std::size_t>(2 * n + 2), narrowTo<Tap>(Wide{0}));
          taps[0] = taps[n + 1] = narrowTo<Tap>(Wide{1});
          taps[2 * n + 1] = narrowTo<Tap>(Wide{16});
        } else {
          for (int section = 0; section < n; ++section)
            for (const long double v : {1.0L, 0.0L, 0.0L, 1.0L, 0.0L, 16.0L})
              taps.push_back(narrowTo<Tap>(Wide{v}));
        }
        StateBuffer memory;
        std::feclearexcept(FE_ALL_EXCEPT);
        ASSERT_NE(makeState(kind, taps, n, memory), nullptr);
        EXPECT_EQ(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW), 0);
      }
    }
  });
}

}  // namespace
}  // namespace vyx::test
