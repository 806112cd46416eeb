// The constant tables of the trigonometric kernels (trig_tables.cpp, written by
// tools/elem_tables.cpp), and the windows of the bits of 1/(2 pi) that the reductions of large
// arguments index by exponent, built from one string of those bits when the library is built.
#pragma once

#include <bit>
#include <cstdint>

namespace vyx::elem {

// Bits of 1/(2 pi) after the point, most significant first: bit p (p = 1, 2, ...) of weight
// 2^-p is bit 63 - (p - 1) % 64 of word (p - 1) / 64. Enough for every window below.
inline constexpr int kInverseTwoPiWords = 24;
extern const std::uint64_t kInverseTwoPiBits[kInverseTwoPiWords];

// The 64 bits of the string from bit index first (0 for the bit of weight 2^-1) on; bits before
// the string's start read as 0.
constexpr std::uint64_t inverseTwoPiWord(const std::uint64_t (&bits)[kInverseTwoPiWords],
                                         int first) {
  if (first <= -64) return 0;
  if (first < 0) return bits[0] >> -first;
  const int word = first / 64, offset = first % 64;
  const std::uint64_t high = word < kInverseTwoPiWords ? bits[word] : 0;
  const std::uint64_t low = word + 1 < kInverseTwoPiWords ? bits[word + 1] : 0;
  return offset == 0 ? high : (high << offset) | (low >> (64 - offset));
}

// floor(2^last / (2 pi)) mod 2^width for width <= 64: the bits of weights 2^-(last - width + 1)
// to 2^-last.
constexpr std::uint64_t inverseTwoPiWindow(const std::uint64_t (&bits)[kInverseTwoPiWords],
                                           int last, int width) {
  return inverseTwoPiWord(bits, last - width) >> (64 - width);
}

// Row e: floor(2^(e - 883) / (2 pi)) mod 2^192, most significant word first. A double of biased
// exponent e is M 2^(e - 1075) with an integer M < 2^53; M times row e, modulo 2^192, is the
// fraction of |x| / (2 pi) in 192-bit fixed point, short of it by less than 2^-139 turn.
struct InverseTwoPiRows192 {
  std::uint64_t row[2048][3];
};
constexpr InverseTwoPiRows192 inverseTwoPiRows192(const std::uint64_t (&bits)[kInverseTwoPiWords]) {
  InverseTwoPiRows192 t{};
  for (int e = 0; e < 2048; ++e)
    for (int w = 0; w < 3; ++w) t.row[e][w] = inverseTwoPiWindow(bits, e - 883 - 64 * (2 - w), 64);
  return t;
}
extern const InverseTwoPiRows192 kInverseTwoPiRows192;

// Row e: floor(2^(e - 56) 2/pi) mod 2^96 in three 32-bit words, most significant first, for a
// float of biased exponent e.
struct TwoOverPiRows96 {
  std::uint32_t row[256][3];
};
constexpr TwoOverPiRows96 twoOverPiRows96(const std::uint64_t (&bits)[kInverseTwoPiWords]) {
  TwoOverPiRows96 t{};
  for (int e = 0; e < 256; ++e)
    for (int w = 0; w < 3; ++w)
      t.row[e][w] = static_cast<std::uint32_t>(inverseTwoPiWindow(bits, e - 54 - 32 * (2 - w), 32));
  return t;
}
extern const TwoOverPiRows96 kTwoOverPiRows96;

// Entry j >= 1: the j-th group of 25 bits of 4/pi from its leading bit (weight 1),
// c_j = floor(2^(25j - 1) 4/pi) mod 2^25, as the double c_j 2^(201 - 25j); entry 0 is 0.
struct FourOverPiChunks {
  double chunk[50];
};
constexpr FourOverPiChunks fourOverPiChunks(const std::uint64_t (&bits)[kInverseTwoPiWords]) {
  FourOverPiChunks t{};
  for (int j = 1; j < 50; ++j) {
    const auto c = static_cast<double>(inverseTwoPiWindow(bits, 25 * j + 2, 25));
    double scale = 1.0;
    for (int k = 0; k < 201 - 25 * j; ++k) scale *= 2.0;
    for (int k = 0; k < 25 * j - 201; ++k) scale *= 0.5;
    t.chunk[j] = c * scale;
  }
  return t;
}
extern const FourOverPiChunks kFourOverPiChunks;

// Row k of the 512 points 2 pi k / 512: {cos - Chi rounded, Chi the power of two nearest to
// |cos| by distance with its sign (0 where cos is 0), sin rounded, the rest of sin with its
// significand cut to 24 bits}, as bit patterns of doubles.
extern const std::uint64_t kTurnTable512Bits[512][4];

// Row J of the 64 points J pi / 32: {cos - Chi rounded, sin rounded, the rest of sin rounded to
// single, Chi the power of two nearest to |cos| by distance with its sign}.
extern const std::uint64_t kTurnTable64Bits[64][4];

// sin(j pi / 16) and cos(j pi / 16) rounded; the high halves of the rounded rest of the cosine
// (high word) and of the sine (low word).
extern const std::uint64_t kSinPi16Bits[16];
extern const std::uint64_t kCosPi16Bits[16];
extern const std::uint64_t kPi16Rests[16];

// Row j of the 256 points pi j / 128, in single precision, for g = sin: {g' - Dp rounded, g
// rounded, the rest of g rounded, Dp the power of two nearest to |g'| by ratio with its sign,
// 0 where g' is 0}. The cosine's row j is row (j + 64) mod 256.
extern const std::uint32_t kSinTable256Bits[256][4];

}  // namespace vyx::elem
