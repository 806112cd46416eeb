// Fuzzed packed spectra, complex parts, Goertzel bins, the dot products the statistics target
// leaves out, and PatternMatch. The input chooses the export, the length (the _L forms' and
// the size query's over the whole range of their types among the refusals), the caller's
// rounding and flush modes, the placement of every array against a guard page and the data.
//
// Moves are held bit for bit, any bits in them: the complex parts, the conjugates and the
// expansions of Pack, Perm and CCS to full spectra, which raise no flag. The packed products
// are held to the header's steps taken under the caller's register, each bin an unfused
// product or, for MulPack and MulPackConj, one of the fused forms the header allows, and,
// through the library's real DFT, to the circular convolution of two signals. Dot products are
// exact or within the error bound of their double sums against exact __int128 and long double
// sums; Goertzel bins within the header's measured bounds of a long double direct sum, and
// PatternMatch bit for bit against counts of differing bits. Every call keeps to its arrays,
// leaves its sources as they were and the caller's MXCSR controls as they went in; refusals
// come in the header's order and write nothing.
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
#include "fuzz/transform_api.h"

namespace vyx::fuzz {
namespace {

// ---- What every case shares ----

Rounding modeOf(std::uint32_t csr) { return static_cast<Rounding>(csr >> 13 & 3); }

// An array of count elements of T, placed as the input says (flush against a guard page after
// it, or at an offset after one before it), aligned to T's parts or to the alignment given.
template <class T>
class Placed {
 public:
  Placed(Input& in, std::size_t count, int align = alignof(T))
      : memory_(arrayMemoryFor(in, count * sizeof(T), align)), count_(count) {}
  T* data() const { return reinterpret_cast<T*>(memory_->data()); }
  std::size_t size() const { return count_; }
  std::size_t bytes() const { return count_ * sizeof(T); }
  bool intact() const { return memory_->intact(); }
  void fillFrom(const void* bytes) { std::memcpy(data(), bytes, this->bytes()); }
  bool holds(const void* bytes) const { return sameBytes(data(), bytes, this->bytes()); }

