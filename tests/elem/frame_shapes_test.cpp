// The frame's other array shapes, for the kernels that are built on it: two sources, complex
// sources (two values an element) and a scalar parameter, with the lanes finished one by one
// and their warnings. The policies here are small stand-ins with an exact reference.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "elem/kernel_frame.h"
#include "elem/vector_math.h"
#include "support/fenced.h"
#include "support/fp_environment.h"

namespace {

using namespace vyx;
using elem::Mask;
using elem::Vec;

// |z|^2 + c of complex z, the negative results finished one by one (made 0 with warning 12);
// the block's steps in a loop (group 0) or written out, a group of vectors at a time.
template <int kGroup>
struct ScaledNorm : elem::KernelShape<double, 32, 1, 1, 2> {
  static constexpr int kStepGroup = kGroup;
  double c;
  void steps(const Vec<double> (*in)[2], Vec<double> (*out)[1], Mask<double>* left) const {
    for (int v = 0; v < kGroup; ++v) left[v] = step(in[v], out[v]);
  }
  Mask<double> step(const Vec<double>* in, Vec<double>* out) const {
    // Squares of the interleaved parts, then the pairs summed.
    const Vec<double> a = in[0] * in[0], b = in[1] * in[1];
    alignas(64) double pa[8], pb[8], sum[8];
    simd::store(pa, a);
    simd::store(pb, b);
    for (int k = 0; k < 4; ++k) {
      sum[k] = pa[2 * k] + pa[2 * k + 1];
      sum[4 + k] = pb[2 * k] + pb[2 * k + 1];
    }
    out[0] = simd::load(sum) + simd::broadcast(c);
    return simd::less(out[0], simd::zero<double>());
  }
  int finish(const double* in, double* out) const {
    out[0] = 0.0 * (in[0] + in[1]);
    return 12;
  }
};

// y - x of two sources; a NaN difference is finished as 1 with no warning.
struct Difference : elem::KernelShape<float, 16, 1, 2> {
  static Mask<float> step(const Vec<float>* in, Vec<float>* out) {
    out[0] = in[0] - in[1];
    return simd::isNaN(out[0]);
  }
  static int finish(const float*, float* out) {
    out[0] = 1.0f;
    return 0;
  }
};

class FrameShapes : public vyx::test::FpEnvironmentTest {};

TEST_F(FrameShapes, ComplexSourcesWithAParameter) {
  const auto run = [](auto policy) {
    using Policy = decltype(policy);
    // Rests of one to four vectors after the blocks: singles, whole groups, a group whose last
    // vector is partial, a group and a single.
    for (int len : {1, 3, 4, 5, 20, 31, 32, 33, 40, 45, 57, 63, 64, 100}) {
      SCOPED_TRACE(len);
      SCOPED_TRACE(Policy::kStepGroup);
      // Every eleventh element 0, so that lanes of most vectors are finished.
      const auto part = [](int i) { return i % 11 == 5 ? 0.0 : i; };
      vyx::test::Fenced<double> src(2 * len), dst(len);
      for (int i = 0; i < len; ++i) {
        src[2 * i] = part(i);
        src[2 * i + 1] = 0.5 * part(i);
      }
      const VyxStatus status =
          elem::runKernel(policy, elem::KernelArrays<Policy>{{src.data()}, {dst.data()}}, len);
      for (int i = 0; i < len; ++i) {
        const double want = 1.25 * part(i) * part(i) - 10.0;
        EXPECT_EQ(dst[i], want < 0 ? 0.0 : want) << i;
      }
      EXPECT_EQ(status, 12);                     // element 0 is always below zero
      EXPECT_EQ(elem::reportWordOf<Policy>, 0);  // the hook is handed it, no code writes it
    }
  };
  run(ScaledNorm<0>{{}, -10.0});
  run(ScaledNorm<1>{{}, -10.0});
  run(ScaledNorm<2>{{}, -10.0});
  run(ScaledNorm<4>{{}, -10.0});
  // One element to finish, after vectors and groups that have none, which are stored before
  // it is met: in a call shorter than a block (its last vector, a second group, a group's second
  // vector, a single vector after a group) and in a longer one (a block, the rest after them).
  const auto runOne = [](auto policy) {
    using Policy = decltype(policy);
    for (const auto& [len, at] :
         {std::pair{31, 30}, {31, 20}, {31, 9}, {20, 19}, {100, 70}, {100, 97}}) {
      SCOPED_TRACE(len);
      SCOPED_TRACE(at);
      SCOPED_TRACE(Policy::kStepGroup);
      vyx::test::Fenced<double> src(2 * len), dst(len);
      for (int i = 0; i < len; ++i) src[2 * i] = src[2 * i + 1] = i == at ? 0.0 : 4.0;
      const VyxStatus status =
          elem::runKernel(policy, elem::KernelArrays<Policy>{{src.data()}, {dst.data()}}, len);
      for (int i = 0; i < len; ++i) EXPECT_EQ(dst[i], i == at ? 0.0 : 22.0) << i;
      EXPECT_EQ(status, 12);
    }
  };
  runOne(ScaledNorm<0>{{}, -10.0});
  runOne(ScaledNorm<2>{{}, -10.0});
  runOne(ScaledNorm<4>{{}, -10.0});
  using Plain = ScaledNorm<0>;
  double src[2] = {1, 1}, dst[1];
  EXPECT_EQ(elem::runKernel(Plain{{}, 0}, elem::KernelArrays<Plain>{{src}, {nullptr}}, 0),
            vyxStsBadSize);
  EXPECT_EQ(elem::runKernel(Plain{{}, 0}, elem::KernelArrays<Plain>{{src}, {nullptr}}, 1),
            vyxStsNullPointer);
  EXPECT_EQ(elem::runKernel(Plain{{}, 0}, elem::KernelArrays<Plain>{{src}, {dst}}, 1), vyxStsOk);
}

TEST_F(FrameShapes, TwoSourcesOneOfThemTheResult) {
  for (int len : {1, 15, 16, 17, 33}) {
    SCOPED_TRACE(len);
    vyx::test::Fenced<float> y(len), x(len);
    for (int i = 0; i < len; ++i) {
      y[i] = 3.0f * i;
      x[i] = i == len - 1 ? NAN : 1.0f * i;
    }
    const VyxStatus status = elem::runKernel(
        Difference{}, elem::KernelArrays<Difference>{{y.data(), x.data()}, {x.data()}}, len);
    EXPECT_EQ(status, vyxStsOk);
    for (int i = 0; i < len - 1; ++i) EXPECT_EQ(x[i], 2.0f * i) << i;
    EXPECT_EQ(x[len - 1], 1.0f);
  }
}

}  // namespace
