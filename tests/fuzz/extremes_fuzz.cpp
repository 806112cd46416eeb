// Fuzzed extremes: Min, Max, MinAbs, MaxAbs and MinMax with their index and 64-bit count forms,
// MinEvery and MaxEvery, MaxOrder, CountInRange, ReplaceNAN and ZeroCrossing. The input chooses
// the export, the length (past the vector widths and the index forms' blocks of 4096), the
// caller's rounding and flush modes, the placement of every array against a guard page, and
// data rich in the types' ends: zeros of both signs, denormals, infinities, NaNs quiet and
// signalling, -32768 and INT_MIN.
//
// Integer results and every index are held bit for bit to plain scans of the header's rules.
// The float value searches, whose order of steps the header leaves to the address, give an
// element (or its magnitude), the extreme itself where no NaN is met, and at one address the
// same bits under every caller's register as under the default one. Every call keeps to its
// arrays, leaves its sources as they were and the caller's MXCSR controls as they went in,
// raises no invalid, divide-by-zero or overflow flag on data without NaNs (ReplaceNAN and
// MaxOrder none at all); refusals come in the header's order and write nothing.
#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>
#include <vector>

#include "fuzz/caller_mode.h"
#include "fuzz/fuzz_input.h"

namespace vyx::fuzz {
namespace {

// ---- What every case shares ----

// The denormal flag, which no instruction raises under denormals-are-zero: the searches and
// MinEvery and MaxEvery, which compare with gradual underflow inside, raise it there neither.
constexpr std::uint32_t kDenormalFlag = 0x02;
std::uint32_t comparingUnder(std::uint32_t csr, std::uint32_t forbidden) {
  return forbidden | ((csr & kDenormalsAreZero) != 0 ? kDenormalFlag : 0);
}

template <class T>
using Bits = std::conditional_t<
    sizeof(T) == 8, std::uint64_t,
    std::conditional_t<sizeof(T) == 4, std::uint32_t,
                       std::conditional_t<sizeof(T) == 2, std::uint16_t, std::uint8_t>>>;

template <class T>
Bits<T> bitsOf(T x) {
  return std::bit_cast<Bits<T>>(x);
}

template <class T>
bool isNaN(T x) {
  if constexpr (std::is_floating_point_v<T>)
    return x != x;
  else
    return false;
}

template <class T>
bool anyNaN(const std::vector<T>& xs) {
  return std::any_of(xs.begin(), xs.end(), [](T x) { return isNaN(x); });
}

// What comparisons and moves of the data may raise: nothing at all without NaNs and
// denormals, the denormal flag with denormals, any flag with NaNs (quiet ones too: the
// processor's minimum and maximum signal on them).
template <class T>
std::uint32_t forbiddenFor(const std::vector<T>& xs) {
  if (anyNaN(xs)) return kForbidNone;
  if constexpr (std::is_floating_point_v<T>)
    if (std::any_of(xs.begin(), xs.end(), [](T x) { return std::fpclassify(x) == FP_SUBNORMAL; }))
      return kForbidTraps;
  return kForbidAll;
}

// A magnitude: signed integers limited to the type's largest value, floats with the sign bit
// cleared (NaNs too, as bits).
template <class T>
T magnitudeOf(T x) {
  if constexpr (std::is_floating_point_v<T>) {
    return std::bit_cast<T>(static_cast<Bits<T>>(bitsOf(x) & (~Bits<T>{0} >> 1)));
  } else if constexpr (std::is_signed_v<T>) {
    return x == std::numeric_limits<T>::min() ? std::numeric_limits<T>::max()
                                              : static_cast<T>(x < 0 ? -x : x);
  } else {
    return x;
  }
}

// An element: the types' ends, few distinct small values (so that ties are common), denormals
// and zeros of both signs (where denormals-are-zero would decide), or any value.
template <class T>
T element(Noise& noise, int kind) {
  using L = std::numeric_limits<T>;
  const double u = (noise.next() + 1) / 2;
  const auto pick = [&](int count) {
    return std::min(count - 1, static_cast<int>((noise.next() + 1) / 2 * count));
  };
  if constexpr (std::is_integral_v<T>) {
    const T ends[] = {L::min(),
                      L::max(),
                      T(0),
                      T(1),
                      static_cast<T>(L::max() - 1),
                      static_cast<T>(L::min() + 1),
                      static_cast<T>(-1)};
    if (kind == 0 || u < 0.1) return ends[pick(7)];
    if (kind == 1) return static_cast<T>(static_cast<int>(noise.next() * 4));
    return static_cast<T>(static_cast<double>(L::min()) +
                          u * (static_cast<double>(L::max()) - static_cast<double>(L::min())));
  } else {
    using B = Bits<T>;
    constexpr int kMantissa = L::digits - 1;
    constexpr B kSign = B{1} << (sizeof(T) * 8 - 1), kQuiet = B{1} << (kMantissa - 1);
    constexpr B kInfinity = ~B{0} >> 1 & ~((B{1} << kMantissa) - 1);
    const T largestDenormal = std::bit_cast<T>(static_cast<B>((B{1} << kMantissa) - 1));
    const T specials[] = {T(0),
                          -T(0),
                          L::infinity(),
                          -L::infinity(),
                          L::quiet_NaN(),
                          -L::quiet_NaN(),
                          std::bit_cast<T>(static_cast<B>(kInfinity | 1)),  // signalling
                          std::bit_cast<T>(static_cast<B>(kSign | kInfinity | kQuiet | 0x2345)),
                          L::max(),
                          -L::max(),
                          L::denorm_min(),
                          -L::denorm_min(),
                          largestDenormal,
                          -largestDenormal,
                          L::min(),
                          -L::min(),
                          T(1),
                          T(-1)};
    constexpr int kSpecials = static_cast<int>(std::size(specials));
    if (kind == 0 || u < 0.05) return specials[pick(kSpecials)];
    if (kind == 1) return static_cast<T>(static_cast<int>(noise.next() * 3));
    if (kind == 2) {
      // Denormals of both signs, a few apart, zeros and the smallest normals.
      const int k = pick(8);
      const T tiny = k == 0   ? T(0)
                     : k == 1 ? L::min()
                              : static_cast<T>(L::denorm_min() * static_cast<T>(pick(5)));
      return noise.next() < 0 ? -tiny : tiny;
    }
    return static_cast<T>(noise.next() * 1e3);
  }
}

template <class T>
std::vector<T> data(Input& in, int len) {
  const int kind = in.index(4);
  Noise noise(in.word());
  std::vector<T> xs(len);
  for (T& x : xs) x = element<T>(noise, kind);
  // Now and then a special first element: a NaN there decides the index forms.
  if (in.index(4) == 0) xs[0] = element<T>(noise, 0);
  return xs;
}

// A length past the widest vectors and, now and then, the index forms' block of 4096.
int lengthOf(Input& in) { return static_cast<int>(in.rangeOrWide(1, 80, 81, 9000)); }

// The source: sealed, flush against a guard page after it, or at an offset after one.
template <class T>
std::unique_ptr<Memory> sourceOf(Input& in, const std::vector<T>& xs) {
  auto m = arrayMemoryFor(in, xs.size() * sizeof(T), sizeof(T));
  std::memcpy(m->data(), xs.data(), xs.size() * sizeof(T));
  m->seal();
  return m;
}

template <class T>
const T* as(const Memory& m) {
  return reinterpret_cast<const T*>(m.data());
}
template <class T>
T* mutableAs(const Memory& m) {
  return reinterpret_cast<T*>(m.data());
}

// One result of a search, each in memory of its own against a guard page, filled with junk.
template <class T>
struct Out {
  Array<T> cell{1};
  T* get() const { return cell.data(); }
  T value() const { return cell[0]; }
  bool untouched() const {
    return std::all_of(cell.rawBytes().begin(), cell.rawBytes().end(),
                       [](std::uint8_t b) { return b == test::kJunk; });
  }
};

// ---- The exports ----

enum class Extreme { max, min, maxAbs, minAbs, minMax };

constexpr bool largestOf(Extreme e) { return e == Extreme::max || e == Extreme::maxAbs; }
constexpr bool ofMagnitude(Extreme e) { return e == Extreme::maxAbs || e == Extreme::minAbs; }

template <class T>
constexpr bool kSigned =
    std::is_same_v<T, Vyx16s> || std::is_same_v<T, Vyx32s> || std::is_floating_point_v<T>;

// The value searches: every one for 16s, 32s, 32f and 64f (the 64-bit count forms too), only
// MinMax for the unsigned types.
template <class T>
VyxStatus valueSearch(Extreme e, bool wide, const T* src, std::int64_t len, T* first, T* second) {
  const int n = static_cast<int>(len);
  if constexpr (std::is_same_v<T, Vyx8u>) return vyxsMinMax_8u(src, n, first, second);
  if constexpr (std::is_same_v<T, Vyx16u>) return vyxsMinMax_16u(src, n, first, second);
  if constexpr (std::is_same_v<T, Vyx32u>) return vyxsMinMax_32u(src, n, first, second);
  if constexpr (std::is_same_v<T, Vyx16s>) {
    switch (e) {
      case Extreme::max:
        return vyxsMax_16s(src, n, first);
      case Extreme::min:
        return vyxsMin_16s(src, n, first);
      case Extreme::maxAbs:
        return vyxsMaxAbs_16s(src, n, first);
      case Extreme::minAbs:
        return vyxsMinAbs_16s(src, n, first);
      default:
        return vyxsMinMax_16s(src, n, first, second);
    }
  }
  if constexpr (std::is_same_v<T, Vyx32s>) {
    switch (e) {
      case Extreme::max:
        return vyxsMax_32s(src, n, first);
      case Extreme::min:
        return vyxsMin_32s(src, n, first);
      case Extreme::maxAbs:
        return vyxsMaxAbs_32s(src, n, first);
      case Extreme::minAbs:
        return vyxsMinAbs_32s(src, n, first);
      default:
        return vyxsMinMax_32s(src, n, first, second);
    }
  }
  if constexpr (std::is_same_v<T, float>) {
    switch (e) {
      case Extreme::max:
        return wide ? vyxsMax_32f_L(src, len, first) : vyxsMax_32f(src, n, first);
      case Extreme::min:
        return wide ? vyxsMin_32f_L(src, len, first) : vyxsMin_32f(src, n, first);
      case Extreme::maxAbs:
        return wide ? vyxsMaxAbs_32f_L(src, len, first) : vyxsMaxAbs_32f(src, n, first);
      case Extreme::minAbs:
        return wide ? vyxsMinAbs_32f_L(src, len, first) : vyxsMinAbs_32f(src, n, first);
      default:
        return wide ? vyxsMinMax_32f_L(src, len, first, second)
                    : vyxsMinMax_32f(src, n, first, second);
    }
  }
  if constexpr (std::is_same_v<T, double>) {
    switch (e) {
      case Extreme::max:
        return wide ? vyxsMax_64f_L(src, len, first) : vyxsMax_64f(src, n, first);
      case Extreme::min:
        return wide ? vyxsMin_64f_L(src, len, first) : vyxsMin_64f(src, n, first);
      case Extreme::maxAbs:
        return wide ? vyxsMaxAbs_64f_L(src, len, first) : vyxsMaxAbs_64f(src, n, first);
      case Extreme::minAbs:
        return wide ? vyxsMinAbs_64f_L(src, len, first) : vyxsMinAbs_64f(src, n, first);
      default:
        return wide ? vyxsMinMax_64f_L(src, len, first, second)
                    : vyxsMinMax_64f(src, n, first, second);
    }
  }
}

// An index search's indices, of int or of VyxLen64 (the _L forms).
struct Indices {
  std::int64_t first = -5, second = -5;
};

// The index searches: every one for 16s, 32s, 32f and 64f (the 64-bit count forms too), only
// MinMaxIndx for the unsigned types. A null index pointer where `withIndex` is false.
template <class T>
VyxStatus indexSearch(Extreme e, bool wide, bool withIndex, const T* src, std::int64_t len,
                      T* first, T* second, Indices& at) {
  const int n = static_cast<int>(len);
  int narrow[2] = {-5, -5};
  VyxLen64 broad[2] = {-5, -5};
  int* i0 = withIndex ? &narrow[0] : nullptr;
  int* i1 = withIndex ? &narrow[1] : nullptr;
  VyxLen64* l0 = withIndex ? &broad[0] : nullptr;
  VyxLen64* l1 = withIndex ? &broad[1] : nullptr;
  const VyxStatus status = [&] {
    if constexpr (std::is_same_v<T, Vyx8u>) return vyxsMinMaxIndx_8u(src, n, first, i0, second, i1);
    if constexpr (std::is_same_v<T, Vyx16u>)
      return vyxsMinMaxIndx_16u(src, n, first, i0, second, i1);
    if constexpr (std::is_same_v<T, Vyx32u>)
      return vyxsMinMaxIndx_32u(src, n, first, i0, second, i1);
    if constexpr (std::is_same_v<T, Vyx16s>) {
      switch (e) {
        case Extreme::max:
          return vyxsMaxIndx_16s(src, n, first, i0);
        case Extreme::min:
          return vyxsMinIndx_16s(src, n, first, i0);
        case Extreme::maxAbs:
          return vyxsMaxAbsIndx_16s(src, n, first, i0);
        case Extreme::minAbs:
          return vyxsMinAbsIndx_16s(src, n, first, i0);
        default:
          return vyxsMinMaxIndx_16s(src, n, first, i0, second, i1);
      }
    }
    if constexpr (std::is_same_v<T, Vyx32s>) {
      switch (e) {
        case Extreme::max:
          return vyxsMaxIndx_32s(src, n, first, i0);
        case Extreme::min:
          return vyxsMinIndx_32s(src, n, first, i0);
        case Extreme::maxAbs:
          return vyxsMaxAbsIndx_32s(src, n, first, i0);
        case Extreme::minAbs:
          return vyxsMinAbsIndx_32s(src, n, first, i0);
        default:
          return vyxsMinMaxIndx_32s(src, n, first, i0, second, i1);
      }
    }
    if constexpr (std::is_same_v<T, float>) {
      switch (e) {
        case Extreme::max:
          return wide ? vyxsMaxIndx_32f_L(src, len, first, l0) : vyxsMaxIndx_32f(src, n, first, i0);
        case Extreme::min:
          return wide ? vyxsMinIndx_32f_L(src, len, first, l0) : vyxsMinIndx_32f(src, n, first, i0);
        case Extreme::maxAbs:
          return wide ? vyxsMaxAbsIndx_32f_L(src, len, first, l0)
                      : vyxsMaxAbsIndx_32f(src, n, first, i0);
        case Extreme::minAbs:
          return wide ? vyxsMinAbsIndx_32f_L(src, len, first, l0)
                      : vyxsMinAbsIndx_32f(src, n, first, i0);
        default:
          return wide ? vyxsMinMaxIndx_32f_L(src, len, first, l0, second, l1)
                      : vyxsMinMaxIndx_32f(src, n, first, i0, second, i1);
      }
    }
    if constexpr (std::is_same_v<T, double>) {
      switch (e) {
        case Extreme::max:
          return wide ? vyxsMaxIndx_64f_L(src, len, first, l0) : vyxsMaxIndx_64f(src, n, first, i0);
        case Extreme::min:
          return wide ? vyxsMinIndx_64f_L(src, len, first, l0) : vyxsMinIndx_64f(src, n, first, i0);
        case Extreme::maxAbs:
          return wide ? vyxsMaxAbsIndx_64f_L(src, len, first, l0)
                      : vyxsMaxAbsIndx_64f(src, n, first, i0);
        case Extreme::minAbs:
          return wide ? vyxsMinAbsIndx_64f_L(src, len, first, l0)
                      : vyxsMinAbsIndx_64f(src, n, first, i0);
        default:
          return wide ? vyxsMinMaxIndx_64f_L(src, len, first, l0, second, l1)
                      : vyxsMinMaxIndx_64f(src, n, first, i0, second, i1);
      }
    }
  }();
  at.first = wide ? broad[0] : narrow[0];
  at.second = wide ? broad[1] : narrow[1];
  return status;
}

// The searches a type has: all five for the signed types, MinMax alone for the unsigned.
template <class T>
Extreme extremeOf(Input& in) {
  return kSigned<T> ? static_cast<Extreme>(in.index(5)) : Extreme::minMax;
}

// ---- References ----

struct Found {
  std::int64_t index;
  std::uint64_t bits;
};

// The index forms' scan: from element 0, an element takes over only when it compares strictly
// better. The 32-bit count magnitude forms of floats start from 0 (the largest) or +Inf (the
// smallest) before element 0, so that a NaN there is passed over.
template <class T>
Found scan(const std::vector<T>& xs, bool largest, bool magnitude, bool wide) {
  T best = magnitude ? magnitudeOf(xs[0]) : xs[0];
  std::int64_t index = 0;
  std::size_t from = 1;
  if (std::is_floating_point_v<T> && magnitude && !wide) {
    best = largest ? T(0) : std::numeric_limits<T>::infinity();
    from = 0;
  }
  for (std::size_t i = from; i < xs.size(); ++i) {
    const T v = magnitude ? magnitudeOf(xs[i]) : xs[i];
    if (largest ? v > best : v < best) {
      best = v;
      index = static_cast<std::int64_t>(i);
    }
  }
  return {index, bitsOf(best)};
}

// Whether a float value search's result holds to the header: an element (its magnitude for
// MaxAbs and MinAbs), and where no NaN is met the extreme's value.
template <class T>
bool heldValue(const std::vector<T>& xs, T got, bool largest, bool magnitude) {
  bool element = false, seenNaN = false;
  T best = largest ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
  for (const T x : xs) {
    const T v = magnitude ? magnitudeOf(x) : x;
    element = element || bitsOf(v) == bitsOf(got);
    seenNaN = seenNaN || isNaN(v);
    if (!isNaN(v)) best = largest ? std::max(best, v) : std::min(best, v);
  }
  return element && (seenNaN || got == best);
}

// ---- Value searches ----

template <class T>
void valueCase(Input& in, const char* family) {
  const Extreme e = extremeOf<T>(in);
  const bool wide = std::is_floating_point_v<T> && in.flip();
  const std::uint32_t csr = callerRegister(in, true);
  const int len = lengthOf(in);
  const std::vector<T> xs = data<T>(in, len);
  const auto src = sourceOf(in, xs);
  const std::uint32_t forbidden = forbiddenFor(xs);
  Out<T> first, second;
  const VyxStatus status = callUnder(csr, comparingUnder(csr, forbidden), family, [&] {
    return valueSearch(e, wide, as<T>(*src), len, first.get(), second.get());
  });
  require(src->intact(), "a byte outside the source changed", family, len);
  require(status == vyxStsOk, "the status is not the header's", family, status);
  // MinMax gives the minimum first.
  const bool largest = e == Extreme::minMax ? false : largestOf(e);
  bool ok;
  if constexpr (std::is_integral_v<T>) {
    ok = bitsOf(first.value()) == scan(xs, largest, ofMagnitude(e), wide).bits;
    if (e == Extreme::minMax) ok = ok && bitsOf(second.value()) == scan(xs, true, false, wide).bits;
  } else {
    ok = heldValue(xs, first.value(), largest, ofMagnitude(e));
    if (e == Extreme::minMax) ok = ok && heldValue(xs, second.value(), true, false);
    // At the same address, the default register's bits.
    Out<T> plainFirst, plainSecond;
    callUnder(kDefaultMxcsr, forbidden, family, [&] {
      return valueSearch(e, wide, as<T>(*src), len, plainFirst.get(), plainSecond.get());
    });
    ok = ok && bitsOf(first.value()) == bitsOf(plainFirst.value());
    if (e == Extreme::minMax) ok = ok && bitsOf(second.value()) == bitsOf(plainSecond.value());
    // One chunk: the 32-bit search's extreme stepped onto pSrc[0] (its magnitude) as the
    // element met later, which takes over unless pSrc[0] is strictly better.
    if (wide) {
      Out<T> narrowFirst, narrowSecond;
      callUnder(kDefaultMxcsr, forbidden, family, [&] {
        return valueSearch(e, false, as<T>(*src), len, narrowFirst.get(), narrowSecond.get());
      });
      const T start = ofMagnitude(e) ? magnitudeOf(xs[0]) : xs[0];
      const auto stepped = [&](T chunk, bool larger) {
        return (larger ? start > chunk : start < chunk) ? start : chunk;
      };
      ok = ok && bitsOf(first.value()) == bitsOf(stepped(narrowFirst.value(), largest));
      if (e == Extreme::minMax)
        ok = ok && bitsOf(second.value()) == bitsOf(stepped(narrowSecond.value(), true));
    }
  }
  if (!ok) {
    std::fprintf(stderr, "fuzz: %s, search %d%s, len %d, register %#x: got %Lg (%Lg)\n", family,
                 static_cast<int>(e), wide ? " _L" : "", len, csr,
                 static_cast<long double>(first.value()),
                 e == Extreme::minMax ? static_cast<long double>(second.value()) : 0.0L);
    std::abort();
  }
  if (e != Extreme::minMax) require(second.untouched(), "a second result written", family, len);
}

// ---- Index searches ----

template <class T>
void indexCase(Input& in, const char* family) {
  const Extreme e = extremeOf<T>(in);
  const bool wide = std::is_floating_point_v<T> && in.flip();
  // A null index pointer hands the call to the value search (MinMaxIndx refuses it).
  const bool withIndex = in.index(8) != 0;
  const std::uint32_t csr = callerRegister(in, true);
  const int len = lengthOf(in);
  const std::vector<T> xs = data<T>(in, len);
  const auto src = sourceOf(in, xs);
  const std::uint32_t forbidden = forbiddenFor(xs);
  Out<T> first, second;
  Indices at;
  const VyxStatus status = callUnder(csr, comparingUnder(csr, forbidden), family, [&] {
    return indexSearch(e, wide, withIndex, as<T>(*src), len, first.get(), second.get(), at);
  });
  require(src->intact(), "a byte outside the source changed", family, len);
  if (!withIndex) {
    if (e == Extreme::minMax) {
      require(status == vyxStsNullPointer, "MinMaxIndx took a null index pointer", family, status);
      require(first.untouched() && second.untouched(), "a refused call wrote", family, len);
      return;
    }
    Out<T> plain, unused;
    const VyxStatus plainStatus = callUnder(csr, comparingUnder(csr, forbidden), family, [&] {
      return valueSearch(e, wide, as<T>(*src), len, plain.get(), unused.get());
    });
    require(status == plainStatus, "a null index pointer's status differs", family, status);
    require(bitsOf(first.value()) == bitsOf(plain.value()),
            "a null index pointer gave other bits than the value search", family, len);
    return;
  }
  require(status == vyxStsOk, "the status is not the header's", family, status);
  const bool largest = e == Extreme::minMax ? false : largestOf(e);
  const Found want = scan(xs, largest, ofMagnitude(e), wide);
  bool ok = at.first == want.index && bitsOf(first.value()) == want.bits;
  Found other{};
  if (e == Extreme::minMax) {
    other = scan(xs, true, false, wide);
    ok = ok && at.second == other.index && bitsOf(second.value()) == other.bits;
  }
  if (!ok) {
    std::fprintf(stderr,
                 "fuzz: %s, search %d%s, len %d, register %#x: got %Lg at %lld (max %Lg at "
                 "%lld), want %Lg at %lld (max at %lld)\n",
                 family, static_cast<int>(e), wide ? " _L" : "", len, csr,
                 static_cast<long double>(first.value()), static_cast<long long>(at.first),
                 static_cast<long double>(second.value()), static_cast<long long>(at.second),
                 static_cast<long double>(std::bit_cast<T>(static_cast<Bits<T>>(want.bits))),
                 static_cast<long long>(want.index), static_cast<long long>(other.index));
    std::abort();
  }
}

// ---- MinEvery and MaxEvery ----

// The out-of-place forms (8u, 16u, 32f, 64f, unsigned counts) and the in-place ones (8u, 16u,
// 16s, 32s, 32f with int counts, 64f with an unsigned count).
template <class T>
constexpr bool kOutOfPlaceEvery =
    std::is_same_v<T, Vyx8u> || std::is_same_v<T, Vyx16u> || std::is_floating_point_v<T>;

template <class T>
VyxStatus everyOutOfPlace(bool largest, const T* a, const T* b, T* dst, std::int64_t len) {
  const auto n = static_cast<Vyx32u>(len);
  if constexpr (std::is_same_v<T, Vyx8u>)
    return largest ? vyxsMaxEvery_8u(a, b, dst, n) : vyxsMinEvery_8u(a, b, dst, n);
  if constexpr (std::is_same_v<T, Vyx16u>)
    return largest ? vyxsMaxEvery_16u(a, b, dst, n) : vyxsMinEvery_16u(a, b, dst, n);
  if constexpr (std::is_same_v<T, float>)
    return largest ? vyxsMaxEvery_32f(a, b, dst, n) : vyxsMinEvery_32f(a, b, dst, n);
  if constexpr (std::is_same_v<T, double>)
    return largest ? vyxsMaxEvery_64f(a, b, dst, n) : vyxsMinEvery_64f(a, b, dst, n);
  return vyxStsOk;
}

template <class T>
VyxStatus everyInPlace(bool largest, const T* a, T* srcDst, std::int64_t len) {
  const int n = static_cast<int>(len);
  if constexpr (std::is_same_v<T, Vyx8u>)
    return largest ? vyxsMaxEvery_8u_I(a, srcDst, n) : vyxsMinEvery_8u_I(a, srcDst, n);
  if constexpr (std::is_same_v<T, Vyx16u>)
    return largest ? vyxsMaxEvery_16u_I(a, srcDst, n) : vyxsMinEvery_16u_I(a, srcDst, n);
  if constexpr (std::is_same_v<T, Vyx16s>)
    return largest ? vyxsMaxEvery_16s_I(a, srcDst, n) : vyxsMinEvery_16s_I(a, srcDst, n);
  if constexpr (std::is_same_v<T, Vyx32s>)
    return largest ? vyxsMaxEvery_32s_I(a, srcDst, n) : vyxsMinEvery_32s_I(a, srcDst, n);
  if constexpr (std::is_same_v<T, float>)
    return largest ? vyxsMaxEvery_32f_I(a, srcDst, n) : vyxsMinEvery_32f_I(a, srcDst, n);
  if constexpr (std::is_same_v<T, double>) {
    const auto count = static_cast<Vyx32u>(len);
    return largest ? vyxsMaxEvery_64f_I(a, srcDst, count) : vyxsMinEvery_64f_I(a, srcDst, count);
  }
  return vyxStsOk;  // 32u has none
}

// Where the out-of-place result goes: an array of its own, or over either source.
enum class EveryPlace { apart, overFirst, overSecond, inPlace };

template <class T>
void everyCase(Input& in, const char* family) {
  const bool largest = in.flip();
  EveryPlace place = static_cast<EveryPlace>(in.index(4));
  if (!kOutOfPlaceEvery<T>) place = EveryPlace::inPlace;
  const std::uint32_t csr = callerRegister(in, true);
  const int len = lengthOf(in);
  const std::vector<T> as_ = data<T>(in, len), bs = data<T>(in, len);
  std::vector<T> want(len);
  // A tie or a NaN gives the second operand.
  for (int i = 0; i < len; ++i)
    want[i] = largest ? (as_[i] > bs[i] ? as_[i] : bs[i]) : (as_[i] < bs[i] ? as_[i] : bs[i]);
  const std::size_t bytes = len * sizeof(T);
  auto a = arrayMemoryFor(in, bytes, sizeof(T)), b = arrayMemoryFor(in, bytes, sizeof(T));
  std::memcpy(a->data(), as_.data(), bytes);
  std::memcpy(b->data(), bs.data(), bytes);
  std::unique_ptr<Memory> apart;
  T* dst = mutableAs<T>(*b);
  if (place == EveryPlace::apart) {
    apart = arrayMemoryFor(in, bytes, sizeof(T));
    dst = mutableAs<T>(*apart);
  } else if (place == EveryPlace::overFirst) {
    dst = mutableAs<T>(*a);
  }
  if (place != EveryPlace::overFirst) a->seal();
  if (place == EveryPlace::apart) b->seal();
  const std::uint32_t forbidden = forbiddenFor(as_) & forbiddenFor(bs);
  const VyxStatus status = callUnder(csr, comparingUnder(csr, forbidden), family, [&] {
    return place == EveryPlace::inPlace ? everyInPlace(largest, as<T>(*a), dst, len)
                                        : everyOutOfPlace(largest, as<T>(*a), as<T>(*b), dst, len);
  });
  require(a->intact() && b->intact() && (!apart || apart->intact()),
          "a byte outside the arrays changed", family, len);
  require(status == vyxStsOk, "the status is not the header's", family, status);
  for (int i = 0; i < len; ++i)
    if (bitsOf(dst[i]) != bitsOf(want[i])) {
      std::fprintf(stderr, "fuzz: %s %s place %d, len %d, register %#x: at %d got %Lg, want %Lg\n",
                   family, largest ? "MaxEvery" : "MinEvery", static_cast<int>(place), len, csr, i,
                   static_cast<long double>(dst[i]), static_cast<long double>(want[i]));
      std::abort();
    }
  if (place == EveryPlace::apart || place == EveryPlace::overSecond)
    require(sameBytes(a->data(), as_.data(), bytes), "the first source changed", family, len);
  if (place == EveryPlace::apart || place == EveryPlace::overFirst)
    require(sameBytes(b->data(), bs.data(), bytes), "the second source changed", family, len);
}

// ---- MaxOrder ----

template <class T>
VyxStatus maxOrder(const T* src, int len, int* order) {
  if constexpr (std::is_same_v<T, Vyx16s>) return vyxsMaxOrder_16s(src, len, order);
  if constexpr (std::is_same_v<T, Vyx32s>) return vyxsMaxOrder_32s(src, len, order);
  if constexpr (std::is_same_v<T, float>) return vyxsMaxOrder_32f(src, len, order);
  if constexpr (std::is_same_v<T, double>) return vyxsMaxOrder_64f(src, len, order);
}

// The header's order: the bit length of the largest integer magnitude (-32768 and INT_MIN at
// the top), or the biased exponent of the largest finite float magnitude less 126 or 1022, 0
// for zero; with the status that tells whether an infinity or a NaN was met.
template <class T>
int orderOf(const std::vector<T>& xs, bool& special) {
  special = false;
  if constexpr (std::is_integral_v<T>) {
    std::uint32_t largest = 0;
    for (const T x : xs)
      largest = std::max(largest, static_cast<std::uint32_t>(x < 0 ? -static_cast<std::int64_t>(x)
                                                                   : std::int64_t{x}));
    return std::bit_width(largest);
  } else {
    using B = Bits<T>;
    constexpr int kMantissa = std::numeric_limits<T>::digits - 1;
    constexpr B kMagnitude = ~B{0} >> 1, kInfinity = (kMagnitude >> kMantissa) << kMantissa;
    B largest = 0;
    for (const T x : xs) {
      const B m = bitsOf(x) & kMagnitude;
      if (m >= kInfinity)
        special = true;
      else
        largest = std::max(largest, m);
    }
    if (largest == 0) return 0;
    return static_cast<int>(largest >> kMantissa) - (std::numeric_limits<T>::max_exponent - 2);
  }
}

template <class T>
void orderCase(Input& in, const char* family) {
  const std::uint32_t csr = callerRegister(in, true);
  const int len = lengthOf(in);
  const std::vector<T> xs = data<T>(in, len);
  const auto src = sourceOf(in, xs);
  Array<int> order(1);
  // The float forms leave the flags alone; the integer ones have no float work.
  const VyxStatus status =
      callUnder(csr, kForbidAll, family, [&] { return maxOrder(as<T>(*src), len, order.data()); });
  require(src->intact(), "a byte outside the source changed", family, len);
  bool special;
  const int want = orderOf(xs, special);
  require(status == (special ? vyxStsWarnSpecialValue : vyxStsOk), "the status is not the header's",
          family, status);
  if (order[0] != want) {
    std::fprintf(stderr, "fuzz: %s MaxOrder, len %d, register %#x: got %d, want %d\n", family, len,
                 csr, order[0], want);
    std::abort();
  }
}

// ---- CountInRange ----

Vyx32s boundOf(Input& in, Noise& noise, const std::vector<Vyx32s>& xs) {
  switch (in.index(4)) {
    case 0:
      return xs[static_cast<std::size_t>((noise.next() + 1) / 2 * xs.size())];  // an element
    case 1:
      return in.flip() ? INT32_MIN : INT32_MAX;
    case 2:
      return static_cast<Vyx32s>(in.range(-4, 4));
    default:
      return static_cast<Vyx32s>(in.word());
  }
}

void countCase(Input& in) {
  const char* family = "CountInRange_32s";
  const int len = lengthOf(in);
  const std::vector<Vyx32s> xs = data<Vyx32s>(in, len);
  Noise noise(in.word());
  const Vyx32s lower = boundOf(in, noise, xs), upper = boundOf(in, noise, xs);
  const std::uint32_t csr = callerRegister(in, true);
  const auto src = sourceOf(in, xs);
  Array<int> count(1);
  const VyxStatus status = callUnder(csr, kForbidAll, family, [&] {
    return vyxsCountInRange_32s(as<Vyx32s>(*src), len, count.data(), lower, upper);
  });
  require(src->intact(), "a byte outside the source changed", family, len);
  require(status == vyxStsOk, "the status is not the header's", family, status);
  const auto want =
      std::count_if(xs.begin(), xs.end(), [&](Vyx32s x) { return lower < x && x < upper; });
  require(count[0] == want, "the count is not the header's", family, count[0]);
}

// ---- ReplaceNAN ----

template <class T>
void replaceCase(Input& in, const char* family) {
  const std::uint32_t csr = callerRegister(in, true);
  const int len = lengthOf(in);
  const std::vector<T> xs = data<T>(in, len);
  Noise noise(in.word());
  const T value = element<T>(noise, in.index(4));
  auto m = arrayMemoryFor(in, len * sizeof(T), sizeof(T));
  std::memcpy(m->data(), xs.data(), len * sizeof(T));
  T* p = mutableAs<T>(*m);
  // An integer test on the bits: no flag, whatever the data and the register.
  const VyxStatus status = callUnder(csr, kForbidAll, family, [&] {
    if constexpr (std::is_same_v<T, float>)
      return vyxsReplaceNAN_32f_I(p, len, value);
    else
      return vyxsReplaceNAN_64f_I(p, len, value);
  });
  require(m->intact(), "a byte outside the array changed", family, len);
  require(status == vyxStsOk, "the status is not the header's", family, status);
  for (int i = 0; i < len; ++i) {
    const T want = isNaN(xs[i]) ? value : xs[i];
    if (bitsOf(p[i]) != bitsOf(want)) {
      std::fprintf(stderr, "fuzz: %s, len %d, register %#x: element %d has bits %#llx, not %#llx\n",
                   family, len, csr, i, static_cast<unsigned long long>(bitsOf(p[i])),
                   static_cast<unsigned long long>(bitsOf(want)));
      std::abort();
    }
  }
}

// ---- ZeroCrossing ----

// The header's rules, taken under the caller's register (the single precision product and
// the comparisons with zero see what the call's would: a flushed product, a denormal read as
// zero).
template <class T>
[[gnu::noinline]] float crossingsOf(const T* x, std::int64_t len, int rule) {
  const auto sign = [](T v) { return v > T(0) ? 1 : v < T(0) ? -1 : 0; };
  const auto signBit = [](T v) { return std::signbit(static_cast<float>(v)); };
  std::int64_t count = 0;
  for (std::int64_t k = 0; k + 1 < len; ++k) {
    const T a = x[k], b = x[k + 1];
    if (rule == 0) {
      if constexpr (std::is_floating_point_v<T>) {
        volatile float product = a * b;
        count += product < 0;
      } else {
        count += static_cast<std::int64_t>(a) * b < 0;
      }
    } else if (rule == 1) {
      count += std::is_floating_point_v<T> ? bitsOf(a) >> 31 != bitsOf(b) >> 31
                                           : signBit(a) != signBit(b);
    } else {
      count += std::abs(sign(b) - sign(a));
    }
  }
  if (rule != 2) return static_cast<float>(count);
  if constexpr (std::is_floating_point_v<T>)
    return static_cast<float>(count) * 0.5f;
  else
    return static_cast<float>(count >> 1);
}

template <class T>
void crossingCase(Input& in, const char* family) {
  const int rule = in.index(3);
  const std::uint32_t csr = callerRegister(in, true);
  const int len = lengthOf(in);
  const std::vector<T> xs = data<T>(in, len);
  const auto src = sourceOf(in, xs);
  Array<float> result(1);
  // Rule 0 multiplies: an infinity or a product past the range raises flags of its own.
  const bool ordinary = std::all_of(xs.begin(), xs.end(), [](T x) { return std::fabs(x) < 1e15f; });
  const std::uint32_t forbidden = ordinary ? kForbidTraps : kForbidNone;
  const VyxStatus status = callUnder(csr, forbidden, family, [&] {
    if constexpr (std::is_same_v<T, float>)
      return vyxsZeroCrossing_32f(as<T>(*src), static_cast<Vyx32u>(len), result.data(),
                                  static_cast<VyxsZeroCrossingType>(rule));
    else
      return vyxsZeroCrossing_16s32f(as<T>(*src), static_cast<Vyx32u>(len), result.data(),
                                     static_cast<VyxsZeroCrossingType>(rule));
  });
  require(src->intact(), "a byte outside the source changed", family, len);
  require(status == vyxStsOk, "the status is not the header's", family, status);
  float want = 0;
  callUnder(csr, kForbidNone, family, [&] {
    want = crossingsOf(as<T>(*src), len, rule);
    return vyxStsOk;
  });
  if (bitsOf(result[0]) != bitsOf(want)) {
    std::fprintf(stderr, "fuzz: %s rule %d, len %d, register %#x: got %g, want %g\n", family, rule,
                 len, csr, result[0], want);
    std::abort();
  }
}

// ---- Refusals ----

template <class T>
bool junkOnly(const Array<T>& a) {
  const auto bytes = a.rawBytes();
  return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == test::kJunk; });
}

