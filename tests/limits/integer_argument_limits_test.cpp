// Integer arguments besides scale factors at the ends of the int range and at the borders of
// their classes: offsets, relations, lengths, rules, window and pattern sizes, steps, factors,
// phases, channel counts, orders, lags, types, flags, methods and hints.
//
// Every call runs over arrays that lie flush against a guard page. Where a value is refused,
// the status is the documented one and every output still holds the junk it was filled with;
// where the header makes a value equivalent to a small one (an offset counted modulo 8, a
// method byte taken from the low bits, any window type above 3), the result is the same to the
// bit as with the small value.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "support/compare.h"
#include "support/fenced.h"
#include "support/fp_environment.h"
#include "vyxs.h"

namespace {

using vyx::test::Fenced;
using vyx::test::kJunk;

// Compares raw bytes, not elements, so it works the same for integers, floats and complex types
// and isn't misled by NaN patterns. The rows below don't fill their outputs before a call, so the
// check depends on a fresh Fenced holding kJunk in every byte. A write that happens to store kJunk
// itself goes unnoticed.
template <class T>
bool untouched(const Fenced<T>& a) {
  return vyx::test::everyByteIs(a.rawBytes(), kJunk);
}

// Copies the contents out, so the result outlives the Fenced that a helper lambda creates and
// destroys. Comparing two such vectors is bitwise: +0.0 and -0.0 differ, and two NaNs with the
// same bits are equal, which an element comparison would get the other way round.
template <class T>
std::vector<std::uint8_t> bytesOf(const Fenced<T>& a) {
  return {a.rawBytes().begin(), a.rawBytes().end()};
}

// A refusal: the call made with one value of the argument under test, its status, and whether
// its outputs kept their junk.
struct Refused {
  // The order of the two fields matters. The rows build this as Refused{f(...), untouched(...)},
  // and a braced list is evaluated from left to right, so the call has finished before its outputs
  // are inspected. With the fields swapped, the check would read the junk before the call ran and
  // would pass whatever the call wrote.
  VyxStatus status;
  bool outputsUntouched;
};

// Hides the signature of one function behind a callable that takes just the argument under test.
// The callable supplies the other arguments and builds its own arrays on each invocation, so a
// stray write at one value can't affect the verdict on the next. The name appears in failure
// messages.
struct RefusalRow {
  std::string name;
  std::function<Refused(int)> call;
};

// Every row refuses every value with the status given.
void expectRefused(const std::vector<RefusalRow>& rows, const std::vector<int>& values,
                   VyxStatus status) {
  // Both checks are EXPECT, so one failing pair doesn't end the sweep: a single run reports each
  // row and value that goes wrong.
  for (const RefusalRow& row : rows)
    for (const int value : values) {
      const Refused r = row.call(value);
      EXPECT_EQ(r.status, status) << row.name << " at " << value;
      EXPECT_TRUE(r.outputsUntouched) << row.name << " wrote at " << value;
    }
}

constexpr int kLen = 21;  // past a vector of floats, with a tail

// The methods and normalisations as the ints that carry them.
constexpr int kAuto = vyxMethodAuto, kDirect = vyxMethodDirect, kFFT = vyxMethodFFT;
constexpr int kBiased = vyxCorrNormBiased, kUnbiased = vyxCorrNormUnbiased;

// ---- Bit strings: offsets ----

TEST(BitOffsetLimits, NegativeOffsetsAreRefusedAndTheOthersCountModuloEight) {
  using Copy = VyxStatus (*)(const Vyx8u*, int, Vyx8u*, int, int);
  // Thirteen bits make the number of touched bytes depend on the offset. At offsets 0 to 3 the
  // string spans two bytes, as in (3 + 13 + 7) / 8 = 2, and at offsets 4 to 7 it spans three, as
  // in (4 + 13 + 7) / 8 = 3.
  constexpr int kBits = 13;
  // The large offsets land on high bit positions once reduced: INT_MAX & 7 is 7 and (INT_MAX - 1)
  // & 7 is 6, while 8 reduces to 0 and 15 to 7. All ten values are paired with each other as
  // source and destination, so a negative offset on one side also meets valid ones on the other.
  const std::vector<int> offsets = {INT_MIN, INT_MIN + 1, -8, -1,          0,
                                    5,       8,           15, INT_MAX - 1, INT_MAX};
  // The bytes that a string of kBits bits at the offset touches; three for a refused offset.
  const auto bytesFor = [](int offset) { return offset < 0 ? 3 : ((offset & 7) + kBits + 7) / 8; };
  for (const auto& [name, copy] : {std::pair<const char*, Copy>{"vyxsCopyBE_1u", vyxsCopyBE_1u},
                                   {"vyxsCopyLE_1u", vyxsCopyLE_1u}})
    for (const int srcOffset : offsets)
      for (const int dstOffset : offsets) {
        const std::string at = std::string(name) + " offsets " + std::to_string(srcOffset) + " " +
                               std::to_string(dstOffset);
        // Each array has just the bytes that the reduced offset needs. A copy that advanced its
        // pointer by offset / 8 bytes instead of dropping the whole bytes would leave the array:
        // for offset 8 by one byte, for INT_MAX by about 268 million.
        Fenced<Vyx8u> src(bytesFor(srcOffset)), dst(bytesFor(dstOffset));
        // Gives neighbouring bytes different bit patterns, so a copy that is shifted by some bits
        // or bytes yields another result. The cast keeps the low byte: i = 1 gives 0x3C ^ 0x9D =
        // 0xA1, and i = 2 gives 0x3C ^ 0x13A = 0x106, stored as 0x06.
        for (std::size_t i = 0; i < src.size(); ++i) src[i] = static_cast<Vyx8u>(0x3C ^ (i * 0x9D));
        const VyxStatus status = copy(src.data(), srcOffset, dst.data(), dstOffset, kBits);
        // One negative offset is enough for a refusal, even when the other is valid. There is no
        // reference result to compare with then, so the pair ends here.
        if (srcOffset < 0 || dstOffset < 0) {
          EXPECT_EQ(status, vyxStsBadSize) << at;
          EXPECT_TRUE(untouched(dst)) << at;
          continue;
        }
        ASSERT_EQ(status, vyxStsOk) << at;
        // The reference starts from the same junk as dst. The byte comparison therefore covers
        // more than the 13 copied bits: the bits before and after the string, in the partly
        // covered first and last bytes, must have been preserved in both.
        Fenced<Vyx8u> want(dst.size());
        ASSERT_EQ(copy(src.data(), srcOffset & 7, want.data(), dstOffset & 7, kBits), vyxStsOk);
        EXPECT_EQ(bytesOf(dst), bytesOf(want)) << at;
      }
}

// ---- Thresholds: the relation ----

template <class E, class L>
RefusalRow thresholdRow(const char* name, VyxStatus (*f)(const E*, E*, int, L, int)) {
  // The level and the length are ordinary values, which leaves relOp as the one argument that can
  // cause the refusal. E and L are deduced separately because the level's type need not be the
  // element type, as with the complex functions.
  return {name, [f](int relOp) {
            Fenced<E> src(kLen), dst(kLen);
            return Refused{f(src.data(), dst.data(), kLen, L(1), relOp), untouched(dst)};
          }};
}

// The in-place form. Overload resolution picks between the two helpers by the signature of the
// function passed, so the tables below can mix both forms under one name. The single array is
// input and output at once, and its junk serves as the source data.
template <class E, class L>
RefusalRow thresholdRow(const char* name, VyxStatus (*f)(E*, int, L, int)) {
  return {name, [f](int relOp) {
            Fenced<E> srcDst(kLen);
            return Refused{f(srcDst.data(), kLen, L(1), relOp), untouched(srcDst)};
          }};
}

TEST(RelationLimits, EveryRelationButLessAndGreaterIsRefused) {
  expectRefused({thresholdRow("vyxsThreshold_16s", vyxsThreshold_16s),
                 thresholdRow("vyxsThreshold_16s_I", vyxsThreshold_16s_I),
                 thresholdRow("vyxsThreshold_16sc", vyxsThreshold_16sc),
                 thresholdRow("vyxsThreshold_16sc_I", vyxsThreshold_16sc_I),
                 thresholdRow("vyxsThreshold_32f", vyxsThreshold_32f),
                 thresholdRow("vyxsThreshold_32f_I", vyxsThreshold_32f_I),
                 thresholdRow("vyxsThreshold_32fc", vyxsThreshold_32fc),
                 thresholdRow("vyxsThreshold_32fc_I", vyxsThreshold_32fc_I),
                 thresholdRow("vyxsThreshold_64f", vyxsThreshold_64f),
                 thresholdRow("vyxsThreshold_64f_I", vyxsThreshold_64f_I),
                 thresholdRow("vyxsThreshold_64fc", vyxsThreshold_64fc),
                 thresholdRow("vyxsThreshold_64fc_I", vyxsThreshold_64fc_I)},
                {INT_MIN, INT_MIN + 1, -4, -1, 1, 3, 5, 8, INT_MAX - 1, INT_MAX}, vyxStsBadArg);
}

// ---- Packed spectra: the full length ----

template <class P, class C>
RefusalRow conjugateRow(const char* name, VyxStatus (*f)(const P*, C*, int)) {
  // The arrays have room for a real spectrum, but the sweep passes no positive lenDst. A function
  // that took one of these lengths as valid would be caught by its status, and by the junk if it
  // wrote anything.
  return {name, [f](int lenDst) {
            Fenced<P> src(2 * kLen);
            Fenced<C> dst(kLen);
            return Refused{f(src.data(), dst.data(), lenDst), untouched(dst)};
          }};
}

// The in-place form, where the packed spectrum is expanded within the complex array itself. Its
// junk must survive a refusal, so the function may not start unpacking before it has judged the
// length.
template <class C>
RefusalRow conjugateRow(const char* name, VyxStatus (*f)(C*, int)) {
  return {name, [f](int lenDst) {
            Fenced<C> srcDst(kLen);
            return Refused{f(srcDst.data(), lenDst), untouched(srcDst)};
          }};
}

TEST(LengthLimits, FullSpectraOfNoBinAreRefused) {
  expectRefused({conjugateRow("vyxsConjPack_32fc", vyxsConjPack_32fc),
                 conjugateRow("vyxsConjPack_32fc_I", vyxsConjPack_32fc_I),
                 conjugateRow("vyxsConjPack_64fc", vyxsConjPack_64fc),
                 conjugateRow("vyxsConjPack_64fc_I", vyxsConjPack_64fc_I),
                 conjugateRow("vyxsConjPerm_32fc", vyxsConjPerm_32fc),
                 conjugateRow("vyxsConjPerm_32fc_I", vyxsConjPerm_32fc_I),
                 conjugateRow("vyxsConjPerm_64fc", vyxsConjPerm_64fc),
                 conjugateRow("vyxsConjPerm_64fc_I", vyxsConjPerm_64fc_I),
                 conjugateRow("vyxsConjCcs_32fc", vyxsConjCcs_32fc),
                 conjugateRow("vyxsConjCcs_32fc_I", vyxsConjCcs_32fc_I),
                 conjugateRow("vyxsConjCcs_64fc", vyxsConjCcs_64fc),
                 conjugateRow("vyxsConjCcs_64fc_I", vyxsConjCcs_64fc_I)},
                {INT_MIN, INT_MIN + 1, -2, -1, 0}, vyxStsBadSize);
}

// ---- Statistics: rules, windows, steps and pattern sizes ----

TEST(TypeLimits, ZeroCrossingRulesBeyondTheThreeAreRefused) {
  // The rows are written out because the two functions differ in source type but share the
  // enumeration argument. The cast to that enumeration happens inside the call expression, so the
  // sweep itself deals in ints. The values -1 and 3 sit directly on either side of the accepted
  // rules.
  const std::vector<RefusalRow> rows = {
      {"vyxsZeroCrossing_16s32f",
       [](int rule) {
         Fenced<Vyx16s> src(kLen);
         Fenced<Vyx32f> count(1);
         return Refused{vyxsZeroCrossing_16s32f(src.data(), kLen, count.data(),
                                                static_cast<VyxsZeroCrossingType>(rule)),
                        untouched(count)};
       }},
      {"vyxsZeroCrossing_32f", [](int rule) {
         Fenced<Vyx32f> src(kLen), count(1);
         return Refused{vyxsZeroCrossing_32f(src.data(), kLen, count.data(),
                                             static_cast<VyxsZeroCrossingType>(rule)),
                        untouched(count)};
       }}};
  expectRefused(rows, {INT_MIN, INT_MIN + 1, -1, 3, INT_MAX - 1, INT_MAX},
                vyxStsBadZeroCrossingType);
}

// Only the source type varies between the functions under test; the sums are 32f for both, so S is
// the one template parameter.
template <class S>
RefusalRow sumWindowRow(const char* name, VyxStatus (*f)(const S*, Vyx32f*, int, int)) {
  return {name, [f](int maskSize) {
            Fenced<S> src(kLen + 4);
            Fenced<Vyx32f> dst(kLen);
            return Refused{f(src.data(), dst.data(), kLen, maskSize), untouched(dst)};
          }};
}

TEST(MaskSizeLimits, SumWindowsOfNoElementAreRefused) {
  expectRefused({sumWindowRow("vyxsSumWindow_8u32f", vyxsSumWindow_8u32f),
                 sumWindowRow("vyxsSumWindow_16s32f", vyxsSumWindow_16s32f)},
                {INT_MIN, INT_MIN + 1, -1, 0}, vyxStsBadMaskSize);
}

// The arguments of one pattern match: two sources of two vectors and three patterns of five
// bytes, dense, unless a case changes them.
struct PatternCall {
  // The defaults form a call that is consistent in itself: the steps equal patternSize, so the
  // vectors lie back to back. A case changes one member and leaves the rest, which ties the
  // resulting status to that member.
  int srcStep = 5, srcLen = 2, patternStep = 5, patternLen = 3, patternSize = 5, hint = 0;
};

TEST(StepLimits, PatternMatchRefusesStepsSizesAndHintsOutsideTheirRanges) {
  // One argument under test: its name for messages, the values to refuse, a setter that writes a
  // value into a PatternCall, and the expected status. The setter is a plain function pointer, so
  // its lambda can't capture anything.
  struct Case {
    const char* what;
    std::vector<int> values;
    void (*set)(PatternCall&, int);
    VyxStatus status;
  };
  // The status depends on the argument: steps, sizes and the hint each have their own. For
  // patternSize the upper refusals start at 65536, the first value that no longer fits 16 bits,
  // and for the hint they start at 3.
  const std::vector<Case> cases = {
      {"patternStep",
       {INT_MIN, -1, 0},
       [](PatternCall& c, int v) { c.patternStep = v; },
       vyxStsBadStep},
      {"srcStep", {INT_MIN, -1, 0}, [](PatternCall& c, int v) { c.srcStep = v; }, vyxStsBadStep},
      {"patternLen",
       {INT_MIN, -1, 0},
       [](PatternCall& c, int v) { c.patternLen = v; },
       vyxStsBadSize},
      {"srcLen", {INT_MIN, -1, 0}, [](PatternCall& c, int v) { c.srcLen = v; }, vyxStsBadSize},
      {"patternSize",
       {INT_MIN, -1, 0, 65536, INT_MAX},
       [](PatternCall& c, int v) { c.patternSize = v; },
       vyxStsBadSize},
      {"hint", {INT_MIN, -1, 3, INT_MAX}, [](PatternCall& c, int v) { c.hint = v; }, vyxStsBadArg},
  };
  for (const Case& k : cases)
    for (const int value : k.values) {
      // Built anew for each value, so the change made by the previous case doesn't remain and no
      // call carries two bad arguments.
      PatternCall c;
      k.set(c, value);
      // Sized for the default call: 2 vectors of 5 bytes are 10, 3 patterns of 5 bytes are 15, and
      // 2 x 3 pairs give 6 distances. A function that went ahead with a larger size, such as 65536
      // for patternSize, would run off these arrays into the guard page.
      Fenced<Vyx8u> src(10), pattern(15), buffer(4096);
      Fenced<Vyx16u> dst(6);
      EXPECT_EQ(vyxsPatternMatch_8u16u(src.data(), c.srcStep, c.srcLen, pattern.data(),
                                       c.patternStep, c.patternLen, c.patternSize, dst.data(),
                                       static_cast<VyxsAlgHint>(c.hint), buffer.data()),
                k.status)
          << k.what << " " << value;
      EXPECT_TRUE(untouched(dst) && untouched(buffer)) << k.what << " " << value;
      // With only a step changed, the arguments that the size query does take are all valid. It
      // would succeed, and the refusal expected below would be wrong.
      if (k.status == vyxStsBadStep) continue;  // the size query takes no step
      // A negative number can't be a buffer size, so finding -7 again after the call shows that
      // the refusal stored nothing.
      int size = -7;
      EXPECT_EQ(vyxsPatternMatchGetBufferSize(c.srcLen, c.patternLen, c.patternSize,
                                              static_cast<VyxsAlgHint>(c.hint), &size),
                k.status)
          << k.what << " " << value;
      EXPECT_EQ(size, -7) << k.what << " " << value;
    }
  // Lengths whose buffer would pass 2^31 - 1 bytes.
  int size = -7;
  // INT_MAX - 64 with a single one-byte pattern is refused as well, so the limit applies to the
  // bytes of the whole buffer and not to the length alone. None of these combinations has an
  // argument that is out of range by itself. All four calls share one size variable, which the
  // check after the loop covers for them together.
  for (const auto& [srcLen, patternLen, patternSize] : {std::tuple{INT_MAX, 1, 1},
                                                        {1, INT_MAX, 1},
                                                        {INT_MAX, INT_MAX, 65535},
                                                        {INT_MAX - 64, 1, 1}})
    EXPECT_EQ(vyxsPatternMatchGetBufferSize(srcLen, patternLen, patternSize, vyxHintDefault, &size),
              vyxStsBadSize)
        << srcLen << " " << patternLen << " " << patternSize;
  EXPECT_EQ(size, -7);
}

TEST(StepLimits, AStepThatNoVectorTakesChangesNothing) {
  // One source vector and one pattern: the steps are never applied, so the largest ones give
  // the distance of the dense call.
  Fenced<Vyx8u> src(7), pattern(7), buffer(4096);
  // The two arrays need differing contents, or the distance could be zero for the wrong reason.
  // The casts keep the low byte: at i = 6 the source is 0x5A + 222 = 312, stored as 56.
  for (int i = 0; i < 7; ++i) {
    src[i] = static_cast<Vyx8u>(0x5A + 37 * i);
    pattern[i] = static_cast<Vyx8u>(0xC3 ^ (11 * i));
  }
  Fenced<Vyx16u> want(1);
  ASSERT_EQ(vyxsPatternMatch_8u16u(src.data(), 7, 1, pattern.data(), 7, 1, 7, want.data(),
                                   vyxHintDefault, buffer.data()),
            vyxStsOk);
  // The reference uses a step of 7, equal to the vector size; these start one above it and end at
  // INT_MAX. Both arrays hold a single vector of 7 bytes flush against the guard page, so loading
  // from the position one step further on would leave the array.
  for (const int step : {8, 1 << 30, INT_MAX - 1, INT_MAX}) {
    // A new output for each step, so a call that wrote nothing would leave junk here instead of
    // the previous step's correct distance. The work buffer is shared between the calls.
    Fenced<Vyx16u> dst(1);
    ASSERT_EQ(vyxsPatternMatch_8u16u(src.data(), step, 1, pattern.data(), step, 1, 7, dst.data(),
                                     vyxHintDefault, buffer.data()),
              vyxStsOk)
        << step;
    EXPECT_EQ(dst[0], want[0]) << step;
  }
}

// ---- Single-rate filters: the method, compared whole ----

template <class Tap, class Spec>
RefusalRow singleRateInitRow(const char* name,
                             VyxStatus (*init)(const Tap*, int, VyxsComputeMethod, Spec*)) {
  // The spec is raw memory handed over as the opaque Spec type, so a partly initialised header
  // would show up as changed bytes. Tap and Spec are deduced separately, because the last function
  // in the table pairs 32f taps with a spec for 32fc data.
  return {name, [init](int method) {
            Fenced<Tap> taps(5);
            Fenced<Vyx8u> spec(1 << 12);
            return Refused{init(taps.data(), 5, static_cast<VyxsComputeMethod>(method),
                                reinterpret_cast<Spec*>(spec.data())),
                           untouched(spec)};
          }};
}

TEST(MethodLimits, SingleRateMethodsOutsideTheThreeAreRefused) {
  // 256 and INT_MIN have a zero low byte, which the convolutions would read as automatic.
  expectRefused({singleRateInitRow("vyxsFIRSRInit_32f", vyxsFIRSRInit_32f),
                 singleRateInitRow("vyxsFIRSRInit_32fc", vyxsFIRSRInit_32fc),
                 singleRateInitRow("vyxsFIRSRInit_64f", vyxsFIRSRInit_64f),
                 singleRateInitRow("vyxsFIRSRInit_64fc", vyxsFIRSRInit_64fc),
                 singleRateInitRow("vyxsFIRSRInit32f_32fc", vyxsFIRSRInit32f_32fc)},
                {INT_MIN, INT_MIN + 1, -1, 3, 256, 257, INT_MAX - 1, INT_MAX},
                vyxStsAlgTypeUnsupported);
}

// ---- Multi-rate filters: factors and phases ----

template <class Tap, class Spec>
using MultiRateInit = VyxStatus (*)(const Tap*, int, int, int, int, int, Spec*);

// One row of the table: the two factors with their phases, in the order in which Init takes them,
// and the status that this combination must give. A valid phase runs from 0 to its factor minus 1.
struct MultiRateCall {
  int upFactor, upPhase, downFactor, downPhase;
  VyxStatus status;
};

// Runs the whole table through one Init function. The taps are shared because Init takes them as
// const, while the spec is new for each row, so the junk check concerns that row alone.
template <class Tap, class Spec>
void expectMultiRateInits(const char* name, MultiRateInit<Tap, Spec> init,
                          const std::vector<MultiRateCall>& calls) {
  constexpr int kSpecBytes = 1 << 17;  // more than the valid case below takes in any type
  Fenced<Tap> taps(5);
  for (const MultiRateCall& c : calls) {
    Fenced<Vyx8u> spec(kSpecBytes);
    const VyxStatus status = init(taps.data(), 5, c.upFactor, c.upPhase, c.downFactor, c.downPhase,
                                  reinterpret_cast<Spec*>(spec.data()));
    const std::string at = std::string(name) + " " + std::to_string(c.upFactor) + " " +
                           std::to_string(c.upPhase) + " " + std::to_string(c.downFactor) + " " +
                           std::to_string(c.downPhase);
    EXPECT_EQ(status, c.status) << at;
    // Goes by the status actually returned, not by the one expected. If a row that should be
    // refused is accepted, the mismatch above reports it once, without a second failure about the
    // spec it filled.
    if (status != vyxStsOk) {
      EXPECT_TRUE(untouched(spec)) << at;
    }
  }
}

TEST(PhaseLimits, MultiRatePhasesAndFactorsAtTheEndsOfTheRange) {
  // The table also pins the order of the checks. With both factors -1 and both phases INT_MIN the
  // status is the factor's, so factors are judged first. A factor of 0 passes that check and fails
  // on the phase, since no phase lies below 0. The last row takes the largest valid phases, 1 of 2
  // and 2 of 3, and must succeed.
  const std::vector<MultiRateCall> calls = {
      {INT_MIN, 0, 2, 0, vyxStsBadMultirateFactor},
      {2, 0, INT_MIN, 0, vyxStsBadMultirateFactor},
      {-1, INT_MIN, -1, INT_MIN, vyxStsBadMultirateFactor},
      {2, INT_MIN, 3, 0, vyxStsBadMultiratePhase},
      {2, -1, 3, 0, vyxStsBadMultiratePhase},
      {2, 2, 3, 0, vyxStsBadMultiratePhase},
      {2, INT_MAX, 3, 0, vyxStsBadMultiratePhase},
      {2, 1, 3, INT_MIN, vyxStsBadMultiratePhase},
      {2, 1, 3, 3, vyxStsBadMultiratePhase},
      {2, 1, 3, INT_MAX, vyxStsBadMultiratePhase},
      {0, 0, 3, 0, vyxStsBadMultiratePhase},
      {INT_MAX, INT_MAX, 3, 0, vyxStsBadMultiratePhase},
      {3, 0, INT_MAX, INT_MAX, vyxStsBadMultiratePhase},
      // Valid phases of factors whose period of outputs passes 31 bits.
      {INT_MAX, INT_MAX - 1, 1, 0, vyxStsNoWorkMemory},
      {1, 0, INT_MAX, INT_MAX - 1, vyxStsNoWorkMemory},
      {INT_MAX, 0, INT_MAX, INT_MAX - 1, vyxStsNoWorkMemory},
      {1 << 15, 1, 1 << 14, 0, vyxStsNoWorkMemory},
      {2, 1, 3, 2, vyxStsOk},
  };
  // The same table serves all five type combinations, so the status may not depend on the sample
  // or tap type.
  expectMultiRateInits("vyxsFIRMRInit_32f", vyxsFIRMRInit_32f, calls);
  expectMultiRateInits("vyxsFIRMRInit_32fc", vyxsFIRMRInit_32fc, calls);
  expectMultiRateInits("vyxsFIRMRInit_64f", vyxsFIRMRInit_64f, calls);
  expectMultiRateInits("vyxsFIRMRInit_64fc", vyxsFIRMRInit_64fc, calls);
  expectMultiRateInits("vyxsFIRMRInit32f_32fc", vyxsFIRMRInit32f_32fc, calls);
}

// ---- Multi-channel IIR filtering: the channel count ----

TEST(ChannelLimits, NoChannelIsRefused) {
  // The two tables are kept apart because the families answer a bad channel count with different
  // statuses: the 32f functions with vyxStsNoChannel and the 64f_32s ones with
  // vyxStsBadChannelCount.
  const std::vector<RefusalRow> single = {
      {"vyxsIIR_32f_P",
       [](int channels) {
         Fenced<Vyx32f> src(kLen), dst(kLen);
         const Vyx32f* sources[1] = {src.data()};
         Vyx32f* destinations[1] = {dst.data()};
         // The one state pointer is null, yet the expected status is about the channel count. The
         // function must therefore judge the count before it looks at the entries of the pointer
         // arrays.
         VyxsIIRState_32f* states[1] = {nullptr};
         return Refused{vyxsIIR_32f_P(sources, destinations, kLen, channels, states),
                        untouched(dst)};
       }},
      {"vyxsIIR_32f_IP", [](int channels) {
         // In place, one array of pointers names both the sources and the destinations, so the
         // junk check looks at the samples themselves.
         Fenced<Vyx32f> srcDst(kLen);
         Vyx32f* arrays[1] = {srcDst.data()};
         VyxsIIRState_32f* states[1] = {nullptr};
         return Refused{vyxsIIR_32f_IP(arrays, kLen, channels, states), untouched(srcDst)};
       }}};
  const std::vector<RefusalRow> wide = {
      {"vyxsIIR64f_32s_PSfs",
       [](int channels) {
         Fenced<Vyx32s> src(kLen), dst(kLen);
         const Vyx32s* sources[1] = {src.data()};
         Vyx32s* destinations[1] = {dst.data()};
         VyxsIIRState64f_32s* states[1] = {nullptr};
         // The scale factors are one per channel, like the pointers, so the array has a single
         // entry. It is valid, which leaves the count as the reason for the refusal.
         const int scaleFactors[1] = {0};
         return Refused{
             vyxsIIR64f_32s_PSfs(sources, destinations, kLen, channels, states, scaleFactors),
             untouched(dst)};
       }},
      {"vyxsIIR64f_32s_IPSfs", [](int channels) {
         Fenced<Vyx32s> srcDst(kLen);
         Vyx32s* arrays[1] = {srcDst.data()};
         VyxsIIRState64f_32s* states[1] = {nullptr};
         const int scaleFactors[1] = {0};
         return Refused{vyxsIIR64f_32s_IPSfs(arrays, kLen, channels, states, scaleFactors),
                        untouched(srcDst)};
       }}};
  const std::vector<int> counts = {INT_MIN, INT_MIN + 1, -1, 0};
  expectRefused(single, counts, vyxStsNoChannel);
  expectRefused(wide, counts, vyxStsBadChannelCount);
}

// ---- Filter design: window types, the normalisation flag, the IIR family ----

TEST(FlagLimits, DesignTypesAndFlagsBeyondTheirNamesActAsTheirClass) {
  // The window type travels as an int up to the call: a C++ object of the enumeration may not
  // hold the values beyond its enumerators.
  using Design = std::function<VyxStatus(Vyx64f*, int, int, Vyx8u*)>;
  constexpr int kTaps = 31;
  // Wraps the four designs into one signature, so a single loop can sweep both the window type and
  // the flag. The lambdas fix the cut-off frequencies: one for lowpass and highpass, two in
  // ascending order for the band filters.
  const std::vector<std::pair<const char*, Design>> designs = {
      {"vyxsFIRGenLowpass_64f",
       [](Vyx64f* t, int w, int n, Vyx8u* b) {
         return vyxsFIRGenLowpass_64f(0.2, t, kTaps, static_cast<VyxsWindowType>(w), n, b);
       }},
      {"vyxsFIRGenHighpass_64f",
       [](Vyx64f* t, int w, int n, Vyx8u* b) {
         return vyxsFIRGenHighpass_64f(0.2, t, kTaps, static_cast<VyxsWindowType>(w), n, b);
       }},
      {"vyxsFIRGenBandpass_64f",
       [](Vyx64f* t, int w, int n, Vyx8u* b) {
         return vyxsFIRGenBandpass_64f(0.1, 0.3, t, kTaps, static_cast<VyxsWindowType>(w), n, b);
       }},
      {"vyxsFIRGenBandstop_64f", [](Vyx64f* t, int w, int n, Vyx8u* b) {
         return vyxsFIRGenBandstop_64f(0.1, 0.3, t, kTaps, static_cast<VyxsWindowType>(w), n, b);
       }}};
  // The lambdas design and taps read this variable by reference when they run. It holds the FIR
  // buffer size during the first loop and is overwritten by the IIR query afterwards, so that
  // second query has to stay below the FIR loop.
  int bufferBytes = 0;
  ASSERT_EQ(vyxsFIRGenGetBufferSize(kTaps, &bufferBytes), vyxStsOk);
  // Each value of the sweep and the named one whose result it must give.
  const std::vector<std::pair<int, int>> windows = {
      {INT_MIN, vyxWindowRect}, {-1, vyxWindowRect}, {5, vyxWindowRect}, {INT_MAX, vyxWindowRect}};
  // Any nonzero flag counts as set, including negative ones and INT_MIN, so the reference for
  // every row is 1.
  const std::vector<std::pair<int, int>> flags = {{INT_MIN, 1}, {-1, 1}, {2, 1}, {INT_MAX, 1}};
  // Designs one filter into new arrays and returns the bytes of its taps. The status check is
  // EXPECT because ASSERT needs a function that returns void; after a failure the bytes are still
  // returned and compared.
  const auto design = [&](const Design& d, int window, int flag) {
    Fenced<Vyx64f> taps(kTaps);
    Fenced<Vyx8u> buffer(bufferBytes);
    EXPECT_EQ(d(taps.data(), window, flag, buffer.data()), vyxStsOk) << window << " " << flag;
    return bytesOf(taps);
  };
  for (const auto& [name, d] : designs) {
    // The window sweep holds the flag at 1 and the flag sweep holds the window at Hamming, so a
    // difference points to one argument. Each comparison computes its reference again instead of
    // storing it.
    for (const auto& [window, named] : windows)
      EXPECT_EQ(design(d, window, 1), design(d, named, 1)) << name << " window " << window;
    for (const auto& [flag, named] : flags)
      EXPECT_EQ(design(d, vyxWindowHamming, flag), design(d, vyxWindowHamming, named))
          << name << " doNormal " << flag;
  }

  using IIRDesign = VyxStatus (*)(Vyx64f, Vyx64f, int, Vyx64f*, VyxsIIRGenType, Vyx8u*);
  constexpr int kOrder = 5;
  ASSERT_EQ(vyxsIIRGenGetBufferSize(kOrder, &bufferBytes), vyxStsOk);
  for (const auto& [name, d] :
       {std::pair<const char*, IIRDesign>{"vyxsIIRGenLowpass_64f", vyxsIIRGenLowpass_64f},
        {"vyxsIIRGenHighpass_64f", vyxsIIRGenHighpass_64f}}) {
    const auto taps = [&](int family) {
      // An order of 5 has 6 numerator and 6 denominator coefficients, hence 2 * 5 + 2 = 12. The
      // comparison below covers both halves.
      Fenced<Vyx64f> t(2 * kOrder + 2);
      Fenced<Vyx8u> buffer(bufferBytes);
      EXPECT_EQ(d(0.2, 0.5, kOrder, t.data(), static_cast<VyxsIIRGenType>(family), buffer.data()),
                vyxStsOk)
          << name << " " << family;
      return bytesOf(t);
    };
    // The cut-off, the second parameter and the order stay fixed, so the taps can differ only
    // through the family. Unknown values must succeed and give the Butterworth taps bit for bit.
    for (const int family : {INT_MIN, -1, 2, INT_MAX})
      EXPECT_EQ(taps(family), taps(vyxIIRGenButterworth)) << name << " filterType " << family;
  }
}

// ---- Convolution and correlation: the method byte and the normalisation bits ----

TEST(MethodLimits, OnlyTheMethodByteAndTheNormalisationBitsCount) {
  constexpr int kA = 9, kB = 70;  // the shorter below 64: the automatic method sums directly
  Fenced<Vyx32f> a(kA), b(kB);
  // Both inputs are multiples of a quarter or a half: a cycles through -1.25, -0.25, 0.75 and
  // 1.75, and b runs from -1 to 2. Their products are multiples of 1/8 and small, so summing them
  // directly is exact in float. The periods 4 and 7 differ, which keeps the two sequences from
  // lining up.
  for (int i = 0; i < kA; ++i) a[i] = static_cast<Vyx32f>(i % 4) - 1.25f;
  for (int i = 0; i < kB; ++i) b[i] = static_cast<Vyx32f>(i % 7) * 0.5f - 1.0f;
  // The size for the FFT method, obtained once, serves all the convolutions below, including those
  // under the automatic and the direct method.
  int bytes = 0;
  ASSERT_EQ(vyxsConvolveGetBufferSize(kA, kB, vyxDataType32f, kFFT, &bytes), vyxStsOk);
  // Gives the same value to the size query and to the convolution, which must agree on what it
  // means. The output has 9 + 70 - 1 = 78 samples. For an accepted value the returned bytes are
  // compared with those of the plain method; the loop over refused values ignores them, since the
  // checks inside suffice.
  const auto convolve = [&](int algType, VyxStatus status) {
    Fenced<Vyx32f> dst(kA + kB - 1);
    Fenced<Vyx8u> buffer(bytes);
    int size = -7;
    EXPECT_EQ(vyxsConvolveGetBufferSize(kA, kB, vyxDataType32f, algType, &size), status) << algType;
    if (status != vyxStsOk) {
      EXPECT_EQ(size, -7) << algType;
    }
    EXPECT_EQ(vyxsConvolve_32f(a.data(), kA, b.data(), kB, dst.data(), algType, buffer.data()),
              status)
        << algType;
    if (status != vyxStsOk) {
      EXPECT_TRUE(untouched(dst)) << algType;
    }
    return bytesOf(dst);
  };
  // The value and the method that its low byte names.
  for (const auto& [algType, method] :
       std::vector<std::pair<int, int>>{{INT_MIN, kAuto},
                                        {INT_MIN | kDirect, kDirect},
                                        {INT_MIN | kFFT, kFFT},
                                        {0x7FFFFF00, kAuto},
                                        {0x7FFFFF02, kFFT},
                                        {-256 | kDirect, kDirect}})
    EXPECT_EQ(convolve(algType, vyxStsOk), convolve(method, vyxStsOk)) << algType;
  // The low bytes here are 0xFF or 3, neither of which names a method, and the bits above them
  // don't rescue the value. That contrasts with the list above, where 0x7FFFFF02 counts as FFT
  // because its low byte is 2, and -256 | kDirect as direct because -256 has a zero low byte.
  for (const int algType : {INT_MAX, -1, 3, 0x7FFFFF03, INT_MIN | 0xFF})
    convolve(algType, vyxStsAlgTypeUnsupported);

  // Correlations read the method byte and bits 8 to 15; the bits above are ignored.
  const auto autoCorrelate = [&](int algType, VyxStatus status) {
    Fenced<Vyx32f> dst(kB);
    Fenced<Vyx8u> buffer(1 << 16);
    EXPECT_EQ(vyxsAutoCorrNorm_32f(b.data(), kB, dst.data(), kB, algType, buffer.data()), status)
        << algType;
    // The output is checked for junk only when the method byte itself is bad. A value such as
    // 0x7FFFFF00 has method byte 0 and fails on its normalisation bits; for that kind of refusal
    // the test checks the status and says nothing about dst. The mask gives a value from 0 to 255
    // for negative algTypes too.
    if (status != vyxStsOk && (algType & 0xFF) > 2) {
      EXPECT_TRUE(untouched(dst)) << algType;
    }
    return bytesOf(dst);
  };
  const auto crossCorrelate = [&](int algType, VyxStatus status) {
    Fenced<Vyx32f> dst(kB);
    Fenced<Vyx8u> buffer(1 << 16);
    // A lowest lag of -4 with 70 lags covers -4 to 65. That lies inside the overlap of these
    // lengths, 1 - 9 = -8 to 69, so the comparison is made on lags where the sequences do meet and
    // not on a row of zeros.
    EXPECT_EQ(vyxsCrossCorrNorm_32f(a.data(), kA, b.data(), kB, dst.data(), kB, -4, algType,
                                    buffer.data()),
              status)
        << algType;
    if (status != vyxStsOk && (algType & 0xFF) > 2) {
      EXPECT_TRUE(untouched(dst)) << algType;
    }
    return bytesOf(dst);
  };
  // Clearing the bits from 16 up leaves the second value of each pair. INT_MIN has just the top
  // bit set and becomes 0, the automatic method without normalisation; -65536 is 0xFFFF0000, so
  // with kBiased added only kBiased remains.
  for (const auto& [algType, meaning] :
       std::vector<std::pair<int, int>>{{INT_MIN, kAuto},
                                        {INT_MIN | kBiased | kDirect, kBiased | kDirect},
                                        {0x7FFF0000 | kUnbiased | kFFT, kUnbiased | kFFT},
                                        {-65536 | kBiased, kBiased}}) {
    EXPECT_EQ(autoCorrelate(algType, vyxStsOk), autoCorrelate(meaning, vyxStsOk)) << algType;
    EXPECT_EQ(crossCorrelate(algType, vyxStsOk), crossCorrelate(meaning, vyxStsOk)) << algType;
  }
  // INT_MAX and -1 are bad in both bytes. The other two have a valid method byte of 0 and fail on
  // bits 8 to 15, which hold 3 and 0xFF. The convolution above accepts 0x7FFFFF00 as automatic, so
  // the two families really do read different parts of the argument.
  for (const int algType : {INT_MAX, -1, INT_MIN | 0x0300, 0x7FFFFF00}) {
    autoCorrelate(algType, vyxStsAlgTypeUnsupported);
    crossCorrelate(algType, vyxStsAlgTypeUnsupported);
  }
}

// ---- Cross-correlation: lags beyond the overlap ----

template <class E>
using CrossCorrelation = VyxStatus (*)(const E*, int, const E*, int, E*, int, int, int, Vyx8u*);

// Every lag of a window outside 1 - src1Len .. src2Len - 1 is zero, under every method and
// normalisation; the window's end must not wrap past INT_MAX.
template <class E>
void expectZeroLags(const char* name, CrossCorrelation<E> f) {
  // With these lengths the sequences overlap at lags -6 to 39. The 19 lags of a window must lie
  // wholly outside that range to come out as zero.
  constexpr int kLen1 = 7, kLen2 = 40, kLags = 19;
  // Builds a purely real 1 for either kind of element. The test has to be if constexpr, since
  // float and double have no member re and the other branch wouldn't compile for them; the
  // value-initialisation leaves the imaginary part at zero.
  E one{};
  if constexpr (std::is_floating_point_v<E>)
    one = 1;
  else
    one.re = 1;
  Fenced<E> a(kLen1), b(kLen2);
  // With ones throughout, every lag inside the overlap has a sum of at least 1. A window that
  // wrapped or slipped into the overlap therefore shows a nonzero value that can't cancel out.
  std::ranges::fill(a.span(), one);
  std::ranges::fill(b.span(), one);
  // The windows touch the overlap without entering it: 1 - 7 - 19 = -25 covers -25 to -7, just
  // below -6, and 40 starts just above 39. From INT_MAX - 19 the last lag is INT_MAX - 1 and still
  // fits an int, while windows from INT_MAX - 1 and INT_MAX run past the range. INT_MIN has no
  // positive counterpart, so negating it would overflow.
  for (const int lowLag :
       {INT_MIN, INT_MIN + 1, 1 - kLen1 - kLags, kLen2, INT_MAX - kLags, INT_MAX - 1, INT_MAX})
    for (const int algType : {kAuto, kDirect, kFFT, kBiased | kFFT, kUnbiased}) {
      Fenced<E> dst(kLags);
      Fenced<Vyx8u> buffer(1 << 16);
      EXPECT_EQ(
          f(a.data(), kLen1, b.data(), kLen2, dst.data(), kLags, lowLag, algType, buffer.data()),
          vyxStsOk)
          << name << " lowLag " << lowLag << " algType " << algType;
      // Requires all bits to be zero. That is stricter than comparing with 0.0f: junk left in
      // place fails, and so does a negative zero or the small rounding residue that a transform
      // could leave under the FFT method.
      EXPECT_TRUE(vyx::test::everyByteIs(dst.rawBytes(), 0))
          << name << " lowLag " << lowLag << " algType " << algType;
    }
}

TEST(LagLimits, WindowsBeyondTheOverlapAreZero) {
  expectZeroLags("vyxsCrossCorrNorm_32f", vyxsCrossCorrNorm_32f);
  expectZeroLags("vyxsCrossCorrNorm_32fc", vyxsCrossCorrNorm_32fc);
  expectZeroLags("vyxsCrossCorrNorm_64f", vyxsCrossCorrNorm_64f);
  expectZeroLags("vyxsCrossCorrNorm_64fc", vyxsCrossCorrNorm_64fc);
}

// ---- IIR states: orders and section counts ----

using IIRSizeQuery = VyxStatus (*)(int, int*);

// One list for both order tests, so a query added here is swept by the refusals and by the search
// for the largest order. Some entries take a filter order and others a number of second-order
// sections, but they share a signature and the same range rule. The function-local static is built
// on first use, and the returned reference stays valid afterwards.
const std::vector<std::pair<const char*, IIRSizeQuery>>& iirSizeQueries() {
  static const std::vector<std::pair<const char*, IIRSizeQuery>> queries = {
      {"vyxsIIRGetStateSize_32f", vyxsIIRGetStateSize_32f},
      {"vyxsIIRGetStateSize_BiQuad_32f", vyxsIIRGetStateSize_BiQuad_32f},
      {"vyxsIIRGetStateSize_BiQuad_DF1_32f", vyxsIIRGetStateSize_BiQuad_DF1_32f},
      {"vyxsIIRGetStateSize32f_16s", vyxsIIRGetStateSize32f_16s},
      {"vyxsIIRGetStateSize32f_BiQuad_16s", vyxsIIRGetStateSize32f_BiQuad_16s},
      {"vyxsIIRGetStateSize_32fc", vyxsIIRGetStateSize_32fc},
      {"vyxsIIRGetStateSize_BiQuad_32fc", vyxsIIRGetStateSize_BiQuad_32fc},
      {"vyxsIIRGetStateSize32fc_16sc", vyxsIIRGetStateSize32fc_16sc},
      {"vyxsIIRGetStateSize32fc_BiQuad_16sc", vyxsIIRGetStateSize32fc_BiQuad_16sc},
      {"vyxsIIRGetStateSize_64f", vyxsIIRGetStateSize_64f},
      {"vyxsIIRGetStateSize_BiQuad_64f", vyxsIIRGetStateSize_BiQuad_64f},
      {"vyxsIIRGetStateSize64f_32f", vyxsIIRGetStateSize64f_32f},
      {"vyxsIIRGetStateSize64f_BiQuad_32f", vyxsIIRGetStateSize64f_BiQuad_32f},
      {"vyxsIIRGetStateSize64f_32s", vyxsIIRGetStateSize64f_32s},
      {"vyxsIIRGetStateSize64f_BiQuad_32s", vyxsIIRGetStateSize64f_BiQuad_32s},
      {"vyxsIIRGetStateSize64f_BiQuad_DF1_32s", vyxsIIRGetStateSize64f_BiQuad_DF1_32s},
      {"vyxsIIRGetStateSize64f_16s", vyxsIIRGetStateSize64f_16s},
      {"vyxsIIRGetStateSize64f_BiQuad_16s", vyxsIIRGetStateSize64f_BiQuad_16s},
      {"vyxsIIRGetStateSize_64fc", vyxsIIRGetStateSize_64fc},
      {"vyxsIIRGetStateSize_BiQuad_64fc", vyxsIIRGetStateSize_BiQuad_64fc},
      {"vyxsIIRGetStateSize64fc_32fc", vyxsIIRGetStateSize64fc_32fc},
      {"vyxsIIRGetStateSize64fc_BiQuad_32fc", vyxsIIRGetStateSize64fc_BiQuad_32fc},
      {"vyxsIIRGetStateSize64fc_32sc", vyxsIIRGetStateSize64fc_32sc},
      {"vyxsIIRGetStateSize64fc_BiQuad_32sc", vyxsIIRGetStateSize64fc_BiQuad_32sc},
      {"vyxsIIRGetStateSize64fc_16sc", vyxsIIRGetStateSize64fc_16sc},
      {"vyxsIIRGetStateSize64fc_BiQuad_16sc", vyxsIIRGetStateSize64fc_BiQuad_16sc},
      {"vyxsIIRIIRGetStateSize_32f", vyxsIIRIIRGetStateSize_32f},
      {"vyxsIIRIIRGetStateSize_64f", vyxsIIRIIRGetStateSize_64f},
      {"vyxsIIRIIRGetStateSize64f_32f", vyxsIIRIIRGetStateSize64f_32f},
  };
  return queries;
}

// Covers Init functions whose state, tap and delay line types all differ. The delay line is passed
// as null, and the 6 taps are far fewer than a huge order would need, so an Init that read its
// taps before judging the order would hit the guard page.
template <class State, class Tap, class Line>
RefusalRow iirInitRow(const char* name,
                      VyxStatus (*f)(State**, const Tap*, int, const Line*, Vyx8u*)) {
  return {name, [f](int order) {
            Fenced<Tap> taps(6);
            Fenced<Vyx8u> buffer(4096);
            // The state pointer starts at a recognisable address that is not the start of the
            // buffer, where Init might place a state. After a refusal it must still hold this
            // address, so setting it to null or to the buffer counts as a write. The pointer is
            // compared but not dereferenced.
            State* const kept = reinterpret_cast<State*>(buffer.data() + 64);
            State* state = kept;
            const VyxStatus status = f(&state, taps.data(), order, nullptr, buffer.data());
            return Refused{status, state == kept && untouched(buffer)};
          }};
}

TEST(OrderLimits, IIROrdersAndSectionCountsOutsideTheStatesAreRefused) {
  // Zero is refused along with the negative values, so a filter without any order or section has
  // no state. The same values go to the size queries and to the Init functions, which must agree
  // on the range.
  const std::vector<int> outside = {INT_MIN, INT_MIN + 1, -1, 0, INT_MAX - 1, INT_MAX};
  std::vector<RefusalRow> sizes;
  for (const auto& [name, query] : iirSizeQueries())
    sizes.push_back({name, [query](int order) {
                       // The output is a single int against the guard page, so a query that stored
                       // something wider than an int would fault instead of passing unnoticed. The
                       // query pointer is captured by value, since the row is called after the
                       // loop that made it has ended.
                       Fenced<int> size(1);
                       return Refused{query(order, size.data()), untouched(size)};
                     }});
  expectRefused(sizes, outside, vyxStsBadIIROrder);
  expectRefused(
      {
          iirInitRow("vyxsIIRInit_32f", vyxsIIRInit_32f),
          iirInitRow("vyxsIIRInit_BiQuad_32f", vyxsIIRInit_BiQuad_32f),
          iirInitRow("vyxsIIRInit_BiQuad_DF1_32f", vyxsIIRInit_BiQuad_DF1_32f),
          iirInitRow("vyxsIIRInit32f_16s", vyxsIIRInit32f_16s),
          iirInitRow("vyxsIIRInit32f_BiQuad_16s", vyxsIIRInit32f_BiQuad_16s),
          iirInitRow("vyxsIIRInit_32fc", vyxsIIRInit_32fc),
          iirInitRow("vyxsIIRInit_BiQuad_32fc", vyxsIIRInit_BiQuad_32fc),
          iirInitRow("vyxsIIRInit32fc_16sc", vyxsIIRInit32fc_16sc),
          iirInitRow("vyxsIIRInit32fc_BiQuad_16sc", vyxsIIRInit32fc_BiQuad_16sc),
          iirInitRow("vyxsIIRInit_64f", vyxsIIRInit_64f),
          iirInitRow("vyxsIIRInit_BiQuad_64f", vyxsIIRInit_BiQuad_64f),
          iirInitRow("vyxsIIRInit64f_32f", vyxsIIRInit64f_32f),
          iirInitRow("vyxsIIRInit64f_BiQuad_32f", vyxsIIRInit64f_BiQuad_32f),
          iirInitRow("vyxsIIRInit64f_32s", vyxsIIRInit64f_32s),
          iirInitRow("vyxsIIRInit64f_BiQuad_32s", vyxsIIRInit64f_BiQuad_32s),
          iirInitRow("vyxsIIRInit64f_BiQuad_DF1_32s", vyxsIIRInit64f_BiQuad_DF1_32s),
          iirInitRow("vyxsIIRInit64f_16s", vyxsIIRInit64f_16s),
          iirInitRow("vyxsIIRInit64f_BiQuad_16s", vyxsIIRInit64f_BiQuad_16s),
          iirInitRow("vyxsIIRInit_64fc", vyxsIIRInit_64fc),
          iirInitRow("vyxsIIRInit_BiQuad_64fc", vyxsIIRInit_BiQuad_64fc),
          iirInitRow("vyxsIIRInit64fc_32fc", vyxsIIRInit64fc_32fc),
          iirInitRow("vyxsIIRInit64fc_BiQuad_32fc", vyxsIIRInit64fc_BiQuad_32fc),
          iirInitRow("vyxsIIRInit64fc_32sc", vyxsIIRInit64fc_32sc),
          iirInitRow("vyxsIIRInit64fc_BiQuad_32sc", vyxsIIRInit64fc_BiQuad_32sc),
          iirInitRow("vyxsIIRInit64fc_16sc", vyxsIIRInit64fc_16sc),
          iirInitRow("vyxsIIRInit64fc_BiQuad_16sc", vyxsIIRInit64fc_BiQuad_16sc),
          iirInitRow("vyxsIIRIIRInit_32f", vyxsIIRIIRInit_32f),
          iirInitRow("vyxsIIRIIRInit_64f", vyxsIIRIIRInit_64f),
          iirInitRow("vyxsIIRIIRInit64f_32f", vyxsIIRIIRInit64f_32f),
      },
      outside, vyxStsBadIIROrder);
}

// The orders that a size query accepts run from 1 to a largest one, whose size fits 31 bits;
// no order above it wraps back into the accepted ones.
TEST(OrderLimits, IIRSizesEndBelowTwoToThe31) {
  for (const auto& [name, query] : iirSizeQueries()) {
    int size = 0;
    // Establishes the lower end for the search below: order 1 has to work before accepted may
    // start at 1.
    ASSERT_EQ(query(1, &size), vyxStsOk) << name;
    // The bisection keeps one order known to be accepted and one taken as refused. The upper one
    // starts at 2^31, which is no int and isn't passed to the query: every middle lies strictly
    // between the two and so fits. The variables are 64 bits wide because the sum of the ends
    // passes 31 bits; the first middle is (1 + 2^31) / 2 = 2^30.
    std::int64_t accepted = 1, refused = std::int64_t{INT_MAX} + 1;
    while (refused - accepted > 1) {
      const std::int64_t middle = (accepted + refused) / 2;
      (query(static_cast<int>(middle), &size) == vyxStsOk ? accepted : refused) = middle;
    }
    // Asked again because size holds whatever the last successful probe stored, and that need not
    // have been the largest order if refusals followed.
    ASSERT_EQ(query(static_cast<int>(accepted), &size), vyxStsOk) << name;
    EXPECT_GT(size, 0) << name;
    int smaller = 0;
    // The order just below the largest must work as well, so this line also requires the largest
    // to be at least 2. Comparing the two sizes shows that the size hasn't wrapped to a small
    // value at the top of the range.
    ASSERT_EQ(query(static_cast<int>(accepted - 1), &smaller), vyxStsOk) << name;
    EXPECT_LE(smaller, size) << name;
    // Orders above the largest, from one past it in 4096 steps.
    const std::int64_t step = std::max<std::int64_t>(1, (INT_MAX - accepted) / 4096);
    // The counter is 64 bits wide, so adding the step near INT_MAX passes the end of the loop
    // instead of overflowing.
    for (std::int64_t order = accepted + 1; order <= INT_MAX; order += step) {
      int untouchedSize = -7;
      ASSERT_EQ(query(static_cast<int>(order), &untouchedSize), vyxStsBadIIROrder)
          << name << " " << order << " above " << accepted;
      ASSERT_EQ(untouchedSize, -7) << name << " " << order;
    }
  }
}

// ---- Hints that pick no path of their own ----

// The bytes that a call writes with one hint.
struct HintRow {
  std::string name;
  std::function<std::vector<std::uint8_t>(int)> call;
};

// R is the result type and Len the length type, both deduced, so one helper serves sums, means and
// deviations with a plain or a long length. The 45 elements go past a vector and leave a tail.
template <class E, class R, class Len>
HintRow sumRow(const char* name, VyxStatus (*f)(const E*, Len, R*, VyxsAlgHint)) {
  return {name, [f, name](int hint) {
            Fenced<E> src(2 * kLen + 3);
            // Treats the source as a run of floats, so a complex element gets two parts: 45 values
            // for 32f and 90 for 32fc. The fractions 1/3, 1/4, 1/5 and so on are mostly inexact in
            // binary, which makes the rounding depend on the order and precision of the additions.
            // A hint that chose another path could then show in the last bits.
            float* parts = reinterpret_cast<float*>(src.data());
            for (std::size_t k = 0; k < src.size() * sizeof(E) / sizeof(float); ++k)
              parts[k] = 1.0f / static_cast<float>(k + 3);
            Fenced<R> result(1);
            EXPECT_EQ(f(src.data(), static_cast<Len>(src.size()), result.data(),
                        static_cast<VyxsAlgHint>(hint)),
                      vyxStsOk)
                << name << " hint " << hint;
            return bytesOf(result);
          }};
}

// M is the type of the magnitude and F that of frequency and phase, since the integer tones still
// take a floating-point phase. The function receives the phase by pointer, so it is an output as
// well as an input.
template <class E, class M, class F>
HintRow toneRow(const char* name, VyxStatus (*f)(E*, int, M, F, F*, VyxsAlgHint)) {
  return {name, [f, name](int hint) {
            constexpr int kSamples = 2100;  // past a block of the fast path
            Fenced<E> dst(kSamples);
            Fenced<F> phase(1);
            // Set again for every call, because the function may update it. Starting from a phase
            // left by the previous hint would change the samples for a reason that has nothing to
            // do with the hint.
            phase[0] = F(0.75);
            EXPECT_EQ(f(dst.data(), kSamples, M(1000), F(0.1), phase.data(),
                        static_cast<VyxsAlgHint>(hint)),
                      vyxStsOk)
                << name << " hint " << hint;
            std::vector<std::uint8_t> bytes = bytesOf(dst);
            // Appends the phase after the samples, so that two hints must also agree on the phase
            // handed on to a following call.
            bytes.insert(bytes.end(), phase.rawBytes().begin(), phase.rawBytes().end());
            return bytes;
          }};
}

TEST(HintLimits, EveryHintButFastTakesTheDefaultPath) {
  const std::vector<HintRow> rows = {
      sumRow("vyxsSum_32f", vyxsSum_32f),       sumRow("vyxsSum_32f_L", vyxsSum_32f_L),
      sumRow("vyxsSum_32fc", vyxsSum_32fc),     sumRow("vyxsSum_32fc_L", vyxsSum_32fc_L),
      sumRow("vyxsMean_32f", vyxsMean_32f),     sumRow("vyxsMean_32f_L", vyxsMean_32f_L),
      sumRow("vyxsMean_32fc", vyxsMean_32fc),   sumRow("vyxsMean_32fc_L", vyxsMean_32fc_L),
      sumRow("vyxsStdDev_32f", vyxsStdDev_32f), toneRow("vyxsTone_16s", vyxsTone_16s),
      toneRow("vyxsTone_16sc", vyxsTone_16sc),  toneRow("vyxsTone_32f", vyxsTone_32f),
      toneRow("vyxsTone_32fc", vyxsTone_32fc),  toneRow("vyxsTone_64f", vyxsTone_64f),
      toneRow("vyxsTone_64fc", vyxsTone_64fc)};
  for (const HintRow& row : rows) {
    // The default result is recorded once per row and compared with each of the other hints. The
    // sweep leaves out 1, so it makes no claim about what that hint gives.
    const std::vector<std::uint8_t> byDefault = row.call(vyxHintDefault);
    for (const int hint : {INT_MIN, INT_MIN + 1, -1, 2, 3, INT_MAX - 1, INT_MAX})
      EXPECT_EQ(row.call(hint), byDefault) << row.name << " hint " << hint;
  }
}

// ---- Size queries: the data type ----

// A size query for one data type. A refusal leaves the size as the header says: untouched, or
// 0 where the query stores 0 before it judges the type.
template <class Size, class Query>
RefusalRow typeRow(const char* name, Size leftByRefusal, Query query) {
  return {name, [leftByRefusal, query](int type) {
            // Preset to -7, which tells the two kinds of refusal apart: a size left alone stays
            // -7, and a query that clears it first leaves 0. The caller states which of the two it
            // expects, and Refused reports whether that came true.
            Size size = -7;
            const VyxStatus status = query(type, &size);
            return Refused{status, size == leftByRefusal};
          }};
}

TEST(TypeLimits, DataTypesThatAQueryDoesNotServeAreRefused) {
  // The type travels as an int up to the call, as a C caller passes it.
  const auto as = [](int type) { return static_cast<VyxsDataType>(type); };
  // The value expected after a refusal also fixes the type of the size variable: a plain 0 or -7
  // makes it an int, VyxLen64{0} and Vyx64s{-7} make it the wide type that the query writes. One
  // list of types goes to all rows, so a type that any of these queries serves can't be in it.
  expectRefused(
      {typeRow("vyxsConvolveGetBufferSize", 0,
               [&](int t, int* s) { return vyxsConvolveGetBufferSize(9, 70, as(t), kAuto, s); }),
       typeRow(
           "vyxsAutoCorrNormGetBufferSize", 0,
           [&](int t, int* s) { return vyxsAutoCorrNormGetBufferSize(70, 70, as(t), kFFT, s); }),
       typeRow("vyxsCrossCorrNormGetBufferSize", 0,
               [&](int t, int* s) {
                 return vyxsCrossCorrNormGetBufferSize(9, 70, 70, -4, as(t), kAuto, s);
               }),
       typeRow("vyxsSortRadixGetBufferSize", 0,
               [&](int t, int* s) { return vyxsSortRadixGetBufferSize(kLen, as(t), s); }),
       typeRow("vyxsSortRadixIndexGetBufferSize", 0,
               [&](int t, int* s) { return vyxsSortRadixIndexGetBufferSize(kLen, as(t), s); }),
       typeRow("vyxsSortRadixGetBufferSize_L", VyxLen64{0},
               [&](int t, VyxLen64* s) { return vyxsSortRadixGetBufferSize_L(kLen, as(t), s); }),
       typeRow(
           "vyxsSortRadixIndexGetBufferSize_L", VyxLen64{0},
           [&](int t, VyxLen64* s) { return vyxsSortRadixIndexGetBufferSize_L(kLen, as(t), s); }),
       typeRow("vyxsFilterMedianGetBufferSize", -7,
               [&](int t, int* s) { return vyxsFilterMedianGetBufferSize(5, as(t), s); }),
       typeRow("vyxsWTFwdGetSize", -7,
               [&](int t, int* s) { return vyxsWTFwdGetSize(as(t), 4, 0, 4, 0, s); }),
       typeRow("vyxsWTInvGetSize", -7,
               [&](int t, int* s) { return vyxsWTInvGetSize(as(t), 4, 0, 4, 0, s); }),
       // Both sizes into one int: a refusal writes neither.
       typeRow("vyxsFIRSRGetSize", -7,
               [&](int t, int* s) { return vyxsFIRSRGetSize(5, as(t), s, s); }),
       typeRow("vyxsFIRMRGetSize", -7,
               [&](int t, int* s) { return vyxsFIRMRGetSize(5, 2, 3, as(t), s, s); }),
       typeRow("vyxsTopKGetBufferSize", Vyx64s{-7},
               [&](int t, Vyx64s* s) {
                 return vyxsTopKGetBufferSize(kLen, 3, as(t), vyxHintDefault, s);
               })},
      {INT_MIN, INT_MIN + 1, -1, 0, 2, 3, 21, 256, INT_MAX - 1, INT_MAX},
      vyxStsDataTypeUnsupported);
}

// ---- Hints that are refused ----

template <class T>
using TopK = VyxStatus (*)(const T*, Vyx64s, Vyx64s, VyxLen64, T*, Vyx64s*, VyxLen64, VyxsAlgHint,
                           Vyx8u*);

// A refusal must leave all three outputs alone: the values, their indices and the work buffer. The
// other arguments describe a valid selection of 3 out of 21 elements, so the hint is the only
// reason to refuse.
template <class T>
RefusalRow topKRow(const char* name, TopK<T> f) {
  return {name, [f](int hint) {
            Fenced<T> src(kLen), values(3);
            Fenced<Vyx64s> indices(3);
            Fenced<Vyx8u> buffer(4096);
            return Refused{f(src.data(), 0, sizeof(T), kLen, values.data(), indices.data(), 3,
                             static_cast<VyxsAlgHint>(hint), buffer.data()),
                           untouched(values) && untouched(indices) && untouched(buffer)};
          }};
}

// Unlike the sums and tones, these functions judge the hint: -1 and 3 border the accepted range.
// The value 256 has a zero low byte, so it would pass if the function looked at that byte alone.
// The size query and the selection itself must agree on this.
TEST(HintLimits, TopKRefusesHintsAboveTwo) {
  expectRefused({{"vyxsTopKGetBufferSize",
                  [](int hint) {
                    Fenced<Vyx64s> size(1);
                    return Refused{
                        vyxsTopKGetBufferSize(kLen, 3, vyxDataType32f,
                                              static_cast<VyxsAlgHint>(hint), size.data()),
                        untouched(size)};
                  }},
                 topKRow("vyxsTopK_32f", vyxsTopK_32f),
                 topKRow("vyxsTopK_32s", vyxsTopK_32s)},
                {INT_MIN, INT_MIN + 1, -1, 3, 256, INT_MAX - 1, INT_MAX}, vyxStsBadArg);
}

// ---- Transform objects: any hint ----

// A call that must succeed with every hint.
struct AcceptingRow {
  std::string name;
  std::function<VyxStatus(int)> call;
};

// Turns sizes into the byte vector that HintRow returns, so they go through the same comparison as
// sample data. The bytes are in the machine's own order, which is enough because both sides come
// from the same run.
std::vector<std::uint8_t> bytesOfSizes(const int* sizes, std::size_t count) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(sizes);
  return {bytes, bytes + count * sizeof(int)};
}