 private:
  std::unique_ptr<Memory> memory_;
  std::size_t count_;
};

// Random bytes (splitmix64 of a seed): every bit pattern of the moves' elements.
std::vector<std::uint8_t> randomBytes(std::uint64_t seed, std::size_t count) {
  std::vector<std::uint8_t> bytes(count);
  std::uint64_t state = seed;
  for (std::size_t i = 0; i < count; i += 8) {
    std::uint64_t z = state += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    std::memcpy(bytes.data() + i, &z, std::min<std::size_t>(8, count - i));
  }
  return bytes;
}

// Lengths of 1 to 200 elements, now and then up to 1100.
std::int64_t length(Input& in) { return in.rangeOrWide(1, 200, 201, 1100); }

// A 64-bit count that no _L call may take.
std::int64_t badWideLength(Input& in) {
  constexpr std::int64_t kBad[] = {0, -1, INT_MIN, std::numeric_limits<std::int64_t>::min()};
  return kBad[in.index(4)];
}

template <class T>
bool sameBits(T a, T b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// Floating-point data of four kinds: unit noise, noise of spread exponents (products and sums
// stay finite), small integers (exact products and sums), and noise with special values
// sprinkled (zeros of both signs, infinities, NaNs, denormals, the largest value).
enum class DataKind { unit, spread, integers, special };

template <class T>
T floatValue(Noise& noise, DataKind kind) {
  using L = std::numeric_limits<T>;
  const double v = noise.next();
  switch (kind) {
    case DataKind::unit:
      return static_cast<T>(v);
    case DataKind::spread: {
      const int spread = sizeof(T) == 4 ? 60 : 500;
      return static_cast<T>(std::ldexp(v, static_cast<int>(noise.next() * spread)));
    }
    case DataKind::integers:
      return static_cast<T>(std::nearbyint(v * 1000));
    default: {
      const T specials[] = {T(0),           -T(0),           L::infinity(), -L::infinity(),
                            L::quiet_NaN(), L::denorm_min(), -L::min() / 4, L::max()};
      const double pick = noise.next();
      return pick > 0.5 ? specials[static_cast<int>((pick - 0.5) * 16) & 7] : static_cast<T>(v);
    }
  }
}

template <class T>
std::vector<T> floats(Noise& noise, DataKind kind, std::size_t count) {
  std::vector<T> values(count);
  for (T& value : values) value = floatValue<T>(noise, kind);
  return values;
}

// A conjugated imaginary part: the sign bit toggled, or for 16-bit parts the saturating negation.
template <class P>
P conjugated(P im) {
  if constexpr (std::is_integral_v<P>) {
    return im == std::numeric_limits<P>::min() ? std::numeric_limits<P>::max()
                                               : static_cast<P>(-im);
  } else {
    using Bits = std::conditional_t<sizeof(P) == 4, std::uint32_t, std::uint64_t>;
    return std::bit_cast<P>(
        static_cast<Bits>(std::bit_cast<Bits>(im) ^ (Bits(1) << (8 * sizeof(P) - 1))));
  }
}

// ---- Packed real spectra ----

enum class Layout { Pack, Perm, CCS };

// Where bin k of the spectrum of n real samples lies in a layout: the index of its real part and
// of its imaginary part (-1 where the layout keeps none, in the real bins of Pack and Perm).
struct Slot {
  std::int64_t re, im;
};
Slot slotOf(Layout layout, std::int64_t n, std::int64_t k) {
  if (layout == Layout::CCS) return {2 * k, 2 * k + 1};
  if (k == 0) return {0, -1};
  const bool even = n % 2 == 0;
  if (even && k == n / 2) return {layout == Layout::Pack ? n - 1 : 1, -1};
  if (even && layout == Layout::Perm) return {2 * k, 2 * k + 1};
  return {2 * k - 1, 2 * k};
}

// The elements of a packed spectrum of n samples.
std::int64_t packedLength(Layout layout, std::int64_t n) {
  return layout == Layout::CCS ? 2 * (n / 2) + 2 : n;
}

// The products the header allows for bin-by-bin multiplication, taken under the caller's
// register. A complex bin's part is a difference or a sum of two products; each part has its
// readings: the unfused one with the product subtracted, or its negation added (the two differ
// under a directed mode), and, where fusing is allowed, one product fused with the other's
// rounded value.
template <class T>
struct PartForms {
  T forms[10];
  int count = 0;
  void add(T v) { forms[count++] = v; }
  void add(const PartForms& other) {
    for (int i = 0; i < other.count; ++i) add(other.forms[i]);
  }
  bool holds(T got) const {
    for (int i = 0; i < count; ++i)
      if (sameBits(got, forms[i]) || (std::isnan(got) && std::isnan(forms[i]))) return true;
    return false;
  }
};

// a b - c d
template <class T>
PartForms<T> difference(T a, T b, T c, T d, bool fused) {
  PartForms<T> p;
  p.add(a * b - c * d);
  p.add(a * b + (-c) * d);
  if (fused) {
    p.add(std::fma(a, b, -(c * d)));
    p.add(std::fma(a, b, (-c) * d));
    p.add(std::fma(-c, d, a * b));
  }
  return p;
}

// a b + c d
template <class T>
PartForms<T> sum(T a, T b, T c, T d, bool fused) {
  PartForms<T> p;
  p.add(a * b + c * d);
  if (fused) {
    p.add(std::fma(a, b, c * d));
    p.add(std::fma(c, d, a * b));
  }
  return p;
}

enum class Product { pack, perm, packConj };

template <class T>
struct ProductCase {
  Product product;
  Layout layout;
  std::int64_t n;
  const std::vector<T>* x;  // the first factor: pSrc1, or the _I forms' pSrc
  const std::vector<T>* y;  // the second: pSrc2, or pSrcDst (conjugated by MulPackConj)
  std::vector<PartForms<T>> want;
};

// Every element's allowed values, in the caller's register.
template <class T>
[[gnu::noinline]] VyxStatus productForms(ProductCase<T>& c) {
  const std::vector<T>& x = *c.x;
  const std::vector<T>& y = *c.y;
  const bool fused = c.product != Product::perm;
  c.want.assign(static_cast<std::size_t>(c.n), {});
  for (std::int64_t k = 0; k <= c.n / 2; ++k) {
    const Slot s = slotOf(c.layout, c.n, k);
    if (s.im < 0) {
      c.want[s.re].add(x[s.re] * y[s.re]);
      continue;
    }
    const T a = x[s.re], b = x[s.im], cr = y[s.re], d = y[s.im];
    if (c.product == Product::packConj) {
      // (a + ib)(c - id) = (ac + bd) + i(bc - ad), or the product of a + ib and the conjugate
      // c + i(-d) taken first, whose products round apart under a directed mode.
      c.want[s.re] = sum(a, cr, b, d, fused);
      c.want[s.re].add(difference(a, cr, b, -d, fused));
      c.want[s.im] = difference(b, cr, a, d, fused);
      c.want[s.im].add(sum(a, -d, b, cr, fused));
    } else {
      // (a + ib)(c + id) = (ac - bd) + i(ad + bc)
      c.want[s.re] = difference(a, cr, b, d, fused);
      c.want[s.im] = sum(a, d, b, cr, fused);
    }
  }
  return vyxStsOk;
}

template <class T>
struct ProductApi;
template <>
struct ProductApi<float> {
  static constexpr auto pack = vyxsMulPack_32f;
  static constexpr auto packI = vyxsMulPack_32f_I;
  static constexpr auto perm = vyxsMulPerm_32f;
  static constexpr auto permI = vyxsMulPerm_32f_I;
  static constexpr auto packConjI = vyxsMulPackConj_32f_I;
};
template <>
struct ProductApi<double> {
  static constexpr auto pack = vyxsMulPack_64f;
  static constexpr auto packI = vyxsMulPack_64f_I;
  static constexpr auto perm = vyxsMulPerm_64f;
  static constexpr auto permI = vyxsMulPerm_64f_I;
  static constexpr auto packConjI = vyxsMulPackConj_64f_I;
};

// The products' refusals: a null pointer before a bad length, nothing written.
template <class T>
void productRefusals(Input& in, const char* family) {
  using Api = ProductApi<T>;
  std::vector<T> buffer(4, T(1));
  T* p = buffer.data();
  const int nulled = in.index(3);  // which pointer is null, or none (a bad length)
  const bool nullFirst = nulled < 2;
  const int len = nullFirst && in.flip() ? static_cast<int>(in.range(1, 4)) : badLength(in);
  const T* a = nulled == 0 ? nullptr : p;
  T* b = nulled == 1 ? nullptr : p;
  const VyxStatus want = nullFirst ? vyxStsNullPointer : vyxStsBadSize;
  const VyxStatus got[] = {Api::pack(a, p, b, len),  Api::pack(p, a, b, len), Api::packI(a, b, len),
                           Api::perm(a, p, b, len),  Api::perm(p, a, b, len), Api::permI(a, b, len),
                           Api::packConjI(a, b, len)};
  for (VyxStatus s : got) require(s == want, "products: wrong refusal", family, s);
  require(std::all_of(buffer.begin(), buffer.end(), [](T v) { return v == T(1); }),
          "products: a refused call wrote", family);
}

// One product: the operation and form, the aliasing of the operands, the data, the register.
template <class T>
void productCase(Input& in, const char* family) {
  using Api = ProductApi<T>;
  if (in.index(8) == 0) return productRefusals<T>(in, family);
  // MulPack, MulPack_I, MulPerm, MulPerm_I, MulPackConj_I
  const int form = in.index(5);
  const Product product = form < 2 ? Product::pack : form < 4 ? Product::perm : Product::packConj;
  const bool inPlace = form == 1 || form == 3 || form == 4;
  // Out of place: three arrays, pDst = pSrc1, pDst = pSrc2, pSrc1 = pSrc2, all one; in place:
  // two arrays or one.
  const int aliasing = inPlace ? in.index(2) : in.index(5);
  const std::int64_t n = length(in);
  const std::uint32_t csr = callerRegister(in);
  const auto kind = static_cast<DataKind>(in.index(4));
  Noise noise(in.word());
  const std::size_t count = static_cast<std::size_t>(n);
  std::vector<T> x = floats<T>(noise, kind, count), y = floats<T>(noise, kind, count);
  const bool oneSource = inPlace ? aliasing == 1 : aliasing >= 3;
  if (oneSource) y = x;

  Placed<T> first(in, count), second(in, count), third(in, count);
  first.fillFrom(x.data());
  second.fillFrom(y.data());
  T* src1 = first.data();
  T* src2 = oneSource ? first.data() : second.data();
  T* dst = inPlace                          ? src2
           : aliasing == 0 || aliasing == 3 ? third.data()
           : aliasing == 1                  ? first.data()
                                            : src2;
  const int len = static_cast<int>(n);
  const std::uint32_t forbidden = kind == DataKind::special ? kForbidNone : kForbidTraps;
  const VyxStatus status = callUnder(csr, forbidden, family, [&] {
    switch (form) {
      case 0:
        return Api::pack(src1, src2, dst, len);
      case 1:
        return Api::packI(src1, src2, len);
      case 2:
        return Api::perm(src1, src2, dst, len);
      case 3:
        return Api::permI(src1, src2, len);
      default:
        return Api::packConjI(src1, src2, len);
    }
  });
  require(status == vyxStsOk, "products: status", family, status);
  require(first.intact() && second.intact() && third.intact(), "products: wrote outside", family,
          form);
  // Sources that are not the destination stay as they were.
  require(dst == src1 || first.holds(x.data()), "products: changed pSrc1", family, form);
  require(dst == src2 || oneSource || second.holds(y.data()), "products: changed pSrc2", family,
          form);

  ProductCase<T> c{product, product == Product::perm ? Layout::Perm : Layout::Pack, n, &x, &y, {}};
  VyxStatus ignored;
  underRegister(csr, ignored, [&] { return productForms(c); });
  for (std::size_t i = 0; i < count; ++i)
    require(c.want[i].holds(dst[i]), "products: element off the header's steps", family,
            static_cast<long long>(form * 10000 + i));
}

// The object argument of a transform's compute.
template <class F>
struct ObjectOf;
template <class R, class Src, class Dst, class Object, class Work>
struct ObjectOf<R (*)(Src, Dst, Object, Work)> {
  using type = Object;
};

// The convention behind the products: the product of the forward spectra of two signals is the
// spectrum of their circular convolution, and that of one with the conjugate of the other
// (MulPackConj) the spectrum of their circular correlation. Through the library's real DFT,
// scaled by 1/N on the way back, against long double sums.
template <class T>
void convolutionCase(Input& in, const char* family) {
  using Api = TransformApi<T>;
  using SpecPointer = typename ObjectOf<std::remove_cvref_t<decltype(Api::dftFwdR[0])>>::type;
  const auto product = static_cast<Product>(in.index(3));
  const bool perm = product == Product::perm;
  const int n = static_cast<int>(in.range(1, 300));
  Noise noise(in.word());
  const std::size_t count = static_cast<std::size_t>(n);
  const std::vector<T> x = floats<T>(noise, DataKind::unit, count);
  const std::vector<T> y = floats<T>(noise, DataKind::unit, count);

  int specBytes = 0, initBytes = 0, workBytes = 0;
  VyxStatus s =
      Api::dftSizeR(n, vyxScaleInvByN, vyxHintDefault, &specBytes, &initBytes, &workBytes);
  require(s == vyxStsOk, "convolution: DFT size query", family, s);
  std::vector<std::uint8_t> spec(specBytes), init(std::max(initBytes, 1)),
      work(std::max(workBytes, 1));
  s = Api::dftInitR(n, vyxScaleInvByN, vyxHintDefault, spec.data(), init.data());
  require(s == vyxStsOk, "convolution: DFT Init", family, s);
  const auto object = reinterpret_cast<SpecPointer>(spec.data());
  const int packing = static_cast<int>(perm ? Packing::Perm : Packing::Pack);
  std::vector<T> spectrumX(count), spectrumY(count), back(count + 2);
  require(Api::dftFwdR[packing](x.data(), spectrumX.data(), object, work.data()) == vyxStsOk &&
              Api::dftFwdR[packing](y.data(), spectrumY.data(), object, work.data()) == vyxStsOk,
          "convolution: forward DFT", family, n);
  // The product in place of the second spectrum.
  switch (product) {
    case Product::pack:
      s = ProductApi<T>::packI(spectrumX.data(), spectrumY.data(), n);
      break;
    case Product::perm:
      s = ProductApi<T>::permI(spectrumX.data(), spectrumY.data(), n);
      break;
    default:
      s = ProductApi<T>::packConjI(spectrumX.data(), spectrumY.data(), n);
  }
  require(s == vyxStsOk, "convolution: product", family, s);
  require(Api::dftInvR[packing](spectrumY.data(), back.data(), object, work.data()) == vyxStsOk,
          "convolution: inverse DFT", family, n);

  RmsError error;
  for (int m = 0; m < n; ++m) {
    long double want = 0;
    for (int j = 0; j < n; ++j)
      want += product == Product::packConj ? static_cast<long double>(x[(j + m) % n]) * y[j]
                                           : static_cast<long double>(x[j]) * y[(m - j + n) % n];
    error.add(back[m], want);
  }
  // Two forward transforms, the product and an inverse, each a few epsilon in RMS (up to 140 in
  // double precision at lengths with a prime factor from 17 to 149): a bin taken from the wrong
  // slot costs an error of order 1.
  require(error.relative() < 1024 * std::numeric_limits<T>::epsilon(),
          "convolution: not the circular convolution or correlation", family, n);
}

// ---- Full spectra from packed ones ----

template <class T>
struct ExpansionApi;
template <>
struct ExpansionApi<float> {
  using C = Vyx32fc;
  static VyxStatus call(Layout layout, bool inPlace, bool wide, const float* src, C* dst,
                        std::int64_t len) {
    const int n = static_cast<int>(len);
    switch (layout) {
      case Layout::Pack:
        return inPlace ? wide ? vyxsConjPack_32fc_I_L(dst, len) : vyxsConjPack_32fc_I(dst, n)
               : wide ? vyxsConjPack_32fc_L(src, dst, len)
                       : vyxsConjPack_32fc(src, dst, n);
      case Layout::Perm:
        return inPlace ? vyxsConjPerm_32fc_I(dst, n) : vyxsConjPerm_32fc(src, dst, n);
      default:
        return inPlace ? wide ? vyxsConjCcs_32fc_I_L(dst, len) : vyxsConjCcs_32fc_I(dst, n)
               : wide ? vyxsConjCcs_32fc_L(src, dst, len)
                       : vyxsConjCcs_32fc(src, dst, n);
    }
  }
};
template <>
struct ExpansionApi<double> {
  using C = Vyx64fc;
  static VyxStatus call(Layout layout, bool inPlace, bool wide, const double* src, C* dst,
                        std::int64_t len) {
    const int n = static_cast<int>(len);
    switch (layout) {
      case Layout::Pack:
        return inPlace ? wide ? vyxsConjPack_64fc_I_L(dst, len) : vyxsConjPack_64fc_I(dst, n)
               : wide ? vyxsConjPack_64fc_L(src, dst, len)
                       : vyxsConjPack_64fc(src, dst, n);
      case Layout::Perm:
        return inPlace ? vyxsConjPerm_64fc_I(dst, n) : vyxsConjPerm_64fc(src, dst, n);
      default:
        return inPlace ? wide ? vyxsConjCcs_64fc_I_L(dst, len) : vyxsConjCcs_64fc_I(dst, n)
               : wide ? vyxsConjCcs_64fc_L(src, dst, len)
                       : vyxsConjCcs_64fc(src, dst, n);
    }
  }
};

// ConjPack, ConjPerm and ConjCcs, every form, bit for bit over any bits.
template <class T>
void expansionCase(Input& in, const char* family) {
  using Api = ExpansionApi<T>;
  using C = typename Api::C;
  const auto layout = static_cast<Layout>(in.index(3));
  const bool inPlace = in.flip();
  const bool wide = layout != Layout::Perm && in.flip();
  const std::uint32_t csr = callerRegister(in);

  if (in.index(8) == 0) {
    // Refusals: a null pointer before a bad length, nothing written.
    const bool nullFirst = in.flip();
    std::int64_t len = wide ? badWideLength(in) : badLength(in);
    if (nullFirst && in.flip()) len = in.range(1, 4);
    std::vector<C> dst(4, C{1, 1});
    const std::vector<T> src(8, T(1));
    const bool nullSource = nullFirst && !inPlace && in.flip();
    const T* from = nullSource ? nullptr : src.data();
    C* to = nullFirst && !nullSource ? nullptr : dst.data();
    const VyxStatus s = callUnder(csr, kForbidAll, family,
                                  [&] { return Api::call(layout, inPlace, wide, from, to, len); });
    // With both pointers given the call was a bad length; otherwise one of them is null.
    require(s == (nullFirst ? vyxStsNullPointer : vyxStsBadSize), "expansion: wrong refusal",
            family, s);
    require(std::all_of(dst.begin(), dst.end(), [](C v) { return v.re == 1 && v.im == 1; }),
            "expansion: a refused call wrote", family);
    return;
  }

  const std::int64_t n = length(in);
  const std::size_t count = static_cast<std::size_t>(n);
  const std::size_t packed = static_cast<std::size_t>(packedLength(layout, n));
  const std::vector<std::uint8_t> bits = randomBytes(in.word(), 2 * count * sizeof(T));
  Placed<T> src(in, inPlace ? 1 : packed);
  Placed<C> dst(in, count);
  if (inPlace) {
    dst.fillFrom(bits.data());
  } else {
    src.fillFrom(bits.data());
  }
  const VyxStatus status = callUnder(csr, kForbidAll, family, [&] {
    return Api::call(layout, inPlace, wide, src.data(), dst.data(), n);
  });
  require(status == vyxStsOk, "expansion: status", family, status);
  require(src.intact() && dst.intact(), "expansion: wrote outside", family, n);
  require(inPlace || src.holds(bits.data()), "expansion: changed the source", family, n);

  // The header's rule: bins 0 to N/2 from their slots (+0.0 where Pack and Perm keep no
  // imaginary part), the bins above as conjugates of those below, their sign bit toggled.
  const T* packedBins = reinterpret_cast<const T*>(bits.data());
  std::vector<C> want(count);
  for (std::int64_t k = 0; k <= n / 2; ++k) {
    const Slot s = slotOf(layout, n, k);
    want[k].re = packedBins[s.re];
    want[k].im = s.im < 0 ? T(0) : packedBins[s.im];
  }
  for (std::int64_t k = 1; k <= (n - 1) / 2; ++k) {
    want[n - k].re = want[k].re;
    want[n - k].im = conjugated(want[k].im);
  }
  require(dst.holds(want.data()), "expansion: not the header's spectrum", family,
          static_cast<long long>(layout) * 100000 + n);
}

// ---- Complex parts and conjugates ----

template <class P>
struct PartsApi;
template <>
struct PartsApi<Vyx16s> {
  using C = Vyx16sc;
  static constexpr bool wide = false;
  static constexpr auto real = vyxsReal_16sc;
  static constexpr auto imag = vyxsImag_16sc;
  static constexpr auto split = vyxsCplxToReal_16sc;
  static constexpr auto join = vyxsRealToCplx_16s;
  static constexpr auto conj = vyxsConj_16sc;
  static constexpr auto conjI = vyxsConj_16sc_I;
  static constexpr auto conjFlip = vyxsConjFlip_16sc;
};
template <>
struct PartsApi<float> {
  using C = Vyx32fc;
  static constexpr bool wide = true;
  static constexpr auto real = vyxsReal_32fc;
  static constexpr auto imag = vyxsImag_32fc;
  static constexpr auto split = vyxsCplxToReal_32fc;
  static constexpr auto join = vyxsRealToCplx_32f;
  static constexpr auto conj = vyxsConj_32fc;
  static constexpr auto conjI = vyxsConj_32fc_I;
  static constexpr auto conjFlip = vyxsConjFlip_32fc;
  static constexpr auto splitL = vyxsCplxToReal_32fc_L;
  static constexpr auto joinL = vyxsRealToCplx_32f_L;
  static constexpr auto conjL = vyxsConj_32fc_L;
  static constexpr auto conjIL = vyxsConj_32fc_I_L;
};
template <>
struct PartsApi<double> {
  using C = Vyx64fc;
  static constexpr bool wide = true;
  static constexpr auto real = vyxsReal_64fc;
  static constexpr auto imag = vyxsImag_64fc;
  static constexpr auto split = vyxsCplxToReal_64fc;
  static constexpr auto join = vyxsRealToCplx_64f;
  static constexpr auto conj = vyxsConj_64fc;
  static constexpr auto conjI = vyxsConj_64fc_I;
  static constexpr auto conjFlip = vyxsConjFlip_64fc;
  static constexpr auto splitL = vyxsCplxToReal_64fc_L;
  static constexpr auto joinL = vyxsRealToCplx_64f_L;
  static constexpr auto conjL = vyxsConj_64fc_L;
  static constexpr auto conjIL = vyxsConj_64fc_I_L;
};

enum class PartsOp { real, imag, split, join, conj, conjInPlace, conjOnItself, conjFlip };

template <class P>
VyxStatus partsCall(PartsOp op, bool wide, const typename PartsApi<P>::C* src,
                    typename PartsApi<P>::C* dst, P* re, P* im, const P* srcRe, const P* srcIm,
                    std::int64_t len) {
  using Api = PartsApi<P>;
  const int n = static_cast<int>(len);
  if constexpr (Api::wide) {
    if (wide) {
      switch (op) {
        case PartsOp::split:
          return Api::splitL(src, re, im, len);
        case PartsOp::join:
          return Api::joinL(srcRe, srcIm, dst, len);
        case PartsOp::conj:
          return Api::conjL(src, dst, len);
        case PartsOp::conjOnItself:
          return Api::conjL(dst, dst, len);
        case PartsOp::conjInPlace:
          return Api::conjIL(dst, len);
        default:
          break;
      }
    }
  }
  switch (op) {
    case PartsOp::real:
      return Api::real(src, re, n);
    case PartsOp::imag:
      return Api::imag(src, im, n);
    case PartsOp::split:
      return Api::split(src, re, im, n);
    case PartsOp::join:
      return Api::join(srcRe, srcIm, dst, n);
    case PartsOp::conj:
      return Api::conj(src, dst, n);
    case PartsOp::conjOnItself:
      return Api::conj(dst, dst, n);
    case PartsOp::conjInPlace:
      return Api::conjI(dst, n);
    default:
      return Api::conjFlip(src, dst, n);
  }
}

// Whether an operation has an _L form.
bool hasWideForm(PartsOp op) {
  return op != PartsOp::real && op != PartsOp::imag && op != PartsOp::conjFlip;
}

// A refused call: a null pointer, a bad length or both; nothing written.
template <class P>
void partsRefusals(Input& in, PartsOp op, bool wide, std::uint32_t csr, const char* family) {
  using C = typename PartsApi<P>::C;
  std::vector<C> sources(4, C{1, 1}), results(4, C{1, 1});
  std::vector<P> re(4, P(1)), im(4, P(1));
  // 0: no null pointer (a bad length), 1: the source (RealToCplx and the in-place forms: pDst),
  // 2: a destination (RealToCplx: both parts).
  const int nulled = in.index(3);
  const bool badLen = nulled == 0 || in.flip();
  const std::int64_t len = !badLen ? in.range(1, 4) : wide ? badWideLength(in) : badLength(in);
  const bool join = op == PartsOp::join;
  const bool onItself = op == PartsOp::conjInPlace || op == PartsOp::conjOnItself;
  const C* src = sources.data();
  C* dst = results.data();
  P* dstRe = re.data();
  P* dstIm = im.data();
  const P* srcRe = re.data();
  const P* srcIm = im.data();
  if (nulled == 1) {
    if (join || onItself) {
      dst = nullptr;
    } else {
      src = nullptr;
    }
  } else if (nulled == 2) {
    switch (op) {
      case PartsOp::real:
        dstRe = nullptr;
        break;
      case PartsOp::imag:
        dstIm = nullptr;
        break;
      case PartsOp::split:
        (in.flip() ? dstRe : dstIm) = nullptr;
        break;
      case PartsOp::join:
        srcRe = srcIm = nullptr;
        break;
      default:
        dst = nullptr;
    }
  }
  // The pointers, then len; but the _L forms of the section test len first, and RealToCplx
  // tests pDst, then len, then that one part is given.
  const bool lenFirst = wide || (join && nulled == 2);
  const VyxStatus want = nulled == 0 || (badLen && lenFirst) ? vyxStsBadSize : vyxStsNullPointer;
  const VyxStatus s = callUnder(csr, kForbidAll, family, [&] {
    return partsCall<P>(op, wide, src, dst, dstRe, dstIm, srcRe, srcIm, len);
  });
  require(s == want, "parts: wrong refusal", family, static_cast<long long>(op) * 1000 - s);
  const auto untouched = [](C v) { return v.re == 1 && v.im == 1; };
  require(std::all_of(sources.begin(), sources.end(), untouched) &&
              std::all_of(results.begin(), results.end(), untouched) &&
              std::all_of(re.begin(), re.end(), [](P v) { return v == 1; }) &&
              std::all_of(im.begin(), im.end(), [](P v) { return v == 1; }),
          "parts: a refused call wrote", family, static_cast<long long>(op));
}

template <class P>
void partsCase(Input& in, const char* family) {
  using C = typename PartsApi<P>::C;
  const auto op = static_cast<PartsOp>(in.index(8));
  const bool wide = PartsApi<P>::wide && hasWideForm(op) && in.flip();
  const std::uint32_t csr = callerRegister(in);
  if (in.index(8) == 0) return partsRefusals<P>(in, op, wide, csr, family);

  const std::int64_t n = length(in);
  const std::size_t count = static_cast<std::size_t>(n);
  // A null part of RealToCplx: 0 both given, 1 the real part null, 2 the imaginary.
  const int nullPart = op == PartsOp::join ? in.index(3) : 0;
  const std::vector<std::uint8_t> bits = randomBytes(in.word(), 3 * count * sizeof(C));
  const auto* source = reinterpret_cast<const C*>(bits.data());
  const auto* sourceParts = reinterpret_cast<const P*>(bits.data() + count * sizeof(C));

  Placed<C> src(in, count), dst(in, count);
  Placed<P> re(in, count), im(in, count);
  src.fillFrom(source);
  const bool onItself = op == PartsOp::conjInPlace || op == PartsOp::conjOnItself;
  if (onItself) dst.fillFrom(source);
  if (op == PartsOp::join) {
    re.fillFrom(sourceParts);
    im.fillFrom(sourceParts + count);
  }
  const P* srcRe = nullPart == 1 ? nullptr : re.data();
  const P* srcIm = nullPart == 2 ? nullptr : im.data();
  const VyxStatus status = callUnder(csr, kForbidAll, family, [&] {
    return partsCall<P>(op, wide, src.data(), dst.data(), re.data(), im.data(), srcRe, srcIm, n);
  });
  require(status == vyxStsOk, "parts: status", family, status);
  require(src.intact() && dst.intact() && re.intact() && im.intact(), "parts: wrote outside",
          family, static_cast<long long>(op));
  require(src.holds(source), "parts: changed the source", family, static_cast<long long>(op));

  std::vector<C> wantComplex(count);
  std::vector<P> wantRe(count), wantIm(count);
  for (std::size_t i = 0; i < count; ++i) {
    wantRe[i] = source[i].re;
    wantIm[i] = source[i].im;
    if (op == PartsOp::join) {
      wantComplex[i].re = nullPart == 1 ? P(0) : sourceParts[i];
      wantComplex[i].im = nullPart == 2 ? P(0) : sourceParts[count + i];
    } else {
      const C& from = source[op == PartsOp::conjFlip ? count - 1 - i : i];
      wantComplex[i].re = from.re;
      wantComplex[i].im = conjugated(from.im);
    }
  }
  switch (op) {
    case PartsOp::real:
      require(re.holds(wantRe.data()), "parts: Real", family, n);
      break;
    case PartsOp::imag:
      require(im.holds(wantIm.data()), "parts: Imag", family, n);
      break;
    case PartsOp::split:
      require(re.holds(wantRe.data()) && im.holds(wantIm.data()), "parts: CplxToReal", family, n);
      break;
    default:
      require(dst.holds(wantComplex.data()), "parts: complex result", family,
              static_cast<long long>(op) * 100000 + n);
  }
}

// ---- Dot products ----

using Wide = __int128;

enum class Dot { s16f32, s16s32s32Sfs, s32Sfs, f32f64, f32f64L, f64L };
constexpr const char* kDotNames[] = {"DotProd_16s32f", "DotProd_16s32s32s_Sfs", "DotProd_32s_Sfs",
                                     "DotProd_32f64f", "DotProd_32f64f_L",      "DotProd_64f_L"};

// The dot products over raw operands, by form.
VyxStatus dotCall(Dot dot, const void* a, const void* b, std::int64_t len, void* result, int sf) {
  const int n = static_cast<int>(len);
  switch (dot) {
    case Dot::s16f32:
      return vyxsDotProd_16s32f(static_cast<const Vyx16s*>(a), static_cast<const Vyx16s*>(b), n,
                                static_cast<Vyx32f*>(result));
    case Dot::s16s32s32Sfs:
      return vyxsDotProd_16s32s32s_Sfs(static_cast<const Vyx16s*>(a), static_cast<const Vyx32s*>(b),
                                       n, static_cast<Vyx32s*>(result), sf);
    case Dot::s32Sfs:
      return vyxsDotProd_32s_Sfs(static_cast<const Vyx32s*>(a), static_cast<const Vyx32s*>(b), n,
                                 static_cast<Vyx32s*>(result), sf);
    case Dot::f32f64:
      return vyxsDotProd_32f64f(static_cast<const Vyx32f*>(a), static_cast<const Vyx32f*>(b), n,
                                static_cast<Vyx64f*>(result));
    case Dot::f32f64L:
      return vyxsDotProd_32f64f_L(static_cast<const Vyx32f*>(a), static_cast<const Vyx32f*>(b), len,
                                  static_cast<Vyx64f*>(result));
    default:
      return vyxsDotProd_64f_L(static_cast<const Vyx64f*>(a), static_cast<const Vyx64f*>(b), len,
                               static_cast<Vyx64f*>(result));
  }
}

// The bytes of one element of each operand and of the result.
struct DotShape {
  int a, b, result;
};
DotShape shapeOf(Dot dot) {
  switch (dot) {
    case Dot::s16f32:
      return {2, 2, 4};
    case Dot::s16s32s32Sfs:
      return {2, 4, 4};
    case Dot::s32Sfs:
      return {4, 4, 4};
    case Dot::f32f64:
    case Dot::f32f64L:
      return {4, 4, 8};
    default:
      return {8, 8, 8};
  }
}

// A scale factor: small, at the ends of the clamped range, or anywhere in int.
int scaleFactor(Input& in) {
  constexpr int kEnds[] = {-32, -31, 93, 94, INT_MIN, INT_MAX, 0, 1};
  switch (in.index(3)) {
    case 0:
      return static_cast<int>(in.range(-40, 100));
    case 1:
      return kEnds[in.index(8)];
    default:
      return static_cast<int>(in.range(INT_MIN, INT_MAX));
  }
}

void dotRefusals(Input& in, Dot dot, std::uint32_t csr, const char* family) {
  const bool wide = dot == Dot::f32f64L || dot == Dot::f64L;
  const int nulled = in.index(4);  // 0: none (a bad length), 1, 2: a source, 3: the result
  const std::int64_t len = nulled > 0 && in.flip() ? in.range(1, 4)
                           : wide                  ? badWideLength(in)
                                                   : badLength(in);
  const int sf = scaleFactor(in);
  std::uint64_t operands[4] = {1, 1, 1, 1}, result = 0x5A5A5A5A5A5A5A5Aull;
  const VyxStatus s = callUnder(csr, kForbidAll, family, [&] {
    return dotCall(dot, nulled == 1 ? nullptr : operands, nulled == 2 ? nullptr : operands, len,
                   nulled == 3 ? nullptr : &result, sf);
  });
  require(s == (nulled > 0 ? vyxStsNullPointer : vyxStsBadSize), "dot: wrong refusal", family, s);
  require(result == 0x5A5A5A5A5A5A5A5Aull, "dot: a refused call wrote", family);
}

void dotCase(Input& in) {
  const auto dot = static_cast<Dot>(in.index(6));
  const char* family = kDotNames[static_cast<int>(dot)];
  const std::uint32_t csr = callerRegister(in);
  if (in.index(8) == 0) return dotRefusals(in, dot, csr, family);
  const DotShape shape = shapeOf(dot);
  const std::int64_t n = length(in);
  const std::size_t count = static_cast<std::size_t>(n);
  const int sf = scaleFactor(in);
  Noise noise(in.word());

  // The operands: integers of amplitudes from small to the ends of their types, or floats.
  std::vector<std::uint8_t> a(count * shape.a), b(count * shape.b);
  const bool integer = dot <= Dot::s32Sfs;
  const long double amplitudes[] = {3, 1000, 32768, 2147483648.0L};
  const long double ampA = amplitudes[in.index(3)];
  const long double ampB = amplitudes[in.index(4)];
  const auto kind = static_cast<DataKind>(in.index(4));
  for (std::size_t i = 0; i < count; ++i) {
    auto put = [&](std::uint8_t* to, int bytes, long double amplitude) {
      if (integer) {
        const long double limit = bytes == 2 ? 32767 : 2147483647;
        const long double top = std::min(amplitude, limit + 1);
        const long double v =
            std::clamp<long double>(std::nearbyint(top * noise.next()), -limit - 1, limit);
        if (bytes == 2) {
          const auto w = static_cast<Vyx16s>(v);
          std::memcpy(to, &w, 2);
        } else {
          const auto w = static_cast<Vyx32s>(v);
          std::memcpy(to, &w, 4);
        }
      } else if (bytes == 4) {
        const float v = floatValue<float>(noise, kind);
        std::memcpy(to, &v, 4);
      } else {
        const double v = floatValue<double>(noise, kind);
        std::memcpy(to, &v, 8);
      }
    };
    put(a.data() + i * shape.a, shape.a, ampA);
    put(b.data() + i * shape.b, shape.b, ampB);
  }

  Placed<std::uint8_t> first(in, a.size(), shape.a), second(in, b.size(), shape.b);
  first.fillFrom(a.data());
  second.fillFrom(b.data());
  std::uint64_t result = 0;
  const bool ordinary = integer || kind != DataKind::special;
  const VyxStatus status = callUnder(csr, ordinary ? kForbidTraps : kForbidNone, family, [&] {
    return dotCall(dot, first.data(), second.data(), n, &result, sf);
  });
  require(status == vyxStsOk, "dot: status", family, status);
  require(first.intact() && second.intact() && first.holds(a.data()) && second.holds(b.data()),
          "dot: touched a source or beyond", family);

  // Under denormals-are-zero a denormal operand reads as a zero.
  const bool daz = (csr & kDenormalsAreZero) != 0;
  auto element = [&](const std::vector<std::uint8_t>& v, int bytes, std::size_t i,
                     bool isFloat) -> long double {
    const std::uint8_t* p = v.data() + i * bytes;
    if (isFloat) {
      const long double x = bytes == 4 ? valueOf<float>(p) : valueOf<double>(p);
      const long double smallest =
          bytes == 4 ? std::numeric_limits<float>::min() : std::numeric_limits<double>::min();
      return daz && std::fabs(x) < smallest ? 0 : x;
    }
    return bytes == 2 ? valueOf<Vyx16s>(p) : valueOf<Vyx32s>(p);
  };
  if (integer) {
    Wide exact = 0, magnitudes = 0;
    for (std::size_t i = 0; i < count; ++i) {
      const Wide p = static_cast<Wide>(element(a, shape.a, i, false)) *
                     static_cast<Wide>(element(b, shape.b, i, false));
      exact += p;
      magnitudes += p < 0 ? -p : p;
    }
    if (dot == Dot::s16f32) {
      // The exact sum (below 2^41, exact in long double) rounded once in the caller's mode.
      const float want = roundedTo<float>(static_cast<long double>(exact), modeOf(csr));
      require(sameBits(valueOf<float>(&result), want), "dot: not the exact sum rounded once",
              family, static_cast<long long>(exact));
      return;
    }
    // Products added in double to nearest, each product and each sum rounded: within
    // (n + 1) 2^-53 of the sum of their magnitudes; then scaled by 2^-scaleFactor, the factor
    // limited to -31 .. 93, and rounded to nearest with saturation.
    const int k = std::clamp(sf, -31, 93);
    const long double bound =
        static_cast<long double>(n + 1) * 0x1p-53L * static_cast<long double>(magnitudes) * 1.01L;
    const long double e = static_cast<long double>(exact);
    const long double got = valueOf<Vyx32s>(&result);
    require(roundsWithin<Vyx32s>(got, std::ldexp(e - bound, -k), std::ldexp(e + bound, -k)),
            "dot: scaled integer sum off", family, static_cast<long long>(got));
    return;
  }
  // Float sums in the caller's mode: within (n + 1) u of the sum of the magnitudes, u the
  // double's unit of a directed rounding; products of denormals flush under the flush modes.
  long double exact = 0, magnitudes = 0;
  bool special = false;
  const bool isDouble = shape.a == 8;
  for (std::size_t i = 0; i < count; ++i) {
    const long double p = element(a, shape.a, i, true) * element(b, shape.b, i, true);
    special = special || !std::isfinite(p);
    exact += p;
    magnitudes += std::fabs(p);
  }
  const double got = valueOf<double>(&result);
  if (special || !std::isfinite(magnitudes) || magnitudes > 1e300) {
    require(!std::isfinite(exact) || !std::isfinite(magnitudes) || magnitudes > 1e300 ||
                std::isfinite(got),
            "dot: not finite", family);
    return;
  }
  const long double bound = static_cast<long double>(n + 2) * 0x1p-52L * magnitudes +
                            (isDouble ? 0x1p-60L * magnitudes : 0) + n * 0x1p-1020L;
  require(std::fabs(got - exact) <= bound, "dot: float sum off its bound", family, n);

  // The order is fixed by the length alone: the same operands elsewhere give the same bits.
  Placed<std::uint8_t> otherFirst(in, a.size(), shape.a), otherSecond(in, b.size(), shape.b);
  otherFirst.fillFrom(a.data());
  otherSecond.fillFrom(b.data());
  std::uint64_t again = 0;
  callUnder(csr, kForbidNone, family,
            [&] { return dotCall(dot, otherFirst.data(), otherSecond.data(), n, &again, sf); });
  require(again == result, "dot: the result depends on where the operands lie", family, n);
}

// ---- Goertzel ----

enum class Goertz { s16, sc16, f32, f32L, fc32, fc32L, f64, f64L, fc64, fc64L };
constexpr const char* kGoertzNames[] = {
    "Goertz_16s_Sfs", "Goertz_16sc_Sfs", "Goertz_32f",   "Goertz_32f_L", "Goertz_32fc",
    "Goertz_32fc_L",  "Goertz_64f",      "Goertz_64f_L", "Goertz_64fc",  "Goertz_64fc_L"};

struct GoertzForm {
  bool complex;  // complex samples
  bool isDouble;
  bool integer;  // the 16-bit forms
  bool wide;
  // The worst error the header measured, relative to the sum of the magnitudes of the
  // samples, and whether the 1e-7 i terms of the single precision rotations add to it.
  double bound;
  bool lifted;
};
GoertzForm formOf(Goertz g) {
  switch (g) {
    case Goertz::s16:
      return {false, false, true, false, 6.2e-6, true};
    case Goertz::sc16:
      return {true, false, true, false, 6.2e-6, false};
    case Goertz::f32:
      return {false, false, false, false, 6.2e-6, true};
    case Goertz::f32L:
      return {false, false, false, true, 5.3e-8, false};
    case Goertz::fc32:
      return {true, false, false, false, 6.2e-6, false};
    case Goertz::fc32L:
      return {true, false, false, true, 5.3e-8, false};
    case Goertz::f64:
      return {false, true, false, false, 3.1e-8, false};
    case Goertz::f64L:
      return {false, true, false, true, 2.9e-13, false};
    case Goertz::fc64:
      return {true, true, false, false, 3.1e-8, false};
    default:
      return {true, true, false, true, 3.1e-8, false};
  }
}

// The frequency comes in both precisions, converted before the caller's register is loaded
// (under flush-to-zero a denormal would flush in the conversion).
VyxStatus goertzCall(Goertz g, const void* src, std::int64_t len, void* val, float f, double freq,
                     int sf) {
  const int n = static_cast<int>(len);
  switch (g) {
    case Goertz::s16:
      return vyxsGoertz_16s_Sfs(static_cast<const Vyx16s*>(src), n, static_cast<Vyx16sc*>(val), f,
                                sf);
    case Goertz::sc16:
      return vyxsGoertz_16sc_Sfs(static_cast<const Vyx16sc*>(src), n, static_cast<Vyx16sc*>(val), f,
                                 sf);
    case Goertz::f32:
      return vyxsGoertz_32f(static_cast<const Vyx32f*>(src), n, static_cast<Vyx32fc*>(val), f);
    case Goertz::f32L:
      return vyxsGoertz_32f_L(static_cast<const Vyx32f*>(src), len, static_cast<Vyx32fc*>(val), f);
    case Goertz::fc32:
      return vyxsGoertz_32fc(static_cast<const Vyx32fc*>(src), n, static_cast<Vyx32fc*>(val), f);
    case Goertz::fc32L:
      return vyxsGoertz_32fc_L(static_cast<const Vyx32fc*>(src), len, static_cast<Vyx32fc*>(val),
                               f);
    case Goertz::f64:
      return vyxsGoertz_64f(static_cast<const Vyx64f*>(src), n, static_cast<Vyx64fc*>(val), freq);
    case Goertz::f64L:
      return vyxsGoertz_64f_L(static_cast<const Vyx64f*>(src), len, static_cast<Vyx64fc*>(val),
                              freq);
    case Goertz::fc64:
      return vyxsGoertz_64fc(static_cast<const Vyx64fc*>(src), n, static_cast<Vyx64fc*>(val), freq);
    default:
      return vyxsGoertz_64fc_L(static_cast<const Vyx64fc*>(src), len, static_cast<Vyx64fc*>(val),
                               freq);
  }
}

// A relative frequency: anywhere in [0, 1), at the header's hard places, or outside.
double frequency(Input& in, bool isDouble) {
  const double inside[] = {0.0, -0.0, 0.5, 0.123, 1e-3, 1e-6, 1e-9, 0.4999, 0.5000001, 0.999999};
  const double outside[] = {1.0,
                            -1e-30,
                            -0.25,
                            2.0,
                            1e30,
                            -std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN()};
  switch (in.index(5)) {
    case 0:
      return inside[in.index(10)];
    case 1:
      return outside[in.index(8)];
    case 2:
      // Just below 1 in the form's precision.
      return isDouble ? std::nextafter(1.0, 0.0) : std::nextafter(1.0f, 0.0f);
    case 3: {
      // A denormal of the form's precision, of either sign.
      const double tiny = isDouble ? std::numeric_limits<double>::denorm_min() * in.range(1, 9)
                                   : std::numeric_limits<float>::denorm_min() * in.range(1, 9);
      return in.flip() ? -tiny : tiny;
    }
    default:
      return static_cast<double>(in.word()) * 0x1p-32;
  }
}

void goertzCase(Input& in) {
  const auto g = static_cast<Goertz>(in.index(10));
  const char* family = kGoertzNames[static_cast<int>(g)];
  const GoertzForm form = formOf(g);
  const std::uint32_t csr = callerRegister(in);
  double freq = frequency(in, form.isDouble);
  const auto singleFreq = static_cast<float>(freq);
  if (!form.isDouble) freq = singleFreq;
  const bool outOfRange = freq < 0 || freq >= 1;
  // Under denormals-are-zero a negative denormal frequency may read as -0.0, inside the range.
  const bool readsAsZero = (csr & kDenormalsAreZero) != 0 && freq < 0 &&
                           -freq < (form.isDouble ? std::numeric_limits<double>::min()
                                                  : std::numeric_limits<float>::min());
  const int sf = form.integer ? scaleFactor(in) : 0;
  const int partBytes = form.integer ? 2 : form.isDouble ? 8 : 4;
  const int sampleBytes = partBytes * (form.complex ? 2 : 1);

  if (in.index(8) == 0) {
    // Refusals: the pointers, then len, then the frequency; *pVal untouched.
    const int nulled = in.index(3);  // 0: none, 1: pSrc, 2: pVal
    const std::int64_t len = in.flip()   ? in.range(1, 4)
                             : form.wide ? badWideLength(in)
                                         : badLength(in);
    alignas(8) std::uint8_t samples[64] = {};
    std::uint64_t val[2] = {0x5A5A5A5A5A5A5A5Aull, 0x5A5A5A5A5A5A5A5Aull};
    const VyxStatus s = callUnder(csr, kForbidNone, family, [&] {
      return goertzCall(g, nulled == 1 ? nullptr : samples, len, nulled == 2 ? nullptr : val,
                        singleFreq, freq, sf);
    });
    const VyxStatus want = nulled > 0   ? vyxStsNullPointer
                           : len < 1    ? vyxStsBadSize
                           : outOfRange ? vyxStsRelFreqOutOfRange
                                        : vyxStsOk;
    require(s == want || (readsAsZero && want == vyxStsRelFreqOutOfRange && s == vyxStsOk),
            "Goertzel: wrong status", family, s);
    require(s == vyxStsOk || (val[0] == 0x5A5A5A5A5A5A5A5Aull && val[1] == val[0]),
            "Goertzel: a refused call wrote", family);
    return;
  }

  const std::int64_t n = length(in);
  const std::size_t count = static_cast<std::size_t>(n);
  Noise noise(in.word());
  const double amplitude = form.integer ? std::ldexp(1.0, static_cast<int>(in.range(0, 15))) : 1;
  std::vector<std::uint8_t> bytes(count * sampleBytes);
  std::vector<std::complex<long double>> samples(count);
  for (std::size_t i = 0; i < count; ++i) {
    long double parts[2] = {0, 0};
    for (int p = 0; p < (form.complex ? 2 : 1); ++p) {
      std::uint8_t* to = bytes.data() + i * sampleBytes + p * partBytes;
      if (form.integer) {
        const auto v = static_cast<Vyx16s>(
            std::clamp(std::nearbyint(amplitude * noise.next()), -32768.0, 32767.0));
        std::memcpy(to, &v, 2);
        parts[p] = v;
      } else if (form.isDouble) {
        const double v = noise.next();
        std::memcpy(to, &v, 8);
        parts[p] = v;
      } else {
        const auto v = static_cast<float>(noise.next());
        std::memcpy(to, &v, 4);
        parts[p] = v;
      }
    }
    samples[i] = {parts[0], parts[1]};
  }
  Placed<std::uint8_t> src(in, bytes.size(), partBytes),
      val(in, 2 * static_cast<std::size_t>(partBytes), partBytes);
  src.fillFrom(bytes.data());
  const VyxStatus status =
      callUnder(csr, std::isnan(freq) ? kForbidNone : kForbidTraps, family,
                [&] { return goertzCall(g, src.data(), n, val.data(), singleFreq, freq, sf); });
  require(status == (outOfRange ? vyxStsRelFreqOutOfRange : vyxStsOk) ||
              (readsAsZero && status == vyxStsOk),
          "Goertzel: status", family, status);
  require(src.intact() && val.intact() && src.holds(bytes.data()),
          "Goertzel: touched the source or beyond", family);
  if (status != vyxStsOk) return;

  long double got[2];
  for (int p = 0; p < 2; ++p) {
    const std::uint8_t* from = val.data() + p * partBytes;
    got[p] = form.integer    ? valueOf<Vyx16s>(from)
             : form.isDouble ? valueOf<double>(from)
                             : valueOf<float>(from);
  }
  if (std::isnan(freq)) {
    const bool nan = form.integer ? got[0] == 32767 && got[1] == 32767
                                  : std::isnan(got[0]) && std::isnan(got[1]);
    require(nan, "Goertzel: a NaN frequency does not give NaN", family);
    return;
  }
  // The bin by a direct sum in long double, the phase of each sample reduced to a turn first.
  const long double pi2 = 6.283185307179586476925286766559L;
  std::complex<long double> want = 0;
  long double magnitudes = 0;
  for (std::size_t i = 0; i < count; ++i) {
    long double turns = static_cast<long double>(freq) * i;
    turns -= std::floor(turns);
    want += samples[i] * std::complex<long double>(std::cos(pi2 * turns), -std::sin(pi2 * turns));
    magnitudes += std::abs(samples[i]);
  }
  // Twice the header's worst measure (taken on a million samples; short ones stay well within),
  // plus the 1e-7 i terms of the real single precision forms and the rounding of a single
  // precision result.
  const long double lifted = form.lifted ? 1.01e-7L * n : 0;
  const long double bound = magnitudes * (2 * form.bound + (form.isDouble ? 0 : 0x1p-23)) + lifted;
  if (form.integer) {
    // 2^-scaleFactor past 2^+-300 saturates, or gives zero, as it does at 2^+-300.
    const int k = std::clamp(sf, -300, 300);
    require(roundsWithin<Vyx16s>(got[0], std::ldexp(want.real() - bound, -k),
                                 std::ldexp(want.real() + bound, -k)) &&
                roundsWithin<Vyx16s>(got[1], std::ldexp(want.imag() - bound, -k),
                                     std::ldexp(want.imag() + bound, -k)),
            "Goertzel: scaled bin off", family, static_cast<long long>(got[0]));
    return;
  }
  require(std::fabs(got[0] - want.real()) <= bound && std::fabs(got[1] - want.imag()) <= bound,
          "Goertzel: bin off its bound", family, n);
}

// ---- PatternMatch ----

// The buffer the header states: ((32 patternLen + srcLen + 64) patternSize + 63) rounded down
// to a multiple of 64.
Wide patternBuffer(int srcLen, int patternLen, int patternSize) {
  const Wide bytes = (32 * Wide(patternLen) + srcLen + 64) * patternSize + 63;
  return bytes / 64 * 64;
}

// An int anywhere, or at its ends.
int anyInt(Input& in) {
  constexpr int kEnds[] = {INT_MIN, INT_MIN + 1, -1, 0, INT_MAX};
  return in.flip() ? kEnds[in.index(5)] : static_cast<int>(in.range(INT_MIN, INT_MAX));
}

void patternSizeQuery(Input& in, std::uint32_t csr) {
  const char* family = "PatternMatchGetBufferSize";
  const int srcLen = in.flip() ? static_cast<int>(in.range(1, 100000)) : anyInt(in);
  const int patternLen = in.flip() ? static_cast<int>(in.range(1, 100000)) : anyInt(in);
  const int patternSize = in.flip() ? static_cast<int>(in.range(1, 65535)) : anyInt(in);
  constexpr int kHints[] = {0, 1, 2, 3, -1, INT_MIN};
  const int hint = kHints[in.index(6)];
  const bool nullSize = in.index(8) == 0;
  int size = -7;
  const VyxStatus s = callUnder(csr, kForbidAll, family, [&] {
    return vyxsPatternMatchGetBufferSize(srcLen, patternLen, patternSize,
                                         static_cast<VyxsAlgHint>(hint),
                                         nullSize ? nullptr : &size);
  });
  const bool badSize = patternLen < 1 || srcLen < 1 || patternSize < 1 || patternSize > 65535 ||
                       patternBuffer(srcLen, patternLen, patternSize) > INT_MAX;
  const VyxStatus want = nullSize                           ? vyxStsNullPointer
                         : badSize                          ? vyxStsBadSize
                         : static_cast<unsigned>(hint) > 2u ? vyxStsBadArg
                                                            : vyxStsOk;
  require(s == want, "wrong status", family, s);
  if (want == vyxStsOk) {
    require(size == static_cast<int>(patternBuffer(srcLen, patternLen, patternSize)),
            "not the stated size", family, size);
  } else {
    require(size == -7, "a refused query wrote", family, size);
  }
}

void patternCase(Input& in) {
  const char* family = "PatternMatch_8u16u";
  const std::uint32_t csr = callerRegister(in);
  if (in.flip()) return patternSizeQuery(in, csr);

  const bool wideSize = in.index(8) == 0;  // past 8191 bytes, where counts saturate
  const int patternSize = static_cast<int>(wideSize ? in.range(8000, 9000) : in.range(1, 100));
  const int srcLen = static_cast<int>(in.range(1, wideSize ? 3 : 40));
  const int patternLen = static_cast<int>(in.range(1, wideSize ? 3 : 20));
  const int srcStep = static_cast<int>(in.range(1, patternSize + 16));
  const int patternStep = static_cast<int>(in.range(1, patternSize + 16));
  constexpr VyxsAlgHint kHints[] = {vyxHintDefault, vyxHintFast, vyxHintPrecise};
  const VyxsAlgHint hint = kHints[in.index(3)];
  // Refusals after the pointers: which argument goes bad (0: none).
  const int bad = in.index(8) == 0 ? 1 + in.index(6) : 0;

  int bufferBytes = 0;
  require(vyxsPatternMatchGetBufferSize(srcLen, patternLen, patternSize, hint, &bufferBytes) ==
              vyxStsOk,
          "size query refused a valid call", family);
  const std::size_t srcBytes = static_cast<std::size_t>(srcLen - 1) * srcStep + patternSize;
  const std::size_t patternBytes =
      static_cast<std::size_t>(patternLen - 1) * patternStep + patternSize;
  const std::uint64_t seed = in.word();
  // Patterns of random bits, or a bit or so from the source, or from its complement (counts
  // that saturate where patterns are long).
  std::vector<std::uint8_t> srcBits = randomBytes(seed, srcBytes);
  std::vector<std::uint8_t> patternBits = randomBytes(seed + 1, patternBytes);
  const int likeness = in.index(3);
  if (likeness > 0)
    for (std::size_t i = 0; i < patternBytes; ++i)
      patternBits[i] = static_cast<std::uint8_t>(
          (likeness == 2 ? ~srcBits[i % srcBytes] : srcBits[i % srcBytes]) ^ (patternBits[i] & 1));
  Placed<std::uint8_t> src(in, srcBytes), pattern(in, patternBytes);
  Placed<Vyx16u> dst(in, static_cast<std::size_t>(srcLen) * patternLen);
  Placed<std::uint8_t> buffer(in, static_cast<std::size_t>(bufferBytes));
  src.fillFrom(srcBits.data());
  pattern.fillFrom(patternBits.data());
  std::vector<std::uint8_t> dstBefore(dst.bytes());
  std::memcpy(dstBefore.data(), dst.data(), dst.bytes());

  int args[] = {srcStep, srcLen, patternStep, patternLen, patternSize};
  int callHint = hint;
  VyxStatus want = vyxStsOk;
  switch (bad) {
    case 1:
      args[2] = static_cast<int>(in.range(INT_MIN, 0));  // patternStep
      want = vyxStsBadStep;
      break;
    case 2:
      args[0] = static_cast<int>(in.range(INT_MIN, 0));  // srcStep
      want = vyxStsBadStep;
      break;
    case 3:
      args[3] = static_cast<int>(in.range(INT_MIN, 0));  // patternLen
      want = vyxStsBadSize;
      break;
    case 4:
      args[1] = static_cast<int>(in.range(INT_MIN, 0));  // srcLen
      want = vyxStsBadSize;
      break;
    case 5:
      args[4] = in.flip() ? static_cast<int>(in.range(INT_MIN, 0))
                          : static_cast<int>(in.range(65536, INT_MAX));
      want = vyxStsBadSize;
      break;
    case 6:
      callHint = in.flip() ? 3 : -1;
      want = vyxStsBadArg;
      break;
    default:
      break;
  }
  // Now and then the later checks fail too, which must not show: a bad step before a bad size,
  // a bad size before a bad hint.
  if (bad > 0 && bad < 6 && in.flip()) {
    if (bad <= 2) args[1 + 2 * in.index(2)] = 0;  // srcLen or patternLen
    callHint = -1;
  }
  const VyxStatus status = callUnder(csr, kForbidAll, family, [&] {
    return vyxsPatternMatch_8u16u(src.data(), args[0], args[1], pattern.data(), args[2], args[3],
                                  args[4], dst.data(), static_cast<VyxsAlgHint>(callHint),
                                  buffer.data());
  });
  require(status == want, "wrong status", family, status * 10 - bad);
  require(src.intact() && pattern.intact() && dst.intact() && buffer.intact(), "wrote outside",
          family, bad);
  require(src.holds(srcBits.data()) && pattern.holds(patternBits.data()), "changed a source",
          family);
  if (want != vyxStsOk) {
    require(dst.holds(dstBefore.data()), "a refused call wrote", family, bad);
    return;
  }
  for (int p = 0; p < patternLen; ++p)
    for (int s = 0; s < srcLen; ++s) {
      long long differ = 0;
      for (int i = 0; i < patternSize; ++i)
        differ += std::popcount(
            static_cast<unsigned>(srcBits[static_cast<std::size_t>(s) * srcStep + i] ^
                                  patternBits[static_cast<std::size_t>(p) * patternStep + i]));
      const auto want16 = static_cast<Vyx16u>(std::min<long long>(differ, 65535));
      require(dst.data()[static_cast<std::size_t>(p) * srcLen + s] == want16,
              "not the count of differing bits", family, differ);
    }
  // A null pointer comes first of all.
  const VyxStatus nulled = vyxsPatternMatch_8u16u(nullptr, -1, -1, pattern.data(), -1, -1, -1,
                                                  dst.data(), hint, buffer.data());
  require(nulled == vyxStsNullPointer, "a null source not refused first", family, nulled);
}

}  // namespace

void run(Input& in) {
  switch (in.index(12)) {
    case 0:
      return productCase<float>(in, "products 32f");
    case 1:
      return productCase<double>(in, "products 64f");
    case 2:
      return in.flip() ? convolutionCase<float>(in, "convolution 32f")
                       : convolutionCase<double>(in, "convolution 64f");
    case 3:
      return expansionCase<float>(in, "expansion 32fc");
    case 4:
      return expansionCase<double>(in, "expansion 64fc");
    case 5:
      return partsCase<Vyx16s>(in, "parts 16sc");
    case 6:
      return partsCase<float>(in, "parts 32fc");
    case 7:
      return partsCase<double>(in, "parts 64fc");
    case 8:
      return dotCase(in);
    case 9:
    case 10:
      return goertzCase(in);
    default:
      return patternCase(in);
  }
}

}  // namespace vyx::fuzz