// One export of a family, called with a null pointer, a refused length or both (and for
// ZeroCrossing a bad type): the header's status, and nothing written.
template <class T>
void refusalCase(Input& in, const char* family) {
  const int what = in.index(8);
  const bool nullSource = in.flip(), nullResult = in.flip();
  const bool wide = std::is_floating_point_v<T> && in.flip();
  const bool refuseLength = !(nullSource || nullResult) || in.flip();
  const int goodLength = static_cast<int>(in.range(1, 40));
  // The 64-bit counts over their whole range.
  constexpr std::int64_t kBadWide[] = {INT64_MIN, -1, std::int64_t{INT_MIN} - 1, 0};
  // Where a pointer is null, a length that is good but far past the arrays: the pointers are
  // tested first (but by MaxOrder), so nothing may be read.
  const bool hugeLength = !refuseLength && in.flip();
  const int narrowLength = refuseLength ? badLength(in) : hugeLength ? INT_MAX : goodLength;
  const std::int64_t wideLength = refuseLength ? kBadWide[in.index(4)]
                                  : hugeLength ? INT64_MAX
                                               : goodLength;
  const std::int64_t len = wide ? wideLength : narrowLength;
  const std::vector<T> xs = data<T>(in, goodLength);
  const auto src = sourceOf(in, xs);
  const T* source = nullSource ? nullptr : as<T>(*src);
  Out<T> first, second;
  Array<int> countCell(1);
  Array<float> crossings(1);
  const std::uint32_t csr = callerRegister(in, true);
  int* count = nullResult ? nullptr : countCell.data();
  VyxStatus want = nullSource || nullResult ? vyxStsNullPointer : vyxStsBadSize;
  VyxStatus status = vyxStsOk;
  switch (what) {
    case 0:
    case 1: {
      const Extreme e = extremeOf<T>(in);
      T* r = nullResult ? nullptr : first.get();
      status = callUnder(csr, kForbidAll, family,
                         [&] { return valueSearch(e, wide, source, len, r, second.get()); });
      break;
    }
    case 2:
    case 3: {
      const Extreme e = extremeOf<T>(in);
      T* r = nullResult ? nullptr : first.get();
      Indices at;
      status = callUnder(csr, kForbidAll, family, [&] {
        return indexSearch(e, wide, true, source, len, r, second.get(), at);
      });
      require(at.first == -5 && at.second == -5, "a refused index search wrote an index", family,
              status);
      break;
    }
    case 4: {
      if constexpr (std::is_same_v<T, Vyx32u>) return;
      // The in-place forms with int counts, and the forms with an unsigned count (the
      // out-of-place ones and the 64f in-place ones), where only 0 is refused.
      auto dstMemory = arrayMemoryFor(in, goodLength * sizeof(T), sizeof(T));
      T* dst = nullResult ? nullptr : mutableAs<T>(*dstMemory);
      const bool outOfPlace = kOutOfPlaceEvery<T> && in.flip();
      const bool largest = in.flip();
      const bool unsignedCount = outOfPlace || std::is_same_v<T, double>;
      const std::int64_t n = refuseLength && unsignedCount ? 0
                             : hugeLength && unsignedCount ? UINT32_MAX
                                                           : narrowLength;
      status = callUnder(csr, kForbidAll, family, [&] {
        return outOfPlace ? everyOutOfPlace(largest, source, source, dst, n)
                          : everyInPlace(largest, source, dst, n);
      });
      require(dstMemory->intact() &&
                  std::all_of(dstMemory->data(), dstMemory->data() + dstMemory->bytes(),
                              [](std::uint8_t b) { return b == test::kJunk; }),
              "a refused MinEvery or MaxEvery wrote", family, status);
      break;
    }
    case 5:
      if constexpr (kSigned<T>) {
        // The length is tested before the pointers.
        if (refuseLength) want = vyxStsBadSize;
        status = callUnder(csr, kForbidAll, family,
                           [&] { return maxOrder(source, narrowLength, count); });
        break;
      }
      [[fallthrough]];
    case 6:
      if constexpr (std::is_same_v<T, float> || std::is_same_v<T, Vyx16s>) {
        // The count is unsigned, so only 0 is refused; a bad type is tested last.
        const bool badType = in.flip();
        constexpr std::uint32_t kBadTypes[] = {3, 0xFFFFFFFFu, 0x80000000u, 0x7FFFFFFFu};
        const std::uint32_t type = badType ? kBadTypes[in.index(4)] : in.index(3);
        const auto n =
            static_cast<Vyx32u>(refuseLength && !(badType && in.flip()) ? 0 : goodLength);
        want = nullSource || nullResult ? vyxStsNullPointer
               : n == 0                 ? vyxStsBadSize
               : badType                ? vyxStsBadZeroCrossingType
                                        : vyxStsOk;
        float* r = nullResult ? nullptr : crossings.data();
        // Cast from the integer at the call, never held as an enumeration of that value.
        status = callUnder(csr, kForbidAll, family, [&] {
          if constexpr (std::is_same_v<T, float>)
            return vyxsZeroCrossing_32f(source, n, r, static_cast<VyxsZeroCrossingType>(type));
          else
            return vyxsZeroCrossing_16s32f(source, n, r, static_cast<VyxsZeroCrossingType>(type));
        });
        if (want == vyxStsOk) return;
        break;
      }
      [[fallthrough]];
    default:
      if constexpr (std::is_same_v<T, Vyx32s>) {
        status = callUnder(csr, kForbidAll, family, [&] {
          return vyxsCountInRange_32s(source, narrowLength, count, -3, 3);
        });
      } else if constexpr (std::is_floating_point_v<T>) {
        // ReplaceNAN's one array.
        auto array = arrayMemoryFor(in, goodLength * sizeof(T), sizeof(T));
        std::memcpy(array->data(), xs.data(), goodLength * sizeof(T));
        T* p = nullSource ? nullptr : mutableAs<T>(*array);
        want = nullSource ? vyxStsNullPointer : refuseLength ? vyxStsBadSize : vyxStsOk;
        // A good call runs over the array it has.
        const int n = want == vyxStsOk ? goodLength : narrowLength;
        status = callUnder(csr, kForbidAll, family, [&] {
          if constexpr (std::is_same_v<T, float>)
            return vyxsReplaceNAN_32f_I(p, n, T(0));
          else
            return vyxsReplaceNAN_64f_I(p, n, T(0));
        });
        if (want == vyxStsOk) return;
        require(array->intact() && sameBytes(array->data(), xs.data(), goodLength * sizeof(T)),
                "a refused ReplaceNAN wrote", family, status);
      } else {
        return;
      }
  }
  if (status != want) {
    std::fprintf(stderr,
                 "fuzz: %s refusal %d: null source %d, null result %d, length %lld%s: status %d, "
                 "want %d\n",
                 family, what, nullSource, nullResult, static_cast<long long>(len),
                 wide ? " (_L)" : "", status, want);
    std::abort();
  }
  require(src->intact(), "a byte outside the source changed", family, goodLength);
  require(first.untouched() && second.untouched() && junkOnly(countCell) && junkOnly(crossings),
          "a refused call wrote a result", family, status);
}

}  // namespace

