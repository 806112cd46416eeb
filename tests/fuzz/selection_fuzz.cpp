// Fuzzed selection by value: the comparison sorts in place and with the sorting permutation,
// the radix sorts in place and of strided records with their size queries, TopK over a stream
// cut into calls, and FindNearest. The input chooses the family, type and direction, the length
// (past the thresholds of the counting, the networks in registers and the partitions, up to
// many thousands of elements), an array built from a short input by a small generator (a few
// values with many ties, runs, sorted and reversed stretches, repeats, the types' ends, zeros of
// both signs, infinities, denormals, NaNs of either sign with payloads), and where each array
// lies. Every result is held to the header's words bit for bit against a reference of this
// file's own: a stable sort in the stated order (where the header leaves the order of zeros
// and NaNs to the procedure: the value at each place, and the bits as a whole), the
// permutation element by element, a plain merge for TopK and a plain search for FindNearest.
// Every array and buffer lies in memory of exactly its size, and no byte around it is touched;
// refused calls give their status in the stated order and write nothing.
#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <type_traits>
#include <vector>

#include "fuzz/fuzz_input.h"

namespace vyx::fuzz {
namespace {

constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();

// ---- Values ----

template <class T>
using Bits = std::conditional_t<
    sizeof(T) == 1, std::uint8_t,
    std::conditional_t<sizeof(T) == 2, std::uint16_t,
                       std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>>;
template <class T>
Bits<T> bitsOf(T x) {
  return std::bit_cast<Bits<T>>(x);
}
template <class T>
bool isNaN(T x) {
  if constexpr (std::floating_point<T>)
    return std::isnan(x);
  else
    return false;
}
template <class T>
constexpr Bits<T> kTopBit = static_cast<Bits<T>>(Bits<T>{1} << (8 * sizeof(T) - 1));

// The positions 0 .. n - 1 in the order that `before` gives, equal ones in ascending order: a
// stable sort, by index where the order ties (std::stable_sort's temporary buffer is deprecated
// under this compiler).
template <class Before>
std::vector<std::int64_t> stableOrder(std::int64_t n, Before before) {
  std::vector<std::int64_t> order(static_cast<std::size_t>(n));
  for (std::int64_t i = 0; i < n; ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::int64_t a, std::int64_t b) {
    if (before(a, b)) return true;
    if (before(b, a)) return false;
    return a < b;
  });
  return order;
}

// The radix sorts' order, as the header words it: integers by value, floats read as sign and
// magnitude. The unsigned key of x ascends as that order does.
template <class T>
Bits<T> radixOrder(T x) {
  const Bits<T> bits = bitsOf(x);
  if constexpr (std::floating_point<T>)
    return (bits & kTopBit<T>) ? static_cast<Bits<T>>(~bits)
                               : static_cast<Bits<T>>(bits | kTopBit<T>);
  else if constexpr (std::is_signed_v<T>)
    return static_cast<Bits<T>>(bits ^ kTopBit<T>);
  else
    return bits;
}

// Bits from the noise: 32 from each draw.
std::uint64_t randomBits(Noise& noise) {
  const auto half = [&] { return static_cast<std::uint64_t>((noise.next() + 1) * 0x1p31); };
  const std::uint64_t high = half();
  return high << 32 ^ half();
}

// The values that sorts trip over.
template <class T>
std::vector<T> specials() {
  if constexpr (std::floating_point<T>) {
    using L = std::numeric_limits<T>;
    const auto nan = [](Bits<T> bits) { return std::bit_cast<T>(bits); };
    const Bits<T> quiet = bitsOf(L::quiet_NaN());
    return {T(0),
            T(-0.0),
            L::infinity(),
            -L::infinity(),
            nan(quiet),
            nan(quiet | kTopBit<T>),
            nan(bitsOf(L::signaling_NaN()) | 1),
            nan(static_cast<Bits<T>>(quiet | kTopBit<T> | 0x2A)),
            nan(static_cast<Bits<T>>(~Bits<T>{0})),
            L::denorm_min(),
            -L::denorm_min(),
            std::bit_cast<T>(static_cast<Bits<T>>(bitsOf(L::min()) - 1)),
            L::min(),
            -L::min(),
            T(1),
            T(-1),
            T(0.5),
            L::max(),
            L::lowest()};
  } else {
    using L = std::numeric_limits<T>;
    std::vector<T> v{T(0),
                     T(1),
                     L::min(),
                     L::max(),
                     static_cast<T>(L::min() + 1),
                     static_cast<T>(L::max() - 1),
                     static_cast<T>(L::max() / 2),
                     static_cast<T>(L::max() / 2 + 1)};
    if constexpr (std::is_signed_v<T>) v.push_back(T(-1));
    return v;
  }
}

// Any bits, NaN payloads and denormals among them.
template <class T>
T anyBits(Noise& noise) {
  return std::bit_cast<T>(static_cast<Bits<T>>(randomBits(noise)));
}

// A length at one of four scales: up to the networks' reach, past the counting of bytes and
// a few partitions, and many partitions deep.
std::int64_t length(Input& in) {
  switch (in.index(4)) {
    case 0:
      return in.range(1, 12);
    case 1:
      return in.range(1, 300);
    case 2:
      return in.range(300, 3000);
    default:
      return in.range(3000, 12000);
  }
}

// len elements from a short input: an alphabet of up to 16 values (the type's special values,
// or any bits), or any bits throughout, laid out in stretches the input chooses: draws from the
// alphabet, a run of one value, an ascending or a descending stretch, a repeat of what came
// before, and draws of any bits. An exhausted input ends in one stretch of draws.
template <class T>
std::vector<T> generate(Input& in, std::int64_t len) {
  Noise noise(in.word());
  const std::vector<T> special = specials<T>();
  std::vector<T> alphabet(in.index(17));
  for (T& a : alphabet) {
    const int pick = in.index(static_cast<int>(special.size()) + 1);
    a = pick < static_cast<int>(special.size()) ? special[pick] : anyBits<T>(noise);
  }
  const auto draw = [&] {
    if (alphabet.empty()) return anyBits<T>(noise);
    return alphabet[randomBits(noise) % alphabet.size()];
  };
  std::vector<T> v;
  v.reserve(static_cast<std::size_t>(len));
  while (static_cast<std::int64_t>(v.size()) < len) {
    const std::int64_t rest = len - static_cast<std::int64_t>(v.size());
    const int part = in.byte();
    const std::int64_t stretch =
        part == 0 ? rest : std::clamp<std::int64_t>(len * part / 256, 1, rest);
    const auto from = static_cast<std::ptrdiff_t>(v.size());
    switch (in.index(6)) {
      case 0:
        for (std::int64_t k = 0; k < stretch; ++k) v.push_back(draw());
        break;
      case 1:
        v.insert(v.end(), static_cast<std::size_t>(stretch), draw());
        break;
      case 2:
      case 3: {
        for (std::int64_t k = 0; k < stretch; ++k) v.push_back(draw());
        const bool up = (randomBits(noise) & 1) != 0;
        std::sort(v.begin() + from, v.end(), [up](T a, T b) {
          return up ? radixOrder(a) < radixOrder(b) : radixOrder(a) > radixOrder(b);
        });
        break;
      }
      case 4: {
        // A repeat of an earlier stretch, as far as it reaches.
        const std::int64_t start =
            from == 0 ? 0 : static_cast<std::int64_t>(randomBits(noise) % from);
        for (std::int64_t k = 0; k < stretch; ++k)
          v.push_back(start + k < from ? v[static_cast<std::size_t>(start + k)] : draw());
        break;
      }
      default:
        for (std::int64_t k = 0; k < stretch; ++k) v.push_back(anyBits<T>(noise));
    }
  }
  return v;
}

// ---- Memory ----

// Memory for count elements of T, placed as the input says: flush against the guard page after
// it, or after one before it at an offset of whole elements up to 63 bytes.
template <class T>
std::unique_ptr<Memory> arrayFor(Input& in, std::int64_t count) {
  const bool after = in.flip();
  const std::size_t offset = after ? 0 : sizeof(T) * in.index(static_cast<int>(64 / sizeof(T)));
  return std::make_unique<Memory>(static_cast<std::size_t>(count) * sizeof(T), after, offset);
}
template <class T>
T* elements(const std::unique_ptr<Memory>& memory) {
  return reinterpret_cast<T*>(memory->data());
}

template <class T>
std::unique_ptr<Memory> placed(Input& in, const std::vector<T>& values) {
  auto memory = arrayFor<T>(in, static_cast<std::int64_t>(values.size()));
  std::memcpy(memory->data(), values.data(), values.size() * sizeof(T));
  return memory;
}

template <class T>
bool holds(const std::unique_ptr<Memory>& memory, const std::vector<T>& values) {
  return memory->intact() && sameBytes(memory->data(), values.data(), values.size() * sizeof(T));
}

// Memory that a refused call must leave alone: junk, as it was made.
bool untouched(const Memory& memory, std::size_t bytes) {
  const std::uint8_t* p = memory.data();
  return memory.intact() &&
         std::all_of(p, p + bytes, [](std::uint8_t b) { return b == test::kJunk; });
}

// ---- The families by type ----

// A buffer of perElement len + fixed bytes.
struct Footprint {
  std::int64_t perElement, fixed;
};

template <class T>
struct Api;
template <>
struct Api<Vyx8u> {
  static constexpr VyxsDataType type = vyxDataType8u;
  static constexpr auto ascend = vyxsSortAscend_8u_I, descend = vyxsSortDescend_8u_I;
  static constexpr auto indexAscend = vyxsSortIndexAscend_8u_I,
                        indexDescend = vyxsSortIndexDescend_8u_I;
  static constexpr auto radixAscend = vyxsSortRadixAscend_8u_I,
                        radixDescend = vyxsSortRadixDescend_8u_I;
  static constexpr auto radixIndexAscend = vyxsSortRadixIndexAscend_8u,
                        radixIndexDescend = vyxsSortRadixIndexDescend_8u;
  static constexpr Footprint radix{1, 1024}, radixIndex{4, 1056};
};
template <>
struct Api<Vyx16u> {
  static constexpr VyxsDataType type = vyxDataType16u;
  static constexpr auto ascend = vyxsSortAscend_16u_I, descend = vyxsSortDescend_16u_I;
  static constexpr auto indexAscend = vyxsSortIndexAscend_16u_I,
                        indexDescend = vyxsSortIndexDescend_16u_I;
  static constexpr auto radixAscend = vyxsSortRadixAscend_16u_I,
                        radixDescend = vyxsSortRadixDescend_16u_I;
  static constexpr auto radixIndexAscend = vyxsSortRadixIndexAscend_16u,
                        radixIndexDescend = vyxsSortRadixIndexDescend_16u;
  static constexpr Footprint radix{2, 2112}, radixIndex{4, 2112};
};
template <>
struct Api<Vyx16s> {
  static constexpr VyxsDataType type = vyxDataType16s;
  static constexpr auto ascend = vyxsSortAscend_16s_I, descend = vyxsSortDescend_16s_I;
  static constexpr auto indexAscend = vyxsSortIndexAscend_16s_I,
                        indexDescend = vyxsSortIndexDescend_16s_I;
  static constexpr auto radixAscend = vyxsSortRadixAscend_16s_I,
                        radixDescend = vyxsSortRadixDescend_16s_I;
  static constexpr auto radixIndexAscend = vyxsSortRadixIndexAscend_16s,
                        radixIndexDescend = vyxsSortRadixIndexDescend_16s;
  static constexpr Footprint radix{2, 2112}, radixIndex{4, 2112};
};
template <>
struct Api<Vyx32u> {
  static constexpr VyxsDataType type = vyxDataType32u;
  static constexpr auto radixAscend = vyxsSortRadixAscend_32u_I,
                        radixDescend = vyxsSortRadixDescend_32u_I;
  static constexpr auto radixIndexAscend = vyxsSortRadixIndexAscend_32u,
                        radixIndexDescend = vyxsSortRadixIndexDescend_32u;
  static constexpr Footprint radix{4, 20576}, radixIndex{4, 20576};
};
template <>
struct Api<Vyx32s> {
  static constexpr VyxsDataType type = vyxDataType32s;
  static constexpr auto ascend = vyxsSortAscend_32s_I, descend = vyxsSortDescend_32s_I;
  static constexpr auto indexAscend = vyxsSortIndexAscend_32s_I,
                        indexDescend = vyxsSortIndexDescend_32s_I;
  static constexpr auto radixAscend = vyxsSortRadixAscend_32s_I,
                        radixDescend = vyxsSortRadixDescend_32s_I;
  static constexpr auto radixAscendLong = vyxsSortRadixAscend_32s_I_L,
                        radixDescendLong = vyxsSortRadixDescend_32s_I_L;
  static constexpr auto radixIndexAscend = vyxsSortRadixIndexAscend_32s,
                        radixIndexDescend = vyxsSortRadixIndexDescend_32s;
  static constexpr Footprint radix{4, 20576}, radixIndex{4, 20576}, radixLong{4, 41152};
};
template <>
struct Api<Vyx32f> {
  static constexpr VyxsDataType type = vyxDataType32f;
  static constexpr auto ascend = vyxsSortAscend_32f_I, descend = vyxsSortDescend_32f_I;
  static constexpr auto ascendLong = vyxsSortAscend_32f_I_L, descendLong = vyxsSortDescend_32f_I_L;
  static constexpr auto indexAscend = vyxsSortIndexAscend_32f_I,
                        indexDescend = vyxsSortIndexDescend_32f_I;
  static constexpr auto radixAscend = vyxsSortRadixAscend_32f_I,
                        radixDescend = vyxsSortRadixDescend_32f_I;
  static constexpr auto radixAscendLong = vyxsSortRadixAscend_32f_I_L,
                        radixDescendLong = vyxsSortRadixDescend_32f_I_L;
  static constexpr auto radixIndexAscend = vyxsSortRadixIndexAscend_32f,
                        radixIndexDescend = vyxsSortRadixIndexDescend_32f;
  static constexpr Footprint radix{4, 20576}, radixIndex{4, 20576}, radixLong{4, 41152};
};
template <>
struct Api<Vyx64u> {
  static constexpr VyxsDataType type = vyxDataType64u;
  static constexpr auto radixAscend = vyxsSortRadixAscend_64u_I,
                        radixDescend = vyxsSortRadixDescend_64u_I;
  static constexpr auto radixAscendLong = vyxsSortRadixAscend_64u_I_L,
                        radixDescendLong = vyxsSortRadixDescend_64u_I_L;
  static constexpr auto radixIndexAscend = vyxsSortRadixIndexAscend_64u,
                        radixIndexDescend = vyxsSortRadixIndexDescend_64u;
  static constexpr auto radixIndexAscendLong = vyxsSortRadixIndexAscend_64u_L,
                        radixIndexDescendLong = vyxsSortRadixIndexDescend_64u_L;
  static constexpr Footprint radix{8, 82304}, radixIndex{4, 41152}, radixLong{8, 82304},
      radixIndexLong{8, 82304};
};
template <>
struct Api<Vyx64s> {
  static constexpr VyxsDataType type = vyxDataType64s;
  static constexpr auto radixAscend = vyxsSortRadixAscend_64s_I,
                        radixDescend = vyxsSortRadixDescend_64s_I;
  static constexpr auto radixAscendLong = vyxsSortRadixAscend_64s_I_L,
                        radixDescendLong = vyxsSortRadixDescend_64s_I_L;
  static constexpr auto radixIndexAscend = vyxsSortRadixIndexAscend_64s,
                        radixIndexDescend = vyxsSortRadixIndexDescend_64s;
  static constexpr auto radixIndexAscendLong = vyxsSortRadixIndexAscend_64s_L,
                        radixIndexDescendLong = vyxsSortRadixIndexDescend_64s_L;
  static constexpr Footprint radix{8, 82304}, radixIndex{4, 41152}, radixLong{8, 82304},
      radixIndexLong{8, 82304};
};
template <>
struct Api<Vyx64f> {
  static constexpr VyxsDataType type = vyxDataType64f;
  static constexpr auto ascend = vyxsSortAscend_64f_I, descend = vyxsSortDescend_64f_I;
  static constexpr auto ascendLong = vyxsSortAscend_64f_I_L, descendLong = vyxsSortDescend_64f_I_L;
  static constexpr auto indexAscend = vyxsSortIndexAscend_64f_I,
                        indexDescend = vyxsSortIndexDescend_64f_I;
  static constexpr auto radixAscend = vyxsSortRadixAscend_64f_I,
                        radixDescend = vyxsSortRadixDescend_64f_I;
  static constexpr auto radixAscendLong = vyxsSortRadixAscend_64f_I_L,
                        radixDescendLong = vyxsSortRadixDescend_64f_I_L;
  static constexpr auto radixIndexAscend = vyxsSortRadixIndexAscend_64f,
                        radixIndexDescend = vyxsSortRadixIndexDescend_64f;
  static constexpr Footprint radix{8, 41152}, radixIndex{4, 41152}, radixLong{8, 82304};
};

template <class T>
concept Compared = requires {
  Api<T>::ascend;
};
template <class T>
concept HasLongSort = requires {
  Api<T>::ascendLong;
};
template <class T>
concept HasLongRadix = requires {
  Api<T>::radixAscendLong;
};
template <class T>
concept HasLongRadixIndex = requires {
  Api<T>::radixIndexAscendLong;
};

// ---- Comparison sorts ----

// The comparison sorts' result: the numbers by value in the direction, -0 equal to +0, then
// the NaNs. Where the header leaves the order to the procedure (the zeros' signs, which NaN
// where), the value at each place is still fixed, and the bits as a whole are the input's.
template <class T>
void checkCompared(const char* family, bool up, const std::vector<T>& input, const T* got,
                   bool asWhole) {
  std::vector<T> numbersOnly, want;
  std::copy_if(input.begin(), input.end(), std::back_inserter(numbersOnly),
               [](T x) { return !isNaN(x); });
  const auto numbers = static_cast<std::ptrdiff_t>(numbersOnly.size());
  for (const std::int64_t k : stableOrder(numbers, [&](std::int64_t a, std::int64_t b) {
         return up ? numbersOnly[a] < numbersOnly[b] : numbersOnly[a] > numbersOnly[b];
       }))
    want.push_back(numbersOnly[k]);
  std::copy_if(input.begin(), input.end(), std::back_inserter(want), [](T x) { return isNaN(x); });
  for (std::size_t k = 0; k < want.size(); ++k) {
    if (bitsOf(got[k]) == bitsOf(want[k])) continue;
    const bool sameNumber = static_cast<std::ptrdiff_t>(k) < numbers && got[k] == want[k];
    const bool aNaN = static_cast<std::ptrdiff_t>(k) >= numbers && isNaN(got[k]);
    require(sameNumber || aNaN, "an element is out of order", family, static_cast<long long>(k));
  }
  if (!asWhole) return;
  std::vector<Bits<T>> in(input.size()), out(input.size());
  for (std::size_t k = 0; k < input.size(); ++k) {
    in[k] = bitsOf(input[k]);
    out[k] = bitsOf(got[k]);
  }
  std::sort(in.begin(), in.end());
  std::sort(out.begin(), out.end());
  require(in == out, "the sorted elements are not the input's", family);
}

template <Compared T>
void sortValues(Input& in, const char* family) {
  using A = Api<T>;
  const bool up = in.flip();
  const std::int64_t len = length(in);
  const std::vector<T> input = generate<T>(in, len);
  auto array = placed(in, input);
  const auto call = [&](bool asLong, T* p) {
    if constexpr (HasLongSort<T>) {
      if (asLong) return up ? A::ascendLong(p, len) : A::descendLong(p, len);
    }
    return up ? A::ascend(p, static_cast<int>(len)) : A::descend(p, static_cast<int>(len));
  };
  const bool asLong = in.flip();
  require(call(asLong, elements<T>(array)) == vyxStsOk, "a valid sort failed", family, len);
  require(array->intact(), "a sort wrote outside its array", family, len);
  checkCompared(family, up, input, elements<T>(array), true);
  // The order that the procedure fixes is the same for either length's form.
  if constexpr (HasLongSort<T>) {
    auto again = placed(in, input);
    require(call(!asLong, elements<T>(again)) == vyxStsOk, "a valid sort failed", family, len);
    require(again->intact() && sameBytes(again->data(), array->data(), input.size() * sizeof(T)),
            "the two forms sort otherwise", family, len);
  }
}

template <Compared T>
void sortIndexed(Input& in, const char* family) {
  using A = Api<T>;
  const bool up = in.flip();
  const int len = static_cast<int>(length(in));
  const std::vector<T> input = generate<T>(in, len);
  auto values = placed(in, input);
  auto index = arrayFor<Vyx32s>(in, len);
  const VyxStatus status =
      (up ? A::indexAscend : A::indexDescend)(elements<T>(values), elements<Vyx32s>(index), len);
  require(status == vyxStsOk, "a valid index sort failed", family, len);
  require(values->intact() && index->intact(), "an index sort wrote outside its arrays", family,
          len);
  const T* got = elements<T>(values);
  const Vyx32s* at = elements<Vyx32s>(index);
  checkCompared(family, up, input, got, false);
  // Each element with the input position it came from, every position once.
  std::vector<bool> seen(len);
  for (int k = 0; k < len; ++k) {
    require(at[k] >= 0 && at[k] < len && !seen[at[k]], "the indices are not a permutation", family,
            k);
    seen[at[k]] = true;
    require(bitsOf(got[k]) == bitsOf(input[at[k]]), "an index does not name its element", family,
            k);
  }
  // Values that all compare equal keep their places.
  const bool allEqual = std::all_of(input.begin(), input.end(), [&](T x) { return x == input[0]; });
  for (int k = 0; allEqual && k < len; ++k)
    require(at[k] == k, "equal values left their places", family, k);
}

// ---- Radix sorts ----

// A size query that reports the header's bytes, which then make the buffer.
template <class Size, class Query>
Size querySize(Query query, std::int64_t len, VyxsDataType type, Footprint footprint,
               const char* family) {
  Size bytes = -1;
  require(query(static_cast<Size>(len), type, &bytes) == vyxStsOk,
          "a size query refused a valid case", family, len);
  require(bytes == footprint.perElement * len + footprint.fixed,
          "a size query reports other than the header's bytes", family, bytes);
  return bytes;
}

template <class T>
void radixInPlace(Input& in, const char* family) {
  using A = Api<T>;
  const bool up = in.flip();
  bool asLong = false;
  if constexpr (HasLongRadix<T>) asLong = in.flip();
  const std::int64_t len = length(in);
  const std::vector<T> input = generate<T>(in, len);
  std::int64_t bytes = 0;
  if constexpr (HasLongRadix<T>) {
    if (asLong)
      bytes = querySize<VyxLen64>(vyxsSortRadixGetBufferSize_L, len, A::type, A::radixLong, family);
  }
  if (!asLong) bytes = querySize<int>(vyxsSortRadixGetBufferSize, len, A::type, A::radix, family);
  auto buffer = memoryFor(in, static_cast<int>(bytes));
  auto array = placed(in, input);
  T* p = elements<T>(array);
  const VyxStatus status = [&] {
    if constexpr (HasLongRadix<T>) {
      if (asLong) return (up ? A::radixAscendLong : A::radixDescendLong)(p, len, buffer->data());
    }
    return (up ? A::radixAscend : A::radixDescend)(p, static_cast<int>(len), buffer->data());
  }();
  require(status == vyxStsOk, "a valid radix sort failed", family, len);
  require(array->intact() && buffer->intact(), "a radix sort wrote outside its memory", family,
          len);
  // Ascending by the order of the bit patterns; descending exactly the reverse.
  std::vector<std::int64_t> want = stableOrder(len, [&](std::int64_t a, std::int64_t b) {
    return radixOrder(input[a]) < radixOrder(input[b]);
  });
  if (!up) std::reverse(want.begin(), want.end());
  for (std::int64_t k = 0; k < len; ++k)
    require(bitsOf(p[k]) == bitsOf(input[want[k]]), "a radix sort put an element out of order",
            family, k);
}

// The records of a radix index sort: keys at the start of records of stride bytes (negative:
// the records run down from pSrc), the bytes between them noise, at any byte address.
struct Records {
  std::unique_ptr<Memory> memory;
  std::vector<std::uint8_t> bytes;
  std::int64_t firstOffset;
  const std::uint8_t* first() const { return memory->data() + firstOffset; }
};

template <class T>
Records recordsOf(Input& in, const std::vector<T>& keys, std::int64_t stride, Noise& noise) {
  const auto len = static_cast<std::int64_t>(keys.size());
  const std::int64_t step = stride < 0 ? -stride : stride;
  const std::int64_t total = (len - 1) * step + static_cast<std::int64_t>(sizeof(T));
  Records r{memoryFor(in, static_cast<int>(total)), std::vector<std::uint8_t>(total),
            stride < 0 ? (len - 1) * step : 0};
  for (auto& b : r.bytes) b = static_cast<std::uint8_t>(randomBits(noise));
  for (std::int64_t i = 0; i < len; ++i)
    std::memcpy(r.bytes.data() + r.firstOffset + i * stride, &keys[i], sizeof(T));
  std::memcpy(r.memory->data(), r.bytes.data(), r.bytes.size());
  return r;
}

// A stride of at least the key's bytes in magnitude: packed, a few bytes more, odd, wide, or
// any of those running down.
template <class T>
std::int64_t strideOf(Input& in) {
  constexpr std::int64_t width = sizeof(T);
  const std::int64_t magnitudes[] = {
      width, width, width + 1, 2 * width + 3, width + in.range(0, 40), 97};
  const std::int64_t magnitude = magnitudes[in.index(6)];
  return in.flip() ? -magnitude : magnitude;
}

template <class T>
void radixIndexed(Input& in, const char* family) {
  using A = Api<T>;
  const bool up = in.flip();
  bool asLong = false;
  if constexpr (HasLongRadixIndex<T>) asLong = in.flip();
  const std::int64_t len = length(in);
  const std::int64_t stride = strideOf<T>(in);
  const std::vector<T> keys = generate<T>(in, len);
  Noise noise(in.word());
  const Records records = recordsOf(in, keys, stride, noise);
  std::int64_t bytes = 0;
  if constexpr (HasLongRadixIndex<T>) {
    if (asLong)
      bytes = querySize<VyxLen64>(vyxsSortRadixIndexGetBufferSize_L, len, A::type,
                                  A::radixIndexLong, family);
  }
  if (!asLong)
    bytes = querySize<int>(vyxsSortRadixIndexGetBufferSize, len, A::type, A::radixIndex, family);
  auto buffer = memoryFor(in, static_cast<int>(bytes));
  const T* src = reinterpret_cast<const T*>(records.first());
  std::vector<std::int64_t> got(len);
  std::unique_ptr<Memory> index;
  const VyxStatus status = [&] {
    if constexpr (HasLongRadixIndex<T>) {
      if (asLong) {
        index = arrayFor<Vyx64s>(in, len);
        Vyx64s* dst = elements<Vyx64s>(index);
        const VyxStatus s = (up ? A::radixIndexAscendLong : A::radixIndexDescendLong)(
            src, stride, dst, len, buffer->data());
        std::copy(dst, dst + len, got.begin());
        return s;
      }
    }
    index = arrayFor<Vyx32s>(in, len);
    Vyx32s* dst = elements<Vyx32s>(index);
    const VyxStatus s = (up ? A::radixIndexAscend : A::radixIndexDescend)(
        src, static_cast<Vyx32s>(stride), dst, static_cast<int>(len), buffer->data());
    std::copy(dst, dst + len, got.begin());
    return s;
  }();
  require(status == vyxStsOk, "a valid radix index sort failed", family, len);
  require(index->intact() && buffer->intact(), "a radix index sort wrote outside its memory",
          family, len);
  require(holds(records.memory, records.bytes), "a radix index sort changed its records", family,
          len);
  // The permutation in the radix order, equal keys in ascending index order either way.
  const std::vector<std::int64_t> want = stableOrder(len, [&](std::int64_t a, std::int64_t b) {
    return up ? radixOrder(keys[a]) < radixOrder(keys[b])
              : radixOrder(keys[a]) > radixOrder(keys[b]);
  });
  for (std::int64_t k = 0; k < len; ++k)
    require(got[k] == want[k], "a radix index sort gave another permutation", family, k);
}

// ---- TopK ----

template <class T>
struct TopKApi;
template <>
struct TopKApi<Vyx32f> {
  static constexpr VyxsDataType type = vyxDataType32f;
  static constexpr auto init = vyxsTopKInit_32f;
  static constexpr auto topK = vyxsTopK_32f;
  static constexpr Bits<float> kLowestBits = 0xFF7FFFFF;
};
template <>
struct TopKApi<Vyx32s> {
  static constexpr VyxsDataType type = vyxDataType32s;
  static constexpr auto init = vyxsTopKInit_32s;
  static constexpr auto topK = vyxsTopK_32s;
  static constexpr Bits<Vyx32s> kLowestBits = 0x80000000;
};

// Which of two values ranks first for a hint: by value (hints 0 and 1; +0 and -0 equal, NaN
// never taken from a block), or by key (hint 2; the radix order's reverse, so +NaN above +Inf
// and -NaN below -Inf).
template <class T>
bool ranksAhead(T a, T b, int hint) {
  return hint == 2 ? radixOrder(a) > radixOrder(b) : a > b;
}

// The list after a call, from the header's words: the block's best K = min(dstLen, srcLen),
// earlier elements first on ties, merged forward into the list, the list's entry staying ahead
// where a candidate does not rank strictly ahead of it.
template <class T>
void mergeReference(const std::vector<T>& block, std::int64_t srcIndex, int hint,
                    std::vector<T>& values, std::vector<std::int64_t>& indices) {
  const auto dstLen = static_cast<std::int64_t>(values.size());
  std::vector<std::int64_t> admitted, candidates;
  for (std::int64_t i = 0; i < static_cast<std::int64_t>(block.size()); ++i)
    if (hint == 2 || !isNaN(block[i])) admitted.push_back(i);
  for (const std::int64_t k :
       stableOrder(static_cast<std::int64_t>(admitted.size()), [&](std::int64_t a, std::int64_t b) {
         return ranksAhead(block[admitted[a]], block[admitted[b]], hint);
       }))
    candidates.push_back(admitted[k]);
  const std::int64_t k = std::min<std::int64_t>(dstLen, static_cast<std::int64_t>(block.size()));
  if (static_cast<std::int64_t>(candidates.size()) > k) candidates.resize(k);
  std::vector<T> mergedValues;
  std::vector<std::int64_t> mergedIndices;
  std::size_t li = 0, ci = 0;
  for (std::int64_t out = 0; out < dstLen; ++out) {
    if (ci < candidates.size() && ranksAhead(block[candidates[ci]], values[li], hint)) {
      mergedValues.push_back(block[candidates[ci]]);
      mergedIndices.push_back(srcIndex + candidates[ci]);
      ++ci;
    } else {
      mergedValues.push_back(values[li]);
      mergedIndices.push_back(indices[li]);
      ++li;
    }
  }
  values = mergedValues;
  indices = mergedIndices;
}

// A stream through one list, cut into calls of strided blocks.
template <class T>
void topK(Input& in, const char* family) {
  using A = TopKApi<T>;
  int hint = in.index(3);
  const std::int64_t dstLen = in.flip() ? in.range(1, 8) : in.range(1, 400);
  auto listValues = arrayFor<T>(in, dstLen);
  auto listIndices = arrayFor<Vyx64s>(in, dstLen);
  T* values = elements<T>(listValues);
  Vyx64s* indices = elements<Vyx64s>(listIndices);
  require(A::init(values, indices, dstLen) == vyxStsOk, "a valid Init failed", family, dstLen);
  require(listValues->intact() && listIndices->intact(), "Init wrote outside its list", family);
  std::vector<T> wantValues(dstLen, std::bit_cast<T>(A::kLowestBits));
  std::vector<std::int64_t> wantIndices(dstLen, -1);
  require(holds(listValues, wantValues) && holds(listIndices, wantIndices),
          "Init did not fill the list with the lowest value and index -1", family);
  // Stream positions from anywhere, up to where the last one still fits in 64 bits.
  const std::int64_t start[] = {0, in.range(-100000, 100000), kInt64Max - 200000, kInt64Min + 5};
  std::int64_t srcIndex = start[in.index(4)];
  const int calls = 1 + in.index(6);
  for (int call = 0; call < calls; ++call) {
    // A list kept by keys stays in descending order by value, its NaNs at the top, where a
    // NaN in the list stays ahead: the stream may go on by value.
    if (hint == 2 && in.index(4) == 0) hint = in.index(2);
    const std::int64_t srcLen = in.flip() ? in.range(1, 40) : length(in) % 6000 + 1;
    const std::int64_t stride =
        in.flip() ? std::int64_t{sizeof(T)} : in.range(1, 3 * static_cast<int>(sizeof(T)));
    const std::vector<T> block = generate<T>(in, srcLen);
    // The block's elements at their strides: overlapping where the stride is short, the
    // bytes between them noise.
    const std::int64_t bytes = (srcLen - 1) * stride + static_cast<std::int64_t>(sizeof(T));
    const std::size_t offset = sizeof(T) * in.index(16);
    Memory source(static_cast<std::size_t>(bytes), false, offset);
    std::vector<T> read(srcLen);
    for (std::int64_t i = 0; i < srcLen; ++i)
      std::memcpy(source.data() + i * stride, &block[i], sizeof(T));
    for (std::int64_t i = 0; i < srcLen; ++i)
      std::memcpy(&read[i], source.data() + i * stride, sizeof(T));
    const std::vector<std::uint8_t> image(source.data(), source.data() + bytes);
    Vyx64s bufferBytes = -1;
    require(vyxsTopKGetBufferSize(srcLen, dstLen, A::type, static_cast<VyxsAlgHint>(hint),
                                  &bufferBytes) == vyxStsOk &&
                bufferBytes >= 0 && bufferBytes < (1 << 30),
            "the size query refused a valid case", family, srcLen);
    auto buffer = memoryFor(in, static_cast<int>(bufferBytes));
    const VyxStatus status =
        A::topK(reinterpret_cast<const T*>(source.data()), srcIndex, stride, srcLen, values,
                indices, dstLen, static_cast<VyxsAlgHint>(hint), buffer->data());
    require(status == vyxStsOk, "a valid TopK call failed", family, srcLen);
    require(buffer->intact() && listValues->intact() && listIndices->intact() && source.intact(),
            "TopK wrote outside its memory", family, srcLen);
    require(sameBytes(source.data(), image.data(), image.size()), "TopK changed its block", family,
            srcLen);
    mergeReference(read, srcIndex, hint, wantValues, wantIndices);
    for (std::int64_t k = 0; k < dstLen; ++k) {
      require(bitsOf(values[k]) == bitsOf(wantValues[k]), "a list value differs", family, k);
      require(indices[k] == wantIndices[k], "a list index differs", family, k);
    }
    srcIndex += srcLen;
  }
}

// ---- FindNearest ----

// The header's words as a plain search: the nearest entry, an exact tie to the lower one;
// of equal entries at or below the value the last; index 0 at or below the first entry.
int nearest(Vyx16u value, const std::vector<Vyx16u>& table) {
  if (value <= table[0]) return 0;
  const int below =
      static_cast<int>(std::upper_bound(table.begin(), table.end(), value) - table.begin()) - 1;
  if (below + 1 == static_cast<int>(table.size())) return below;
  return value - table[below] <= table[below + 1] - value ? below : below + 1;
}

void findNearest(Input& in, const char* family) {
  const int tblLen = static_cast<int>(in.flip() ? in.range(1, 40) : length(in) % 5000 + 1);
  std::vector<Vyx16u> table = generate<Vyx16u>(in, tblLen);
  std::sort(table.begin(), table.end());
  const int len = static_cast<int>(length(in));
  const std::vector<Vyx16u> vals = generate<Vyx16u>(in, len);
  auto tableMemory = placed(in, table), valsMemory = placed(in, vals);
  auto outVals = arrayFor<Vyx16u>(in, len), outIndexes = arrayFor<int>(in, len);
  require(vyxsFindNearest_16u(elements<Vyx16u>(valsMemory), elements<Vyx16u>(outVals),
                              elements<int>(outIndexes), len, elements<Vyx16u>(tableMemory),
                              tblLen) == vyxStsOk,
          "a valid FindNearest failed", family, len);
  require(holds(tableMemory, table) && holds(valsMemory, vals),
          "FindNearest changed its table or values", family);
  require(outVals->intact() && outIndexes->intact(), "FindNearest wrote outside its outputs",
          family);
  for (int i = 0; i < len; ++i) {
    const int want = nearest(vals[i], table);
    require(elements<int>(outIndexes)[i] == want && elements<Vyx16u>(outVals)[i] == table[want],
            "FindNearest gave another entry", family, i);
  }
  // The single value, for a few of them.
  for (int i = 0; i < std::min(len, 4); ++i) {
    auto outVal = arrayFor<Vyx16u>(in, 1), outIndex = arrayFor<int>(in, 1);
    require(vyxsFindNearestOne_16u(vals[i], elements<Vyx16u>(outVal), elements<int>(outIndex),
                                   elements<Vyx16u>(tableMemory), tblLen) == vyxStsOk,
            "a valid FindNearestOne failed", "FindNearestOne 16u", i);
    const int want = nearest(vals[i], table);
    require(outVal->intact() && outIndex->intact() && *elements<int>(outIndex) == want &&
                *elements<Vyx16u>(outVal) == table[want],
            "FindNearestOne gave another entry", "FindNearestOne 16u", i);
  }
}

// ---- Refused calls ----

// A 64-bit length that no call may take: zero, negative, INT_MIN or INT64_MIN.
std::int64_t badLongLength(Input& in) {
  constexpr std::int64_t kBad[] = {0, -1, kIntMin, kInt64Min};
  return kBad[in.index(4)];
}

// Null pointers, then lengths (and strides), then the rest: the order of every check here.
VyxStatus refusal(bool nullPointer, bool badSize, bool badArg = false) {
  if (nullPointer) return vyxStsNullPointer;
  if (badSize) return vyxStsBadSize;
  if (badArg) return vyxStsBadArg;
  return vyxStsOk;
}

template <class T>
void refusedSorts(Input& in, const char* family) {
  using A = Api<T>;
  const int faults = 1 + in.index(7);
  const bool nullData = faults & 1, nullOther = faults & 2, badLen = faults & 4;
  const bool up = in.flip();
  const int len = badLen ? badLength(in) : static_cast<int>(in.range(1, 40));
  const std::int64_t room = std::max(len, 1);
  Memory data(room * sizeof(T), true, 0), other(room * 8 + 64000, true, 0);
  T* p = nullData ? nullptr : reinterpret_cast<T*>(data.data());
  std::uint8_t* q = nullOther ? nullptr : other.data();
  const auto check = [&](VyxStatus status, VyxStatus want, const char* what) {
    require(status == want, what, family, status);
    require(untouched(data, room * sizeof(T)) && untouched(other, room * 8 + 64000),
            "a refused call wrote", family, faults);
  };
  if constexpr (Compared<T>) {
    if (!nullOther) {
      check((up ? A::ascend : A::descend)(p, len), refusal(nullData, badLen),
            "a refused sort gave another status");
      if constexpr (HasLongSort<T>) {
        const std::int64_t longLen = badLen ? badLongLength(in) : len;
        check((up ? A::ascendLong : A::descendLong)(p, longLen), refusal(nullData, badLen),
              "a refused sort gave another status");
      }
    }
    check((up ? A::indexAscend : A::indexDescend)(p, reinterpret_cast<Vyx32s*>(q), len),
          refusal(nullData || nullOther, badLen), "a refused index sort gave another status");
  }
  check((up ? A::radixAscend : A::radixDescend)(p, len, q), refusal(nullData || nullOther, badLen),
        "a refused radix sort gave another status");
  if constexpr (HasLongRadix<T>) {
    const std::int64_t longLen = badLen ? badLongLength(in) : len;
    check((up ? A::radixAscendLong : A::radixDescendLong)(p, longLen, q),
          refusal(nullData || nullOther, badLen), "a refused radix sort gave another status");
  }
  // The radix index sorts: records, indices and buffer, then the length or a stride of
  // magnitude below the key's bytes.
  const bool badStride = in.flip();
  constexpr int width = sizeof(T);
  const int stride = badStride ? static_cast<int>(in.range(-(width - 1), width - 1))
                               : (in.flip() ? width : -width);
  const int nulls = in.index(8);
  const T* src = nulls & 1 ? nullptr : reinterpret_cast<const T*>(data.data());
  Vyx32s* dst = nulls & 2 ? nullptr : reinterpret_cast<Vyx32s*>(other.data());
  std::uint8_t* buffer = nulls & 4 ? nullptr : other.data() + room * 8;
  if (!badLen && !badStride && nulls == 0) return;  // a valid call
  check((up ? A::radixIndexAscend : A::radixIndexDescend)(src, stride, dst, len, buffer),
        refusal(nulls != 0, badLen || badStride), "a refused radix index sort gave another status");
}

// The radix sorts' size queries at the ends of their arguments: any type value, any length.
void radixQueries(Input& in) {
  constexpr VyxsDataType kTypes[] = {vyxDataType8u,  vyxDataType16u, vyxDataType16s,
                                     vyxDataType32u, vyxDataType32s, vyxDataType32f,
                                     vyxDataType64u, vyxDataType64s, vyxDataType64f};
  // The header's bytes per type, in the order above; -1 where the query has no sort.
  constexpr Footprint kInPlace[] = {{1, 1024},  {2, 2112},  {2, 2112},  {4, 20576}, {4, 20576},
                                    {4, 20576}, {8, 82304}, {8, 82304}, {8, 41152}};
  constexpr Footprint kIndex[] = {{4, 1056},  {4, 2112},  {4, 2112},  {4, 20576}, {4, 20576},
                                  {4, 20576}, {4, 41152}, {4, 41152}, {4, 41152}};
  constexpr Footprint kInPlaceLong[] = {{-1, 0},    {-1, 0},    {-1, 0},    {-1, 0},   {4, 41152},
                                        {4, 41152}, {8, 82304}, {8, 82304}, {8, 82304}};
  constexpr Footprint kIndexLong[] = {{-1, 0}, {-1, 0},    {-1, 0},    {-1, 0}, {-1, 0},
                                      {-1, 0}, {8, 82304}, {8, 82304}, {-1, 0}};
  // Past the types with radix sorts: those without one, and values no type has (within the
  // enumeration's range, as a C caller's value of the type holds it).
  constexpr int kOthers[] = {0, 2, 14, 20, 21, 31};
  const int pick = in.index(15);
  const VyxsDataType type =
      static_cast<VyxsDataType>(pick < 9 ? static_cast<int>(kTypes[pick]) : kOthers[pick - 9]);
  const bool nullSize = in.index(8) == 0;
  const bool index = in.flip(), asLong = in.flip();
  const Footprint footprint = pick < 9 ? (asLong ? (index ? kIndexLong : kInPlaceLong)[pick]
                                                 : (index ? kIndex : kInPlace)[pick])
                                       : Footprint{-1, 0};
  if (!asLong) {
    constexpr int kLengths[] = {1,           2,       1000, kIntMax / 8, kIntMax / 4,
                                kIntMax / 2, kIntMax, 0,    -1,          kIntMin};
    const int len =
        in.flip() ? kLengths[in.index(10)] : static_cast<int>(in.range(kIntMin, kIntMax));
    int size = -7;
    const VyxStatus status = (index ? vyxsSortRadixIndexGetBufferSize : vyxsSortRadixGetBufferSize)(
        len, type, nullSize ? nullptr : &size);
    VyxStatus want = vyxStsOk;
    std::int64_t stored = -7;
    const std::int64_t bytes = footprint.perElement * len + footprint.fixed;
    if (nullSize) {
      want = vyxStsNullPointer;
    } else if (len < 1) {
      want = vyxStsBadSize;
    } else if (footprint.perElement < 0) {
      want = vyxStsDataTypeUnsupported;
      stored = 0;
    } else if (bytes > kIntMax) {
      want = vyxStsBadSize;
    } else {
      stored = bytes;
    }
    require(status == want && size == stored, "a radix size query answers otherwise", "radix query",
            len);
  } else {
    const std::int64_t kLengths[] = {1,
                                     1000,
                                     kInt64Max / 8 - 10288,
                                     kInt64Max / 8 - 10287,
                                     kInt64Max / 4 - 10288,
                                     kInt64Max / 4,
                                     kInt64Max,
                                     0,
                                     -1,
                                     kInt64Min};
    Noise noise(in.word());
    const std::int64_t len =
        in.flip() ? kLengths[in.index(10)] : static_cast<std::int64_t>(randomBits(noise));
    VyxLen64 size = -7;
    const VyxStatus status =
        (index ? vyxsSortRadixIndexGetBufferSize_L : vyxsSortRadixGetBufferSize_L)(
            len, type, nullSize ? nullptr : &size);
    VyxStatus want = vyxStsOk;
    std::int64_t stored = -7;
    if (nullSize) {
      want = vyxStsNullPointer;
    } else if (len < 1) {
      want = vyxStsBadSize;
    } else if (footprint.perElement < 0) {
      want = vyxStsDataTypeUnsupported;
      stored = 0;
    } else if (static_cast<double>(len) * static_cast<double>(footprint.perElement) +
                   static_cast<double>(footprint.fixed) >=
               0x1p63) {
      want = vyxStsSizeOverflow;
    } else {
      stored = footprint.perElement * len + footprint.fixed;
    }
    require(status == want && size == stored, "a long radix size query answers otherwise",
            "radix query", static_cast<long long>(len));
  }
}

template <class T>
void refusedTopK(Input& in, const char* family) {
  using A = TopKApi<T>;
  // Init: the list's pointers, then its length.
  if (const int nulls = in.index(4), badLen = in.flip(); nulls != 0 || badLen) {
    const std::int64_t dstLen = badLen ? badLongLength(in) : in.range(1, 16);
    const std::int64_t room = std::max<std::int64_t>(dstLen, 1);
    Memory values(room * sizeof(T), true, 0), indices(room * 8, true, 0);
    require(A::init(nulls & 1 ? nullptr : reinterpret_cast<T*>(values.data()),
                    nulls & 2 ? nullptr : reinterpret_cast<Vyx64s*>(indices.data()),
                    dstLen) == refusal(nulls != 0, badLen),
            "a refused Init gave another status", family, dstLen);
    require(untouched(values, room * sizeof(T)) && untouched(indices, room * 8),
            "a refused Init wrote", family, dstLen);
  }
  // TopK: pointers, then the lengths and stride, then the hint.
  const int faults = 1 + in.index(127);
  const int nulls = faults & 15;
  const bool badDst = faults & 16, badStride = faults & 32, badSrc = faults & 64;
  const bool badHint = in.index(4) == 0;
  const std::int64_t dstLen = badDst ? badLongLength(in) : in.range(1, 16);
  const std::int64_t srcLen = badSrc ? badLongLength(in) : in.range(1, 16);
  const std::int64_t stride = badStride ? badLongLength(in) : std::int64_t{sizeof(T)};
  const int hint = badHint ? static_cast<int>(in.range(3, 255)) : in.index(3);
  Memory src(16 * sizeof(T), true, 0), values(16 * sizeof(T), true, 0), indices(16 * 8, true, 0),
      buffer(4096, true, 0);
  const VyxStatus status =
      A::topK(nulls & 1 ? nullptr : reinterpret_cast<const T*>(src.data()), 0, stride, srcLen,
              nulls & 2 ? nullptr : reinterpret_cast<T*>(values.data()),
              nulls & 4 ? nullptr : reinterpret_cast<Vyx64s*>(indices.data()), dstLen,
              static_cast<VyxsAlgHint>(hint), nulls & 8 ? nullptr : buffer.data());
  require(status == refusal(nulls != 0, badDst || badStride || badSrc, badHint),
          "a refused TopK gave another status", family, status);
  require(
      untouched(values, 16 * sizeof(T)) && untouched(indices, 16 * 8) && untouched(buffer, 4096),
      "a refused TopK wrote", family, faults);
  // The size query: srcLen, the pointer, dstLen, the type, the hint, in that order.
  const bool nullSize = in.flip();
  const int typePick = in.index(4);
  const int type = typePick < 2 ? static_cast<int>(A::type) : typePick == 2 ? 19 : 7;
  Vyx64s size = -7;
  const VyxStatus query =
      vyxsTopKGetBufferSize(srcLen, dstLen, static_cast<VyxsDataType>(type),
                            static_cast<VyxsAlgHint>(hint), nullSize ? nullptr : &size);
  VyxStatus want = vyxStsOk;
  if (badSrc)
    want = vyxStsBadSize;
  else if (nullSize)
    want = vyxStsNullPointer;
  else if (badDst)
    want = vyxStsBadSize;
  else if (type != vyxDataType32f && type != vyxDataType32s)
    want = vyxStsDataTypeUnsupported;
  else if (badHint)
    want = vyxStsBadArg;
  require(query == want && (want == vyxStsOk) == (size != -7),
          "a refused TopK size query answers otherwise", family, query);
}

void refusedFindNearest(Input& in) {
  const int nulls = in.index(16);
  const bool badLen = in.flip(), badTable = in.flip();
  if (nulls == 0 && !badLen && !badTable) return;
  const int len = badLen ? badLength(in) : static_cast<int>(in.range(1, 16));
  const int tblLen = badTable ? badLength(in) : static_cast<int>(in.range(1, 16));
  Memory vals(32, true, 0), outVals(32, true, 0), outIndexes(64, true, 0), table(32, true, 0);
  std::memset(vals.data(), 0, 32);
  std::memset(table.data(), 0, 32);
  require(vyxsFindNearest_16u(nulls & 1 ? nullptr : reinterpret_cast<Vyx16u*>(vals.data()),
                              nulls & 2 ? nullptr : reinterpret_cast<Vyx16u*>(outVals.data()),
                              nulls & 4 ? nullptr : reinterpret_cast<int*>(outIndexes.data()), len,
                              nulls & 8 ? nullptr : reinterpret_cast<Vyx16u*>(table.data()),
                              tblLen) == refusal(nulls != 0, badLen || badTable),
          "a refused FindNearest gave another status", "FindNearest 16u", nulls);
  require(untouched(outVals, 32) && untouched(outIndexes, 64), "a refused FindNearest wrote",
          "FindNearest 16u", nulls);
  if ((nulls & 14) == 0 && !badTable) return;  // the single value has no values array
  require(vyxsFindNearestOne_16u(7, nulls & 2 ? nullptr : reinterpret_cast<Vyx16u*>(outVals.data()),
                                 nulls & 4 ? nullptr : reinterpret_cast<int*>(outIndexes.data()),
                                 nulls & 8 ? nullptr : reinterpret_cast<Vyx16u*>(table.data()),
                                 tblLen) == refusal((nulls & 14) != 0, badTable),
          "a refused FindNearestOne gave another status", "FindNearestOne 16u", nulls);
  require(untouched(outVals, 32) && untouched(outIndexes, 64), "a refused FindNearestOne wrote",
          "FindNearestOne 16u", nulls);
}

// ---- The families ----

void comparedSort(Input& in, bool indexed) {
  const auto run = [&]<class T>(const char* values, const char* withIndex) {
    if (indexed)
      sortIndexed<T>(in, withIndex);
    else
      sortValues<T>(in, values);
  };
  switch (in.index(6)) {
    case 0:
      return run.operator()<Vyx8u>("Sort 8u", "SortIndex 8u");
    case 1:
      return run.operator()<Vyx16u>("Sort 16u", "SortIndex 16u");
    case 2:
      return run.operator()<Vyx16s>("Sort 16s", "SortIndex 16s");
    case 3:
      return run.operator()<Vyx32s>("Sort 32s", "SortIndex 32s");
    case 4:
      return run.operator()<Vyx32f>("Sort 32f", "SortIndex 32f");
    default:
      return run.operator()<Vyx64f>("Sort 64f", "SortIndex 64f");
  }
}

// The nine types of the radix sorts, for one of their families.
template <class Body>
void radixType(Input& in, Body body) {
  switch (in.index(9)) {
    case 0:
      return body.template operator()<Vyx8u>("SortRadix 8u");
    case 1:
      return body.template operator()<Vyx16u>("SortRadix 16u");
    case 2:
      return body.template operator()<Vyx16s>("SortRadix 16s");
    case 3:
      return body.template operator()<Vyx32u>("SortRadix 32u");
    case 4:
      return body.template operator()<Vyx32s>("SortRadix 32s");
    case 5:
      return body.template operator()<Vyx32f>("SortRadix 32f");
    case 6:
      return body.template operator()<Vyx64u>("SortRadix 64u");
    case 7:
      return body.template operator()<Vyx64s>("SortRadix 64s");
    default:
      return body.template operator()<Vyx64f>("SortRadix 64f");
  }
}

void refused(Input& in) {
  switch (in.index(4)) {
    case 0:
      return radixType(in, [&]<class T>(const char* family) { refusedSorts<T>(in, family); });
    case 1:
      return radixQueries(in);
    case 2:
      return in.flip() ? refusedTopK<Vyx32f>(in, "TopK 32f") : refusedTopK<Vyx32s>(in, "TopK 32s");
    default:
      return refusedFindNearest(in);
  }
}

}  // namespace

void run(Input& in) {
  switch (in.index(7)) {
    case 0:
      return comparedSort(in, false);
    case 1:
      return comparedSort(in, true);
    case 2:
      return radixType(in, [&]<class T>(const char* family) { radixInPlace<T>(in, family); });
    case 3:
      return radixType(in, [&]<class T>(const char* family) { radixIndexed<T>(in, family); });
    case 4:
      return in.flip() ? topK<Vyx32f>(in, "TopK 32f") : topK<Vyx32s>(in, "TopK 32s");
    case 5:
      return findNearest(in, "FindNearest 16u");
    default:
      return refused(in);
  }
}

}  // namespace vyx::fuzz
