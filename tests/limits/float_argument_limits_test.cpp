// Floating-point scalar arguments at their edges: NaN, the infinities, the largest finite
// values, the smallest denormal of either sign, -0, and where a range is documented its ends and
// the values either side of them. Every row runs one export over arrays fenced by guard pages
// and checks the documented status; on an error status the output and any phase are left as
// they were. UBSan catches a NaN or infinity converted to an integer, the guard pages an access
// outside the arrays, and the test's time limit a series that never meets its stopping test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "support/compare.h"
#include "support/fenced.h"
#include "vyxs.h"

namespace {

using vyx::test::Fenced;
using vyx::test::kJunk;

// 37 is odd, so it leaves a tail after blocks of 2, 4, 8, 16 or 32 elements; for 8 that is four
// blocks and 5 over. The resampling rows also write into arrays of this length, so their output
// counts must stay at or below it.
constexpr int kLength = 37;  // a vector and a tail of every element type
constexpr double kPi = 3.141592653589793;
// Rounding this to float gives about 6.28318548, slightly above the double. The float rows
// therefore see their own 2pi as out of range, while the double rows refuse it because it equals
// the open end.
constexpr double kTwoPi = 6.283185307179586;

// What every row runs through: NaN, the infinities, the extremes, the denormals and the zeros.
template <class F>
std::vector<F> specials() {
  using L = std::numeric_limits<F>;
  // The order is part of the contract: addRandomRows and addTwoLevelRows pick entries by index,
  // where 0 is NaN, 2 is +infinity, 3 is -infinity and 4 is the largest finite value. Append new
  // values at the end rather than inserting them.
  return {L::quiet_NaN(), -L::quiet_NaN(), L::infinity(),    -L::infinity(), L::max(),
          L::lowest(),    L::denorm_min(), -L::denorm_min(), F(0),           -F(0)};
}

// The specials, the ends of a range and their neighbours outward and inward.
template <class F>
std::vector<F> withEnds(F low, F high) {
  // The result has 16 entries: the ten specials, then three for each end. An end at 0 repeats the
  // zero and both smallest denormals, which only runs those rows twice.
  std::vector<F> v = specials<F>();
  for (const F end : {low, high}) {
    v.push_back(end);
    // The step is taken in F itself, so it is the closest value the argument type can hold. For a
    // float end of 0.5 the neighbours are about 0.49999997 and 0.50000006; stepping in double and
    // casting back would land on 0.5 again.
    v.push_back(std::nextafter(end, -std::numeric_limits<F>::infinity()));
    v.push_back(std::nextafter(end, std::numeric_limits<F>::infinity()));
  }
  return v;
}

// x in [low, high), compared in double as the headers state the ranges: NaN lies in none.
bool inHalfOpen(double x, double low, double high) { return x >= low && x < high; }

// True while each raw byte still holds kJunk, so it says something only about an array that began
// with that fill and that the row itself has not written. Comparing bytes rather than values also
// works for the complex types and for NaN patterns.
template <class T>
bool untouched(const Fenced<T>& a) {
  return vyx::test::everyByteIs(a.rawBytes(), kJunk);
}

// Text for row labels. Seventeen significant digits tell any two doubles apart, and a float widens
// exactly, so the rows for an end and its neighbours get different labels.
template <class F>
std::string shown(F x) {
  // The longest finite text is 24 characters, as in -4.9406564584124654e-324, so 32 bytes leave
  // room for the terminator.
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", static_cast<double>(x));
  return text;
}

// One call: its label, the status the header gives, and the call itself, which reports whether
// the caller's output arrays are as they were.
struct Row {
  // Names the export and the argument under test; it is the only clue to which row failed, since
  // all rows share the expectations in check().
  std::string label;
  VyxStatus want;
  // Runs after the function that built the row has returned, so it must hold its arguments by
  // value. It allocates its own arrays on each call and sets the flag before they are released.
  std::function<VyxStatus(bool& untouchedOut)> run;
};

// Runs each table row in order. The expectations are non-fatal, so one failing row does not hide
// the ones after it.
void check(const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    // Starting at false means a row that forgets to set the flag fails on an error status instead
    // of passing by accident.
    bool same = false;
    EXPECT_EQ(row.run(same), row.want) << row.label;
    // The untouched check depends on the expected status, not the returned one. Rows that expect
    // vyxStsOk, or any other status not below it, may write their output freely.
    if (row.want < vyxStsOk) {
      EXPECT_TRUE(same) << row.label << ": output written on an error";
    }
  }
}

// ---- Tones and triangles ----

// A generator of kLength elements of T at (magnitude, frequency, shape, phase); the phase is
// kept as it was on an error and lies in [0, 2pi) after a success.
template <class T, class P, class Generate>
Row generatorRow(std::string label, VyxStatus want, P phase, Generate generate) {
  // The closure copies the callable and the phase, so the row outlives the loop that made it. T
  // has to be named by the caller, since it appears in no parameter; P and Generate are deduced.
  return {std::move(label), want, [=](bool& same) {
            Fenced<T> dst(kLength);
            Fenced<P> phaseCell(1);
            // The phase gets a fenced cell of its own, so an export that treats it as more than
            // one element is caught as well.
            phaseCell[0] = phase;
            const VyxStatus status = generate(dst.data(), phaseCell.data());
            const P after = phaseCell[0];
            if (status != vyxStsOk) {
              // Bits are compared because NaN never equals itself and -0 equals 0: an ordinary
              // comparison would fail on an untouched NaN phase and miss a changed sign of zero.
              EXPECT_TRUE(vyx::test::sameBits(after, phase)) << after;
            } else {
              // The comparison is made in double, so a float phase that wraps and rounds up to
              // 6.28318548 fails here, although it equals 2pi as a float. A NaN phase fails too.
              EXPECT_TRUE(inHalfOpen(static_cast<double>(after), 0, kTwoPi)) << after;
            }
            same = untouched(dst);
            return status;
          }};
}

