// Fuzzed element-wise floating-point arithmetic that takes a constant or an accumulator: AddC,
// MulC and DivC of double and double complex elements (plain, in place and the _L forms),
// AddProduct and Normalize of every float type. The input chooses the export and its form, the
// length, the constants, the caller's rounding mode and flush controls, the placement of every
// array (flush against a guard page after it or before it, at any element offset) and data with
// the types' ends: signed zeros, denormals, infinities, NaNs, the largest values. Where the
// header gives the steps (one IEEE operation, a fused step, the reciprocal formed once), the
// reference takes the same steps under the caller's register, so that the processor's own
// rounding and flushing decide the bits, and every result must match it bit for bit (a NaN
// by any NaN); the complex quotients, which the header bounds, lie within that bound of the
// long double quotient. The sources are sealed, no byte outside the destination changes, in
// place gives the bits of out of place, a refused call writes nothing, and the caller's MXCSR
// controls come back as they went in.
#include <algorithm>
#include <bit>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "fuzz/caller_mode.h"
#include "fuzz/fuzz_input.h"

namespace vyx::fuzz {
namespace {

enum class Kind { addC, mulC, divC, addProduct, normalize };

// The arguments of one call: the source (a second source for AddProduct), the destination (the
// accumulator of AddProduct), the constant's parts and, for Normalize, the divisor, as bytes of
// the element type: the calls run under the caller's register, where converting a constant
// could flush it.
struct Call {
  const void* x = nullptr;
  const void* y = nullptr;
  void* dst = nullptr;
  const void* constant = nullptr;
  const void* divisor = nullptr;
  int len = 0;
};

using Entry = VyxStatus (*)(const Call&);

template <class E>
E constantOf(const Call& c) {
  return valueOf<E>(c.constant);
}

// The four forms of a function of a constant: f(x, val, dst, len) and f(val, dst, len), with an
// int count or a 64-bit one.
template <class E, auto F>
VyxStatus outOfPlace(const Call& c) {
  return F(static_cast<const E*>(c.x), constantOf<E>(c), static_cast<E*>(c.dst), c.len);
}
template <class E, auto F>
VyxStatus inPlace(const Call& c) {
  return F(constantOf<E>(c), static_cast<E*>(c.dst), c.len);
}
template <class E, auto F>
VyxStatus product(const Call& c) {
  return F(static_cast<const E*>(c.x), static_cast<const E*>(c.y), static_cast<E*>(c.dst), c.len);
}
// Normalize's divisor is real: the part type of a complex element.
template <class E, class D, auto F>
VyxStatus normalizeOut(const Call& c) {
  return F(static_cast<const E*>(c.x), static_cast<E*>(c.dst), c.len, constantOf<E>(c),
           valueOf<D>(c.divisor));
}
template <class E, class D, auto F>
VyxStatus normalizeIn(const Call& c) {
  return F(static_cast<E*>(c.dst), c.len, constantOf<E>(c), valueOf<D>(c.divisor));
}

struct FloatOp {
  const char* name;
  Kind kind;
  bool isDouble;
  int parts;
  Entry out;
  Entry in;  // nullptr: the call writes its accumulator
  Entry outLong = nullptr, inLong = nullptr;
};

const FloatOp kOps[] = {
    {"AddC_64f", Kind::addC, true, 1, outOfPlace<Vyx64f, vyxsAddC_64f>,
     inPlace<Vyx64f, vyxsAddC_64f_I>, outOfPlace<Vyx64f, vyxsAddC_64f_L>,
     inPlace<Vyx64f, vyxsAddC_64f_I_L>},
    {"AddC_64fc", Kind::addC, true, 2, outOfPlace<Vyx64fc, vyxsAddC_64fc>,
     inPlace<Vyx64fc, vyxsAddC_64fc_I>, outOfPlace<Vyx64fc, vyxsAddC_64fc_L>,
     inPlace<Vyx64fc, vyxsAddC_64fc_I_L>},
    {"MulC_64f", Kind::mulC, true, 1, outOfPlace<Vyx64f, vyxsMulC_64f>,
     inPlace<Vyx64f, vyxsMulC_64f_I>, outOfPlace<Vyx64f, vyxsMulC_64f_L>,
     inPlace<Vyx64f, vyxsMulC_64f_I_L>},
    {"MulC_64fc", Kind::mulC, true, 2, outOfPlace<Vyx64fc, vyxsMulC_64fc>,
     inPlace<Vyx64fc, vyxsMulC_64fc_I>, outOfPlace<Vyx64fc, vyxsMulC_64fc_L>,
     inPlace<Vyx64fc, vyxsMulC_64fc_I_L>},
    {"DivC_64f", Kind::divC, true, 1, outOfPlace<Vyx64f, vyxsDivC_64f>,
     inPlace<Vyx64f, vyxsDivC_64f_I>, outOfPlace<Vyx64f, vyxsDivC_64f_L>,
     inPlace<Vyx64f, vyxsDivC_64f_I_L>},
    {"DivC_64fc", Kind::divC, true, 2, outOfPlace<Vyx64fc, vyxsDivC_64fc>,
     inPlace<Vyx64fc, vyxsDivC_64fc_I>, outOfPlace<Vyx64fc, vyxsDivC_64fc_L>,
     inPlace<Vyx64fc, vyxsDivC_64fc_I_L>},
    {"AddProduct_32f", Kind::addProduct, false, 1, product<Vyx32f, vyxsAddProduct_32f>, nullptr},
    {"AddProduct_64f", Kind::addProduct, true, 1, product<Vyx64f, vyxsAddProduct_64f>, nullptr},
    {"AddProduct_32fc", Kind::addProduct, false, 2, product<Vyx32fc, vyxsAddProduct_32fc>, nullptr},
    {"AddProduct_64fc", Kind::addProduct, true, 2, product<Vyx64fc, vyxsAddProduct_64fc>, nullptr},
    {"Normalize_32f", Kind::normalize, false, 1, normalizeOut<Vyx32f, Vyx32f, vyxsNormalize_32f>,
     normalizeIn<Vyx32f, Vyx32f, vyxsNormalize_32f_I>},
    {"Normalize_64f", Kind::normalize, true, 1, normalizeOut<Vyx64f, Vyx64f, vyxsNormalize_64f>,
     normalizeIn<Vyx64f, Vyx64f, vyxsNormalize_64f_I>},
    {"Normalize_32fc", Kind::normalize, false, 2, normalizeOut<Vyx32fc, Vyx32f, vyxsNormalize_32fc>,
     normalizeIn<Vyx32fc, Vyx32f, vyxsNormalize_32fc_I>},
    {"Normalize_64fc", Kind::normalize, true, 2, normalizeOut<Vyx64fc, Vyx64f, vyxsNormalize_64fc>,
     normalizeIn<Vyx64fc, Vyx64f, vyxsNormalize_64fc_I>},
};

// ---- Values ----

double unit(Noise& noise) { return (noise.next() + 1) / 2; }

// A part value: the specials, values around one, values of any exponent within spread of 0
// (an infinity or a zero beyond the type's range), and denormals.
template <class P>
P partValue(Noise& noise, int mix, int spread) {
  using L = std::numeric_limits<P>;
  const int kind = mix == 3 ? static_cast<int>(unit(noise) * 4) : (mix + (unit(noise) < 0.3)) % 4;
  const P sign = noise.next() < 0 ? P(-1) : P(1);
  switch (kind) {
    case 0: {
      const P specials[] = {
          0,        L::infinity(),   L::quiet_NaN(), L::max(),
          L::min(), L::denorm_min(), P(1),           std::nextafter(L::min(), P(0))};
      return sign * specials[static_cast<int>(unit(noise) * std::size(specials))];
    }
    case 1:
      return sign * static_cast<P>(1 + noise.next() / 4);
    case 2: {
      const int e = static_cast<int>(std::floor(noise.next() * spread));
      return sign * static_cast<P>(std::ldexp(1 + unit(noise), e));
    }
    default:
      return sign * static_cast<P>(L::denorm_min() * std::floor(unit(noise) * 1e6));
  }
}

// The parts of a finite complex divisor kept clear of the range where its squared magnitude is
// denormal: zero, moderate, or so small that the square is zero in double.
double complexDivisorPart(Noise& noise) {
  const int kind = static_cast<int>(unit(noise) * 6);
  const double sign = noise.next() < 0 ? -1 : 1;
  if (kind == 0) return 0;
  if (kind == 1) return sign * std::ldexp(1 + unit(noise), -600);
  return sign * std::ldexp(1 + unit(noise), static_cast<int>(noise.next() * 60));
}

template <class P>
bool samePart(P a, P b) {
  return (std::isnan(a) && std::isnan(b)) ||
         std::bit_cast<std::uint64_t>(static_cast<double>(a)) ==
             std::bit_cast<std::uint64_t>(static_cast<double>(b));
}

template <class P>
bool isDenormal(P v) {
  return v != 0 && std::fabs(v) < std::numeric_limits<P>::min();
}

// ---- The references, under the caller's register ----

// What the reference of one call sees, and the results it writes: every part of the
// destination, and where a header leaves two readings, the second one (else a copy of the
// first).
template <class P>
struct Case {
  const FloatOp* op;
  const std::vector<P>* x;
  const std::vector<P>* y;
  const std::vector<P>* accumulator;
  P constant[2];
  P divisor;
  int len;
  bool daz;
  std::vector<P> want, other;
  P squaredMagnitude = 0;
};

// The steps the header gives, in the register's mode: in a function of its own, run under that
// register, so that no arithmetic of the caller moves across the loading of the register.
template <class P>
[[gnu::noinline]] void stepsOf(Case<P>& c) {
  const int parts = c.op->parts;
  const std::size_t count = static_cast<std::size_t>(c.len) * parts;
  c.want.assign(count, 0);
  c.other.assign(count, 0);
  const std::vector<P>& x = *c.x;
  const P v0 = c.constant[0], v1 = c.constant[1];
  switch (c.op->kind) {
    case Kind::addC:
      // The real constant 0 (either sign) leaves the elements bit for bit.
      for (std::size_t i = 0; i < count; ++i)
        c.want[i] = parts == 1 && v0 == 0 ? x[i] : x[i] + (i % parts == 0 ? v0 : v1);
      break;
    case Kind::mulC:
      for (std::size_t i = 0; i < count; i += parts) {
        if (parts == 1) {
          c.want[i] = v0 == 1 ? x[i] : v0 == 0 ? P(0) : v0 * x[i];
        } else {
          // The constant is the first factor: re = v.re x.re - (v.im x.im), im = v.re x.im +
          // (v.im x.re), the bracketed products rounded and each outer step fused.
          c.want[i] = std::fma(v0, x[i], -(v1 * x[i + 1]));
          c.want[i + 1] = std::fma(v0, x[i + 1], v1 * x[i]);
        }
      }
      break;
    case Kind::divC: {
      // x * w, w the reciprocal rounded in the caller's mode. A denormal val's reciprocal is
      // infinite (in a directed mode it may be the largest finite value instead); a w that is
      // zero, or that denormals-are-zero reads as zero, writes +0.0; val 1 copies.
      const P w = P(1) / v0;
      const P infinite = std::copysign(std::numeric_limits<P>::infinity(), v0);
      for (std::size_t i = 0; i < count; ++i) {
        const bool zero = w == 0 || (c.daz && isDenormal(w));
        c.want[i] = v0 == 1 ? x[i] : zero ? P(0) : x[i] * w;
        c.other[i] = v0 == 1 ? x[i] : zero ? P(0) : isDenormal(v0) ? x[i] * infinite : c.want[i];
      }
      break;
    }
    case Kind::addProduct: {
      const std::vector<P>& y = *c.y;
      const std::vector<P>& d = *c.accumulator;
      for (std::size_t i = 0; i < count; i += parts) {
        if (parts == 1) {
          c.want[i] = std::fma(x[i], y[i], d[i]);
        } else {
          c.want[i] = std::fma(x[i], y[i], d[i]) - x[i + 1] * y[i + 1];
          c.want[i + 1] = std::fma(x[i], y[i + 1], d[i + 1]) + x[i + 1] * y[i];
        }
      }
      break;
    }
    case Kind::normalize: {
      const P inv = P(1) / c.divisor;
      if (!c.op->isDouble) {
        // Up to 63 elements (complex 127) (x - subVal) * inv; beyond, x * inv + c fused, where
        // c = -subVal / divVal, which a directed mode may read as (-subVal) / divVal or as
        // -(subVal / divVal) (complex: -(subVal * inv)).
        const bool difference = c.len <= (parts == 1 ? 63 : 127);
        for (std::size_t i = 0; i < count; ++i) {
          const P sub = i % parts == 0 ? v0 : v1;
          if (difference) {
            c.want[i] = c.other[i] = (x[i] - sub) * inv;
          } else if (parts == 1) {
            c.want[i] = std::fma(x[i], inv, -sub / c.divisor);
            c.other[i] = std::fma(x[i], inv, -(sub / c.divisor));
          } else {
            c.want[i] = c.other[i] = std::fma(x[i], inv, -(sub * inv));
          }
        }
      } else {
        for (std::size_t i = 0; i < count; ++i)
          c.want[i] = c.other[i] = std::fma(x[i], inv, -((i % parts == 0 ? v0 : v1) * inv));
      }
      break;
    }
  }
  if (c.op->kind != Kind::divC && c.op->kind != Kind::normalize) c.other = c.want;
  // A denormal constant that denormals-are-zero makes equal to 0 may take the shortcut or not.
  if (parts == 1 && isDenormal(v0) && (c.op->kind == Kind::addC || c.op->kind == Kind::mulC))
    for (std::size_t i = 0; i < count; ++i)
      c.other[i] = c.op->kind == Kind::addC ? x[i] + v0 : v0 * x[i];
  // The squared magnitude of a complex divisor, as the element's precision forms it.
  c.squaredMagnitude = v0 * v0 + v1 * v1;
}

// The complex quotient in long double, and its magnitude: for the header's bound.
std::complex<long double> quotient(double re, double im, double vre, double vim) {
  const long double m = static_cast<long double>(vre) * vre + static_cast<long double>(vim) * vim;
  return {(static_cast<long double>(re) * vre + static_cast<long double>(im) * vim) / m,
          (static_cast<long double>(im) * vre - static_cast<long double>(re) * vim) / m};
}

template <class P>
void floatCase(Input& in, const FloatOp& op) {
  const int form = in.index(4);  // out of place, in place, their _L forms
  const bool refusedLength = in.index(24) == 0;
  const int len = refusedLength ? badLength(in) : static_cast<int>(in.rangeOrWide(1, 70, 71, 700));
  const Rounding caller = static_cast<Rounding>(in.index(4));
  const std::uint32_t flush = (in.flip() ? kFlushToZero : 0) | (in.flip() ? kDenormalsAreZero : 0);
  const int mixes = in.byte();
  const int spreads[] = {4, 40, std::numeric_limits<P>::max_exponent + 20};
  const int spread = spreads[in.index(3)];
  Noise noise(in.word());
  const int parts = op.parts;
  const std::size_t count = static_cast<std::size_t>(std::max(len, 1)) * parts;
  const bool complexDivision = op.kind == Kind::divC && parts == 2;

  auto values = [&](int stream) {
    std::vector<P> v(count);
    for (P& part : v)
      part = complexDivision
                 ? static_cast<P>(std::ldexp(noise.next(), static_cast<int>(noise.next() * 60)))
                 : partValue<P>(noise, mixes >> (2 * stream) & 3, spread);
    return v;
  };
  const std::vector<P> xs = values(0), ys = values(1), zs = values(2);
  P constant[2];
  P divisor = 0;
  if (complexDivision) {
    constant[0] = complexDivisorPart(noise);
    constant[1] = complexDivisorPart(noise);
  } else {
    for (P& part : constant) {
      const int pick = static_cast<int>(unit(noise) * 8);
      part = pick == 0 ? P(0) : pick == 1 ? P(1) : partValue<P>(noise, mixes >> 6 & 3, spread);
    }
    divisor = in.index(8) == 0 ? P(0) : partValue<P>(noise, mixes >> 6 & 3, spread);
  }

  const std::size_t bytes = count * sizeof(P);
  const int align = static_cast<int>(sizeof(P));
  auto x = arrayMemoryFor(in, bytes, align);
  auto y = arrayMemoryFor(in, bytes, align);
  auto out = arrayMemoryFor(in, bytes, align);
  auto both = arrayMemoryFor(in, bytes, align);
  std::memcpy(x->data(), xs.data(), bytes);
  std::memcpy(y->data(), ys.data(), bytes);
  // The accumulator of AddProduct starts as the third stream; other destinations as junk, and
  // in place as the source.
  const bool accumulates = op.kind == Kind::addProduct;
  if (accumulates)
    std::memcpy(out->data(), zs.data(), bytes);
  else
    std::memset(out->data(), 0x5A, bytes);
  std::memcpy(both->data(), xs.data(), bytes);
  const std::vector<std::uint8_t> before(out->data(), out->data() + bytes);
  x->seal();
  y->seal();

  Call call;
  call.x = x->data();
  call.y = y->data();
  call.dst = out->data();
  call.constant = constant;
  call.divisor = &divisor;
  call.len = len;
  const bool longForm = form >= 2 && op.outLong;
  const Entry out1 = longForm ? op.outLong : op.out;
  const Entry in1 = longForm ? op.inLong : op.in;
  const bool testInPlace = in1 != nullptr;
  const std::uint32_t csr = mxcsrFor(caller, flush);
  VyxStatus status, statusIn = vyxStsOk;
  const std::uint32_t after = underRegister(csr, status, [&] { return out1(call); });
  require((after & ~kFlagBits) == csr, "the caller's MXCSR controls came back changed", op.name,
          after);
  if (testInPlace) {
    Call inPlaceCall = call;
    inPlaceCall.dst = both->data();
    const std::uint32_t afterIn = underRegister(csr, statusIn, [&] { return in1(inPlaceCall); });
    require((afterIn & ~kFlagBits) == csr,
            "in place, the caller's MXCSR controls came back changed", op.name, afterIn);
  }
  require(x->intact() && y->intact() && out->intact() && both->intact(),
          "a byte outside the arrays changed", op.name, len);

  Case<P> c{&op,
            &xs,
            &ys,
            &zs,
            {constant[0], constant[1]},
            divisor,
            std::max(len, 1),
            static_cast<bool>(flush & kDenormalsAreZero),
            {},
            {}};
  VyxStatus ignored;
  underRegister(csr, ignored, [&] {
    stepsOf(c);
    return vyxStsOk;
  });

  // The refusals: the length, then a zero divisor (for DivC, a val that denormals-are-zero
  // reads as zero too, or a complex one whose squared magnitude is zero in double; for
  // Normalize of single precision, a divisor below the smallest normal).
  const bool daz = flush & kDenormalsAreZero;
  VyxStatus refusal = vyxStsOk;
  if (len < 1) {
    refusal = vyxStsBadSize;
  } else if (op.kind == Kind::divC) {
    const bool zero =
        parts == 1 ? constant[0] == 0 || (daz && isDenormal(constant[0])) : c.squaredMagnitude == 0;
    if (zero) refusal = vyxStsZeroDivisor;
  } else if (op.kind == Kind::normalize) {
    const bool zero =
        op.isDouble ? divisor == 0 : std::fabs(divisor) < std::numeric_limits<P>::min();
    if (zero) refusal = vyxStsZeroDivisor;
  }
  // A denormal double divisor of Normalize under denormals-are-zero is a zero to a compare.
  const bool eitherRefusal =
      op.kind == Kind::normalize && op.isDouble && daz && isDenormal(divisor);
  if (eitherRefusal && status == vyxStsZeroDivisor) refusal = vyxStsZeroDivisor;
  if (refusal != vyxStsOk) {
    require(status == refusal && (!testInPlace || statusIn == refusal),
            "the call was not refused as the header says", op.name, status);
    require(sameBytes(out->data(), before.data(), bytes), "a refused call wrote", op.name, len);
    require(!testInPlace || sameBytes(both->data(), xs.data(), bytes),
            "a refused call wrote in place", op.name, len);
    return;
  }
  require(status == vyxStsOk && statusIn == vyxStsOk, "the status is not the header's", op.name,
          status);
  if (testInPlace)
    require(sameBytes(out->data(), both->data(), bytes), "in place differs from out of place",
            op.name, len);

  // A squared magnitude that a directed mode keeps from zero as a denormal: the header bounds no
  // quotient by such a divisor.
  if (complexDivision && isDenormal(c.squaredMagnitude)) return;
  std::vector<P> got(count);
  std::memcpy(got.data(), out->data(), bytes);
  for (std::size_t i = 0; i < count; ++i) {
    bool ok;
    if (complexDivision) {
      // Within a few units of the last place of the quotient's magnitude (measured 3.6, 6.5
      // under a directed rounding): 8 units here.
      const std::size_t e = i - i % 2;
      const auto q = quotient(xs[e], xs[e + 1], constant[0], constant[1]);
      const long double size = std::abs(q);
      const long double want = i % 2 ? q.imag() : q.real();
      const long double allowed = 8 * size * std::numeric_limits<P>::epsilon();
      ok = std::fabs(static_cast<long double>(got[i]) - want) <= allowed;
    } else {
      ok = samePart(got[i], c.want[i]) || samePart(got[i], c.other[i]);
    }
    if (!ok) {
      std::fprintf(stderr,
                   "fuzz: %s form %d caller mode %d flush %#x, len %d: part %zu, x %a, constant "
                   "(%a, %a), divisor %a: got %a, want %a\n",
                   op.name, form, static_cast<int>(caller), flush, len, i,
                   static_cast<double>(xs[i]), static_cast<double>(constant[0]),
                   static_cast<double>(constant[1]), static_cast<double>(divisor),
                   static_cast<double>(got[i]), static_cast<double>(c.want[i]));
      std::abort();
    }
  }
}

}  // namespace

void run(Input& in) {
  const FloatOp& op = kOps[in.index(static_cast<int>(std::size(kOps)))];
  return op.isDouble ? floatCase<double>(in, op) : floatCase<float>(in, op);
}

}  // namespace vyx::fuzz
