// Fuzzed thresholds by a level: Threshold with its relation, LT and GT, LTVal and GTVal,
// LTValGTVal, LTAbsVal, GTAbs and LTAbs (its _L forms too), over each of their element types,
// out of place and in place, against plain references of the header's words: which side of the
// level changes, what an element at the level, a NaN, a zero of either sign and the integer
// types' ends become, and, for the complex forms, the power re re + im im against level level,
// each rounded in the element precision in the caller's rounding mode, an overflowing power
// judged scaled down, a selected element rescaled within the header's bound of the level
// (16-bit parts rounded exactly as stated). The input chooses the form, the length (1 to 3000,
// or one that no call may take), a null pointer now and then, the caller's register (rounding
// mode, flush-to-zero, denormals-are-zero, flags left set by earlier work), the levels, values
// and data, among which elements at and beside the level, zeros of both signs, denormals,
// infinities and NaN are frequent. Every call must refuse in the stated order with nothing
// written, give the default environment's bits under the caller's flushing, keep the caller's
// controls and earlier flags, and raise no trap flag where its data are ordinary.
#include "fuzz/threshold_levels.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>
#include <vector>

#include "fuzz/caller_mode.h"
#include "fuzz/fuzz_input.h"

namespace vyx::fuzz {
namespace {

using test::Fence;

template <class E>
constexpr bool kComplex = requires(E e) {
  e.re;
};
template <class E>
using Part = typename Element<E>::Real;

// ---- One case: its arrays, its two calls and their checks ----

// How a case misuses its calls: a null source or destination (and a null array in place), or a
// length that no call may take.
enum class Misuse { none, nullSource, nullDestination, badLength };

struct Setup {
  const char* family;
  Misuse misuse;
  std::int64_t len;   // what both calls are given
  std::size_t count;  // the elements of the arrays
  std::uint32_t csr;  // the caller's register
  Fence fence;        // the guard page after the arrays or before them
  int spread;         // an index into the type's spreads of exponents
  int specials;       // the share of special values, in sixteenths
  Noise noise;
  double levels[4] = {};  // for the report of a fault
};

Setup setupFor(Input& in, const char* family, bool longLength) {
  constexpr std::int64_t kAnyInt[] = {
      std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), 0, -1, 1, 1000};
  constexpr std::int64_t kAnyLong[] = {std::numeric_limits<std::int64_t>::max(),
                                       std::numeric_limits<std::int64_t>::min(),
                                       std::int64_t{1} << 31,
                                       (std::int64_t{1} << 40) + 1,
                                       0,
                                       -1};
  constexpr std::int64_t kBadLong[] = {0, -1, std::numeric_limits<std::int64_t>::min(),
                                       -(std::int64_t{1} << 31)};
  const int use = in.index(16);
  const Misuse misuse = use < 13    ? Misuse::none
                        : use == 13 ? Misuse::nullSource
                        : use == 14 ? Misuse::nullDestination
                                    : Misuse::badLength;
  std::int64_t len;
  std::size_t count;
  if (misuse == Misuse::none) {
    len = in.rangeOrWide(1, 70, 71, 2000);
    count = static_cast<std::size_t>(len);
  } else {
    len = misuse == Misuse::badLength ? (longLength ? kBadLong[in.index(4)] : badLength(in))
          : longLength                ? kAnyLong[in.index(6)]
                                      : kAnyInt[in.index(6)];
    count = static_cast<std::size_t>(in.range(1, 8));
  }
  const std::uint32_t csr = callerRegister(in, true);
  const Fence fence = in.flip() ? Fence::Before : Fence::After;
  const int spread = in.index(4);
  const int specials = in.index(17);
  return {family, misuse, len, count, csr, fence, spread, specials, Noise(in.word())};
}

// The status the header states: pointers, then the length (the _L forms the length first), then
// the form's own arguments (later).
VyxStatus stated(const Setup& s, bool lengthFirst, VyxStatus later) {
  const bool badLen = s.len < 1;
  if (lengthFirst && badLen) return vyxStsBadSize;
  if (s.misuse == Misuse::nullSource || s.misuse == Misuse::nullDestination)
    return vyxStsNullPointer;
  if (badLen) return vyxStsBadSize;
  return later;
}

Rounding roundingOf(std::uint32_t csr) { return static_cast<Rounding>((csr >> 13) & 3); }

template <class E>
void describe(const char* label, const E& x) {
  if constexpr (kComplex<E>)
    std::fprintf(stderr, " %s (%a, %a)", label, static_cast<double>(x.re),
                 static_cast<double>(x.im));
  else
    std::fprintf(stderr, " %s %a", label, static_cast<double>(x));
}

template <class E>
[[noreturn]] void wrong(const Setup& s, const char* where, std::size_t i, const E& x,
                        const E& got) {
  std::fprintf(stderr, "fuzz: %s %s, MXCSR %#x, levels %a %a %a %a: element %zu of %zu,", s.family,
               where, s.csr, s.levels[0], s.levels[1], s.levels[2], s.levels[3], i, s.count);
  describe("", x);
  describe("gave", got);
  std::fprintf(stderr, "\n");
  std::abort();
}

// The flags that a call may not raise: none at all for integer work; where the data are
// ordinary, the traps; otherwise (special data) any.
std::uint32_t forbiddenFlags(bool integer, bool ordinary) {
  return integer ? kForbidAll : ordinary ? kForbidTraps : kForbidNone;
}

// Both calls under the caller's register, with their statuses, the arrays after them and every
// element held to check (out of place) and checkInPlace. sameInPlace: the header gives both
// forms one rule, so that their results must agree in every bit.
template <class E, class Call, class CallInPlace, class Check, class CheckInPlace>
void runCase(const Setup& s, const std::vector<E>& data, VyxStatus want, std::uint32_t forbidden,
             Call call, CallInPlace callInPlace, Check check, CheckInPlace checkInPlace,
             bool sameInPlace) {
  const std::size_t n = s.count;
  Array<E> src(n, s.fence), dst(n, s.fence), both(n, s.fence);
  std::memcpy(src.data(), data.data(), n * sizeof(E));
  std::memcpy(both.data(), data.data(), n * sizeof(E));
  src.seal();
  const bool nullPointer = s.misuse == Misuse::nullSource || s.misuse == Misuse::nullDestination;
  const E* source = s.misuse == Misuse::nullSource ? nullptr : src.data();
  E* destination = s.misuse == Misuse::nullDestination ? nullptr : dst.data();
  E* inPlace = nullPointer ? nullptr : both.data();
  const VyxStatus a =
      callUnder(s.csr, forbidden, s.family, [&] { return call(source, destination, s.len); });
  const VyxStatus b =
      callUnder(s.csr, forbidden, s.family, [&] { return callInPlace(inPlace, s.len); });
  require(a == want, "the out-of-place status is not the header's", s.family, a);
  require(b == want, "the in-place status is not the header's", s.family, b);
  if (want != vyxStsOk) {
    const auto* written = reinterpret_cast<const std::uint8_t*>(dst.data());
    require(std::all_of(written, written + n * sizeof(E),
                        [](std::uint8_t byte) { return byte == test::kJunk; }),
            "a refused call wrote", s.family, want);
    require(sameBytes(both.data(), data.data(), n * sizeof(E)), "a refused call wrote in place",
            s.family, want);
    return;
  }
  if (sameInPlace)
    require(sameBytes(dst.data(), both.data(), n * sizeof(E)), "in place differs from out of place",
            s.family, static_cast<long long>(n));
  for (std::size_t i = 0; i < n; ++i) {
    if (!check(i, data[i], dst[i])) wrong(s, "out of place", i, data[i], dst[i]);
    if (!checkInPlace(i, data[i], both[i])) wrong(s, "in place", i, data[i], both[i]);
  }
}

template <class T>
bool sameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// ---- Draws ----

template <class T>
constexpr int kSpreads[4] = {2, 20, 70, 160};
template <>
constexpr int kSpreads<double>[4] = {2, 30, 520, 1080};

// Integers uniform over the type or near the level, and now and then the type's ends, zero,
// one, and the level and its neighbours of either sign.
template <class T>
T integerDatum(Noise& noise, int specials, std::int64_t level) {
  using L = std::numeric_limits<T>;
  auto saturated = [](std::int64_t v) {
    return static_cast<T>(std::clamp<std::int64_t>(v, L::min(), L::max()));
  };
  if (unit(noise) * 16 >= specials) {
    if (noise.next() < 0)
      return saturated(L::min() + static_cast<std::int64_t>(unit(noise) * 0x1p32) %
                                      (static_cast<std::int64_t>(L::max()) - L::min() + 1));
    return saturated(level + static_cast<std::int64_t>(std::lround(noise.next() * 8)));
  }
  const std::int64_t values[] = {L::min(), L::max(),  L::min() + 1, 0,          -1,       1, level,
                                 -level,   level - 1, level + 1,    -level - 1, 1 - level};
  return saturated(values[static_cast<int>(unit(noise) * std::size(values))]);
}

// Floats of the spread's exponents with either sign, and now and then zeros, infinities, NaN,
// denormals, the ends of the range, and the level's magnitude and its neighbours.
template <class T>
T floatDatum(Noise& noise, int spread, int specials, T level) {
  using L = std::numeric_limits<T>;
  if (unit(noise) * 16 >= specials) return randomSign(noise, magnitude<T>(noise, spread));
  const T a = std::isnan(level) || level == 0 ? T(1) : std::fabs(level);
  const T inf = L::infinity();
  const T values[] = {T(0),
                      inf,
                      L::quiet_NaN(),
                      L::denorm_min(),
                      L::min(),
                      L::max(),
                      a,
                      std::nextafter(a, inf),
                      std::nextafter(a, T(0)),
                      T(1),
                      L::min() * T(0.375)};
  return randomSign(noise, values[static_cast<int>(unit(noise) * std::size(values))]);
}

// A float level: zeros of both signs, NaN of either sign, a negative one, an element or its
// magnitude, a denormal, an infinity or the largest number of either sign, or the anchor (the
// level the data were drawn beside).
template <class T>
T floatLevel(Input& in, Noise& noise, const std::vector<T>& data, T anchor) {
  using L = std::numeric_limits<T>;
  const T element = data[static_cast<std::size_t>(unit(noise) * data.size())];
  switch (in.index(10)) {
    case 0:
      return T(0);
    case 1:
      return -T(0);
    case 2:
      return randomSign(noise, L::quiet_NaN());
    case 3:
      return -anchor;
    case 4:
      return element;
    case 5:
      return std::fabs(element);
    case 6:
      return randomSign(noise,
                        L::denorm_min() * static_cast<T>(1 + static_cast<int>(unit(noise) * 9)));
    case 7:
      return randomSign(noise, noise.next() < 0 ? L::infinity() : L::max());
    default:
      return anchor;
  }
}

template <class T>
std::vector<T> realData(Setup& s, T anchor) {
  std::vector<T> data(s.count);
  for (T& x : data) {
    if constexpr (std::floating_point<T>)
      x = floatDatum<T>(s.noise, kSpreads<T>[s.spread], s.specials, anchor);
    else
      x = integerDatum<T>(s.noise, s.specials, anchor);
  }
  return data;
}

template <class T>
T realAnchor(Setup& s) {
  if constexpr (std::floating_point<T>)
    return magnitude<T>(s.noise, kSpreads<T>[s.spread]);
  else
    return integerDatum<T>(s.noise, s.specials, 0);
}

template <class T>
T realLevel(Input& in, Setup& s, const std::vector<T>& data, T anchor) {
  if constexpr (std::floating_point<T>) {
    return floatLevel<T>(in, s.noise, data, anchor);
  } else {
    // Integers: the anchor, an element, the ends, zero, or any value of the type.
    using L = std::numeric_limits<T>;
    const T values[] = {anchor,   data[static_cast<std::size_t>(unit(s.noise) * data.size())],
                        L::min(), L::max(),
                        T(0),     static_cast<T>(in.word())};
    return values[in.index(6)];
  }
}

// Whether real data, levels and values hold no NaN.
template <class T>
bool noNaN(const std::vector<T>& data, std::initializer_list<T> arguments) {
  if constexpr (std::floating_point<T>) {
    auto isNaN = [](T x) { return std::isnan(x); };
    return std::none_of(data.begin(), data.end(), isNaN) &&
           std::none_of(arguments.begin(), arguments.end(), isNaN);
  } else {
    return true;
  }
}

// The flags a real form may not raise: none for integers; for floats, which only compare and
// move, divide-by-zero and overflow never, and invalid only where a NaN is compared.
template <class T>
std::uint32_t realForbidden(const std::vector<T>& data, std::initializer_list<T> arguments) {
  if constexpr (!std::floating_point<T>) return kForbidAll;
  return 0x04 | 0x08 | (noNaN(data, arguments) ? 0x01 : 0);
}

// ---- Complex elements ----

// Powers of two that bring an overflowing power into range, exactly, and 2^(emax + 1) scaled by
// their square: a scaled power at least this overflowed unscaled.
template <class T>
constexpr T kDown = sizeof(T) == 4 ? T(0x1p-66f) : T(0x1p-514);
template <class T>
constexpr T kOverflowed = T(0x1p-4);

template <class T>
struct Powers {
  T power, levelSquared;
};

// re re + im im and level level, each rounded in T under the rounding mode in force; where a
// finite element's power overflows, both scaled down by one power of two (exactly, so that the
// comparison is the one of an unbounded exponent), and a level's square that overflows
// infinite.
template <class T>
[[gnu::noinline]] Powers<T> powersOf(T re, T im, T level) {
  const T power = re * re + im * im;
  const T downRe = re * kDown<T>, downIm = im * kDown<T>, downLevel = level * kDown<T>;
  const T downPower = downRe * downRe + downIm * downIm;
  const T downSquare = downLevel * downLevel;
  if (std::isfinite(re) && std::isfinite(im) && downPower >= kOverflowed<T>)
    return {downPower, downSquare};
  const T square =
      downSquare >= kOverflowed<T> ? std::numeric_limits<T>::infinity() : level * level;
  return {power, square};
}

// The powers of every element under the caller's rounding mode, without its flushing (the
// calls give the default environment's decisions under it).
template <class C>
[[gnu::noinline]] std::vector<Powers<Part<C>>> powersUnder(std::uint32_t csr,
                                                           const std::vector<C>& data,
                                                           Part<C> level) {
  std::vector<Powers<Part<C>>> powers(data.size());
  _mm_setcsr(kDefaultMxcsr | (csr & 0x6000));
  for (std::size_t i = 0; i < data.size(); ++i) powers[i] = powersOf(data[i].re, data[i].im, level);
  _mm_setcsr(kDefaultMxcsr);
  return powers;
}

// re + level in T under the caller's rounding mode (single precision adds the level to a zero
// element's real part).
template <class T>
[[gnu::noinline]] T sumUnder(std::uint32_t csr, T re, T level) {
  _mm_setcsr(kDefaultMxcsr | (csr & 0x6000));
  const T sum = re + level;
  _mm_setcsr(kDefaultMxcsr);
  return sum;
}

template <class T>
long double ulpOf(T x) {
  using L = std::numeric_limits<T>;
  if (!(std::fabs(x) >= L::min())) return L::denorm_min();
  return std::ldexp(1.0L, std::ilogb(x) - L::digits + 1);
}

// Complex elements with float parts: of modulus 2^-spread to 2^spread, or special: zeros of
// either sign, a NaN or an infinite part, a power that overflows or is subnormal or vanishes,
// parts on the level's circle (the anchor's), (3, 4) 2^k on the circle of 5 2^k, parts on an
// axis, denormal parts.
template <class T>
std::pair<T, T> floatComplexDatum(Noise& noise, int spread, int specials, T anchor) {
  using L = std::numeric_limits<T>;
  auto polar = [&](long double size) {
    const double angle = 2 * std::numbers::pi * unit(noise);
    return std::pair<T, T>{static_cast<T>(size * std::cos(angle)),
                           static_cast<T>(size * std::sin(angle))};
  };
  if (unit(noise) * 16 >= specials) return polar(magnitude<T>(noise, spread));
  const T some = randomSign(noise, magnitude<T>(noise, spread));
  const bool first = noise.next() < 0;
  auto either = [&](T a, T b) { return first ? std::pair<T, T>{a, b} : std::pair<T, T>{b, a}; };
  const int hugeExponent = sizeof(T) == 4 ? 64 : 512, tinyExponent = sizeof(T) == 4 ? -70 : -530;
  const int k = std::ilogb(anchor) - 2;
  switch (static_cast<int>(unit(noise) * 10)) {
    case 0:
      return {randomSign(noise, T(0)), randomSign(noise, T(0))};
    case 1:
      return either(randomSign(noise, L::quiet_NaN()), some);
    case 2:
      return either(randomSign(noise, L::infinity()), noise.next() < 0 ? some : L::infinity());
    case 3:
      return noise.next() < 0 ? polar(std::ldexp(1 + unit(noise), hugeExponent))
                              : either(randomSign(noise, L::max()), some);
    case 4:
      return polar(std::ldexp(1 + unit(noise), tinyExponent - static_cast<int>(unit(noise) * 12)));
    case 5:
      return polar(anchor);
    case 6:
      return either(randomSign(noise, std::ldexp(T(3), k)), randomSign(noise, std::ldexp(T(4), k)));
    case 7:
      return either(randomSign(noise, anchor), randomSign(noise, T(0)));
    case 8:
      return either(randomSign(noise, L::denorm_min() * static_cast<T>(1 + unit(noise) * 1000)),
                    noise.next() < 0 ? randomSign(noise, L::min()) : some);
    default: {
      auto [re, im] = polar(anchor);
      const T inf = L::infinity();
      return {noise.next() < 0 ? std::nextafter(re, inf) : std::nextafter(re, -inf), im};
    }
  }
}

// 16-bit complex elements: parts uniform or within the anchor's reach, and now and then zero,
// the type's ends, (3, 4) m on the circle of 5 m, parts on an axis or on the anchor's circle.
std::pair<Vyx16s, Vyx16s> integerComplexDatum(Noise& noise, int specials, int anchor) {
  auto part = [&](double v) {
    return static_cast<Vyx16s>(std::clamp<double>(std::nearbyint(v), -32768, 32767));
  };
  const int m = std::max(1, anchor / 5);
  if (unit(noise) * 16 >= specials) {
    const double reach = noise.next() < 0 ? 32768 : 1.2 * anchor;
    return {part(reach * noise.next()), part(reach * noise.next())};
  }
  const bool first = noise.next() < 0;
  auto either = [&](Vyx16s a, Vyx16s b) {
    return first ? std::pair<Vyx16s, Vyx16s>{a, b} : std::pair<Vyx16s, Vyx16s>{b, a};
  };
  switch (static_cast<int>(unit(noise) * 6)) {
    case 0:
      return {0, 0};
    case 1:
      return either(noise.next() < 0 ? -32768 : 32767, integerDatum<Vyx16s>(noise, 16, 0));
    case 2:
      return either(part(randomSign(noise, 3.0 * m)), part(randomSign(noise, 4.0 * m)));
    case 3:
      return either(part(randomSign(noise, 1.0 * anchor)), 0);
    case 4: {
      const double angle = 2 * std::numbers::pi * unit(noise);
      return {part(anchor * std::cos(angle)), part(anchor * std::sin(angle))};
    }
    default:
      return {integerDatum<Vyx16s>(noise, specials, anchor),
              integerDatum<Vyx16s>(noise, specials, anchor)};
  }
}

template <class C>
std::vector<C> complexData(Setup& s, Part<C> anchor) {
  std::vector<C> data(s.count);
  for (C& z : data) {
    if constexpr (std::same_as<C, Vyx16sc>) {
      const auto [re, im] = integerComplexDatum(s.noise, s.specials, anchor);
      z = {re, im};
    } else {
      const auto [re, im] =
          floatComplexDatum<Part<C>>(s.noise, kSpreads<Part<C>>[s.spread], s.specials, anchor);
      z = {re, im};
    }
  }
  return data;
}

template <class C>
Part<C> complexAnchor(Setup& s) {
  if constexpr (std::same_as<C, Vyx16sc>) {
    return static_cast<Vyx16s>(1 + static_cast<int>(unit(s.noise) * 32767));
  } else {
    // A finite level above zero, beside which the data are drawn.
    const Part<C> anchor = magnitude<Part<C>>(s.noise, kSpreads<Part<C>>[s.spread]);
    return std::isfinite(anchor) && anchor > 0 ? anchor : Part<C>(1);
  }
}

// A level for complex elements: zeros of both signs, NaN, a negative one (refused), an element's
// modulus rounded, 5 2^k (the circle of (3, 4) 2^k), a denormal one, one whose square overflows,
// or the anchor. 16-bit: zero, a negative one, a modulus, 5 m, the largest, or the anchor.
template <class C>
Part<C> complexLevel(Input& in, Setup& s, const std::vector<C>& data, Part<C> anchor) {
  using T = Part<C>;
  const C& e = data[static_cast<std::size_t>(unit(s.noise) * data.size())];
  const long double modulus =
      std::sqrt(static_cast<long double>(e.re) * e.re + static_cast<long double>(e.im) * e.im);
  if constexpr (std::same_as<C, Vyx16sc>) {
    const T values[] = {0,
                        static_cast<T>(-1 - static_cast<int>(unit(s.noise) * 32768)),
                        static_cast<T>(std::min<long double>(std::nearbyint(modulus), 32767)),
                        static_cast<T>(5 * std::max(1, anchor / 5)),
                        32767,
                        anchor};
    return values[std::min(in.index(8), 5)];
  } else {
    using L = std::numeric_limits<T>;
    switch (in.index(10)) {
      case 0:
        return T(0);
      case 1:
        return -T(0);
      case 2:
        return L::quiet_NaN();
      case 3:
        return -anchor;
      case 4:
        return std::isfinite(static_cast<T>(modulus)) ? static_cast<T>(modulus) : anchor;
      case 5:
        return std::ldexp(T(5), std::ilogb(anchor) - 2);
      case 6:
        return L::denorm_min() * static_cast<T>(1 + static_cast<int>(unit(s.noise) * 1000));
      case 7:
        return s.noise.next() < 0 ? L::max() : std::ldexp(T(1), sizeof(T) == 4 ? 70 : 520);
      default:
        return anchor;
    }
  }
}

// Whether every part and the level are zero or of moderate magnitude (2^-20 to 2^20 in single
// precision, 2^-200 to 2^200 in double), data on which no step may raise a trap flag.
template <class C>
bool ordinaryComplex(const std::vector<C>& data, Part<C> level) {
  using T = Part<C>;
  const int e = sizeof(T) == 4 ? 20 : 200;
  const T low = std::ldexp(T(1), -e), high = std::ldexp(T(1), e);
  auto moderate = [&](T x) { return x == 0 || (std::fabs(x) >= low && std::fabs(x) <= high); };
  return moderate(level) && std::all_of(data.begin(), data.end(), [&](const C& z) {
           return moderate(z.re) && moderate(z.im);
         });
}

enum class Side { below, above };

// A 16-bit part rescaled to the level, re level / sqrt(power): rounded down from above and up
// from below, to at most 32767 in magnitude, with the part's sign; exact, in integers.
int rescaledPart(int re, std::int64_t power, int level, Side side) {
  const std::int64_t size = re < 0 ? -static_cast<std::int64_t>(re) : re;
  const unsigned __int128 target = static_cast<unsigned __int128>(size * size) * level * level;
  std::int64_t k = static_cast<std::int64_t>(
      std::sqrt(static_cast<long double>(target) / static_cast<long double>(power)));
  while (static_cast<unsigned __int128>(k + 1) * (k + 1) * power <= target) ++k;
  while (k > 0 && static_cast<unsigned __int128>(k) * k * power > target) --k;
  const bool exact = static_cast<unsigned __int128>(k) * k * power == target;
  const std::int64_t part =
      std::min<std::int64_t>(side == Side::below && !exact ? k + 1 : k, 32767);
  return static_cast<int>(re < 0 ? -part : part);
}

std::int64_t powerOf(const Vyx16sc& z) {
  return static_cast<std::int64_t>(z.re) * z.re + static_cast<std::int64_t>(z.im) * z.im;
}

// The check of Threshold, LT and GT over complex elements at the level (not negative).
template <class C>
auto complexLimitCheck(const Setup& s, const std::vector<C>& data, Part<C> level, Side side) {
  using T = Part<C>;
  std::vector<Powers<T>> powers;
  if constexpr (!std::same_as<C, Vyx16sc>) powers = powersUnder(s.csr, data, level);
  return [&s, level, side, powers = std::move(powers)](std::size_t i, const C& x, const C& got) {
    static_cast<void>(s);
    // Level zero: GT zeroes, LT copies.
    if (level == 0) return side == Side::below ? sameBits(x, got) : got.re == 0 && got.im == 0;
    if constexpr (std::same_as<C, Vyx16sc>) {
      const std::int64_t p = powerOf(x), squared = static_cast<std::int64_t>(level) * level;
      if (side == Side::below ? !(p < squared) : !(p > squared)) return sameBits(x, got);
      if (p == 0) return got.re == level && got.im == x.im;
      return got.re == rescaledPart(x.re, p, level, side) &&
             got.im == rescaledPart(x.im, p, level, side);
    } else {
      const Powers<T>& p = powers[i];
      // Below, unless level level <= power (so a NaN is selected); above, where level level <
      // power (a NaN kept); an element at the level kept.
      const bool selected =
          side == Side::below ? !(p.levelSquared <= p.power) : p.levelSquared < p.power;
      if (!selected) return sameBits(x, got);
      const bool single = sizeof(T) == 4;
      auto bothNaN = [&] { return std::isnan(got.re) && std::isnan(got.im); };
      if (p.power == 0) {
        // Zero, or its power vanished: the level as its real part (single precision adds it).
        const T re = single ? sumUnder(s.csr, x.re, level) : level;
        return sameValue(got.re, re) && sameBits(got.im, x.im);
      }
      if (std::isnan(level) || std::isnan(x.re) || std::isnan(x.im)) return bothNaN();
      if (std::isinf(x.re) || std::isinf(x.im)) {
        if (single || (std::isinf(x.re) && std::isinf(x.im))) return bothNaN();
        return std::isinf(x.re) ? std::isnan(got.re) && got.im == 0
                                : std::isnan(got.im) && got.re == 0;
      }
      // Rescaled to magnitude level along its direction: within 2.6 ulp of the level in each
      // part where the caller rounds to nearest, as the header states. The header names no
      // bound for the directed modes, whose roundings each cost up to a unit rather than a
      // half: 6 ulp here (measured, 5.3), and a part whose exact value lies within that of the
      // largest finite number may overflow.
      const long double re = x.re, im = x.im, size = std::sqrt(re * re + im * im);
      const long double bound =
          (roundingOf(s.csr) == Rounding::nearest ? 2.6L : 6.0L) * ulpOf(level);
      auto near = [&](T part, long double exact) {
        if (std::isinf(part))
          return std::signbit(part) == std::signbit(exact) &&
                 std::fabs(exact) + bound > std::numeric_limits<T>::max();
        return std::fabs(part - exact) <= bound;
      };
      return near(got.re, re * level / size) && near(got.im, im * level / size);
    }
  };
}

// The check of LTVal and GTVal over complex elements: replaced whole by value below (power
// below level level; NaN kept) or above (not at or below it: NaN replaced).
template <class C>
auto complexValueCheck(const Setup& s, const std::vector<C>& data, Part<C> level, Side side,
                       C value) {
  using T = Part<C>;
  std::vector<bool> replaced(data.size());
  if constexpr (std::same_as<C, Vyx16sc>) {
    const std::int64_t squared = static_cast<std::int64_t>(level) * level;
    for (std::size_t i = 0; i < data.size(); ++i)
      replaced[i] = side == Side::below ? powerOf(data[i]) < squared : powerOf(data[i]) > squared;
  } else {
    const std::vector<Powers<T>> powers = powersUnder(s.csr, data, level);
    for (std::size_t i = 0; i < data.size(); ++i)
      replaced[i] = side == Side::below ? powers[i].power < powers[i].levelSquared
                                        : !(powers[i].power <= powers[i].levelSquared);
  }
  return [replaced = std::move(replaced), value](std::size_t i, const C& x, const C& got) {
    return sameBits(got, replaced[i] ? value : x);
  };
}

// ---- The forms ----

template <class E>
struct LimitApi;
template <>
struct LimitApi<Vyx16s> {
  static constexpr const char* names[] = {"Threshold_16s", "Threshold_LT_16s", "Threshold_GT_16s"};
  static constexpr auto relation = vyxsThreshold_16s;
  static constexpr auto relationInPlace = vyxsThreshold_16s_I;
  static constexpr auto lt = vyxsThreshold_LT_16s, gt = vyxsThreshold_GT_16s;
  static constexpr auto ltInPlace = vyxsThreshold_LT_16s_I, gtInPlace = vyxsThreshold_GT_16s_I;
};
template <>
struct LimitApi<Vyx32s> {
  static constexpr const char* names[] = {"", "Threshold_LT_32s", "Threshold_GT_32s"};
  static constexpr auto lt = vyxsThreshold_LT_32s, gt = vyxsThreshold_GT_32s;
  static constexpr auto ltInPlace = vyxsThreshold_LT_32s_I, gtInPlace = vyxsThreshold_GT_32s_I;
};
template <>
struct LimitApi<Vyx32f> {
  static constexpr const char* names[] = {"Threshold_32f", "Threshold_LT_32f", "Threshold_GT_32f"};
  static constexpr auto relation = vyxsThreshold_32f;
  static constexpr auto relationInPlace = vyxsThreshold_32f_I;
  static constexpr auto lt = vyxsThreshold_LT_32f, gt = vyxsThreshold_GT_32f;
  static constexpr auto ltInPlace = vyxsThreshold_LT_32f_I, gtInPlace = vyxsThreshold_GT_32f_I;
};
template <>
struct LimitApi<Vyx64f> {
  static constexpr const char* names[] = {"Threshold_64f", "Threshold_LT_64f", "Threshold_GT_64f"};
  static constexpr auto relation = vyxsThreshold_64f;
  static constexpr auto relationInPlace = vyxsThreshold_64f_I;
  static constexpr auto lt = vyxsThreshold_LT_64f, gt = vyxsThreshold_GT_64f;
  static constexpr auto ltInPlace = vyxsThreshold_LT_64f_I, gtInPlace = vyxsThreshold_GT_64f_I;
};
template <>
struct LimitApi<Vyx16sc> {
  static constexpr const char* names[] = {"Threshold_16sc", "Threshold_LT_16sc",
                                          "Threshold_GT_16sc"};
  static constexpr auto relation = vyxsThreshold_16sc;
  static constexpr auto relationInPlace = vyxsThreshold_16sc_I;
  static constexpr auto lt = vyxsThreshold_LT_16sc, gt = vyxsThreshold_GT_16sc;
  static constexpr auto ltInPlace = vyxsThreshold_LT_16sc_I, gtInPlace = vyxsThreshold_GT_16sc_I;
};
template <>
struct LimitApi<Vyx32fc> {
  static constexpr const char* names[] = {"Threshold_32fc", "Threshold_LT_32fc",
                                          "Threshold_GT_32fc"};
  static constexpr auto relation = vyxsThreshold_32fc;
  static constexpr auto relationInPlace = vyxsThreshold_32fc_I;
  static constexpr auto lt = vyxsThreshold_LT_32fc, gt = vyxsThreshold_GT_32fc;
  static constexpr auto ltInPlace = vyxsThreshold_LT_32fc_I, gtInPlace = vyxsThreshold_GT_32fc_I;
};
template <>
struct LimitApi<Vyx64fc> {
  static constexpr const char* names[] = {"Threshold_64fc", "Threshold_LT_64fc",
                                          "Threshold_GT_64fc"};
  static constexpr auto relation = vyxsThreshold_64fc;
  static constexpr auto relationInPlace = vyxsThreshold_64fc_I;
  static constexpr auto lt = vyxsThreshold_LT_64fc, gt = vyxsThreshold_GT_64fc;
  static constexpr auto ltInPlace = vyxsThreshold_LT_64fc_I, gtInPlace = vyxsThreshold_GT_64fc_I;
};

// Threshold (its relation over the whole int range now and then), LT and GT.
template <class E>
void limitCase(Input& in) {
  using Api = LimitApi<E>;
  constexpr bool hasRelation = requires { Api::relation; };
  constexpr int kBadRelations[] = {
      std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), -1, 1, 3, 5};
  const int entry = hasRelation ? in.index(3) : 1 + in.index(2);
  int relOp = entry == 2 ? vyxRelOpGreater : vyxRelOpLess;
  if (entry == 0) {
    const int r = in.index(8);
    relOp = r < 3    ? vyxRelOpLess
            : r < 6  ? vyxRelOpGreater
            : r == 6 ? static_cast<int>(in.word())
                     : kBadRelations[in.index(6)];
  }
  Setup s = setupFor(in, Api::names[entry], false);
  const bool validRelation = relOp == vyxRelOpLess || relOp == vyxRelOpGreater;
  const Side side = relOp == vyxRelOpLess ? Side::below : Side::above;
  Part<E> anchor;
  std::vector<E> data;
  Part<E> level;
  if constexpr (kComplex<E>) {
    anchor = complexAnchor<E>(s);
    data = complexData<E>(s, anchor);
    level = complexLevel<E>(in, s, data, anchor);
  } else {
    anchor = realAnchor<E>(s);
    data = realData<E>(s, anchor);
    level = realLevel<E>(in, s, data, anchor);
  }
  s.levels[0] = static_cast<double>(level);
  s.levels[1] = relOp;
  const VyxStatus later = !validRelation             ? vyxStsBadArg
                          : kComplex<E> && level < 0 ? vyxStsNegativeLevel
                                                     : vyxStsOk;
  auto call = [&](const E* src, E* dst, std::int64_t len) -> VyxStatus {
    const int n = static_cast<int>(len);
    if constexpr (hasRelation)
      if (entry == 0) return Api::relation(src, dst, n, level, relOp);
    return entry == 1 ? Api::lt(src, dst, n, level) : Api::gt(src, dst, n, level);
  };
  auto callInPlace = [&](E* data, std::int64_t len) -> VyxStatus {
    const int n = static_cast<int>(len);
    if constexpr (hasRelation)
      if (entry == 0) return Api::relationInPlace(data, n, level, relOp);
    return entry == 1 ? Api::ltInPlace(data, n, level) : Api::gtInPlace(data, n, level);
  };
  const VyxStatus want = stated(s, false, later);
  if constexpr (kComplex<E>) {
    const bool ordinary = std::same_as<E, Vyx16sc> || ordinaryComplex(data, level);
    auto check = complexLimitCheck(s, data, level, side);
    runCase(s, data, want, forbiddenFlags(false, ordinary), call, callInPlace, check, check, true);
  } else {
    // Integers: max(x, level) below, min(x, level) above. Floats: the level unless strictly
    // beyond it on the kept side (a NaN takes it); in place in single precision the level only
    // over elements strictly beyond it.
    auto rule = [&](std::size_t, E x, E got) {
      const E want = side == Side::below ? (x > level ? x : level) : (x < level ? x : level);
      return sameBits(got, want);
    };
    auto ruleInPlace = [&](std::size_t i, E x, E got) {
      if constexpr (!std::same_as<E, float>) return rule(i, x, got);
      const E want = side == Side::below ? (x < level ? level : x) : (x > level ? level : x);
      return sameBits(got, want);
    };
    runCase(s, data, want, realForbidden(data, {level}), call, callInPlace, rule, ruleInPlace,
            !std::same_as<E, float>);
  }
}