void run(Input& in) {
  switch (in.index(20)) {
    case 0:
      return valueCase<Vyx16s>(in, "search 16s");
    case 1:
      return valueCase<Vyx32s>(in, "search 32s");
    case 2:
      return in.flip()   ? valueCase<Vyx8u>(in, "search 8u")
             : in.flip() ? valueCase<Vyx16u>(in, "search 16u")
                         : valueCase<Vyx32u>(in, "search 32u");
    case 3:
      return valueCase<float>(in, "search 32f");
    case 4:
      return valueCase<double>(in, "search 64f");
    case 5:
      return in.flip() ? indexCase<Vyx16s>(in, "index search 16s")
                       : indexCase<Vyx32s>(in, "index search 32s");
    case 6:
      return in.flip()   ? indexCase<Vyx8u>(in, "index search 8u")
             : in.flip() ? indexCase<Vyx16u>(in, "index search 16u")
                         : indexCase<Vyx32u>(in, "index search 32u");
    case 7:
      return indexCase<float>(in, "index search 32f");
    case 8:
      return indexCase<double>(in, "index search 64f");
    case 9:
      switch (in.index(6)) {
        case 0:
          return everyCase<Vyx8u>(in, "every 8u");
        case 1:
          return everyCase<Vyx16u>(in, "every 16u");
        case 2:
          return everyCase<Vyx16s>(in, "every 16s");
        default:
          return everyCase<Vyx32s>(in, "every 32s");
      }
    case 10:
      return everyCase<float>(in, "every 32f");
    case 11:
      return everyCase<double>(in, "every 64f");
    case 12:
      switch (in.index(4)) {
        case 0:
          return orderCase<Vyx16s>(in, "order 16s");
        case 1:
          return orderCase<Vyx32s>(in, "order 32s");
        case 2:
          return orderCase<float>(in, "order 32f");
        default:
          return orderCase<double>(in, "order 64f");
      }
    case 13:
      return countCase(in);
    case 14:
      return in.flip() ? replaceCase<float>(in, "ReplaceNAN_32f_I")
                       : replaceCase<double>(in, "ReplaceNAN_64f_I");
    case 15:
      return in.flip() ? crossingCase<float>(in, "ZeroCrossing_32f")
                       : crossingCase<Vyx16s>(in, "ZeroCrossing_16s32f");
    default:
      switch (in.index(7)) {
        case 0:
          return refusalCase<Vyx8u>(in, "refusals 8u");
        case 1:
          return refusalCase<Vyx16u>(in, "refusals 16u");
        case 2:
          return refusalCase<Vyx16s>(in, "refusals 16s");
        case 3:
          return refusalCase<Vyx32s>(in, "refusals 32s");
        case 4:
          return refusalCase<Vyx32u>(in, "refusals 32u");
        case 5:
          return refusalCase<float>(in, "refusals 32f");
        default:
          return refusalCase<double>(in, "refusals 64f");
      }
  }
}

}  // namespace vyx::fuzz