using TransformSizes = VyxStatus (*)(int, int, VyxsAlgHint, int*, int*, int*);

// An FFT order or a DFT length, the unscaled flag, and the three sizes.
HintRow transformSizeRow(const char* name, TransformSizes getSize, int size) {
  // The sizes start at -7, so one that the query failed to write has a fixed value in the result
  // instead of whatever was on the stack. The comparison then gives the same outcome in each run.
  return {name, [=](int hint) {
            int sizes[3] = {-7, -7, -7};
            EXPECT_EQ(getSize(size, vyxScaleNone, static_cast<VyxsAlgHint>(hint), &sizes[0],
                              &sizes[1], &sizes[2]),
                      vyxStsOk)
                << name << " hint " << hint;
            return bytesOfSizes(sizes, 3);
          }};
}

// Starts from zeros, so a size that the query doesn't store reads as 0 and is raised to one byte
// by ObjectMemory.
std::array<int, 3> defaultSizes(TransformSizes getSize, int size) {
  std::array<int, 3> sizes = {};
  EXPECT_EQ(getSize(size, vyxScaleNone, vyxHintDefault, &sizes[0], &sizes[1], &sizes[2]), vyxStsOk);
  return sizes;
}

// The object and its initialisation buffer as the default hint sizes them.
struct ObjectMemory {
  // sizes has to be declared before spec and init: members are initialised in declaration order,
  // and the other two read it in their initialisers. Moved below them, it would be read before the
  // constructor had filled it.
  ObjectMemory(TransformSizes getSize, int size) : sizes(defaultSizes(getSize, size)) {}
  std::array<int, 3> sizes;
  // At least one byte, so that data() points into a real array even when the query answers 0.
  // Otherwise the array is as large as the default hint says and no larger, so an Init that needed
  // more room under another hint would run into the guard page.
  Fenced<Vyx8u> spec{static_cast<std::size_t>(std::max(sizes[0], 1))};
  Fenced<Vyx8u> init{static_cast<std::size_t>(std::max(sizes[1], 1))};
};

