// Fuzzed moves of bytes and bits: Copy, Move, Set and Zero of every element type (the _L forms
// too), the bit-string copies CopyBE_1u and CopyLE_1u, Malloc of every type with Free, Flip (out
// of place, over itself, _I and the _L forms), SwapBytes of 16-, 24-, 32- and 64-bit elements,
// and the bitwise And, Or and Xor (of two vectors and with a constant) and Not of 8-, 16- and
// 32-bit elements. The input chooses the export, the length (past the vector widths and through
// the byte engine's size classes, now and then a few MiB), the placement of every array against
// a guard page at any offset its header allows, the overlap of a Move's ranges (forward,
// backward, equal, by whole elements or by any bytes), the bit offsets and the caller's MXCSR.
//
// Every result is held bit for bit to a plain reference of the header's words: every byte of the
// destination, and not one beside it; in a bit copy the bits of the first and last bytes outside
// the string as they were. Sources stay as they were (sealed where they lie apart), a form in
// place gives the bits of the form out of place, Malloc gives null for every length it must
// refuse (byte counts past 31 bits or past 64 among them) and otherwise a block aligned to 64
// bytes and writable to its last byte. Lengths, bit offsets and bit lengths range over the whole
// int range (the _L forms' over the 64-bit one); refusals come in the header's order and write
// nothing. No call raises a flag (these families do no arithmetic) or leaves the caller's MXCSR
// controls changed.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "fuzz/caller_mode.h"
#include "fuzz/fuzz_input.h"

// The system's allocator gives null for a request it cannot serve, and so Malloc does; the
// sanitizer's allocator would stop the run there instead, at 2^62 bytes for one.
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }

namespace vyx::fuzz {
namespace {

// ---- What every case shares ----

// Bytes from a seed (splitmix64): the data of the sources and what the destinations held.
class ByteStream {
 public:
  explicit ByteStream(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = state_ += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  void fill(std::uint8_t* p, std::size_t bytes) {
    for (std::size_t i = 0; i < bytes; i += 8) {
      const std::uint64_t word = next();
      std::memcpy(p + i, &word, std::min<std::size_t>(8, bytes - i));
    }
  }

 private:
  std::uint64_t state_;
};

// An element count: mostly up to 160 (past the widest vectors, and for the wider elements past
// the byte engine's 512 bytes that it moves inline), now and then up to 6000, rarely up to
// 3 MiB, which takes the engine's long loops and its string moves and fills, and more rarely
// 8 to 10 MiB, where on a processor whose largest cache is no larger the fills stream and the
// overlapping moves read ahead (a quarter of a second a call in the sanitized portable build).
std::int64_t lengthOf(Input& in, int size) {
  // The long ones at values in the middle of the choices' ranges, which the fuzzer's favourite
  // bytes (0 and 0xFF) do not pick.
  const int tier = in.index(16);
  if (tier < 13) return in.range(1, 160);
  const int rare = tier == 13 ? in.index(64) : 0;
  if (rare == 29) return in.range(std::int64_t{8} << 20, std::int64_t{10} << 20) / size;
  if (rare >= 30 && rare < 37) return in.range(1, (std::int64_t{3} << 20) / size);
  return in.range(1, 6000);
}

// A length that no 64-bit count may take: among them negative ones whose low 32 bits, read as
// an int, are INT_MAX or a small count.
std::int64_t badWideLength(Input& in) {
  constexpr std::int64_t kBad[] = {
      0, -1, INT64_MIN, std::int64_t{INT_MIN} - 1, -(std::int64_t{1} << 32) + 5, INT64_MIN + 3};
  return kBad[in.index(6)];
}

// Memory holding the bytes of `data`, placed as the input says (arrayMemoryFor), sealed where
// asked.
std::unique_ptr<Memory> holding(Input& in, const std::vector<std::uint8_t>& data, int align,
                                bool sealed) {
  auto m = arrayMemoryFor(in, data.size(), align);
  if (!data.empty()) std::memcpy(m->data(), data.data(), data.size());
  if (sealed) m->seal();
  return m;
}

std::vector<std::uint8_t> bytesOf(ByteStream& stream, std::size_t count) {
  std::vector<std::uint8_t> bytes(count);
  stream.fill(bytes.data(), count);
  return bytes;
}

bool holds(const Memory& m, const std::vector<std::uint8_t>& bytes) {
  return m.intact() && m.bytes() == bytes.size() &&
         (bytes.empty() || std::memcmp(m.data(), bytes.data(), bytes.size()) == 0);
}

// The first byte at which a destination differs from its reference, or -1.
std::int64_t firstDifference(const std::uint8_t* got, const std::vector<std::uint8_t>& want) {
  const auto at = std::mismatch(want.begin(), want.end(), got).first;
  return at == want.end() ? -1 : at - want.begin();
}

void requireBytes(const Memory& m, const std::vector<std::uint8_t>& want, const char* family,
                  std::int64_t len) {
  require(m.intact(), "a byte outside the arrays changed", family, len);
  const std::int64_t at = firstDifference(m.data(), want);
  if (at >= 0) {
    std::fprintf(stderr, "fuzz: %s, len %lld: byte %lld is %#x, not %#x\n", family,
                 static_cast<long long>(len), static_cast<long long>(at), m.data()[at], want[at]);
    std::abort();
  }
}

// A refused call's pointers and length: null pointers, a length below 1, or both. Where a pointer
// is null the length may be good but far past the arrays (INT_MAX, INT64_MAX), so that a test
// decided after the work would touch memory that is not there.
struct Refusal {
  bool null[3] = {};
  std::int64_t len = 0;
  VyxStatus want = vyxStsOk;
};

// For `pointers` pointers; `wide` for a 64-bit count, `lengthFirst` where that count is tested
// before the pointers.
Refusal refusalOf(Input& in, int pointers, bool wide, bool lengthFirst, std::int64_t goodLength) {
  Refusal r;
  bool anyNull = false;
  for (int k = 0; k < pointers; ++k) anyNull |= r.null[k] = in.flip();
  const bool refuseLength = !anyNull || in.flip();
  if (refuseLength)
    r.len = wide ? badWideLength(in) : badLength(in);
  else
    r.len = in.flip() ? (wide ? INT64_MAX : INT_MAX) : goodLength;
  r.want = refuseLength && (lengthFirst || !anyNull) ? vyxStsBadSize : vyxStsNullPointer;
  return r;
}

template <class Call>
void requireRefused(const Refusal& r, std::uint32_t csr, const char* family, Call call) {
  const VyxStatus status = callUnder(csr, kForbidAll, family, call);
  if (status != r.want) {
    std::fprintf(stderr, "fuzz: %s refused: null %d %d %d, length %lld: status %d, want %d\n",
                 family, r.null[0], r.null[1], r.null[2], static_cast<long long>(r.len), status,
                 r.want);
    std::abort();
  }
}

// An entry of a table of exports.
template <class T, std::size_t kCount>
const T& pick(Input& in, const T (&table)[kCount]) {
  return table[in.index(static_cast<int>(kCount))];
}

template <class P>
P* unless(bool null, P* p) {
  return null ? nullptr : p;
}

// ---- Copy and Move ----

using PairCall = VyxStatus (*)(const void*, void*, std::int64_t);

template <class T, VyxStatus (*F)(const T*, T*, int)>
VyxStatus pairOf(const void* src, void* dst, std::int64_t len) {
  return F(static_cast<const T*>(src), static_cast<T*>(dst), static_cast<int>(len));
}
template <class T, VyxStatus (*F)(const T*, T*, VyxLen64)>
VyxStatus widePairOf(const void* src, void* dst, std::int64_t len) {
  return F(static_cast<const T*>(src), static_cast<T*>(dst), len);
}

struct Transfer {
  const char* name;
  int size;
  bool anyOverlap;  // Move; Copy takes only a source equal to its destination
  bool wide;        // the _L forms, which test len first
  PairCall call;
};

constexpr Transfer kTransfers[] = {
    {"Copy_8u", 1, false, false, pairOf<Vyx8u, vyxsCopy_8u>},
    {"Copy_16s", 2, false, false, pairOf<Vyx16s, vyxsCopy_16s>},
    {"Copy_16sc", 4, false, false, pairOf<Vyx16sc, vyxsCopy_16sc>},
    {"Copy_32f", 4, false, false, pairOf<Vyx32f, vyxsCopy_32f>},
    {"Copy_32s", 4, false, false, pairOf<Vyx32s, vyxsCopy_32s>},
    {"Copy_32fc", 8, false, false, pairOf<Vyx32fc, vyxsCopy_32fc>},
    {"Copy_32sc", 8, false, false, pairOf<Vyx32sc, vyxsCopy_32sc>},
    {"Copy_64f", 8, false, false, pairOf<Vyx64f, vyxsCopy_64f>},
    {"Copy_64s", 8, false, false, pairOf<Vyx64s, vyxsCopy_64s>},
    {"Copy_64fc", 16, false, false, pairOf<Vyx64fc, vyxsCopy_64fc>},
    {"Copy_64sc", 16, false, false, pairOf<Vyx64sc, vyxsCopy_64sc>},
    {"Copy_32f_L", 4, false, true, widePairOf<Vyx32f, vyxsCopy_32f_L>},
    {"Copy_32fc_L", 8, false, true, widePairOf<Vyx32fc, vyxsCopy_32fc_L>},
    {"Copy_64f_L", 8, false, true, widePairOf<Vyx64f, vyxsCopy_64f_L>},
    {"Copy_64fc_L", 16, false, true, widePairOf<Vyx64fc, vyxsCopy_64fc_L>},
    {"Move_8u", 1, true, false, pairOf<Vyx8u, vyxsMove_8u>},
    {"Move_16s", 2, true, false, pairOf<Vyx16s, vyxsMove_16s>},
    {"Move_16sc", 4, true, false, pairOf<Vyx16sc, vyxsMove_16sc>},
    {"Move_32f", 4, true, false, pairOf<Vyx32f, vyxsMove_32f>},
    {"Move_32s", 4, true, false, pairOf<Vyx32s, vyxsMove_32s>},
    {"Move_32fc", 8, true, false, pairOf<Vyx32fc, vyxsMove_32fc>},
    {"Move_32sc", 8, true, false, pairOf<Vyx32sc, vyxsMove_32sc>},
    {"Move_64f", 8, true, false, pairOf<Vyx64f, vyxsMove_64f>},
    {"Move_64s", 8, true, false, pairOf<Vyx64s, vyxsMove_64s>},
    {"Move_64fc", 16, true, false, pairOf<Vyx64fc, vyxsMove_64fc>},
    {"Move_64sc", 16, true, false, pairOf<Vyx64sc, vyxsMove_64sc>},
};

void transferRefusal(Input& in, const Transfer& e, std::uint32_t csr, ByteStream& stream) {
  const std::int64_t good = in.range(1, 40);
  const Refusal r = refusalOf(in, 2, e.wide, e.wide, good);
  const auto srcBytes = bytesOf(stream, good * e.size), dstBytes = bytesOf(stream, good * e.size);
  const auto src = holding(in, srcBytes, 1, true), dst = holding(in, dstBytes, 1, false);
  requireRefused(r, csr, e.name, [&] {
    return e.call(unless(r.null[0], src->data()), unless(r.null[1], dst->data()), r.len);
  });
  require(holds(*src, srcBytes) && holds(*dst, dstBytes), "a refused call wrote", e.name, r.len);
}

// The arrays any byte apart: disjoint, the very same range, or (Move) one range shifted against
// the other by whole elements or by any bytes, forward or backward, overlapping or not.
void transferCase(Input& in) {
  const Transfer& e = pick(in, kTransfers);
  const std::uint32_t csr = callerRegister(in, true);
  ByteStream stream(in.word());
  if (in.index(8) == 7) return transferRefusal(in, e, csr, stream);
  const std::int64_t len = lengthOf(in, e.size);
  const std::int64_t bytes = len * e.size;
  const int placement = in.index(4);
  if (placement == 0) {
    const auto srcBytes = bytesOf(stream, bytes);
    const auto src = holding(in, srcBytes, 1, true);
    const auto dst = holding(in, bytesOf(stream, bytes), 1, false);
    const VyxStatus status =
        callUnder(csr, kForbidAll, e.name, [&] { return e.call(src->data(), dst->data(), len); });
    require(status == vyxStsOk, "the status is not the header's", e.name, status);
    require(src->intact(), "a byte outside the source changed", e.name, len);
    requireBytes(*dst, srcBytes, e.name, len);
    return;
  }
  std::int64_t shift = 0;
  // Half the time by a few elements or bytes, where a store lands on a source byte not yet read
  // unless the direction is right.
  const bool near = in.flip();
  if (e.anyOverlap && placement == 2)
    shift = (near ? in.range(-4, 4) : in.range(-len - 2, len + 2)) * e.size;
  if (e.anyOverlap && placement == 3)
    shift = near ? in.range(-130, 130) : in.range(-bytes - 2, bytes + 2);
  const std::int64_t span = bytes + (shift < 0 ? -shift : shift);
  auto whole = bytesOf(stream, span);
  const auto m = holding(in, whole, 1, false);
  const std::int64_t from = shift < 0 ? -shift : 0, to = shift > 0 ? shift : 0;
  std::memmove(whole.data() + to, whole.data() + from, bytes);
  const VyxStatus status = callUnder(csr, kForbidAll, e.name,
                                     [&] { return e.call(m->data() + from, m->data() + to, len); });
  require(status == vyxStsOk, "the status is not the header's", e.name, status);
  if (firstDifference(m->data(), whole) >= 0)
    std::fprintf(stderr, "fuzz: %s over %lld bytes shifted by %lld\n", e.name,
                 static_cast<long long>(bytes), static_cast<long long>(shift));
  requireBytes(*m, whole, e.name, len);
}

// ---- Set and Zero ----

using FillCall = VyxStatus (*)(const void*, void*, std::int64_t);

template <class T, VyxStatus (*F)(T, T*, int)>
VyxStatus setOf(const void* value, void* dst, std::int64_t len) {
  T v;
  std::memcpy(&v, value, sizeof v);
  return F(v, static_cast<T*>(dst), static_cast<int>(len));
}
template <class T, VyxStatus (*F)(T*, int)>
VyxStatus zeroOf(const void*, void* dst, std::int64_t len) {
  return F(static_cast<T*>(dst), static_cast<int>(len));
}
template <class T, VyxStatus (*F)(T*, VyxLen64)>
VyxStatus wideZeroOf(const void*, void* dst, std::int64_t len) {
  return F(static_cast<T*>(dst), len);
}

struct Fill {
  const char* name;
  int size;
  int align;  // of the element, or of a complex element's parts
  bool zero;
  bool wide;
  FillCall call;
};

constexpr Fill kFills[] = {
    {"Set_8u", 1, 1, false, false, setOf<Vyx8u, vyxsSet_8u>},
    {"Set_16s", 2, 2, false, false, setOf<Vyx16s, vyxsSet_16s>},
    {"Set_16sc", 4, 2, false, false, setOf<Vyx16sc, vyxsSet_16sc>},
    {"Set_32f", 4, 4, false, false, setOf<Vyx32f, vyxsSet_32f>},
    {"Set_32s", 4, 4, false, false, setOf<Vyx32s, vyxsSet_32s>},
    {"Set_32fc", 8, 4, false, false, setOf<Vyx32fc, vyxsSet_32fc>},
    {"Set_32sc", 8, 4, false, false, setOf<Vyx32sc, vyxsSet_32sc>},
    {"Set_64f", 8, 8, false, false, setOf<Vyx64f, vyxsSet_64f>},
    {"Set_64s", 8, 8, false, false, setOf<Vyx64s, vyxsSet_64s>},
    {"Set_64fc", 16, 8, false, false, setOf<Vyx64fc, vyxsSet_64fc>},
    {"Set_64sc", 16, 8, false, false, setOf<Vyx64sc, vyxsSet_64sc>},
    {"Zero_8u", 1, 1, true, false, zeroOf<Vyx8u, vyxsZero_8u>},
    {"Zero_16s", 2, 2, true, false, zeroOf<Vyx16s, vyxsZero_16s>},
    {"Zero_16sc", 4, 2, true, false, zeroOf<Vyx16sc, vyxsZero_16sc>},
    {"Zero_32f", 4, 4, true, false, zeroOf<Vyx32f, vyxsZero_32f>},
    {"Zero_32s", 4, 4, true, false, zeroOf<Vyx32s, vyxsZero_32s>},
    {"Zero_32fc", 8, 4, true, false, zeroOf<Vyx32fc, vyxsZero_32fc>},
    {"Zero_32sc", 8, 4, true, false, zeroOf<Vyx32sc, vyxsZero_32sc>},
    {"Zero_64f", 8, 8, true, false, zeroOf<Vyx64f, vyxsZero_64f>},
    {"Zero_64s", 8, 8, true, false, zeroOf<Vyx64s, vyxsZero_64s>},
    {"Zero_64fc", 16, 8, true, false, zeroOf<Vyx64fc, vyxsZero_64fc>},
    {"Zero_64sc", 16, 8, true, false, zeroOf<Vyx64sc, vyxsZero_64sc>},
    {"Zero_32f_L", 4, 4, true, true, wideZeroOf<Vyx32f, vyxsZero_32f_L>},
    {"Zero_32fc_L", 8, 4, true, true, wideZeroOf<Vyx32fc, vyxsZero_32fc_L>},
    {"Zero_64f_L", 8, 8, true, true, wideZeroOf<Vyx64f, vyxsZero_64f_L>},
    {"Zero_64fc_L", 16, 8, true, true, wideZeroOf<Vyx64fc, vyxsZero_64fc_L>},
};

// A value to set, as bytes: any bits (signalling NaNs and -0.0 among them), zeros, all ones, or
// bytes that differ only in their last one, which a fill in the wrong phase would misplace.
std::vector<std::uint8_t> valueOf(Input& in, ByteStream& stream, int size) {
  std::vector<std::uint8_t> value = bytesOf(stream, size);
  switch (in.index(4)) {
    case 1:
      std::fill(value.begin(), value.end(), 0);
      break;
    case 2:
      std::fill(value.begin(), value.end(), 0xFF);
      break;
    case 3:
      std::fill(value.begin(), value.end() - 1, value[0]);
      break;
    default:
      break;
  }
  return value;
}

void fillCase(Input& in) {
  const Fill& e = pick(in, kFills);
  const std::uint32_t csr = callerRegister(in, true);
  ByteStream stream(in.word());
  const std::vector<std::uint8_t> value =
      e.zero ? std::vector<std::uint8_t>(e.size, 0) : valueOf(in, stream, e.size);
  if (in.index(8) == 7) {
    const std::int64_t good = in.range(1, 40);
    const Refusal r = refusalOf(in, 1, e.wide, e.wide, good);
    const auto before = bytesOf(stream, good * e.size);
    const auto dst = holding(in, before, e.align, false);
    requireRefused(r, csr, e.name,
                   [&] { return e.call(value.data(), unless(r.null[0], dst->data()), r.len); });
    require(holds(*dst, before), "a refused call wrote", e.name, r.len);
    return;
  }
  const std::int64_t len = lengthOf(in, e.size);
  const auto dst = holding(in, bytesOf(stream, len * e.size), e.align, false);
  std::vector<std::uint8_t> want(len * e.size);
  for (std::int64_t i = 0; i < len; ++i) std::memcpy(&want[i * e.size], value.data(), e.size);
  const VyxStatus status =
      callUnder(csr, kForbidAll, e.name, [&] { return e.call(value.data(), dst->data(), len); });
  require(status == vyxStsOk, "the status is not the header's", e.name, status);
  requireBytes(*dst, want, e.name, len);
}

// ---- Bit strings ----

// A bit offset the header accepts: within a byte, past it, next to INT_MAX, or any.
int bitOffsetOf(Input& in) {
  switch (in.index(4)) {
    case 0:
      return static_cast<int>(in.range(0, 7));
    case 1:
      return static_cast<int>(in.range(8, 300));
    case 2:
      return INT_MAX - static_cast<int>(in.range(0, 15));
    default:
      return static_cast<int>(in.word() & 0x7FFFFFFF);
  }
}

int badBitOffsetOf(Input& in) {
  constexpr int kBad[] = {-1, -8, INT_MIN, INT_MIN + 7};
  return kBad[in.index(4)];
}

// The bit's place in its byte: from the least significant bit up (CopyBE_1u), or from the most
// significant down (CopyLE_1u).
int shiftOf(bool fromMost, std::int64_t position) {
  const int k = static_cast<int>(position & 7);
  return fromMost ? 7 - k : k;
}

// The string's bit k lies at position offset mod 8 + k from the pointer.
void copyBitsReference(bool fromMost, const std::vector<std::uint8_t>& src, int srcOffset,
                       std::vector<std::uint8_t>& dst, int dstOffset, std::int64_t len) {
  const std::int64_t s = srcOffset & 7, d = dstOffset & 7;
  for (std::int64_t k = 0; k < len; ++k) {
    const int bit = src[(s + k) >> 3] >> shiftOf(fromMost, s + k) & 1;
    std::uint8_t& byte = dst[(d + k) >> 3];
    const int at = shiftOf(fromMost, d + k);
    byte = static_cast<std::uint8_t>((byte & ~(1 << at)) | bit << at);
  }
}

// Each string in memory of exactly the bytes that hold its bits, against a guard page after it
// or directly after one before it, where any byte read or written beyond the string faults.
std::unique_ptr<Memory> stringMemory(Input& in, const std::vector<std::uint8_t>& bytes,
                                     bool sealed) {
  auto m = std::make_unique<Memory>(bytes.size(), in.flip(), 0);
  std::memcpy(m->data(), bytes.data(), bytes.size());
  if (sealed) m->seal();
  return m;
}

void bitCase(Input& in) {
  const bool fromMost = in.flip();
  const char* family = fromMost ? "CopyLE_1u" : "CopyBE_1u";
  const auto call = fromMost ? vyxsCopyLE_1u : vyxsCopyBE_1u;
  const std::uint32_t csr = callerRegister(in, true);
  ByteStream stream(in.word());
  int srcOffset = bitOffsetOf(in), dstOffset = bitOffsetOf(in);
  const auto bytesFor = [](int offset, std::int64_t len) { return ((offset & 7) + len + 7) / 8; };
  if (in.index(8) == 7) {
    // Null pointers, a length below 1 or a negative offset, each with the others good (INT_MAX
    // bits where the call is refused anyway), in any mix.
    const bool nullSrc = in.flip(), nullDst = in.flip(), badSrc = in.flip(), badDst = in.flip();
    const bool refuseLength = !(nullSrc || nullDst || badSrc || badDst) || in.flip();
    if (badSrc) srcOffset = badBitOffsetOf(in);
    if (badDst) dstOffset = badBitOffsetOf(in);
    const int good = static_cast<int>(in.range(1, 64));
    const int len = refuseLength ? badLength(in) : in.flip() ? INT_MAX : good;
    const VyxStatus want = nullSrc || nullDst ? vyxStsNullPointer : vyxStsBadSize;
    const auto srcBytes = bytesOf(stream, bytesFor(7, good));
    const auto dstBytes = bytesOf(stream, bytesFor(7, good));
    const auto src = stringMemory(in, srcBytes, true), dst = stringMemory(in, dstBytes, false);
    const VyxStatus status = callUnder(csr, kForbidAll, family, [&] {
      return call(unless(nullSrc, src->data()), srcOffset, unless(nullDst, dst->data()), dstOffset,
                  len);
    });
    if (status != want) {
      std::fprintf(stderr,
                   "fuzz: %s refused: null %d %d, offsets %d %d, length %d: status %d, want %d\n",
                   family, nullSrc, nullDst, srcOffset, dstOffset, len, status, want);
      std::abort();
    }
    require(holds(*dst, dstBytes), "a refused call wrote", family, len);
    return;
  }
  const int tier = in.index(16);
  const int len = static_cast<int>(tier < 12    ? in.range(1, 200)
                                   : tier != 13 ? in.range(1, 5000)
                                                : in.range(1, 1 << 20));
  const auto srcBytes = bytesOf(stream, bytesFor(srcOffset, len));
  auto want = bytesOf(stream, bytesFor(dstOffset, len));
  const auto src = stringMemory(in, srcBytes, true), dst = stringMemory(in, want, false);
  copyBitsReference(fromMost, srcBytes, srcOffset, want, dstOffset, len);
  const VyxStatus status = callUnder(csr, kForbidAll, family, [&] {
    return call(src->data(), srcOffset, dst->data(), dstOffset, len);
  });
  require(status == vyxStsOk, "the status is not the header's", family, status);
  if (firstDifference(dst->data(), want) >= 0)
    std::fprintf(stderr, "fuzz: %s of %d bits, offsets %d and %d\n", family, len, srcOffset,
                 dstOffset);
  requireBytes(*dst, want, family, len);
}

// ---- Malloc and Free ----

struct Allocation {
  const char* name;
  std::uint64_t size;
  void* (*narrow)(int);
  void* (*wide)(VyxLen64);
};

template <class T, T* (*F)(int)>
void* allocateOf(int len) {
  return F(len);
}
template <class T, T* (*F)(VyxLen64)>
void* wideAllocateOf(VyxLen64 len) {
  return F(len);
}

constexpr Allocation kAllocations[] = {
    {"Malloc_8u", 1, allocateOf<Vyx8u, vyxsMalloc_8u>, wideAllocateOf<Vyx8u, vyxsMalloc_8u_L>},
    {"Malloc_8s", 1, allocateOf<Vyx8s, vyxsMalloc_8s>, wideAllocateOf<Vyx8s, vyxsMalloc_8s_L>},
    {"Malloc_16u", 2, allocateOf<Vyx16u, vyxsMalloc_16u>, wideAllocateOf<Vyx16u, vyxsMalloc_16u_L>},
    {"Malloc_16s", 2, allocateOf<Vyx16s, vyxsMalloc_16s>, wideAllocateOf<Vyx16s, vyxsMalloc_16s_L>},
    {"Malloc_8sc", 2, allocateOf<Vyx8sc, vyxsMalloc_8sc>, wideAllocateOf<Vyx8sc, vyxsMalloc_8sc_L>},
    {"Malloc_16sc", 4, allocateOf<Vyx16sc, vyxsMalloc_16sc>,
     wideAllocateOf<Vyx16sc, vyxsMalloc_16sc_L>},
    {"Malloc_32f", 4, allocateOf<Vyx32f, vyxsMalloc_32f>, wideAllocateOf<Vyx32f, vyxsMalloc_32f_L>},
    {"Malloc_32s", 4, allocateOf<Vyx32s, vyxsMalloc_32s>, wideAllocateOf<Vyx32s, vyxsMalloc_32s_L>},
    {"Malloc_32u", 4, allocateOf<Vyx32u, vyxsMalloc_32u>, wideAllocateOf<Vyx32u, vyxsMalloc_32u_L>},
    {"Malloc_32fc", 8, allocateOf<Vyx32fc, vyxsMalloc_32fc>,
     wideAllocateOf<Vyx32fc, vyxsMalloc_32fc_L>},
    {"Malloc_32sc", 8, allocateOf<Vyx32sc, vyxsMalloc_32sc>,
     wideAllocateOf<Vyx32sc, vyxsMalloc_32sc_L>},
    {"Malloc_64f", 8, allocateOf<Vyx64f, vyxsMalloc_64f>, wideAllocateOf<Vyx64f, vyxsMalloc_64f_L>},
    {"Malloc_64s", 8, allocateOf<Vyx64s, vyxsMalloc_64s>, wideAllocateOf<Vyx64s, vyxsMalloc_64s_L>},
    {"Malloc_64fc", 16, allocateOf<Vyx64fc, vyxsMalloc_64fc>,
     wideAllocateOf<Vyx64fc, vyxsMalloc_64fc_L>},
    {"Malloc_64sc", 16, allocateOf<Vyx64sc, vyxsMalloc_64sc>,
     wideAllocateOf<Vyx64sc, vyxsMalloc_64sc_L>},
};

// The largest byte count a 32-bit form serves.
constexpr std::uint64_t kNarrowLimit = 0x7FFFFFFF;

// A 32-bit count: small ones, the ends of int, the largest count whose bytes fit 31 bits and the
// next, counts whose byte count wraps past 2^32 to a small one, and any int.
int narrowAllocationLength(Input& in, std::uint64_t size) {
  const auto around = [&](std::uint64_t count) {
    return static_cast<int>(std::min<std::uint64_t>(count + in.range(0, 2), INT_MAX));
  };
  switch (in.index(8)) {
    case 0:
    case 1:
      return static_cast<int>(in.range(1, 5000));
    case 2:
      return badLength(in);
    case 3:
      return in.flip() ? INT_MAX : INT_MIN;
    case 4:
      return around(kNarrowLimit / size - 1);
    case 5:
      return size > 1 ? around((std::uint64_t{1} << 32) / size) : static_cast<int>(in.range(1, 64));
    case 6:
      return static_cast<int>(in.word());
    default:
      return static_cast<int>(in.range(1, 1 << 20));
  }
}

// A 64-bit count: small ones, the ends of the 64-bit range, counts whose byte count passes 2^64
// (and those that wrap to a small one), or lies from 2^62 to 2^64, which no system serves. No
// count between 31 bits of bytes and 2^62, which a system might serve (and the fuzzer would
// count as running out of memory).
std::int64_t wideAllocationLength(Input& in, std::uint64_t size) {
  const auto past = [&](std::uint64_t bytes) {
    return static_cast<std::int64_t>(
        std::min<std::uint64_t>(bytes / size + in.range(0, 2), INT64_MAX));
  };
  switch (in.index(8)) {
    case 0:
    case 1:
      return in.range(1, 5000);
    case 2:
      return badWideLength(in);
    case 3:
      return in.flip() ? INT64_MAX : INT64_MIN + in.range(0, 2);
    case 4:
      return past(~std::uint64_t{0}) - 2;  // bytes just below 2^64 and past it
    case 5:
      return past(std::uint64_t{1} << 62);
    case 6: {
      // Negative, or 2^62 elements and more.
      const std::uint64_t high = in.word(), low = in.word();
      const std::uint64_t top = in.flip() ? std::uint64_t{1} << 63 : std::uint64_t{1} << 62;
      return static_cast<std::int64_t>(high << 32 | low | top);
    }
    default:
      return in.range(1, 1 << 20);
  }
}

void allocationCase(Input& in) {
  const Allocation& e = pick(in, kAllocations);
  const bool wide = in.flip();
  const std::uint32_t csr = callerRegister(in, true);
  const std::int64_t len =
      wide ? wideAllocationLength(in, e.size) : narrowAllocationLength(in, e.size);
  // The header's rule, in 128 bits.
  const unsigned __int128 bytes = len < 1 ? 0 : static_cast<unsigned __int128>(len) * e.size;
  const bool refused = len < 1 || bytes > (wide ? ~std::uint64_t{0} : kNarrowLimit);
  // From 2^62 bytes on no system serves the request.
  const bool unserved = refused || bytes >= (static_cast<unsigned __int128>(1) << 62);
  void* block = nullptr;
  callUnder(csr, kForbidAll, e.name, [&] {
    block = wide ? e.wide(len) : e.narrow(static_cast<int>(len));
    return vyxStsOk;
  });
  if (unserved && block != nullptr) {
    std::fprintf(stderr, "fuzz: %s%s(%lld) gave a block, not null\n", e.name, wide ? "_L" : "",
                 static_cast<long long>(len));
    std::abort();
  }
  if (block != nullptr) {
    require(reinterpret_cast<std::uintptr_t>(block) % 64 == 0, "a block not aligned to 64 bytes",
            e.name, len);
    // Writable over its whole length: the sanitizer knows the block's size, so a store past it
    // (a short block) faults. Large blocks at their first and last pages only.
    auto* p = static_cast<std::uint8_t*>(block);
    const auto n = static_cast<std::size_t>(bytes);
    if (n <= (std::size_t{1} << 16)) {
      std::memset(p, 0x5A, n);
    } else {
      std::memset(p, 0x5A, 4096);
      std::memset(p + n - 4096, 0x5A, 4096);
    }
    require(p[0] == 0x5A && p[n - 1] == 0x5A, "a block does not keep what was stored", e.name, len);
  }
  callUnder(csr, kForbidAll, e.name, [&] {
    vyxsFree(block);
    vyxsFree(nullptr);
    return vyxStsOk;
  });
}

// ---- Flip ----

struct Reversal {
  const char* name;
  int size;
  int align;
  VyxStatus (*out)(const void*, void*, std::int64_t);
  VyxStatus (*in)(void*, std::int64_t);
  VyxStatus (*wideOut)(const void*, void*, std::int64_t);  // null where there is no _L form
  VyxStatus (*wideIn)(void*, std::int64_t);
};

template <class T, VyxStatus (*F)(T*, int)>
VyxStatus inPlaceOf(void* data, std::int64_t len) {
  return F(static_cast<T*>(data), static_cast<int>(len));
}
template <class T, VyxStatus (*F)(T*, VyxLen64)>
VyxStatus wideInPlaceOf(void* data, std::int64_t len) {
  return F(static_cast<T*>(data), len);
}

constexpr Reversal kReversals[] = {
    {"Flip_8u", 1, 1, pairOf<Vyx8u, vyxsFlip_8u>, inPlaceOf<Vyx8u, vyxsFlip_8u_I>, nullptr,
     nullptr},
    {"Flip_16u", 2, 2, pairOf<Vyx16u, vyxsFlip_16u>, inPlaceOf<Vyx16u, vyxsFlip_16u_I>, nullptr,
     nullptr},
    {"Flip_32f", 4, 4, pairOf<Vyx32f, vyxsFlip_32f>, inPlaceOf<Vyx32f, vyxsFlip_32f_I>,
     widePairOf<Vyx32f, vyxsFlip_32f_L>, wideInPlaceOf<Vyx32f, vyxsFlip_32f_I_L>},
    {"Flip_32fc", 8, 4, pairOf<Vyx32fc, vyxsFlip_32fc>, inPlaceOf<Vyx32fc, vyxsFlip_32fc_I>,
     widePairOf<Vyx32fc, vyxsFlip_32fc_L>, wideInPlaceOf<Vyx32fc, vyxsFlip_32fc_I_L>},
    {"Flip_64f", 8, 8, pairOf<Vyx64f, vyxsFlip_64f>, inPlaceOf<Vyx64f, vyxsFlip_64f_I>,
     widePairOf<Vyx64f, vyxsFlip_64f_L>, wideInPlaceOf<Vyx64f, vyxsFlip_64f_I_L>},
    {"Flip_64fc", 16, 8, pairOf<Vyx64fc, vyxsFlip_64fc>, inPlaceOf<Vyx64fc, vyxsFlip_64fc_I>,
     widePairOf<Vyx64fc, vyxsFlip_64fc_L>, wideInPlaceOf<Vyx64fc, vyxsFlip_64fc_I_L>},
};

// How a form in place is reached: the _I form, or the form out of place with equal pointers.
enum class Place { apart, samePointers, inPlace };

void flipCase(Input& in) {
  const Reversal& e = pick(in, kReversals);
  const bool wide = e.wideOut != nullptr && in.flip();
  const auto place = static_cast<Place>(in.index(3));
  const std::uint32_t csr = callerRegister(in, true);
  ByteStream stream(in.word());
  const auto out = wide ? e.wideOut : e.out;
  const auto inPlace = wide ? e.wideIn : e.in;
  if (in.index(8) == 7) {
    // Pointers first, then the length, the _L forms too.
    const std::int64_t good = in.range(1, 40);
    const bool single = place != Place::apart;
    const Refusal r = refusalOf(in, single ? 1 : 2, wide, false, good);
    const auto srcBytes = bytesOf(stream, good * e.size), dstBytes = bytesOf(stream, good * e.size);
    const auto src = holding(in, srcBytes, e.align, true),
               dst = holding(in, dstBytes, e.align, false);
    requireRefused(r, csr, e.name, [&] {
      std::uint8_t* data = unless(r.null[0], dst->data());
      if (place == Place::inPlace) return inPlace(data, r.len);
      if (place == Place::samePointers) return out(data, data, r.len);
      return out(unless(r.null[0], src->data()), unless(r.null[1], dst->data()), r.len);
    });
    require(holds(*dst, dstBytes), "a refused call wrote", e.name, r.len);
    return;
  }
  const std::int64_t len = lengthOf(in, e.size);
  const auto srcBytes = bytesOf(stream, len * e.size);
  std::vector<std::uint8_t> want(srcBytes.size());
  for (std::int64_t i = 0; i < len; ++i)
    std::memcpy(&want[i * e.size], &srcBytes[(len - 1 - i) * e.size], e.size);
  const auto src = holding(in, srcBytes, e.align, place == Place::apart);
  std::unique_ptr<Memory> apart;
  if (place == Place::apart) apart = holding(in, bytesOf(stream, len * e.size), e.align, false);
  std::uint8_t* dst = place == Place::apart ? apart->data() : src->data();
  const VyxStatus status = callUnder(csr, kForbidAll, e.name, [&] {
    return place == Place::inPlace ? inPlace(dst, len) : out(src->data(), dst, len);
  });
  require(status == vyxStsOk, "the status is not the header's", e.name, status);
  require(src->intact(), "a byte outside the source changed", e.name, len);
  requireBytes(place == Place::apart ? *apart : *src, want, e.name, len);
}

// ---- SwapBytes ----

struct ByteSwap {
  const char* name;
  int size;
  int align;
  VyxStatus (*out)(const void*, void*, std::int64_t);
  VyxStatus (*in)(void*, std::int64_t);
};

constexpr ByteSwap kByteSwaps[] = {
    {"SwapBytes_16u", 2, 2, pairOf<Vyx16u, vyxsSwapBytes_16u>,
     inPlaceOf<Vyx16u, vyxsSwapBytes_16u_I>},
    {"SwapBytes_24u", 3, 1, pairOf<Vyx24u, vyxsSwapBytes_24u>,
     inPlaceOf<Vyx24u, vyxsSwapBytes_24u_I>},
    {"SwapBytes_32u", 4, 4, pairOf<Vyx32u, vyxsSwapBytes_32u>,
     inPlaceOf<Vyx32u, vyxsSwapBytes_32u_I>},
    {"SwapBytes_64u", 8, 8, pairOf<Vyx64u, vyxsSwapBytes_64u>,
     inPlaceOf<Vyx64u, vyxsSwapBytes_64u_I>},
};

void swapCase(Input& in) {
  const ByteSwap& e = pick(in, kByteSwaps);
  const auto place = static_cast<Place>(in.index(3));
  const std::uint32_t csr = callerRegister(in, true);
  ByteStream stream(in.word());
  if (in.index(8) == 7) {
    const std::int64_t good = in.range(1, 40);
    const Refusal r = refusalOf(in, place == Place::apart ? 2 : 1, false, false, good);
    const auto srcBytes = bytesOf(stream, good * e.size), dstBytes = bytesOf(stream, good * e.size);
    const auto src = holding(in, srcBytes, e.align, true),
               dst = holding(in, dstBytes, e.align, false);
    requireRefused(r, csr, e.name, [&] {
      std::uint8_t* data = unless(r.null[0], dst->data());
      if (place == Place::inPlace) return e.in(data, r.len);
      if (place == Place::samePointers) return e.out(data, data, r.len);
      return e.out(unless(r.null[0], src->data()), unless(r.null[1], dst->data()), r.len);
    });
    require(holds(*dst, dstBytes), "a refused call wrote", e.name, r.len);
    return;
  }
  const std::int64_t len = lengthOf(in, e.size);
  const auto srcBytes = bytesOf(stream, len * e.size);
  std::vector<std::uint8_t> want(srcBytes.size());
  for (std::int64_t i = 0; i < len * e.size; ++i)
    want[i] = srcBytes[i / e.size * e.size + e.size - 1 - i % e.size];
  const auto src = holding(in, srcBytes, e.align, place == Place::apart);
  std::unique_ptr<Memory> apart;
  if (place == Place::apart) apart = holding(in, bytesOf(stream, len * e.size), e.align, false);
  std::uint8_t* dst = place == Place::apart ? apart->data() : src->data();
  const VyxStatus status = callUnder(csr, kForbidAll, e.name, [&] {
    return place == Place::inPlace ? e.in(dst, len) : e.out(src->data(), dst, len);
  });
  require(status == vyxStsOk, "the status is not the header's", e.name, status);
  require(src->intact(), "a byte outside the source changed", e.name, len);
  requireBytes(place == Place::apart ? *apart : *src, want, e.name, len);
}

// ---- Bitwise logic ----

enum class Logic { conjunction, disjunction, exclusive, complement };
enum class Operand { vector, constant, none };

// Every form through one pair of signatures: the second source or the constant where the form
// takes one.
using LogicOut = VyxStatus (*)(const void* a, const void* b, std::uint32_t value, void* dst,
                               int len);
using LogicIn = VyxStatus (*)(const void* a, std::uint32_t value, void* srcDst, int len);

template <class T, VyxStatus (*F)(const T*, const T*, T*, int)>
VyxStatus vectorsOf(const void* a, const void* b, std::uint32_t, void* dst, int len) {
  return F(static_cast<const T*>(a), static_cast<const T*>(b), static_cast<T*>(dst), len);
}
template <class T, VyxStatus (*F)(const T*, T*, int)>
VyxStatus vectorInPlaceOf(const void* a, std::uint32_t, void* srcDst, int len) {
  return F(static_cast<const T*>(a), static_cast<T*>(srcDst), len);
}
template <class T, VyxStatus (*F)(const T*, T, T*, int)>
VyxStatus constantOf(const void* a, const void*, std::uint32_t value, void* dst, int len) {
  return F(static_cast<const T*>(a), static_cast<T>(value), static_cast<T*>(dst), len);
}
template <class T, VyxStatus (*F)(T, T*, int)>
VyxStatus constantInPlaceOf(const void*, std::uint32_t value, void* srcDst, int len) {
  return F(static_cast<T>(value), static_cast<T*>(srcDst), len);
}
template <class T, VyxStatus (*F)(const T*, T*, int)>
VyxStatus complementOf(const void* a, const void*, std::uint32_t, void* dst, int len) {
  return F(static_cast<const T*>(a), static_cast<T*>(dst), len);
}
template <class T, VyxStatus (*F)(T*, int)>
VyxStatus complementInPlaceOf(const void*, std::uint32_t, void* srcDst, int len) {
  return F(static_cast<T*>(srcDst), len);
}

struct Bitwise {
  const char* name;
  int size;
  Logic logic;
  Operand operand;
  LogicOut out;
  LogicIn in;
};

constexpr Bitwise kBitwise[] = {
    {"And_8u", 1, Logic::conjunction, Operand::vector, vectorsOf<Vyx8u, vyxsAnd_8u>,
     vectorInPlaceOf<Vyx8u, vyxsAnd_8u_I>},
    {"AndC_8u", 1, Logic::conjunction, Operand::constant, constantOf<Vyx8u, vyxsAndC_8u>,
     constantInPlaceOf<Vyx8u, vyxsAndC_8u_I>},
    {"Or_8u", 1, Logic::disjunction, Operand::vector, vectorsOf<Vyx8u, vyxsOr_8u>,
     vectorInPlaceOf<Vyx8u, vyxsOr_8u_I>},
    {"OrC_8u", 1, Logic::disjunction, Operand::constant, constantOf<Vyx8u, vyxsOrC_8u>,
     constantInPlaceOf<Vyx8u, vyxsOrC_8u_I>},
    {"Xor_8u", 1, Logic::exclusive, Operand::vector, vectorsOf<Vyx8u, vyxsXor_8u>,
     vectorInPlaceOf<Vyx8u, vyxsXor_8u_I>},
    {"XorC_8u", 1, Logic::exclusive, Operand::constant, constantOf<Vyx8u, vyxsXorC_8u>,
     constantInPlaceOf<Vyx8u, vyxsXorC_8u_I>},
    {"Not_8u", 1, Logic::complement, Operand::none, complementOf<Vyx8u, vyxsNot_8u>,
     complementInPlaceOf<Vyx8u, vyxsNot_8u_I>},
    {"And_16u", 2, Logic::conjunction, Operand::vector, vectorsOf<Vyx16u, vyxsAnd_16u>,
     vectorInPlaceOf<Vyx16u, vyxsAnd_16u_I>},
    {"AndC_16u", 2, Logic::conjunction, Operand::constant, constantOf<Vyx16u, vyxsAndC_16u>,
     constantInPlaceOf<Vyx16u, vyxsAndC_16u_I>},
    {"Or_16u", 2, Logic::disjunction, Operand::vector, vectorsOf<Vyx16u, vyxsOr_16u>,
     vectorInPlaceOf<Vyx16u, vyxsOr_16u_I>},
    {"OrC_16u", 2, Logic::disjunction, Operand::constant, constantOf<Vyx16u, vyxsOrC_16u>,
     constantInPlaceOf<Vyx16u, vyxsOrC_16u_I>},
    {"Xor_16u", 2, Logic::exclusive, Operand::vector, vectorsOf<Vyx16u, vyxsXor_16u>,
     vectorInPlaceOf<Vyx16u, vyxsXor_16u_I>},
    {"XorC_16u", 2, Logic::exclusive, Operand::constant, constantOf<Vyx16u, vyxsXorC_16u>,
     constantInPlaceOf<Vyx16u, vyxsXorC_16u_I>},
    {"Not_16u", 2, Logic::complement, Operand::none, complementOf<Vyx16u, vyxsNot_16u>,
     complementInPlaceOf<Vyx16u, vyxsNot_16u_I>},
    {"And_32u", 4, Logic::conjunction, Operand::vector, vectorsOf<Vyx32u, vyxsAnd_32u>,
     vectorInPlaceOf<Vyx32u, vyxsAnd_32u_I>},
    {"AndC_32u", 4, Logic::conjunction, Operand::constant, constantOf<Vyx32u, vyxsAndC_32u>,
     constantInPlaceOf<Vyx32u, vyxsAndC_32u_I>},
    {"Or_32u", 4, Logic::disjunction, Operand::vector, vectorsOf<Vyx32u, vyxsOr_32u>,
     vectorInPlaceOf<Vyx32u, vyxsOr_32u_I>},
    {"OrC_32u", 4, Logic::disjunction, Operand::constant, constantOf<Vyx32u, vyxsOrC_32u>,
     constantInPlaceOf<Vyx32u, vyxsOrC_32u_I>},
    {"Xor_32u", 4, Logic::exclusive, Operand::vector, vectorsOf<Vyx32u, vyxsXor_32u>,
     vectorInPlaceOf<Vyx32u, vyxsXor_32u_I>},
    {"XorC_32u", 4, Logic::exclusive, Operand::constant, constantOf<Vyx32u, vyxsXorC_32u>,
     constantInPlaceOf<Vyx32u, vyxsXorC_32u_I>},
    {"Not_32u", 4, Logic::complement, Operand::none, complementOf<Vyx32u, vyxsNot_32u>,
     complementInPlaceOf<Vyx32u, vyxsNot_32u_I>},
};

// The header's operation on the bits of the elements, byte by byte (every byte of an element
// meets the same byte of the other operand).
std::uint8_t logicOf(Logic logic, std::uint8_t a, std::uint8_t b) {
  switch (logic) {
    case Logic::conjunction:
      return a & b;
    case Logic::disjunction:
      return a | b;
    case Logic::exclusive:
      return a ^ b;
    default:
      return static_cast<std::uint8_t>(~a);
  }
}

// A constant: any bits, none, all, or one.
std::uint32_t constantOf(Input& in, ByteStream& stream, int size) {
  const std::uint32_t mask = size == 4 ? ~0u : (1u << (8 * size)) - 1;
  switch (in.index(4)) {
    case 1:
      return 0;
    case 2:
      return mask;
    case 3:
      return (1u << in.range(0, 8 * size - 1)) & mask;
    default:
      return static_cast<std::uint32_t>(stream.next()) & mask;
  }
}

void bitwiseCase(Input& in) {
  const Bitwise& e = pick(in, kBitwise);
  const bool inPlace = in.flip();
  const std::uint32_t csr = callerRegister(in, true);
  ByteStream stream(in.word());
  const std::uint32_t value = e.operand == Operand::constant ? constantOf(in, stream, e.size) : 0;
  // The arrays of arith.h may start at any byte.
  if (in.index(8) == 7) {
    const std::int64_t good = in.range(1, 40);
    // The pointers the form takes: the sources, and the destination apart or in place.
    const int sources = e.operand == Operand::vector ? 2 : 1;
    const int pointers = inPlace ? sources : sources + 1;
    const Refusal r = refusalOf(in, pointers, false, false, good);
    const auto aBytes = bytesOf(stream, good * e.size), bBytes = bytesOf(stream, good * e.size);
    const auto dstBytes = bytesOf(stream, good * e.size);
    const auto a = holding(in, aBytes, 1, true), b = holding(in, bBytes, 1, true);
    const auto dst = holding(in, dstBytes, 1, false);
    const int len = static_cast<int>(r.len);
    requireRefused(r, csr, e.name, [&] {
      if (inPlace) {
        // In place the destination comes last among the pointers.
        const void* source = e.operand == Operand::vector ? unless(r.null[0], a->data()) : nullptr;
        return e.in(source, value, unless(r.null[pointers - 1], dst->data()), len);
      }
      const void* second = e.operand == Operand::vector ? unless(r.null[1], b->data()) : nullptr;
      return e.out(unless(r.null[0], a->data()), second, value,
                   unless(r.null[pointers - 1], dst->data()), len);
    });
    require(holds(*dst, dstBytes), "a refused call wrote", e.name, len);
    return;
  }
  const std::int64_t len = lengthOf(in, e.size);
  const std::size_t bytes = len * e.size;
  const auto aBytes = bytesOf(stream, bytes);
  std::vector<std::uint8_t> bBytes = bytesOf(stream, bytes);
  if (e.operand == Operand::constant)
    for (std::size_t i = 0; i < bytes; ++i)
      bBytes[i] = static_cast<std::uint8_t>(value >> 8 * (i % e.size));
  std::vector<std::uint8_t> want(bytes);
  for (std::size_t i = 0; i < bytes; ++i) want[i] = logicOf(e.logic, aBytes[i], bBytes[i]);
  const auto a = holding(in, aBytes, 1, !inPlace || e.operand == Operand::vector);
  // In place, the vector forms read their second source from the destination.
  std::unique_ptr<Memory> b, dst;
  if (e.operand == Operand::vector) b = holding(in, bBytes, 1, !inPlace);
  if (!inPlace) dst = holding(in, bytesOf(stream, bytes), 1, false);
  const VyxStatus status = callUnder(csr, kForbidAll, e.name, [&] {
    if (!inPlace)
      return e.out(a->data(), b ? b->data() : nullptr, value, dst->data(), static_cast<int>(len));
    if (e.operand == Operand::vector)
      return e.in(a->data(), value, b->data(), static_cast<int>(len));
    return e.in(nullptr, value, a->data(), static_cast<int>(len));
  });
  require(status == vyxStsOk, "the status is not the header's", e.name, status);
  require(a->intact() && (!b || b->intact()), "a byte outside the sources changed", e.name, len);
  const Memory& result = !inPlace ? *dst : e.operand == Operand::vector ? *b : *a;
  requireBytes(result, want, e.name, len);
}

}  // namespace

void run(Input& in) {
  switch (in.index(8)) {
    case 0:
    case 1:
      return transferCase(in);
    case 2:
      return fillCase(in);
    case 3:
      return bitCase(in);
    case 4:
      return allocationCase(in);
    case 5:
      return flipCase(in);
    case 6:
      return swapCase(in);
    default:
      return bitwiseCase(in);
  }
}

}  // namespace vyx::fuzz
