// The half-precision FFT and DFT objects and the direct DFT, on both roads: sizes, statuses and
// their order, and transforms of every native length and order, both directions, in place and
// not, against a long double reference, in fenced memory of exactly the reported sizes.
//
// The exports take the processor's road; the entries of the other road are called as their
// templates. In the portable build the exports run the half-precision kernels over the model.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <random>
#include <vector>

#include "elem/dispatch.h"
#include "fft_reference.h"
#include "half_test_support.h"
#include "support/compare.h"
#include "support/fenced.h"
#include "transform/fp16/half_objects.h"
#include "transform/fp16/kernels.h"
#include "vyxs/convert.h"
#include "vyxs/transform.h"

namespace vyx::test {
namespace {

namespace half = transform::half;

constexpr int kFlags[] = {vyxScaleFwdByN, vyxScaleInvByN, vyxScaleBySqrtN, vyxScaleNone};

// One road's entries, the exports among them.
struct FftRoad {
  const char* name;
  VyxStatus (*getSize)(int, int, VyxsAlgHint, int*, int*, int*);
  VyxStatus (*init)(VyxsFFTSpec_C_16fc**, int, int, VyxsAlgHint, Vyx8u*, Vyx8u*);
  VyxStatus (*compute[2])(const Vyx16fc*, Vyx16fc*, const VyxsFFTSpec_C_16fc*, Vyx8u*);
};
struct DftRoad {
  const char* name;
  VyxStatus (*getSize)(int, int, VyxsAlgHint, int*, int*, int*);
  VyxStatus (*init)(int, int, VyxsAlgHint, Vyx8u*, Vyx8u*);
  VyxStatus (*compute[2])(const Vyx16fc*, Vyx16fc*, const VyxsDFTSpec_C_16fc*, Vyx8u*);
  VyxStatus (*direct[2])(const Vyx16fc*, Vyx16fc*, int);
};

constexpr FftRoad kFftExports{"exports",
                              vyxsFFTGetSize_C_16fc,
                              vyxsFFTInit_C_16fc,
                              {vyxsFFTFwd_CToC_16fc, vyxsFFTInv_CToC_16fc}};
template <bool kHalf>
constexpr FftRoad kFftRoad{kHalf ? "half-precision road" : "single-precision road",
                           half::fftGetSize<kHalf>,
                           half::fftInit<kHalf>,
                           {half::fftCompute<kHalf, false>, half::fftCompute<kHalf, true>}};
constexpr DftRoad kDftExports{"exports",
                              vyxsDFTGetSize_C_16fc,
                              vyxsDFTInit_C_16fc,
                              {vyxsDFTFwd_CToC_16fc, vyxsDFTInv_CToC_16fc},
                              {vyxsDFTFwd_Direct_CToC_16fc, vyxsDFTInv_Direct_CToC_16fc}};
template <bool kHalf>
constexpr DftRoad kDftRoad{kHalf ? "half-precision road" : "single-precision road",
                           half::dftGetSize<kHalf>,
                           half::dftInit<kHalf>,
                           {half::dftCompute<kHalf, false>, half::dftCompute<kHalf, true>},
                           {half::dftDirect<kHalf, false>, half::dftDirect<kHalf, true>}};

// The roads that run here: the exports, and the other road, the half-precision one in the native
// build only where the processor has the instructions or the trap handler serves them.
std::vector<FftRoad> fftRoads() {
  if (half::halfArithmetic()) return {kFftExports, kFftRoad<false>};
  if (halfRoadRuns()) return {kFftExports, kFftRoad<true>};
  return {kFftExports};
}
std::vector<DftRoad> dftRoads() {
  if (half::halfArithmetic()) return {kDftExports, kDftRoad<false>};
  if (halfRoadRuns()) return {kDftExports, kDftRoad<true>};
  return {kDftExports};
}

// n complex halves uniform in [-1, 1], rounded to nearest.
std::vector<Vyx16fc> uniformHalves(std::int64_t n, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  std::uniform_real_distribution<float> uniform(-1.0f, 1.0f);
  std::vector<float> values(2 * n);
  for (auto& v : values) v = uniform(random);
  std::vector<Vyx16fc> halves(n);
  EXPECT_EQ(
      vyxsConvert_32f16f(values.data(), &halves[0].re, static_cast<int>(2 * n), vyxRoundNearest),
      vyxStsOk);
  return halves;
}

std::vector<Wide> widened(const Vyx16fc* x, std::int64_t n) {
  std::vector<Wide> r(n);
  for (std::int64_t i = 0; i < n; ++i) r[i] = {halfValue(x[i].re), halfValue(x[i].im)};
  return r;
}

// ||result - reference|| / ||reference||, over complex values.
long double relativeRms(const Vyx16fc* result, const std::vector<Wide>& reference) {
  long double difference = 0, norm = 0;
  for (std::size_t i = 0; i < reference.size(); ++i) {
    difference += std::norm(Wide{halfValue(result[i].re), halfValue(result[i].im)} - reference[i]);
    norm += std::norm(reference[i]);
  }
  return std::sqrt(difference / norm);
}

// The scale of a direction under a flag.
long double scaleOf(int flag, bool inverse, std::int64_t n) {
  if (flag == vyxScaleBySqrtN) return 1 / std::sqrt(static_cast<long double>(n));
  if (flag == (inverse ? vyxScaleInvByN : vyxScaleFwdByN)) return 1 / static_cast<long double>(n);
  return 1;
}

// Room for a reported size, flush against a guard page; null for a size of 0.
struct Buffer {
  explicit Buffer(int bytes) : fenced(bytes > 0 ? bytes : 1) {}
  Vyx8u* data(int bytes) const { return bytes > 0 ? fenced.data() : nullptr; }
  Fenced<Vyx8u> fenced;
};

// ---- Sizes and statuses ----

TEST_F(HalfTransformTest, FftSizesFollowTheRoad) {
  for (const FftRoad& road : fftRoads()) {
    SCOPED_TRACE(road.name);
    const bool halfRoad = road.getSize == half::fftGetSize<true> ||
                          (road.getSize == vyxsFFTGetSize_C_16fc && half::halfArithmetic());
    for (int order : {0, 1, 2, 7, 8, 12, 13, 16, 27}) {
      SCOPED_TRACE(order);
      int spec = -1, init = -1, work = -1;
      ASSERT_EQ(road.getSize(order, vyxScaleInvByN, vyxHintDefault, &spec, &init, &work), vyxStsOk);
      if (halfRoad && order >= 2 && order <= 12) {
        EXPECT_EQ(spec, 136);
        EXPECT_EQ(init, 0);
        EXPECT_EQ(work, 0);
        continue;
      }
      int single[3];
      ASSERT_EQ(vyxsFFTGetSize_C_32fc(order, vyxScaleInvByN, vyxHintDefault, &single[0], &single[1],
                                      &single[2]),
                vyxStsOk);
      EXPECT_EQ(spec, single[0] + 24);
      EXPECT_EQ(init, single[1]);
      EXPECT_EQ(work, single[2] + (8 << order));
    }
  }
  // A C caller may pass any hint: the exports take one outside the enumerators too.
  for (int order : {5, 13}) {
    int sizes[3], plain[3];
    ASSERT_EQ(vyxsFFTGetSize_C_16fc(order, 8, static_cast<VyxsAlgHint>(INT_MAX), &sizes[0],
                                    &sizes[1], &sizes[2]),
              vyxStsOk);
    ASSERT_EQ(vyxsFFTGetSize_C_16fc(order, 8, vyxHintDefault, &plain[0], &plain[1], &plain[2]),
              vyxStsOk);
    EXPECT_TRUE(std::equal(sizes, sizes + 3, plain));
    std::vector<Vyx8u> spec(sizes[0]), init(sizes[1]);
    VyxsFFTSpec_C_16fc* object = nullptr;
    EXPECT_EQ(vyxsFFTInit_C_16fc(&object, order, 8, static_cast<VyxsAlgHint>(INT_MIN), spec.data(),
                                 init.data()),
              vyxStsOk);
  }
}

TEST_F(HalfTransformTest, FftRefusalsComeInOrderAndWriteNothing) {
  for (const FftRoad& road : fftRoads()) {
    SCOPED_TRACE(road.name);
    int spec = -1, init = -1, work = -1;
    auto unwritten = [&] { return spec == -1 && init == -1 && work == -1; };
    EXPECT_EQ(road.getSize(31, 3, vyxHintDefault, nullptr, &init, &work), vyxStsNullPointer);
    EXPECT_EQ(road.getSize(5, 8, vyxHintDefault, &spec, &init, nullptr), vyxStsNullPointer);
    for (int order : {31, -1, INT_MIN, INT_MAX})
      EXPECT_EQ(road.getSize(order, 3, vyxHintDefault, &spec, &init, &work),
                vyxStsBadTransformOrder);
    for (int flag : {0, 3, 5, 16, INT_MIN, INT_MAX})
      EXPECT_EQ(road.getSize(4, flag, vyxHintDefault, &spec, &init, &work), vyxStsBadTransformFlag);
    // The single-precision object refuses these, and its refusal stands.
    EXPECT_EQ(road.getSize(29, 1, vyxHintDefault, &spec, &init, &work), vyxStsBadTransformOrder);
    EXPECT_EQ(road.getSize(30, 1, vyxHintDefault, &spec, &init, &work), vyxStsBadTransformOrder);
    EXPECT_EQ(road.getSize(28, 1, vyxHintDefault, &spec, &init, &work), vyxStsGeneralFailure);
    EXPECT_TRUE(unwritten());

    VyxsFFTSpec_C_16fc* object = nullptr;
    alignas(64) Vyx8u memory[256] = {};
    EXPECT_EQ(road.init(nullptr, 4, 1, vyxHintDefault, memory, nullptr), vyxStsNullPointer);
    EXPECT_EQ(road.init(&object, 4, 1, vyxHintDefault, nullptr, nullptr), vyxStsNullPointer);
    EXPECT_EQ(road.init(&object, 31, 3, vyxHintDefault, memory, nullptr), vyxStsBadTransformOrder);
    EXPECT_EQ(road.init(&object, INT_MIN, 1, vyxHintDefault, memory, nullptr),
              vyxStsBadTransformOrder);
    EXPECT_EQ(road.init(&object, 4, 3, vyxHintDefault, memory, nullptr), vyxStsBadTransformFlag);
    EXPECT_EQ(object, nullptr);
    EXPECT_TRUE(everyByteIs(memory, 0));
  }
}

// Init switches flush-to-zero and denormals-are-zero on and leaves them, also when the
// single-precision Init then refuses the order; the refusals before it leave them alone.
TEST_F(HalfTransformTest, FftInitLeavesDenormalsOff) {
  for (const FftRoad& road : fftRoads()) {
    SCOPED_TRACE(road.name);
    VyxsFFTSpec_C_16fc* object = nullptr;
    alignas(64) Vyx8u memory[256];
    _mm_setcsr(kDefaultMxcsr);
    EXPECT_EQ(road.init(&object, 4, 3, vyxHintDefault, memory, nullptr), vyxStsBadTransformFlag);
    EXPECT_EQ(_mm_getcsr() & 0x8040U, 0U);
    EXPECT_EQ(road.init(&object, 29, 1, vyxHintDefault, memory, nullptr), vyxStsBadTransformOrder);
    EXPECT_EQ(_mm_getcsr() & 0x8040U, 0x8040U);
    EXPECT_EQ(object, nullptr);
  }
}

TEST_F(HalfTransformTest, DftSizesFollowTheRoad) {
  for (const DftRoad& road : dftRoads()) {
    SCOPED_TRACE(road.name);
    const bool halfRoad = road.getSize == half::dftGetSize<true> ||
                          (road.getSize == vyxsDFTGetSize_C_16fc && half::halfArithmetic());
    for (int length : {1, 7, 12, 50, 1000, 3240, 4096, 100000}) {
      SCOPED_TRACE(length);
      int spec = -1, init = -1, work = -1;
      if (halfRoad && fp16::dftKernel(length, false) != nullptr) {
        // The flag is not looked at on the native road.
        ASSERT_EQ(road.getSize(length, 3, vyxHintDefault, &spec, &init, &work), vyxStsOk);
        EXPECT_EQ(spec, 48);
        EXPECT_EQ(init, 0);
        EXPECT_EQ(work, 0);
        continue;
      }
      ASSERT_EQ(road.getSize(length, vyxScaleFwdByN, vyxHintDefault, &spec, &init, &work),
                vyxStsOk);
      int single[3];
      ASSERT_EQ(vyxsDFTGetSize_C_32fc(length, vyxScaleFwdByN, vyxHintDefault, &single[0],
                                      &single[1], &single[2]),
                vyxStsOk);
      EXPECT_EQ(spec, single[0] + 48);
      EXPECT_EQ(init, single[1]);
      EXPECT_EQ(work, single[2] + 16 * length);
      EXPECT_EQ(road.getSize(length, 3, vyxHintDefault, &spec, &init, &work),
                vyxStsBadTransformFlag);
    }
  }
  // A C caller may pass any hint: the exports take one outside the enumerators too.
  for (int length : {48, 50}) {
    int sizes[3], plain[3];
    ASSERT_EQ(vyxsDFTGetSize_C_16fc(length, 8, static_cast<VyxsAlgHint>(INT_MAX), &sizes[0],
                                    &sizes[1], &sizes[2]),
              vyxStsOk);
    ASSERT_EQ(vyxsDFTGetSize_C_16fc(length, 8, vyxHintDefault, &plain[0], &plain[1], &plain[2]),
              vyxStsOk);
    EXPECT_TRUE(std::equal(sizes, sizes + 3, plain));
    std::vector<Vyx8u> spec(sizes[0]), init(sizes[1] + 1);
    EXPECT_EQ(
        vyxsDFTInit_C_16fc(length, 8, static_cast<VyxsAlgHint>(INT_MIN), spec.data(), init.data()),
        vyxStsOk);
  }
}

// Lengths whose 16 N bytes of copies, or whose single-precision sizes with them, reach 2^31:
// refused, with nothing written, where the sum used to wrap.
TEST_F(HalfTransformTest, DftSizesThatWouldWrapAreRefused) {
  for (const DftRoad& road : dftRoads()) {
    SCOPED_TRACE(road.name);
    for (int length : {1 << 27, 0x7ffffff, 134217689, 100000007}) {
      SCOPED_TRACE(length);
      int single[3];
      const VyxStatus singleStatus = vyxsDFTGetSize_C_32fc(length, vyxScaleNone, vyxHintDefault,
                                                           &single[0], &single[1], &single[2]);
      int spec = -1, init = -1, work = -1;
      const VyxStatus status =
          road.getSize(length, vyxScaleNone, vyxHintDefault, &spec, &init, &work);
      if (singleStatus != vyxStsOk) {
        EXPECT_EQ(status, singleStatus);
      } else {
        const bool fits = single[0] >= 0 && single[2] >= 0 &&
                          std::int64_t{single[2]} + std::int64_t{16} * length <= INT_MAX;
        EXPECT_EQ(status, fits ? vyxStsOk : vyxStsBadSize);
        if (fits) continue;
      }
      EXPECT_EQ(spec, -1);
      EXPECT_EQ(work, -1);
    }
  }
}

TEST_F(HalfTransformTest, DftRefusalsComeInOrder) {
  for (const DftRoad& road : dftRoads()) {
    SCOPED_TRACE(road.name);
    int spec = -1, init = -1, work = -1;
    EXPECT_EQ(road.getSize(0, 3, vyxHintDefault, &spec, nullptr, &work), vyxStsNullPointer);
    for (int length : {0, -1, INT_MIN})
      EXPECT_EQ(road.getSize(length, 3, vyxHintDefault, &spec, &init, &work), vyxStsBadSize);
    EXPECT_EQ(road.getSize(INT_MAX, 1, vyxHintDefault, &spec, &init, &work), vyxStsBadSize);
    EXPECT_TRUE(spec == -1 && init == -1 && work == -1);

    alignas(64) Vyx8u memory[64] = {};
    EXPECT_EQ(road.init(12, 1, vyxHintDefault, nullptr, nullptr), vyxStsNullPointer);
    EXPECT_EQ(road.init(0, 3, vyxHintDefault, memory, nullptr), vyxStsBadSize);
    EXPECT_EQ(road.init(INT_MIN, 1, vyxHintDefault, memory, nullptr), vyxStsBadSize);
    for (int length : {12, 50})
      for (int flag : {0, 3, INT_MAX})
        EXPECT_EQ(road.init(length, flag, vyxHintDefault, memory, nullptr), vyxStsBadTransformFlag);
    EXPECT_TRUE(everyByteIs(memory, 0));

    Vyx16fc x[16] = {};
    for (auto* direct : road.direct) {
      EXPECT_EQ(direct(nullptr, x, 50), vyxStsNullPointer);
      EXPECT_EQ(direct(x, nullptr, 12), vyxStsNullPointer);
      for (int length : {0, 1, 2, 50, 8192, INT_MIN, INT_MAX})
        EXPECT_EQ(direct(x, x, length), vyxStsBadSize);
    }
  }
}

// The computes check the object, then the data, then on the single-precision road the buffer;
// an object of another kind, or one whose Init failed, is refused.
TEST_F(HalfTransformTest, ComputesRefuseWhatTheyCannotUse) {
  Vyx16fc x[4096] = {};
  Vyx8u work[64] = {};
  alignas(64) Vyx8u other[4096] = {};
  VyxsFFTSpec_C_32fc* single = nullptr;
  ASSERT_EQ(vyxsFFTInit_C_32fc(&single, 2, 1, vyxHintDefault, other, nullptr), vyxStsOk);
  for (const FftRoad& road : fftRoads()) {
    SCOPED_TRACE(road.name);
    for (auto* compute : road.compute) {
      EXPECT_EQ(compute(x, x, nullptr, work), vyxStsNullPointer);
      EXPECT_EQ(compute(nullptr, x, reinterpret_cast<const VyxsFFTSpec_C_16fc*>(single), work),
                vyxStsWrongObject);
    }
    for (int order : {2, 13}) {
      int sizes[3];
      ASSERT_EQ(road.getSize(order, 1, vyxHintDefault, &sizes[0], &sizes[1], &sizes[2]), vyxStsOk);
      std::vector<Vyx8u> memory(sizes[0]), init(sizes[1] + 1);
      VyxsFFTSpec_C_16fc* object = nullptr;
      ASSERT_EQ(road.init(&object, order, 1, vyxHintDefault, memory.data(), init.data()), vyxStsOk);
      for (auto* compute : road.compute) {
        EXPECT_EQ(compute(nullptr, x, object, work), vyxStsNullPointer);
        EXPECT_EQ(compute(x, nullptr, object, work), vyxStsNullPointer);
        EXPECT_EQ(compute(x, x, object, nullptr), sizes[2] == 0 ? vyxStsOk : vyxStsNullPointer);
      }
    }
  }
  for (const DftRoad& road : dftRoads()) {
    SCOPED_TRACE(road.name);
    for (auto* compute : road.compute) {
      EXPECT_EQ(compute(x, x, nullptr, work), vyxStsNullPointer);
      EXPECT_EQ(compute(nullptr, x, reinterpret_cast<const VyxsDFTSpec_C_16fc*>(other), work),
                vyxStsWrongObject);
    }
    for (int length : {12, 1000}) {
      int sizes[3];
      ASSERT_EQ(road.getSize(length, 1, vyxHintDefault, &sizes[0], &sizes[1], &sizes[2]), vyxStsOk);
      std::vector<Vyx8u> memory(sizes[0]);
      if (sizes[1] > 0) {
        // Without its initialisation buffer the build fails, and the object is refused.
        EXPECT_EQ(road.init(length, 1, vyxHintDefault, memory.data(), nullptr), vyxStsNullPointer);
        for (auto* compute : road.compute)
          EXPECT_EQ(compute(nullptr, x, reinterpret_cast<VyxsDFTSpec_C_16fc*>(memory.data()), work),
                    vyxStsWrongObject);
      }
      std::vector<Vyx8u> init(sizes[1] + 1);
      ASSERT_EQ(road.init(length, 1, vyxHintDefault, memory.data(), init.data()), vyxStsOk);
      const auto* object = reinterpret_cast<VyxsDFTSpec_C_16fc*>(memory.data());
      for (auto* compute : road.compute) {
        EXPECT_EQ(compute(nullptr, x, object, work), vyxStsNullPointer);
        EXPECT_EQ(compute(x, nullptr, object, work), vyxStsNullPointer);
        EXPECT_EQ(compute(x, x, object, nullptr), sizes[2] == 0 ? vyxStsOk : vyxStsNullPointer);
      }
      // A DFT object is not an FFT object.
      EXPECT_EQ(
          kFftExports.compute[0](x, x, reinterpret_cast<const VyxsFFTSpec_C_16fc*>(object), work),
          vyxStsWrongObject);
    }
  }
}

// ---- Transforms ----

// Runs one object over fenced memory of exactly the reported sizes, both directions, out of
// place and in place, and checks every result against the reference scaled by the flag. The
// spec memory lies at offset from a 64-byte boundary; the arrays end at a guard page.
template <class Road, class Object, class Build>
void checkObject(const Road& road, std::int64_t n, int flag, int offset, Build build,
                 long double bound) {
  int sizes[3];
  ASSERT_EQ(build.getSize(flag, sizes), vyxStsOk);
  Fenced<Vyx8u> spec(sizes[0] + 64, Fence::Before);
  Buffer init(sizes[1]), work(sizes[2]);
  Vyx8u* specMemory = spec.data() + offset;
  std::memset(spec.data(), 0x5A, spec.size());
  Object* object = nullptr;
  ASSERT_EQ(build.init(flag, specMemory, init.data(sizes[1]), &object), vyxStsOk);
  // Nothing outside the reported size is touched.
  for (int i = 0; i < offset; ++i) ASSERT_EQ(spec[i], 0x5A);
  for (std::size_t i = offset + sizes[0]; i < spec.size(); ++i) ASSERT_EQ(spec[i], 0x5A);

  const std::vector<Vyx16fc> x = uniformHalves(n, 1000 + n);
  const std::vector<Wide> input = widened(x.data(), n);
  Fenced<Vyx16fc> src(n), dst(n);
  for (bool inverse : {false, true}) {
    SCOPED_TRACE(inverse ? "inverse" : "forward");
    const int sign = inverse ? 1 : -1;
    std::vector<Wide> reference =
        (n & (n - 1)) == 0 ? referenceTransform(input, sign) : referenceDft(input, sign);
    for (auto& r : reference) r *= scaleOf(flag, inverse, n);
    std::memcpy(src.data(), x.data(), n * sizeof(Vyx16fc));
    ASSERT_EQ(road.compute[inverse](src.data(), dst.data(), object, work.data(sizes[2])), vyxStsOk);
    EXPECT_EQ(std::memcmp(src.data(), x.data(), n * sizeof(Vyx16fc)), 0);
    EXPECT_LT(relativeRms(dst.data(), reference), bound);
    ASSERT_EQ(road.compute[inverse](src.data(), src.data(), object, work.data(sizes[2])), vyxStsOk);
    EXPECT_EQ(std::memcmp(src.data(), dst.data(), n * sizeof(Vyx16fc)), 0) << "in place";
  }
}

// Relative RMS error on uniform input: the native kernels about 1e-3, the single-precision road
// the output's rounding alone.
constexpr long double kBound = 1.5e-3L;

struct FftBuild {
  const FftRoad& road;
  int order;
  VyxStatus getSize(int flag, int (&sizes)[3]) const {
    return road.getSize(order, flag, vyxHintDefault, &sizes[0], &sizes[1], &sizes[2]);
  }
  VyxStatus init(int flag, Vyx8u* spec, Vyx8u* initBuffer, VyxsFFTSpec_C_16fc** object) const {
    return road.init(object, order, flag, vyxHintDefault, spec, initBuffer);
  }
};
struct DftBuild {
  const DftRoad& road;
  int length;
  VyxStatus getSize(int flag, int (&sizes)[3]) const {
    return road.getSize(length, flag, vyxHintDefault, &sizes[0], &sizes[1], &sizes[2]);
  }
  VyxStatus init(int flag, Vyx8u* spec, Vyx8u* initBuffer, VyxsDFTSpec_C_16fc** object) const {
    const VyxStatus s = road.init(length, flag, vyxHintDefault, spec, initBuffer);
    *object = reinterpret_cast<VyxsDFTSpec_C_16fc*>(spec);
    return s;
  }
};

TEST_F(HalfTransformTest, FftOfEveryOrderMatchesTheReference) {
  for (const FftRoad& road : fftRoads()) {
    SCOPED_TRACE(road.name);
    for (int order = 0; order <= 16; ++order) {
      SCOPED_TRACE(order);
      const int flag = kFlags[order % 4];
      checkObject<FftRoad, VyxsFFTSpec_C_16fc>(road, std::int64_t{1} << order, flag,
                                               (order * 13) % 64, FftBuild{road, order}, kBound);
    }
  }
}

TEST_F(HalfTransformTest, DftOfEveryNativeLengthAndOthersMatchesTheReference) {
  std::vector<int> lengths(std::begin(fp16::kDftLengths), std::end(fp16::kDftLengths));
  for (int length : {1, 2, 7, 50, 1000, 4096}) lengths.push_back(length);
  for (const DftRoad& road : dftRoads()) {
    SCOPED_TRACE(road.name);
    int i = 0;
    for (int length : lengths) {
      SCOPED_TRACE(length);
      ++i;
      checkObject<DftRoad, VyxsDFTSpec_C_16fc>(road, length, kFlags[i % 4], (i * 7) % 64,
                                               DftBuild{road, length}, kBound);
    }
  }
}

// The direct DFT: every length it takes through the half-precision kernels, and a spread of
// them through the single-precision sums, against the reference, in place too.
TEST_F(HalfTransformTest, DirectDftMatchesTheReference) {
  std::vector<int> halfLengths(std::begin(fp16::kDftLengths), std::end(fp16::kDftLengths));
  for (int n = 4; n <= 4096; n *= 2) halfLengths.push_back(n);
  struct Case {
    const DftRoad& road;
    std::vector<int> lengths;
  };
  const std::vector<int> singleLengths = {4, 12, 16, 60, 128, 300, 972, 1024, 3240};
  std::vector<Case> cases = {{kDftRoad<false>, singleLengths}};
  if (halfRoadRuns()) cases.push_back({kDftRoad<true>, halfLengths});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.road.name);
    for (int n : c.lengths) {
      SCOPED_TRACE(n);
      const std::vector<Vyx16fc> x = uniformHalves(n, 7 * n);
      const std::vector<Wide> input = widened(x.data(), n);
      Fenced<Vyx16fc> src(n), dst(n);
      for (bool inverse : {false, true}) {
        std::memcpy(src.data(), x.data(), n * sizeof(Vyx16fc));
        ASSERT_EQ(c.road.direct[inverse](src.data(), dst.data(), n), vyxStsOk);
        EXPECT_LT(relativeRms(dst.data(), referenceDft(input, inverse ? 1 : -1)), kBound);
        ASSERT_EQ(c.road.direct[inverse](src.data(), src.data(), n), vyxStsOk);
        EXPECT_EQ(std::memcmp(src.data(), dst.data(), n * sizeof(Vyx16fc)), 0) << "in place";
      }
    }
  }
}