template <class E>
struct ValueApi;
template <>
struct ValueApi<Vyx16s> {
  static constexpr const char* names[] = {"Threshold_LTVal_16s", "Threshold_GTVal_16s"};
  static constexpr auto lt = vyxsThreshold_LTVal_16s, gt = vyxsThreshold_GTVal_16s;
  static constexpr auto ltInPlace = vyxsThreshold_LTVal_16s_I,
                        gtInPlace = vyxsThreshold_GTVal_16s_I;
};
template <>
struct ValueApi<Vyx32f> {
  static constexpr const char* names[] = {"Threshold_LTVal_32f", "Threshold_GTVal_32f"};
  static constexpr auto lt = vyxsThreshold_LTVal_32f, gt = vyxsThreshold_GTVal_32f;
  static constexpr auto ltInPlace = vyxsThreshold_LTVal_32f_I,
                        gtInPlace = vyxsThreshold_GTVal_32f_I;
};
template <>
struct ValueApi<Vyx64f> {
  static constexpr const char* names[] = {"Threshold_LTVal_64f", "Threshold_GTVal_64f"};
  static constexpr auto lt = vyxsThreshold_LTVal_64f, gt = vyxsThreshold_GTVal_64f;
  static constexpr auto ltInPlace = vyxsThreshold_LTVal_64f_I,
                        gtInPlace = vyxsThreshold_GTVal_64f_I;
};
template <>
struct ValueApi<Vyx16sc> {
  static constexpr const char* names[] = {"Threshold_LTVal_16sc", "Threshold_GTVal_16sc"};
  static constexpr auto lt = vyxsThreshold_LTVal_16sc, gt = vyxsThreshold_GTVal_16sc;
  static constexpr auto ltInPlace = vyxsThreshold_LTVal_16sc_I,
                        gtInPlace = vyxsThreshold_GTVal_16sc_I;
};
template <>
struct ValueApi<Vyx32fc> {
  static constexpr const char* names[] = {"Threshold_LTVal_32fc", "Threshold_GTVal_32fc"};
  static constexpr auto lt = vyxsThreshold_LTVal_32fc, gt = vyxsThreshold_GTVal_32fc;
  static constexpr auto ltInPlace = vyxsThreshold_LTVal_32fc_I,
                        gtInPlace = vyxsThreshold_GTVal_32fc_I;
};
template <>
struct ValueApi<Vyx64fc> {
  static constexpr const char* names[] = {"Threshold_LTVal_64fc", "Threshold_GTVal_64fc"};
  static constexpr auto lt = vyxsThreshold_LTVal_64fc, gt = vyxsThreshold_GTVal_64fc;
  static constexpr auto ltInPlace = vyxsThreshold_LTVal_64fc_I,
                        gtInPlace = vyxsThreshold_GTVal_64fc_I;
};

