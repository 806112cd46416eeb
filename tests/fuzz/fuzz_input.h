// What the fuzz targets share: a reader that turns the fuzzer's bytes into choices, memory of
// exactly a reported size against a guard page, seeded data of unit size, and checks that stop
// the run with the case in words (libFuzzer then keeps the input that found it).
#pragma once

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include "support/fenced.h"
#include "vyxs.h"

namespace vyx::fuzz {

// Choices read from the front of the input; an exhausted input reads as zeros, so that every
// prefix of an input is a valid case too.
class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::uint8_t byte() { return used_ < size_ ? data_[used_++] : 0; }
  std::uint32_t word() {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value = value << 8 | byte();
    return value;
  }
  // A value in [low, high], from as many bytes as the span needs.
  std::int64_t range(std::int64_t low, std::int64_t high) { return rangeFrom(byte(), low, high); }
  // A value in [low, high] read as range() reads it, but for the top sixteen values of its first
  // byte, which choose a value in [wideLow, wideHigh] from the bytes after: a choice widened so
  // that the inputs kept in corpus/ read as they did.
  std::int64_t rangeOrWide(std::int64_t low, std::int64_t high, std::int64_t wideLow,
                           std::int64_t wideHigh) {
    const std::uint8_t first = byte();
    return first >= 0xF0 ? range(wideLow, wideHigh) : rangeFrom(first, low, high);
  }
  int index(int count) { return static_cast<int>(range(0, count - 1)); }
  bool flip() { return byte() & 1; }
  bool empty() const { return used_ >= size_; }

 private:
  // A value in [low, high] whose first byte is read already: the bytes after it, as many as the
  // span needs.
  std::int64_t rangeFrom(std::uint64_t value, std::int64_t low, std::int64_t high) {
    const std::uint64_t span = static_cast<std::uint64_t>(high - low) + 1;
    if (span > 256) value = value << 8 | byte();
    if (span > 65536) value = value << 16 | word() >> 16;
    return low + static_cast<std::int64_t>(value % span);
  }

  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t used_ = 0;
};

// A length that no call may take: zero, negative or INT_MIN.
inline int badLength(Input& in) {
  constexpr int kBad[] = {0, -1, -77, std::numeric_limits<int>::min()};
  return kBad[in.index(4)];
}

// One case from the input: each target defines it, and fuzz_entry.cpp calls it for every input.
void run(Input& in);

[[noreturn]] inline void fault(const char* what, const char* family, long long detail) {
  std::fprintf(stderr, "fuzz: %s: %s (%lld)\n", family, what, detail);
  std::abort();
}
inline void require(bool ok, const char* what, const char* family, long long detail = 0) {
  if (!ok) fault(what, family, detail);
}

// Bytes of exactly the requested size. Flush against the guard page after them (the default),
// or `offset` bytes after a guard page before them; there the rest of the page stays filled
// with the junk byte, and intact() tells whether a call wrote past the end.
class Memory {
 public:
  Memory(std::size_t bytes, bool after, std::size_t offset)
      : fenced_(bytes + (after ? 0 : offset + kTail),
                after ? test::Fence::After : test::Fence::Before),
        bytes_(bytes),
        offset_(after ? 0 : offset) {}
  std::uint8_t* data() const { return bytes_ == 0 ? nullptr : fenced_.data() + offset_; }
  std::size_t bytes() const { return bytes_; }
  bool intact() const {
    const std::uint8_t* all = fenced_.data();
    const auto junk = [](std::uint8_t b) { return b == test::kJunk; };
    return std::all_of(all, all + offset_, junk) &&
           std::all_of(all + offset_ + bytes_, all + fenced_.size(), junk);
  }
  // Makes the bytes read-only, so that any write to them faults.
  void seal() { fenced_.seal(); }

 private:
  static constexpr std::size_t kTail = 64;
  test::FencedBytes fenced_;
  std::size_t bytes_;
  std::size_t offset_;
};

// Memory for a reported size, placed as the input says: after the guard page or before it, at
// an offset of 0 to 63 bytes. An object that lies at its memory itself, for which the header
// names no alignment, gets 8-byte aligned memory: before the guard page, at an offset of 0 to 56.
inline std::unique_ptr<Memory> memoryFor(Input& in, int bytes, bool aligned = false) {
  const bool after = !aligned && in.flip();
  const std::size_t offset = after ? 0 : aligned ? 8 * in.range(0, 7) : in.range(0, 63);
  return std::make_unique<Memory>(static_cast<std::size_t>(bytes), after, offset);
}

// Memory for an array of elements of `align` bytes (1 where an array may start at any byte):
// after the guard page or before it, at an offset of whole elements up to 63 bytes.
inline std::unique_ptr<Memory> arrayMemoryFor(Input& in, std::size_t bytes, int align) {
  const bool after = in.flip();
  const std::size_t offset = static_cast<std::size_t>(align) * in.range(0, 64 / align - 1);
  return std::make_unique<Memory>(bytes, after, after ? 0 : offset);
}