// T, M and P are deduced from the export's signature, so one call covers real and complex outputs.
// Each sweep varies one argument and holds the others at accepted values: magnitude 100, frequency
// 0.125 and phase 1.
template <class T, class M, class P>
void addToneRows(std::vector<Row>& rows, const std::string& name,
                 VyxStatus (*tone)(T*, int, M, P, P*, VyxsAlgHint), double frequencyLimit) {
  // Each hint gets the full set of rows, because argument checks and edge handling have to agree
  // on both settings.
  for (const VyxsAlgHint hint : {vyxHintDefault, vyxHintFast}) {
    const std::string prefix = name + (hint == vyxHintFast ? " fast" : "") + " ";
    // This helper captures by reference, which is fine because it is used only inside this loop
    // pass. The inner closure copies the function pointer, hint and arguments, since it runs later
    // from check().
    auto add = [&](std::string what, VyxStatus want, M magn, P rFreq, P phase) {
      rows.push_back(generatorRow<T>(prefix + what, want, phase, [=](T* dst, P* pPhase) {
        return tone(dst, kLength, magn, rFreq, pPhase, hint);
      }));
    };
    // An integer M has no NaN, infinity or denormal, so the sweep is compiled for floating types
    // only. NaN fails magn > 0 and expects the error; +infinity and the smallest denormal expect
    // success.
    if constexpr (std::is_floating_point_v<M>) {
      for (const M magn : specials<M>())
        add("magn " + shown(magn), magn > 0 ? vyxStsOk : vyxStsToneMagnitudeNotPositive, magn,
            P(0.125), P(1));
    }
    // Both limits in use, 0.5 and 1, are exact in float, so the end itself is refused and the
    // value just below it accepted. At the low end -0 passes, as it compares equal to 0, while the
    // smallest negative denormal does not.
    for (const P rFreq : withEnds<P>(0, static_cast<P>(frequencyLimit)))
      add("rFreq " + shown(rFreq),
          inHalfOpen(rFreq, 0, frequencyLimit) ? vyxStsOk : vyxStsToneFreqOutOfRange, M(100), rFreq,
          P(1));
    // In float the cast end, about 6.2831855, is refused and its lower neighbour, about 6.2831850,
    // accepted. The expectation is computed from the rounded value, so float and double need no
    // separate cases.
    for (const P phase : withEnds<P>(0, static_cast<P>(kTwoPi)))
      add("phase " + shown(phase),
          inHalfOpen(phase, 0, kTwoPi) ? vyxStsOk : vyxStsTonePhaseOutOfRange, M(100), P(0.125),
          phase);
  }
}

// The same scheme as the tones, with a shape argument added and no hint. The values held steady
// are magnitude 100, frequency 0.125, asymmetry 0 and phase 1.
template <class T, class M, class P>
void addTriangleRows(std::vector<Row>& rows, const std::string& name,
                     VyxStatus (*triangle)(T*, int, M, P, P, P*)) {
  auto add = [&](std::string what, VyxStatus want, M magn, P rFreq, P asym, P phase) {
    rows.push_back(generatorRow<T>(name + " " + what, want, phase, [=](T* dst, P* pPhase) {
      return triangle(dst, kLength, magn, rFreq, asym, pPhase);
    }));
  };
  if constexpr (std::is_floating_point_v<M>) {
    for (const M magn : specials<M>())
      add("magn " + shown(magn), magn > 0 ? vyxStsOk : vyxStsTriangleMagnitudeNotPositive, magn,
          P(0.125), P(0), P(1));
  }
  // The limit is 0.5 for real and complex outputs alike, unlike the tones, where the complex forms
  // go up to 1.
  for (const P rFreq : withEnds<P>(0, P(0.5)))
    add("rFreq " + shown(rFreq),
        inHalfOpen(rFreq, 0, 0.5) ? vyxStsOk : vyxStsTriangleFreqOutOfRange, M(100), rFreq, P(0),
        P(1));
  // The low end is closed, but only a P that holds -kPi exactly accepts it. In double -kPi passes;
  // in float it rounds to about -3.1415927, just below the range, so it is refused and its
  // neighbour towards zero is the first accepted value.
  for (const P asym : withEnds<P>(static_cast<P>(-kPi), static_cast<P>(kPi)))
    add("asym " + shown(asym),
        inHalfOpen(asym, -kPi, kPi) ? vyxStsOk : vyxStsTriangleAsymOutOfRange, M(100), P(0.125),
        asym, P(1));
  for (const P phase : withEnds<P>(0, static_cast<P>(kTwoPi)))
    add("phase " + shown(phase),
        inHalfOpen(phase, 0, kTwoPi) ? vyxStsOk : vyxStsTrianglePhaseOutOfRange, M(100), P(0.125),
        P(0), phase);
}

// The last argument is the frequency limit: 0.5 for a real tone and 1 for a complex one.
TEST(FloatArgumentLimits, TonesTakeOnlyPositiveMagnitudesAndInRangeFrequenciesAndPhases) {
  std::vector<Row> rows;
  addToneRows(rows, "Tone_16s", vyxsTone_16s, 0.5);
  addToneRows(rows, "Tone_16sc", vyxsTone_16sc, 1);
  addToneRows(rows, "Tone_32f", vyxsTone_32f, 0.5);
  addToneRows(rows, "Tone_32fc", vyxsTone_32fc, 1);
  addToneRows(rows, "Tone_64f", vyxsTone_64f, 0.5);
  addToneRows(rows, "Tone_64fc", vyxsTone_64fc, 1);
  check(rows);
}

