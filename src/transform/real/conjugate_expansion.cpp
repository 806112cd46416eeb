// A half spectrum in Pack, Perm or CCS unpacked into the full conjugate-symmetric spectrum of
// N complex bins: slots 0 to N/2 as stored, slot N - k = conj(slot k) above.
//
// Pack and Perm write +0.0 as the imaginary part of bins 0 and N/2; CCS keeps what it holds
// there. A conjugate toggles the sign bit, so +0.0 becomes -0.0 and NaN payloads survive.
#include <concepts>
#include <cstdint>
#include <cstring>

#include "frame/checks.h"
#include "transform/radix/packed_layout.h"
#include "vyxs/transform.h"

namespace vyx::transform {
namespace {

// In place: data holds the packed layout at its start and has room for n complex values.
template <std::floating_point T>
VyxStatus expandInPlace(Packed format, T* data, std::int64_t n) {
  if (const VyxStatus s = checkArrays(n, data); s != vyxStsOk) return s;
  const PackedLayout layout = packedLayout(format, n);
  T* const mirror = data + 2 * (n / 2 + 1);
  if (format == Packed::ccs) {
    reversedConjugate(data + 2, mirror, layout.pairs);
    return vyxStsOk;
  }
  // X[N/2] first: the pairs are about to move over it. The mirrored half lies above every
  // packed element, so it is written from the packed pairs before they move up to slot 1.
  const T nyquist = layout.nyquist >= 0 ? data[layout.nyquist] : T(0);
  reversedConjugate(data + layout.firstPair, mirror, layout.pairs);
  if (layout.firstPair == 1) moveElements(data + 2, data + 1, 2 * layout.pairs);
  data[1] = T(0);
  if (layout.nyquist >= 0) {
    data[n] = nyquist;
    data[n + 1] = T(0);
  }
  return vyxStsOk;
}

// Out of place: src holds the packed layout, dst n complex values (pairs of T).
template <std::floating_point T>
VyxStatus expand(Packed format, const T* src, T* dst, std::int64_t n) {
  if (const VyxStatus s = checkArrays(n, src, dst); s != vyxStsOk) return s;
  if (src == dst) return expandInPlace(format, dst, n);
  const PackedLayout layout = packedLayout(format, n);
  if (format == Packed::ccs) {
    moveElements(dst, src, 2 * (n / 2 + 1));
  } else {
    dst[0] = src[0];
    dst[1] = T(0);
    moveElements(dst + 2, src + layout.firstPair, 2 * layout.pairs);
    if (layout.nyquist >= 0) {
      dst[n] = src[layout.nyquist];
      dst[n + 1] = T(0);
    }
  }
  reversedConjugate(src + layout.firstPair, dst + 2 * (n / 2 + 1), layout.pairs);
  return vyxStsOk;
}

}  // namespace
}  // namespace vyx::transform

using vyx::transform::expand;
using vyx::transform::expandInPlace;
using vyx::transform::Packed;