// Without the half-precision kernels the direct DFT of an impulse is all ones, and of a
// constant c is N c at bin 0 and (almost) nothing elsewhere.
TEST_F(HalfTransformTest, DirectDftWithoutTheKernelsGivesTheWorkedValues) {
  constexpr Vyx16fc kOne{0x3C00, 0}, kZero{0, 0};
  Vyx16fc x[12], y[12];
  std::fill(std::begin(x), std::end(x), kZero);
  x[0] = kOne;
  for (auto* direct : kDftRoad<false>.direct) {
    ASSERT_EQ(direct(x, y, 12), vyxStsOk);
    for (const Vyx16fc& v : y) EXPECT_TRUE(v.re == 0x3C00 && (v.im & 0x7FFF) == 0);
  }
  std::fill(std::begin(x), std::end(x), Vyx16fc{0x3800, 0});  // 0.5
  ASSERT_EQ(kDftRoad<false>.direct[0](x, y, 12), vyxStsOk);
  EXPECT_EQ(y[0].re, 0x4600);  // 6
  for (int k = 1; k < 12; ++k) {
    EXPECT_LT(std::abs(halfValue(y[k].re)), 1e-5L);
    EXPECT_LT(std::abs(halfValue(y[k].im)), 1e-5L);
  }
}

