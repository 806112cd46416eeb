// Every kind of loop in the area against a guard page on either side, at every tail length:
// a read or write outside the arrays stops the program.
#include <gtest/gtest.h>

#include <cstdint>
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
  Arrays(int len, Fence fence) : a(len, fence), b(len, fence), dst(len, fence) {
    for (int i = 0; i < len; ++i) a[i] = b[i] = Vyx64fc{1.0 + i, 2.0 - i};
  }
  Fenced<Vyx64fc> a, b, dst;
};

TEST_F(Fences, EveryLoopStaysInsideItsArrays) {
  for (Fence fence : {Fence::After, Fence::Before}) {
    for (int len = 1; len <= 70; ++len) {
      Arrays x(len, fence);
      const bool after = fence == Fence::After;
      auto at = [&](const Fenced<Vyx64fc>& f, std::size_t elementBytes) {
        auto* bytes = reinterpret_cast<std::uint8_t*>(f.data());
        return after ? bytes + f.size() * sizeof(Vyx64fc) - len * elementBytes : bytes;
      };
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
      EXPECT_GE(vyxsAdd_8u16u(p(u8, x.a), p(u8, x.b), p(u16, x.dst), len), 0);
      EXPECT_GE(vyxsAdd_16s32f(p(s16, x.a), p(s16, x.b), p(f32, x.dst), len), 0);
      EXPECT_GE(vyxsAdd_16s32s_I(p(s16, x.a), p(s32, x.dst), len), 0);
      EXPECT_GE(vyxsAddProduct_16s32s_Sfs(p(s16, x.a), p(s16, x.b), p(s32, x.dst), len, 3), 0);
      EXPECT_GE(vyxsSqrt_32s16s_Sfs(p(s32, x.a), p(s16, x.dst), len, 1), 0);
      EXPECT_GE(vyxsSqrt_8u_Sfs(p(u8, x.a), p(u8, x.dst), len, -1), 0);
      EXPECT_GE(vyxsSqrt_16sc_Sfs(p(c16, x.a), p(c16, x.dst), len, 2), 0);
      EXPECT_GE(vyxsSqrt_32fc(p(c32, x.a), p(c32, x.dst), len), 0);
      EXPECT_GE(vyxsSqrt_64fc(p(c64, x.a), p(c64, x.dst), len), 0);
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

}  // namespace
