// The Hilbert transformer: the analytic signal x + j H(x) of a real signal of any length, by a
// real forward DFT, an edit of the spectrum and a complex inverse DFT, both DFTs being exported
// objects laid inside this one.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "frame/checks.h"
#include "frame/memory_cursor.h"
#include "frame/typed_entries.h"
#include "transform/fft/fft_calls.h"
#include "vyxs/dct.h"

namespace vyx::dct {
namespace {

using transform::ComplexDft;
using transform::RealDft;

template <class T>
inline constexpr std::uint32_t kHilbertId = sizeof(T) == 4 ? 0x434D4146 : 0x434D4145;

// The header, at the caller's address as given; the complex DFT object follows at that address
// rounded up to 16, plus 32, and the real one directly after it. That address may have any
// alignment, so the fields are copied in and out byte by byte.
struct HilbertHeader {
  std::uint32_t id;
  std::int32_t len;
  std::int32_t workBytes;
  std::uint32_t hint;
  std::uint8_t* complexDft;
  std::uint8_t* realDft;
};
static_assert(sizeof(HilbertHeader) == 32);

template <class F>
void storeField(std::uint8_t* spec, std::size_t offset, F value) {
  std::memcpy(spec + offset, &value, sizeof(F));
}

constexpr std::int64_t kHeaderBytes = 32;
constexpr std::int64_t kAlignment = 16;

struct HilbertSizes {
  std::int64_t complexSpec, realSpec, work;
  std::int64_t spec() const { return complexSpec + realSpec + kHeaderBytes + kAlignment; }
  std::int64_t buffer() const { return work + kAlignment; }
};

// The two DFTs' size queries; work is the largest of their four buffer sizes. An object or
// buffer beyond 2^31 - 1 bytes is vyxStsBadSize, for Init as for the size query.
template <class T>
VyxStatus querySizes(int len, VyxsAlgHint hint, HilbertSizes& sizes) {
  int cSpec = 0, cInit = 0, cWork = 0, rSpec = 0, rInit = 0, rWork = 0;
  if (const VyxStatus s = ComplexDft<T>::getSize(len, vyxScaleInvByN, hint, &cSpec, &cInit, &cWork);
      s != vyxStsOk)
    return s;
  if (const VyxStatus s = RealDft<T>::getSize(len, vyxScaleInvByN, hint, &rSpec, &rInit, &rWork);
      s != vyxStsOk)
    return s;
  sizes = {cSpec, rSpec, std::max({cInit, cWork, rInit, rWork})};
  return sizes.spec() > INT_MAX || sizes.buffer() > INT_MAX ? vyxStsBadSize : vyxStsOk;
}

template <class T>
VyxStatus getSize(int len, const VyxsAlgHint& hint, int* specSize, int* bufferSize) {
  if (anyNull(specSize, bufferSize)) return vyxStsNullPointer;
  if (len < 1) return vyxStsBadSize;
  HilbertSizes sizes;
  if (const VyxStatus s = querySizes<T>(len, passedHint(hint), sizes); s != vyxStsOk) return s;
  *bufferSize = static_cast<int>(sizes.buffer());
  *specSize = static_cast<int>(sizes.spec());
  return vyxStsOk;
}

// The identifier is cleared first and written last, so that an object whose nested build failed
// is refused by the compute.
template <class T>
VyxStatus init(int len, const VyxsAlgHint& hint, std::uint8_t* spec, std::uint8_t* buffer) {
  if (anyNull(spec, buffer)) return vyxStsNullPointer;
  if (len < 1) return vyxStsBadSize;
  storeField(spec, offsetof(HilbertHeader, id), std::uint32_t{0});
  storeField(spec, offsetof(HilbertHeader, len), std::int32_t{len});
  storeField(spec, offsetof(HilbertHeader, hint), enumValue(hint));
  HilbertSizes sizes;
  if (const VyxStatus s = querySizes<T>(len, passedHint(hint), sizes); s != vyxStsOk) return s;
  std::uint8_t* complexDft = alignUp(spec, kAlignment) + kHeaderBytes;
  std::uint8_t* realDft = complexDft + sizes.complexSpec;
  storeField(spec, offsetof(HilbertHeader, complexDft), complexDft);
  storeField(spec, offsetof(HilbertHeader, realDft), realDft);
  storeField(spec, offsetof(HilbertHeader, workBytes), static_cast<std::int32_t>(sizes.work));
  std::uint8_t* scratch = alignUp(buffer, kAlignment);
  if (const VyxStatus s =
          ComplexDft<T>::init(len, vyxScaleInvByN, passedHint(hint), complexDft, scratch);
      s != vyxStsOk)
    return s;
  if (const VyxStatus s = RealDft<T>::init(len, vyxScaleInvByN, passedHint(hint), realDft, scratch);
      s != vyxStsOk)
    return s;
  storeField(spec, offsetof(HilbertHeader, id), kHilbertId<T>);
  return vyxStsOk;
}

// The spectrum keeps X[0] (and X[N/2] for even N), doubles X[1 .. ceil(N/2) - 1] and clears the
// negative frequencies; its inverse is x + j H(x). Doubling is exact, so the result differs from
// the defining sum by the two DFTs' rounding alone.
template <class T>
VyxStatus hilbert(const T* src, typename ComplexDft<T>::Complex* dst, const void* spec,
                  std::uint8_t* buffer) {
  if (anyNull(src, dst, spec, buffer)) return vyxStsNullPointer;
  std::uint32_t id = 0;
  std::memcpy(&id, spec, sizeof id);
  if (id != kHilbertId<T>) return vyxStsWrongObject;
  HilbertHeader header;
  std::memcpy(&header, spec, sizeof header);
  const std::int64_t len = header.len;
  if (len <= 2) {
    for (std::int64_t k = 0; k < len; ++k) dst[k] = {src[k], 0};
    return vyxStsOk;
  }
  std::uint8_t* scratch = alignUp(buffer, kAlignment);
  if (const VyxStatus s = RealDft<T>::forwardCcs(
          src, reinterpret_cast<T*>(dst),
          reinterpret_cast<const typename RealDft<T>::Spec*>(header.realDft), scratch);
      s != vyxStsOk)
    return s;
  const std::int64_t half = len / 2;
  const int doubled = static_cast<int>((len & 1) + half - 1);
  using Complex = typename ComplexDft<T>::Complex;
  TypedEntries<Complex>::addInPlace(dst + 1, dst + 1, doubled);
  TypedEntries<Complex>::zero(dst + half + 1, doubled);
  return ComplexDft<T>::inverse(
      dst, dst, reinterpret_cast<const typename ComplexDft<T>::Spec*>(header.complexDft), scratch);
}

}  // namespace
}  // namespace vyx::dct

