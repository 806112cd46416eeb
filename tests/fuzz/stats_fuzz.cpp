// Fuzzed statistics: the input chooses the export, the length, the scale factor (any int), the
// caller's rounding mode, the placement of the arrays and data with the types' ends. Integer
// results are held bit for bit to exact __int128 references of the header's rules; the index
// extremes to a scan from element 0 that lets an element take over only when it is strictly
// better, with the header's NaN and magnitude rules; float sums, dot products and norms are
// exact where the data are small integers, and otherwise lie within a bound of the exact sum
// and on the side of it that a directed rounding mode gives. Sources stay as they were, the
// caller's MXCSR controls come back as they went in.
#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "fuzz/caller_mode.h"
#include "fuzz/fuzz_input.h"

namespace vyx::fuzz {
namespace {

using Wide = __int128;

template <class T>
T read(const std::uint8_t* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

Wide magnitude(Wide v) { return v < 0 ? -v : v; }

// num 2^-sf / den (den > 0) rounded in the mode and saturated to [low, high], for |num| < 2^70
// and den < 2^30.
Wide scaled(Wide num, std::int64_t sf, Rounding mode, Wide low, Wide high, Wide den = 1) {
  if (num == 0) return 0;
  if (sf < 0) {
    if (-sf > 60) return num < 0 ? low : high;
    num *= Wide(1) << -sf;
    sf = 0;
  }
  if (sf > 80) {
    const Wide away = mode == Rounding::up && num > 0     ? 1
                      : mode == Rounding::down && num < 0 ? -1
                                                          : 0;
    return std::clamp(away, low, high);
  }
  den <<= sf;
  Wide q = num / den, r = num % den;
  if (r < 0) {
    q -= 1;
    r += den;
  }
  if (r != 0) {
    const Wide twice = 2 * r;
    if (mode == Rounding::up || (mode == Rounding::towardZero && num < 0) ||
        (mode == Rounding::nearest && (twice > den || (twice == den && (q & 1)))))
      q += 1;
  }
  return std::clamp(q, low, high);
}

// ---- Integer reductions ----

// What an integer reduction computes exactly, before its scaling.
enum class Exact { sum, dot, normInf, normL1, normL2Sqr, normL2 };
// How it scales: in double in the caller's mode (0 from 1023 up); to nearest with ties to even
// in integers; not at all; the fraction discarded.
enum class Scale { doubleInCallerMode, nearest, none, floor };

using Reduce = VyxStatus (*)(const void* x, const void* y, int len, void* result, int sf);

struct IntegerReduction {
  const char* name;
  int sourceBytes;  // 2: 16s, 4: 32s
  bool twoSources;  // a dot product, or a norm of x - y
  Exact exact;
  Scale scale;
  int resultBytes;
  Reduce call;
};

// The sources as the exports take them.
const Vyx16s* as16s(const void* p) { return static_cast<const Vyx16s*>(p); }

const IntegerReduction kIntegerReductions[] = {
    {"Sum_16s_Sfs", 2, false, Exact::sum, Scale::doubleInCallerMode, 2,
     [](const void* x, const void*, int len, void* r, int sf) {
       return vyxsSum_16s_Sfs(as16s(x), len, static_cast<Vyx16s*>(r), sf);
     }},
    {"Sum_16s32s_Sfs", 2, false, Exact::sum, Scale::doubleInCallerMode, 4,
     [](const void* x, const void*, int len, void* r, int sf) {
       return vyxsSum_16s32s_Sfs(as16s(x), len, static_cast<Vyx32s*>(r), sf);
     }},
    {"Sum_32s_Sfs", 4, false, Exact::sum, Scale::nearest, 4,
     [](const void* x, const void*, int len, void* r, int sf) {
       return vyxsSum_32s_Sfs(static_cast<const Vyx32s*>(x), len, static_cast<Vyx32s*>(r), sf);
     }},
    {"DotProd_16s64s", 2, true, Exact::dot, Scale::none, 8,
     [](const void* x, const void* y, int len, void* r, int) {
       return vyxsDotProd_16s64s(as16s(x), as16s(y), len, static_cast<Vyx64s*>(r));
     }},
    {"DotProd_16s32s_Sfs", 2, true, Exact::dot, Scale::nearest, 4,
     [](const void* x, const void* y, int len, void* r, int sf) {
       return vyxsDotProd_16s32s_Sfs(as16s(x), as16s(y), len, static_cast<Vyx32s*>(r), sf);
     }},
    {"Norm_Inf_16s32s_Sfs", 2, false, Exact::normInf, Scale::floor, 4,
     [](const void* x, const void*, int len, void* r, int sf) {
       return vyxsNorm_Inf_16s32s_Sfs(as16s(x), len, static_cast<Vyx32s*>(r), sf);
     }},
    {"Norm_L1_16s32s_Sfs", 2, false, Exact::normL1, Scale::floor, 4,
     [](const void* x, const void*, int len, void* r, int sf) {
       return vyxsNorm_L1_16s32s_Sfs(as16s(x), len, static_cast<Vyx32s*>(r), sf);
     }},
    {"Norm_L1_16s64s_Sfs", 2, false, Exact::normL1, Scale::floor, 8,
     [](const void* x, const void*, int len, void* r, int sf) {
       return vyxsNorm_L1_16s64s_Sfs(as16s(x), len, static_cast<Vyx64s*>(r), sf);
     }},
    {"Norm_L2Sqr_16s64s_Sfs", 2, false, Exact::normL2Sqr, Scale::floor, 8,
     [](const void* x, const void*, int len, void* r, int sf) {
       return vyxsNorm_L2Sqr_16s64s_Sfs(as16s(x), len, static_cast<Vyx64s*>(r), sf);
     }},
    {"Norm_L2_16s32s_Sfs", 2, false, Exact::normL2, Scale::floor, 4,
     [](const void* x, const void*, int len, void* r, int sf) {
       return vyxsNorm_L2_16s32s_Sfs(as16s(x), len, static_cast<Vyx32s*>(r), sf);
     }},
    {"NormDiff_Inf_16s32s_Sfs", 2, true, Exact::normInf, Scale::floor, 4,
     [](const void* x, const void* y, int len, void* r, int sf) {
       return vyxsNormDiff_Inf_16s32s_Sfs(as16s(x), as16s(y), len, static_cast<Vyx32s*>(r), sf);
     }},
    {"NormDiff_L1_16s32s_Sfs", 2, true, Exact::normL1, Scale::floor, 4,
     [](const void* x, const void* y, int len, void* r, int sf) {
       return vyxsNormDiff_L1_16s32s_Sfs(as16s(x), as16s(y), len, static_cast<Vyx32s*>(r), sf);
     }},
    {"NormDiff_L2Sqr_16s64s_Sfs", 2, true, Exact::normL2Sqr, Scale::floor, 8,
     [](const void* x, const void* y, int len, void* r, int sf) {
       return vyxsNormDiff_L2Sqr_16s64s_Sfs(as16s(x), as16s(y), len, static_cast<Vyx64s*>(r), sf);
     }},
};

// A scale factor: zero, small ones, ones around the widths and the ends of int.
int scaleFactor(Input& in) {
  const int kind = in.index(6);
  if (kind < 2) return static_cast<int>(in.range(-4, 40));
  if (kind == 2) return static_cast<int>(in.range(-80, 80));
  if (kind == 3) {
    constexpr int kEnds[] = {INT_MIN, INT_MAX, -1023, -1024, 1022, 1023, 1100, -1100,
                             31,      32,      63,    64,    -31,  -32,  -63,  -64};
    return kEnds[in.index(16)];
  }
  return 0;
}

std::vector<Wide> integerData(Noise& noise, int count, int bytes, int kind) {
  const Wide low = bytes == 2 ? INT16_MIN : INT32_MIN, high = bytes == 2 ? INT16_MAX : INT32_MAX;
  std::vector<Wide> v(count);
  for (Wide& x : v) {
    const double u = (noise.next() + 1) / 2;
    // The ends of the type (sums that saturate), values of one sign, small ones, any.
    x = kind == 0   ? (u < 0.5 ? low : high)
        : kind == 1 ? static_cast<Wide>(u * static_cast<double>(high))
        : kind == 2 ? static_cast<Wide>(noise.next() * 50)
                    : low + static_cast<Wide>(u * static_cast<double>(high - low));
    if (noise.next() > 0.95) x = noise.next() < 0 ? low : high;
  }
  return v;
}

void integerCase(Input& in, Rounding caller) {
  const IntegerReduction& op =
      kIntegerReductions[in.index(static_cast<int>(std::size(kIntegerReductions)))];
  const int len = static_cast<int>(in.rangeOrWide(1, 80, 81, 5000));
  const int sf = op.scale == Scale::none ? 0 : scaleFactor(in);
  const int kind = in.index(4);
  Noise noise(in.word());
  const std::vector<Wide> xs = integerData(noise, len, op.sourceBytes, kind);
  const std::vector<Wide> ys = integerData(noise, len, op.sourceBytes, (kind + 1) % 4);
  auto x = arrayMemoryFor(in, static_cast<std::size_t>(len) * op.sourceBytes, op.sourceBytes);
  auto y = arrayMemoryFor(in, static_cast<std::size_t>(len) * op.sourceBytes, op.sourceBytes);
  auto result = arrayMemoryFor(in, op.resultBytes, op.resultBytes);
  for (int i = 0; i < len; ++i) {
    const auto xi = static_cast<std::int64_t>(xs[i]), yi = static_cast<std::int64_t>(ys[i]);
    std::memcpy(x->data() + i * op.sourceBytes, &xi, op.sourceBytes);
    std::memcpy(y->data() + i * op.sourceBytes, &yi, op.sourceBytes);
  }
  x->seal();
  y->seal();
  VyxStatus status;
  const std::uint32_t csr = mxcsrFor(caller);
  const std::uint32_t after = underRegister(
      csr, status, [&] { return op.call(x->data(), y->data(), len, result->data(), sf); });
  require((after & ~kFlagBits) == csr, "the caller's MXCSR controls came back changed", op.name,
          after);
  require(x->intact() && y->intact() && result->intact(), "a byte outside the arrays changed",
          op.name, len);
  require(status == vyxStsOk, "the status is not the header's", op.name, status);

  // The exact value; -32768 counts as 32768 in the norms.
  Wide v = 0;
  for (int i = 0; i < len; ++i) {
    const Wide term = op.twoSources && op.exact != Exact::dot ? xs[i] - ys[i] : xs[i];
    switch (op.exact) {
      case Exact::sum:
        v += term;
        break;
      case Exact::dot:
        v += xs[i] * ys[i];
        break;
      case Exact::normInf:
        v = std::max(v, magnitude(term));
        break;
      case Exact::normL1:
        v += magnitude(term);
        break;
      default:
        v += term * term;
    }
  }
  const Wide low = op.resultBytes == 2 ? INT16_MIN : op.resultBytes == 4 ? INT32_MIN : INT64_MIN;
  const Wide high = op.resultBytes == 2 ? INT16_MAX : op.resultBytes == 4 ? INT32_MAX : INT64_MAX;
  // The results that pass: one, or for the root the floors of its neighbours too.
  Wide want[3] = {};
  switch (op.scale) {
    case Scale::doubleInCallerMode:
      // The 32-bit result, clamped again to 16 bits.
      want[0] = sf >= 1023 ? 0 : std::clamp(scaled(v, sf, caller, INT32_MIN, INT32_MAX), low, high);
      break;
    case Scale::nearest:
      want[0] = scaled(v, sf, Rounding::nearest, low, high);
      break;
    case Scale::none:
      want[0] = v;
      break;
    case Scale::floor:
      want[0] = scaled(v, sf, Rounding::down, low, high);
      break;
  }
  want[1] = want[2] = want[0];
  if (op.exact == Exact::normL2) {
    // The double square root of the exact sum, the fraction of its scaled value discarded.
    const double root = static_cast<double>(std::sqrt(static_cast<long double>(v)));
    const int e = -std::clamp(sf, -200, 200);
    const auto floorOf = [&](double r) {
      const long double s = std::floor(std::ldexp(static_cast<long double>(r), e));
      return s >= static_cast<long double>(high) ? high : static_cast<Wide>(s);
    };
    want[0] = floorOf(root);
    want[1] = floorOf(std::nextafter(root, 0.0));
    want[2] = floorOf(std::nextafter(root, 1e300));
  }
  std::int64_t got = 0;
  std::memcpy(&got, result->data(), op.resultBytes);
  if (op.resultBytes == 2) got = static_cast<std::int16_t>(got);
  if (op.resultBytes == 4) got = static_cast<std::int32_t>(got);
  if (got != want[0] && got != want[1] && got != want[2]) {
    std::fprintf(stderr, "fuzz: %s sf %d caller mode %d, len %d, exact %lld: got %lld, want %lld\n",
                 op.name, sf, static_cast<int>(caller), len, static_cast<long long>(v),
                 static_cast<long long>(got), static_cast<long long>(want[0]));
    std::abort();
  }
}

// ---- Means and standard deviations of 16-bit data ----

// round(sqrt(num / den) 2^-sf), to nearest with ties to even, for num >= 0 and den > 0.
Wide roundedRoot(Wide num, Wide den, std::int64_t sf, Wide high) {
  if (num == 0) return 0;
  if (sf < 0) {
    if (-sf > 30) return high;
    num <<= -2 * sf;
  } else {
    if (sf > 40) return 0;
    den <<= 2 * sf;
  }
  auto k =
      static_cast<Wide>(std::sqrt(static_cast<long double>(num) / static_cast<long double>(den)));
  while (k > 0 && k * k * den > num) --k;
  while ((k + 1) * (k + 1) * den <= num) ++k;
  if (k * k * den != num) {
    // Against the midpoint: sqrt(num / den) = k + 1/2 exactly when 4 num = (2k + 1)^2 den.
    const Wide four = 4 * num, middle = (2 * k + 1) * (2 * k + 1) * den;
    if (four > middle || (four == middle && (k & 1))) ++k;
  }
  return std::min(k, high);
}

// MeanStdDev and StdDev of 16-bit data: the exact sum S and sum of squares Q, the mean S / n
// and the deviation sqrt(max(Q n - S^2, 0) / (n (n - 1))), each times 2^-sf rounded to nearest
// with ties to even whatever the mode, and saturated; fewer than two elements are refused.
void deviationCase(Input& in, Rounding caller) {
  const int form = in.index(4);  // MeanStdDev 16s32s, 16s; StdDev 16s32s, 16s
  const bool wide = form % 2 == 0, withMean = form < 2;
  static const char* const kNames[] = {"MeanStdDev_16s32s_Sfs", "MeanStdDev_16s_Sfs",
                                       "StdDev_16s32s_Sfs", "StdDev_16s_Sfs"};
  const char* name = kNames[form];
  const int len = in.index(16) == 0 ? static_cast<int>(in.range(-1, 1))
                                    : static_cast<int>(in.rangeOrWide(2, 80, 81, 5000));
  const int sf = scaleFactor(in);
  const int kind = in.index(4);
  Noise noise(in.word());
  const std::vector<Wide> xs = integerData(noise, std::max(len, 1), 2, kind);
  auto x = arrayMemoryFor(in, static_cast<std::size_t>(std::max(len, 1)) * 2, 2);
  for (int i = 0; i < std::max(len, 1); ++i) {
    const auto v = static_cast<std::int16_t>(xs[i]);
    std::memcpy(x->data() + 2 * i, &v, 2);
  }
  x->seal();
  const int bytes = wide ? 4 : 2;
  auto mean = arrayMemoryFor(in, bytes, bytes);
  auto deviation = arrayMemoryFor(in, bytes, bytes);
  std::memset(mean->data(), 0x5A, bytes);
  std::memset(deviation->data(), 0x5A, bytes);
  const auto* src = reinterpret_cast<const Vyx16s*>(x->data());
  VyxStatus status;
  const std::uint32_t csr = mxcsrFor(caller);
  const std::uint32_t after = underRegister(csr, status, [&] {
    auto* m = mean->data();
    auto* d = deviation->data();
    switch (form) {
      case 0:
        return vyxsMeanStdDev_16s32s_Sfs(src, len, reinterpret_cast<Vyx32s*>(m),
                                         reinterpret_cast<Vyx32s*>(d), sf);
      case 1:
        return vyxsMeanStdDev_16s_Sfs(src, len, reinterpret_cast<Vyx16s*>(m),
                                      reinterpret_cast<Vyx16s*>(d), sf);
      case 2:
        return vyxsStdDev_16s32s_Sfs(src, len, reinterpret_cast<Vyx32s*>(d), sf);
      default:
        return vyxsStdDev_16s_Sfs(src, len, reinterpret_cast<Vyx16s*>(d), sf);
    }
  });
  require((after & ~kFlagBits) == csr, "the caller's MXCSR controls came back changed", name,
          after);
  require(x->intact() && mean->intact() && deviation->intact(), "a byte outside the arrays changed",
          name, len);
  const auto untouched = [](const Memory& m) {
    return std::all_of(m.data(), m.data() + m.bytes(), [](std::uint8_t b) { return b == 0x5A; });
  };
  if (len < 2) {
    require(status == vyxStsBadSize && untouched(*mean) && untouched(*deviation),
            "a length below 2 was not refused", name, status);
    return;
  }
  require(status == vyxStsOk, "the status is not the header's", name, status);
  require(withMean || untouched(*mean), "StdDev wrote a mean", name, len);
  Wide sum = 0, squares = 0;
  for (int i = 0; i < len; ++i) {
    sum += xs[i];
    squares += xs[i] * xs[i];
  }
  const Wide low = wide ? INT32_MIN : INT16_MIN, high = wide ? INT32_MAX : INT16_MAX;
  const Wide n = len;
  const Wide wantDeviation =
      roundedRoot(std::max<Wide>(squares * n - sum * sum, 0), n * (n - 1), sf, high);
  const Wide wantMean = scaled(sum, sf, Rounding::nearest, low, high, n);
  const auto read = [&](const Memory& m) -> Wide {
    if (wide) {
      std::int32_t v;
      std::memcpy(&v, m.data(), 4);
      return v;
    }
    std::int16_t v;
    std::memcpy(&v, m.data(), 2);
    return v;
  };
  const Wide gotDeviation = read(*deviation);
  const Wide gotMean = withMean ? read(*mean) : wantMean;
  if (gotDeviation != wantDeviation || gotMean != wantMean) {
    std::fprintf(stderr,
                 "fuzz: %s sf %d caller mode %d, len %d, sum %lld: got mean %lld deviation %lld, "
                 "want %lld %lld\n",
                 name, sf, static_cast<int>(caller), len, static_cast<long long>(sum),
                 static_cast<long long>(gotMean), static_cast<long long>(gotDeviation),
                 static_cast<long long>(wantMean), static_cast<long long>(wantDeviation));
    std::abort();
  }
}

// ---- Extremes and their indices ----

enum class Extreme { max, min, maxAbs, minAbs, minMax };

template <class T>
struct IndexApi;
template <>
struct IndexApi<Vyx16s> {
  static constexpr auto max = vyxsMaxIndx_16s, min = vyxsMinIndx_16s, maxAbs = vyxsMaxAbsIndx_16s,
                        minAbs = vyxsMinAbsIndx_16s;
  static constexpr auto minMax = vyxsMinMaxIndx_16s;
};
template <>
struct IndexApi<Vyx32s> {
  static constexpr auto max = vyxsMaxIndx_32s, min = vyxsMinIndx_32s, maxAbs = vyxsMaxAbsIndx_32s,
                        minAbs = vyxsMinAbsIndx_32s;
  static constexpr auto minMax = vyxsMinMaxIndx_32s;
};
template <>
struct IndexApi<Vyx32f> {
  static constexpr auto max = vyxsMaxIndx_32f, min = vyxsMinIndx_32f, maxAbs = vyxsMaxAbsIndx_32f,
                        minAbs = vyxsMinAbsIndx_32f;
  static constexpr auto minMax = vyxsMinMaxIndx_32f;
};
template <>
struct IndexApi<Vyx64f> {
  static constexpr auto max = vyxsMaxIndx_64f, min = vyxsMinIndx_64f, maxAbs = vyxsMaxAbsIndx_64f,
                        minAbs = vyxsMinAbsIndx_64f;
  static constexpr auto minMax = vyxsMinMaxIndx_64f;
};

// A magnitude: integers limited to the type's largest value, floats with the sign bit cleared.
template <class T>
T magnitudeOf(T x) {
  if constexpr (std::is_integral_v<T>)
    return x == std::numeric_limits<T>::min() ? std::numeric_limits<T>::max()
                                              : static_cast<T>(x < 0 ? -x : x);
  else
    return std::fabs(x);
}

struct Found {
  int index;
  long double value;
  std::uint64_t bits;  // the value's bits, for floats
};

template <class T>
std::uint64_t bitsOf(T x) {
  std::uint64_t b = 0;
  std::memcpy(&b, &x, sizeof x);
  return b;
}

// A scan from element 0 that lets an element take over only where it is strictly better; the
// magnitude forms of floats start from 0 (the largest) or +Inf (the smallest) at index 0.
template <class T>
Found scan(const std::vector<T>& xs, bool largest, bool ofMagnitude) {
  T best = ofMagnitude ? magnitudeOf(xs[0]) : xs[0];
  int index = 0;
  std::size_t from = 1;
  if (std::is_floating_point_v<T> && ofMagnitude) {
    best = largest ? T(0) : std::numeric_limits<T>::infinity();
    from = 0;
  }
  for (std::size_t i = from; i < xs.size(); ++i) {
    const T v = ofMagnitude ? magnitudeOf(xs[i]) : xs[i];
    if (largest ? v > best : v < best) {
      best = v;
      index = static_cast<int>(i);
    }
  }
  return {index, static_cast<long double>(best), bitsOf(best)};
}

template <class T>
T extremeElement(Noise& noise, int kind) {
  const double u = (noise.next() + 1) / 2;
  using L = std::numeric_limits<T>;
  if constexpr (std::is_integral_v<T>) {
    // Few distinct values, so that ties are common, and the ends.
    const T ends[] = {L::min(), L::max(), 0, 1, -1, static_cast<T>(L::min() + 1)};
    if (kind == 0 || u < 0.1) return ends[static_cast<int>((noise.next() + 1) * 3) % 6];
    if (kind == 1) return static_cast<T>(static_cast<int>(noise.next() * 4));
    return static_cast<T>(L::min() + u * (static_cast<double>(L::max()) - L::min()));
  } else {
    const T specials[] = {
        0,        -T(0),     L::infinity(),   -L::infinity(),   L::quiet_NaN(), -L::quiet_NaN(),
        L::max(), -L::max(), L::denorm_min(), -L::denorm_min(), T(1),           T(-1)};
    if (kind == 0 || u < 0.1) return specials[static_cast<int>((noise.next() + 1) * 6) % 12];
    if (kind == 1) return static_cast<T>(static_cast<int>(noise.next() * 3));
    return static_cast<T>(noise.next() * 1e3);
  }
}

template <class T>
void extremeCase(Input& in, const char* family) {
  const Extreme which = static_cast<Extreme>(in.index(5));
  const int len = static_cast<int>(in.rangeOrWide(1, 80, 81, 3000));
  const int kind = in.index(3);
  Noise noise(in.word());
  std::vector<T> xs(len);
  for (T& v : xs) v = extremeElement<T>(noise, kind);
  // Now and then a NaN or a signed zero first.
  if (std::is_floating_point_v<T> && in.index(4) == 0) xs[0] = extremeElement<T>(noise, 0);
  auto x = arrayMemoryFor(in, len * sizeof(T), sizeof(T));
  std::memcpy(x->data(), xs.data(), len * sizeof(T));
  x->seal();
  const T* src = reinterpret_cast<const T*>(x->data());
  T value = T(7), other = T(7);
  int index = -5, otherIndex = -5;
  VyxStatus status;
  using Api = IndexApi<T>;
  const std::uint32_t csr = mxcsrFor(Rounding::nearest);
  const std::uint32_t after = underRegister(csr, status, [&] {
    switch (which) {
      case Extreme::max:
        return Api::max(src, len, &value, &index);
      case Extreme::min:
        return Api::min(src, len, &value, &index);
      case Extreme::maxAbs:
        return Api::maxAbs(src, len, &value, &index);
      case Extreme::minAbs:
        return Api::minAbs(src, len, &value, &index);
      default:
        return Api::minMax(src, len, &value, &index, &other, &otherIndex);
    }
  });
  require((after & ~kFlagBits) == csr, "the caller's MXCSR controls came back changed", family,
          after);
  require(x->intact(), "a byte outside the source changed", family, len);
  require(status == vyxStsOk, "the status is not the header's", family, status);
  const bool largest = which == Extreme::max || which == Extreme::maxAbs;
  const bool ofMagnitude = which == Extreme::maxAbs || which == Extreme::minAbs;
  const Found want = scan(xs, largest, ofMagnitude);
  const auto same = [](T got, int gotIndex, const Found& f) {
    return gotIndex == f.index && (std::is_integral_v<T> ? static_cast<long double>(got) == f.value
                                                         : bitsOf(got) == f.bits);
  };
  bool ok = same(value, index, want);
  if (which == Extreme::minMax) ok = ok && same(other, otherIndex, scan(xs, true, false));
  if (!ok) {
    std::fprintf(stderr,
                 "fuzz: %s extreme %d, len %d: got %Lg at %d (max %Lg at %d), want %Lg at %d\n",
                 family, static_cast<int>(which), len, static_cast<long double>(value), index,
                 static_cast<long double>(other), otherIndex, want.value, want.index);
    std::abort();
  }
}

// ---- Float sums, dot products and norms ----

enum class FloatReduction { sum, dot, normL1, normL2, normInf };

template <class T>
struct FloatApi;
template <>
struct FloatApi<float> {
  static VyxStatus sum(const float* x, int len, float* r, int hint) {
    return vyxsSum_32f(x, len, r, static_cast<VyxsAlgHint>(hint));
  }
  static constexpr auto dot = vyxsDotProd_32f;
  static constexpr auto normL1 = vyxsNorm_L1_32f, normL2 = vyxsNorm_L2_32f,
                        normInf = vyxsNorm_Inf_32f;
};
template <>
struct FloatApi<double> {
  static VyxStatus sum(const double* x, int len, double* r, int) { return vyxsSum_64f(x, len, r); }
  static constexpr auto dot = vyxsDotProd_64f;
  static constexpr auto normL1 = vyxsNorm_L1_64f, normL2 = vyxsNorm_L2_64f,
                        normInf = vyxsNorm_Inf_64f;
};

// The terms' sum in long double under one rounding mode: rounded down, it is no more than the
// exact sum, rounded up no less. In a function of its own, so that the mode holds for it alone.
template <class T>
[[gnu::noinline]] long double directedSum(const std::vector<T>& xs, const std::vector<T>& ys,
                                          FloatReduction what, int direction) {
  std::fesetround(direction < 0 ? FE_DOWNWARD : FE_UPWARD);
  volatile long double total = 0;
  for (std::size_t i = 0; i < xs.size(); ++i) {
    const long double x = xs[i];
    total = total + (what == FloatReduction::dot      ? x * static_cast<long double>(ys[i])
                     : what == FloatReduction::sum    ? x
                     : what == FloatReduction::normL1 ? std::fabs(x)
                                                      : x * x);
  }
  const long double result = total;
  std::fesetround(FE_TONEAREST);
  return result;
}

template <class T>
void floatCase(Input& in, const char* family) {
  const FloatReduction what = static_cast<FloatReduction>(in.index(5));
  const int len = static_cast<int>(in.rangeOrWide(1, 80, 81, 3000));
  const Rounding caller = static_cast<Rounding>(in.index(4));
  const int hint = in.index(3);
  const bool smallIntegers = in.flip();
  const int spread = in.index(4) * 8;
  Noise noise(in.word());
  // Small integers keep every partial sum exact: below 2^12 each (2^6 in dot products).
  const double smallLimit =
      what == FloatReduction::dot || what == FloatReduction::normL2 ? 64 : 4096;
  auto element = [&] {
    if (smallIntegers) return static_cast<T>(std::floor(noise.next() * smallLimit));
    return static_cast<T>(std::ldexp(noise.next(), static_cast<int>(noise.next() * spread)));
  };
  std::vector<T> xs(len), ys(len);
  for (int i = 0; i < len; ++i) {
    xs[i] = element();
    ys[i] = element();
  }
  auto x = arrayMemoryFor(in, len * sizeof(T), sizeof(T));
  auto y = arrayMemoryFor(in, len * sizeof(T), sizeof(T));
  std::memcpy(x->data(), xs.data(), len * sizeof(T));
  std::memcpy(y->data(), ys.data(), len * sizeof(T));
  x->seal();
  y->seal();
  const T* a = reinterpret_cast<const T*>(x->data());
  const T* b = reinterpret_cast<const T*>(y->data());
  using Api = FloatApi<T>;
  T got = T(7);
  VyxStatus status;
  const std::uint32_t csr = mxcsrFor(caller);
  const std::uint32_t after = underRegister(csr, status, [&] {
    switch (what) {
      case FloatReduction::sum:
        return Api::sum(a, len, &got, hint);
      case FloatReduction::dot:
        return Api::dot(a, b, len, &got);
      case FloatReduction::normL1:
        return Api::normL1(a, len, &got);
      case FloatReduction::normL2:
        return Api::normL2(a, len, &got);
      default:
        return Api::normInf(a, len, &got);
    }
  });
  require((after & ~kFlagBits) == csr, "the caller's MXCSR controls came back changed", family,
          after);
  require(x->intact() && y->intact(), "a byte outside the sources changed", family, len);
  require(status == vyxStsOk, "the status is not the header's", family, status);

  bool ok;
  long double low = 0, high = 0;
  if (what == FloatReduction::normInf) {
    T largest = 0;
    for (T v : xs) largest = std::max(largest, std::fabs(v));
    ok = got == largest;
  } else {
    const FloatReduction terms = what == FloatReduction::normL2 ? FloatReduction::normL2 : what;
    low = directedSum(xs, ys, terms, -1);
    high = directedSum(xs, ys, terms, 1);
    long double absolute = 0;  // the sum of the terms' magnitudes
    for (int i = 0; i < len; ++i)
      absolute += what == FloatReduction::dot ? std::fabs(static_cast<long double>(xs[i]) * ys[i])
                  : what == FloatReduction::normL2 ? static_cast<long double>(xs[i]) * xs[i]
                                                   : std::fabs(static_cast<long double>(xs[i]));
    if (what == FloatReduction::normL2) {
      low = std::sqrt(low);
      high = std::sqrt(high);
      absolute = std::sqrt(absolute);
    }
    constexpr long double epsilon = std::numeric_limits<T>::epsilon();
    // Any order of summation in T: within (n + 2) epsilon of the terms' magnitudes.
    const long double allowed =
        (len + 2) * epsilon * absolute + std::numeric_limits<T>::denorm_min();
    const long double g = got;
    ok = g >= low - allowed && g <= high + allowed;
    // Every step rounded down lands at or below the exact sum, rounded up at or above it; small
    // integers are summed exactly in every order (their norm's root rounded once or twice).
    if (what != FloatReduction::normL2) {
      if (caller == Rounding::down) ok = ok && g <= high;
      if (caller == Rounding::up) ok = ok && g >= low;
      if (smallIntegers) ok = ok && g == low && low == high;
    } else if (smallIntegers) {
      ok = ok && std::fabs(g - low) <= 2 * epsilon * low;
    }
  }
  if (!ok) {
    std::fprintf(
        stderr,
        "fuzz: %s reduction %d hint %d caller mode %d, len %d: got %a, exact in [%La, %La]\n",
        family, static_cast<int>(what), hint, static_cast<int>(caller), len,
        static_cast<double>(got), low, high);
    std::abort();
  }
}

}  // namespace

void run(Input& in) {
  const int family = in.index(8);
  if (family < 2) return integerCase(in, static_cast<Rounding>(in.index(4)));
  if (family == 2) return deviationCase(in, static_cast<Rounding>(in.index(4)));
  switch (family) {
    case 3:
      return extremeCase<Vyx16s>(in, "index extremes 16s");
    case 4:
      return extremeCase<Vyx32s>(in, "index extremes 32s");
    case 5:
      return in.flip() ? extremeCase<Vyx32f>(in, "index extremes 32f")
                       : extremeCase<Vyx64f>(in, "index extremes 64f");
    case 6:
      return floatCase<float>(in, "reductions 32f");
    default:
      return floatCase<double>(in, "reductions 64f");
  }
}

}  // namespace vyx::fuzz