// LTVal and GTVal.
template <class E>
void valueCase(Input& in) {
  using Api = ValueApi<E>;
  const bool above = in.flip();
  Setup s = setupFor(in, Api::names[above], false);
  const Side side = above ? Side::above : Side::below;
  const auto call = above ? Api::gt : Api::lt;
  const auto callInPlace = above ? Api::gtInPlace : Api::ltInPlace;
  if constexpr (kComplex<E>) {
    const Part<E> anchor = complexAnchor<E>(s);
    const std::vector<E> data = complexData<E>(s, anchor);
    const Part<E> level = complexLevel<E>(in, s, data, anchor);
    const E value = complexData<E>(s, anchor)[0];
    s.levels[0] = static_cast<double>(level);
    const VyxStatus want = stated(s, false, level < 0 ? vyxStsNegativeLevel : vyxStsOk);
    const bool ordinary = std::same_as<E, Vyx16sc> || ordinaryComplex(data, level);
    auto check = complexValueCheck(s, data, level, side, value);
    runCase(
        s, data, want, forbiddenFlags(false, ordinary),
        [&](const E* src, E* dst, std::int64_t len) {
          return call(src, dst, static_cast<int>(len), level, value);
        },
        [&](E* data, std::int64_t len) {
          return callInPlace(data, static_cast<int>(len), level, value);
        },
        check, check, true);
  } else {
    const E anchor = realAnchor<E>(s);
    const std::vector<E> data = realData<E>(s, anchor);
    const E level = realLevel<E>(in, s, data, anchor);
    const E value = realData<E>(s, anchor)[0];
    s.levels[0] = static_cast<double>(level);
    s.levels[1] = static_cast<double>(value);
    // Below the level (floats: not at or above it, so a NaN) or above it become value; the
    // float GTVal forms but out-of-place 32f keep a NaN.
    auto replaced = [&](E x, bool inPlace) {
      if constexpr (std::floating_point<E>) {
        if (!above) return !(level <= x);
        if (std::same_as<E, float> && !inPlace) return !(x <= level);
      }
      return above ? x > level : x < level;
    };
    runCase(
        s, data, stated(s, false, vyxStsOk), realForbidden(data, {level, value}),
        [&](const E* src, E* dst, std::int64_t len) {
          return call(src, dst, static_cast<int>(len), level, value);
        },
        [&](E* data, std::int64_t len) {
          return callInPlace(data, static_cast<int>(len), level, value);
        },
        [&](std::size_t, E x, E got) { return sameBits(got, replaced(x, false) ? value : x); },
        [&](std::size_t, E x, E got) { return sameBits(got, replaced(x, true) ? value : x); },
        !(std::same_as<E, float> && above));
  }
}

