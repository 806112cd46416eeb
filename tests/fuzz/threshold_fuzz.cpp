// Fuzzed thresholds. A first byte from 0x80 chooses a threshold by a level: Threshold with its
// relation, LT, GT, LTVal, GTVal, LTValGTVal, LTAbsVal, GTAbs and LTAbs, over every element type
// and the _I and _L forms (threshold_levels.cpp says how they are held). Below 0x80, the
// reciprocal thresholds (LTInv, real and complex, single and double precision): the input
// chooses the element type, the length, the level, the spread of magnitudes and the share of
// special values, the rounding mode, and the data. Every result is held to the header's rule in
// long double: singles to the reciprocal correctly rounded in the caller's mode, doubles, whose
// divisions are shared among neighbours, within the bound of the roundings they take; complex
// results within the bound of theirs. The calls must warn of a zero where the header says,
// refuse a negative level with the destination untouched, leave the source as it was, give in
// place the bits of out of place, and leave the caller's MXCSR (the real forms) or its controls
// (the complex forms) as they found them; on ordinary data the complex forms raise no invalid,
// divide-by-zero or overflow flag.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>
#include <utility>
#include <vector>

#include "fuzz/caller_mode.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/threshold_levels.h"

namespace vyx::fuzz {
namespace {

// The statuses of the out-of-place call into dst and of the in-place one over both, each under
// the register of mode, whose controls must come back as they were and which may not gain the
// flags in forbidden.
template <class Api, class E, class T>
std::pair<VyxStatus, VyxStatus> callBoth(const Array<E>& src, Array<E>& dst, Array<E>& both,
                                         int len, T level, Rounding mode, std::uint32_t forbidden,
                                         const char* family) {
  const std::uint32_t csr = mxcsrFor(mode);
  const VyxStatus a = callUnder(csr, forbidden, family,
                                [&] { return Api::call(src.data(), dst.data(), len, level); });
  const VyxStatus b =
      callUnder(csr, forbidden, family, [&] { return Api::inPlace(both.data(), len, level); });
  return {a, b};
}

// Both calls gave the status want, and in place the bytes of out of place.
template <class E>
void requireAgreement(VyxStatus a, VyxStatus b, VyxStatus want, const Array<E>& dst,
                      const Array<E>& both, int len, const char* family) {
  require(a == want && b == want, "the status is not the header's", family, a);
  require(sameBytes(dst.data(), both.data(), len * sizeof(E)), "in place differs from out of place",
          family, len);
}

// ---- Real elements ----

template <class T>
T realSpecial(Noise& noise) {
  using L = std::numeric_limits<T>;
  const T values[] = {0,
                      L::infinity(),
                      L::quiet_NaN(),
                      L::max(),
                      L::min(),
                      L::denorm_min(),
                      T(1),
                      std::ldexp(T(1), L::max_exponent - 1),
                      std::ldexp(T(1), L::max_exponent / 2 + 2),
                      std::ldexp(T(1), L::min_exponent - 4)};
  return randomSign(noise, values[static_cast<int>(unit(noise) * std::size(values))]);
}

template <class T>
struct RealApi;
template <>
struct RealApi<float> {
  static constexpr auto call = vyxsThreshold_LTInv_32f;
  static constexpr auto inPlace = vyxsThreshold_LTInv_32f_I;
  static constexpr int spreads[] = {2, 20, 70, 160};
};
template <>
struct RealApi<double> {
  static constexpr auto call = vyxsThreshold_LTInv_64f;
  static constexpr auto inPlace = vyxsThreshold_LTInv_64f_I;
  static constexpr int spreads[] = {2, 30, 520, 1080};
};

// sign(x) max(|x|, level), the level where |x| is NaN; x itself at level zero.
template <class T>
T raisedElement(T x, T level, bool zeroLevel) {
  if (zeroLevel) return x;
  return std::copysign(std::isnan(x) ? level : std::max(std::fabs(x), level), x);
}

template <class T>
void realCase(Input& in, Rounding mode, const char* family) {
  using Api = RealApi<T>;
  const int len = static_cast<int>(in.rangeOrWide(1, 70, 71, 1000));
  const int spread = Api::spreads[in.index(4)];
  const int specials = in.index(17);  // in sixteenths
  const int levelKind = in.index(8);
  Noise noise(in.word());
  Array<T> src(len), dst(len), both(len);
  for (int i = 0; i < len; ++i)
    src[i] = unit(noise) * 16 < specials ? realSpecial<T>(noise)
                                         : randomSign(noise, magnitude<T>(noise, spread));
  // A level of zero, NaN, below zero (refused), an element's magnitude, or of the spread.
  T level = levelKind == 0   ? T(0)
            : levelKind == 1 ? std::numeric_limits<T>::quiet_NaN()
            : levelKind == 2 ? -magnitude<T>(noise, spread)
            : levelKind == 3 ? std::fabs(src[static_cast<int>(unit(noise) * len)])
                             : magnitude<T>(noise, spread);
  if (std::isnan(level) && levelKind != 1) level = T(0);
  for (int i = 0; i < len; ++i) both[i] = src[i];
  for (int i = 0; i < len; ++i) dst[i] = T(7);
  const std::vector<T> kept(src.data(), src.data() + len);
  src.seal();

  // The real forms give the register back whole, flags and all.
  const auto [a, b] = callBoth<Api>(src, dst, both, len, level, mode, kForbidAll, family);

  if (level < 0) {
    require(a == vyxStsNegativeLevel && b == vyxStsNegativeLevel,
            "a negative level was not refused", family, a);
    for (int i = 0; i < len; ++i)
      require(dst[i] == T(7) && sameValue(both[i], kept[i]), "a refused call wrote", family, i);
    return;
  }
  const bool zeroLevel = level == 0 || (sizeof(T) == 8 && std::isnan(level));
  const bool anyZero = std::any_of(kept.begin(), kept.end(), [](T x) { return x == 0; });
  requireAgreement(a, b, zeroLevel && anyZero ? vyxStsWarnInvZero : vyxStsOk, dst, both, len,
                   family);
  // Doubles: a quotient q = 1 / p shared by eight elements reaches each through five
  // roundings, each within one epsilon relative in a directed mode; a result below the
  // normal range takes an absolute unit more.
  constexpr long double epsilon = std::numeric_limits<T>::epsilon();
  constexpr long double tiny = std::numeric_limits<T>::denorm_min();
  for (int i = 0; i < len; ++i) {
    const T y = raisedElement(kept[i], level, zeroLevel);
    const long double exact = 1.0L / y;
    const T correct = roundedTo<T>(exact, mode);
    const T got = dst[i];
    bool ok = sameValue(got, correct);
    if (sizeof(T) == 4 && std::isnan(level)) ok = std::isnan(got);
    if (sizeof(T) == 8 && !ok && std::isfinite(got) && std::isfinite(correct))
      ok = std::fabs(got - exact) <= 5 * epsilon * std::fabs(exact) * (1 + 1e-9L) + 2 * tiny;
    if (!ok) {
      std::fprintf(stderr, "fuzz: %s mode %d level %a: element %d of %d, %a: got %a, want %a\n",
                   family, static_cast<int>(mode), static_cast<double>(level), i, len,
                   static_cast<double>(kept[i]), static_cast<double>(got),
                   static_cast<double>(correct));
      std::abort();
    }
  }
}

// ---- Complex elements ----

template <class T>
struct ComplexApi;
template <>
struct ComplexApi<float> {
  using C = Vyx32fc;
  static constexpr auto call = vyxsThreshold_LTInv_32fc;
  static constexpr auto inPlace = vyxsThreshold_LTInv_32fc_I;
  static constexpr int spreads[] = {2, 10, 30, 60};
  static constexpr int tinyExponent = -70, hugeExponent = 66;
  // Moduli of 2^-63 to 2^63 give normal powers (2^-126 to 2^126) whose reciprocals are finite.
  static constexpr int moderateExponent = 63;
};
template <>
struct ComplexApi<double> {
  using C = Vyx64fc;
  static constexpr auto call = vyxsThreshold_LTInv_64fc;
  static constexpr auto inPlace = vyxsThreshold_LTInv_64fc_I;
  static constexpr int spreads[] = {2, 30, 250, 500};
  static constexpr int tinyExponent = -527, hugeExponent = 514;
  // Moduli of 2^-511 to 2^511 give normal powers (2^-1022 to 2^1022) whose reciprocals are
  // finite. The shared divisions' products of up to four powers may leave the normal range
  // there: a group whose products do is divided element by element, raising no flag of them.
  static constexpr int moderateExponent = 511;
};

// The kinds of complex element: ordinary ones of modulus 2^-spread to 2^spread, and the
// specials: zeros, a NaN or an infinite part, parts whose squares overflow, powers below the
// normal range (still far from zero), and a part on an axis.
enum class ComplexKind { ordinary, zero, nanPart, infinitePart, huge, tiny, axis };

template <class T>
struct ComplexElement {
  ComplexKind kind;
  T re, im;
};

template <class T>
ComplexElement<T> complexElement(Noise& noise, int spread, int specials) {
  using Api = ComplexApi<T>;
  const double angle = 2 * std::numbers::pi * unit(noise);
  auto polar = [&](long double size) {
    return ComplexElement<T>{ComplexKind::ordinary, static_cast<T>(size * std::cos(angle)),
                             static_cast<T>(size * std::sin(angle))};
  };
  if (unit(noise) * 16 >= specials) return polar(magnitude<T>(noise, spread));
  const T inf = std::numeric_limits<T>::infinity(), nan = std::numeric_limits<T>::quiet_NaN();
  const T some = randomSign(noise, magnitude<T>(noise, spread));
  const bool first = noise.next() < 0;
  ComplexElement<T> e{};
  switch (static_cast<int>(unit(noise) * 6)) {
    case 0:
      e = {ComplexKind::zero, randomSign(noise, T(0)), randomSign(noise, T(0))};
      break;
    case 1:
      e = {ComplexKind::nanPart, first ? nan : some, first ? some : nan};
      break;
    case 2:
      e = {ComplexKind::infinitePart, first ? randomSign(noise, inf) : some,
           first ? some : randomSign(noise, inf)};
      break;
    case 3:
      e = polar(std::ldexp(1 + unit(noise), Api::hugeExponent + 1));
      e.kind = ComplexKind::huge;
      break;
    case 4:
      e = polar(std::ldexp(1 + unit(noise), Api::tinyExponent + static_cast<int>(unit(noise) * 5)));
      e.kind = ComplexKind::tiny;
      break;
    default:
      e = {ComplexKind::axis, first ? some : randomSign(noise, T(0)),
           first ? randomSign(noise, T(0)) : some};
  }
  return e;
}

// Whether the call's data are ordinary, so that no step of the header's may raise invalid,
// divide-by-zero or overflow: a level of zero or of moderate magnitude (a NaN level is not), and
// every element ordinary or on an axis, of moderate modulus, or a zero above level zero, whose
// result is finite.
template <class T>
bool ordinaryData(const std::vector<ComplexElement<T>>& elements, T level, bool zeroLevel) {
  const long double low = std::ldexp(1.0L, -ComplexApi<T>::moderateExponent),
                    high = std::ldexp(1.0L, ComplexApi<T>::moderateExponent);
  auto moderate = [&](long double size) { return size >= low && size <= high; };
  if (std::isnan(level) || !(level == 0 || moderate(std::fabs(level)))) return false;
  return std::all_of(elements.begin(), elements.end(), [&](const ComplexElement<T>& e) {
    if (e.kind == ComplexKind::zero) return !zeroLevel;
    const long double re = e.re, im = e.im;
    return (e.kind == ComplexKind::ordinary || e.kind == ComplexKind::axis) &&
           moderate(std::sqrt(re * re + im * im));
  });
}

template <class T>
void complexCase(Input& in, Rounding mode, const char* family) {
  using Api = ComplexApi<T>;
  using C = typename Api::C;
  const int len = static_cast<int>(in.rangeOrWide(1, 40, 41, 600));
  const int spread = Api::spreads[in.index(4)];
  const int specials = in.index(17);
  const int levelKind = in.index(8);
  Noise noise(in.word());
  std::vector<ComplexElement<T>> elements(len);
  for (auto& e : elements) e = complexElement<T>(noise, spread, specials);
  Array<C> src(len), dst(len), both(len);
  for (int i = 0; i < len; ++i) src[i] = both[i] = {elements[i].re, elements[i].im};
  // Levels of the ordinary moduli's range, so that no result leaves the normal range.
  const T level = levelKind == 0   ? T(0)
                  : levelKind == 1 ? std::numeric_limits<T>::quiet_NaN()
                  : levelKind == 2 ? -magnitude<T>(noise, spread)
                                   : magnitude<T>(noise, spread);
  for (int i = 0; i < len; ++i) dst[i] = {T(7), T(7)};
  const std::vector<C> kept(src.data(), src.data() + len);
  src.seal();

  const bool single = sizeof(T) == 4;
  const bool nanLevel = std::isnan(level);
  const bool zeroLevel = level == 0 || (!single && nanLevel);
  const std::uint32_t forbidden =
      ordinaryData(elements, level, zeroLevel) ? kForbidTraps : kForbidNone;
  const auto [a, b] = callBoth<Api>(src, dst, both, len, level, mode, forbidden, family);

  if (level < 0) {
    require(a == vyxStsNegativeLevel && b == vyxStsNegativeLevel,
            "a negative level was not refused", family, a);
    for (int i = 0; i < len; ++i)
      require(dst[i].re == T(7) && dst[i].im == T(7) && sameBytes(&both[i], &kept[i], sizeof(C)),
              "a refused call wrote", family, i);
    return;
  }
  const bool anyZero = std::any_of(elements.begin(), elements.end(),
                                   [](const auto& e) { return e.kind == ComplexKind::zero; });
  requireAgreement(a, b, zeroLevel && anyZero ? vyxStsWarnInvZero : vyxStsOk, dst, both, len,
                   family);

  constexpr long double epsilon = std::numeric_limits<T>::epsilon();
  constexpr long double smallest = std::numeric_limits<T>::denorm_min();
  const T inf = std::numeric_limits<T>::infinity();
  const long double l = level;
  for (int i = 0; i < len; ++i) {
    const ComplexElement<T>& e = elements[i];
    const T re = dst[i].re, im = dst[i].im;
    bool ok = false;
    if (single && nanLevel) {
      ok = std::isnan(re) && std::isnan(im);
    } else {
      switch (e.kind) {
        case ComplexKind::zero: {
          // (1 / level, +0), the rounded 1 / level taking the sign of the real part in single
          // precision; at level zero an infinity of that sign.
          const T inverse = roundedTo<T>(1 / l, mode);
          const T wantRe = zeroLevel ? std::copysign(inf, e.re)
                           : single  ? std::copysign(inverse, e.re)
                                     : inverse;
          const bool reOk = sameValue(re, wantRe) ||
                            (!single && std::fabs(re - 1 / l) <= epsilon * std::fabs(1 / l));
          ok = reOk && im == 0 && !std::signbit(im);
          break;
        }
        case ComplexKind::nanPart:
          ok = std::isnan(re) && std::isnan(im);
          break;
        case ComplexKind::infinitePart:
          if (single || (std::isinf(e.re) && std::isinf(e.im)))
            ok = std::isnan(re) && std::isnan(im);
          else
            ok = std::isinf(e.re) ? std::isnan(re) && im == 0 : std::isnan(im) && re == 0;
          break;
        case ComplexKind::huge:
          // In every rounding mode: rounding down or toward zero leaves the power that
          // overflows finite, and it still counts as infinite.
          ok = single ? std::isnan(re) && std::isnan(im) : re == 0 && im == 0;
          break;
        default: {
          // conj(z) / |z|^2, or below the level conj(z) / (|z| level). The choice goes by the
          // rounded power against the rounded square of the level: near the line either
          // result passes. A result takes some eleven roundings (the power, the shared
          // quotient of four, the square root and the level's inverse where raised).
          const long double x = e.re, y = e.im, power = x * x + y * y, size = std::sqrt(power);
          const long double squared = l * l;
          const bool raised = !zeroLevel && power < squared;
          const bool nearLine =
              !zeroLevel &&
              std::fabs(power - squared) <= 4 * epsilon * std::max(power, squared) + 8 * smallest;
          auto close = [&](bool raise) {
            const long double divisor = raise ? size * l : power;
            const long double wantRe = x / divisor, wantIm = -y / divisor;
            const long double modulus = 1 / (raise ? l : size);
            const long double allowed = 12 * epsilon * modulus + 4 * smallest;
            return std::fabs(re - wantRe) <= allowed && std::fabs(im - wantIm) <= allowed;
          };
          ok = close(raised) || (nearLine && close(!raised));
        }
      }
    }
    if (!ok) {
      std::fprintf(stderr,
                   "fuzz: %s mode %d level %a: element %d of %d (kind %d), (%a, %a): got (%a, "
                   "%a)\n",
                   family, static_cast<int>(mode), static_cast<double>(level), i, len,
                   static_cast<int>(e.kind), static_cast<double>(e.re), static_cast<double>(e.im),
                   static_cast<double>(re), static_cast<double>(im));
      std::abort();
    }
  }
}

}  // namespace

void run(Input& in) {
  // A first byte below 0x80 chooses a reciprocal form as it did before the thresholds by a level
  // joined (so that the inputs kept in corpus/ still reach their cases), one from 0x80 a
  // threshold by a level.
  const std::uint8_t first = in.byte();
  if (first >= 0x80) return levelThresholdCase(in);
  const int form = first % 4;
  const Rounding mode = static_cast<Rounding>(in.index(4));
  switch (form) {
    case 0:
      return realCase<float>(in, mode, "LTInv 32f");
    case 1:
      return realCase<double>(in, mode, "LTInv 64f");
    case 2:
      return complexCase<float>(in, mode, "LTInv 32fc");
    default:
      return complexCase<double>(in, mode, "LTInv 64fc");
  }
}

}  // namespace vyx::fuzz
