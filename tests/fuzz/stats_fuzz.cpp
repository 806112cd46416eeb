// Fuzzed statistics: the input chooses the export, the length, the scale factor (any int), the
// caller's rounding mode (and for the later families its flush controls and earlier flags), the
// placement of the arrays and data with the types' ends. Integer results are held bit for bit
// to exact __int128 references of the header's rules, Mean_16s_Sfs to its double steps; the
// index extremes to a scan from element 0 that lets an element take over only when it is
// strictly better, with the header's NaN and magnitude rules; float sums, dot products and
// norms are exact where the data are small integers, and otherwise lie within a bound of the
// exact sum and on the side of it that a directed rounding mode gives. The real float NormDiff
// forms take the differences as the caller's register rounds and flushes them, of two sources
// apart, equal, or one element apart in one array; SumLn is held to a long double sum of
// logarithms and to the special results and statuses of the first block that holds a special
// element; SumWindow to the exact window sums wherever its running sum stays within 2^24, at
// windows of every length about its exact road's limit; Sum_32f_L and Sum_64f_L to the bits of
// the int forms. The later exports' refusals come in their stated order, over the 64-bit
// lengths of the _L forms too, with nothing written. Sources stay as they were, the caller's
// MXCSR controls come back as they went in, and no call raises invalid, divide-by-zero or
// overflow on ordinary data.
#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <tuple>
#include <utility>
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
// in integers; not at all; the fraction discarded; the mean of Mean_32s's integer steps; the
// mean of Mean_16s's double steps.
enum class Scale { doubleInCallerMode, nearest, none, floor, meanInIntegers, meanInDouble };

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

// Reductions that came later, chosen apart so that the kept inputs read as they did.
const IntegerReduction kLaterIntegerReductions[] = {
    {"Mean_32s_Sfs", 4, false, Exact::sum, Scale::meanInIntegers, 4,
     [](const void* x, const void*, int len, void* r, int sf) {
       return vyxsMean_32s_Sfs(static_cast<const Vyx32s*>(x), len, static_cast<Vyx32s*>(r), sf);
     }},
    {"NormDiff_L1_16s64s_Sfs", 2, true, Exact::normL1, Scale::floor, 8,
     [](const void* x, const void* y, int len, void* r, int sf) {
       return vyxsNormDiff_L1_16s64s_Sfs(as16s(x), as16s(y), len, static_cast<Vyx64s*>(r), sf);
     }},
    {"NormDiff_L2_16s32s_Sfs", 2, true, Exact::normL2, Scale::floor, 4,
     [](const void* x, const void* y, int len, void* r, int sf) {
       return vyxsNormDiff_L2_16s32s_Sfs(as16s(x), as16s(y), len, static_cast<Vyx32s*>(r), sf);
     }},
    {"Mean_16s_Sfs", 2, false, Exact::sum, Scale::meanInDouble, 2,
     [](const void* x, const void*, int len, void* r, int sf) {
       return vyxsMean_16s_Sfs(as16s(x), len, static_cast<Vyx16s*>(r), sf);
     }},
};

// The 16-bit sources' sums: scaled in double in the caller's mode, to the 32-bit range (0 from
// scaleFactor 1023 up, where the double factor is 0), then clamped to the result's.
Wide scaledInDouble(Wide v, std::int64_t sf, Rounding caller, Wide low, Wide high, Wide den = 1) {
  return sf >= 1023 ? 0 : std::clamp(scaled(v, sf, caller, INT32_MIN, INT32_MAX, den), low, high);
}

// Mean_32s: the exact sum S over n in integers, each step to nearest with ties to even: for a
// scale factor of 0 or more S / n, then shifted right; for -31 to -1 S shifted left first where
// S fits in 32 bits, else divided first; from -32 down divided, a mean of 0 giving 0 and any other
// saturating.
Wide integerMean(Wide sum, Wide n, std::int64_t sf) {
  constexpr Wide kLow = INT32_MIN, kHigh = INT32_MAX;
  const Wide unbounded = Wide(1) << 100;
  const Wide divided = scaled(sum, 0, Rounding::nearest, -unbounded, unbounded, n);
  if (sf >= 0)
    return scaled(divided, std::min<std::int64_t>(sf, 70), Rounding::nearest, kLow, kHigh);
  if (sf >= -31) {
    if (sum >= kLow && sum <= kHigh) return scaled(sum, sf, Rounding::nearest, kLow, kHigh, n);
    return scaled(divided, sf, Rounding::nearest, kLow, kHigh);
  }
  return divided == 0 ? 0 : divided < 0 ? kLow : kHigh;
}

// v rounded to an integer in the mode and saturated to [low, high].
Wide roundedInteger(long double v, Rounding mode, Wide low, Wide high) {
  if (v >= 0x1p80L) return high;
  if (v <= -0x1p80L) return low;
  const long double whole = std::floor(v);
  const long double rest = v - whole;  // exact
  Wide q = static_cast<Wide>(whole);
  if (rest != 0 && (mode == Rounding::up || (mode == Rounding::towardZero && v < 0) ||
                    (mode == Rounding::nearest && (rest > 0.5L || (rest == 0.5L && (q & 1))))))
    q += 1;
  return std::clamp(q, low, high);
}

// num / den (den > 0, |num| < 2^40, den < 2^32) rounded to double in the mode: the quotient
// scaled by 2^k to 53 bits, rounded as an integer, scaled back.
long double quotientInDouble(Wide num, Wide den, Rounding mode) {
  if (num == 0) return 0;
  int k = 0;
  while ((magnitude(num) << k) / den < (Wide(1) << 52)) ++k;
  const Wide unbounded = Wide(1) << 120;
  const Wide m = scaled(num * (Wide(1) << k), 0, mode, -unbounded, unbounded, den);
  return std::ldexp(static_cast<long double>(m), -k);
}

// Mean_16s_Sfs's steps: q = S / n rounded to double in the caller's mode, q 2^-sf in double (the
// factor 0 from 1023 up; far below 0 a mean that is not 0 saturates), rounded to an integer in
// the mode and saturated. A product below the normal range may be flushed under flush-to-zero.
// The results that pass: unflushed and flushed.
std::pair<Wide, Wide> meanInDouble(Wide sum, Wide n, std::int64_t sf, Rounding mode, bool flushes,
                                   Wide low, Wide high) {
  if (sum == 0 || sf >= 1023) return {0, 0};
  const long double q = quotientInDouble(sum, n, mode);
  const long double product =
      std::ldexp(q, -static_cast<int>(std::clamp<std::int64_t>(sf, -2000, 2000)));
  const auto integer = [&](long double v) {
    return std::clamp(roundedInteger(v, mode, INT32_MIN, INT32_MAX), low, high);
  };
  const Wide unflushed = integer(product);
  return {unflushed, flushes && std::fabs(product) < 0x1p-1022L ? Wide(0) : unflushed};
}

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

// The reductions that came later draw more: the caller's flush controls, and for two sources
// whether the second is a copy of the first (or the first itself), or the first one element on
// in the same array.
enum class Pair { apart, equal, shifted };

