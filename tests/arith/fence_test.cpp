// Every kind of loop in the area against a guard page on either side, at every tail length:
// a read or write outside the arrays stops the program.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "support/fenced.h"
#include "support/fp_environment.h"
#include "vyxs/arith.h"

namespace {

using vyx::test::Fence;
using vyx::test::Fenced;

class Fences : public vyx::test::FpEnvironmentTest {};

// Arrays of 16 bytes an element, whatever a call reads them as.
struct Arrays {
  // Both sources get the same values and dst keeps what Fenced put there. Element 0 is {1.0, 2.0}
  // and element 3 is {4.0, -1.0}; a call that takes integers sees slices of these doubles' bit
  // patterns.
  Arrays(int len, Fence fence) : a(len, fence), b(len, fence), dst(len, fence) {
    for (int i = 0; i < len; ++i) a[i] = b[i] = Vyx64fc{1.0 + i, 2.0 - i};
  }
  Fenced<Vyx64fc> a, b, dst;
};

TEST_F(Fences, EveryLoopStaysInsideItsArrays) {
  // Loads and stores past the end hit the page behind the arrays, those ahead of the start the
  // page in front, so each length runs once per side.
  for (Fence fence : {Fence::After, Fence::Before}) {
    for (int len = 1; len <= 70; ++len) {
      Arrays x(len, fence);
      const bool after = fence == Fence::After;
      // Narrow elements fill only part of the 16 bytes per slot, so the start depends on the side.
      // With the fence after, the last element must end on the array's last byte: 5 elements of 4
      // bytes in 80 bytes start at byte 60. With the fence before, they start at byte 0.
      auto at = [&](const Fenced<Vyx64fc>& f, std::size_t elementBytes) {
        auto* bytes = reinterpret_cast<std::uint8_t*>(f.data());
        return after ? bytes + f.size() * sizeof(Vyx64fc) - len * elementBytes : bytes;
      };
      // The first argument is a null pointer that only carries the element type and is never
      // dereferenced.
      auto p = [&](auto* type, const Fenced<Vyx64fc>& f) {
        using T = std::remove_pointer_t<decltype(type)>;
        return reinterpret_cast<T*>(at(f, sizeof(T)));
      };
      Vyx8u* u8 = nullptr;
      Vyx16s* s16 = nullptr;
      Vyx16u* u16 = nullptr;
      Vyx32s* s32 = nullptr;
      Vyx32f* f32 = nullptr;
      Vyx64s* s64 = nullptr;
      Vyx16sc* c16 = nullptr;
      Vyx32fc* c32 = nullptr;
      Vyx64fc* c64 = nullptr;
      // Only the status is checked here: zero or above passes, and the values aren't compared. The
      // calls share one Arrays object, so those that add into dst start from what the calls before
      // them left there.
      EXPECT_GE(vyxsAdd_8u16u(p(u8, x.a), p(u8, x.b), p(u16, x.dst), len), 0);
      EXPECT_GE(vyxsAdd_16s32f(p(s16, x.a), p(s16, x.b), p(f32, x.dst), len), 0);
      EXPECT_GE(vyxsAdd_16s32s_I(p(s16, x.a), p(s32, x.dst), len), 0);
      EXPECT_GE(vyxsAddProduct_16s32s_Sfs(p(s16, x.a), p(s16, x.b), p(s32, x.dst), len, 3), 0);
      EXPECT_GE(vyxsSqrt_32s16s_Sfs(p(s32, x.a), p(s16, x.dst), len, 1), 0);
      EXPECT_GE(vyxsSqrt_8u_Sfs(p(u8, x.a), p(u8, x.dst), len, -1), 0);
      EXPECT_GE(vyxsSqrt_16sc_Sfs(p(c16, x.a), p(c16, x.dst), len, 2), 0);
      EXPECT_GE(vyxsSqrt_32fc(p(c32, x.a), p(c32, x.dst), len), 0);
      EXPECT_GE(vyxsSqrt_64fc(p(c64, x.a), p(c64, x.dst), len), 0);
      // Vyx64s and Vyx64f are both 8 bytes wide, so the place computed for one fits the other.
      EXPECT_GE(vyxsSqrt_64f(reinterpret_cast<Vyx64f*>(p(s64, x.a)),
                             reinterpret_cast<Vyx64f*>(p(s64, x.dst)), len),
                0);
      EXPECT_GE(vyxsSqr_32fc(p(c32, x.a), p(c32, x.dst), len), 0);
      EXPECT_GE(vyxsAddProductC_64fc(p(c64, x.a), Vyx64fc{1, 2}, p(c64, x.dst), len), 0);
      EXPECT_GE(vyxsAddC_64s_Sfs(p(s64, x.a), 5, p(s64, x.dst), len, 3, vyxRoundHalfAway), 0);
      EXPECT_GE(vyxsAdd_64s_Sfs(p(s64, x.a), p(s64, x.b), p(s64, x.dst), len, -3), 0);
      EXPECT_GE(vyxsNormalize_16sc_Sfs(p(c16, x.a), p(c16, x.dst), len, Vyx16sc{1, 2}, 3, -20), 0);
      EXPECT_GE(vyxsNormalize_32fc(p(c32, x.a), p(c32, x.dst), len, Vyx32fc{1, 2}, 3.0f), 0);
      EXPECT_GE(vyxsSub_16u_Sfs(p(u16, x.a), p(u16, x.b), p(u16, x.dst), len, 4), 0);
      EXPECT_GE(vyxsRShiftC_8u(p(u8, x.a), 3, p(u8, x.dst), len), 0);
      EXPECT_GE(vyxsAbs_16s(p(s16, x.a), p(s16, x.dst), len), 0);
    }
  }
}

// Arrays at every byte offset, flush against the guard page: the same bytes as aligned ones.
TEST_F(Fences, AnyByteAlignment) {
  using Call =
      std::function<VyxStatus(const std::uint8_t*, const std::uint8_t*, std::uint8_t*, int)>;
  struct Case {
    int bytes;  // per element of the sources and of the destination
    int dstBytes;
    Call call;
  };
  // Keeps the constness of the pointer it is given: sources stay const and the destination stays
  // writable, as the called functions' parameters need.
  auto cast = [](auto* type, auto* p) {
    using T = std::remove_pointer_t<decltype(type)>;
    using Q = std::conditional_t<std::is_const_v<std::remove_pointer_t<decltype(p)>>, const T*, T*>;
    return reinterpret_cast<Q>(p);
  };
  Vyx16s* s16 = nullptr;
  Vyx32s* s32 = nullptr;
  Vyx32f* f32 = nullptr;
  Vyx64f* f64 = nullptr;
  Vyx64s* s64 = nullptr;
  Vyx32fc* c32 = nullptr;
  // The byte sizes must match the types in the call, since buffers are sized from them. A
  // one-source call leaves its second parameter unnamed.
  const Case cases[] = {
      {4, 4,
       [&](auto a, auto b, auto d, int n) {
         return vyxsAdd_32f(cast(f32, a), cast(f32, b), cast(f32, d), n);
       }},
      {8, 8,
       [&](auto a, auto, auto d, int n) { return vyxsSqrt_64f(cast(f64, a), cast(f64, d), n); }},
      {2, 2,
       [&](auto a, auto, auto d, int n) {
         return vyxsAddC_16s_Sfs(cast(s16, a), 7, cast(s16, d), n, 3);
       }},
      {2, 2,
       [&](auto a, auto b, auto d, int n) {
         return vyxsSub_16s_Sfs(cast(s16, a), cast(s16, b), cast(s16, d), n, -2);
       }},
      {8, 8,
       [&](auto a, auto, auto d, int n) { return vyxsSqr_32fc(cast(c32, a), cast(c32, d), n); }},
      {2, 4,
       [&](auto a, auto b, auto d, int n) {
         return vyxsAdd_16s32f(cast(s16, a), cast(s16, b), cast(f32, d), n);
       }},
      {4, 2,
       [&](auto a, auto, auto d, int n) {
         return vyxsSqrt_32s16s_Sfs(cast(s32, a), cast(s16, d), n, 0);
       }},
      {8, 8,
       [&](auto a, auto, auto d, int n) {
         return vyxsAddC_64s_Sfs(cast(s64, a), -9, cast(s64, d), n, 5, vyxRoundNearest);
       }},
      {2, 2,
       [&](auto a, auto, auto d, int n) {
         return vyxsNormalize_16s_Sfs(cast(s16, a), cast(s16, d), n, 3, 7, -2);
       }},
  };
  for (const Case& c : cases) {
    for (int len : {1, 15, 33}) {
      std::vector<std::uint8_t> x(len * c.bytes), y(len * c.bytes);
      for (std::size_t i = 0; i < x.size(); ++i) {
        // The sum wraps modulo 256: i = 7 gives 270, stored as 14. The odd factors make a pattern
        // repeat only after 256 bytes.
        x[i] = static_cast<std::uint8_t>(i * 37 + 11);
        y[i] = static_cast<std::uint8_t>(i * 53 + 5);
      }
      std::vector<std::uint8_t> expected(len * c.dstBytes);
      // Counts of bytes are used as counts of 64-bit words, so these arrays are larger than
      // needed; what matters is a start aligned for 8-byte elements.
      Fenced<std::uint64_t> ax(len * c.bytes), ay(len * c.bytes), ad(len * c.dstBytes);
      std::memcpy(ax.data(), x.data(), x.size());
      std::memcpy(ay.data(), y.data(), y.size());
      const VyxStatus status = c.call(reinterpret_cast<std::uint8_t*>(ax.data()),
                                      reinterpret_cast<std::uint8_t*>(ay.data()),
                                      reinterpret_cast<std::uint8_t*>(ad.data()), len);
      // The aligned run is the reference, so this test shows that alignment changes nothing, not
      // that the values are right.
      std::memcpy(expected.data(), ad.data(), expected.size());
      for (int offset : {1, 2, 3, 5, 7}) {
        // The extra bytes go in front, so the data still ends on the array's last byte: 15
        // elements of 4 bytes at offset 3 fill bytes 3 to 62 of 63.
        Fenced<std::uint8_t> bx(x.size() + offset), by(y.size() + offset),
            bd(expected.size() + offset);
        std::memcpy(bx.data() + offset, x.data(), x.size());
        std::memcpy(by.data() + offset, y.data(), y.size());
        // The status must match the aligned run's, whatever that was.
        ASSERT_EQ(c.call(bx.data() + offset, by.data() + offset, bd.data() + offset, len), status);
        ASSERT_EQ(std::memcmp(bd.data() + offset, expected.data(), expected.size()), 0) << offset;
      }
    }
  }
}

}  // namespace
