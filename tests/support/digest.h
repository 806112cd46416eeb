// Digests of outputs, for tests that hold a computation's bits: FNV-1a over the bytes, and
// inputs that need no library to make.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace vyx::test {

inline constexpr std::uint64_t kDigestStart = 0xcbf29ce484222325u;

// Folds bytes into a 64-bit FNV-1a digest.
inline void foldDigest(std::uint64_t& digest, const void* data, std::size_t bytes) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < bytes; ++i) digest = (digest ^ p[i]) * 0x100000001b3u;
}

// Values k 2^-52 - 1 for k of 53 random bits: exact in double, rounded once to float, the same
// on every C library.
template <class T>
std::vector<T> digestInput(std::size_t count, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  std::vector<T> v(count);
  for (T& x : v) x = static_cast<T>(static_cast<double>(random() >> 11) * 0x1p-52 - 1.0);
  return v;
}

}  // namespace vyx::test