void integerCase(Input& in, Rounding caller, const IntegerReduction& op, bool later = false) {
  const int len = static_cast<int>(in.rangeOrWide(1, 80, 81, 5000));
  const int sf = op.scale == Scale::none ? 0 : scaleFactor(in);
  const int kind = in.index(4);
  constexpr std::uint32_t kFlush[] = {0, 0, kFlushToZero, kFlushToZero | kDenormalsAreZero};
  const std::uint32_t flush = later ? kFlush[in.index(4)] : 0;
  const int pairing = later && op.twoSources ? in.index(4) : 0;
  const Pair pair = pairing < 2 ? Pair::apart : pairing == 2 ? Pair::equal : Pair::shifted;
  Noise noise(in.word());
  const int bytes = op.sourceBytes;
  std::vector<Wide> xs = integerData(noise, len + (pair == Pair::shifted), bytes, kind);
  std::vector<Wide> ys = integerData(noise, len, bytes, (kind + 1) % 4);
  // Shifted: one array of len + 1 elements, x at element 0 or 1 and y at the other.
  const bool yFirst = pair == Pair::shifted && in.flip();
  auto x =
      arrayMemoryFor(in, static_cast<std::size_t>(len + (pair == Pair::shifted)) * bytes, bytes);
  auto y = arrayMemoryFor(in, static_cast<std::size_t>(len) * bytes, bytes);
  auto result = arrayMemoryFor(in, op.resultBytes, op.resultBytes);
  for (int i = 0; i < len + (pair == Pair::shifted); ++i) {
    const auto xi = static_cast<std::int64_t>(xs[i]);
    std::memcpy(x->data() + i * bytes, &xi, bytes);
  }
  const std::uint8_t* px = x->data() + (yFirst ? bytes : 0);
  const std::uint8_t* py = y->data();
  if (pair == Pair::shifted) {
    py = x->data() + (yFirst ? 0 : bytes);
    ys.assign(xs.begin() + (yFirst ? 0 : 1), xs.begin() + (yFirst ? len : len + 1));
    if (yFirst) xs.erase(xs.begin());
  } else if (pair == Pair::equal) {
    ys.assign(xs.begin(), xs.begin() + len);
    // Or the one array passed twice.
    if (in.flip()) py = px;
  }
  xs.resize(len);
  if (pair != Pair::shifted)
    for (int i = 0; i < len; ++i) {
      const auto yi = static_cast<std::int64_t>(ys[i]);
      std::memcpy(y->data() + i * bytes, &yi, bytes);
    }
  x->seal();
  y->seal();
  VyxStatus status;
  const std::uint32_t csr = mxcsrFor(caller, flush);
  const std::uint32_t after =
      underRegister(csr, status, [&] { return op.call(px, py, len, result->data(), sf); });
  require((after & ~kFlagBits) == csr, "the caller's MXCSR controls came back changed", op.name,
          after);
  // Saturation is a stated result: no scaling step raises invalid, divide-by-zero or overflow.
  require(!later || (after & kForbidTraps) == 0, "a flag raised", op.name, after & kFlagBits);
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
      want[0] = scaledInDouble(v, sf, caller, low, high);
      break;
    case Scale::meanInIntegers:
      want[0] = integerMean(v, len, sf);
      break;
    case Scale::meanInDouble:
      std::tie(want[0], want[1]) =
          meanInDouble(v, len, sf, caller, (flush & kFlushToZero) != 0, low, high);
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
  if (op.scale != Scale::meanInDouble) want[1] = want[0];
  want[2] = want[1];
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

// round(sqrt(num / den) 2^-sf), to nearest with ties to even, for num >= 0 and 0 < den < 2^36,
// saturated at high (below 2^32).
Wide roundedRoot(Wide num, Wide den, std::int64_t sf, Wide high) {
  if (num == 0) return 0;
  if (sf < 0) {
    // A deviation below 1 scales up unsaturated past sf -30: {0, -1} at sf -31 gives
    // sqrt(1/2) 2^31. Past num 2^100 the root exceeds 2^32, above any high; short of it the
    // squares below stay within 128 bits.
    for (std::int64_t step = 0; step < -sf; ++step) {
      if (num > (Wide{1} << 100)) return high;
      num <<= 2;
    }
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

// ---- Complex integer sums, means and dot products ----

// Sum_16sc_Sfs and Sum_16sc32sc_Sfs scale each part's exact sum as the 16-bit real sums do;
// Mean_16sc_Sfs takes (2^-sf S) / n in double in the caller's mode (0 from 1023 up): the
// exactly rounded quotient, or the one of the two double steps. The dot products of 16-bit
// data with complex 16-bit data (real by complex, complex by complex, not conjugated) are
// exact.
void complexIntegerCase(Input& in, Rounding caller) {
  const int form = in.index(5);
  static const char* const kNames[] = {"Sum_16sc_Sfs", "Sum_16sc32sc_Sfs", "Mean_16sc_Sfs",
                                       "DotProd_16s16sc64sc", "DotProd_16sc64sc"};
  const char* name = kNames[form];
  const int len = static_cast<int>(in.rangeOrWide(1, 80, 81, 5000));
  const int sf = form < 3 ? scaleFactor(in) : 0;
  const int kind = in.index(4);
  Noise noise(in.word());
  const std::vector<Wide> xs = integerData(noise, 2 * len, 2, kind);
  const std::vector<Wide> ys = integerData(noise, 2 * len, 2, (kind + 1) % 4);
  // The real first source of DotProd_16s16sc64sc takes xs' first len values.
  const int xParts = form == 3 ? 1 : 2;
  auto x = arrayMemoryFor(in, static_cast<std::size_t>(len) * 2 * xParts, 2);
  auto y = arrayMemoryFor(in, static_cast<std::size_t>(len) * 4, 2);
  const int resultBytes = form == 0 || form == 2 ? 4 : form == 1 ? 8 : 16;
  auto result = arrayMemoryFor(in, resultBytes, resultBytes == 16 ? 8 : resultBytes / 2);
  for (int i = 0; i < xParts * len; ++i) {
    const auto v = static_cast<std::int16_t>(xs[i]);
    std::memcpy(x->data() + 2 * i, &v, 2);
  }
  for (int i = 0; i < 2 * len; ++i) {
    const auto v = static_cast<std::int16_t>(ys[i]);
    std::memcpy(y->data() + 2 * i, &v, 2);
  }
  x->seal();
  y->seal();
  const auto* a = reinterpret_cast<const Vyx16sc*>(x->data());
  const auto* b = reinterpret_cast<const Vyx16sc*>(y->data());
  void* r = result->data();
  VyxStatus status;
  const std::uint32_t csr = mxcsrFor(caller);
  const std::uint32_t after = underRegister(csr, status, [&] {
    switch (form) {
      case 0:
        return vyxsSum_16sc_Sfs(a, len, static_cast<Vyx16sc*>(r), sf);
      case 1:
        return vyxsSum_16sc32sc_Sfs(a, len, static_cast<Vyx32sc*>(r), sf);
      case 2:
        return vyxsMean_16sc_Sfs(a, len, static_cast<Vyx16sc*>(r), sf);
      case 3:
        return vyxsDotProd_16s16sc64sc(reinterpret_cast<const Vyx16s*>(a), b, len,
                                       static_cast<Vyx64sc*>(r));
      default:
        return vyxsDotProd_16sc64sc(a, b, len, static_cast<Vyx64sc*>(r));
    }
  });
  require((after & ~kFlagBits) == csr, "the caller's MXCSR controls came back changed", name,
          after);
  require(x->intact() && y->intact() && result->intact(), "a byte outside the arrays changed", name,
          len);
  require(status == vyxStsOk, "the status is not the header's", name, status);
  Wide exact[2] = {};
  for (int i = 0; i < len; ++i) {
    if (form < 3) {
      exact[0] += xs[2 * i];
      exact[1] += xs[2 * i + 1];
    } else if (form == 3) {
      exact[0] += xs[i] * ys[2 * i];
      exact[1] += xs[i] * ys[2 * i + 1];
    } else {
      exact[0] += xs[2 * i] * ys[2 * i] - xs[2 * i + 1] * ys[2 * i + 1];
      exact[1] += xs[2 * i] * ys[2 * i + 1] + xs[2 * i + 1] * ys[2 * i];
    }
  }
  const int partBytes = resultBytes / 2;
  const Wide low = partBytes == 2 ? INT16_MIN : partBytes == 4 ? INT32_MIN : INT64_MIN;
  const Wide high = partBytes == 2 ? INT16_MAX : partBytes == 4 ? INT32_MAX : INT64_MAX;
  for (int part = 0; part < 2; ++part) {
    std::int64_t got = 0;
    std::memcpy(&got, result->data() + part * partBytes, partBytes);
    if (partBytes == 2) got = static_cast<std::int16_t>(got);
    if (partBytes == 4) got = static_cast<std::int32_t>(got);
    const Wide v = exact[part];
    Wide want = v, stepped = v;
    if (form < 2) {
      want = stepped = scaledInDouble(v, sf, caller, low, high);
    } else if (form == 2) {
      want = scaledInDouble(v, sf, caller, low, high, len);
      // The two double steps: 2^-sf S, then its quotient by n, each rounded in the mode.
      const long double product =
          std::ldexp(static_cast<long double>(v), -std::clamp(sf, -2000, 2000));
      const long double first = roundedTo<double>(product, caller);
      const long double second = roundedTo<double>(first / len, caller);
      stepped = sf >= 1023
                    ? 0
                    : std::clamp(roundedInteger(second, caller, INT32_MIN, INT32_MAX), low, high);
    }
    if (got != want && got != stepped) {
      std::fprintf(stderr,
                   "fuzz: %s sf %d caller mode %d, len %d, part %d, exact %lld: got %lld, want "
                   "%lld\n",
                   name, sf, static_cast<int>(caller), len, part, static_cast<long long>(v),
                   static_cast<long long>(got), static_cast<long long>(want));
      std::abort();
    }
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

// ---- Float means and standard deviations ----

// Unit data of exponents within spread, now and then far from zero (an offset of 2^offset
// against the noise), and, where asked, one infinity or NaN.
template <class T>
std::vector<T> floatData(Noise& noise, int count, int spread, int offset) {
  std::vector<T> v(count);
  const long double centre = offset ? std::ldexp(1.0L + (noise.next() + 1) / 2, offset) : 0;
  for (T& x : v)
    x = static_cast<T>(centre + std::ldexp(noise.next(), static_cast<int>(noise.next() * spread)));
  return v;
}

template <class T>
struct MomentApi;
template <>
struct MomentApi<float> {
  static VyxStatus mean(const float* x, int len, float* m, int hint, bool wide) {
    const auto h = static_cast<VyxsAlgHint>(hint);
    return wide ? vyxsMean_32f_L(x, len, m, h) : vyxsMean_32f(x, len, m, h);
  }
  static VyxStatus stdDev(const float* x, int len, float* d, int hint) {
    return vyxsStdDev_32f(x, len, d, static_cast<VyxsAlgHint>(hint));
  }
  static constexpr auto meanStdDev = vyxsMeanStdDev_32f;
};
template <>
struct MomentApi<double> {
  static VyxStatus mean(const double* x, int len, double* m, int, bool wide) {
    return wide ? vyxsMean_64f_L(x, len, m) : vyxsMean_64f(x, len, m);
  }
  static VyxStatus stdDev(const double* x, int len, double* d, int) {
    return vyxsStdDev_64f(x, len, d);
  }
  static constexpr auto meanStdDev = vyxsMeanStdDev_64f;
};

// Mean (and its _L form), StdDev and MeanStdDev. The mean lies within (n + 2) eps of the
// magnitudes' sum of the exact sum, over n, and a final rounding or two; it divides, so that a
// directed mode keeps it on its side of the exact mean. The deviation: the header gives the
// steps (the values less the first element d, their sum S and sum of squares Q, sqrt((Q n -
// S^2) / (n (n - 1)))), not a bound. Each of S, Q and S^2 carries at most (n + 2) eps Q n
// (S^2 <= n Q), each d a relative eps, so that Q n - S^2 is within 4 (n + 3) eps Q n of the
// exact value and the variance within 4 (n + 3) eps Q / (n - 1); the root within the root of
// that (|sqrt a - sqrt b| <= sqrt |a - b|), and a last rounding or two. The mean of MeanStdDev
// adds the first element back: within (n + 3) eps of the d's magnitudes, over n.
template <class T>
void momentCase(Input& in, const char* family) {
  const int form = in.index(5);  // Mean, Mean_L, StdDev, MeanStdDev, a refused length
  const int hint = in.index(3);
  int len = static_cast<int>(in.rangeOrWide(2, 80, 81, 3000));
  if (form == 4) len = static_cast<int>(in.range(-1, 1));
  const Rounding caller = static_cast<Rounding>(in.index(4));
  const int spread = in.index(4) * 8;
  const int offset = in.index(4) == 0 ? static_cast<int>(in.range(4, 40)) : 0;
  const bool special = in.index(8) == 0;
  // Now and then a first element far from the rest, which the shifted sums pay for.
  const int firstApart = in.index(4) == 0 ? static_cast<int>(in.range(1, 40)) : 0;
  Noise noise(in.word());
  std::vector<T> xs = floatData<T>(noise, std::max(len, 1), spread, offset);
  if (firstApart) xs[0] = static_cast<T>(xs[0] + std::ldexp(noise.next(), firstApart));
  if (special) {
    const T values[] = {std::numeric_limits<T>::infinity(), -std::numeric_limits<T>::infinity(),
                        std::numeric_limits<T>::quiet_NaN()};
    xs[static_cast<std::size_t>((noise.next() + 1) / 2 * xs.size())] =
        values[static_cast<int>((noise.next() + 1) / 2 * 3)];
  }
  auto x = arrayMemoryFor(in, xs.size() * sizeof(T), sizeof(T));
  std::memcpy(x->data(), xs.data(), xs.size() * sizeof(T));
  x->seal();
  auto mean = arrayMemoryFor(in, sizeof(T), sizeof(T));
  auto deviation = arrayMemoryFor(in, sizeof(T), sizeof(T));
  std::memset(mean->data(), 0x5A, sizeof(T));
  std::memset(deviation->data(), 0x5A, sizeof(T));
  const T* src = reinterpret_cast<const T*>(x->data());
  T* m = reinterpret_cast<T*>(mean->data());
  T* d = reinterpret_cast<T*>(deviation->data());
  using Api = MomentApi<T>;
  VyxStatus status;
  const std::uint32_t csr = mxcsrFor(caller);
  const std::uint32_t after = underRegister(csr, status, [&] {
    switch (form) {
      case 0:
      case 1:
        return Api::mean(src, len, m, hint, form == 1);
      case 2:
        return Api::stdDev(src, len, d, hint);
      default:
        return Api::meanStdDev(src, len, m, d);
    }
  });
  require((after & ~kFlagBits) == csr, "the caller's MXCSR controls came back changed", family,
          after);
  require(x->intact() && mean->intact() && deviation->intact(), "a byte outside the arrays changed",
          family, len);
  const auto untouched = [](const Memory& b) {
    return std::all_of(b.data(), b.data() + b.bytes(), [](std::uint8_t v) { return v == 0x5A; });
  };
  if (form == 4) {
    require(status == vyxStsBadSize && untouched(*mean) && untouched(*deviation),
            "a length below 2 was not refused", family, status);
    return;
  }
  require(status == vyxStsOk, "the status is not the header's", family, status);
  require(form != 2 || untouched(*mean), "StdDev wrote a mean", family, len);
  require(form >= 2 || untouched(*deviation), "Mean wrote a deviation", family, len);
  T gotMean, gotDeviation;
  std::memcpy(&gotMean, mean->data(), sizeof(T));
  std::memcpy(&gotDeviation, deviation->data(), sizeof(T));
  constexpr long double eps = std::numeric_limits<T>::epsilon();
  const long double tiny = std::numeric_limits<T>::denorm_min();
  const long double n = len;
  if (special) {
    require(form < 2 || std::isnan(gotDeviation),
            "an infinity or NaN gave a deviation that is a number", family, len);
    return;
  }
  long double sum = 0, magnitudes = 0, dsum = 0, dsquares = 0, dmagnitudes = 0;
  for (T v : xs) {
    const long double dv = static_cast<long double>(v) - xs[0];
    sum += v;
    magnitudes += std::fabs(static_cast<long double>(v));
    dsum += dv;
    dsquares += dv * dv;
    dmagnitudes += std::fabs(dv);
  }
  const long double exactMean = sum / n;
  bool ok = true;
  if (form != 2) {
    const long double spreadOf = form == 3 && std::is_same_v<T, float> ? dmagnitudes : magnitudes;
    const long double allowed =
        (n + 3) * eps * spreadOf / n + 2 * eps * std::fabs(exactMean) + tiny;
    const long double g = gotMean;
    ok = std::fabs(g - exactMean) <= allowed;
    if (form < 2 && caller == Rounding::down) ok = ok && g <= exactMean;
    if (form < 2 && caller == Rounding::up) ok = ok && g >= exactMean;
  }
  long double exactDeviation = 0;
  if (form >= 2) {
    const long double variance = std::max(0.0L, (dsquares * n - dsum * dsum) / (n * (n - 1)));
    exactDeviation = std::sqrt(variance);
    const long double allowed =
        std::sqrt(4 * (n + 3) * eps * dsquares / (n - 1)) + 3 * eps * exactDeviation + tiny;
    ok = ok && std::fabs(static_cast<long double>(gotDeviation) - exactDeviation) <= allowed;
  }
  if (!ok) {
    std::fprintf(stderr,
                 "fuzz: %s form %d hint %d caller mode %d, len %d: got mean %a deviation %a, "
                 "exact %La %La\n",
                 family, form, hint, static_cast<int>(caller), len, static_cast<double>(gotMean),
                 static_cast<double>(gotDeviation), exactMean, exactDeviation);
    std::abort();
  }
}

// ---- Complex float reductions ----

enum class ComplexReduction {
  sum,
  mean,
  dot,
  realDot,
  normInf,
  normL1,
  normL2,
  diffInf,
  diffL1,
  diffL2
};

// Complex float sums, means, dot products (complex by complex, real by complex) and norms, each
// result part within a bound of its exact value: (n + 4) eps of the terms' magnitudes, eps
// single precision's for every form of single precision sources (whose norms take their
// magnitudes and squares in single precision, and whose sums may keep single precision partial
// sums), a final rounding of the result on top. Where every step adds terms of one sign or
// adds the values themselves (sums, real-by-complex products, norms of the sources), a directed
// mode keeps each part on its side of the exact value; a mean by the reciprocal, a difference
// or a complex product may cross it.
template <class P>
void complexFloatCase(Input& in) {
  constexpr bool isSingle = std::is_same_v<P, float>;
  const auto what = static_cast<ComplexReduction>(in.index(10));
  const int variant = in.index(4);  // hint, and the _L or widened forms where there are
  const int len = static_cast<int>(in.rangeOrWide(1, 80, 81, 3000));
  const Rounding caller = static_cast<Rounding>(in.index(4));
  const std::uint32_t flush = in.flip() ? kFlushToZero | kDenormalsAreZero : 0;
  const int spread = in.index(4) * 8;
  Noise noise(in.word());
  const std::vector<P> xs = floatData<P>(noise, 2 * len, spread, 0);
  const std::vector<P> ys = floatData<P>(noise, 2 * len, spread, 0);
  auto x = arrayMemoryFor(in, xs.size() * sizeof(P), sizeof(P));
  auto y = arrayMemoryFor(in, ys.size() * sizeof(P), sizeof(P));
  auto result = arrayMemoryFor(in, 16, 8);
  std::memcpy(x->data(), xs.data(), xs.size() * sizeof(P));
  std::memcpy(y->data(), ys.data(), ys.size() * sizeof(P));
  x->seal();
  y->seal();
  using C = std::conditional_t<isSingle, Vyx32fc, Vyx64fc>;
  const C* a = reinterpret_cast<const C*>(x->data());
  const C* b = reinterpret_cast<const C*>(y->data());
  const P* real = reinterpret_cast<const P*>(x->data());
  void* r = result->data();
  auto* r64 = static_cast<Vyx64f*>(r);
  auto* c64 = static_cast<Vyx64fc*>(r);
  const bool wideForm = variant >= 2;
  const auto hint = static_cast<VyxsAlgHint>(variant % 2);
  // Whether the result is of double parts, and whether it is complex.
  bool doubleResult = !isSingle, complexResult = true;
  VyxStatus status;
  const std::uint32_t csr = mxcsrFor(caller, flush);
  const char* name = "";
  const std::uint32_t after = underRegister(csr, status, [&]() -> VyxStatus {
    if constexpr (isSingle) {
      auto* c32 = static_cast<Vyx32fc*>(r);
      auto* r32 = static_cast<Vyx32f*>(r);
      switch (what) {
        case ComplexReduction::sum:
          name = "Sum_32fc";
          return wideForm ? vyxsSum_32fc_L(a, len, c32, hint) : vyxsSum_32fc(a, len, c32, hint);
        case ComplexReduction::mean:
          name = "Mean_32fc";
          return wideForm ? vyxsMean_32fc_L(a, len, c32, hint) : vyxsMean_32fc(a, len, c32, hint);
        case ComplexReduction::dot:
          name = "DotProd_32fc";
          doubleResult = variant > 0;
          return variant == 0   ? vyxsDotProd_32fc(a, b, len, c32)
                 : variant == 1 ? vyxsDotProd_32fc64fc(a, b, len, c64)
                                : vyxsDotProd_32fc64fc_L(a, b, len, c64);
        case ComplexReduction::realDot:
          name = "DotProd_32f32fc";
          doubleResult = variant > 0;
          return variant == 0   ? vyxsDotProd_32f32fc(real, b, len, c32)
                 : variant == 1 ? vyxsDotProd_32f32fc64fc(real, b, len, c64)
                                : vyxsDotProd_32f32fc64fc_L(real, b, len, c64);
        case ComplexReduction::normInf:
          name = "Norm_Inf_32fc32f";
          complexResult = false;
          return vyxsNorm_Inf_32fc32f(a, len, r32);
        case ComplexReduction::normL1:
          name = "Norm_L1_32fc64f";
          complexResult = false;
          doubleResult = true;
          return vyxsNorm_L1_32fc64f(a, len, r64);
        case ComplexReduction::normL2:
          name = "Norm_L2_32fc64f";
          complexResult = false;
          doubleResult = true;
          return wideForm ? vyxsNorm_L2_32fc64f_L(a, len, r64) : vyxsNorm_L2_32fc64f(a, len, r64);
        case ComplexReduction::diffInf:
          name = "NormDiff_Inf_32fc32f";
          complexResult = false;
          return vyxsNormDiff_Inf_32fc32f(a, b, len, r32);
        case ComplexReduction::diffL1:
          name = "NormDiff_L1_32fc64f";
          complexResult = false;
          doubleResult = true;
          return vyxsNormDiff_L1_32fc64f(a, b, len, r64);
        default:
          name = "NormDiff_L2_32fc64f";
          complexResult = false;
          doubleResult = true;
          return vyxsNormDiff_L2_32fc64f(a, b, len, r64);
      }
    } else {
      switch (what) {
        case ComplexReduction::sum:
          name = "Sum_64fc";
          return wideForm ? vyxsSum_64fc_L(a, len, c64) : vyxsSum_64fc(a, len, c64);
        case ComplexReduction::mean:
          name = "Mean_64fc";
          return wideForm ? vyxsMean_64fc_L(a, len, c64) : vyxsMean_64fc(a, len, c64);
        case ComplexReduction::dot:
          name = "DotProd_64fc";
          return wideForm ? vyxsDotProd_64fc_L(a, b, len, c64) : vyxsDotProd_64fc(a, b, len, c64);
        case ComplexReduction::realDot:
          name = "DotProd_64f64fc";
          return wideForm ? vyxsDotProd_64f64fc_L(real, b, len, c64)
                          : vyxsDotProd_64f64fc(real, b, len, c64);
        case ComplexReduction::normInf:
          name = "Norm_Inf_64fc64f";
          complexResult = false;
          return vyxsNorm_Inf_64fc64f(a, len, r64);
        case ComplexReduction::normL1:
          name = "Norm_L1_64fc64f";
          complexResult = false;
          return vyxsNorm_L1_64fc64f(a, len, r64);
        case ComplexReduction::normL2:
          name = "Norm_L2_64fc64f";
          complexResult = false;
          return wideForm ? vyxsNorm_L2_64fc64f_L(a, len, r64) : vyxsNorm_L2_64fc64f(a, len, r64);
        case ComplexReduction::diffInf:
          name = "NormDiff_Inf_64fc64f";
          complexResult = false;
          return vyxsNormDiff_Inf_64fc64f(a, b, len, r64);
        case ComplexReduction::diffL1:
          name = "NormDiff_L1_64fc64f";
          complexResult = false;
          return vyxsNormDiff_L1_64fc64f(a, b, len, r64);
        default:
          name = "NormDiff_L2_64fc64f";
          complexResult = false;
          return vyxsNormDiff_L2_64fc64f(a, b, len, r64);
      }
    }
  });
  require((after & ~kFlagBits) == csr, "the caller's MXCSR controls came back changed", name,
          after);
  require(x->intact() && y->intact() && result->intact(), "a byte outside the arrays changed", name,
          len);
  require(status == vyxStsOk, "the status is not the header's", name, status);

  // The exact parts and the magnitudes their roundings scale with.
  long double exact[2] = {}, scale[2] = {};
  for (int i = 0; i < len; ++i) {
    const long double re = xs[2 * i], im = xs[2 * i + 1];
    const long double bre = ys[2 * i], bim = ys[2 * i + 1];
    const long double dre = re - bre, dim = im - bim;
    switch (what) {
      case ComplexReduction::sum:
      case ComplexReduction::mean:
        exact[0] += re;
        exact[1] += im;
        scale[0] += std::fabs(re);
        scale[1] += std::fabs(im);
        break;
      case ComplexReduction::dot:
        exact[0] += re * bre - im * bim;
        exact[1] += re * bim + im * bre;
        scale[0] += std::fabs(re * bre) + std::fabs(im * bim);
        scale[1] += std::fabs(re * bim) + std::fabs(im * bre);
        break;
      case ComplexReduction::realDot: {
        const long double v = xs[i];
        exact[0] += v * bre;
        exact[1] += v * bim;
        scale[0] += std::fabs(v * bre);
        scale[1] += std::fabs(v * bim);
        break;
      }
      case ComplexReduction::normInf:
        exact[0] = std::max(exact[0], std::hypot(re, im));
        break;
      case ComplexReduction::diffInf:
        exact[0] = std::max(exact[0], std::hypot(dre, dim));
        break;
      case ComplexReduction::normL1:
        exact[0] += std::hypot(re, im);
        break;
      case ComplexReduction::diffL1:
        exact[0] += std::hypot(dre, dim);
        break;
      case ComplexReduction::normL2:
        exact[0] += re * re + im * im;
        break;
      default:
        exact[0] += dre * dre + dim * dim;
    }
  }
  const bool isNorm = what >= ComplexReduction::normInf;
  const bool isRoot = what == ComplexReduction::normL2 || what == ComplexReduction::diffL2;
  if (isRoot) exact[0] = std::sqrt(exact[0]);
  if (isNorm) scale[0] = exact[0];
  const bool isMean = what == ComplexReduction::mean;
  if (isMean)
    for (int part = 0; part < 2; ++part) {
      exact[part] /= len;
      scale[part] /= len;
    }
  const bool isMax = what == ComplexReduction::normInf || what == ComplexReduction::diffInf;
  const long double terms = isMax ? 4 : len + 4;
  const long double eps = std::numeric_limits<P>::epsilon();
  const long double resultEps =
      doubleResult ? std::numeric_limits<double>::epsilon() : std::numeric_limits<float>::epsilon();
  const bool keepsSide = what == ComplexReduction::sum || what == ComplexReduction::realDot ||
                         what == ComplexReduction::normInf || what == ComplexReduction::normL1 ||
                         what == ComplexReduction::normL2;
  for (int part = 0; part < (complexResult ? 2 : 1); ++part) {
    long double got;
    if (doubleResult) {
      double v;
      std::memcpy(&v, result->data() + 8 * part, 8);
      got = v;
    } else {
      float v;
      std::memcpy(&v, result->data() + 4 * part, 4);
      got = v;
    }
    const long double allowed = terms * eps * scale[part] + 2 * resultEps * std::fabs(exact[part]) +
                                std::numeric_limits<double>::denorm_min();
    bool ok = std::fabs(got - exact[part]) <= allowed;
    // The exact value is known to some 2^-60 of itself.
    const long double slack = std::fabs(exact[part]) * 0x1p-60L;
    if (keepsSide && caller == Rounding::down) ok = ok && got <= exact[part] + slack;
    if (keepsSide && caller == Rounding::up) ok = ok && got >= exact[part] - slack;
    if (!ok) {
      std::fprintf(stderr,
                   "fuzz: %s variant %d caller mode %d flush %#x, len %d, part %d: got %La, "
                   "exact %La, allowed %La\n",
                   name, variant, static_cast<int>(caller), flush, len, part, got, exact[part],
                   allowed);
      std::abort();
    }
  }
}

// ---- Real float NormDiff ----

// x[i] - y[i] in T under the register csr, as the call's own subtraction takes them: rounded in
// its mode, denormals read and written as its flush controls say. In a function of its own, with
// volatile operands, so that no subtraction moves across the writes of the register.
template <class T>
[[gnu::noinline]] void differencesUnder(std::uint32_t csr, const std::vector<T>& xs,
                                        const std::vector<T>& ys, std::vector<T>& d) {
  _mm_setcsr(csr & ~kFlagBits);
  for (std::size_t i = 0; i < d.size(); ++i) {
    volatile T a = xs[i], b = ys[i];
    volatile T r = a - b;
    d[i] = r;
  }
  _mm_setcsr(kDefaultMxcsr);
}

enum class DiffNorm { inf, l1, l2 };

template <class T>
VyxStatus callNormDiff(DiffNorm what, const T* a, const T* b, int len, T* r) {
  if constexpr (std::is_same_v<T, float>) {
    return what == DiffNorm::inf  ? vyxsNormDiff_Inf_32f(a, b, len, r)
           : what == DiffNorm::l1 ? vyxsNormDiff_L1_32f(a, b, len, r)
                                  : vyxsNormDiff_L2_32f(a, b, len, r);
  } else {
    return what == DiffNorm::inf  ? vyxsNormDiff_Inf_64f(a, b, len, r)
           : what == DiffNorm::l1 ? vyxsNormDiff_L1_64f(a, b, len, r)
                                  : vyxsNormDiff_L2_64f(a, b, len, r);
  }
}

// NormDiff_Inf, L1 and L2 of 32f and 64f, taken of the differences d = x - y as the caller's
// register rounds and flushes them. Inf is the largest |d| exactly (with a NaN among the d, a
// NaN, or the largest of some of the |d|, +0 of none: whether a NaN shows follows the address,
// and a NaN that does not show takes the elements of its lane before it along; under
// denormals-are-zero, where the largest is denormal, one of the denormal |d| or 0); L1 and L2 lie
// within (n + 2) eps of the sum of |d| (of d^2, under the root), plus what flushed or underflowing
// squares lose, and a directed mode keeps them on its side of it (rounded down at or below it
// in every flush mode, up at or above it with gradual underflow). A NaN among the d gives L1
// and L2 a NaN, an infinity (and no NaN) +Inf. Every norm is free of the sign bit.
template <class T>
void normDiffFloatCase(Input& in) {
  const auto what = static_cast<DiffNorm>(in.index(3));
  static const char* const kNames[2][3] = {
      {"NormDiff_Inf_32f", "NormDiff_L1_32f", "NormDiff_L2_32f"},
      {"NormDiff_Inf_64f", "NormDiff_L1_64f", "NormDiff_L2_64f"}};
  const char* name = kNames[std::is_same_v<T, double>][static_cast<int>(what)];
  const int len = static_cast<int>(in.rangeOrWide(1, 80, 81, 3000));
  const std::uint32_t csr = callerRegister(in, true);
  const Rounding caller = static_cast<Rounding>((csr >> 13) & 3);
  const bool flushes = (csr & (kFlushToZero | kDenormalsAreZero)) != 0;
  const int pairing = in.index(4);
  const Pair pair = pairing < 2 ? Pair::apart : pairing == 2 ? Pair::equal : Pair::shifted;
  const int spread = in.index(4) * 8;
  // Now and then data near the bottom of the normal range, whose differences are denormal.
  const bool tiny = in.index(6) == 0;
  const bool special = in.index(8) == 0;
  Noise noise(in.word());
  using L = std::numeric_limits<T>;
  const int bottom = tiny ? L::min_exponent + 2 : 0;
  std::vector<T> all = floatData<T>(noise, 2 * len + 1, spread, 0);
  for (T& v : all) v = std::ldexp(v, bottom);
  if (special) {
    const T values[] = {L::infinity(), -L::infinity(), L::quiet_NaN(), -L::quiet_NaN()};
    all[static_cast<std::size_t>((noise.next() + 1) / 2 * all.size())] =
        values[static_cast<int>((noise.next() + 1) * 2) % 4];
  }
  // Shifted: x and y one element apart in one array of len + 1.
  const bool yFirst = pair == Pair::shifted && in.flip();
  const int xCount = len + (pair == Pair::shifted);
  auto x = arrayMemoryFor(in, xCount * sizeof(T), sizeof(T));
  auto y = arrayMemoryFor(in, len * sizeof(T), sizeof(T));
  auto result = arrayMemoryFor(in, sizeof(T), sizeof(T));
  std::memset(result->data(), 0x5A, sizeof(T));
  std::vector<T> xs(all.begin(), all.begin() + len + 1);
  std::vector<T> ys(all.begin() + len + 1, all.end());
  if (pair == Pair::equal) ys.assign(xs.begin(), xs.begin() + len);
  std::memcpy(x->data(), xs.data(), xCount * sizeof(T));
  std::memcpy(y->data(), ys.data(), len * sizeof(T));
  const T* a = reinterpret_cast<const T*>(x->data()) + (yFirst ? 1 : 0);
  const T* b = reinterpret_cast<const T*>(y->data());
  if (pair == Pair::shifted) {
    b = reinterpret_cast<const T*>(x->data()) + (yFirst ? 0 : 1);
    ys.assign(xs.begin() + (yFirst ? 0 : 1), xs.begin() + (yFirst ? len : len + 1));
    if (yFirst) xs.erase(xs.begin());
  } else if (pair == Pair::equal && in.flip()) {
    b = a;  // the one array passed twice
  }
  xs.resize(len);
  x->seal();
  y->seal();
  T got;
  const VyxStatus status = callUnder(csr, special ? kForbidNone : kForbidTraps, name, [&] {
    return callNormDiff(what, a, b, len, reinterpret_cast<T*>(result->data()));
  });
  require(x->intact() && y->intact() && result->intact(), "a byte outside the arrays changed", name,
          len);
  require(status == vyxStsOk, "the status is not the header's", name, status);
  std::memcpy(&got, result->data(), sizeof(T));

  std::vector<T> d(len);
  differencesUnder(csr, xs, ys, d);
  bool anyNaN = false, anyInfinite = false;
  T largest = 0;
  for (T v : d) {
    anyNaN = anyNaN || std::isnan(v);
    anyInfinite = anyInfinite || std::isinf(v);
    if (!std::isnan(v)) largest = std::max(largest, std::fabs(v));
  }
  bool ok;
  long double low = 0, high = 0;
  if (what == DiffNorm::inf) {
    if (anyNaN)
      ok = std::isnan(got) || bitsOf(got) == 0 || std::any_of(d.begin(), d.end(), [&](T v) {
             return bitsOf(std::fabs(v)) == bitsOf(got);
           });
    else if ((csr & kDenormalsAreZero) != 0 && largest < L::min())
      // Denormals-are-zero compares the denormal magnitudes as zeros: any of them, or 0.
      ok = bitsOf(got) == 0 || (got < L::min() && std::any_of(d.begin(), d.end(), [&](T v) {
                                  return bitsOf(std::fabs(v)) == bitsOf(got);
                                }));
    else
      ok = bitsOf(got) == bitsOf(largest);
  } else if (anyNaN) {
    ok = std::isnan(got);
  } else if (anyInfinite) {
    ok = bitsOf(got) == bitsOf(L::infinity());
  } else {
    const FloatReduction terms =
        what == DiffNorm::l1 ? FloatReduction::normL1 : FloatReduction::normL2;
    low = directedSum(d, d, terms, -1);
    high = directedSum(d, d, terms, 1);
    // What each term may lose at the bottom of the range: its square underflowing, or a
    // partial sum flushed.
    const long double floorLoss = flushes ? L::min() : L::denorm_min();
    long double allowed = (len + 2) * L::epsilon() * high + (len + 2) * floorLoss;
    if (what == DiffNorm::l2) {
      low = std::sqrt(low);
      high = std::sqrt(high);
      allowed = (len + 2) * L::epsilon() * high + std::sqrt((len + 2) * floorLoss);
    }
    const long double g = got;
    const long double slack = high * 0x1p-60L;
    ok = !std::signbit(got) && g >= low - allowed && g <= high + allowed;
    if (caller == Rounding::down) ok = ok && g <= high + slack;
    if (caller == Rounding::up && !flushes) ok = ok && g >= low - slack;
  }
  if (!ok) {
    std::fprintf(stderr,
                 "fuzz: %s csr %#x pair %d, len %d: got %La, largest %La, exact in [%La, %La]\n",
                 name, csr, static_cast<int>(pair), len, static_cast<long double>(got),
                 static_cast<long double>(largest), low, high);
    std::abort();
  }
}

// ---- SumLn ----

// The sum of ln x. The first block of 512 that holds an element with the sign bit, a zero or
// one of all-ones exponent decides the result and the status, whichever of those it holds (the
// header names no order among them within a block): the quiet NaN with the sign bit and
// vyxStsWarnLnNegative, -Inf and vyxStsWarnLnZero, or the positive quiet NaN and vyxStsOk.
// Else the sum, subnormal elements contributing their logarithm under every flush control:
// the header gives no bound, so the one here is what the blocks' steps keep to, each block's
// product of mantissas a relative 2^-52 a factor off, its logarithm a few units of the double
// result, the blocks added in double, and the result rounded once to its type.
enum class LnClass { positive, negative, zero, notFinite };

template <class T>
LnClass lnClass(T x) {
  if constexpr (std::is_integral_v<T>) {
    return x < 0 ? LnClass::negative : x == 0 ? LnClass::zero : LnClass::positive;
  } else {
    if (std::signbit(x)) return LnClass::negative;
    if (x == 0) return LnClass::zero;
    return std::isfinite(x) ? LnClass::positive : LnClass::notFinite;
  }
}

template <class T>
T lnElement(Noise& noise, int kind) {
  const double u = (noise.next() + 1) / 2;
  if constexpr (std::is_integral_v<T>) {
    // Small, any, the largest.
    if (kind == 0) return static_cast<T>(1 + u * 8);
    if (kind == 3 && u < 0.5) return 32767;
    return static_cast<T>(1 + u * 32766);
  } else {
    using L = std::numeric_limits<T>;
    // Near 1; of any exponent, the subnormals' too; below 1; the ends of the range.
    if (kind == 0) return static_cast<T>(1 + noise.next() * 0x1p-8);
    if (kind == 1) {
      const int low = L::min_exponent - L::digits, high = L::max_exponent;
      return std::ldexp(static_cast<T>(1 + u),
                        static_cast<int>(low + (noise.next() + 1) / 2 * (high - low - 1)));
    }
    if (kind == 2) return static_cast<T>(std::max(u, 1e-30));
    const T ends[] = {L::max(),
                      L::min(),
                      L::denorm_min(),
                      static_cast<T>(L::denorm_min() * 3),
                      std::nextafter(L::min(), T(0)),
                      T(1)};
    return ends[static_cast<int>(u * 6) % 6];
  }
}

template <class T, class R>
VyxStatus callSumLn(const T* p, int len, R* r) {
  if constexpr (std::is_same_v<T, Vyx16s>)
    return vyxsSumLn_16s32f(p, len, r);
  else if constexpr (std::is_same_v<T, double>)
    return vyxsSumLn_64f(p, len, r);
  else if constexpr (std::is_same_v<R, float>)
    return vyxsSumLn_32f(p, len, r);
  else
    return vyxsSumLn_32f64f(p, len, r);
}

template <class T, class R>
void sumLnCase(Input& in, const char* name) {
  const int len = static_cast<int>(in.rangeOrWide(1, 80, 81, 3000));
  const std::uint32_t csr = callerRegister(in, true);
  const int kind = in.index(4);
  // None, one, or two special elements (the second in any block).
  const int specials = in.index(3) == 0 ? 1 + in.index(2) : 0;
  Noise noise(in.word());
  std::vector<T> xs(len);
  for (T& v : xs) v = lnElement<T>(noise, kind);
  for (int k = 0; k < specials; ++k) {
    const auto at = static_cast<std::size_t>((noise.next() + 1) / 2 * len);
    const int which = static_cast<int>((noise.next() + 1) * 4) % 8;
    if constexpr (std::is_integral_v<T>) {
      xs[at] = which < 4 ? T(0) : static_cast<T>(which == 7 ? -32768 : -1 - which);
    } else {
      using L = std::numeric_limits<T>;
      const T values[] = {T(0),          -T(0),          -T(2),          -L::denorm_min(),
                          L::infinity(), -L::infinity(), L::quiet_NaN(), -L::quiet_NaN()};
      xs[at] = values[which];
    }
  }
  auto x = arrayMemoryFor(in, len * sizeof(T), sizeof(T));
  auto result = arrayMemoryFor(in, sizeof(R), sizeof(R));
  std::memcpy(x->data(), xs.data(), len * sizeof(T));
  std::memset(result->data(), 0x5A, sizeof(R));
  x->seal();
  const VyxStatus status = callUnder(csr, specials ? kForbidNone : kForbidTraps, name, [&] {
    return callSumLn(reinterpret_cast<const T*>(x->data()), len,
                     reinterpret_cast<R*>(result->data()));
  });
  require(x->intact() && result->intact(), "a byte outside the arrays changed", name, len);
  R got;
  std::memcpy(&got, result->data(), sizeof(R));
  using U = std::conditional_t<sizeof(R) == 4, std::uint32_t, std::uint64_t>;
  constexpr U kQuiet = sizeof(R) == 4 ? 0x7FC00000u : 0x7FF8000000000000u;
  constexpr U kSign = U{1} << (8 * sizeof(R) - 1);
  // The classes the first block with a special element holds.
  bool has[4] = {};
  for (int start = 0; start < len && !has[1] && !has[2] && !has[3]; start += 512)
    for (int i = start; i < std::min(len, start + 512); ++i)
      has[static_cast<int>(lnClass(xs[i]))] = true;
  if (has[1] || has[2] || has[3]) {
    const U bits = bitsOf(got) & (sizeof(R) == 4 ? 0xFFFFFFFFu : ~U{0});
    const bool asNegative = has[1] && status == vyxStsWarnLnNegative && bits == (kQuiet | kSign);
    const bool asZero =
        has[2] && status == vyxStsWarnLnZero && bits == bitsOf(-std::numeric_limits<R>::infinity());
    const bool asNotFinite = has[3] && status == vyxStsOk && bits == kQuiet;
    if (!asNegative && !asZero && !asNotFinite) {
      std::fprintf(stderr, "fuzz: %s len %d, classes %d%d%d: status %d, got %#llx\n", name, len,
                   has[1], has[2], has[3], status, static_cast<unsigned long long>(bits));
      std::abort();
    }
    return;
  }
  require(status == vyxStsOk, "the status is not the header's", name, status);
  long double exact = 0, magnitudes = 0, blockMagnitudes = 0;
  for (int start = 0; start < len; start += 512) {
    long double block = 0;
    for (int i = start; i < std::min(len, start + 512); ++i) {
      const long double l = std::log(static_cast<long double>(xs[i]));
      block += l;
      magnitudes += std::fabs(l);
    }
    exact += block;
    blockMagnitudes += std::fabs(block);
  }
  const long double blocks = (len + 511) / 512;
  const long double allowed =
      0x1p-52L * (2 * len + 16 * blockMagnitudes + 2 * blocks * magnitudes) +
      2 * std::numeric_limits<R>::epsilon() * std::fabs(exact) +
      std::numeric_limits<R>::denorm_min();
  if (!(std::fabs(got - exact) <= allowed)) {
    std::fprintf(stderr, "fuzz: %s csr %#x kind %d, len %d: got %La, exact %La, allowed %La\n",
                 name, csr, kind, len, static_cast<long double>(got), exact, allowed);
    std::abort();
  }
}

// ---- SumWindow ----

// pDst[i] = pSrc[i] + .. + pSrc[i + maskSize - 1] for i < len, a running single precision sum:
// exactly the integer sums while every value the running sum takes (the first window's
// partial sums among them) is at most 2^24 in magnitude; beyond that within a rounding of the
// largest of them for each step taken. Outside rounding down, where x + -x is -0, a zero sum has
// no sign bit. Nothing past pDst[len - 1] is written, nothing past pSrc[len + maskSize - 2] read.
template <class T>
void sumWindowCase(Input& in) {
  constexpr bool isByte = std::is_same_v<T, Vyx8u>;
  const char* name = isByte ? "SumWindow_8u32f" : "SumWindow_16s32f";
  const int len = static_cast<int>(in.rangeOrWide(1, 80, 81, 3000));
  // The widest window kept exact by its integers, and the road past it.
  constexpr int kExact = isByte ? 65793 : 512;
  const int maskKind = in.index(4);
  const int mask = maskKind == 0   ? static_cast<int>(in.range(1, 80))
                   : maskKind == 1 ? static_cast<int>(kExact + in.range(-6, 6))
                   : maskKind == 2 ? static_cast<int>(in.range(1, 3000))
                                   : len + static_cast<int>(in.range(1, 100));
  const std::uint32_t csr = callerRegister(in, true);
  const Rounding caller = static_cast<Rounding>((csr >> 13) & 3);
  const int kind = in.index(4);
  Noise noise(in.word());
  const std::int64_t count = std::int64_t{len} + mask - 1;
  std::vector<T> xs(count);
  using L = std::numeric_limits<T>;
  for (T& v : xs) {
    const double u = (noise.next() + 1) / 2;
    // The ends of the type, any, small, runs of one sign.
    v = kind == 0   ? (u < 0.5 ? L::max() : L::min())
        : kind == 1 ? static_cast<T>(L::min() + u * (static_cast<double>(L::max()) - L::min()))
        : kind == 2 ? static_cast<T>(isByte ? u * 4 : noise.next() * 4)
                    : (u < 0.999 ? L::max() : static_cast<T>(u * 100));
  }
  auto x = arrayMemoryFor(in, count * sizeof(T), sizeof(T));
  auto dst = arrayMemoryFor(in, len * sizeof(float), sizeof(float));
  std::memcpy(x->data(), xs.data(), count * sizeof(T));
  x->seal();
  auto* out = reinterpret_cast<Vyx32f*>(dst->data());
  const VyxStatus status = callUnder(csr, kForbidTraps, name, [&] {
    const T* src = reinterpret_cast<const T*>(x->data());
    if constexpr (isByte)
      return vyxsSumWindow_8u32f(src, out, len, mask);
    else
      return vyxsSumWindow_16s32f(src, out, len, mask);
  });
  require(x->intact() && dst->intact(), "a byte outside the arrays changed", name, len);
  require(status == vyxStsOk, "the status is not the header's", name, status);
  std::int64_t window = 0, largest = 0;
  for (int i = 0; i < mask; ++i) {
    window += xs[i];
    largest = std::max(largest, window < 0 ? -window : window);
  }
  for (int i = 0; i < len; ++i) {
    if (i > 0) window += std::int64_t{xs[i + mask - 1]} - xs[i - 1];
    largest = std::max(largest, window < 0 ? -window : window);
    float got;
    std::memcpy(&got, dst->data() + 4 * i, 4);
    bool ok;
    if (largest <= (1 << 24)) {
      ok = got == static_cast<float>(window) &&
           (window != 0 || caller == Rounding::down || !std::signbit(got));
    } else {
      const long double steps = mask + i;
      ok = std::fabs(got - static_cast<long double>(window)) <=
           2 * steps * 0x1p-23L * static_cast<long double>(largest);
    }
    if (!ok) {
      std::fprintf(stderr, "fuzz: %s csr %#x mask %d, len %d, output %d: got %a, want %lld\n", name,
                   csr, mask, len, i, got, static_cast<long long>(window));
      std::abort();
    }
  }
}

// ---- Sum_32f_L and Sum_64f_L ----

// The _L forms give the bits of the int forms at every length both take, at the same address
// and hint, and lie within (n + 2) eps of the exact sum as they do, on the side of it that a
// directed mode gives.
template <class T>
void longSumCase(Input& in) {
  constexpr bool isSingle = std::is_same_v<T, float>;
  const char* name = isSingle ? "Sum_32f_L" : "Sum_64f_L";
  const int len = static_cast<int>(in.rangeOrWide(1, 80, 81, 5000));
  const auto hint = static_cast<VyxsAlgHint>(in.index(3));
  const std::uint32_t csr = callerRegister(in, true);
  const Rounding caller = static_cast<Rounding>((csr >> 13) & 3);
  const int spread = in.index(4) * 8;
  Noise noise(in.word());
  const std::vector<T> xs = floatData<T>(noise, len, spread, 0);
  auto x = arrayMemoryFor(in, len * sizeof(T), sizeof(T));
  std::memcpy(x->data(), xs.data(), len * sizeof(T));
  x->seal();
  const T* src = reinterpret_cast<const T*>(x->data());
  T narrow = T(7), wide = T(7);
  const VyxStatus narrowStatus = callUnder(csr, kForbidTraps, name, [&] {
    if constexpr (isSingle)
      return vyxsSum_32f(src, len, &narrow, hint);
    else
      return vyxsSum_64f(src, len, &narrow);
  });
  const VyxStatus wideStatus = callUnder(csr, kForbidTraps, name, [&] {
    if constexpr (isSingle)
      return vyxsSum_32f_L(src, VyxLen64{len}, &wide, hint);
    else
      return vyxsSum_64f_L(src, VyxLen64{len}, &wide);
  });
  require(x->intact(), "a byte outside the source changed", name, len);
  require(narrowStatus == vyxStsOk && wideStatus == vyxStsOk, "the status is not the header's",
          name, wideStatus);
  require(bitsOf(narrow) == bitsOf(wide), "the _L form differs from the int form", name, len);
  const long double low = directedSum(xs, xs, FloatReduction::sum, -1);
  const long double high = directedSum(xs, xs, FloatReduction::sum, 1);
  long double absolute = 0;
  for (T v : xs) absolute += std::fabs(static_cast<long double>(v));
  const long double allowed = (len + 2) * std::numeric_limits<T>::epsilon() * absolute +
                              std::numeric_limits<T>::denorm_min();
  const long double g = wide;
  bool ok = g >= low - allowed && g <= high + allowed;
  if (caller == Rounding::down) ok = ok && g <= high;
  if (caller == Rounding::up) ok = ok && g >= low;
  if (!ok) {
    std::fprintf(stderr, "fuzz: %s hint %d csr %#x, len %d: got %La, exact in [%La, %La]\n", name,
                 static_cast<int>(hint), csr, len, g, low, high);
    std::abort();
  }
}

// ---- Refusals of the later exports ----

// Each later export refused: a null pointer (before a bad length), then a length below 1 (the
// _L forms' over the 64-bit range, among them negative ones whose low 32 bits are a good
// length), then SumWindow's mask below 1; nothing written and the sources untouched.
struct Refusal {
  const char* name;
  int pointers;  // sources and results, in the order of the arguments
  bool wideLength, hasMask;
  VyxStatus (*call)(const void* a, const void* b, void* r, std::int64_t len, int mask);
};

const Refusal kRefusals[] = {
    {"Mean_16s_Sfs", 2, false, false,
     [](const void* a, const void*, void* r, std::int64_t len, int sf) {
       return vyxsMean_16s_Sfs(as16s(a), static_cast<int>(len), static_cast<Vyx16s*>(r), sf);
     }},
    {"NormDiff_L1_16s64s_Sfs", 3, false, false,
     [](const void* a, const void* b, void* r, std::int64_t len, int sf) {
       return vyxsNormDiff_L1_16s64s_Sfs(as16s(a), as16s(b), static_cast<int>(len),
                                         static_cast<Vyx64s*>(r), sf);
     }},
    {"NormDiff_L2_16s32s_Sfs", 3, false, false,
     [](const void* a, const void* b, void* r, std::int64_t len, int sf) {
       return vyxsNormDiff_L2_16s32s_Sfs(as16s(a), as16s(b), static_cast<int>(len),
                                         static_cast<Vyx32s*>(r), sf);
     }},
    {"NormDiff_Inf_32f", 3, false, false,
     [](const void* a, const void* b, void* r, std::int64_t len, int) {
       return vyxsNormDiff_Inf_32f(static_cast<const float*>(a), static_cast<const float*>(b),
                                   static_cast<int>(len), static_cast<float*>(r));
     }},
    {"NormDiff_L1_64f", 3, false, false,
     [](const void* a, const void* b, void* r, std::int64_t len, int) {
       return vyxsNormDiff_L1_64f(static_cast<const double*>(a), static_cast<const double*>(b),
                                  static_cast<int>(len), static_cast<double*>(r));
     }},
    {"NormDiff_L2_32f", 3, false, false,
     [](const void* a, const void* b, void* r, std::int64_t len, int) {
       return vyxsNormDiff_L2_32f(static_cast<const float*>(a), static_cast<const float*>(b),
                                  static_cast<int>(len), static_cast<float*>(r));
     }},
    {"SumLn_16s32f", 2, false, false,
     [](const void* a, const void*, void* r, std::int64_t len, int) {
       return vyxsSumLn_16s32f(as16s(a), static_cast<int>(len), static_cast<float*>(r));
     }},
    {"SumLn_32f", 2, false, false,
     [](const void* a, const void*, void* r, std::int64_t len, int) {
       return vyxsSumLn_32f(static_cast<const float*>(a), static_cast<int>(len),
                            static_cast<float*>(r));
     }},
    {"SumLn_32f64f", 2, false, false,
     [](const void* a, const void*, void* r, std::int64_t len, int) {
       return vyxsSumLn_32f64f(static_cast<const float*>(a), static_cast<int>(len),
                               static_cast<double*>(r));
     }},
    {"SumLn_64f", 2, false, false,
     [](const void* a, const void*, void* r, std::int64_t len, int) {
       return vyxsSumLn_64f(static_cast<const double*>(a), static_cast<int>(len),
                            static_cast<double*>(r));
     }},
    {"SumWindow_8u32f", 2, false, true,
     [](const void* a, const void*, void* r, std::int64_t len, int mask) {
       return vyxsSumWindow_8u32f(static_cast<const Vyx8u*>(a), static_cast<float*>(r),
                                  static_cast<int>(len), mask);
     }},
    {"SumWindow_16s32f", 2, false, true,
     [](const void* a, const void*, void* r, std::int64_t len, int mask) {
       return vyxsSumWindow_16s32f(as16s(a), static_cast<float*>(r), static_cast<int>(len), mask);
     }},
    {"Sum_32f_L", 2, true, false,
     [](const void* a, const void*, void* r, std::int64_t len, int hint) {
       return vyxsSum_32f_L(static_cast<const float*>(a), len, static_cast<float*>(r),
                            static_cast<VyxsAlgHint>(hint & 1));
     }},
    {"Sum_64f_L", 2, true, false,
     [](const void* a, const void*, void* r, std::int64_t len, int) {
       return vyxsSum_64f_L(static_cast<const double*>(a), len, static_cast<double*>(r));
     }},
};

void refusalCase(Input& in) {
  const Refusal& op = kRefusals[in.index(static_cast<int>(std::size(kRefusals)))];
  // 0: a null pointer, with a good length or a bad one; 1: a bad length; 2: a bad mask.
  const int fault = in.index(op.hasMask ? 3 : 2);
  const int nullAt = in.index(op.pointers);
  const bool badLengthToo = in.flip();
  constexpr std::int64_t kWideBad[] = {0,
                                       -1,
                                       INT64_MIN,
                                       -(std::int64_t{1} << 32) + 5,
                                       -(std::int64_t{1} << 32) + INT_MAX,
                                       std::int64_t{INT_MIN}};
  const std::int64_t bad = op.wideLength ? kWideBad[in.index(6)] : badLength(in);
  constexpr int kBadMasks[] = {0, -1, INT_MIN, -65793};
  const int badMask = kBadMasks[in.index(4)];
  // A good length, and a mask as long as INT_MAX where the length is refused first.
  const int good = static_cast<int>(in.range(1, 40));
  const bool lengthFails = fault == 1 || (fault == 0 && badLengthToo);
  const std::int64_t len = lengthFails ? bad : good;
  const int mask = fault == 2 ? badMask : op.hasMask && lengthFails && in.flip() ? INT_MAX : 1;
  const int extra = op.hasMask ? mask : scaleFactor(in);
  auto a = arrayMemoryFor(in, 64 * 8, 8);
  auto b = arrayMemoryFor(in, 64 * 8, 8);
  auto r = arrayMemoryFor(in, 64 * 8, 8);
  std::memset(a->data(), 1, a->bytes());
  std::memset(b->data(), 1, b->bytes());
  std::memset(r->data(), 0x5A, r->bytes());
  a->seal();
  b->seal();
  // The result is the last pointer; two-pointer forms have no second source.
  const void* pa = a->data();
  const void* pb = op.pointers == 3 ? b->data() : nullptr;
  void* pr = r->data();
  if (fault == 0) {
    if (nullAt == 0) pa = nullptr;
    if (nullAt == op.pointers - 1) pr = nullptr;
    if (nullAt == 1 && op.pointers == 3) pb = nullptr;
  }
  const VyxStatus want = fault == 0   ? vyxStsNullPointer
                         : fault == 1 ? vyxStsBadSize
                                      : vyxStsBadMaskSize;
  const VyxStatus status = callUnder(mxcsrFor(Rounding::nearest), kForbidAll, op.name,
                                     [&] { return op.call(pa, pb, pr, len, extra); });
  require(status == want, "the refusal's status is not the header's", op.name, status);
  require(
      a->intact() && b->intact() && r->intact() &&
          std::all_of(r->data(), r->data() + r->bytes(), [](std::uint8_t v) { return v == 0x5A; }),
      "a refused call wrote", op.name, len);
}

}  // namespace

void run(Input& in) {
  // The families after the first eight take the top values of the first byte, which no kept
  // input has: from 0xF0 the six that came first, from 0xB0 the seven after them.
  const int first = in.byte();
  const int family = first >= 0xF0   ? static_cast<int>(in.range(8, 13))
                     : first >= 0xB0 ? static_cast<int>(in.range(14, 20))
                                     : first % 8;
  switch (family) {
    case 8:
      return integerCase(in, static_cast<Rounding>(in.index(4)), kLaterIntegerReductions[0]);
    case 9:
      return complexIntegerCase(in, static_cast<Rounding>(in.index(4)));
    case 10:
      return momentCase<float>(in, "moments 32f");
    case 11:
      return momentCase<double>(in, "moments 64f");
    case 12:
      return complexFloatCase<float>(in);
    case 13:
      return complexFloatCase<double>(in);
    case 14:
      return normDiffFloatCase<float>(in);
    case 15:
      return normDiffFloatCase<double>(in);
    case 16: {
      const Rounding caller = static_cast<Rounding>(in.index(4));
      return integerCase(in, caller, kLaterIntegerReductions[1 + in.index(3)], true);
    }
    case 17:
      switch (in.index(4)) {
        case 0:
          return sumLnCase<Vyx16s, float>(in, "SumLn_16s32f");
        case 1:
          return sumLnCase<float, float>(in, "SumLn_32f");
        case 2:
          return sumLnCase<float, double>(in, "SumLn_32f64f");
        default:
          return sumLnCase<double, double>(in, "SumLn_64f");
      }
    case 18:
      return in.flip() ? sumWindowCase<Vyx16s>(in) : sumWindowCase<Vyx8u>(in);
    case 19:
      return in.flip() ? longSumCase<double>(in) : longSumCase<float>(in);
    case 20:
      return refusalCase(in);
    default:
      break;
  }
  if (family < 2) {
    const Rounding caller = static_cast<Rounding>(in.index(4));
    return integerCase(
        in, caller, kIntegerReductions[in.index(static_cast<int>(std::size(kIntegerReductions)))]);
  }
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