// Order 5 is a transform of 32 points. The memory is sized for the default hint whatever hint Init
// receives, which tests that the default sizes are enough for all of them.
template <class Spec>
AcceptingRow fftInitRow(const char* name, TransformSizes getSize,
                        VyxStatus (*init)(Spec**, int, int, VyxsAlgHint, Vyx8u*, Vyx8u*)) {
  return {name, [=](int hint) {
            const ObjectMemory memory(getSize, 5);
            // Init reports the object through this pointer. It refers to memory that is released
            // when the lambda returns, so the row passes on the status and drops the pointer.
            Spec* object = nullptr;
            return init(&object, 5, vyxScaleNone, static_cast<VyxsAlgHint>(hint),
                        memory.spec.data(), memory.init.data());
          }};
}

// Takes the object as plain bytes, without a pointer to receive its address, so this helper needs
// no Spec type. A length of 12 is not a power of two, unlike the FFT rows above.
AcceptingRow dftInitRow(const char* name, TransformSizes getSize,
                        VyxStatus (*init)(int, int, VyxsAlgHint, Vyx8u*, Vyx8u*)) {
  return {name, [=](int hint) {
            const ObjectMemory memory(getSize, 12);
            return init(12, vyxScaleNone, static_cast<VyxsAlgHint>(hint), memory.spec.data(),
                        memory.init.data());
          }};
}

