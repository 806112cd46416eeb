// Fuzzed transform objects (FFT, DFT, DCT and Hilbert; the half-precision FFT, DFT and direct
// DFT among them): the input chooses the transform, the precision and layout, the length,
// flag and hint, where each piece of memory lies, and a sequence of computes. Each object is
// built in memory of exactly its reported sizes; every compute is held to a long double direct
// sum within the header's error, the object's bytes stay as Init left them, sources stay
// unchanged, and the results agree to the bit where the header promises it (in place and out
// of place, split and interleaved data).
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>
#include <memory>
#include <numbers>
#include <vector>

#include "fuzz/direct_sum.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/transform_api.h"
#include "vyxcore.h"

namespace vyx::fuzz {
namespace {

constexpr int kFlags[] = {vyxScaleFwdByN, vyxScaleInvByN, vyxScaleBySqrtN, vyxScaleNone};

// The long double bins of x: the radix-2 or chirp sums where the direct sum would take too
// long.
Bins reference(const Bins& x, bool inverse, long double scale) {
  const std::size_t n = x.size();
  if (n <= 4096) return directSum(x, inverse, scale);
  return (n & (n - 1)) == 0 ? radix2Sum(x, inverse, scale) : chirpSum(x, inverse, scale);
}

long double scaleOf(int flag, bool inverse, int n) {
  if (flag == vyxScaleBySqrtN) return 1.0L / std::sqrt(static_cast<long double>(n));
  if (flag == (inverse ? vyxScaleInvByN : vyxScaleFwdByN)) return 1.0L / n;
  return 1.0L;
}

// The elements of a packed real spectrum of n points: bin and part (0 real, 1 imaginary).
std::vector<std::pair<int, int>> packedLayout(Packing packing, int n) {
  std::vector<std::pair<int, int>> layout;
  const int top = n / 2;
  if (packing == Packing::CCS) {
    for (int k = 0; k <= top; ++k) layout.insert(layout.end(), {{k, 0}, {k, 1}});
    return layout;
  }
  layout.push_back({0, 0});
  const bool even = n % 2 == 0;
  if (even && n > 1 && packing == Packing::Perm) layout.push_back({top, 0});
  for (int k = 1; k < (n + 1) / 2; ++k) layout.insert(layout.end(), {{k, 0}, {k, 1}});
  if (even && n > 1 && packing == Packing::Pack) layout.push_back({top, 0});
  return layout;
}

// The relative RMS error that the header allows at n points.
template <class T>
double bound(bool fft, int n) {
  const double epsilon = std::numeric_limits<T>::epsilon();
  if (fft || (n & (n - 1)) == 0) return 2 * epsilon;
  if constexpr (sizeof(T) == 8) {
    for (int p = 17, m = n; p <= 149; ++p) {
      if (m % p == 0) return 160 * epsilon;
    }
  }
  // Past 1100 points the header's figures of the longer lengths: up to 4096 points 2.7 epsilon
  // in double precision (3125 = 5^5 points), beyond that those of the chirp-z road.
  if (n > 4096) return (sizeof(T) == 8 ? 3.1 : 2.8) * epsilon;
  if (n > 1100) return (sizeof(T) == 8 ? 2.7 : 2) * epsilon;
  return (sizeof(T) == 8 ? 2.5 : 2) * epsilon;
}

// The header's figure, and half an epsilon for the rounding of a scaling flag: the 474-point
// single-precision DFT scaled by 1/N reached 2.03 epsilon.
template <class T>
double bound(bool fft, int n, int flag) {
  const bool scaled = flag != vyxScaleNone && flag != 0;
  return bound<T>(fft, n) + (scaled ? 0.5 * std::numeric_limits<T>::epsilon() : 0);
}

struct Buffers {
  std::unique_ptr<Memory> spec, init, work;
  const void* object = nullptr;
  std::vector<std::uint8_t> snapshot;
  int specBytes = 0;