TEST(FloatArgumentLimits, TrianglesTakeOnlyPositiveMagnitudesAndInRangeShapes) {
  std::vector<Row> rows;
  addTriangleRows(rows, "Triangle_16s", vyxsTriangle_16s);
  addTriangleRows(rows, "Triangle_16sc", vyxsTriangle_16sc);
  addTriangleRows(rows, "Triangle_32f", vyxsTriangle_32f);
  addTriangleRows(rows, "Triangle_32fc", vyxsTriangle_32fc);
  addTriangleRows(rows, "Triangle_64f", vyxsTriangle_64f);
  addTriangleRows(rows, "Triangle_64fc", vyxsTriangle_64fc);
  check(rows);
}

// ---- Ramps, the Jaehne signal and the random sequences ----

// An export that fills kLength elements of T from its scalar arguments.
template <class T, class Fill>
Row fillRow(std::string label, VyxStatus want, Fill fill) {
  // For exports whose only output is one array of kLength elements. The callable receives just the
  // pointer and brings the length and other arguments in its own captures.
  return {std::move(label), want, [=](bool& same) {
            Fenced<T> dst(kLength);
            const VyxStatus status = fill(dst.data());
            same = untouched(dst);
            return status;
          }};
}

// One argument is swept while the other stays at 1. Success is expected throughout, including for
// integer T, where NaN or infinity has to end up as some integer; the values written are not
// compared.
template <class T, class P>
void addSlopeRows(std::vector<Row>& rows, const std::string& name,
                  VyxStatus (*slope)(T*, int, P, P)) {
  for (const P x : specials<P>()) {
    rows.push_back(fillRow<T>(name + " offset " + shown(x), vyxStsOk,
                              [=](T* dst) { return slope(dst, kLength, x, P(1)); }));
    rows.push_back(fillRow<T>(name + " slope " + shown(x), vyxStsOk,
                              [=](T* dst) { return slope(dst, kLength, P(1), x); }));
  }
}

// Of the ten specials, three expect the error: -infinity, the lowest finite value and the smallest
// negative denormal, which is the closest refused value to zero.
template <class T>
void addJaehneRows(std::vector<Row>& rows, const std::string& name,
                   VyxStatus (*jaehne)(T*, int, T)) {
  // Only a magnitude below 0 is refused: -0 and NaN pass.
  for (const T magn : specials<T>())
    rows.push_back(fillRow<T>(name + " magn " + shown(magn),
                              magn < 0 ? vyxStsNegativeMagnitude : vyxStsOk,
                              [=](T* dst) { return jaehne(dst, kLength, magn); }));
}

// Init takes any pair of bounds (or mean and deviation); the sequence then fills its array.
template <class T, class State>
void addRandomRows(std::vector<Row>& rows, const std::string& name, VyxStatus (*getSize)(int*),
                   VyxStatus (*init)(State*, T, T, unsigned),
                   VyxStatus (*generate)(T*, int, State*)) {
  const std::vector<T> values = specials<T>();
  for (const T first : values) {
    // The picks are NaN, +infinity, -infinity, the largest finite value and 1, giving 50 pairs per
    // export. Among them are reversed bounds, such as 1 and -infinity, and the lowest with the
    // largest value, whose difference overflows to infinity.
    for (const T second : {values[0], values[2], values[3], values[4], T(1)}) {
      rows.push_back(
          fillRow<T>(name + " " + shown(first) + ", " + shown(second), vyxStsOk, [=](T* dst) {
            int size = 0;
            // EXPECT is used because the fatal ASSERT macros return void and so cannot appear in a
            // callable that returns a status.
            EXPECT_EQ(getSize(&size), vyxStsOk);
            // The state block has exactly the size the query reported, so a query that reports too
            // little shows up as a fault in init or generate. It must stay alive until the
            // sequence has been generated.
            Fenced<std::uint8_t> state(static_cast<std::size_t>(size));
            auto* s = reinterpret_cast<State*>(state.data());
            const VyxStatus status = init(s, first, second, 7);
            // A failed init is returned as the row's status and the generator is skipped, because
            // it would otherwise read a state that was never set up.
            return status != vyxStsOk ? status : generate(dst, kLength, s);
          }));
    }
  }
}

// The uniform and Gaussian generators share one row builder because their signatures have the same
// shape; the two swept values are bounds for one and mean and deviation for the other.
TEST(FloatArgumentLimits, RampsJaehneAndRandomSequencesTakeAnyValue) {
  std::vector<Row> rows;
  addSlopeRows(rows, "VectorSlope_8u", vyxsVectorSlope_8u);
  addSlopeRows(rows, "VectorSlope_16u", vyxsVectorSlope_16u);
  addSlopeRows(rows, "VectorSlope_16s", vyxsVectorSlope_16s);
  addSlopeRows(rows, "VectorSlope_32u", vyxsVectorSlope_32u);
  addSlopeRows(rows, "VectorSlope_32s", vyxsVectorSlope_32s);
  addSlopeRows(rows, "VectorSlope_32f", vyxsVectorSlope_32f);
  addSlopeRows(rows, "VectorSlope_64f", vyxsVectorSlope_64f);
  addJaehneRows(rows, "VectorJaehne_32f", vyxsVectorJaehne_32f);
  addJaehneRows(rows, "VectorJaehne_64f", vyxsVectorJaehne_64f);
  addRandomRows(rows, "RandUniform_32f", vyxsRandUniformGetSize_32f, vyxsRandUniformInit_32f,
                vyxsRandUniform_32f);
  addRandomRows(rows, "RandUniform_64f", vyxsRandUniformGetSize_64f, vyxsRandUniformInit_64f,
                vyxsRandUniform_64f);
  addRandomRows(rows, "RandGauss_32f", vyxsRandGaussGetSize_32f, vyxsRandGaussInit_32f,
                vyxsRandGauss_32f);
  addRandomRows(rows, "RandGauss_64f", vyxsRandGaussGetSize_64f, vyxsRandGaussInit_64f,
                vyxsRandGauss_64f);
  check(rows);
}