VyxStatus vyxsHilbertGetSize_32f32fc(int length, VyxsAlgHint hint, int* pSpecSize,
                                     int* pBufferSize) {
  return vyx::dct::getSize<float>(length, hint, pSpecSize, pBufferSize);
}
VyxStatus vyxsHilbertGetSize_64f64fc(int length, VyxsAlgHint hint, int* pSpecSize,
                                     int* pBufferSize) {
  return vyx::dct::getSize<double>(length, hint, pSpecSize, pBufferSize);
}
VyxStatus vyxsHilbertInit_32f32fc(int length, VyxsAlgHint hint, VyxsHilbertSpec_32f32fc* pSpec,
                                  Vyx8u* pBuffer) {
  return vyx::dct::init<float>(length, hint, reinterpret_cast<std::uint8_t*>(pSpec), pBuffer);
}
VyxStatus vyxsHilbertInit_64f64fc(int length, VyxsAlgHint hint, VyxsHilbertSpec_64f64fc* pSpec,
                                  Vyx8u* pBuffer) {
  return vyx::dct::init<double>(length, hint, reinterpret_cast<std::uint8_t*>(pSpec), pBuffer);
}
VyxStatus vyxsHilbert_32f32fc(const Vyx32f* pSrc, Vyx32fc* pDst, VyxsHilbertSpec_32f32fc* pSpec,
                              Vyx8u* pBuffer) {
  return vyx::dct::hilbert(pSrc, pDst, pSpec, pBuffer);
}
VyxStatus vyxsHilbert_64f64fc(const Vyx64f* pSrc, Vyx64fc* pDst, VyxsHilbertSpec_64f64fc* pSpec,
                              Vyx8u* pBuffer) {
  return vyx::dct::hilbert(pSrc, pDst, pSpec, pBuffer);
}
