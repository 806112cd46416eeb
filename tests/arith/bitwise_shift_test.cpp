// Bitwise logic and shifts against the scalar operations, every count of every width.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/compare.h"
#include "support/fenced.h"
#include "support/inputs.h"
#include "vyxs/arith.h"

namespace {

using vyx::test::Fenced;

// One operation in its four call forms, with the scalar function that predicts them. Element type
// and argument order differ between the forms, so a function put in the wrong column does not
// compile; a wrong operation is caught by the reference.
template <class T>
struct Logic {
  VyxStatus (*vectors)(const T*, const T*, T*, int);
  VyxStatus (*vectorsInPlace)(const T*, T*, int);
  VyxStatus (*constant)(const T*, T, T*, int);
  // The in-place form takes the constant first, while the form above takes it after the source.
  VyxStatus (*constantInPlace)(T, T*, int);
  T (*reference)(T, T);
};

template <class T>
void checkLogic(const std::vector<Logic<T>>& table, VyxStatus (*complement)(const T*, T*, int),
                VyxStatus (*complementInPlace)(T*, int)) {
  // For bytes, 63, 64 and 65 lie around one 64-byte vector, and 257 is four vectors and one
  // element. The short lengths never fill a vector.
  for (int len : {1, 5, 31, 63, 64, 65, 257}) {
    const auto x = vyx::test::seededValues<T>(len, 13), y = vyx::test::seededValues<T>(len, 14);
    for (const auto& f : table) {
      // New buffers for each operation, because the in-place calls below overwrite both sources.
      Fenced<T> a(len), b(len), dst(len);
      std::copy(x.begin(), x.end(), a.data());
      std::copy(y.begin(), y.end(), b.data());
      ASSERT_EQ(f.vectors(a.data(), b.data(), dst.data(), len), vyxStsOk);
      for (int i = 0; i < len; ++i) ASSERT_EQ(dst[i], f.reference(x[i], y[i]));
      // The result replaces the second operand, so a keeps x for the constant forms that follow.
      ASSERT_EQ(f.vectorsInPlace(a.data(), b.data(), len), vyxStsOk);
      for (int i = 0; i < len; ++i) ASSERT_EQ(b[i], dst[i]);
      // Zero and all ones are the constants that leave a value alone, clear it or fill it,
      // depending on the operation; the other two mix bits.
      for (T val : {T(0), T(0x5A), static_cast<T>(~T(0)), y[0]}) {
        ASSERT_EQ(f.constant(a.data(), val, dst.data(), len), vyxStsOk);
        for (int i = 0; i < len; ++i) ASSERT_EQ(dst[i], f.reference(x[i], val));
        ASSERT_EQ(f.constantInPlace(val, a.data(), len), vyxStsOk);
        for (int i = 0; i < len; ++i) ASSERT_EQ(a[i], dst[i]);
        // The in-place call has replaced a. Without this copy the next constant would act on the
        // previous result, while the expectation is computed from x.
        std::copy(x.begin(), x.end(), a.data());
      }
    }
    Fenced<T> a(len), dst(len);
    std::copy(x.begin(), x.end(), a.data());
    ASSERT_EQ(complement(a.data(), dst.data(), len), vyxStsOk);
    // The complement of a narrow type is computed as int, so the cast is needed: ~0x0F is -16,
    // which becomes 0xF0 in 8 bits.
    for (int i = 0; i < len; ++i) ASSERT_EQ(dst[i], static_cast<T>(~x[i]));
    // Complementing the complement must bring back x, so no second reference is needed.
    ASSERT_EQ(complementInPlace(dst.data(), len), vyxStsOk);
    for (int i = 0; i < len; ++i) ASSERT_EQ(dst[i], x[i]);
  }
}

// The element type is deduced from the reference member of the table. For narrow types the int
// result is converted back on return.
template <class T>
T andOf(T a, T b) {
  return a & b;
}
template <class T>
T orOf(T a, T b) {
  return a | b;
}
template <class T>
T xorOf(T a, T b) {
  return a ^ b;
}

TEST(Bitwise, EveryOperationOnEveryWidth) {
  checkLogic<Vyx8u>({{vyxsAnd_8u, vyxsAnd_8u_I, vyxsAndC_8u, vyxsAndC_8u_I, andOf},
                     {vyxsOr_8u, vyxsOr_8u_I, vyxsOrC_8u, vyxsOrC_8u_I, orOf},
                     {vyxsXor_8u, vyxsXor_8u_I, vyxsXorC_8u, vyxsXorC_8u_I, xorOf}},
                    vyxsNot_8u, vyxsNot_8u_I);
  checkLogic<Vyx16u>({{vyxsAnd_16u, vyxsAnd_16u_I, vyxsAndC_16u, vyxsAndC_16u_I, andOf},
                      {vyxsOr_16u, vyxsOr_16u_I, vyxsOrC_16u, vyxsOrC_16u_I, orOf},
                      {vyxsXor_16u, vyxsXor_16u_I, vyxsXorC_16u, vyxsXorC_16u_I, xorOf}},
                     vyxsNot_16u, vyxsNot_16u_I);
  checkLogic<Vyx32u>({{vyxsAnd_32u, vyxsAnd_32u_I, vyxsAndC_32u, vyxsAndC_32u_I, andOf},
                      {vyxsOr_32u, vyxsOr_32u_I, vyxsOrC_32u, vyxsOrC_32u_I, orOf},
                      {vyxsXor_32u, vyxsXor_32u_I, vyxsXorC_32u, vyxsXorC_32u_I, xorOf}},
                     vyxsNot_32u, vyxsNot_32u_I);
}

template <class T>
void checkShifts(VyxStatus (*left)(const T*, int, T*, int), VyxStatus (*leftInPlace)(int, T*, int),
                 VyxStatus (*right)(const T*, int, T*, int),
                 VyxStatus (*rightInPlace)(int, T*, int)) {
  constexpr int kWidth = 8 * sizeof(T);
  constexpr int len = 67;
  const auto x = vyx::test::seededValues<T>(len, 15);
  // The counts lie around the width and far past it. For 32-bit elements, 40 would act as a shift
  // by 8 if only the low five bits of the count were used.
  for (int val : {0, 1, 3, kWidth - 1, kWidth, kWidth + 1, 40, 2147483646, 2147483647}) {
    Fenced<T> src(len), dst(len);
    std::copy(x.begin(), x.end(), src.data());
    ASSERT_EQ(left(src.data(), val, dst.data(), len), vyxStsOk);
    for (int i = 0; i < len; ++i) {
      // The shift is done in 64 unsigned bits, which keeps it defined for negative elements, and
      // the cast drops what leaves the type: 0x81 << 1 is 0x102, which gives 0x02 in 8 bits.
      const T expected =
          val >= kWidth ? T(0) : static_cast<T>(static_cast<std::uint64_t>(x[i]) << val);
      ASSERT_EQ(dst[i], expected) << val;
    }
    ASSERT_EQ(leftInPlace(val, src.data(), len), vyxStsOk);
    for (int i = 0; i < len; ++i) ASSERT_EQ(src[i], dst[i]);
    // Restores the input that the in-place left shift replaced, so the right shift starts from x
    // again.
    std::copy(x.begin(), x.end(), src.data());
    ASSERT_EQ(right(src.data(), val, dst.data(), len), vyxStsOk);
    for (int i = 0; i < len; ++i) {
      // A signed element shifted by its width or more keeps just its sign: with 16 bits, -5
      // shifted by 40 is taken as a shift by 15 and gives -1. Unsigned elements become 0 instead.
      const int n = std::min(val, kWidth - 1);
      const T expected = std::is_signed_v<T> ? static_cast<T>(x[i] >> n)
                                             : (val >= kWidth ? T(0) : static_cast<T>(x[i] >> val));
      ASSERT_EQ(dst[i], expected) << val << " " << +x[i];
    }
    ASSERT_EQ(rightInPlace(val, src.data(), len), vyxStsOk);
    for (int i = 0; i < len; ++i) ASSERT_EQ(src[i], dst[i]);
  }
  Fenced<T> a(4), d(4);
  // The last value is the smallest int, written as a difference because 2147483648 does not fit an
  // int.
  for (const int val : {-1, -2147483647, -2147483647 - 1}) {
    EXPECT_EQ(left(a.data(), val, d.data(), 4), vyxStsNegativeShift);
    EXPECT_EQ(rightInPlace(val, d.data(), 4), vyxStsNegativeShift);
  }
  // Null pointers and bad lengths are reported ahead of a negative count, and a count of 0 does
  // not excuse a length of 0.
  EXPECT_EQ(right(nullptr, -1, d.data(), 4), vyxStsNullPointer);
  EXPECT_EQ(rightInPlace(-1, a.data(), 0), vyxStsBadSize);
  EXPECT_EQ(left(a.data(), 0, d.data(), 0), vyxStsBadSize);
  // None of the refused calls may have touched d, which still holds its initial filling.
  EXPECT_TRUE(vyx::test::everyByteIs(d.rawBytes(), vyx::test::kJunk));
}

TEST(Shift, EveryCountOfEveryWidth) {
  checkShifts<Vyx8u>(vyxsLShiftC_8u, vyxsLShiftC_8u_I, vyxsRShiftC_8u, vyxsRShiftC_8u_I);
  checkShifts<Vyx16u>(vyxsLShiftC_16u, vyxsLShiftC_16u_I, vyxsRShiftC_16u, vyxsRShiftC_16u_I);
  checkShifts<Vyx16s>(vyxsLShiftC_16s, vyxsLShiftC_16s_I, vyxsRShiftC_16s, vyxsRShiftC_16s_I);
  checkShifts<Vyx32s>(vyxsLShiftC_32s, vyxsLShiftC_32s_I, vyxsRShiftC_32s, vyxsRShiftC_32s_I);
}

// Or and Xor with 0, and shifts by 0, leave every element as it is: in place they write
// nothing, so a read-only array passes.
template <class T>
void checkInPlaceIdentities(VyxStatus (*orInPlace)(T, T*, int), VyxStatus (*xorInPlace)(T, T*, int),
                            VyxStatus (*leftInPlace)(int, T*, int),
                            VyxStatus (*rightInPlace)(int, T*, int)) {
  for (int len : {1, 33, 257}) {
    Fenced<T> a(len);
    const auto x = vyx::test::seededValues<T>(len, 16);
    std::copy(x.begin(), x.end(), a.data());
    // Sealed after the data are in place, since from here on the array must not be written.
    a.seal();
    EXPECT_EQ(orInPlace(0, a.data(), len), vyxStsOk);
    EXPECT_EQ(xorInPlace(0, a.data(), len), vyxStsOk);
    // The shifts are optional: the Vyx32u call passes null for both.
    if (leftInPlace) {
      EXPECT_EQ(leftInPlace(0, a.data(), len), vyxStsOk);
    }
    if (rightInPlace) {
      EXPECT_EQ(rightInPlace(0, a.data(), len), vyxStsOk);
    }
    for (int i = 0; i < len; ++i) ASSERT_EQ(a[i], x[i]);
  }
}

TEST(Bitwise, InPlaceIdentitiesWriteNothing) {
  checkInPlaceIdentities<Vyx8u>(vyxsOrC_8u_I, vyxsXorC_8u_I, vyxsLShiftC_8u_I, vyxsRShiftC_8u_I);
  checkInPlaceIdentities<Vyx16u>(vyxsOrC_16u_I, vyxsXorC_16u_I, vyxsLShiftC_16u_I,
                                 vyxsRShiftC_16u_I);
  checkInPlaceIdentities<Vyx32u>(vyxsOrC_32u_I, vyxsXorC_32u_I, nullptr, nullptr);
}

TEST(Bitwise, ArgumentChecks) {
  Fenced<Vyx16u> a(4), d(4);
  EXPECT_EQ(vyxsAndC_16u(nullptr, 0, d.data(), 4), vyxStsNullPointer);
  EXPECT_EQ(vyxsAndC_16u(a.data(), 0, d.data(), 0), vyxStsBadSize);
  EXPECT_EQ(vyxsOrC_16u_I(0, nullptr, 4), vyxStsNullPointer);
  EXPECT_EQ(vyxsXor_16u(a.data(), nullptr, d.data(), 4), vyxStsNullPointer);
  EXPECT_EQ(vyxsNot_16u(a.data(), d.data(), -3), vyxStsBadSize);
  // The failing calls that had d as their destination must have left it untouched.
  EXPECT_TRUE(vyx::test::everyByteIs(d.rawBytes(), vyx::test::kJunk));
}

}  // namespace