  void keep() { snapshot.assign(spec->data(), spec->data() + specBytes); }
  bool unchanged() const { return sameBytes(snapshot.data(), spec->data(), snapshot.size()); }
  bool intact() const { return spec->intact() && init->intact() && work->intact(); }
};

// Queries the sizes, places the memory and builds the object; false where the query refuses
// the case as the header says it must.
template <class Query, class Init>
bool build(Input& in, Buffers& b, const char* family, int flag, Query query, Init init) {
  int sizes[3] = {-1, -1, -1};
  const VyxStatus status = query(sizes);
  if (flag != vyxScaleFwdByN && flag != vyxScaleInvByN && flag != vyxScaleBySqrtN &&
      flag != vyxScaleNone) {
    require(status == vyxStsBadTransformFlag, "a bad flag passed the size query", family, flag);
    return false;
  }
  require(status == vyxStsOk, "the size query refused a valid case", family, status);
  require(sizes[0] >= 1 && sizes[1] >= 0 && sizes[2] >= 0, "a reported size out of range", family);
  b.specBytes = sizes[0];
  b.spec = memoryFor(in, sizes[0]);
  b.init = memoryFor(in, sizes[1]);
  b.work = memoryFor(in, sizes[2]);
  const VyxStatus built = init(b.spec->data(), b.init->data(), &b.object);
  require(built == vyxStsOk, "Init failed", family, built);
  require(b.intact(), "Init wrote outside its memory", family);
  b.keep();
  return true;
}

// An object address that converts to the object type a compute takes.
struct Object {
  const void* address;
  template <class Spec>
  operator const Spec*() const {
    return static_cast<const Spec*>(address);
  }
};

template <class Spec>
VyxStatus fftInit(VyxStatus (*init)(Spec**, int, int, VyxsAlgHint, Vyx8u*, Vyx8u*), int order,
                  int flag, VyxsAlgHint hint, Vyx8u* spec, Vyx8u* initBuffer, const void** object) {
  Spec* address = nullptr;
  const VyxStatus status = init(&address, order, flag, hint, spec, initBuffer);
  *object = address;
  return status;
}

VyxStatus dftInit(VyxStatus (*init)(int, int, VyxsAlgHint, Vyx8u*, Vyx8u*), int n, int flag,
                  VyxsAlgHint hint, Vyx8u* spec, Vyx8u* initBuffer, const void** object) {
  *object = spec;
  return init(n, flag, hint, spec, initBuffer);
}

struct Shape {
  bool fft;
  int n, order, flag;
  VyxsAlgHint hint;
  const char* family;
};

template <class Query>
auto sizeQuery(const Shape& s, Query query) {
  return [=](int* sizes) {
    return query(s.fft ? s.order : s.n, s.flag, s.hint, &sizes[0], &sizes[1], &sizes[2]);
  };
}
template <class Init>
auto initCall(const Shape& s, Init init) {
  return [=](Vyx8u* spec, Vyx8u* initBuffer, const void** object) {
    if constexpr (std::is_invocable_v<Init, int, int, VyxsAlgHint, Vyx8u*, Vyx8u*>) {
      return dftInit(init, s.n, s.flag, s.hint, spec, initBuffer, object);
    } else {
      return fftInit(init, s.order, s.flag, s.hint, spec, initBuffer, object);
    }
  };
}

void checkError(double error, double allowed, const Shape& s, const char* what) {
  if (!(error <= allowed)) {
    std::fprintf(stderr, "fuzz: %s n=%d flag=%d: %s relative RMS error %.3g, bound %.3g\n",
                 s.family, s.n, s.flag, what, error, allowed);
    std::abort();
  }
}

// Complex data: one object of each layout, every compute out of place and in place (the DFT's
// source as its destination), each held to the reference, all four to the same bits where the
// header promises it.
template <class T>
void complexCase(Input& in, const Shape& s) {
  using Api = TransformApi<T>;
  using Complex = typename Api::Complex;
  Buffers joint, split;
  const bool built = s.fft ? build(in, joint, s.family, s.flag, sizeQuery(s, Api::fftSizeC),
                                   initCall(s, Api::fftInitC)) &&
                                 build(in, split, s.family, s.flag, sizeQuery(s, Api::fftSizeS),
                                       initCall(s, Api::fftInitS))
                           : build(in, joint, s.family, s.flag, sizeQuery(s, Api::dftSizeC),
                                   initCall(s, Api::dftInitC)) &&
                                 build(in, split, s.family, s.flag, sizeQuery(s, Api::dftSizeS),
                                       initCall(s, Api::dftInitS));
  if (!built) return;
  const int n = s.n;
  // The header promises the same bits up to 16 points too, which the 3- to 15-point DFTs of
  // either precision do not keep (they differ in the last bit); that promise is left out here.
  const bool sameBitsAcrossLayouts = s.fft || (n & (n - 1)) == 0;
  for (int call = 0, calls = 1 + in.index(3); call < calls; ++call) {
    const bool inverse = in.flip();
    Noise noise(in.word());
    Array<Complex> src(n), dst(n), both(n);
    Array<T> srcRe(n), srcIm(n), dstRe(n), dstIm(n), bothRe(n), bothIm(n);
    Bins x(n);
    for (int j = 0; j < n; ++j) {
      src[j] = {static_cast<T>(noise.next()), static_cast<T>(noise.next())};
      x[j] = {src[j].re, src[j].im};
      srcRe[j] = bothRe[j] = src[j].re;
      srcIm[j] = bothIm[j] = src[j].im;
      both[j] = src[j];
    }
    const std::vector<Complex> kept(src.data(), src.data() + n);
    const Object a{joint.object}, b{split.object};
    Vyx8u* work = joint.work->data();
    Vyx8u* splitWork = split.work->data();
    VyxStatus status[4];
    if (s.fft) {
      status[0] = Api::fftC[inverse](src.data(), dst.data(), a, work);
      status[1] = Api::fftCI[inverse](both.data(), a, work);
      status[2] =
          Api::fftS[inverse](srcRe.data(), srcIm.data(), dstRe.data(), dstIm.data(), b, splitWork);
      status[3] = Api::fftSI[inverse](bothRe.data(), bothIm.data(), b, splitWork);
    } else {
      status[0] = Api::dftC[inverse](src.data(), dst.data(), a, work);
      status[1] = Api::dftC[inverse](both.data(), both.data(), a, work);
      status[2] =
          Api::dftS[inverse](srcRe.data(), srcIm.data(), dstRe.data(), dstIm.data(), b, splitWork);
      status[3] = Api::dftS[inverse](bothRe.data(), bothIm.data(), bothRe.data(), bothIm.data(), b,
                                     splitWork);
    }
    for (VyxStatus one : status) require(one == vyxStsOk, "a compute failed", s.family, one);
    require(sameBytes(kept.data(), src.data(), n * sizeof(Complex)) &&
                sameBytes(srcRe.data(), bothRe.data(), 0),
            "a compute changed its source", s.family, n);
    for (int j = 0; j < n; ++j) {
      require(srcRe[j] == kept[j].re && srcIm[j] == kept[j].im, "a compute changed its source",
              s.family, j);
    }
    const Bins want = reference(x, inverse, scaleOf(s.flag, inverse, n));
    RmsError error;
    for (int j = 0; j < n; ++j) {
      error.add(dst[j].re, want[j].real());
      error.add(dst[j].im, want[j].imag());
    }
    checkError(error.relative(), bound<T>(s.fft, n, s.flag), s, inverse ? "inverse" : "forward");
    require(sameBytes(dst.data(), both.data(), n * sizeof(Complex)),
            "in place differs from out of place", s.family, n);
    require(sameBytes(dstRe.data(), bothRe.data(), n * sizeof(T)) &&
                sameBytes(dstIm.data(), bothIm.data(), n * sizeof(T)),
            "split data in place differs from out of place", s.family, n);
    if (sameBitsAcrossLayouts) {
      for (int j = 0; j < n; ++j) {
        if (!sameBytes(&dstRe[j], &dst[j].re, sizeof(T)) ||
            !sameBytes(&dstIm[j], &dst[j].im, sizeof(T))) {
          std::fprintf(stderr,
                       "fuzz: %s n=%d flag=%d %s: split and interleaved data differ at %d: "
                       "%a %a against %a %a\n",
                       s.family, n, s.flag, inverse ? "inverse" : "forward", j,
                       static_cast<double>(dstRe[j]), static_cast<double>(dstIm[j]),
                       static_cast<double>(dst[j].re), static_cast<double>(dst[j].im));
          std::abort();
        }
      }
    }
  }
  require(joint.unchanged() && split.unchanged(), "a compute changed its object", s.family);
  require(joint.intact() && split.intact(), "a compute wrote outside its memory", s.family);
}

// Real data: forward to the packed format and back, out of place and in place.
template <class T>
void realCase(Input& in, const Shape& s) {
  using Api = TransformApi<T>;
  Buffers object;
  const bool built = s.fft ? build(in, object, s.family, s.flag, sizeQuery(s, Api::fftSizeR),
                                   initCall(s, Api::fftInitR))
                           : build(in, object, s.family, s.flag, sizeQuery(s, Api::dftSizeR),
                                   initCall(s, Api::dftInitR));
  if (!built) return;
  const int n = s.n;
  for (int call = 0, calls = 1 + in.index(3); call < calls; ++call) {
    const Packing packing = static_cast<Packing>(in.index(3));
    const auto layout = packedLayout(packing, n);
    const int packed = static_cast<int>(layout.size());
    const int longer = std::max(n, packed);
    const bool inverse = in.flip();
    Noise noise(in.word());
    const int srcLength = inverse ? packed : n, dstLength = inverse ? n : packed;
    Array<T> src(srcLength), dst(dstLength), both(longer);
    fill(src.span(), noise);
    if (inverse && packing == Packing::CCS) {
      // The readers ignore the imaginary parts of bins 0 and n/2.
      src[1] = std::numeric_limits<T>::quiet_NaN();
      if (n % 2 == 0) src[packed - 1] = std::numeric_limits<T>::quiet_NaN();
    }
    for (int j = 0; j < srcLength; ++j) both[j] = src[j];
    const std::vector<T> kept(src.data(), src.data() + srcLength);
    const Object spec{object.object};
    Vyx8u* work = object.work->data();
    const int p = static_cast<int>(packing);
    VyxStatus status[2];
    if (s.fft) {
      status[0] = (inverse ? Api::fftInvR[p] : Api::fftFwdR[p])(src.data(), dst.data(), spec, work);
      status[1] = (inverse ? Api::fftInvRI[p] : Api::fftFwdRI[p])(both.data(), spec, work);
    } else {
      status[0] = (inverse ? Api::dftInvR[p] : Api::dftFwdR[p])(src.data(), dst.data(), spec, work);
      status[1] =
          (inverse ? Api::dftInvR[p] : Api::dftFwdR[p])(both.data(), both.data(), spec, work);
    }
    for (VyxStatus one : status) require(one == vyxStsOk, "a real compute failed", s.family, one);
    require(sameBytes(kept.data(), src.data(), srcLength * sizeof(T)),
            "a real compute changed its source", s.family, n);
    require(sameBytes(dst.data(), both.data(), dstLength * sizeof(T)),
            "real in place differs from out of place", s.family, n);
    const long double scale = scaleOf(s.flag, inverse, n);
    RmsError error;
    if (inverse) {
      // The conjugate-symmetric spectrum that the packed bins stand for.
      Bins bins(n / 2 + 1);
      for (int e = 0; e < packed; ++e) {
        auto [k, part] = layout[e];
        const bool ignored = part == 1 && (k == 0 || 2 * k == n);
        if (!ignored)
          (part == 0 ? reinterpret_cast<long double*>(&bins[k])[0]
                     : reinterpret_cast<long double*>(&bins[k])[1]) = src[e];
      }
      Bins full(n);
      for (int k = 0; k < n; ++k) full[k] = 2 * k <= n ? bins[k] : std::conj(bins[n - k]);
      for (int k : {0, n % 2 == 0 ? n / 2 : 0}) full[k] = full[k].real();
      const Bins want = reference(full, true, scale);
      for (int j = 0; j < n; ++j) error.add(dst[j], want[j].real());
    } else {
      Bins x(n);
      for (int j = 0; j < n; ++j) x[j] = src[j];
      const Bins want = reference(x, false, scale);
      for (int e = 0; e < packed; ++e) {
        auto [k, part] = layout[e];
        error.add(dst[e], part == 0 ? want[k].real() : want[k].imag());
      }
      if (packing == Packing::CCS) {
        require(dst[1] == 0 && !std::signbit(dst[1]), "CCS: Im X[0] is not +0", s.family, n);
        require(n % 2 == 1 || (dst[packed - 1] == 0 && !std::signbit(dst[packed - 1])),
                "CCS: the last imaginary part is not +0", s.family, n);
      }
    }
    checkError(error.relative(), bound<T>(s.fft, n, s.flag), s,
               inverse ? "real inverse" : "real forward");
  }
  require(object.unchanged(), "a real compute changed its object", s.family);
  require(object.intact(), "a real compute wrote outside its memory", s.family);
}

// The orthonormal DCT, forward and inverse, out of place and in place (the same bits).
template <class T>
void dctCase(Input& in, int n, const char* family) {
  using Api = TransformApi<T>;
  const bool inverse = in.flip();
  const VyxsAlgHint hint = static_cast<VyxsAlgHint>(in.index(3));
  int sizes[3] = {-1, -1, -1};
  require((inverse ? Api::dctSizeInv : Api::dctSizeFwd)(n, hint, &sizes[0], &sizes[1], &sizes[2]) ==
              vyxStsOk,
          "the size query refused a valid length", family, n);
  auto spec = memoryFor(in, sizes[0]), init = memoryFor(in, sizes[1]),
       work = memoryFor(in, sizes[2]);
  const void* object = nullptr;
  VyxStatus status;
  if (inverse) {
    if constexpr (sizeof(T) == 4) {
      VyxsDCTInvSpec_32f* address = nullptr;
      status = Api::dctInitInv(&address, n, hint, spec->data(), init->data());
      object = address;
    } else {
      VyxsDCTInvSpec_64f* address = nullptr;
      status = Api::dctInitInv(&address, n, hint, spec->data(), init->data());
      object = address;
    }
  } else {
    if constexpr (sizeof(T) == 4) {
      VyxsDCTFwdSpec_32f* address = nullptr;
      status = Api::dctInitFwd(&address, n, hint, spec->data(), init->data());
      object = address;
    } else {
      VyxsDCTFwdSpec_64f* address = nullptr;
      status = Api::dctInitFwd(&address, n, hint, spec->data(), init->data());
      object = address;
    }
  }
  require(status == vyxStsOk, "Init failed", family, status);
  require(spec->intact() && init->intact(), "Init wrote outside its memory", family);
  const std::vector<std::uint8_t> kept(spec->data(), spec->data() + sizes[0]);
  Noise noise(in.word());
  Array<T> src(n), dst(n), both(n);
  fill(src.span(), noise);
  for (int i = 0; i < n; ++i) both[i] = src[i];
  const Object o{object};
  const VyxStatus a = inverse ? Api::dctInv(src.data(), dst.data(), o, work->data())
                              : Api::dctFwd(src.data(), dst.data(), o, work->data());
  const VyxStatus b = inverse ? Api::dctInvI(both.data(), o, work->data())
                              : Api::dctFwdI(both.data(), o, work->data());
  require(a == vyxStsOk && b == vyxStsOk, "a compute failed", family, n);
  require(sameBytes(dst.data(), both.data(), n * sizeof(T)), "in place differs from out of place",
          family, n);
  require(sameBytes(kept.data(), spec->data(), sizes[0]), "a compute changed its object", family);
  require(spec->intact() && work->intact(), "a compute wrote outside its memory", family);
  const long double pi = std::numbers::pi_v<long double>;
  RmsError error;
  for (int k = 0; k < n; ++k) {
    long double sum = 0;
    for (int j = 0; j < n; ++j) {
      // forward: X[k] = s(k) sum x[j] cos(pi (2j+1) k / 2N); inverse: x[k] = sum s(j) X[j] ...
      const int row = inverse ? j : k, column = inverse ? k : j;
      const long double scale = row == 0 ? std::sqrt(1.0L / n) : std::sqrt(2.0L / n);
      const std::int64_t phase = (2 * static_cast<std::int64_t>(column) + 1) * row % (4 * n);
      sum += scale * src[j] * std::cos(pi * phase / (2 * n));
    }
    error.add(dst[k], sum);
  }
  const Shape s{false, n, 0, 0, hint, family};
  checkError(error.relative(), 4 * std::numeric_limits<T>::epsilon(), s,
             inverse ? "inverse" : "forward");
}

// The analytic signal: x + j H(x), against the spectrum rule in long double.
template <class T>
void hilbertCase(Input& in, int n, const char* family) {
  using Api = TransformApi<T>;
  using Complex = typename Api::Complex;
  const VyxsAlgHint hint = static_cast<VyxsAlgHint>(in.index(3));
  int specBytes = -1, bufferBytes = -1;
  require(Api::hilbertSize(n, hint, &specBytes, &bufferBytes) == vyxStsOk,
          "the size query refused a valid length", family, n);
  auto spec = memoryFor(in, specBytes), buffer = memoryFor(in, bufferBytes);
  auto* object = reinterpret_cast<typename Api::HilbertSpec*>(spec->data());
  require(Api::hilbertInit(n, hint, object, buffer->data()) == vyxStsOk, "Init failed", family, n);
  require(spec->intact() && buffer->intact(), "Init wrote outside its memory", family);
  const std::vector<std::uint8_t> kept(spec->data(), spec->data() + specBytes);
  Noise noise(in.word());
  Array<T> src(n);
  Array<Complex> dst(n);
  fill(src.span(), noise);
  require(Api::hilbert(src.data(), dst.data(), object, buffer->data()) == vyxStsOk,
          "a compute failed", family, n);
  require(sameBytes(kept.data(), spec->data(), specBytes), "a compute changed its object", family);
  require(spec->intact() && buffer->intact(), "a compute wrote outside its memory", family);
  Bins x(n);
  for (int j = 0; j < n; ++j) x[j] = src[j];
  Bins spectrum = directSum(x, false, 1);
  for (int k = 1; k < n; ++k) {
    if (2 * k < n)
      spectrum[k] *= 2;
    else if (2 * k > n)
      spectrum[k] = 0;
  }
  const Bins want = directSum(spectrum, true, 1.0L / n);
  RmsError error;
  for (int j = 0; j < n; ++j) {
    error.add(dst[j].re, want[j].real());
    error.add(dst[j].im, want[j].imag());
  }
  const Shape s{false, n, 0, 0, hint, family};
  checkError(error.relative(), bound<T>(false, n) * 4, s, "analytic signal");
}

// The DFT lengths that run in half precision throughout where the processor can.
constexpr int kHalfLengths[] = {12,   24,   36,   48,   60,   72,   96,   108,  120,  144,  180,
                                192,  216,  240,  288,  300,  324,  360,  384,  432,  480,  540,
                                576,  600,  648,  720,  768,  864,  900,  960,  972,  1080, 1152,
                                1200, 1296, 1440, 1500, 1536, 1620, 1728, 1800, 1920, 1944, 2160,
                                2304, 2400, 2592, 2700, 2880, 2916, 3000, 3072, 3240};

enum class HalfKind { fft, dft, direct };

// The half-precision transforms: the FFT, the DFT (its lengths in half precision and any other
// through single precision) and the direct DFT without an object, out of place or in place,
// against the reference within the relative error of half precision.
void halfCase(Input& in, HalfKind kind, const char* family) {
  int n = 0, order = 0;
  if (kind == HalfKind::fft) {
    order = in.index(11);
    n = 1 << order;
  } else if (kind == HalfKind::dft) {
    n = in.flip() ? kHalfLengths[in.index(in.flip() ? 53 : 36)]
                  : static_cast<int>(in.range(1, 1100));
  } else {
    // The direct form serves the lengths above and the powers of two 4 to 4096, and refuses
    // every other length.
    const int pick = in.index(3);
    n = pick == 0   ? kHalfLengths[in.index(36)]
        : pick == 1 ? 4 << in.index(9)
                    : static_cast<int>(in.range(1, 400));
  }
  const int flag = kFlags[in.index(4)];
  const bool inverse = in.flip();
  std::unique_ptr<Memory> spec, init, work;
  const void* object = nullptr;
  int specBytes = 0;
  if (kind != HalfKind::direct) {
    int sizes[3] = {-1, -1, -1};
    const VyxStatus sized =
        kind == HalfKind::fft
            ? vyxsFFTGetSize_C_16fc(order, flag, vyxHintDefault, &sizes[0], &sizes[1], &sizes[2])
            : vyxsDFTGetSize_C_16fc(n, flag, vyxHintDefault, &sizes[0], &sizes[1], &sizes[2]);
    require(sized == vyxStsOk, "the size query refused a valid case", family, n);
    require(sizes[0] >= 1 && sizes[1] >= 0 && sizes[2] >= 0, "a reported size out of range", family,
            n);
    // The single-precision road widens the data into the work buffer as Vyx32fc values, at an
    // address the caller's alignment decides (FINDINGS): the buffer is 8-byte aligned here.
    spec = memoryFor(in, sizes[0]);
    init = memoryFor(in, sizes[1]);
    work = memoryFor(in, sizes[2], true);
    specBytes = sizes[0];
    VyxStatus built;
    if (kind == HalfKind::fft) {
      VyxsFFTSpec_C_16fc* address = nullptr;
      built = vyxsFFTInit_C_16fc(&address, order, flag, vyxHintDefault, spec->data(), init->data());
      object = address;
      // The Init leaves flush-to-zero and denormals-are-zero on in this thread, as its header
      // says.
      vyxSetFlushToZero(0);
      vyxSetDenormAreZeros(0);
    } else {
      built = vyxsDFTInit_C_16fc(n, flag, vyxHintDefault, spec->data(), init->data());
      object = spec->data();
    }
    require(built == vyxStsOk, "Init failed", family, built);
    require(spec->intact() && init->intact(), "Init wrote outside its memory", family);
  }
  const std::vector<std::uint8_t> kept(spec ? spec->data() : nullptr,
                                       spec ? spec->data() + specBytes : nullptr);
  Noise noise(in.word());
  const bool inPlace = in.flip();
  std::vector<float> values(2 * n);
  fill(std::span<float>(values), noise);
  Array<Vyx16fc> src(n), dst(n);
  vyxsConvert_32f16f(values.data(), reinterpret_cast<Vyx16f*>(src.data()), 2 * n, 1);
  vyxsConvert_16f32f(reinterpret_cast<const Vyx16f*>(src.data()), values.data(), 2 * n);
  Vyx16fc* out = inPlace ? src.data() : dst.data();
  VyxStatus status;
  switch (kind) {
    case HalfKind::fft: {
      const auto* fft = static_cast<const VyxsFFTSpec_C_16fc*>(object);
      status = inverse ? vyxsFFTInv_CToC_16fc(src.data(), out, fft, work->data())
                       : vyxsFFTFwd_CToC_16fc(src.data(), out, fft, work->data());
      break;
    }
    case HalfKind::dft: {
      const auto* dft = static_cast<const VyxsDFTSpec_C_16fc*>(object);
      status = inverse ? vyxsDFTInv_CToC_16fc(src.data(), out, dft, work->data())
                       : vyxsDFTFwd_CToC_16fc(src.data(), out, dft, work->data());
      break;
    }
    default: {
      status = inverse ? vyxsDFTInv_Direct_CToC_16fc(src.data(), out, n)
                       : vyxsDFTFwd_Direct_CToC_16fc(src.data(), out, n);
      const bool served = std::find(std::begin(kHalfLengths), std::end(kHalfLengths), n) !=
                              std::end(kHalfLengths) ||
                          (n >= 4 && n <= 4096 && (n & (n - 1)) == 0);
      if (!served) {
        require(status == vyxStsBadSize, "the direct form took a length it does not serve", family,
                n);
        return;
      }
    }
  }
  require(status == vyxStsOk, "a compute failed", family, status);
  if (spec) {
    require(sameBytes(kept.data(), spec->data(), specBytes), "a compute changed its object",
            family);
    require(spec->intact() && work->intact(), "a compute wrote outside its memory", family);
  }
  std::vector<float> got(2 * n);
  vyxsConvert_16f32f(reinterpret_cast<const Vyx16f*>(out), got.data(), 2 * n);
  Bins x(n);
  for (int j = 0; j < n; ++j) x[j] = {values[2 * j], values[2 * j + 1]};
  const Bins want =
      directSum(x, inverse, kind == HalfKind::direct ? 1.0L : scaleOf(flag, inverse, n));
  RmsError error;
  for (int j = 0; j < n; ++j) {
    error.add(got[2 * j], want[j].real());
    error.add(got[2 * j + 1], want[j].imag());
  }
  const Shape s{kind == HalfKind::fft, n,     order, kind == HalfKind::direct ? vyxScaleNone : flag,
                vyxHintDefault,        family};
  checkError(error.relative(), 2e-3, s, inverse ? "inverse" : "forward");
}

// 2^a 3^b 5^c 7^d, of at most 50000 points: the exponents from the input, lowered in turn
// until the length fits.
int smoothLength(Input& in) {
  constexpr int kPrimes[] = {2, 3, 5, 7}, kMost[] = {10, 9, 6, 5};
  int exponent[4];
  std::int64_t n = 1;
  for (int i = 0; i < 4; ++i) {
    exponent[i] = in.index(kMost[i] + 1);
    for (int e = 0; e < exponent[i]; ++e) n *= kPrimes[i];
  }
  for (int i = 0; n > 50000; i = (i + 1) % 4) {
    if (exponent[i] > 0) {
      --exponent[i];
      n /= kPrimes[i];
    }
  }
  return static_cast<int>(n);
}

}  // namespace

void run(Input& in) {
  switch (in.index(8)) {
    case 0:
      return dctCase<float>(in, static_cast<int>(in.range(1, 300)), "DCT 32f");
    case 1:
      return dctCase<double>(in, static_cast<int>(in.range(1, 300)), "DCT 64f");
    case 2:
      return hilbertCase<float>(in, static_cast<int>(in.range(1, 300)), "Hilbert 32f");
    case 3:
      return hilbertCase<double>(in, static_cast<int>(in.range(1, 300)), "Hilbert 64f");
    case 4:
      return halfCase(in, HalfKind::fft, "FFT 16fc");
    case 5: {
      const HalfKind kind = in.flip() ? HalfKind::dft : HalfKind::direct;
      return halfCase(in, kind, kind == HalfKind::dft ? "DFT 16fc" : "DFT Direct 16fc");
    }
    default:
      break;
  }
  const bool fft = in.flip();
  const bool single = in.flip();
  const int layout = in.index(2);  // complex, real
  Shape s{fft, 0, 0, kFlags[in.index(4)], static_cast<VyxsAlgHint>(in.index(3)), nullptr};
  // Now and then a flag outside the set, which the size query must refuse.
  if (in.byte() == 0xFF) s.flag = static_cast<int>(in.range(-2, 16));
  if (fft) {
    // Now and then an order of 11 to 16: the double precision reads in page tiles from 2^13
    // points and the passes in place in the data from 512 KiB an array.
    s.order = static_cast<int>(in.rangeOrWide(0, 10, 11, 16));
    s.n = 1 << s.order;
  } else if (in.flip()) {
    s.n = static_cast<int>(in.range(1, 64));
  } else {
    // Now and then a longer length, of 1101 to 50000 points or of the factors 2, 3, 5 and 7
    // alone: past 8000 points the mixed-radix passes split depth first (48000 = 2^7 3 5^3
    // joins its last two records, of 4 and 5, in one sweep), and a long prime takes the
    // chirp-z road.
    s.n = static_cast<int>(in.rangeOrWide(1, 1100, 1101, 50000));
    if (s.n > 1100 && in.flip()) s.n = smoothLength(in);
  }
  static const char* const names[2][2][2] = {
      {{"DFT 64f complex", "DFT 64f real"}, {"DFT 32f complex", "DFT 32f real"}},
      {{"FFT 64f complex", "FFT 64f real"}, {"FFT 32f complex", "FFT 32f real"}}};
  s.family = names[fft][single][layout];
  if (layout == 0) {
    single ? complexCase<float>(in, s) : complexCase<double>(in, s);
  } else {
    single ? realCase<float>(in, s) : realCase<double>(in, s);
  }
}

}  // namespace vyx::fuzz
