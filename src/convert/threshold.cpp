// Thresholds: elements beyond a level limited to it, replaced by a value, or pushed out to it
// in magnitude.
//
// Real elements compare by value; complex ones by their power p = re * re + im * im against
// level * level, both with two rounded products and a rounded sum (exact for 16-bit data), and
// a selected element is rescaled along its own direction or replaced whole. Which of the float
// forms keep a NaN element and which replace it differs by form: each names the comparison it
// keeps an element by.
#include "convert/float_bits.h"
#include "convert/overflowed_power.h"
#include "frame/byte_engine.h"
#include "frame/checks.h"
#include "frame/chunks.h"
#include "frame/components.h"
#include "simd/fp_environment.h"
#include "simd/loop.h"
#include "vyxs/convert.h"

namespace vyx::convert {
namespace {

enum class Side { below, above };

// ---- Shared checks ----

// Pointers, then len, then relOp (0 or 4) where the form takes one.
template <class T>
VyxStatus checkThreshold(const T* src, const T* dst, int len) {
  return checkArrays(len, src, dst);
}

inline bool validRelation(int relOp) { return relOp == vyxRelOpLess || relOp == vyxRelOpGreater; }

// ---- Limits by a level, real elements ----

// Below: the larger of x and level, above: the smaller, by the instructions' rule (the level
// where x is NaN or equal to it).
template <Side kSide, class T>
void limitReal(const T* src, T* dst, int len, T level) {
  const auto l = simd::broadcast(level);
  simd::transform(
      dst, len, [l](auto x) { return kSide == Side::below ? simd::max(x, l) : simd::min(x, l); },
      src);
}

// The level stored only over elements strictly beyond it: NaNs and equal elements stay.
template <Side kSide, class T>
void limitRealStrictly(const T* src, T* dst, int len, T level) {
  const auto l = simd::broadcast(level);
  simd::transform(
      dst, len,
      [l](auto x) {
        return simd::select(kSide == Side::below ? simd::less(x, l) : simd::greater(x, l), l, x);
      },
      src);
}

// ---- Limits by a level, complex elements ----

// Complex elements as interleaved components in vectors of F; for 16-bit data F is double.
template <class C>
using Arithmetic = std::conditional_t<std::same_as<C, Vyx16sc>, double, Component<C>>;

// p in both lanes of every pair.
template <std::floating_point F>
simd::Vec<F> powerOfPairs(simd::Vec<F> v) {
  const simd::Vec<F> squares = v * v;
  return squares + simd::swapRealImag(squares);
}

// Whether the element of each pair crosses the level.
template <Side kSide, std::floating_point F>
simd::Mask<F> crosses(simd::Vec<F> p, simd::Vec<F> levelSquared) {
  return kSide == Side::above ? simd::less(levelSquared, p) : ~simd::lessEqual(levelSquared, p);
}

// The factor that brings an element of power p to the level: sqrt(L2 / p), a division and a
// root; singles divide the level by the root. An infinite power gives singles the factor NaN,
// as the refined estimate of its reciprocal root does (infinity times a zero estimate), and so
// NaN in both parts; doubles get 0.
template <class C, std::floating_point F>
simd::Vec<F> factorTo(simd::Vec<F> p, simd::Vec<F> level, simd::Vec<F> levelSquared) {
  if constexpr (std::same_as<C, Vyx32fc>) {
    const auto infinite = simd::equal(p, simd::broadcast(std::numeric_limits<F>::infinity()));
    return simd::select(infinite, simd::broadcast(std::numeric_limits<F>::quiet_NaN()),
                        level / simd::sqrt(p));
  } else {
    return simd::sqrt(levelSquared / p);
  }
}

// The lanes that hold neither an infinity nor a NaN, and the pairs whose two parts are such.
template <std::floating_point F>
simd::Mask<F> finiteLanes(simd::Vec<F> x) {
  return asFloatMask<F>(simd::less(magnitudeBits(x), simd::broadcast(kInfinityBits<F>)));
}
template <std::floating_point F>
simd::Mask<F> finitePairs(simd::Vec<F> x) {
  return finiteLanes(x) & finiteLanes(simd::swapRealImag(x));
}

// Each pair times the power of two that brings its larger part into [1, 2), so that its power
// neither overflows nor vanishes; the smaller part may lose digits that no longer count.
template <std::floating_point F>
simd::Vec<F> nearOne(simd::Vec<F> v) {
  const simd::Vec<F> magnitude = simd::abs(v);
  return v * powerOfTwoNearOne(simd::max(magnitude, simd::swapRealImag(magnitude)));
}

// The normal numbers below bound, a positive normal number.
template <std::floating_point F>
simd::Mask<F> normalBelow(simd::Vec<F> x, F bound) {
  const simd::Vec<BitsOf<F>> m = magnitudeBits(x);
  const auto smallest = simd::broadcast(std::bit_cast<BitsOf<F>>(std::numeric_limits<F>::min()));
  return asFloatMask<F>(simd::greaterEqual(m, smallest) &
                        simd::less(m, simd::broadcast(std::bit_cast<BitsOf<F>>(bound))));
}

// The selection where a finite element's power overflows, made again with the element and the
// level scaled down by one power of two: from above such an element may lie below a huge level,
// from below under one whose square overflows too. Every other lane keeps its selection.
// crossing(p, L2) is the form's own comparison. A power that overflows is an infinity, or the
// largest finite number where the caller rounds down or toward zero (the level's square is
// made an infinity wherever it overflows, by squareOf): every power of at least the largest
// finite value is judged again, which keeps the plain comparison's verdict where that power did
// not overflow.
//
// Only where the level's square overflows as well, or is the largest finite number, can the
// plain comparison misjudge such an element (an overflowed power lies beyond a smaller square),
// so that most calls never look.
template <std::floating_point F>
bool overflowMatters(F levelSquared, simd::Vec<F> p) {
  const auto largest = simd::broadcast(std::numeric_limits<F>::max());
  return levelSquared >= std::numeric_limits<F>::max() && simd::any(simd::lessEqual(largest, p));
}
template <std::floating_point F, class Crossing>
simd::Mask<F> judgedWhereOverflowed(simd::Mask<F> selected, simd::Vec<F> v, simd::Vec<F> p,
                                    simd::Vec<F> l, Crossing crossing) {
  const simd::Mask<F> overflowed =
      finitePairs(v) & simd::lessEqual(simd::broadcast(std::numeric_limits<F>::max()), p);
  const auto down = simd::broadcast(static_cast<F>(std::same_as<F, float> ? 0x1p-66 : 0x1p-514));
  const simd::Vec<F> lDown = l * down;
  return (overflowed & crossing(powerOfPairs(v * down), lDown * lDown)) |
         andNot(selected, overflowed);
}

template <std::floating_point F>
inline constexpr F kLargestPowerOfTwo = std::same_as<F, float> ? F(0x1p+127f) : F(0x1p+1023);

// The lanes whose factor (factorTo) overflowed, also where the caller's rounding left it finite:
// its quotient made again with the dividend scaled down by 2^-2 reaches 2^(emax - 1).
template <class C, std::floating_point F>
simd::Mask<F> factorOverflowed(simd::Vec<F> p, simd::Vec<F> level, simd::Vec<F> levelSquared) {
  const auto quarter = simd::broadcast(F(0.25));
  const simd::Vec<F> scaled =
      std::same_as<C, Vyx32fc> ? (level * quarter) / simd::sqrt(p) : (levelSquared * quarter) / p;
  return simd::lessEqual(simd::broadcast(kLargestPowerOfTwo<F> * F(0.5)), scaled);
}

// level and its square, an infinity where that overflows (squareOf).
template <class C, Side kSide, std::floating_point F>
VYX_INLINE_STEP inline simd::Vec<F> limitPairs(simd::Vec<F> v, F level, F squared) {
  const simd::Vec<F> l = simd::broadcast(level), levelSquared = simd::broadcast(squared);
  const simd::Vec<F> p = powerOfPairs(v);
  simd::Mask<F> selected = crosses<kSide>(p, levelSquared);
  if constexpr (!std::same_as<C, Vyx16sc>)
    if (overflowMatters(squared, p)) [[unlikely]]
      selected = judgedWhereOverflowed(selected, v, p, l, crosses<kSide, F>);
  if (simd::none(selected)) return v;
  // The factors divide by the power: a zero element (silence, as ordinary as data gets) divides
  // by 1 instead, and raises no divide-by-zero or invalid flag for a lane whose factor no result
  // takes (a zero element is never above the level, and below it the zero rule sets it).
  const simd::Mask<F> zeroPower = simd::equal(p, simd::zero<F>());
  const simd::Vec<F> divisor = simd::select(zeroPower, simd::broadcast(F(1)), p);
  simd::Vec<F> scaled;
  if constexpr (std::same_as<C, Vyx16sc>) {
    // Each new part rounded toward the level: a candidate from the double quotient, nudged
    // past its error (1.25e-11 up when limiting from above, 4.18e-11 down when from below),
    // then set exactly.
    const F nudge = kSide == Side::above ? 1.25e-11 : 0.9999999999582077;
    const auto t = simd::abs(v) * factorTo<C>(divisor, l, levelSquared) + simd::broadcast(nudge);
    const auto candidate = simd::convertTo<std::int64_t, simd::Rounding::towardZero>(t);
    // Where the exact part lies within the nudge of an integer (as close as 1e-14 when it is
    // not one), the candidate is one past the stated rounding; integers decide it exactly, the
    // part's square times level^2 against the candidate's square times p, both below 2^62.
    using Whole = simd::Vec<std::int64_t>;
    const Whole size = simd::convertTo<std::int64_t, simd::Rounding::towardZero>(simd::abs(v));
    const Whole power = simd::convertTo<std::int64_t, simd::Rounding::towardZero>(p);
    const Whole target = size * size * simd::broadcast(static_cast<std::int64_t>(squared));
    const Whole reach = candidate * candidate * power;
    const Whole one = simd::broadcast(std::int64_t{1}), none = simd::zero<std::int64_t>();
    const Whole whole = kSide == Side::above
                            ? candidate - simd::select(simd::less(target, reach), one, none)
                            : candidate + simd::select(simd::less(reach, target), one, none);
    const auto bounded = simd::min(whole, simd::broadcast(std::int64_t{32767}));
    scaled = withSignOf(v, simd::convertTo<F>(bounded));
  } else {
    const simd::Vec<F> factor = factorTo<C>(divisor, l, levelSquared);
    scaled = v * factor;
    // Where the power, the level's square or the factor's square L2 / p is not a normal
    // number, the factor has lost digits or all of them (sqrt(L2 / p) is 0 for a huge element
    // over a tiny level), and where the product overflows it is no use: such a finite element
    // is brought near 1 first, u = 2^-k v, and then to (u / |u|) level, whose parts do not
    // pass the level. An element of power zero takes the zero rule below.
    //
    // Rounded down or toward zero, a power or a factor that overflows is the largest finite
    // number instead of an infinity (the factor's square then lies at or just below it), and
    // would pass for a true one. The rare lanes of a power of that value, or of a factor's
    // square from the largest power of two on, are told apart where some lane is awkward.
    const simd::Vec<F> factorSquared = factor * factor;
    const simd::Mask<F> candidates = selected & finitePairs(v) & ~zeroPower;
    const simd::Mask<F> usable = normalLanes(levelSquared) & finitePairs(scaled);
    simd::Mask<F> awkward =
        andNot(candidates, usable & normalBelow(p, std::numeric_limits<F>::max()) &
                               normalBelow(factorSquared, kLargestPowerOfTwo<F>));
    if (simd::any(awkward)) {
      const simd::Mask<F> powerOverflowed =
          overflowedAmong(simd::equal(p, simd::broadcast(std::numeric_limits<F>::max())),
                          [v](simd::Vec<F> s) { return powerOfPairs(v * s); });
      const simd::Mask<F> factorUsable =
          andNot(normalLanes(factorSquared), factorOverflowed<C>(divisor, l, levelSquared));
      awkward = andNot(candidates, usable & andNot(normalLanes(p), powerOverflowed) & factorUsable);
    }
    if (simd::any(awkward)) {
      const simd::Vec<F> unit = nearOne(v);
      scaled = simd::select(awkward, (unit / simd::sqrt(powerOfPairs(unit))) * l, scaled);
    }
  }
  simd::Vec<F> result = simd::select(selected, scaled, v);
  if constexpr (kSide == Side::below) {
    // An element of power zero: its real part becomes the level (singles add it).
    const auto realZero = simd::realLanes<F>() & selected & zeroPower;
    if (simd::any(realZero)) {
      result = simd::select(realZero, std::same_as<C, Vyx32fc> ? v + l : l, result);
      const auto imagOfZero = simd::maskOf<F>(static_cast<unsigned long long>(realZero.bits) << 1);
      result = simd::select(imagOfZero, v, result);
    }
  }
  return result;
}

template <class C, Side kSide>
void limitComplex(const C* src, C* dst, int len, Component<C> level) {
  using T = Component<C>;
  const std::int64_t n = 2 * static_cast<std::int64_t>(len);
  const auto squared = squareOf(static_cast<Arithmetic<C>>(level));
  if constexpr (std::same_as<C, Vyx16sc>) {
    simd::transform<2>(
        components(dst), n,
        [level, squared](simd::Vec<T> v) VYX_INLINE_STEP {
          std::array<simd::Vec<std::int64_t>, 4> wide;
          const auto low = simd::widenLower(v), high = simd::widenUpper(v);
          wide = {simd::widenLower(low), simd::widenUpper(low), simd::widenLower(high),
                  simd::widenUpper(high)};
          for (auto& w : wide)
            w = simd::convertTo<std::int64_t, simd::Rounding::towardZero>(limitPairs<C, kSide>(
                simd::convertTo<double>(w), static_cast<double>(level), squared));
          return simd::narrowWrapping<T>(simd::narrowWrapping<std::int32_t>(wide[0], wide[1]),
                                         simd::narrowWrapping<std::int32_t>(wide[2], wide[3]));
        },
        components(src));
  } else {
    simd::transform<2>(
        components(dst), n,
        [level, squared](simd::Vec<T> v)
            VYX_INLINE_STEP { return limitPairs<C, kSide>(v, level, squared); },
        components(src));
  }
}

// A level of zero: above it every element becomes zero, below it none changes.
template <class C>
void limitToZeroLevel(const C* src, C* dst, int len, Side side) {
  const std::int64_t bytes = static_cast<std::int64_t>(len) * static_cast<std::int64_t>(sizeof(C));
  if (side == Side::above)
    ownsZeroFill_8u(dst, bytes);
  else if (src != dst)
    ownsMove_8u(src, dst, bytes);
}

template <class T, class Level>
VyxStatus threshold(const T* src, T* dst, int len, Level level, int relOp) {
  // Levels and elements compared as they are, under the caller's flushing too.
  return withGradualUnderflow<Level>([&]() -> VyxStatus {
    if (const VyxStatus status = checkThreshold(src, dst, len); status != vyxStsOk) return status;
    if (!validRelation(relOp)) return vyxStsBadArg;
    const Side side = relOp == vyxRelOpLess ? Side::below : Side::above;
    if constexpr (kComplex<T>) {
      if (level < 0) return vyxStsNegativeLevel;
      if (level == 0)
        limitToZeroLevel(src, dst, len, side);
      else if (side == Side::below)
        limitComplex<T, Side::below>(src, dst, len, level);
      else
        limitComplex<T, Side::above>(src, dst, len, level);
    } else {
      if (side == Side::below)
        limitReal<Side::below>(src, dst, len, level);
      else
        limitReal<Side::above>(src, dst, len, level);
    }
    return vyxStsOk;
  });
}

// The in-place single precision form: only elements strictly beyond the level change.
VyxStatus thresholdInPlaceStrictly(float* data, int len, float level, int relOp) {
  return withGradualUnderflow<float>([&]() -> VyxStatus {
    if (const VyxStatus status = checkThreshold(data, data, len); status != vyxStsOk) return status;
    if (!validRelation(relOp)) return vyxStsBadArg;
    if (relOp == vyxRelOpLess)
      limitRealStrictly<Side::below>(data, data, len, level);
    else
      limitRealStrictly<Side::above>(data, data, len, level);
    return vyxStsOk;
  });
}

// ---- Replacement by a value ----

// dst = value where replaced(x), else x.
template <class T, class Replaced>
void replaceWhere(const T* src, T* dst, int len, T value, Replaced replaced) {
  const auto v = simd::broadcast(value);
  simd::transform(
      dst, len, [&](auto x) { return simd::select(replaced(x), v, x); }, src);
}

// How a real form keeps or replaces an element against its level.
enum class Keep {
  atOrAbove,    // kept where level <= x: NaN replaced
  atOrBelow,    // kept where x <= level: NaN replaced
  unlessBelow,  // replaced where x < level: NaN kept
  unlessAbove,  // replaced where x > level: NaN kept
};

template <Keep kKeep, class T>
VyxStatus replaceReal(const T* src, T* dst, int len, T level, T value) {
  return withGradualUnderflow<T>([&]() -> VyxStatus {
    if (const VyxStatus status = checkThreshold(src, dst, len); status != vyxStsOk) return status;
    const auto l = simd::broadcast(level);
    replaceWhere(src, dst, len, value, [l](auto x) {
      if constexpr (kKeep == Keep::atOrAbove) return ~simd::lessEqual(l, x);
      if constexpr (kKeep == Keep::atOrBelow) return ~simd::lessEqual(x, l);
      if constexpr (kKeep == Keep::unlessBelow) return simd::less(x, l);
      if constexpr (kKeep == Keep::unlessAbove) return simd::greater(x, l);
    });
    return vyxStsOk;
  });
}

// Complex elements replaced whole by value: below the level where p < L2 (NaN kept), above it
// where p > L2 or p is NaN; a finite element whose power overflows judged scaled down.
template <Side kSide, class C>
VyxStatus replaceComplex(const C* src, C* dst, int len, Component<C> level, C value) {
  return withGradualUnderflow<Component<C>>([&]() -> VyxStatus {
    if (const VyxStatus status = checkThreshold(src, dst, len); status != vyxStsOk) return status;
    if (level < 0) return vyxStsNegativeLevel;
    using T = Component<C>;
    using F = Arithmetic<C>;
    const F square = squareOf(static_cast<F>(level));
    const auto l = simd::broadcast(static_cast<F>(level)), levelSquared = simd::broadcast(square);
    auto crossing = [](simd::Vec<F> p, simd::Vec<F> squared) {
      return kSide == Side::below ? simd::less(p, squared) : ~simd::lessEqual(p, squared);
    };
    auto replaced = [&](simd::Vec<F> v) {
      const auto p = powerOfPairs(v);
      if constexpr (!std::same_as<C, Vyx16sc>)
        if (overflowMatters(square, p)) [[unlikely]]
          return judgedWhereOverflowed(crossing(p, levelSquared), v, p, l, crossing);
      return crossing(p, levelSquared);
    };
    const simd::Vec<T> pair = constantOf(value).vector;
    if constexpr (std::same_as<C, Vyx16sc>) {
      // The power of 16-bit parts is exact in double lanes; one mask bit per component.
      simd::transform<2>(
          components(dst), 2 * static_cast<std::int64_t>(len),
          [&](simd::Vec<T> v) {
            const auto low = simd::widenLower(v), high = simd::widenUpper(v);
            const simd::Vec<std::int32_t> halves[2] = {low, high};
            unsigned long long bits = 0;
            for (int h = 0; h < 2; ++h)
              for (int q = 0; q < 2; ++q) {
                const auto w = q ? simd::widenUpper(halves[h]) : simd::widenLower(halves[h]);
                bits |= static_cast<unsigned long long>(replaced(simd::convertTo<F>(w)).bits)
                        << (16 * h + 8 * q);
              }
            return simd::select(simd::maskOf<T>(bits), pair, v);
          },
          components(src));
    } else {
      simd::transform<2>(
          components(dst), 2 * static_cast<std::int64_t>(len),
          [&](simd::Vec<T> v) { return simd::select(replaced(v), pair, v); }, components(src));
    }
    return vyxStsOk;
  });
}

// Below levelLT: valueLT (a NaN too), above levelGT: valueGT.
template <class T>
VyxStatus replaceOutside(const T* src, T* dst, int len, T levelLT, T valueLT, T levelGT,
                         T valueGT) {
  return withGradualUnderflow<T>([&]() -> VyxStatus {
    if (const VyxStatus status = checkThreshold(src, dst, len); status != vyxStsOk) return status;
    if (levelLT > levelGT) return vyxStsThresholdsReversed;
    const auto lowLevel = simd::broadcast(levelLT), highLevel = simd::broadcast(levelGT);
    const auto low = simd::broadcast(valueLT), high = simd::broadcast(valueGT);
    simd::transform(
        dst, len,
        [&](auto x) {
          return simd::select(~simd::lessEqual(lowLevel, x), low,
                              simd::select(simd::greater(x, highLevel), high, x));
        },
        src);
    return vyxStsOk;
  });
}

// |x| < level gives value: the exact magnitude of integers (the most negative value is never
// replaced), floats with their sign bit cleared (NaN kept).
template <class T>
VyxStatus replaceSmall(const T* src, T* dst, int len, T level, T value) {
  return withGradualUnderflow<T>([&]() -> VyxStatus {
    if (const VyxStatus status = checkThreshold(src, dst, len); status != vyxStsOk) return status;
    if constexpr (std::floating_point<T>) {
      const auto l = simd::broadcast(level);
      replaceWhere(src, dst, len, value, [l](auto x) { return simd::less(simd::abs(x), l); });
    } else {
      using U = simd::UnsignedOf<T>;
      const auto l = simd::broadcast(static_cast<U>(level > 0 ? level : 0));
      replaceWhere(src, dst, len, value, [l](auto x) {
        return simd::maskOf<T>(simd::less(simd::bitCast<U>(simd::abs(x)), l).bits);
      });
    }
    return vyxStsOk;
  });
}

// ---- Magnitudes limited from above and below ----

template <class T>
VyxStatus checkLevel(const T* src, const T* dst, int len, T level) {
  if (const VyxStatus status = checkThreshold(src, dst, len); status != vyxStsOk) return status;
  if (T(0) > level) return vyxStsNegativeLevel;
  return vyxStsOk;
}

// Every element brought into [-level, level]. Single precision takes the minimum and then the
// maximum with the element first (a NaN becomes the level; level +0 gives -0.0 everywhere),
// double precision the maximum and then the minimum with the level first (a NaN stays).
template <class T>
VyxStatus limitMagnitude(const T* src, T* dst, int len, T level) {
  return withGradualUnderflow<T>([&]() -> VyxStatus {
    if (const VyxStatus status = checkLevel(src, dst, len, level); status != vyxStsOk)
      return status;
    const auto high = simd::broadcast(level);
    const auto low = simd::broadcast(static_cast<T>(-level));
    simd::transform(
        dst, len,
        [&](auto x) {
          if constexpr (std::same_as<T, double>)
            return simd::min(high, simd::max(low, x));
          else
            return simd::max(simd::min(x, high), low);
        },
        src);
    return vyxStsOk;
  });
}

// Elements strictly inside (-level, level) pushed out to the boundary by their sign. Floats
// work on the bits: the larger of the magnitude patterns, as signed integers, with the
// element's sign.
template <class T, class Count>
VyxStatus raiseMagnitude(const T* src, T* dst, Count len, T level) {
  return withGradualUnderflow<T>([&]() -> VyxStatus {
    if constexpr (std::same_as<Count, VyxLen64>) {
      return inChunks<T>(
          len, [&](VyxLen64 at, int n) { return raiseMagnitude(src + at, dst + at, n, level); });
    } else {
      if (const VyxStatus status = checkLevel(src, dst, len, level); status != vyxStsOk)
        return status;
      if constexpr (std::floating_point<T>) {
        using B = BitsOf<T>;
        const auto l = simd::broadcast(std::bit_cast<B>(level));
        simd::transform(
            dst, len,
            [&](simd::Vec<T> x) {
              const auto sign = simd::bitCast<B>(x) & simd::broadcast(kSignBit<T>);
              return simd::bitCast<T>(sign | simd::max(magnitudeBits(x), l));
            },
            src);
      } else {
        if (std::same_as<T, Vyx16s> && level == 0) {
          if (src != dst) ownsMove_8u(src, dst, static_cast<std::int64_t>(len) * 2);
          return vyxStsOk;
        }
        const auto high = simd::broadcast(level), low = simd::broadcast(static_cast<T>(-level));
        simd::transform(
            dst, len,
            [&](simd::Vec<T> x) {
              const auto inside = simd::less(low, x) & simd::less(x, high);
              const auto pushed = simd::select(simd::less(x, simd::zero<T>()), low, high);
              return simd::select(inside, pushed, x);
            },
            src);
      }
      return vyxStsOk;
    }
  });
}

}  // namespace
}  // namespace vyx::convert