// The same without the kernels, bit for bit against its stated steps: output k sums, over n
// ascending, x[n] times the fast single-precision cosine and sine of the phase 2 pi k n / N,
// formed in double as (2 pi k n) / N below 65 points and as ((2 pi k) / N) n from 65 and rounded
// to single, each part by two fused steps; the sums are rounded to half once.
TEST_F(HalfTransformTest, DirectDftWithoutTheKernelsFollowsItsSteps) {
  constexpr double kTwoPi = 2 * std::numbers::pi;
  for (const int n : {4, 12, 16, 60, 64, 72, 300, 1024}) {
    SCOPED_TRACE(n);
    const std::vector<Vyx16fc> x = uniformHalves(n, 3 * n + 1);
    std::vector<float> parts(2 * n), phases(n), sines(n), cosines(n), sums(2 * n);
    ASSERT_EQ(vyxsConvert_16f32f(&x[0].re, parts.data(), 2 * n), vyxStsOk);
    for (const bool inverse : {false, true}) {
      SCOPED_TRACE(inverse ? "inverse" : "forward");
      for (int k = 0; k < n; ++k) {
        for (int j = 0; j < n; ++j)
          phases[j] = static_cast<float>(n < 65 ? kTwoPi * k * j / n : kTwoPi * k / n * j);
        ASSERT_EQ(ownsElemSinCos_32f_Fast(phases.data(), sines.data(), cosines.data(), n),
                  vyxStsOk);
        float re = 0, im = 0;
        for (int j = 0; j < n; ++j) {
          // e^(-i phase) forward, e^(+i phase) inverse.
          const float xr = parts[2 * j], xi = parts[2 * j + 1];
          const float s = inverse ? -sines[j] : sines[j];
          re = std::fma(xi, s, std::fma(xr, cosines[j], re));
          im = std::fma(xr, -s, std::fma(xi, cosines[j], im));
        }
        sums[2 * k] = re;
        sums[2 * k + 1] = im;
      }
      std::vector<Vyx16fc> expected(n);
      ASSERT_EQ(vyxsConvert_32f16f(sums.data(), &expected[0].re, 2 * n, vyxRoundNearest), vyxStsOk);
      Fenced<Vyx16fc> y(n);
      ASSERT_EQ(kDftRoad<false>.direct[inverse](x.data(), y.data(), n), vyxStsOk);
      for (int k = 0; k < n; ++k)
        EXPECT_TRUE(y[k].re == expected[k].re && y[k].im == expected[k].im) << k;
    }
  }
}

}  // namespace
}  // namespace vyx::test