HintRow dctSizeRow(const char* name, VyxStatus (*getSize)(int, VyxsAlgHint, int*, int*, int*)) {
  return {name, [=](int hint) {
            int sizes[3] = {-7, -7, -7};
            EXPECT_EQ(getSize(36, static_cast<VyxsAlgHint>(hint), &sizes[0], &sizes[1], &sizes[2]),
                      vyxStsOk)
                << name << " hint " << hint;
            return bytesOfSizes(sizes, 3);
          }};
}

// The buffers have a fixed 64 KiB each and don't come from the size query, so these rows test that
// Init accepts the hint, not that the reported sizes are enough.
template <class Spec>
AcceptingRow dctInitRow(const char* name,
                        VyxStatus (*init)(Spec**, int, VyxsAlgHint, Vyx8u*, Vyx8u*)) {
  return {name, [=](int hint) {
            Fenced<Vyx8u> spec(1 << 16), buffer(1 << 16);
            Spec* object = nullptr;
            return init(&object, 36, static_cast<VyxsAlgHint>(hint), spec.data(), buffer.data());
          }};
}

HintRow hilbertSizeRow(const char* name, VyxStatus (*getSize)(int, VyxsAlgHint, int*, int*)) {
  return {name, [=](int hint) {
            int sizes[2] = {-7, -7};
            EXPECT_EQ(getSize(100, static_cast<VyxsAlgHint>(hint), &sizes[0], &sizes[1]), vyxStsOk)
                << name << " hint " << hint;
            return bytesOfSizes(sizes, 2);
          }};
}

