// DCT objects: the size queries and Init, with the tables of each path.
#include <cmath>
#include <cstdint>

#include "dct/dct_object.h"
#include "elem/scalar_math.h"
#include "frame/angles.h"
#include "frame/byte_engine.h"
#include "frame/checks.h"
#include "frame/memory_cursor.h"
#include "frame/typed_entries.h"
#include "transform/dft/chirp_z.h"
#include "transform/dft/tables.h"

namespace vyx::dct {
namespace {

template <class T>
VyxStatus getSize(int len, int* specSize, int* specBufferSize, int* bufferSize) {
  if (len < 1) return vyxStsBadSize;
  if (specSize == nullptr || specBufferSize == nullptr || bufferSize == nullptr)
    return vyxStsNullPointer;
  DctPlan plan;
  if (const VyxStatus s = planDct<T>(len, plan); s != vyxStsOk) return s;
  *specSize = static_cast<int>(plan.spec);
  *specBufferSize = static_cast<int>(plan.specBuffer);
  *bufferSize = static_cast<int>(plan.buffer);
  return vyxStsOk;
}

// Entry m = cos(2 pi m / (4N)): the coefficient cos(pi (2n+1) k / (2N)) is entry (2n+1) k mod 4N.
// Each entry goes to its place in the direction's order (cosinePosition).
template <class T, Direction kDirection>
void fillCosineTable(std::int64_t n, T* table) {
  const double step = 1.0 / static_cast<double>(4 * n);
  elem::math::eachCos(
      0, 4 * n, [&](std::int64_t m) { return (static_cast<double>(m) * kTwoPi) * step; },
      [&](std::int64_t m, double cosine) {
        table[cosinePosition<T, kDirection>(m, n)] = static_cast<T>(cosine);
      });
}

// The weights of the real-FFT path: w[0] = (1/sqrt N, 0), w[k] = (-c cos a, c sin a) with
// a = pi k / (2N), c = sqrt(2/N) forward and half of it inverse (the unscaled inverse FFT counts
// bins k and N - k both).
template <class T, Direction kDirection>
void fillRealFftTwiddles(std::int64_t n, T* w) {
  const double rootN = std::sqrt(static_cast<double>(n));
  const double c =
      kDirection == Direction::forward ? std::sqrt(2.0) / rootN : 0.5 * std::sqrt(2.0) / rootN;
  const double step = 1.0 / static_cast<double>(2 * n);
  w[0] = static_cast<T>(1.0 / rootN);
  w[1] = 0;
  elem::math::eachSinCos(
      1, n / 2, [&](std::int64_t k) { return (kPi * static_cast<double>(k)) * step; },
      [&](std::int64_t k, double sine, double cosine) {
        w[2 * k] = -static_cast<T>(c * cosine);
        w[2 * k + 1] = static_cast<T>(c * sine);
      });
}

// The chirp path's tables (see the compute for their use), over packed length n and FFT
// length M: chirp c[j] = exp(-i pi j^2 / n); the conjugate chirp wrapped around M, transformed
// and divided by M; the split weights; the output weights.
template <class T, Direction kDirection>
VyxStatus buildChirpTables(DctHeader<T>& object, const DctPlan& plan, std::uint8_t* tables,
                           std::uint8_t* specBuffer) {
  using Complex = typename transform::ComplexFft<T>::Complex;
  using Fft = transform::ComplexFft<T>;
  const std::int64_t len = object.len, n = plan.packed, m = std::int64_t{1} << plan.order;
  MemoryCursor cursor{tables};
  T* chirp = cursor.take<T>(2 * n, 1);
  T* spectrum = cursor.take<T>(2 * m, 1);
  T* split = cursor.take<T>(2 * n, 1);
  T* weights = cursor.take<T>(2 * n, 1);
  object.chirp = chirp;
  object.chirpSpectrum = spectrum;
  object.split = split;
  object.twiddle = weights;
  object.fftLen = static_cast<std::int32_t>(m);

  // The chirp and its wrapped conjugate as the any-length DFT's chirp-z method builds them, from
  // the same 2n roots (laid in the spectrum's room, at its next 64 bytes, before the tables
  // behind it are written). The rest of this path stays the DCT's own, for its bits and sizes:
  // M a power of two (the DFT's method takes the first of its smooth lengths up to 8192), the
  // convolution run on a public FFT object, and the products of the complex multiply.
  auto* room = reinterpret_cast<std::uint8_t*>(spectrum);
  dft::twiddleTable<T>(2 * n, room);
  dft::chirpFromRoots(chirp, reinterpret_cast<const T*>(alignUp(room, 64)), n);
  dft::wrapConjugateChirp(spectrum, chirp, n, m);
  auto* b = reinterpret_cast<Complex*>(spectrum);

  if (plan.specBuffer > 0 && specBuffer == nullptr) return vyxStsNullPointer;
  typename Fft::Spec* fft = nullptr;
  if (const VyxStatus s = Fft::init(&fft, plan.order, vyxScaleNone, vyxHintDefault,
                                    tables + cursor.used, specBuffer);
      s != vyxStsOk)
    return s;
  object.fftSpec = fft;
  if (const VyxStatus s = Fft::forward(b, b, fft, specBuffer); s != vyxStsOk) return s;
  const T inverseM = T(1) / static_cast<T>(m);
  TypedEntries<T>::scaleInPlace(inverseM, spectrum, static_cast<int>(2 * m));

  elem::math::eachSinCos(
      0, n,
      [&](std::int64_t j) {
        return (1.0 / static_cast<double>(2 * n)) * static_cast<double>(j) * kTwoPi;
      },
      [&](std::int64_t j, double sine, double cosine) {
        if constexpr (kDirection == Direction::forward) {
          split[2 * j] = static_cast<T>(0.5 * cosine);
          split[2 * j + 1] = static_cast<T>(std::fma(-0.5, sine, 0.5));
        } else {
          split[2 * j] = static_cast<T>(cosine);
          split[2 * j + 1] = static_cast<T>(-sine);
        }
      });
  const double rootN = std::sqrt(static_cast<double>(len));
  const double g =
      kDirection == Direction::forward ? std::sqrt(2.0) / rootN : (std::sqrt(2.0) * 0.5) / rootN;
  weights[0] = static_cast<T>(1.0 / rootN);
  weights[1] = 0;
  elem::math::eachSinCos(
      1, n,
      [&](std::int64_t j) {
        return (1.0 / static_cast<double>(2 * len)) * kPi * static_cast<double>(j);
      },
      [&](std::int64_t j, double sine, double cosine) {
        weights[2 * j] = static_cast<T>(cosine * g);
        weights[2 * j + 1] = static_cast<T>(sine * g);
      });
  return vyxStsOk;
}

template <class T, Direction kDirection>
VyxStatus init(void** result, int len, const VyxsAlgHint& hint, std::uint8_t* memory,
               std::uint8_t* specBuffer) {
  if (len < 1) return vyxStsBadSize;
  if (result == nullptr || memory == nullptr) return vyxStsNullPointer;
  MemoryCursor cursor{memory};
  auto* object = cursor.take<DctHeader<T>>(1, 64);
  ownsZeroFill_8u(object, sizeof(DctHeader<T>));
  object->len = len;
  object->hint = enumValue(hint);
  std::uint8_t* tables = reinterpret_cast<std::uint8_t*>(object) + kTablesOffset;

  DctPlan plan;
  const DctPath path = dctPathOf(len, kDirectBelow<T>);
  if (path == DctPath::small) {
    object->isSmall = 1;
  } else {
    if (const VyxStatus s = planDct<T>(len, plan); s != vyxStsOk) return s;
    const double rootN = std::sqrt(static_cast<double>(len));
    object->scaleFirst = static_cast<T>(1.0 / rootN);
    object->scaleRest = static_cast<T>(std::sqrt(2.0) / rootN);
    object->workSize = static_cast<std::int32_t>(plan.workSize);
    if (path == DctPath::direct) {
      auto* table = reinterpret_cast<T*>(tables);
      fillCosineTable<T, kDirection>(len, table);
      object->cosTable = table;
    } else if (path == DctPath::realFft) {
      auto* twiddle = reinterpret_cast<T*>(tables);
      fillRealFftTwiddles<T, kDirection>(len, twiddle);
      object->twiddle = twiddle;
      if (plan.specBuffer > 0 && specBuffer == nullptr) return vyxStsNullPointer;
      typename transform::RealFft<T>::Spec* fft = nullptr;
      if (const VyxStatus s = transform::RealFft<T>::init(
              &fft, plan.order, vyxScaleNone, vyxHintDefault,
              tables + static_cast<std::int64_t>(sizeof(T)) * len, specBuffer);
          s != vyxStsOk)
        return s;
      object->fftSpec = fft;
      object->isPow2 = 1;
    } else {
      if (const VyxStatus s = buildChirpTables<T, kDirection>(*object, plan, tables, specBuffer);
          s != vyxStsOk)
        return s;
      object->isChirpZ = 1;
    }
  }
  object->id = kDctId<T, kDirection>;
  *result = object;
  return vyxStsOk;
}

}  // namespace
}  // namespace vyx::dct