// ---- Windows ----

// A window over kLength-element (or len-element) source of ones into a fenced destination.
template <class T, class A>
Row windowRow(std::string label, VyxStatus want, int len, VyxStatus (*window)(const T*, T*, int, A),
              A alpha) {
  return {std::move(label), want, [=](bool& same) {
            Fenced<T> src(static_cast<std::size_t>(len)), dst(static_cast<std::size_t>(len));
            // The ones are bytes, not numbers: a 16-bit sample becomes 257 and a float about
            // 2.4e-38. This gives a nonzero, finite source for real and complex types without any
            // code per type.
            std::vector<std::uint8_t> ones(sizeof(T) * static_cast<std::size_t>(len), 0x01);
            std::memcpy(src.data(), ones.data(), ones.size());
            const VyxStatus status = window(src.data(), dst.data(), len, alpha);
            same = untouched(dst);
            return status;
          }};
}

// Both exports must share the sample type T and the alpha type A. kaiserLimit bounds twice the
// magnitude of alpha, so the ends swept below are half of it.
template <class T, class A>
void addWindowRows(std::vector<Row>& rows, const std::string& name,
                   VyxStatus (*blackman)(const T*, T*, int, A),
                   VyxStatus (*kaiser)(const T*, T*, int, A), double kaiserLimit) {
  // Blackman takes any alpha.
  for (const A alpha : specials<A>())
    rows.push_back(
        windowRow(name + " Blackman alpha " + shown(alpha), vyxStsOk, kLength, blackman, alpha));
  // Kaiser at length 5 refuses 2 |alpha| above the limit; a NaN alpha passes.
  const A edge = static_cast<A>(kaiserLimit / 2);
  // The range is closed here, unlike the frequency ranges. With a limit of 38 the ends are -19 and
  // 19, which pass, while the next floats outward, about 19.000002 in magnitude, are refused.
  for (const A alpha : withEnds<A>(-edge, edge)) {
    // Working in double keeps a doubled float maximum finite. The largest double does overflow to
    // infinity, which still compares above the limit, and a NaN compares false and so expects
    // success. The factor 2 belongs to the length of 5 passed below, so change them together.
    const double spread = 2 * std::fabs(static_cast<double>(alpha));
    rows.push_back(windowRow(name + " Kaiser alpha " + shown(alpha),
                             spread > kaiserLimit ? vyxStsKaiserAlphaTooLarge : vyxStsOk, 5, kaiser,
                             alpha));
  }
}

TEST(FloatArgumentLimits, WindowsTakeAnyBlackmanAlphaAndBoundedKaiserAlphas) {
  std::vector<Row> rows;
  addWindowRows(rows, "16s", vyxsWinBlackman_16s, vyxsWinKaiser_16s, 308);
  addWindowRows(rows, "16sc", vyxsWinBlackman_16sc, vyxsWinKaiser_16sc, 308);
  addWindowRows(rows, "32f", vyxsWinBlackman_32f, vyxsWinKaiser_32f, 38);
  addWindowRows(rows, "32fc", vyxsWinBlackman_32fc, vyxsWinKaiser_32fc, 38);
  addWindowRows(rows, "64f", vyxsWinBlackman_64f, vyxsWinKaiser_64f, 308);
  addWindowRows(rows, "64fc", vyxsWinBlackman_64fc, vyxsWinKaiser_64fc, 308);
  check(rows);
}

// ---- Thresholds and the LMS step ----

// An out-of-place threshold of a source holding the specials themselves.
template <class T, class L, class Threshold>
Row thresholdRow(std::string label, VyxStatus want, Threshold threshold) {
  // T is the element type and L its real component, which is also the type of the level. For a
  // real export they are the same; for a complex one each element holds two L values.
  return {std::move(label), want, [=](bool& same) {
            const std::vector<L> values = specials<L>();
            Fenced<T> src(kLength), dst(kLength);
            auto* parts = reinterpret_cast<L*>(src.data());
            // Counts components, not elements: 37 for a real type and 74 for a complex one. With
            // ten specials the complex pairs fall as NaN with NaN, infinity with -infinity and so
            // on, ending with 0 and -0. That true zero element is what the reciprocal rows need
            // for their warning.
            for (std::size_t k = 0; k < kLength * sizeof(T) / sizeof(L); ++k)
              parts[k] = values[k % values.size()];
            const VyxStatus status = threshold(src.data(), dst.data());
            same = untouched(dst);
            return status;
          }};
}