template <class E>
struct RealApi;
template <>
struct RealApi<Vyx16s> {
  static constexpr const char* band = "Threshold_LTValGTVal_16s";
  static constexpr const char* small = "Threshold_LTAbsVal_16s";
  static constexpr const char* clamp = "Threshold_GTAbs_16s";
  static constexpr const char* raise = "Threshold_LTAbs_16s";
  static constexpr auto bandCall = vyxsThreshold_LTValGTVal_16s;
  static constexpr auto bandInPlace = vyxsThreshold_LTValGTVal_16s_I;
  static constexpr auto smallCall = vyxsThreshold_LTAbsVal_16s;
  static constexpr auto smallInPlace = vyxsThreshold_LTAbsVal_16s_I;
  static constexpr auto clampCall = vyxsThreshold_GTAbs_16s;
  static constexpr auto clampInPlace = vyxsThreshold_GTAbs_16s_I;
  static constexpr auto raiseCall = vyxsThreshold_LTAbs_16s;
  static constexpr auto raiseInPlace = vyxsThreshold_LTAbs_16s_I;
};
template <>
struct RealApi<Vyx32s> {
  static constexpr const char* band = "Threshold_LTValGTVal_32s";
  static constexpr const char* small = "Threshold_LTAbsVal_32s";
  static constexpr const char* clamp = "Threshold_GTAbs_32s";
  static constexpr const char* raise = "Threshold_LTAbs_32s";
  static constexpr auto bandCall = vyxsThreshold_LTValGTVal_32s;
  static constexpr auto bandInPlace = vyxsThreshold_LTValGTVal_32s_I;
  static constexpr auto smallCall = vyxsThreshold_LTAbsVal_32s;
  static constexpr auto smallInPlace = vyxsThreshold_LTAbsVal_32s_I;
  static constexpr auto clampCall = vyxsThreshold_GTAbs_32s;
  static constexpr auto clampInPlace = vyxsThreshold_GTAbs_32s_I;
  static constexpr auto raiseCall = vyxsThreshold_LTAbs_32s;
  static constexpr auto raiseInPlace = vyxsThreshold_LTAbs_32s_I;
};
template <>
struct RealApi<Vyx32f> {
  static constexpr const char* band = "Threshold_LTValGTVal_32f";
  static constexpr const char* small = "Threshold_LTAbsVal_32f";
  static constexpr const char* clamp = "Threshold_GTAbs_32f";
  static constexpr const char* raise = "Threshold_LTAbs_32f";
  static constexpr const char* raiseLong = "Threshold_LTAbs_32f_L";
  static constexpr auto bandCall = vyxsThreshold_LTValGTVal_32f;
  static constexpr auto bandInPlace = vyxsThreshold_LTValGTVal_32f_I;
  static constexpr auto smallCall = vyxsThreshold_LTAbsVal_32f;
  static constexpr auto smallInPlace = vyxsThreshold_LTAbsVal_32f_I;
  static constexpr auto clampCall = vyxsThreshold_GTAbs_32f;
  static constexpr auto clampInPlace = vyxsThreshold_GTAbs_32f_I;
  static constexpr auto raiseCall = vyxsThreshold_LTAbs_32f;
  static constexpr auto raiseInPlace = vyxsThreshold_LTAbs_32f_I;
  static constexpr auto raiseLongCall = vyxsThreshold_LTAbs_32f_L;
  static constexpr auto raiseLongInPlace = vyxsThreshold_LTAbs_32f_I_L;
};
template <>
struct RealApi<Vyx64f> {
  static constexpr const char* band = "Threshold_LTValGTVal_64f";
  static constexpr const char* small = "Threshold_LTAbsVal_64f";
  static constexpr const char* clamp = "Threshold_GTAbs_64f";
  static constexpr const char* raise = "Threshold_LTAbs_64f";
  static constexpr const char* raiseLong = "Threshold_LTAbs_64f_L";
  static constexpr auto bandCall = vyxsThreshold_LTValGTVal_64f;
  static constexpr auto bandInPlace = vyxsThreshold_LTValGTVal_64f_I;
  static constexpr auto smallCall = vyxsThreshold_LTAbsVal_64f;
  static constexpr auto smallInPlace = vyxsThreshold_LTAbsVal_64f_I;
  static constexpr auto clampCall = vyxsThreshold_GTAbs_64f;
  static constexpr auto clampInPlace = vyxsThreshold_GTAbs_64f_I;
  static constexpr auto raiseCall = vyxsThreshold_LTAbs_64f;
  static constexpr auto raiseInPlace = vyxsThreshold_LTAbs_64f_I;
  static constexpr auto raiseLongCall = vyxsThreshold_LTAbs_64f_L;
  static constexpr auto raiseLongInPlace = vyxsThreshold_LTAbs_64f_I_L;
};

