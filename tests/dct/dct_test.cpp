// DCT objects: the sizes of every path, the statuses and their order, and both directions of
// every path against the defining sums in long double, in memory of exactly the reported sizes
// with no slack behind it.
#include "vyxs/dct.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

#include "elem/scalar_math.h"
#include "support/compare.h"
#include "support/digest.h"
#include "support/fenced.h"

namespace vyx::test {
namespace {

using GetSize = VyxStatus (*)(int, VyxsAlgHint, int*, int*, int*);
template <class T>
using Compute = VyxStatus (*)(const T*, T*, const void*, Vyx8u*);
template <class T>
using ComputeInPlace = VyxStatus (*)(T*, const void*, Vyx8u*);
using Init = VyxStatus (*)(void**, int, VyxsAlgHint, Vyx8u*, Vyx8u*);

template <class T>
struct Direction {
  bool inverse;
  GetSize getSize;
  Init init;
  Compute<T> compute;
  ComputeInPlace<T> computeInPlace;
};

// Adapters that call each export through its own type, with the object as void.
template <auto kInit, class Spec>
VyxStatus initVia(void** result, int len, VyxsAlgHint hint, Vyx8u* spec, Vyx8u* buffer) {
  Spec* object = nullptr;
  const VyxStatus s = kInit(result == nullptr ? nullptr : &object, len, hint, spec, buffer);
  if (object != nullptr) *result = object;
  return s;
}
template <auto kCompute, class Spec, class T>
VyxStatus computeVia(const T* src, T* dst, const void* object, Vyx8u* buffer) {
  return kCompute(src, dst, static_cast<const Spec*>(object), buffer);
}
template <auto kCompute, class Spec, class T>
VyxStatus inPlaceVia(T* data, const void* object, Vyx8u* buffer) {
  return kCompute(data, static_cast<const Spec*>(object), buffer);
}

template <class T>
Direction<T> directionOf(bool inverse);

template <>
Direction<float> directionOf(bool inverse) {
  if (!inverse)
    return {false, vyxsDCTFwdGetSize_32f, initVia<vyxsDCTFwdInit_32f, VyxsDCTFwdSpec_32f>,
            computeVia<vyxsDCTFwd_32f, VyxsDCTFwdSpec_32f, float>,
            inPlaceVia<vyxsDCTFwd_32f_I, VyxsDCTFwdSpec_32f, float>};
  return {true, vyxsDCTInvGetSize_32f, initVia<vyxsDCTInvInit_32f, VyxsDCTInvSpec_32f>,
          computeVia<vyxsDCTInv_32f, VyxsDCTInvSpec_32f, float>,
          inPlaceVia<vyxsDCTInv_32f_I, VyxsDCTInvSpec_32f, float>};
}
template <>
Direction<double> directionOf(bool inverse) {
  if (!inverse)
    return {false, vyxsDCTFwdGetSize_64f, initVia<vyxsDCTFwdInit_64f, VyxsDCTFwdSpec_64f>,
            computeVia<vyxsDCTFwd_64f, VyxsDCTFwdSpec_64f, double>,
            inPlaceVia<vyxsDCTFwd_64f_I, VyxsDCTFwdSpec_64f, double>};
  return {true, vyxsDCTInvGetSize_64f, initVia<vyxsDCTInvInit_64f, VyxsDCTInvSpec_64f>,
          computeVia<vyxsDCTInv_64f, VyxsDCTInvSpec_64f, double>,
          inPlaceVia<vyxsDCTInv_64f_I, VyxsDCTInvSpec_64f, double>};
}

// The defining sums: forward X[k] = s(k) sum x[n] c(n, k), inverse x[n] = sum s(k) X[k] c(n, k).
template <class T>
std::vector<long double> reference(const std::vector<T>& in, bool inverse) {
  const std::size_t n = in.size();
  // cos(pi m / (2N)) for m < 4N: (2t+1) k reduced modulo 4N picks the coefficient exactly.
  std::vector<long double> cosine(4 * n);
  for (std::size_t m = 0; m < 4 * n; ++m)
    cosine[m] = std::cos(std::numbers::pi_v<long double> * m / (2.0L * n));
  std::vector<long double> out(n, 0.0L);
  for (std::size_t a = 0; a < n; ++a)
    for (std::size_t b = 0; b < n; ++b) {
      const std::size_t k = inverse ? b : a, t = inverse ? a : b;
      const long double s = k == 0 ? std::sqrt(1.0L / n) : std::sqrt(2.0L / n);
      out[a] += s * static_cast<long double>(in[b]) * cosine[((2 * t + 1) * k) % (4 * n)];
    }
  return out;
}

// An object of the length in fenced memory of exactly the reported sizes.
struct Object {
  Fenced<std::uint8_t> spec, buffer;
  void* handle = nullptr;
  Object(int specSize, int bufferSize) : spec(specSize), buffer(bufferSize) {}
};

template <class T>
std::unique_ptr<Object> makeObject(const Direction<T>& d, int len) {
  int spec = -1, init = -1, buffer = -1;
  EXPECT_EQ(d.getSize(len, vyxHintDefault, &spec, &init, &buffer), vyxStsOk) << len;
  auto object = std::make_unique<Object>(spec, buffer);
  Fenced<std::uint8_t> initBuffer(init);
  EXPECT_EQ(d.init(&object->handle, len, vyxHintDefault, object->spec.data(),
                   init > 0 ? initBuffer.data() : nullptr),
            vyxStsOk)
      << len;
  return object;
}

template <class T>
class DctTest : public ::testing::Test {};
using Types = ::testing::Types<float, double>;
TYPED_TEST_SUITE(DctTest, Types);

// Both sides of every threshold: the codelets, the direct sums (odd and even), the real FFT
// from 16 on, the chirp path with odd and even packed lengths.
TYPED_TEST(DctTest, EveryPathMatchesTheDefiningSums) {
  using T = TypeParam;
  const int lengths[] = {1,  2,  3,  4,  5,  6,  8,  16, 32,   35,   36,   37,
                         38, 40, 45, 46, 47, 50, 64, 98, 1000, 1001, 1024, 4096};
  const long double bound = sizeof(T) == 4 ? 4e-6L : 1e-14L;
  std::mt19937 random(7);
  std::uniform_real_distribution<double> value(-1.0, 1.0);
  for (const bool inverse : {false, true}) {
    const Direction<T> d = directionOf<T>(inverse);
    for (const int len : lengths) {
      auto object = makeObject(d, len);
      Fenced<T> src(len), dst(len), inPlace(len);
      std::vector<T> in(len);
      for (int i = 0; i < len; ++i) in[i] = src[i] = inPlace[i] = static_cast<T>(value(random));
      ASSERT_EQ(d.compute(src.data(), dst.data(), object->handle, object->buffer.data()), vyxStsOk);
      const std::vector<long double> want = reference(in, inverse);
      EXPECT_LT((relativeError<T, long double>(dst.span(), want)), bound)
          << (inverse ? "inverse " : "forward ") << len;
      ASSERT_EQ(d.computeInPlace(inPlace.data(), object->handle, object->buffer.data()), vyxStsOk);
      EXPECT_EQ(std::memcmp(inPlace.data(), dst.data(), len * sizeof(T)), 0) << len;
      EXPECT_EQ(std::memcmp(src.data(), in.data(), len * sizeof(T)), 0) << "source kept";
    }
  }
}

// The direct path's sums in their stated order, one output at a time, over the cosine table
// entry m = cos((m 2 pi) (1/(4N))) in double, rounded: forward over the input folded about its
// centre, inverse over the scaled coefficients two at a time.
template <class T>
std::vector<T> directModel(const std::vector<T>& in, bool inverse) {
  const long long n = static_cast<long long>(in.size()), half = n / 2;
  std::vector<T> cosine(4 * n);
  for (long long m = 0; m < 4 * n; ++m)
    cosine[m] = static_cast<T>(vyx::elem::math::cos((static_cast<double>(m) * 6.283185307179586) *
                                                    (1.0 / static_cast<double>(4 * n))));
  const auto c = [&](long long t, long long k) { return cosine[(2 * t + 1) * k % (4 * n)]; };
  const T first = static_cast<T>(1.0 / std::sqrt(static_cast<double>(n)));
  const T rest = static_cast<T>(std::sqrt(2.0) / std::sqrt(static_cast<double>(n)));
  std::vector<T> out(n);
  if (!inverse) {
    const T middle = n % 2 != 0 ? in[half] : T(0);
    std::vector<T> sum(half), difference(half);
    for (long long t = 0; t < half; ++t) {
      sum[t] = in[t] + in[n - 1 - t];
      difference[t] = in[t] - in[n - 1 - t];
    }
    T dc = n % 2 != 0 ? middle + sum[0] : sum[0];
    for (long long t = 1; t < half; ++t) dc = dc + sum[t];
    out[0] = dc * first;
    for (long long k = 1; k < n; ++k) {
      T acc = k % 2 != 0 || n % 2 == 0 ? T(0) : k / 2 % 2 == 0 ? middle : -middle;
      for (long long t = 0; t < half; ++t)
        acc = std::fma(k % 2 != 0 ? difference[t] : sum[t], c(t, k), acc);
      out[k] = acc * rest;
    }
    return out;
  }
  std::vector<T> z(n);
  z[0] = in[0] * first;
  for (long long k = 1; k < n; ++k) z[k] = in[k] * rest;
  for (long long t = 0; t < half; ++t) {
    T even = z[0], odd = n % 2 == 0 ? z[1] * c(t, 1) : std::fma(z[1], c(t, 1), T(0));
    for (long long k = 2; k < n; ++k) {
      T& acc = k % 2 != 0 ? odd : even;
      acc = std::fma(z[k], c(t, k), acc);
    }
    out[t] = odd + even;
    out[n - 1 - t] = even - odd;
  }
  if (n % 2 != 0) {
    T plus = z[0], minus = z[2];
    for (long long k = 4; k < n; k += 4) plus = plus + z[k];
    for (long long k = 6; k < n; k += 4) minus = minus + z[k];
    out[half] = plus - minus;
  }
  return out;
}

// Random data, and zeros of both signs, whose signs the order of the sums decides.
TYPED_TEST(DctTest, DirectSumsFollowTheirOrderBitForBit) {
  using T = TypeParam;
  std::mt19937 random(13);
  std::uniform_real_distribution<double> value(-1.0, 1.0);
  for (const bool inverse : {false, true}) {
    const Direction<T> d = directionOf<T>(inverse);
    for (int len = 3; len < (sizeof(T) == 4 ? 36 : 46); ++len) {
      if ((len & (len - 1)) == 0) continue;
      auto object = makeObject(d, len);
      for (int pattern = 0; pattern < 4; ++pattern) {
        std::vector<T> in(len), out(len);
        for (int i = 0; i < len; ++i)
          in[i] = pattern == 0   ? static_cast<T>(value(random))
                  : pattern == 1 ? T(-0.0)
                  : pattern == 2 ? (i % 3 == 0 ? T(-0.0) : T(0))
                                 : (i % 2 == 0 ? T(-0.0) : T(0));
        ASSERT_EQ(d.compute(in.data(), out.data(), object->handle, object->buffer.data()),
                  vyxStsOk);
        const std::vector<T> want = directModel(in, inverse);
        EXPECT_EQ(std::memcmp(out.data(), want.data(), len * sizeof(T)), 0)
            << (inverse ? "inverse " : "forward ") << len << " pattern " << pattern;
      }
    }
  }
}

// The direct sums run many outputs side by side in vectors, with masked first and last
// vectors: source and destination flush against an inaccessible page after them (their ends
// unaligned) or before them, out of place and in place, give the model's bits and touch
// nothing outside the arrays.
TYPED_TEST(DctTest, DirectSumsStayInsideTheirArrays) {
  using T = TypeParam;
  std::mt19937 random(29);
  std::uniform_real_distribution<double> value(-1.0, 1.0);
  for (const bool inverse : {false, true}) {
    const Direction<T> d = directionOf<T>(inverse);
    for (int len = 3; len < (sizeof(T) == 4 ? 36 : 46); ++len) {
      if ((len & (len - 1)) == 0) continue;
      auto object = makeObject(d, len);
      for (const Fence fence : {Fence::After, Fence::Before}) {
        Fenced<T> src(len, fence), dst(len, fence), inPlace(len, fence);
        std::vector<T> in(len);
        for (int i = 0; i < len; ++i) in[i] = src[i] = inPlace[i] = static_cast<T>(value(random));
        const std::vector<T> want = directModel(in, inverse);
        const char* where = fence == Fence::After ? " fenced after" : " fenced before";
        ASSERT_EQ(d.compute(src.data(), dst.data(), object->handle, object->buffer.data()),
                  vyxStsOk);
        EXPECT_EQ(std::memcmp(dst.data(), want.data(), len * sizeof(T)), 0)
            << (inverse ? "inverse " : "forward ") << len << where;
        ASSERT_EQ(d.computeInPlace(inPlace.data(), object->handle, object->buffer.data()),
                  vyxStsOk);
        EXPECT_EQ(std::memcmp(inPlace.data(), want.data(), len * sizeof(T)), 0)
            << (inverse ? "inverse " : "forward ") << len << where << " in place";
      }
    }
  }
}

// Spec and buffer at every offset from a 64-byte boundary (the object and the work area are
// rounded up inside the reported sizes) give the same bits.
TYPED_TEST(DctTest, AnyAlignmentGivesTheSameBits) {
  using T = TypeParam;
  const Direction<T> d = directionOf<T>(false);
  for (const int len : {8, 37, 64, 100}) {
    int spec = 0, init = 0, buffer = 0;
    ASSERT_EQ(d.getSize(len, vyxHintDefault, &spec, &init, &buffer), vyxStsOk);
    std::vector<T> in(len);
    for (int i = 0; i < len; ++i) in[i] = static_cast<T>(std::sin(i * 0.7) + 0.25);
    std::vector<T> first;
    for (int offset = 0; offset < 64; offset += 4) {
      std::vector<std::uint8_t> specMemory(spec + offset), bufferMemory(buffer + offset),
          initMemory(init + 1);
      void* handle = nullptr;
      ASSERT_EQ(d.init(&handle, len, vyxHintDefault, specMemory.data() + offset, initMemory.data()),
                vyxStsOk);
      std::vector<T> out(len);
      ASSERT_EQ(d.compute(in.data(), out.data(), handle, bufferMemory.data() + offset), vyxStsOk);
      if (first.empty()) first = out;
      EXPECT_EQ(std::memcmp(first.data(), out.data(), len * sizeof(T)), 0) << len << " " << offset;
    }
  }
}

TYPED_TEST(DctTest, ForwardThenInverseReturnsTheInput) {
  using T = TypeParam;
  for (const int len : {3, 16, 35, 36, 37, 1024}) {
    auto forward = makeObject(directionOf<T>(false), len);
    auto inverse = makeObject(directionOf<T>(true), len);
    std::vector<T> x(len), y(len), z(len);
    for (int i = 0; i < len; ++i) x[i] = static_cast<T>(std::cos(i * 1.3) - 0.5);
    ASSERT_EQ(
        directionOf<T>(false).compute(x.data(), y.data(), forward->handle, forward->buffer.data()),
        vyxStsOk);
    ASSERT_EQ(
        directionOf<T>(true).compute(y.data(), z.data(), inverse->handle, inverse->buffer.data()),
        vyxStsOk);
    EXPECT_LT((relativeError<T, T>(z, x)), sizeof(T) == 4 ? 4e-6L : 1e-14L) << len;
  }
}

struct SizeRow {
  int len;
  int spec32, buffer32;  // -1: not checked
  int spec64, buffer64;
};

// The reported sizes on the paths whose sizes need no nested FFT, and where each path begins.
TYPED_TEST(DctTest, SizesFollowThePath) {
  using T = TypeParam;
  constexpr bool single = sizeof(T) == 4;
  const SizeRow rows[] = {{1, 160, 0, 168, 0}, {2, 160, 0, 168, 0},       {4, 160, 0, 168, 0},
                          {8, 160, 0, 168, 0}, {35, 752, 204, 1312, 344}, {45, -1, -1, 1632, 424}};
  for (const SizeRow& row : rows) {
    int spec = -1, init = -1, buffer = -1;
    ASSERT_EQ(directionOf<T>(false).getSize(row.len, vyxHintDefault, &spec, &init, &buffer),
              vyxStsOk);
    const int wantSpec = single ? row.spec32 : row.spec64,
              wantBuffer = single ? row.buffer32 : row.buffer64;
    if (wantSpec < 0) continue;
    EXPECT_EQ(spec, wantSpec) << row.len;
    EXPECT_EQ(init, 0) << row.len;
    EXPECT_EQ(buffer, wantBuffer) << row.len;
  }
  // A C caller may pass any hint, and one outside the enumerators changes nothing either.
  for (const int hint : {3, INT_MAX, INT_MIN}) {
    int f[3] = {-1, -1, -1}, v[3] = {-2, -2, -2};
    ASSERT_EQ(directionOf<T>(false).getSize(35, vyxHintDefault, f, f + 1, f + 2), vyxStsOk);
    ASSERT_EQ(directionOf<T>(true).getSize(35, static_cast<VyxsAlgHint>(hint), v, v + 1, v + 2),
              vyxStsOk);
    EXPECT_TRUE(f[0] == v[0] && f[1] == v[1] && f[2] == v[2]) << hint;
  }
  // The inverse reports the forward sizes at every length.
  for (const int len : {1, 3, 16, 36, 37, 46, 1000, 4096, 65536, 100001}) {
    int f[3] = {-1, -1, -1}, v[3] = {-2, -2, -2};
    ASSERT_EQ(directionOf<T>(false).getSize(len, vyxHintFast, f, f + 1, f + 2), vyxStsOk) << len;
    ASSERT_EQ(directionOf<T>(true).getSize(len, vyxHintDefault, v, v + 1, v + 2), vyxStsOk) << len;
    EXPECT_TRUE(f[0] == v[0] && f[1] == v[1] && f[2] == v[2]) << len;
  }
}

// len first, then the pointers, then the path limit; INT_MIN and INT_MAX included.
TYPED_TEST(DctTest, SizeQueryChecksInOrder) {
  using T = TypeParam;
  const GetSize getSize = directionOf<T>(false).getSize;
  int a = 7, b = 7, c = 7;
  EXPECT_EQ(getSize(0, vyxHintDefault, nullptr, nullptr, nullptr), vyxStsBadSize);
  EXPECT_EQ(getSize(INT_MIN, vyxHintDefault, &a, &b, &c), vyxStsBadSize);
  EXPECT_EQ(getSize(5, vyxHintDefault, &a, nullptr, &c), vyxStsNullPointer);
  EXPECT_EQ(getSize(INT_MAX, vyxHintDefault, &a, &b, &c), vyxStsBadSize);
  const int pow2Refused = sizeof(T) == 4 ? 0x10000000 : 0x08000000;
  EXPECT_EQ(getSize(pow2Refused, vyxHintDefault, &a, &b, &c), vyxStsBadSize);
  // The first odd length past the chirp path's limit.
  const int beyondQuery = sizeof(T) == 4 ? 0x02000001 : 0x01000001;
  EXPECT_EQ(getSize(beyondQuery, vyxHintDefault, &a, &b, &c), vyxStsBadSize);
  EXPECT_EQ(a, 7);
  EXPECT_EQ(b, 7);
  EXPECT_EQ(c, 7);
}

TYPED_TEST(DctTest, InitChecksAndFailures) {
  using T = TypeParam;
  const Direction<T> d = directionOf<T>(false);
  void* handle = reinterpret_cast<void*>(0x1);
  Fenced<std::uint8_t> small(168);
  std::memset(small.data(), 0x5A, small.size());
  EXPECT_EQ(d.init(nullptr, 0, vyxHintDefault, nullptr, nullptr), vyxStsBadSize);
  EXPECT_EQ(d.init(&handle, 8, vyxHintDefault, nullptr, nullptr), vyxStsNullPointer);
  EXPECT_EQ(d.init(nullptr, 8, vyxHintDefault, small.data(), nullptr), vyxStsNullPointer);
  EXPECT_TRUE(everyByteIs(small.rawBytes(), 0x5A)) << "failed argument checks write nothing";
  EXPECT_EQ(handle, reinterpret_cast<void*>(0x1));
  // Any hint a C caller passes builds the object; called directly, since an adapter taking the
  // hint as the enumeration would itself read it.
  for (const int hint : {INT_MAX, INT_MIN}) {
    std::vector<Vyx8u> memory(512);
    T x[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    Vyx8u buffer[128];
    VyxStatus built = vyxStsNullPointer, computed = vyxStsNullPointer;
    if constexpr (sizeof(T) == 4) {
      VyxsDCTFwdSpec_32f* object = nullptr;
      built =
          vyxsDCTFwdInit_32f(&object, 8, static_cast<VyxsAlgHint>(hint), memory.data(), nullptr);
      computed = vyxsDCTFwd_32f_I(x, object, buffer);
    } else {
      VyxsDCTFwdSpec_64f* object = nullptr;
      built =
          vyxsDCTFwdInit_64f(&object, 8, static_cast<VyxsAlgHint>(hint), memory.data(), nullptr);
      computed = vyxsDCTFwd_64f_I(x, object, buffer);
    }
    EXPECT_EQ(built, vyxStsOk) << hint;
    EXPECT_EQ(computed, vyxStsOk) << hint;
  }

  // Beyond the limits (a power of two; the first chirp length past the size query's limit,
  // whose sizes would fit 32 bits; an odd length whose sizes exceed them), Init fails after
  // clearing the header only, which fits the small object's memory; the object it leaves is
  // refused.
  const int refused[] = {sizeof(T) == 4 ? 0x10000000 : 0x08000000,
                         sizeof(T) == 4 ? 0x02000002 : 0x01000002,
                         sizeof(T) == 4 ? 0x03FFFFFF : 0x01FFFFFF, INT_MAX};
  for (const int len : refused) {
    EXPECT_EQ(d.init(&handle, len, vyxHintDefault, small.data(), nullptr), vyxStsBadSize) << len;
    EXPECT_EQ(handle, reinterpret_cast<void*>(0x1));
    T x[8] = {};
    Vyx8u buffer[128];
    const void* object =
        small.data() + ((64 - reinterpret_cast<std::uintptr_t>(small.data()) % 64) % 64);
    EXPECT_EQ(d.compute(x, x, object, buffer), vyxStsWrongObject);
  }
}

TYPED_TEST(DctTest, InitWithoutItsBufferFailsCleanly) {
  using T = TypeParam;
  const Direction<T> d = directionOf<T>(false);
  // The first power of two and the first chirp length whose nested FFT needs an init buffer.
  bool found = false;
  for (int len = 16; len <= (1 << 22) && !found; len *= 2) {
    for (const int candidate : {len, len + 1}) {
      int spec = 0, init = 0, buffer = 0;
      ASSERT_EQ(d.getSize(candidate, vyxHintDefault, &spec, &init, &buffer), vyxStsOk);
      if (init == 0) continue;
      found = true;
      Fenced<std::uint8_t> memory(spec);
      void* handle = nullptr;
      EXPECT_EQ(d.init(&handle, candidate, vyxHintDefault, memory.data(), nullptr),
                vyxStsNullPointer)
          << candidate;
      EXPECT_EQ(handle, nullptr);
    }
  }
  EXPECT_TRUE(found);
}

TYPED_TEST(DctTest, ComputeChecksInOrder) {
  using T = TypeParam;
  const Direction<T> forward = directionOf<T>(false), inverse = directionOf<T>(true);
  auto four = makeObject(forward, 4);
  auto five = makeObject(forward, 5);
  auto fiveInverse = makeObject(inverse, 5);
  T x[5] = {1, 2, 3, 4, 5}, y[5] = {};
  EXPECT_EQ(forward.compute(x, nullptr, five->handle, five->buffer.data()), vyxStsNullPointer);
  EXPECT_EQ(forward.compute(x, y, nullptr, five->buffer.data()), vyxStsNullPointer);
  EXPECT_EQ(forward.compute(x, y, fiveInverse->handle, five->buffer.data()), vyxStsWrongObject);
  EXPECT_EQ(forward.compute(x, y, five->handle, nullptr), vyxStsNullPointer);
  EXPECT_EQ(inverse.computeInPlace(x, five->handle, five->buffer.data()), vyxStsWrongObject);
  EXPECT_EQ(y[0], T(0));
  // The codelet lengths need no buffer.
  EXPECT_EQ(forward.compute(x, y, four->handle, nullptr), vyxStsOk);
  EXPECT_NEAR(y[0], T(5), 1e-6);
}

// The bits of every path: both directions, out of place, fold into one 64-bit FNV-1a digest per
// precision and length, recorded from the transforms as they stood before their kernels were
// reworked for speed: the codelets (1 to 8), the direct sums (below 36 points in single precision,
// 46 in double), the real FFT (16 to 4096) and the chirp path (the other lengths from 36 on; the
// last six vary what the whole steps of the chirp path's passes leave over).
constexpr int kDigestLengths[] = {1,  2,    4,    8,    16,   20, 35, 36, 37, 45,  46, 64,
                                  98, 1000, 1001, 1024, 4096, 38, 40, 62, 96, 160, 198};

// [single, double][length]
constexpr std::uint64_t kOutputDigests[2][std::size(kDigestLengths)] = {
    {0xac631a2d404bcfa1, 0xa7d66a7421f12d13, 0x2c6c47e9197a354f, 0xe1135b9a53b4dc2b,
     0x919b43ff508a47d4, 0x3879e495faa70e0a, 0x00db2cf91893f41f, 0x648a1370047e436e,
     0x361a3de818e186cc, 0xa9b2d287d84e671d, 0xb907d8b07a0fec5f, 0xf6d28f7bd8c7b4cc,
     0xbaae867263bd68d5, 0xcf5eae51aa20371c, 0x7ff417c6337acf54, 0x4b6311306f782bb5,
     0x304ce3b06cd356e0, 0x71c34c714f053954, 0x293d1a50f5d5a138, 0xe95f7ba17af5249a,
     0x3b9c308f179f010f, 0xc166f815b3e117ca, 0xca115b44a68feb89},
    {0x67a921f24f310a09, 0x7998a3cf5bd93894, 0xf955a0c8919be276, 0x950e4f6201719db6,
     0xd9b0f7e01911649a, 0x6e205478e1538a7a, 0x805d154e6572e349, 0xbfeec93a73b33ab1,
     0x5cf0aaef871c0c89, 0xe0047bf15428d006, 0x1fe3aecf24e8948f, 0x1db0d71de1811bf5,
     0xc9c2d0c63b31197d, 0xd1cb3297e03276ed, 0xa43e7d416e30bd83, 0xa14ca292e208682d,
     0x163fae4793ceac42, 0x38b9ad93b3641ee5, 0x126a2a038dcd6c54, 0x9a7b97bced506a55,
     0xc1a843ea16f618f1, 0x66ebf53139426435, 0xf93476073d0329c5},
};

std::uint64_t expectedDigest(bool isDouble, std::size_t i) { return kOutputDigests[isDouble][i]; }

TYPED_TEST(DctTest, OutputsKeepTheirBits) {
  using T = TypeParam;
  for (std::size_t i = 0; i < std::size(kDigestLengths); ++i) {
    const int len = kDigestLengths[i];
    std::uint64_t digest = kDigestStart;
    for (const bool inverse : {false, true}) {
      const Direction<T> d = directionOf<T>(inverse);
      auto object = makeObject(d, len);
      const std::vector<T> in = digestInput<T>(len, 2 * len + inverse);
      std::vector<T> out(len);
      ASSERT_EQ(d.compute(in.data(), out.data(), object->handle, object->buffer.data()), vyxStsOk);
      foldDigest(digest, out.data(), out.size() * sizeof(T));
    }
    EXPECT_EQ(digest, expectedDigest(sizeof(T) == 8, i)) << len << std::hex << ": 0x" << digest;
  }
}

}  // namespace
}  // namespace vyx::test