VyxStatus vyxsConjPack_32fc(const Vyx32f* pSrc, Vyx32fc* pDst, int lenDst) {
  return expand(Packed::pack, pSrc, reinterpret_cast<Vyx32f*>(pDst), lenDst);
}
VyxStatus vyxsConjPack_32fc_I(Vyx32fc* pSrcDst, int lenDst) {
  return expandInPlace(Packed::pack, reinterpret_cast<Vyx32f*>(pSrcDst), lenDst);
}
VyxStatus vyxsConjPack_32fc_L(const Vyx32f* pSrc, Vyx32fc* pDst, VyxLen64 lenDst) {
  return expand(Packed::pack, pSrc, reinterpret_cast<Vyx32f*>(pDst), lenDst);
}
VyxStatus vyxsConjPack_32fc_I_L(Vyx32fc* pSrcDst, VyxLen64 lenDst) {
  return expandInPlace(Packed::pack, reinterpret_cast<Vyx32f*>(pSrcDst), lenDst);
}
VyxStatus vyxsConjPack_64fc(const Vyx64f* pSrc, Vyx64fc* pDst, int lenDst) {
  return expand(Packed::pack, pSrc, reinterpret_cast<Vyx64f*>(pDst), lenDst);
}
VyxStatus vyxsConjPack_64fc_I(Vyx64fc* pSrcDst, int lenDst) {
  return expandInPlace(Packed::pack, reinterpret_cast<Vyx64f*>(pSrcDst), lenDst);
}
VyxStatus vyxsConjPack_64fc_L(const Vyx64f* pSrc, Vyx64fc* pDst, VyxLen64 lenDst) {
  return expand(Packed::pack, pSrc, reinterpret_cast<Vyx64f*>(pDst), lenDst);
}
VyxStatus vyxsConjPack_64fc_I_L(Vyx64fc* pSrcDst, VyxLen64 lenDst) {
  return expandInPlace(Packed::pack, reinterpret_cast<Vyx64f*>(pSrcDst), lenDst);
}
VyxStatus vyxsConjCcs_32fc(const Vyx32f* pSrc, Vyx32fc* pDst, int lenDst) {
  return expand(Packed::ccs, pSrc, reinterpret_cast<Vyx32f*>(pDst), lenDst);
}
VyxStatus vyxsConjCcs_32fc_I(Vyx32fc* pSrcDst, int lenDst) {
  return expandInPlace(Packed::ccs, reinterpret_cast<Vyx32f*>(pSrcDst), lenDst);
}
VyxStatus vyxsConjCcs_32fc_L(const Vyx32f* pSrc, Vyx32fc* pDst, VyxLen64 lenDst) {
  return expand(Packed::ccs, pSrc, reinterpret_cast<Vyx32f*>(pDst), lenDst);
}
VyxStatus vyxsConjCcs_32fc_I_L(Vyx32fc* pSrcDst, VyxLen64 lenDst) {
  return expandInPlace(Packed::ccs, reinterpret_cast<Vyx32f*>(pSrcDst), lenDst);
}
VyxStatus vyxsConjCcs_64fc(const Vyx64f* pSrc, Vyx64fc* pDst, int lenDst) {
  return expand(Packed::ccs, pSrc, reinterpret_cast<Vyx64f*>(pDst), lenDst);
}
VyxStatus vyxsConjCcs_64fc_I(Vyx64fc* pSrcDst, int lenDst) {
  return expandInPlace(Packed::ccs, reinterpret_cast<Vyx64f*>(pSrcDst), lenDst);
}
VyxStatus vyxsConjCcs_64fc_L(const Vyx64f* pSrc, Vyx64fc* pDst, VyxLen64 lenDst) {
  return expand(Packed::ccs, pSrc, reinterpret_cast<Vyx64f*>(pDst), lenDst);
}
VyxStatus vyxsConjCcs_64fc_I_L(Vyx64fc* pSrcDst, VyxLen64 lenDst) {
  return expandInPlace(Packed::ccs, reinterpret_cast<Vyx64f*>(pSrcDst), lenDst);
}
VyxStatus vyxsConjPerm_32fc(const Vyx32f* pSrc, Vyx32fc* pDst, int lenDst) {
  return expand(Packed::perm, pSrc, reinterpret_cast<Vyx32f*>(pDst), lenDst);
}
VyxStatus vyxsConjPerm_32fc_I(Vyx32fc* pSrcDst, int lenDst) {
  return expandInPlace(Packed::perm, reinterpret_cast<Vyx32f*>(pSrcDst), lenDst);
}
VyxStatus vyxsConjPerm_64fc(const Vyx64f* pSrc, Vyx64fc* pDst, int lenDst) {
  return expand(Packed::perm, pSrc, reinterpret_cast<Vyx64f*>(pDst), lenDst);
}
VyxStatus vyxsConjPerm_64fc_I(Vyx64fc* pSrcDst, int lenDst) {
  return expandInPlace(Packed::perm, reinterpret_cast<Vyx64f*>(pSrcDst), lenDst);
}