// This Init takes the address of the object directly instead of returning one, hence the cast of
// the raw buffer to Spec. As with the cosine transforms, the two 64 KiB buffers are independent of
// the size query.
template <class Spec>
AcceptingRow hilbertInitRow(const char* name, VyxStatus (*init)(int, VyxsAlgHint, Spec*, Vyx8u*)) {
  return {name, [=](int hint) {
            Fenced<Vyx8u> spec(1 << 16), buffer(1 << 16);
            return init(100, static_cast<VyxsAlgHint>(hint), reinterpret_cast<Spec*>(spec.data()),
                        buffer.data());
          }};
}

// Half-precision FFT Init leaves flush-to-zero and denormals-are-zero on: the fixture gives the
// tests after this one the environment back.
class ObjectHintLimits : public vyx::test::FpEnvironmentTest {};

// First checks that the hint doesn't alter any size, then that each Init succeeds with it.
// Together this means memory sized under one hint also suits an Init called with another.
TEST_F(ObjectHintLimits, TransformObjectsTakeAnyHintAndSizeAsForTheDefault) {
  // Includes the small values 1, 2 and 3, so no hint is exempt here, in contrast to the sums,
  // tones and resamplers, where one value is left out.
  const std::vector<int> hints = {INT_MIN, INT_MIN + 1, -1, 1, 2, 3, 256, INT_MAX - 1, INT_MAX};
  const std::vector<HintRow> sizes = {
      transformSizeRow("vyxsFFTGetSize_C_32fc", vyxsFFTGetSize_C_32fc, 5),
      transformSizeRow("vyxsFFTGetSize_C_32f", vyxsFFTGetSize_C_32f, 5),
      transformSizeRow("vyxsFFTGetSize_R_32f", vyxsFFTGetSize_R_32f, 5),
      transformSizeRow("vyxsFFTGetSize_C_64fc", vyxsFFTGetSize_C_64fc, 5),
      transformSizeRow("vyxsFFTGetSize_C_64f", vyxsFFTGetSize_C_64f, 5),
      transformSizeRow("vyxsFFTGetSize_R_64f", vyxsFFTGetSize_R_64f, 5),
      transformSizeRow("vyxsFFTGetSize_C_16fc", vyxsFFTGetSize_C_16fc, 5),
      transformSizeRow("vyxsDFTGetSize_C_32fc", vyxsDFTGetSize_C_32fc, 12),
      transformSizeRow("vyxsDFTGetSize_C_32f", vyxsDFTGetSize_C_32f, 12),
      transformSizeRow("vyxsDFTGetSize_R_32f", vyxsDFTGetSize_R_32f, 12),
      transformSizeRow("vyxsDFTGetSize_C_64fc", vyxsDFTGetSize_C_64fc, 12),
      transformSizeRow("vyxsDFTGetSize_C_64f", vyxsDFTGetSize_C_64f, 12),
      transformSizeRow("vyxsDFTGetSize_R_64f", vyxsDFTGetSize_R_64f, 12),
      transformSizeRow("vyxsDFTGetSize_C_16fc", vyxsDFTGetSize_C_16fc, 12),
      dctSizeRow("vyxsDCTFwdGetSize_32f", vyxsDCTFwdGetSize_32f),
      dctSizeRow("vyxsDCTInvGetSize_32f", vyxsDCTInvGetSize_32f),
      dctSizeRow("vyxsDCTFwdGetSize_64f", vyxsDCTFwdGetSize_64f),
      dctSizeRow("vyxsDCTInvGetSize_64f", vyxsDCTInvGetSize_64f),
      hilbertSizeRow("vyxsHilbertGetSize_32f32fc", vyxsHilbertGetSize_32f32fc),
      hilbertSizeRow("vyxsHilbertGetSize_64f64fc", vyxsHilbertGetSize_64f64fc)};
  for (const HintRow& row : sizes) {
    const std::vector<std::uint8_t> byDefault = row.call(vyxHintDefault);
    for (const int hint : hints) EXPECT_EQ(row.call(hint), byDefault) << row.name << " " << hint;
  }
  // Each FFT and DFT Init is paired with the size query for the same transform and type, because
  // the helper sizes its memory from that query. A mismatched pair would give Init memory of the
  // wrong size.
  const std::vector<AcceptingRow> inits = {
      fftInitRow("vyxsFFTInit_C_32fc", vyxsFFTGetSize_C_32fc, vyxsFFTInit_C_32fc),
      fftInitRow("vyxsFFTInit_C_32f", vyxsFFTGetSize_C_32f, vyxsFFTInit_C_32f),
      fftInitRow("vyxsFFTInit_R_32f", vyxsFFTGetSize_R_32f, vyxsFFTInit_R_32f),
      fftInitRow("vyxsFFTInit_C_64fc", vyxsFFTGetSize_C_64fc, vyxsFFTInit_C_64fc),
      fftInitRow("vyxsFFTInit_C_64f", vyxsFFTGetSize_C_64f, vyxsFFTInit_C_64f),
      fftInitRow("vyxsFFTInit_R_64f", vyxsFFTGetSize_R_64f, vyxsFFTInit_R_64f),
      fftInitRow("vyxsFFTInit_C_16fc", vyxsFFTGetSize_C_16fc, vyxsFFTInit_C_16fc),
      dftInitRow("vyxsDFTInit_C_32fc", vyxsDFTGetSize_C_32fc, vyxsDFTInit_C_32fc),
      dftInitRow("vyxsDFTInit_C_32f", vyxsDFTGetSize_C_32f, vyxsDFTInit_C_32f),
      dftInitRow("vyxsDFTInit_R_32f", vyxsDFTGetSize_R_32f, vyxsDFTInit_R_32f),
      dftInitRow("vyxsDFTInit_C_64fc", vyxsDFTGetSize_C_64fc, vyxsDFTInit_C_64fc),
      dftInitRow("vyxsDFTInit_C_64f", vyxsDFTGetSize_C_64f, vyxsDFTInit_C_64f),
      dftInitRow("vyxsDFTInit_R_64f", vyxsDFTGetSize_R_64f, vyxsDFTInit_R_64f),
      dftInitRow("vyxsDFTInit_C_16fc", vyxsDFTGetSize_C_16fc, vyxsDFTInit_C_16fc),
      dctInitRow("vyxsDCTFwdInit_32f", vyxsDCTFwdInit_32f),
      dctInitRow("vyxsDCTInvInit_32f", vyxsDCTInvInit_32f),
      dctInitRow("vyxsDCTFwdInit_64f", vyxsDCTFwdInit_64f),
      dctInitRow("vyxsDCTInvInit_64f", vyxsDCTInvInit_64f),
      hilbertInitRow("vyxsHilbertInit_32f32fc", vyxsHilbertInit_32f32fc),
      hilbertInitRow("vyxsHilbertInit_64f64fc", vyxsHilbertInit_64f64fc)};
  // Only the status is compared. The contents of the objects are not, so the test doesn't claim
  // that they are identical under every hint.
  for (const AcceptingRow& row : inits)
    for (const int hint : hints) EXPECT_EQ(row.call(hint), vyxStsOk) << row.name << " " << hint;
}