// LTValGTVal: levels in order, or as drawn (then reversed as often as not).
template <class E>
void bandCase(Input& in) {
  using Api = RealApi<E>;
  const bool ordered = in.flip();
  Setup s = setupFor(in, Api::band, false);
  const E anchor = realAnchor<E>(s);
  const std::vector<E> data = realData<E>(s, anchor);
  E levelLT = realLevel<E>(in, s, data, anchor), levelGT = realLevel<E>(in, s, data, anchor);
  if (ordered && levelLT > levelGT) std::swap(levelLT, levelGT);
  const std::vector<E> values = realData<E>(s, anchor);
  const E valueLT = values[0], valueGT = values[values.size() - 1];
  s.levels[0] = static_cast<double>(levelLT);
  s.levels[1] = static_cast<double>(valueLT);
  s.levels[2] = static_cast<double>(levelGT);
  s.levels[3] = static_cast<double>(valueGT);
  // What is not at or above levelLT takes valueLT; above levelGT valueGT.
  auto rule = [&](std::size_t, E x, E got) {
    return sameBits(got, !(levelLT <= x) ? valueLT : x > levelGT ? valueGT : x);
  };
  runCase(
      s, data, stated(s, false, levelLT > levelGT ? vyxStsThresholdsReversed : vyxStsOk),
      realForbidden(data, {levelLT, valueLT, levelGT, valueGT}),
      [&](const E* src, E* dst, std::int64_t len) {
        return Api::bandCall(src, dst, static_cast<int>(len), levelLT, valueLT, levelGT, valueGT);
      },
      [&](E* data, std::int64_t len) {
        return Api::bandInPlace(data, static_cast<int>(len), levelLT, valueLT, levelGT, valueGT);
      },
      rule, rule, true);
}