// Where a magnitude or power is compared, a level below 0 is refused: -0 and NaN pass. The
// reciprocals of the source's zeros warn at level zero, and in double precision at a NaN level,
// which acts as zero there.
template <class T, class L>
void addMagnitudeLevelRows(std::vector<Row>& rows, const std::string& name,
                           VyxStatus (*threshold)(const T*, T*, int, L), bool reciprocal = false) {
  for (const L level : specials<L>()) {
    // The size test separates double from float: a NaN level counts as zero only for the 8-byte
    // type. Both 0 and -0 compare equal to 0, but the smallest denormal does not, so it expects
    // plain success.
    const bool zeroLevel = level == 0 || (sizeof(L) == 8 && std::isnan(level));
    // The negative test comes first, so a refused level never expects the warning. For a
    // reciprocal export, level -0 is not below 0 and goes on to the warning, while a float NaN
    // reaches vyxStsOk.
    const VyxStatus want = level < 0                 ? vyxStsNegativeLevel
                           : reciprocal && zeroLevel ? vyxStsWarnInvZero
                                                     : vyxStsOk;
    rows.push_back(thresholdRow<T, L>(
        name + " level " + shown(level), want,
        [=](const T* src, T* dst) { return threshold(src, dst, kLength, level); }));
  }
}

template <class T, class L>
void addComplexLevelRows(std::vector<Row>& rows, const std::string& name,
                         VyxStatus (*threshold)(const T*, T*, int, L, int)) {
  // The relation is passed as a plain int, as in the export's signature. Both relations run the
  // ten levels, and the error for a negative one does not depend on which is chosen.
  for (const int relOp : {int{vyxRelOpLess}, int{vyxRelOpGreater}})
    for (const L level : specials<L>())
      rows.push_back(thresholdRow<T, L>(
          name + " relOp " + std::to_string(relOp) + " level " + shown(level),
          level < 0 ? vyxStsNegativeLevel : vyxStsOk,
          [=](const T* src, T* dst) { return threshold(src, dst, kLength, level, relOp); }));
}

// Two levels are refused only when the lower one lies above the other.
template <class T>
void addTwoLevelRows(std::vector<Row>& rows, const std::string& name,
                     VyxStatus (*threshold)(const T*, T*, int, T, T, T, T)) {
  // The upper level takes NaN, +infinity, -infinity and 0. Equal levels and any pair with a NaN
  // make low > high false and expect success; the smallest positive denormal against 0 is the
  // narrowest reversed pair.
  for (const T low : specials<T>())
    for (const T high : {specials<T>()[0], specials<T>()[2], specials<T>()[3], T(0)})
      rows.push_back(thresholdRow<T, T>(
          name + " levels " + shown(low) + ", " + shown(high),
          low > high ? vyxStsThresholdsReversed : vyxStsOk, [=](const T* src, T* dst) {
            // Levels and replacement values alternate: the lower level, its value -1, the upper
            // level, its value 1. All four share one type, so the compiler would not notice a
            // swapped pair.
            return threshold(src, dst, kLength, low, T(-1), high, T(1));
          }));
}

// The trailing true marks the reciprocal exports, the only ones whose rows can expect the zero
// warning.
TEST(FloatArgumentLimits, ThresholdsRefuseOnlyNegativeOrReversedLevels) {
  std::vector<Row> rows;
  addComplexLevelRows(rows, "Threshold_32fc", vyxsThreshold_32fc);
  addComplexLevelRows(rows, "Threshold_64fc", vyxsThreshold_64fc);
  addMagnitudeLevelRows(rows, "Threshold_GTAbs_32f", vyxsThreshold_GTAbs_32f);
  addMagnitudeLevelRows(rows, "Threshold_GTAbs_64f", vyxsThreshold_GTAbs_64f);
  addMagnitudeLevelRows(rows, "Threshold_LTAbs_32f", vyxsThreshold_LTAbs_32f);
  addMagnitudeLevelRows(rows, "Threshold_LTAbs_64f", vyxsThreshold_LTAbs_64f);
  addMagnitudeLevelRows(rows, "Threshold_LTInv_32f", vyxsThreshold_LTInv_32f, true);
  addMagnitudeLevelRows(rows, "Threshold_LTInv_64f", vyxsThreshold_LTInv_64f, true);
  addMagnitudeLevelRows(rows, "Threshold_LTInv_32fc", vyxsThreshold_LTInv_32fc, true);
  addMagnitudeLevelRows(rows, "Threshold_LTInv_64fc", vyxsThreshold_LTInv_64fc, true);
  addTwoLevelRows(rows, "Threshold_LTValGTVal_32f", vyxsThreshold_LTValGTVal_32f);
  addTwoLevelRows(rows, "Threshold_LTValGTVal_64f", vyxsThreshold_LTValGTVal_64f);
  check(rows);
}

// The LMS filter takes any step size; a NaN output of the 16-bit form becomes -32768.
template <class T, class State, class InitOf>
void addLmsRows(std::vector<Row>& rows, const std::string& name,
                VyxStatus (*getSize)(int, int, int*), InitOf init,
                VyxStatus (*filter)(const T*, const T*, T*, int, float, State*)) {
  // The step size is a float for both sample types, so the same ten values serve each export.
  // fillRow supplies the fenced output, and everything else the filter needs is made afresh in
  // each run.
  for (const float mu : specials<float>())
    rows.push_back(fillRow<T>(name + " mu " + shown(mu), vyxStsOk, [=](T* dst) {
      constexpr int kTaps = 5;
      int size = 0;
      EXPECT_EQ(getSize(kTaps, 0, &size), vyxStsOk);
      Fenced<std::uint8_t> buffer(static_cast<std::size_t>(size));
      const float taps[kTaps] = {0.5f, -0.25f, 0.125f, 1, 2};
      State* state = nullptr;
      // Init hands back the state pointer through its first argument and is given the caller's
      // buffer to work in, so the buffer has to outlive the filter call. The delay line is passed
      // as null with index 0.
      EXPECT_EQ(init(&state, taps, kTaps, nullptr, 0, buffer.data()), vyxStsOk);
      Fenced<T> src(kLength), ref(kLength);
      for (int i = 0; i < kLength; ++i) {
        // Source values run from -3 to 3 and reference values from 0 to 4. They are exact in
        // 16-bit and float samples alike, so any extreme in the run comes from the step size.
        src[i] = static_cast<T>(i % 7 - 3);
        ref[i] = static_cast<T>(i % 5);
      }
      return filter(src.data(), ref.data(), dst, kLength, mu, state);
    }));
}