// ---- Resamplers: every hint but the precise one ----

// The size query's answers and the state that Init lays out, always at the same address, so
// that the pointers it holds into itself compare too.
template <class State>
HintRow arbitraryResamplerRow(const char* name,
                              VyxStatus (*getSize)(Vyx32f, int, int*, VyxsAlgHint),
                              VyxStatus (*init)(Vyx32f, int, Vyx32f, Vyx32f, State*, VyxsAlgHint)) {
  // Held through a shared_ptr because std::function copies its callable: all copies of the row
  // then refer to the same block. A block allocated inside the lambda could move between calls and
  // change any stored addresses.
  const auto memory = std::make_shared<Fenced<Vyx8u>>(1 << 12);
  return {name, [=](int hint) {
            int size = -7;
            EXPECT_EQ(getSize(4, 16, &size, static_cast<VyxsAlgHint>(hint)), vyxStsOk)
                << name << " hint " << hint;
            // The block is reused, so it has to be filled again before each Init. Otherwise bytes
            // that Init leaves alone would still hold the state written by the previous hint, and
            // a shorter state could pass as equal to a longer one.
            std::ranges::fill(memory->span(), kJunk);
            EXPECT_EQ(init(4, 16, 0.9f, 8, reinterpret_cast<State*>(memory->data()),
                           static_cast<VyxsAlgHint>(hint)),
                      vyxStsOk)
                << name << " hint " << hint;
            std::vector<std::uint8_t> bytes = bytesOfSizes(&size, 1);
            // Compares the whole block and not just the reported size, so a hint that made Init
            // write further than the default would be noticed too.
            bytes.insert(bytes.end(), memory->rawBytes().begin(), memory->rawBytes().end());
            return bytes;
          }};
}

