// The accuracies that no export reaches, each against its worked values, at every length and
// position, and within its bound of a correctly rounded reference where it states one.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "elem/dispatch.h"
#include "elem/reference.h"
#include "support/fenced.h"
#include "support/fp_environment.h"
#include "support/inputs.h"

namespace {

template <class T>
using Kernel = VyxStatus (*)(const T*, T*, int);

template <class T>
auto bitsOf(T v) {
  if constexpr (sizeof(T) == 4)
    return std::bit_cast<std::uint32_t>(v);
  else
    return std::bit_cast<std::uint64_t>(v);
}

template <class T>
struct Worked {
  T x, expected;
  VyxStatus status = vyxStsOk;
};

template <class T>
struct Variant {
  std::string name;
  Kernel<T> kernel;
  std::vector<Worked<T>> worked;
#if defined(VYXS_HAVE_MPFR)
  vyx::test::MpfrFunction reference = nullptr;
#else
  const void* reference = nullptr;
#endif
  T low = 0, high = 0;  // the range of the bound
  double bound = 0;     // in ulp; 0: none stated
};

template <class T>
void expectVariant(const Variant<T>& v) {
  SCOPED_TRACE(v.name);
  for (const auto& c : v.worked) {
    T y = c.x;
    EXPECT_EQ(v.kernel(&y, &y, 1), c.status) << c.x;
    EXPECT_EQ(bitsOf(y), bitsOf(c.expected)) << std::hexfloat << c.x << " gives " << y;
  }
  const std::vector<T> values = vyx::test::seededValues<T>(300, 21);
  for (std::size_t len = 1; len <= 40; ++len) {
    vyx::test::Fenced<T> src(len), dst(len);
    for (std::size_t i = 0; i < len; ++i) src[i] = values[(i * 11 + len) % values.size()];
    v.kernel(src.data(), dst.data(), static_cast<int>(len));
    for (std::size_t i = 0; i < len; ++i) {
      T alone;
      v.kernel(&src[i], &alone, 1);
      ASSERT_EQ(bitsOf(dst[i]), bitsOf(alone)) << src[i];
    }
  }
  T x = 1;
  EXPECT_EQ(v.kernel(nullptr, nullptr, 0), vyxStsBadSize);
  EXPECT_EQ(v.kernel(&x, nullptr, 1), vyxStsNullPointer);
#if defined(VYXS_HAVE_MPFR)
  if (v.bound > 0) {
    const std::vector<T> in = vyx::test::acrossBinades<T>(20000, 5, v.low, v.high);
    std::vector<T> out(in.size());
    v.kernel(in.data(), out.data(), static_cast<int>(in.size()));
    double worst = 0;
    for (std::size_t i = 0; i < in.size(); ++i)
      worst = std::max(worst, vyx::test::ulpError(v.reference, in[i], out[i]));
    EXPECT_LE(worst, v.bound);
  }
#endif
}

#if defined(VYXS_HAVE_MPFR)
#define VYXS_REFERENCE(f) f
#else
#define VYXS_REFERENCE(f) nullptr
#endif

constexpr double kInf64 = std::numeric_limits<double>::infinity();
constexpr float kInf32 = std::numeric_limits<float>::infinity();

class Variants : public vyx::test::FpEnvironmentTest {};

TEST_F(Variants, Double) {
  std::vector<Variant<double>> variants = {
      {"exp high",
       vyx::ownsElemExpKernel_64f_High,
       {{0.0, 1.0}, {1.0, 2.718281828459045}, {-1.0, 0.36787944117144233}, {800.0, kInf64, 12}},
       VYXS_REFERENCE(mpfr_exp),
       -707.7,
       707.7,
       0.65},
      {"exp fast",
       vyx::ownsElemExpKernel_64f_Fast,
       {{0.0, 1.0},
        {-0.0, 1.0},
        {-std::numeric_limits<double>::denorm_min(), std::bit_cast<double>(0x3FEFFFFFFFEB0FEDULL)},
        {1.0, std::bit_cast<double>(0x4005BF0A8B0A0461ULL)},
        {-1.0, std::bit_cast<double>(0x3FD78B563628315FULL)},
        {0.5, std::bit_cast<double>(0x3FFA61298E1360C0ULL)},
        {707.7032713517041, std::bit_cast<double>(0x7FBFFFFFFFEB0DBAULL)},
        {-1000.0, 0.0, 17},
        {std::nextafter(709.782712893384, 1e9), kInf64, 12}}},
      {"ln fast",
       vyx::ownsElemLnKernel_64f_Fast,
       {{1.0, 0.0},
        {2.0, std::bit_cast<double>(0x3FE62E42FEFA39EFULL)},
        {0.5, std::bit_cast<double>(0xBFE62E42FEFA39EFULL)},
        {std::numeric_limits<double>::denorm_min(), std::bit_cast<double>(0xC0874385446D71C3ULL)},
        {std::numeric_limits<double>::max(), std::bit_cast<double>(0x40862E42FEFA39EFULL)},
        {std::bit_cast<double>(0x4005BF0A8B145769ULL),
         std::bit_cast<double>(0x3FEFFFFFFFFF0B55ULL)},
        {10.0, std::bit_cast<double>(0x40026BB1BBB5312EULL)},
        {0.0, -kInf64, 18},
        {-1.0, std::bit_cast<double>(0x7FF8000000000000ULL), 19},
        {kInf64, kInf64}}},
      {"sinh mid",
       vyx::ownsElemSinhKernel_64f_Mid,
       {{0.0, 0.0},
        {-0.0, -0.0},
        {std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::denorm_min()},
        {-1e-300, -1e-300},
        {0.001, 0.001000000166666675},
        {1.0, 1.1752011936438014},
        {-1.0, -1.1752011936438014},
        {2.5, 6.0502044810397875},
        {3.0, 10.017874927409903},
        {5.0, 74.20321057778877},  // one unit in the last place above sinh 5 rounded
        {-5.0, -74.20321057778877},
        {700.0, 5.0711602736750225e+303},
        {710.475860073944, kInf64, 12},
        {-kInf64, -kInf64}},
       VYXS_REFERENCE(mpfr_sinh),
       -707.7,
       707.7,
       2.0},
      {"cosh mid",
       vyx::ownsElemCoshKernel_64f_Mid,
       {{0.0, 1.0},
        {1.0, 1.5430806348152437},
        {2.057911935874527, 3.9786621972953053},
        {11.930043534049666, 75879.08409478812},
        {-710.475860073944, kInf64, 12}},
       VYXS_REFERENCE(mpfr_cosh),
       -710.0,
       710.0,
       1.5},
      {"cosh fast",
       vyx::ownsElemCoshKernel_64f_Fast,
       {{-0.0, 1.0},
        {1.0, 1.5430806348152437},
        {2.057911935874527, 3.978662197294745},
        {11.930043534049666, 75879.08409478598}}},
  };
  const double nan = std::bit_cast<double>(0x7FF8000000000000ULL);
  const double halfPi = std::bit_cast<double>(0x3FF921FB54442D18ULL);
  const double tiny = std::numeric_limits<double>::denorm_min();
  variants.push_back({"arctan high",
                      vyx::ownsElemArctanKernel_64f_High,
                      {{0.0, 0.0},
                       {-0.0, -0.0},
                       {1.0, 0.78539816339744828},
                       {kInf64, halfPi},
                       {-kInf64, -halfPi},
                       {0x1p200, halfPi},
                       {tiny, tiny},
                       {0.25, std::bit_cast<double>(0x3FCF5B75F92C80DDULL)}},
                      VYXS_REFERENCE(mpfr_atan),
                      -1e30,
                      1e30,
                      1.0});
  variants.push_back({"arctan fast",
                      vyx::ownsElemArctanKernel_64f_Fast,
                      {{0.0, 0.0},
                       {-0.0, -0.0},
                       {kInf64, halfPi},
                       {-kInf64, -halfPi},
                       {1e-300, 1e-300 * 0.99999999759644054}}});
  for (const Kernel<double> sqrt :
       {vyx::ownsElemSqrtKernel_64f_Mid, vyx::ownsElemSqrtKernel_64f_Fast})
    variants.push_back(
        {"sqrt",
         sqrt,
         {{0.0, 0.0}, {-0.0, -0.0}, {kInf64, kInf64}, {-1.0, nan, 19}, {-kInf64, nan, 19}},
         VYXS_REFERENCE(mpfr_sqrt),
         0.0,
         std::numeric_limits<double>::max(),
         sqrt == vyx::ownsElemSqrtKernel_64f_Mid ? 2.0 : 0x1.8p25});
  for (const auto& v : variants) expectVariant(v);
}

TEST_F(Variants, Single) {
  std::vector<Variant<float>> variants = {
      {"cbrt high",
       vyx::ownsElemCubrtKernel_32f_High,
       {{-8.0f, -2.0f},
        {1.0f, 1.0f},
        {0.125f, 0.5f},
        {2.0f, 1.25992107f},
        {27.0f, 3.0f},
        {1000.0f, 10.0f},
        {-0.0f, -0.0f},
        {-kInf32, -kInf32},
        {0x1p-149f, 1.11903471e-15f}}},
      {"cbrt fast",
       vyx::ownsElemCubrtKernel_32f_Fast,
       {{-8.0f, -2.0f},
        {1.0f, 1.0f},
        {0.125f, 0.5f},
        {2.0f, 1.25992107f},
        {27.0f, 3.00000167f},
        {1000.0f, 10.0006094f},
        {0.0f, 0.0f},
        {kInf32, kInf32}}},
  };
  const auto b32 = [](std::uint32_t bits) { return std::bit_cast<float>(bits); };
  variants.push_back({"exp high",
                      vyx::ownsElemExpKernel_32f_High,
                      {{0.0f, 1.0f},
                       {-0.0f, 1.0f},
                       {b32(0x00000001), 1.0f},
                       {1.0f, b32(0x402DF854)},
                       {-1.0f, b32(0x3EBC5AB2)},
                       {-80.0f, b32(0x05BFECBA)},
                       {10.0f, b32(0x46AC14EF)},
                       {b32(0x42AEAC4F), b32(0x7E7FFFB4)},
                       {b32(0x42B17217), b32(0x7F7FFF84)},
                       {b32(0x42B17218), kInf32, 12},
                       {b32(0xC2AEAC4F), b32(0x00800026)},
                       {b32(0xC2AEAC50), b32(0x007FFFE6), 17},
                       {-90.0f, b32(0x0008EC28), 17},
                       {-100.0f, b32(0x0000001B), 17},
                       {b32(0xC2CFF1B4), b32(0x00000001), 17},
                       {b32(0xC2CFF1B5), 0.0f, 17},
                       {kInf32, kInf32},
                       {-kInf32, 0.0f},
                       {b32(0x7F800001), b32(0x7FC00001)}},
                      VYXS_REFERENCE(mpfr_exp),
                      -87.3f,
                      87.3f,
                      1.0});
  variants.push_back({"exp fast",
                      vyx::ownsElemExpKernel_32f_Fast,
                      {{0.0f, 1.0f},
                       {-0.0f, 1.0f},
                       {b32(0x80000001), b32(0x3F7FFFAD)},
                       {-1e-30f, b32(0x3F7FFFAD)},
                       {1.0f, b32(0x402DFB89)},
                       {-1.0f, b32(0x3EBC5DE1)},
                       {10.0f, b32(0x46AC1A7E)},
                       {b32(0x42AEAC4E), b32(0x7E7FFEE2)},
                       {b32(0xC2AEAC4E), b32(0x0080006A)},
                       {88.72283935546875f, kInf32, 12},
                       {-200.0f, 0.0f, 17},
                       {-kInf32, 0.0f}}});
  variants.push_back({"ln fast",
                      vyx::ownsElemLnKernel_32f_Fast,
                      {{1.0f, 0.0f},
                       {2.0f, b32(0x3F317218)},
                       {0.5f, b32(0xBF317218)},
                       {0.0f, -kInf32, 18},
                       {-2.0f, b32(0x7FC00000), 19},
                       {kInf32, kInf32}}});
  variants.push_back({"ln high",
                      vyx::ownsElemLnKernel_32f_High,
                      {{1.0f, 0.0f},
                       {2.0f, b32(0x3F317218)},
                       {0.5f, b32(0xBF317218)},
                       {b32(0x7F7FFFFF), b32(0x42B17218)},
                       {b32(0x00000001), b32(0xC2CE8ED0)},
                       {b32(0x00100000), b32(0xC2B2D4FC)},
                       {b32(0x3F7FFFFF), b32(0xB3800000)},
                       {b32(0x3F800001), b32(0x33FFFFFF)},
                       {b32(0x3F8FFD88), b32(0x3DF1151F)},
                       {b32(0x3F4809FD), b32(0xBE7C95C1)},
                       {0.0f, -kInf32, 18},
                       {-0.0f, -kInf32, 18},
                       {-1.0f, b32(0x7FC00000), 19},
                       {-kInf32, b32(0x7FC00000), 19},
                       {kInf32, kInf32},
                       {b32(0xFF812345), b32(0xFFC12345)}},
                      VYXS_REFERENCE(mpfr_log),
                      0.0f,
                      std::numeric_limits<float>::max(),
                      1.0});
  const float halfPi = std::bit_cast<float>(0x3FC90FDBU);
  const float tiny = std::numeric_limits<float>::denorm_min();
  variants.push_back({"arctan high",
                      vyx::ownsElemArctanKernel_32f_High,
                      {{0.0f, 0.0f},
                       {-0.0f, -0.0f},
                       {1.0f, 0.785398185f},
                       {kInf32, halfPi},
                       {-kInf32, -halfPi},
                       {0x1p40f, halfPi},
                       {tiny, tiny},
                       {4.0f, 1.3258177f}},
                      VYXS_REFERENCE(mpfr_atan),
                      -1e30f,
                      1e30f,
                      1.0});
  variants.push_back({"arctan fast",
                      vyx::ownsElemArctanKernel_32f_Fast,
                      {{0.0f, 0.0f},
                       {-0.0f, -0.0f},
                       {1.0f, 0.785315990f},
                       {-1.0f, -0.785315990f},
                       {kInf32, halfPi},
                       {-kInf32, -halfPi},
                       {1e-30f, 1e-30f * 0.999775231f}}});
  for (const auto& v : variants) expectVariant(v);
}

}  // namespace