TEST(FloatArgumentLimits, LmsTakesAnyStepSize) {
  std::vector<Row> rows;
  addLmsRows(rows, "FIRLMS_32f", vyxsFIRLMSGetStateSize_32f, vyxsFIRLMSInit_32f, vyxsFIRLMS_32f);
  addLmsRows(rows, "FIRLMS32f_16s", vyxsFIRLMSGetStateSize32f_16s, vyxsFIRLMSInit32f_16s,
             vyxsFIRLMS32f_16s);
  check(rows);
}

// ---- Filter designs ----

bool inOpen(double x, double low, double high) { return x > low && x < high; }

// A design into tapsLen fenced taps, through a fenced buffer of the size its query reports.
template <class Design>
Row designRow(std::string label, VyxStatus want, int tapsLen, int bufferBytes, Design design) {
  // Only the taps are checked for being untouched. The buffer is scratch space, and a design may
  // write to it even when it returns an error.
  return {std::move(label), want, [=](bool& same) {
            Fenced<double> taps(static_cast<std::size_t>(tapsLen));
            Fenced<std::uint8_t> buffer(static_cast<std::size_t>(bufferBytes));
            const VyxStatus status = design(taps.data(), buffer.data());
            same = untouched(taps);
            return status;
          }};
}

TEST(FloatArgumentLimits, DesignsTakeOnlyFrequenciesAndRipplesInTheirRanges) {
  constexpr int kTaps = 11, kOrder = 4;
  int firBytes = 0, iirBytes = 0;
  // The sizes are used by all the rows below, so a failed query ends the test here; the fatal
  // macros are allowed because the test body returns void.
  ASSERT_EQ(vyxsFIRGenGetBufferSize(kTaps, &firBytes), vyxStsOk);
  ASSERT_EQ(vyxsIIRGenGetBufferSize(kOrder, &iirBytes), vyxStsOk);
  std::vector<Row> rows;
  // Both ends are open, so of these 16 values only the smallest positive denormal and the double
  // just below 0.5 are accepted frequencies.
  const std::vector<double> frequencies = withEnds(0.0, 0.5);
  for (const double f : frequencies) {
    // The same bad frequency gives different statuses: the FIR designs report it as a bad size,
    // while the IIR designs have a code for it.
    const VyxStatus fir = inOpen(f, 0, 0.5) ? vyxStsOk : vyxStsBadSize;
    const VyxStatus iir = inOpen(f, 0, 0.5) ? vyxStsOk : vyxStsIIRGenFreqOutOfRange;
    for (const int normal : {0, 1}) {
      const std::string n = normal ? " normalised" : "";
      rows.push_back(designRow("FIRGenLowpass rFreq " + shown(f) + n, fir, kTaps, firBytes,
                               [=](double* taps, std::uint8_t* buffer) {
                                 return vyxsFIRGenLowpass_64f(f, taps, kTaps, vyxWindowHann, normal,
                                                              buffer);
                               }));
      rows.push_back(designRow("FIRGenHighpass rFreq " + shown(f) + n, fir, kTaps, firBytes,
                               [=](double* taps, std::uint8_t* buffer) {
                                 return vyxsFIRGenHighpass_64f(f, taps, kTaps, vyxWindowHann,
                                                               normal, buffer);
                               }));
      // The band's other edge at 0.25, below or above this one.
      const double low = std::min(f, 0.25), high = std::max(f, 0.25);
      // For a NaN f, std::min and std::max with f as first argument both return f, so low and high
      // are NaN and each comparison fails, giving the error. For f just below 0.5 the band is 0.25
      // to f and valid.
      const VyxStatus band =
          inOpen(low, 0, high) && inOpen(high, low, 0.5) ? vyxStsOk : vyxStsBadSize;
      // Each pair of edges is tried in both orders. f never equals 0.25 in this sweep, so the two
      // orders always differ.
      for (const auto& edges : {std::pair{f, 0.25}, std::pair{0.25, f}}) {
        const double lo = edges.first, hi = edges.second;
        // Only the ascending order can match low and high; the swapped one is refused even when
        // both edges are in range. A NaN edge equals nothing and also lands on the error.
        const VyxStatus want = lo == low && hi == high ? band : vyxStsBadSize;
        rows.push_back(designRow("FIRGenBandpass " + shown(lo) + ", " + shown(hi) + n, want, kTaps,
                                 firBytes, [=](double* taps, std::uint8_t* buffer) {
                                   return vyxsFIRGenBandpass_64f(lo, hi, taps, kTaps, vyxWindowHann,
                                                                 normal, buffer);
                                 }));
        rows.push_back(designRow("FIRGenBandstop " + shown(lo) + ", " + shown(hi) + n, want, kTaps,
                                 firBytes, [=](double* taps, std::uint8_t* buffer) {
                                   return vyxsFIRGenBandstop_64f(lo, hi, taps, kTaps, vyxWindowHann,
                                                                 normal, buffer);
                                 }));
      }
    }
    // The IIR designs take no normalising flag, so they sit outside that loop. Order 4 needs 2 * 4
    // + 2 = 10 taps, and the ripple stays at 1, a valid value, so only the frequency can cause an
    // error.
    for (const VyxsIIRGenType type : {vyxIIRGenButterworth, vyxIIRGenChebyshev1}) {
      rows.push_back(designRow("IIRGenLowpass rFreq " + shown(f), iir, 2 * kOrder + 2, iirBytes,
                               [=](double* taps, std::uint8_t* buffer) {
                                 return vyxsIIRGenLowpass_64f(f, 1, kOrder, taps, type, buffer);
                               }));
      rows.push_back(designRow("IIRGenHighpass rFreq " + shown(f), iir, 2 * kOrder + 2, iirBytes,
                               [=](double* taps, std::uint8_t* buffer) {
                                 return vyxsIIRGenHighpass_64f(f, 1, kOrder, taps, type, buffer);
                               }));
    }
  }
  // A ripple in (0, 29] whose 10^(0.1 rp) differs from 1; Butterworth ignores it.
  for (const double rp : withEnds(0.0, 29.0)) {
    // The power test matters for tiny ripples: the smallest denormal is above 0, but 0.1 times it
    // rounds to 0, the power is exactly 1 and the value is refused. The upper end is closed, so 29
    // passes and the next double does not.
    const bool valid = rp > 0 && rp <= 29 && std::pow(10.0, 0.1 * rp) != 1;
    for (const VyxsIIRGenType type : {vyxIIRGenButterworth, vyxIIRGenChebyshev1})
      rows.push_back(
          designRow(std::string(type ? "Chebyshev" : "Butterworth") + " rp " + shown(rp),
                    type == vyxIIRGenButterworth || valid ? vyxStsOk : vyxStsIIRGenRippleOutOfRange,
                    2 * kOrder + 2, iirBytes, [=](double* taps, std::uint8_t* buffer) {
                      return vyxsIIRGenLowpass_64f(0.2, rp, kOrder, taps, type, buffer);
                    }));
  }
  check(rows);
}