template <class State>
HintRow fixedResamplerRow(const char* name,
                          VyxStatus (*getSize)(int, int, int, int*, int*, int*, VyxsAlgHint),
                          VyxStatus (*init)(int, int, int, float, float, State*, VyxsAlgHint)) {
  // As in the helper above, one block at one address serves all calls of the row, and each call
  // fills it with junk again. The fixed-ratio query reports three numbers, all of which must be
  // the same for every hint.
  const auto memory = std::make_shared<Fenced<Vyx8u>>(1 << 12);
  return {name, [=](int hint) {
            int sizes[3] = {-7, -7, -7};
            EXPECT_EQ(
                getSize(5, 3, 9, &sizes[0], &sizes[1], &sizes[2], static_cast<VyxsAlgHint>(hint)),
                vyxStsOk)
                << name << " hint " << hint;
            std::ranges::fill(memory->span(), kJunk);
            EXPECT_EQ(init(5, 3, 9, 0.8f, 6.0f, reinterpret_cast<State*>(memory->data()),
                           static_cast<VyxsAlgHint>(hint)),
                      vyxStsOk)
                << name << " hint " << hint;
            // The three sizes come first and the state after them, so a hint that changes either
            // part fails the same comparison.
            std::vector<std::uint8_t> bytes = bytesOfSizes(sizes, 3);
            bytes.insert(bytes.end(), memory->rawBytes().begin(), memory->rawBytes().end());
            return bytes;
          }};
}