// LTAbsVal: |x| < level becomes value, |x| exact for integers (the most negative one too).
template <class E>
void smallValueCase(Input& in) {
  using Api = RealApi<E>;
  Setup s = setupFor(in, Api::small, false);
  const E anchor = realAnchor<E>(s);
  const std::vector<E> data = realData<E>(s, anchor);
  const E level = realLevel<E>(in, s, data, anchor);
  const E value = realData<E>(s, anchor)[0];
  s.levels[0] = static_cast<double>(level);
  s.levels[1] = static_cast<double>(value);
  auto rule = [&](std::size_t, E x, E got) {
    bool small;
    if constexpr (std::floating_point<E>)
      small = std::fabs(x) < level;
    else
      small = std::abs(static_cast<std::int64_t>(x)) < level;
    return sameBits(got, small ? value : x);
  };
  runCase(
      s, data, stated(s, false, vyxStsOk), realForbidden(data, {level, value}),
      [&](const E* src, E* dst, std::int64_t len) {
        return Api::smallCall(src, dst, static_cast<int>(len), level, value);
      },
      [&](E* data, std::int64_t len) {
        return Api::smallInPlace(data, static_cast<int>(len), level, value);
      },
      rule, rule, true);
}

// GTAbs: into [-level, level]. Single precision: a NaN becomes the level, and a level of +0.0
// makes every element -0.0 (-0.0 every one +0.0). Double precision: a NaN stays, and a level
// of +0.0 makes every number the zero of its sign; of -0.0 (where the header is silent) a zero.
// A NaN level, of which the header says nothing, is not checked.
template <class E>
void clampCase(Input& in) {
  using Api = RealApi<E>;
  Setup s = setupFor(in, Api::clamp, false);
  const E anchor = realAnchor<E>(s);
  const std::vector<E> data = realData<E>(s, anchor);
  const E level = realLevel<E>(in, s, data, anchor);
  s.levels[0] = static_cast<double>(level);
  auto rule = [&](std::size_t, E x, E got) {
    if constexpr (std::floating_point<E>) {
      if (std::isnan(level)) return true;
      if (std::same_as<E, float>) {
        if (level == 0) return sameBits(got, std::signbit(level) ? E(0) : -E(0));
        if (std::isnan(x)) return sameBits(got, level);
      } else {
        if (std::isnan(x)) return std::isnan(got);
        if (level == 0)
          return std::signbit(level) ? got == 0 : sameBits(got, std::copysign(E(0), x));
      }
    }
    return sameBits(got, x > level ? level : x < -level ? static_cast<E>(-level) : x);
  };
  runCase(
      s, data, stated(s, false, E(0) > level ? vyxStsNegativeLevel : vyxStsOk),
      realForbidden(data, {level}),
      [&](const E* src, E* dst, std::int64_t len) {
        return Api::clampCall(src, dst, static_cast<int>(len), level);
      },
      [&](E* data, std::int64_t len) {
        return Api::clampInPlace(data, static_cast<int>(len), level);
      },
      rule, rule, true);
}