// ---- Resampling ----

// The arbitrary-factor resampler at factor 1 over 30 positions from time 20 of a 100-sample
// source, which holds the half window of 16 samples on either side, takes any norm.
template <class T, class State>
void addResampleNormRows(std::vector<Row>& rows, const std::string& name,
                         VyxStatus (*getSize)(Vyx32f, int, int*, VyxsAlgHint),
                         VyxStatus (*init)(Vyx32f, int, Vyx32f, Vyx32f, State*, VyxsAlgHint),
                         VyxStatus (*resample)(const T*, int, T*, Vyx64f, Vyx32f, Vyx64f*, int*,
                                               const State*)) {
  // Factor 1 yields one output per position, so 30 outputs fit the 37-element destination.
  // Positions 20 to 49 with 16 samples either side reach from 4 to 65, inside the 100-sample
  // source.
  constexpr int kPositions = 30;
  for (const float norm : specials<float>())
    rows.push_back(fillRow<T>(name + " norm " + shown(norm), vyxStsOk, [=](T* dst) {
      int size = 0;
      EXPECT_EQ(getSize(16, 64, &size, vyxHintDefault), vyxStsOk);
      Fenced<std::uint8_t> state(static_cast<std::size_t>(size));
      auto* s = reinterpret_cast<State*>(state.data());
      EXPECT_EQ(init(16, 64, 0.9f, 8, s, vyxHintDefault), vyxStsOk);
      Fenced<T> src(100);
      // The cast comes before the subtraction because i is unsigned: i % 9 - 4 would wrap to a
      // huge number for remainders below 4. The samples run from -4 to 4.
      for (std::size_t i = 0; i < src.size(); ++i) src[i] = static_cast<T>(i % 9) - T(4);
      double time = 20;
      int count = 0;
      const VyxStatus status = resample(src.data(), kPositions, dst, 1, norm, &time, &count, s);
      // The number of outputs depends on the positions and the factor, not on the norm, so it is
      // checked for NaN and infinite norms as well.
      EXPECT_EQ(count, kPositions);
      return status;
    }));
}

// The fixed-ratio resampler, 2 to 3 with 16 taps a phase, over 20 positions from time 20 of a
// 100-sample source, takes any norm, with either bank of the 16-bit form.
template <class T, class State>
void addFixedResampleNormRows(std::vector<Row>& rows, const std::string& name,
                              VyxStatus (*getSize)(int, int, int, int*, int*, int*, VyxsAlgHint),
                              VyxStatus (*init)(int, int, int, float, float, State*, VyxsAlgHint),
                              VyxStatus (*resample)(const T*, int, T*, Vyx32f, Vyx64f*, int*,
                                                    const State*)) {
  // The ratio turns 20 positions into 30 outputs. The destination has 37 elements, so at most 25
  // positions would fit; 26 would give 39.
  constexpr int kPositions = 20;
  // The hint goes to both the size query and init, which have to agree on it: the state is
  // allocated from what the query reports for that hint.
  for (const VyxsAlgHint hint : {vyxHintDefault, vyxHintPrecise})
    for (const float norm : specials<float>())
      rows.push_back(fillRow<T>(
          name + (hint == vyxHintPrecise ? " precise" : "") + " norm " + shown(norm), vyxStsOk,
          [=](T* dst) {
            // The query also reports the bank's taps and height. They are received because the
            // signature asks for them; this test relies on the size alone.
            int size = 0, taps = 0, height = 0;
            EXPECT_EQ(getSize(2, 3, 16, &size, &taps, &height, hint), vyxStsOk);
            // The state holds the bank's row pointers: it starts on a page here.
            Fenced<std::uint8_t> state(static_cast<std::size_t>(size), vyx::test::Fence::Before);
            auto* s = reinterpret_cast<State*>(state.data());
            EXPECT_EQ(init(2, 3, 16, 0.9f, 8, s, hint), vyxStsOk);
            Fenced<T> src(100);
            for (std::size_t i = 0; i < src.size(); ++i) src[i] = static_cast<T>(i % 9) - T(4);
            double time = 20;
            int count = 0;
            const VyxStatus status = resample(src.data(), kPositions, dst, norm, &time, &count, s);
            // Integer arithmetic from left to right: 20 * 3 / 2 = 30. Writing 3 / 2 first would
            // truncate to 1 and expect only 20.
            EXPECT_EQ(count, kPositions * 3 / 2);
            return status;
          }));
}