TEST(HintLimits, ResamplersTakeEveryHintButPreciseAsTheDefault) {
  const std::vector<HintRow> rows = {
      arbitraryResamplerRow("vyxsResamplePolyphase 32f", vyxsResamplePolyphaseGetSize_32f,
                            vyxsResamplePolyphaseInit_32f),
      arbitraryResamplerRow("vyxsResamplePolyphase 16s", vyxsResamplePolyphaseGetSize_16s,
                            vyxsResamplePolyphaseInit_16s),
      fixedResamplerRow("vyxsResamplePolyphaseFixed 32f", vyxsResamplePolyphaseFixedGetSize_32f,
                        vyxsResamplePolyphaseFixedInit_32f),
      fixedResamplerRow("vyxsResamplePolyphaseFixed 16s", vyxsResamplePolyphaseFixedGetSize_16s,
                        vyxsResamplePolyphaseFixedInit_16s)};
  for (const HintRow& row : rows) {
    const std::vector<std::uint8_t> byDefault = row.call(vyxHintDefault);
    // The sweep omits 2 and so claims nothing about it. The value 1 is included: here it must give
    // the default state, whereas the sums and tones leave it out.
    for (const int hint : {INT_MIN, INT_MIN + 1, -1, 1, 3, 256, INT_MAX - 1, INT_MAX})
      EXPECT_EQ(row.call(hint), byDefault) << row.name << " hint " << hint;
  }
}

}  // namespace