// An array of count elements flush against a guard page after it.
template <class T>
using Array = test::Fenced<T>;

// Uniform values in [-1, 1) from a seed (xorshift64*): unit-size data for the error bounds.
class Noise {
 public:
  // The seed mixed (splitmix64), so that small seeds start anywhere.
  explicit Noise(std::uint64_t seed) {
    std::uint64_t z = seed + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    state_ = (z ^ (z >> 31)) | 1;
  }
  double next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return static_cast<double>((state_ * 0x2545F4914F6CDD1Dull) >> 11) * 0x1p-52 - 1.0;
  }

 private:
  std::uint64_t state_;
};

template <class T>
void fill(std::span<T> values, Noise& noise) {
  for (T& value : values) value = static_cast<T>(noise.next());
}

// Complex and real elements alike, as long double complex values.
template <class T>
struct Element {
  using Real = T;
  static std::complex<long double> value(T x) { return x; }
  static T make(double re, double) { return static_cast<T>(re); }
};
// The complex types, of float and of integer parts.
template <class T, class Part>
struct ComplexElement {
  using Real = Part;
  static std::complex<long double> value(T x) {
    return {static_cast<long double>(x.re), static_cast<long double>(x.im)};
  }
  static T make(double re, double im) { return {static_cast<Part>(re), static_cast<Part>(im)}; }
};
template <>
struct Element<Vyx32fc> : ComplexElement<Vyx32fc, float> {};
template <>
struct Element<Vyx64fc> : ComplexElement<Vyx64fc, double> {};
template <>
struct Element<Vyx16sc> : ComplexElement<Vyx16sc, Vyx16s> {};
template <>
struct Element<Vyx32sc> : ComplexElement<Vyx32sc, Vyx32s> {};

// Elements as the long double references take them.
template <class T>
std::vector<std::complex<long double>> widened(const std::vector<T>& values) {
  std::vector<std::complex<long double>> wide(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) wide[i] = Element<T>::value(values[i]);
  return wide;
}

template <class T>
std::vector<T> noise(Noise& source, std::size_t count) {
  std::vector<T> values(count);
  for (T& value : values) {
    const double re = source.next();
    value = Element<T>::make(re, source.next());
  }
  return values;
}

// Integer data: amplitude times unit noise, rounded and saturated; complex values take both
// parts.
template <class T>
std::vector<T> integers(Noise& source, std::size_t count, long double amplitude) {
  using Part = typename Element<T>::Real;
  auto part = [&] {
    const long double v = std::nearbyint(amplitude * source.next());
    return static_cast<double>(std::clamp<long double>(v, std::numeric_limits<Part>::min(),
                                                       std::numeric_limits<Part>::max()));
  };
  std::vector<T> values(count);
  for (T& value : values) {
    const double re = part();
    value = Element<T>::make(re, part());
  }
  return values;
}

// Whether an integer output lies between the roundings (to nearest, ties to even, saturated)
// of the ends of the range its exact value may take.
template <class Part>
bool roundsWithin(long double got, long double low, long double high) {
  auto rounded = [](long double v) {
    return std::clamp<long double>(std::nearbyint(v), std::numeric_limits<Part>::min(),
                                   std::numeric_limits<Part>::max());
  };
  return rounded(low) <= got && got <= rounded(high);
}

// A stream cut into calls: 1 to 6 calls of lengths the input gives, now and then (where
// wideLongest is above longest) a call of up to wideLongest.
inline std::vector<int> cuts(Input& in, int longest, int wideLongest = 0) {
  std::vector<int> lengths(1 + in.index(6));
  for (int& length : lengths)
    length = static_cast<int>(wideLongest > longest
                                  ? in.rangeOrWide(1, longest, longest + 1, wideLongest)
                                  : in.range(1, longest));
  return lengths;
}

// A value of T from its bytes, which may lie at any address.
template <class T>
T valueOf(const void* bytes) {
  T v;
  std::memcpy(&v, bytes, sizeof v);
  return v;
}

inline bool sameBytes(const void* a, const void* b, std::size_t bytes) {
  return bytes == 0 || std::memcmp(a, b, bytes) == 0;
}

// The relative RMS error of a result against its reference.
struct RmsError {
  long double error = 0, norm = 0;
  void add(long double got, long double want) {
    error += (got - want) * (got - want);
    norm += want * want;
  }
  double relative() const {
    return norm == 0 ? std::sqrt(static_cast<double>(error))
                     : std::sqrt(static_cast<double>(error / norm));
  }
};

}  // namespace vyx::fuzz