TEST(FloatArgumentLimits, ResamplingTakesAnyNorm) {
  std::vector<Row> rows;
  addResampleNormRows(rows, "ResamplePolyphase_32f", vyxsResamplePolyphaseGetSize_32f,
                      vyxsResamplePolyphaseInit_32f, vyxsResamplePolyphase_32f);
  addResampleNormRows(rows, "ResamplePolyphase_16s", vyxsResamplePolyphaseGetSize_16s,
                      vyxsResamplePolyphaseInit_16s, vyxsResamplePolyphase_16s);
  addFixedResampleNormRows(rows, "ResamplePolyphaseFixed_32f",
                           vyxsResamplePolyphaseFixedGetSize_32f,
                           vyxsResamplePolyphaseFixedInit_32f, vyxsResamplePolyphaseFixed_32f);
  addFixedResampleNormRows(rows, "ResamplePolyphaseFixed_16s",
                           vyxsResamplePolyphaseFixedGetSize_16s,
                           vyxsResamplePolyphaseFixedInit_16s, vyxsResamplePolyphaseFixed_16s);
  check(rows);
}

// ---- Goertzel ----

// One coefficient of a kLength-sample source into a fenced result: rFreq in [0, 1), or NaN,
// which passes and gives NaN.
template <class S, class V, class P, class Goertzel>
void addGoertzelRows(std::vector<Row>& rows, const std::string& name, Goertzel goertzel) {
  // NaN needs its own test because it lies in no range, yet is accepted here. The value 1 is
  // refused, the float just below it, about 0.99999994, passes, and so does -0.
  for (const P rFreq : withEnds<P>(0, 1)) {
    const bool valid = std::isnan(rFreq) || inHalfOpen(rFreq, 0, 1);
    rows.push_back({name + " rFreq " + shown(rFreq), valid ? vyxStsOk : vyxStsRelFreqOutOfRange,
                    [=](bool& same) {
                      // The row is built directly, since source and result differ in type and the
                      // result is a single element rather than kLength of them.
                      Fenced<S> src(kLength);
                      std::vector<std::uint8_t> ones(sizeof(S) * kLength, 0x01);
                      std::memcpy(src.data(), ones.data(), ones.size());
                      Fenced<V> val(1);
                      const VyxStatus status = goertzel(src.data(), val.data(), rFreq);
                      same = untouched(val);
                      return status;
                    }});
  }
}

// Each export is wrapped in a small lambda that fixes the length, so the row builder sees one call
// shape. The sample, result and frequency types are spelled out because they cannot be deduced
// from a generic lambda.
TEST(FloatArgumentLimits, GoertzelTakesFrequenciesBelowOneAndNaN) {
  std::vector<Row> rows;
  addGoertzelRows<Vyx16s, Vyx16sc, Vyx32f>(rows, "Goertz_16s_Sfs", [](auto s, auto v, auto f) {
    // The _Sfs forms take one more argument than the floating-point ones, held at 0 here; the
    // wrapper hides the difference from addGoertzelRows.
    return vyxsGoertz_16s_Sfs(s, kLength, v, f, 0);
  });
  addGoertzelRows<Vyx16sc, Vyx16sc, Vyx32f>(rows, "Goertz_16sc_Sfs", [](auto s, auto v, auto f) {
    return vyxsGoertz_16sc_Sfs(s, kLength, v, f, 0);
  });
  addGoertzelRows<Vyx32f, Vyx32fc, Vyx32f>(
      rows, "Goertz_32f", [](auto s, auto v, auto f) { return vyxsGoertz_32f(s, kLength, v, f); });
  addGoertzelRows<Vyx32f, Vyx32fc, Vyx32f>(rows, "Goertz_32f_L", [](auto s, auto v, auto f) {
    return vyxsGoertz_32f_L(s, kLength, v, f);
  });
  addGoertzelRows<Vyx32fc, Vyx32fc, Vyx32f>(rows, "Goertz_32fc", [](auto s, auto v, auto f) {
    return vyxsGoertz_32fc(s, kLength, v, f);
  });
  addGoertzelRows<Vyx32fc, Vyx32fc, Vyx32f>(rows, "Goertz_32fc_L", [](auto s, auto v, auto f) {
    return vyxsGoertz_32fc_L(s, kLength, v, f);
  });
  addGoertzelRows<Vyx64f, Vyx64fc, Vyx64f>(
      rows, "Goertz_64f", [](auto s, auto v, auto f) { return vyxsGoertz_64f(s, kLength, v, f); });
  addGoertzelRows<Vyx64f, Vyx64fc, Vyx64f>(rows, "Goertz_64f_L", [](auto s, auto v, auto f) {
    return vyxsGoertz_64f_L(s, kLength, v, f);
  });
  addGoertzelRows<Vyx64fc, Vyx64fc, Vyx64f>(rows, "Goertz_64fc", [](auto s, auto v, auto f) {
    return vyxsGoertz_64fc(s, kLength, v, f);
  });
  addGoertzelRows<Vyx64fc, Vyx64fc, Vyx64f>(rows, "Goertz_64fc_L", [](auto s, auto v, auto f) {
    return vyxsGoertz_64fc_L(s, kLength, v, f);
  });
  check(rows);
}

}  // namespace