using vyx::dct::Direction;

VyxStatus vyxsDCTFwdGetSize_32f(int len, VyxsAlgHint, int* pSpecSize, int* pSpecBufferSize,
                                int* pBufferSize) {
  return vyx::dct::getSize<float>(len, pSpecSize, pSpecBufferSize, pBufferSize);
}
VyxStatus vyxsDCTInvGetSize_32f(int len, VyxsAlgHint, int* pSpecSize, int* pSpecBufferSize,
                                int* pBufferSize) {
  return vyx::dct::getSize<float>(len, pSpecSize, pSpecBufferSize, pBufferSize);
}
VyxStatus vyxsDCTFwdGetSize_64f(int len, VyxsAlgHint, int* pSpecSize, int* pSpecBufferSize,
                                int* pBufferSize) {
  return vyx::dct::getSize<double>(len, pSpecSize, pSpecBufferSize, pBufferSize);
}
VyxStatus vyxsDCTInvGetSize_64f(int len, VyxsAlgHint, int* pSpecSize, int* pSpecBufferSize,
                                int* pBufferSize) {
  return vyx::dct::getSize<double>(len, pSpecSize, pSpecBufferSize, pBufferSize);
}

VyxStatus vyxsDCTFwdInit_32f(VyxsDCTFwdSpec_32f** ppDCTSpec, int len, VyxsAlgHint hint,
                             Vyx8u* pSpec, Vyx8u* pSpecBuffer) {
  return vyx::dct::init<float, Direction::forward>(reinterpret_cast<void**>(ppDCTSpec), len, hint,
                                                   pSpec, pSpecBuffer);
}
VyxStatus vyxsDCTInvInit_32f(VyxsDCTInvSpec_32f** ppDCTSpec, int len, VyxsAlgHint hint,
                             Vyx8u* pSpec, Vyx8u* pSpecBuffer) {
  return vyx::dct::init<float, Direction::inverse>(reinterpret_cast<void**>(ppDCTSpec), len, hint,
                                                   pSpec, pSpecBuffer);
}
VyxStatus vyxsDCTFwdInit_64f(VyxsDCTFwdSpec_64f** ppDCTSpec, int len, VyxsAlgHint hint,
                             Vyx8u* pSpec, Vyx8u* pSpecBuffer) {
  return vyx::dct::init<double, Direction::forward>(reinterpret_cast<void**>(ppDCTSpec), len, hint,
                                                    pSpec, pSpecBuffer);
}
VyxStatus vyxsDCTInvInit_64f(VyxsDCTInvSpec_64f** ppDCTSpec, int len, VyxsAlgHint hint,
                             Vyx8u* pSpec, Vyx8u* pSpecBuffer) {
  return vyx::dct::init<double, Direction::inverse>(reinterpret_cast<void**>(ppDCTSpec), len, hint,
                                                    pSpec, pSpecBuffer);
}