// LTAbs: elements inside (-level, level) pushed out to the level with their sign (a zero
// integer to +level); floats by their bit patterns: the larger of the element's magnitude
// pattern and the level's pattern, both read as signed integers, under the element's sign bit.
template <class E>
void raiseCase(Input& in) {
  using Api = RealApi<E>;
  constexpr bool hasLong = requires { Api::raiseLongCall; };
  const bool wide = hasLong && in.flip();
  const char* name = Api::raise;
  if constexpr (hasLong)
    if (wide) name = Api::raiseLong;
  Setup s = setupFor(in, name, wide);
  const E anchor = realAnchor<E>(s);
  const std::vector<E> data = realData<E>(s, anchor);
  const E level = realLevel<E>(in, s, data, anchor);
  s.levels[0] = static_cast<double>(level);
  auto rule = [&](std::size_t, E x, E got) {
    if constexpr (std::floating_point<E>) {
      using Bits = std::conditional_t<sizeof(E) == 4, std::int32_t, std::int64_t>;
      const Bits sign = std::numeric_limits<Bits>::min();
      const Bits bits = std::bit_cast<Bits>(x), levelBits = std::bit_cast<Bits>(level);
      const Bits magnitudeBits = bits & ~sign;
      return sameBits(got, std::bit_cast<E>((bits & sign) | std::max(magnitudeBits, levelBits)));
    } else {
      const bool inside = -level < x && x < level;
      return sameBits(got, inside ? static_cast<E>(x < 0 ? -level : level) : x);
    }
  };
  auto call = [&](const E* src, E* dst, std::int64_t len) -> VyxStatus {
    if constexpr (hasLong)
      if (wide) return Api::raiseLongCall(src, dst, len, level);
    return Api::raiseCall(src, dst, static_cast<int>(len), level);
  };
  auto callInPlace = [&](E* data, std::int64_t len) -> VyxStatus {
    if constexpr (hasLong)
      if (wide) return Api::raiseLongInPlace(data, len, level);
    return Api::raiseInPlace(data, static_cast<int>(len), level);
  };
  runCase(s, data, stated(s, wide, E(0) > level ? vyxStsNegativeLevel : vyxStsOk),
          realForbidden(data, {level}), call, callInPlace, rule, rule, true);
}

}  // namespace

