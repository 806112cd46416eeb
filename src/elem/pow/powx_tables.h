// The constant tables of the power kernels, written by tools/elem_tables.cpp from these rules.
// C is 1/ln 2 cut to 22 fraction bits, 0x1.715474p+0. A logarithm pair (hi, lo) of g holds g's
// head and g - hi rounded to nearest.
#pragma once

namespace vyx::elem {

// 2^(i/128): the nearest double, and the rest cut toward zero.
extern const double vyxElemPowxExp2Table[128][2];

// The vector kernels' reduction, j = 0..1024: C / (1 + j/1024) to 23 significant bits, and the
// pair of log2(C / r_j) - (j >= 512), its head cut toward zero to 21 significant bits.
extern const double vyxElemPowxRcpTable[1025];
extern const double vyxElemPowxLog2Table[1025][2];

// The fast kernel, R = 512..1024: ln(512 / R) up to R = 724 and ln(1024 / R) above, to nearest
// (R = 512 as -0); and 2^(j/2048) to nearest times 0x1.ffffffc27dd9ep-1, rounded, but for
// entry 0, 1, and entry 1242, one unit above its rule.
extern const double vyxElemPowxFastLnTable[513];
extern const double vyxElemPowxFastExp2Table[2048];

// The scalar routine's three reductions, their logarithm heads cut toward zero to multiples of
// 2^-42:
//   A, k = 0..32: 1 / (1 + k/32) to 15 significant bits; log2(1 / RA[k]) - (k >= 16).
//   B, k = 0..32: 1 / (1 + k/512) for k <= 14, 1 / (1 - (32 - k)/1024) above, 15 significant
//     bits; log2(1 / RB[k]).
//   C, k = 0..128: C / (1 + k/32768) for k <= 60, C / (1 - (128 - k)/65536) above, 23
//     significant bits; log2(C / RC[k]).
extern const double kPowxSpecialRcpA[33];
extern const double kPowxSpecialLogA[33][2];
extern const double kPowxSpecialRcpB[33];
extern const double kPowxSpecialLogB[33][2];
extern const double kPowxSpecialRcpC[129];
extern const double kPowxSpecialLogC[129][2];

// x^1.5 by table, c_j = (65 + 2j)/64 the midpoints of 32 steps of [1, 2): 1/c_j to nearest,
// and (2^p c_j)^1.5 at 32p + j as two doubles, the rest to nearest (but for entry 56, whose
// rest lies one unit further from zero).
extern const double kPow3o2Reciprocal[32];
extern const double kPow3o2Powers[64][2];

}  // namespace vyx::elem