using vyx::convert::Keep;
using vyx::convert::Side;

VyxStatus vyxsThreshold_16s(const Vyx16s* pSrc, Vyx16s* pDst, int len, Vyx16s level, int relOp) {
  return vyx::convert::threshold(pSrc, pDst, len, level, relOp);
}
VyxStatus vyxsThreshold_16s_I(Vyx16s* pSrcDst, int len, Vyx16s level, int relOp) {
  return vyx::convert::threshold(pSrcDst, pSrcDst, len, level, relOp);
}
VyxStatus vyxsThreshold_16sc(const Vyx16sc* pSrc, Vyx16sc* pDst, int len, Vyx16s level, int relOp) {
  return vyx::convert::threshold(pSrc, pDst, len, level, relOp);
}
VyxStatus vyxsThreshold_16sc_I(Vyx16sc* pSrcDst, int len, Vyx16s level, int relOp) {
  return vyx::convert::threshold(pSrcDst, pSrcDst, len, level, relOp);
}
VyxStatus vyxsThreshold_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len, Vyx32f level, int relOp) {
  return vyx::convert::threshold(pSrc, pDst, len, level, relOp);
}
VyxStatus vyxsThreshold_32f_I(Vyx32f* pSrcDst, int len, Vyx32f level, int relOp) {
  return vyx::convert::thresholdInPlaceStrictly(pSrcDst, len, level, relOp);
}
VyxStatus vyxsThreshold_32fc(const Vyx32fc* pSrc, Vyx32fc* pDst, int len, Vyx32f level, int relOp) {
  return vyx::convert::threshold(pSrc, pDst, len, level, relOp);
}
VyxStatus vyxsThreshold_32fc_I(Vyx32fc* pSrcDst, int len, Vyx32f level, int relOp) {
  return vyx::convert::threshold(pSrcDst, pSrcDst, len, level, relOp);
}
VyxStatus vyxsThreshold_64f(const Vyx64f* pSrc, Vyx64f* pDst, int len, Vyx64f level, int relOp) {
  return vyx::convert::threshold(pSrc, pDst, len, level, relOp);
}
VyxStatus vyxsThreshold_64f_I(Vyx64f* pSrcDst, int len, Vyx64f level, int relOp) {
  return vyx::convert::threshold(pSrcDst, pSrcDst, len, level, relOp);
}
VyxStatus vyxsThreshold_64fc(const Vyx64fc* pSrc, Vyx64fc* pDst, int len, Vyx64f level, int relOp) {
  return vyx::convert::threshold(pSrc, pDst, len, level, relOp);
}
VyxStatus vyxsThreshold_64fc_I(Vyx64fc* pSrcDst, int len, Vyx64f level, int relOp) {
  return vyx::convert::threshold(pSrcDst, pSrcDst, len, level, relOp);
}
VyxStatus vyxsThreshold_LT_16s(const Vyx16s* pSrc, Vyx16s* pDst, int len, Vyx16s level) {
  return vyx::convert::threshold(pSrc, pDst, len, level, vyxRelOpLess);
}
VyxStatus vyxsThreshold_LT_16s_I(Vyx16s* pSrcDst, int len, Vyx16s level) {
  return vyx::convert::threshold(pSrcDst, pSrcDst, len, level, vyxRelOpLess);
}
VyxStatus vyxsThreshold_GT_16s(const Vyx16s* pSrc, Vyx16s* pDst, int len, Vyx16s level) {
  return vyx::convert::threshold(pSrc, pDst, len, level, vyxRelOpGreater);
}
VyxStatus vyxsThreshold_GT_16s_I(Vyx16s* pSrcDst, int len, Vyx16s level) {
  return vyx::convert::threshold(pSrcDst, pSrcDst, len, level, vyxRelOpGreater);
}
VyxStatus vyxsThreshold_LT_16sc(const Vyx16sc* pSrc, Vyx16sc* pDst, int len, Vyx16s level) {
  return vyx::convert::threshold(pSrc, pDst, len, level, vyxRelOpLess);
}
VyxStatus vyxsThreshold_LT_16sc_I(Vyx16sc* pSrcDst, int len, Vyx16s level) {
  return vyx::convert::threshold(pSrcDst, pSrcDst, len, level, vyxRelOpLess);
}
VyxStatus vyxsThreshold_GT_16sc(const Vyx16sc* pSrc, Vyx16sc* pDst, int len, Vyx16s level) {
  return vyx::convert::threshold(pSrc, pDst, len, level, vyxRelOpGreater);
}
VyxStatus vyxsThreshold_GT_16sc_I(Vyx16sc* pSrcDst, int len, Vyx16s level) {
  return vyx::convert::threshold(pSrcDst, pSrcDst, len, level, vyxRelOpGreater);
}
VyxStatus vyxsThreshold_LT_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len, Vyx32f level) {
  return vyx::convert::threshold(pSrc, pDst, len, level, vyxRelOpLess);
}
VyxStatus vyxsThreshold_LT_32f_I(Vyx32f* pSrcDst, int len, Vyx32f level) {
  return vyx::convert::thresholdInPlaceStrictly(pSrcDst, len, level, vyxRelOpLess);
}
VyxStatus vyxsThreshold_GT_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len, Vyx32f level) {
  return vyx::convert::threshold(pSrc, pDst, len, level, vyxRelOpGreater);
}
VyxStatus vyxsThreshold_GT_32f_I(Vyx32f* pSrcDst, int len, Vyx32f level) {
  return vyx::convert::thresholdInPlaceStrictly(pSrcDst, len, level, vyxRelOpGreater);
}
VyxStatus vyxsThreshold_LT_32fc(const Vyx32fc* pSrc, Vyx32fc* pDst, int len, Vyx32f level) {
  return vyx::convert::threshold(pSrc, pDst, len, level, vyxRelOpLess);
}
VyxStatus vyxsThreshold_LT_32fc_I(Vyx32fc* pSrcDst, int len, Vyx32f level) {
  return vyx::convert::threshold(pSrcDst, pSrcDst, len, level, vyxRelOpLess);
}
VyxStatus vyxsThreshold_GT_32fc(const Vyx32fc* pSrc, Vyx32fc* pDst, int len, Vyx32f level) {
  return vyx::convert::threshold(pSrc, pDst, len, level, vyxRelOpGreater);
}
VyxStatus vyxsThreshold_GT_32fc_I(Vyx32fc* pSrcDst, int len, Vyx32f level) {
  return vyx::convert::threshold(pSrcDst, pSrcDst, len, level, vyxRelOpGreater);
}
VyxStatus vyxsThreshold_LT_32s(const Vyx32s* pSrc, Vyx32s* pDst, int len, Vyx32s level) {
  return vyx::convert::threshold(pSrc, pDst, len, level, vyxRelOpLess);
}
VyxStatus vyxsThreshold_LT_32s_I(Vyx32s* pSrcDst, int len, Vyx32s level) {
  return vyx::convert::threshold(pSrcDst, pSrcDst, len, level, vyxRelOpLess);
}
VyxStatus vyxsThreshold_GT_32s(const Vyx32s* pSrc, Vyx32s* pDst, int len, Vyx32s level) {
  return vyx::convert::threshold(pSrc, pDst, len, level, vyxRelOpGreater);
}
VyxStatus vyxsThreshold_GT_32s_I(Vyx32s* pSrcDst, int len, Vyx32s level) {
  return vyx::convert::threshold(pSrcDst, pSrcDst, len, level, vyxRelOpGreater);
}
VyxStatus vyxsThreshold_LT_64f(const Vyx64f* pSrc, Vyx64f* pDst, int len, Vyx64f level) {
  return vyx::convert::threshold(pSrc, pDst, len, level, vyxRelOpLess);
}
VyxStatus vyxsThreshold_LT_64f_I(Vyx64f* pSrcDst, int len, Vyx64f level) {
  return vyx::convert::threshold(pSrcDst, pSrcDst, len, level, vyxRelOpLess);
}
VyxStatus vyxsThreshold_GT_64f(const Vyx64f* pSrc, Vyx64f* pDst, int len, Vyx64f level) {
  return vyx::convert::threshold(pSrc, pDst, len, level, vyxRelOpGreater);
}
VyxStatus vyxsThreshold_GT_64f_I(Vyx64f* pSrcDst, int len, Vyx64f level) {
  return vyx::convert::threshold(pSrcDst, pSrcDst, len, level, vyxRelOpGreater);
}
VyxStatus vyxsThreshold_LT_64fc(const Vyx64fc* pSrc, Vyx64fc* pDst, int len, Vyx64f level) {
  return vyx::convert::threshold(pSrc, pDst, len, level, vyxRelOpLess);
}
VyxStatus vyxsThreshold_LT_64fc_I(Vyx64fc* pSrcDst, int len, Vyx64f level) {
  return vyx::convert::threshold(pSrcDst, pSrcDst, len, level, vyxRelOpLess);
}
VyxStatus vyxsThreshold_GT_64fc(const Vyx64fc* pSrc, Vyx64fc* pDst, int len, Vyx64f level) {
  return vyx::convert::threshold(pSrc, pDst, len, level, vyxRelOpGreater);
}
VyxStatus vyxsThreshold_GT_64fc_I(Vyx64fc* pSrcDst, int len, Vyx64f level) {
  return vyx::convert::threshold(pSrcDst, pSrcDst, len, level, vyxRelOpGreater);
}
VyxStatus vyxsThreshold_LTVal_16s(const Vyx16s* pSrc, Vyx16s* pDst, int len, Vyx16s level,
                                  Vyx16s value) {
  return vyx::convert::replaceReal<Keep::unlessBelow>(pSrc, pDst, len, level, value);
}
VyxStatus vyxsThreshold_LTVal_16s_I(Vyx16s* pSrcDst, int len, Vyx16s level, Vyx16s value) {
  return vyx::convert::replaceReal<Keep::unlessBelow>(pSrcDst, pSrcDst, len, level, value);
}
VyxStatus vyxsThreshold_GTVal_16s(const Vyx16s* pSrc, Vyx16s* pDst, int len, Vyx16s level,
                                  Vyx16s value) {
  return vyx::convert::replaceReal<Keep::unlessAbove>(pSrc, pDst, len, level, value);
}
VyxStatus vyxsThreshold_GTVal_16s_I(Vyx16s* pSrcDst, int len, Vyx16s level, Vyx16s value) {
  return vyx::convert::replaceReal<Keep::unlessAbove>(pSrcDst, pSrcDst, len, level, value);
}
VyxStatus vyxsThreshold_LTVal_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len, Vyx32f level,
                                  Vyx32f value) {
  return vyx::convert::replaceReal<Keep::atOrAbove>(pSrc, pDst, len, level, value);
}
VyxStatus vyxsThreshold_LTVal_32f_I(Vyx32f* pSrcDst, int len, Vyx32f level, Vyx32f value) {
  return vyx::convert::replaceReal<Keep::atOrAbove>(pSrcDst, pSrcDst, len, level, value);
}
VyxStatus vyxsThreshold_GTVal_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len, Vyx32f level,
                                  Vyx32f value) {
  return vyx::convert::replaceReal<Keep::atOrBelow>(pSrc, pDst, len, level, value);
}
VyxStatus vyxsThreshold_GTVal_32f_I(Vyx32f* pSrcDst, int len, Vyx32f level, Vyx32f value) {
  return vyx::convert::replaceReal<Keep::unlessAbove>(pSrcDst, pSrcDst, len, level, value);
}
VyxStatus vyxsThreshold_LTVal_64f(const Vyx64f* pSrc, Vyx64f* pDst, int len, Vyx64f level,
                                  Vyx64f value) {
  return vyx::convert::replaceReal<Keep::atOrAbove>(pSrc, pDst, len, level, value);
}
VyxStatus vyxsThreshold_LTVal_64f_I(Vyx64f* pSrcDst, int len, Vyx64f level, Vyx64f value) {
  return vyx::convert::replaceReal<Keep::atOrAbove>(pSrcDst, pSrcDst, len, level, value);
}
VyxStatus vyxsThreshold_GTVal_64f(const Vyx64f* pSrc, Vyx64f* pDst, int len, Vyx64f level,
                                  Vyx64f value) {
  return vyx::convert::replaceReal<Keep::unlessAbove>(pSrc, pDst, len, level, value);
}
VyxStatus vyxsThreshold_GTVal_64f_I(Vyx64f* pSrcDst, int len, Vyx64f level, Vyx64f value) {
  return vyx::convert::replaceReal<Keep::unlessAbove>(pSrcDst, pSrcDst, len, level, value);
}
VyxStatus vyxsThreshold_LTVal_16sc(const Vyx16sc* pSrc, Vyx16sc* pDst, int len, Vyx16s level,
                                   Vyx16sc value) {
  return vyx::convert::replaceComplex<Side::below>(pSrc, pDst, len, level, value);
}
VyxStatus vyxsThreshold_LTVal_16sc_I(Vyx16sc* pSrcDst, int len, Vyx16s level, Vyx16sc value) {
  return vyx::convert::replaceComplex<Side::below>(pSrcDst, pSrcDst, len, level, value);
}
VyxStatus vyxsThreshold_GTVal_16sc(const Vyx16sc* pSrc, Vyx16sc* pDst, int len, Vyx16s level,
                                   Vyx16sc value) {
  return vyx::convert::replaceComplex<Side::above>(pSrc, pDst, len, level, value);
}
VyxStatus vyxsThreshold_GTVal_16sc_I(Vyx16sc* pSrcDst, int len, Vyx16s level, Vyx16sc value) {
  return vyx::convert::replaceComplex<Side::above>(pSrcDst, pSrcDst, len, level, value);
}
VyxStatus vyxsThreshold_LTVal_32fc(const Vyx32fc* pSrc, Vyx32fc* pDst, int len, Vyx32f level,
                                   Vyx32fc value) {
  return vyx::convert::replaceComplex<Side::below>(pSrc, pDst, len, level, value);
}
VyxStatus vyxsThreshold_LTVal_32fc_I(Vyx32fc* pSrcDst, int len, Vyx32f level, Vyx32fc value) {
  return vyx::convert::replaceComplex<Side::below>(pSrcDst, pSrcDst, len, level, value);
}
VyxStatus vyxsThreshold_GTVal_32fc(const Vyx32fc* pSrc, Vyx32fc* pDst, int len, Vyx32f level,
                                   Vyx32fc value) {
  return vyx::convert::replaceComplex<Side::above>(pSrc, pDst, len, level, value);
}
VyxStatus vyxsThreshold_GTVal_32fc_I(Vyx32fc* pSrcDst, int len, Vyx32f level, Vyx32fc value) {
  return vyx::convert::replaceComplex<Side::above>(pSrcDst, pSrcDst, len, level, value);
}
VyxStatus vyxsThreshold_LTVal_64fc(const Vyx64fc* pSrc, Vyx64fc* pDst, int len, Vyx64f level,
                                   Vyx64fc value) {
  return vyx::convert::replaceComplex<Side::below>(pSrc, pDst, len, level, value);
}
VyxStatus vyxsThreshold_LTVal_64fc_I(Vyx64fc* pSrcDst, int len, Vyx64f level, Vyx64fc value) {
  return vyx::convert::replaceComplex<Side::below>(pSrcDst, pSrcDst, len, level, value);
}
VyxStatus vyxsThreshold_GTVal_64fc(const Vyx64fc* pSrc, Vyx64fc* pDst, int len, Vyx64f level,
                                   Vyx64fc value) {
  return vyx::convert::replaceComplex<Side::above>(pSrc, pDst, len, level, value);
}
VyxStatus vyxsThreshold_GTVal_64fc_I(Vyx64fc* pSrcDst, int len, Vyx64f level, Vyx64fc value) {
  return vyx::convert::replaceComplex<Side::above>(pSrcDst, pSrcDst, len, level, value);
}
VyxStatus vyxsThreshold_LTValGTVal_16s(const Vyx16s* pSrc, Vyx16s* pDst, int len, Vyx16s levelLT,
                                       Vyx16s valueLT, Vyx16s levelGT, Vyx16s valueGT) {
  return vyx::convert::replaceOutside(pSrc, pDst, len, levelLT, valueLT, levelGT, valueGT);
}
VyxStatus vyxsThreshold_LTValGTVal_16s_I(Vyx16s* pSrcDst, int len, Vyx16s levelLT, Vyx16s valueLT,
                                         Vyx16s levelGT, Vyx16s valueGT) {
  return vyx::convert::replaceOutside(pSrcDst, pSrcDst, len, levelLT, valueLT, levelGT, valueGT);
}
VyxStatus vyxsThreshold_LTAbsVal_16s(const Vyx16s* pSrc, Vyx16s* pDst, int len, Vyx16s level,
                                     Vyx16s value) {
  return vyx::convert::replaceSmall(pSrc, pDst, len, level, value);
}
VyxStatus vyxsThreshold_LTAbsVal_16s_I(Vyx16s* pSrcDst, int len, Vyx16s level, Vyx16s value) {
  return vyx::convert::replaceSmall(pSrcDst, pSrcDst, len, level, value);
}
VyxStatus vyxsThreshold_LTValGTVal_32s(const Vyx32s* pSrc, Vyx32s* pDst, int len, Vyx32s levelLT,
                                       Vyx32s valueLT, Vyx32s levelGT, Vyx32s valueGT) {
  return vyx::convert::replaceOutside(pSrc, pDst, len, levelLT, valueLT, levelGT, valueGT);
}
VyxStatus vyxsThreshold_LTValGTVal_32s_I(Vyx32s* pSrcDst, int len, Vyx32s levelLT, Vyx32s valueLT,
                                         Vyx32s levelGT, Vyx32s valueGT) {
  return vyx::convert::replaceOutside(pSrcDst, pSrcDst, len, levelLT, valueLT, levelGT, valueGT);
}
VyxStatus vyxsThreshold_LTAbsVal_32s(const Vyx32s* pSrc, Vyx32s* pDst, int len, Vyx32s level,
                                     Vyx32s value) {
  return vyx::convert::replaceSmall(pSrc, pDst, len, level, value);
}
VyxStatus vyxsThreshold_LTAbsVal_32s_I(Vyx32s* pSrcDst, int len, Vyx32s level, Vyx32s value) {
  return vyx::convert::replaceSmall(pSrcDst, pSrcDst, len, level, value);
}
VyxStatus vyxsThreshold_LTValGTVal_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len, Vyx32f levelLT,
                                       Vyx32f valueLT, Vyx32f levelGT, Vyx32f valueGT) {
  return vyx::convert::replaceOutside(pSrc, pDst, len, levelLT, valueLT, levelGT, valueGT);
}
VyxStatus vyxsThreshold_LTValGTVal_32f_I(Vyx32f* pSrcDst, int len, Vyx32f levelLT, Vyx32f valueLT,
                                         Vyx32f levelGT, Vyx32f valueGT) {
  return vyx::convert::replaceOutside(pSrcDst, pSrcDst, len, levelLT, valueLT, levelGT, valueGT);
}
VyxStatus vyxsThreshold_LTAbsVal_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len, Vyx32f level,
                                     Vyx32f value) {
  return vyx::convert::replaceSmall(pSrc, pDst, len, level, value);
}
VyxStatus vyxsThreshold_LTAbsVal_32f_I(Vyx32f* pSrcDst, int len, Vyx32f level, Vyx32f value) {
  return vyx::convert::replaceSmall(pSrcDst, pSrcDst, len, level, value);
}
VyxStatus vyxsThreshold_LTValGTVal_64f(const Vyx64f* pSrc, Vyx64f* pDst, int len, Vyx64f levelLT,
                                       Vyx64f valueLT, Vyx64f levelGT, Vyx64f valueGT) {
  return vyx::convert::replaceOutside(pSrc, pDst, len, levelLT, valueLT, levelGT, valueGT);
}
VyxStatus vyxsThreshold_LTValGTVal_64f_I(Vyx64f* pSrcDst, int len, Vyx64f levelLT, Vyx64f valueLT,
                                         Vyx64f levelGT, Vyx64f valueGT) {
  return vyx::convert::replaceOutside(pSrcDst, pSrcDst, len, levelLT, valueLT, levelGT, valueGT);
}
VyxStatus vyxsThreshold_LTAbsVal_64f(const Vyx64f* pSrc, Vyx64f* pDst, int len, Vyx64f level,
                                     Vyx64f value) {
  return vyx::convert::replaceSmall(pSrc, pDst, len, level, value);
}
VyxStatus vyxsThreshold_LTAbsVal_64f_I(Vyx64f* pSrcDst, int len, Vyx64f level, Vyx64f value) {
  return vyx::convert::replaceSmall(pSrcDst, pSrcDst, len, level, value);
}
VyxStatus vyxsThreshold_GTAbs_16s(const Vyx16s* pSrc, Vyx16s* pDst, int len, Vyx16s level) {
  return vyx::convert::limitMagnitude(pSrc, pDst, len, level);
}
VyxStatus vyxsThreshold_GTAbs_16s_I(Vyx16s* pSrcDst, int len, Vyx16s level) {
  return vyx::convert::limitMagnitude(pSrcDst, pSrcDst, len, level);
}
VyxStatus vyxsThreshold_LTAbs_16s(const Vyx16s* pSrc, Vyx16s* pDst, int len, Vyx16s level) {
  return vyx::convert::raiseMagnitude(pSrc, pDst, len, level);
}
VyxStatus vyxsThreshold_LTAbs_16s_I(Vyx16s* pSrcDst, int len, Vyx16s level) {
  return vyx::convert::raiseMagnitude(pSrcDst, pSrcDst, len, level);
}
VyxStatus vyxsThreshold_GTAbs_32s(const Vyx32s* pSrc, Vyx32s* pDst, int len, Vyx32s level) {
  return vyx::convert::limitMagnitude(pSrc, pDst, len, level);
}
VyxStatus vyxsThreshold_GTAbs_32s_I(Vyx32s* pSrcDst, int len, Vyx32s level) {
  return vyx::convert::limitMagnitude(pSrcDst, pSrcDst, len, level);
}
VyxStatus vyxsThreshold_LTAbs_32s(const Vyx32s* pSrc, Vyx32s* pDst, int len, Vyx32s level) {
  return vyx::convert::raiseMagnitude(pSrc, pDst, len, level);
}
VyxStatus vyxsThreshold_LTAbs_32s_I(Vyx32s* pSrcDst, int len, Vyx32s level) {
  return vyx::convert::raiseMagnitude(pSrcDst, pSrcDst, len, level);
}
VyxStatus vyxsThreshold_GTAbs_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len, Vyx32f level) {
  return vyx::convert::limitMagnitude(pSrc, pDst, len, level);
}
VyxStatus vyxsThreshold_GTAbs_32f_I(Vyx32f* pSrcDst, int len, Vyx32f level) {
  return vyx::convert::limitMagnitude(pSrcDst, pSrcDst, len, level);
}
VyxStatus vyxsThreshold_LTAbs_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len, Vyx32f level) {
  return vyx::convert::raiseMagnitude(pSrc, pDst, len, level);
}
VyxStatus vyxsThreshold_LTAbs_32f_I(Vyx32f* pSrcDst, int len, Vyx32f level) {
  return vyx::convert::raiseMagnitude(pSrcDst, pSrcDst, len, level);
}
VyxStatus vyxsThreshold_LTAbs_32f_L(const Vyx32f* pSrc, Vyx32f* pDst, VyxLen64 len, Vyx32f level) {
  return vyx::convert::raiseMagnitude(pSrc, pDst, len, level);
}
VyxStatus vyxsThreshold_LTAbs_32f_I_L(Vyx32f* pSrcDst, VyxLen64 len, Vyx32f level) {
  return vyx::convert::raiseMagnitude(pSrcDst, pSrcDst, len, level);
}
VyxStatus vyxsThreshold_GTAbs_64f(const Vyx64f* pSrc, Vyx64f* pDst, int len, Vyx64f level) {
  return vyx::convert::limitMagnitude(pSrc, pDst, len, level);
}
VyxStatus vyxsThreshold_GTAbs_64f_I(Vyx64f* pSrcDst, int len, Vyx64f level) {
  return vyx::convert::limitMagnitude(pSrcDst, pSrcDst, len, level);
}
VyxStatus vyxsThreshold_LTAbs_64f(const Vyx64f* pSrc, Vyx64f* pDst, int len, Vyx64f level) {
  return vyx::convert::raiseMagnitude(pSrc, pDst, len, level);
}
VyxStatus vyxsThreshold_LTAbs_64f_I(Vyx64f* pSrcDst, int len, Vyx64f level) {
  return vyx::convert::raiseMagnitude(pSrcDst, pSrcDst, len, level);
}
VyxStatus vyxsThreshold_LTAbs_64f_L(const Vyx64f* pSrc, Vyx64f* pDst, VyxLen64 len, Vyx64f level) {
  return vyx::convert::raiseMagnitude(pSrc, pDst, len, level);
}
VyxStatus vyxsThreshold_LTAbs_64f_I_L(Vyx64f* pSrcDst, VyxLen64 len, Vyx64f level) {
  return vyx::convert::raiseMagnitude(pSrcDst, pSrcDst, len, level);
}