void levelThresholdCase(Input& in) {
  switch (in.index(4)) {
    case 0:
      switch (in.index(7)) {
        case 0:
          return limitCase<Vyx16s>(in);
        case 1:
          return limitCase<Vyx32s>(in);
        case 2:
          return limitCase<Vyx32f>(in);
        case 3:
          return limitCase<Vyx64f>(in);
        case 4:
          return limitCase<Vyx16sc>(in);
        case 5:
          return limitCase<Vyx32fc>(in);
        default:
          return limitCase<Vyx64fc>(in);
      }
    case 1:
      switch (in.index(6)) {
        case 0:
          return valueCase<Vyx16s>(in);
        case 1:
          return valueCase<Vyx32f>(in);
        case 2:
          return valueCase<Vyx64f>(in);
        case 3:
          return valueCase<Vyx16sc>(in);
        case 4:
          return valueCase<Vyx32fc>(in);
        default:
          return valueCase<Vyx64fc>(in);
      }
    default: {
      const int family = in.index(4);
      switch (in.index(4)) {
        case 0:
          return family == 0   ? bandCase<Vyx16s>(in)
                 : family == 1 ? smallValueCase<Vyx16s>(in)
                 : family == 2 ? clampCase<Vyx16s>(in)
                               : raiseCase<Vyx16s>(in);
        case 1:
          return family == 0   ? bandCase<Vyx32s>(in)
                 : family == 1 ? smallValueCase<Vyx32s>(in)
                 : family == 2 ? clampCase<Vyx32s>(in)
                               : raiseCase<Vyx32s>(in);
        case 2:
          return family == 0   ? bandCase<Vyx32f>(in)
                 : family == 1 ? smallValueCase<Vyx32f>(in)
                 : family == 2 ? clampCase<Vyx32f>(in)
                               : raiseCase<Vyx32f>(in);
        default:
          return family == 0   ? bandCase<Vyx64f>(in)
                 : family == 1 ? smallValueCase<Vyx64f>(in)
                 : family == 2 ? clampCase<Vyx64f>(in)
                               : raiseCase<Vyx64f>(in);
      }
    }
  }
}

}  // namespace vyx::fuzz
