// The accuracies that no export reaches, each against its worked values, at every length and
// position, and within its bound of a correctly rounded reference where it states one.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <complex>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "elem/dispatch.h"
#include "elem/explog_tables.h"
#include "elem/reference.h"
#include "simd/float_ops.h"
#include "simd/ops.h"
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

// ---- The vector paths of the exponential, logarithm and hyperbolic sine kernels, step by step
// as stated, in scalar arithmetic: std::fma where a step is fused, every other operation rounded
// on its own; the tables are checked against their rules elsewhere. Bit for bit on the lanes that
// the vector path finishes.

using vyx::simd::unfused;

template <class T>
T fromBits(std::uint64_t bits) {
  if constexpr (sizeof(T) == 4)
    return std::bit_cast<float>(static_cast<std::uint32_t>(bits));
  else
    return std::bit_cast<double>(bits);
}

// fma(a, b, c) rounded toward zero, for a positive sum: the nearest one, one step down where
// the exact sum lies below it (the residual's sign is exact).
template <class T>
T fusedTowardZero(T a, T b, T c) {
  const T nearest = std::fma(a, b, c);
  return std::fma(a, b, c - nearest) < T(0) ? std::nextafter(nearest, T(0)) : nearest;
}

// Accuracy: 0 Mid, 1 High, 2 Fast. k = floor(N x log2 e) from the shifter's sum rounded toward
// zero, r = x - (k/N) ln 2 with bit 62 (double) or 30 (float) cleared, then the
// polynomial and table steps, scaled by 2^floor(k/N).
double expSteps(double x, int accuracy) {
  using vyx::elem::kExpTable8;
  const double shifter = fromBits<double>(0x4308000000003FF0);
  const double t = fusedTowardZero(x, fromBits<double>(0x3FF71547652B82FE), shifter);
  const double n = t - shifter;
  const auto j = static_cast<std::size_t>(std::bit_cast<std::uint64_t>(t) & 7);
  double r = std::fma(-n, fromBits<double>(0x3FE62E42FEFA39EF), x);
  if (accuracy != 2) r = std::fma(-n, fromBits<double>(0x3C7ABC9E3B39803F), r);
  r = std::bit_cast<double>(std::bit_cast<std::uint64_t>(r) & 0xBFFFFFFFFFFFFFFF);
  const double power = fromBits<double>(kExpTable8[j]);
  double y;
  if (accuracy == 2) {
    double q =
        std::fma(r, fromBits<double>(0x3FA646AE66C82C5D), fromBits<double>(0x3FC550BF0B8C5804));
    q = std::fma(q, r, fromBits<double>(0x3FE000090EE70BF8));
    q = std::fma(q, r, fromBits<double>(0x3FEFFFFFE7109A30));
    y = std::fma(unfused(power * r), q, power);
  } else {
    double p = fromBits<double>(0x3F2B28056EA3D8B9);
    for (const std::uint64_t c :
         {0x3F56BC377AFAB2E0ULL, 0x3F81111D488F67BEULL, 0x3FA5555535A28874ULL,
          0x3FC555555581ECF0ULL, 0x3FDFFFFFFFFFC27CULL, 0x3FF0000000000010ULL})
      p = std::fma(p, r, fromBits<double>(c));
    if (accuracy == 0)
      y = std::fma(unfused(power * r), p, power);
    else
      y = std::fma(std::fma(p, r, fromBits<double>(vyx::elem::kExpTable8Low[j])), power, power);
  }
  return std::ldexp(y, static_cast<int>(std::floor(n)));
}

float expSteps(float x, int accuracy) {
  const float shifter = fromBits<float>(0x49400000);
  const float s = fusedTowardZero(x, fromBits<float>(0x3FB8AA3B), shifter);
  const float h = s - shifter;
  const auto j = static_cast<std::size_t>(std::bit_cast<std::uint32_t>(s) & 15);
  float r = std::fma(-h, fromBits<float>(0x3F317218), x);
  if (accuracy != 2) r = std::fma(-h, fromBits<float>(0xB102E308), r);
  r = std::bit_cast<float>(std::bit_cast<std::uint32_t>(r) & 0xBFFFFFFFU);
  const float b =
      std::ldexp(fromBits<float>(vyx::elem::kExpTable16[j]), static_cast<int>(std::floor(h)));
  if (accuracy == 2) return unfused(std::fma(r, fromBits<float>(0x3F82CC37), 1.0f) * b);
  const float u = std::fma(r, fromBits<float>(0x3E2D77F1), fromBits<float>(0x3EFFFA27));
  const float q = accuracy == 0 ? std::fma(unfused(r * r), u, r)
                                : std::fma(u, unfused(r * r),
                                           fromBits<float>(vyx::elem::kExpTable16Low[j]) + r);
  return std::fma(b, q, b);
}

// x = m 2^e, c = the 14-bit estimate of 1/m to a multiple of 1/16, r = c m - 1, the table at the
// three leading fraction bits of c, e + 1 where c < 3/4.
double lnSteps(double x, int accuracy) {
  int exponent;
  const double m = 2 * std::frexp(x, &exponent);
  const double estimate =
      vyx::simd::extract(vyx::simd::reciprocalEstimate(vyx::simd::broadcast(m)), 0);
  const double c = std::nearbyint(16 * estimate) / 16;
  const double r = std::fma(c, m, -1.0);
  const auto k = static_cast<std::size_t>((std::bit_cast<std::uint64_t>(c) >> 49) & 7);
  const double e = c < 0.75 ? exponent : exponent - 1;
  const double r2 = unfused(r * r);
  std::vector<std::uint64_t> a;
  if (accuracy == 1)
    a = {0x3FB7811843796ACA, 0xBFB9D4D94C6A34BD, 0x3FBC718497BDD31F, 0xBFBFFFC466AF551D,
         0x3FC24924A36E51FF, 0xBFC55555626F41E5, 0x3FC9999999959EA2, 0xBFCFFFFFFFFDA662,
         0x3FD5555555555580, 0xBFE0000000000008};
  else if (accuracy == 0)
    a = {0xBFB9D45BAFA806C9, 0x3FBCAC8227F9F69E, 0xBFBFFFC5826CF903,
         0x3FC2490ABAA89CDE, 0xBFC5555562046F41, 0x3FC99999A2DFBB47,
         0xBFCFFFFFFFFDC42C, 0x3FD555555554C04A, 0xBFE0000000000007};
  else
    a = {0xBFC570FAD80A4B64, 0x3FC9B53BE7EAD47D, 0xBFCFFFF289B15435, 0x3FD555502024AAB1,
         0xBFE00000006661EF};
  double p = fromBits<double>(a[0]);
  for (std::size_t i = 1; i < a.size(); ++i) p = std::fma(p, r, fromBits<double>(a[i]));
  if (accuracy != 1)
    return std::fma(e, fromBits<double>(0x3FE62E42FEFA39EF),
                    fromBits<double>(vyx::elem::kLnTable8[k])) +
           std::fma(p, r2, r);
  const double s = std::fma(e, fromBits<double>(0x3FE62E42FEFA0000),
                            fromBits<double>(vyx::elem::kLnTable8High[k]));
  const double h = s + r;
  const double low = std::fma(r2, p, r - (h - s));
  const double t = std::fma(fromBits<double>(0x3D7CF79ABC9E0000), e,
                            fromBits<double>(vyx::elem::kLnTable8Low[k]));
  return h + (low + t);
}

// sinh |x| = sinh(a0) cosh(r) + cosh(a0) sinh(r), a0 = n ln2/16 (High, with k = 1 taken as 0 and
// low parts) or n ln2/128 (Mid), the sign put back.
double sinhSteps(double x, bool high) {
  using namespace vyx::elem;
  const std::uint64_t sign = std::bit_cast<std::uint64_t>(x) & 0x8000000000000000ULL;
  const double a = std::fabs(x);
  const double log2e = fromBits<double>(0x3FF71547652B82FE);
  const double ln2High = fromBits<double>(0x3FE62E42FEFA0000),
               ln2Low = fromBits<double>(0x3D7CF79ABC9E3B3A);
  const auto scaled = [](std::uint64_t bits, std::uint64_t m, bool up) {
    return std::bit_cast<double>(up ? bits + (m << 52) : bits - (m << 52));
  };
  double y;
  if (high) {
    const double shifter = fromBits<double>(0x42F8000000000000);
    double t = std::fma(a, log2e, shifter);
    if (std::bit_cast<std::uint64_t>(t) == 0x42F8000000000001ULL) t = shifter;
    const std::uint64_t k = std::bit_cast<std::uint64_t>(t) - std::bit_cast<std::uint64_t>(shifter);
    const std::size_t j = k & 15;
    const std::uint64_t m = k >> 4;
    const double n = t - shifter;
    const double r = std::fma(-ln2Low, n, std::fma(-ln2High, n, a));
    const double aHigh = scaled(kHalfPower16[j], m, true),
                 aLow = scaled(kHalfPower16Low[j], m, true);
    const double bHigh = scaled(kHalfInversePower16[j], m, false);
    const double negLow = fromBits<double>(kHalfInversePower16Low[j]);
    const double bLow = std::fabs(negLow) >= fromBits<double>(m << 52)
                            ? scaled(kHalfInversePower16Low[j], m, false)
                            : 0.0;
    const double s = aHigh + bHigh, dHigh = aHigh - bHigh;
    const double dLow = (aLow - (bHigh + (dHigh - aHigh))) - bLow;
    const double z = unfused(r * r);
    double p =
        std::fma(z, fromBits<double>(0x3F2A026D06015EC6), fromBits<double>(0x3F8111110EDC6EDA));
    p = unfused(std::fma(p, z, fromBits<double>(0x3FC5555555555CA6)) * z);
    double q =
        std::fma(z, fromBits<double>(0x3EFA01AC1B806259), fromBits<double>(0x3F56C16C1902580B));
    q = std::fma(q, z, fromBits<double>(0x3FA5555555554B4C));
    q = unfused(std::fma(q, z, 0.5) * z);
    y = dHigh + std::fma(s, std::fma(p, r, r), std::fma(q, dHigh, dLow));
  } else {
    const double shifter = fromBits<double>(0x42C8000000000000);
    const double t = std::fma(a, log2e, shifter);
    const std::uint64_t n = std::bit_cast<std::uint64_t>(t) - std::bit_cast<std::uint64_t>(shifter);
    const double k = t - shifter;
    const double r = std::fma(k, -ln2Low, std::fma(k, -ln2High, a));
    const auto& entry = kSinhTable128[n & 127];
    const std::uint64_t m = n >> 7;
    const double sinhPoint = scaled(entry[0], m, true);
    const double up = scaled(entry[1], m, true), down = scaled(entry[1], m, false);
    const double r2 = unfused(r * r);
    const double sinhR = std::fma(unfused(std::fma(r2, fromBits<double>(0x3F8111115712F425),
                                                   fromBits<double>(0x3FC55555555554AD)) *
                                          r2),
                                  r, r);
    const double coshR = unfused(
        std::fma(r2, fromBits<double>(0x3FA55555CF16D299), fromBits<double>(0x3FDFFFFFFFFFFDBD)) *
        r2);
    const double sa = sinhPoint + (up - down), ca = sinhPoint + (up + down);
    y = std::fma(ca, sinhR, unfused(coshR * sa)) + sa;
  }
  return std::bit_cast<double>(std::bit_cast<std::uint64_t>(y) | sign);
}

template <class T, class Steps>
void expectSteps(const char* name, Kernel<T> kernel, Steps steps, std::vector<T> x, T bound) {
  SCOPED_TRACE(name);
  std::erase_if(x, [bound](T v) { return !(std::fabs(v) < bound); });  // the flagged lanes
  std::vector<T> y(x.size());
  ASSERT_EQ(kernel(x.data(), y.data(), static_cast<int>(x.size())), vyxStsOk);
  for (std::size_t i = 0; i < x.size(); ++i)
    ASSERT_EQ(bitsOf(y[i]), bitsOf(steps(x[i]))) << std::hexfloat << x[i];
}

TEST_F(Variants, StatedSteps) {
  using vyx::test::acrossBinades;
  const std::vector<double> wide = acrossBinades<double>(60000, 31, -720.0, 720.0);
  const std::vector<float> wide32 = acrossBinades<float>(60000, 32, -90.0f, 90.0f);
  std::vector<double> positive =
      acrossBinades<double>(60000, 33, 0.0, std::numeric_limits<double>::max());
  std::erase(positive, 0.0);  // flagged
  const Kernel<double> exp64[] = {vyx::ownsElemExpKernel_64f_Mid, vyx::ownsElemExpKernel_64f_High,
                                  vyx::ownsElemExpKernel_64f_Fast};
  const Kernel<float> exp32[] = {vyx::ownsElemExpKernel_32f_Mid, vyx::ownsElemExpKernel_32f_High,
                                 vyx::ownsElemExpKernel_32f_Fast};
  const Kernel<double> ln64[] = {vyx::ownsElemLnKernel_64f_Mid, vyx::ownsElemLnKernel_64f_High,
                                 vyx::ownsElemLnKernel_64f_Fast};
  for (int accuracy = 0; accuracy < 3; ++accuracy) {
    expectSteps<double>(
        "exp 64f", exp64[accuracy], [accuracy](double x) { return expSteps(x, accuracy); }, wide,
        707.7032713517042);
    expectSteps<float>(
        "exp 32f", exp32[accuracy], [accuracy](float x) { return expSteps(x, accuracy); }, wide32,
        87.33654022216797f);
    expectSteps<double>(
        "ln 64f", ln64[accuracy], [accuracy](double x) { return lnSteps(x, accuracy); }, positive,
        std::numeric_limits<double>::infinity());
  }
  expectSteps<double>(
      "sinh high", vyx::ownsElemSinhKernel_64f_High, [](double x) { return sinhSteps(x, true); },
      wide, 669.775390625);
  expectSteps<double>(
      "sinh mid", vyx::ownsElemSinhKernel_64f_Mid, [](double x) { return sinhSteps(x, false); },
      wide, 707.7001953125);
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

// ---- A NaN input: alone, at every lane of two full blocks and in the tail behind them, among
// ordinary values, it comes out as the same NaN: the input made quiet, sign and payload kept
// (the frame's rule for the kernels that state one), whichever of the instruction forms the
// compiler picked for a fused step that two of its copies reach. ----

template <class T>
using Apply = std::function<VyxStatus(const T*, T*, int)>;

template <class T>
struct NaNCase {
  std::string name;
  Apply<T> apply;
};

template <class T>
T quieted(T nan) {
  if constexpr (sizeof(T) == 4)
    return std::bit_cast<float>(std::bit_cast<std::uint32_t>(nan) | 0x00400000U);
  else
    return std::bit_cast<double>(std::bit_cast<std::uint64_t>(nan) | 0x0008000000000000ULL);
}

template <class T>
void expectNaNsKept(const std::vector<NaNCase<T>>& cases) {
  // Quiet and signalling, each sign, with and without a payload.
  const std::vector<T> nans =
      sizeof(T) == 4
          ? std::vector<T>{fromBits<T>(0x7FC00000), fromBits<T>(0xFFC12345),
                           fromBits<T>(0x7F812345), fromBits<T>(0xFF800001)}
          : std::vector<T>{fromBits<T>(0x7FF8000000000000), fromBits<T>(0xFFF8000000012345),
                           fromBits<T>(0x7FF0000000012345), fromBits<T>(0xFFF0000000000001)};
  constexpr int kLength = 71;  // two blocks of 32 and a tail
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const T nan : nans) {
      T alone;
      c.apply(&nan, &alone, 1);
      EXPECT_EQ(bitsOf(alone), bitsOf(quieted(nan))) << std::hex << bitsOf(nan) << " alone";
      for (int at = 0; at < kLength; ++at) {
        vyx::test::Fenced<T> src(kLength), dst(kLength);
        for (int i = 0; i < kLength; ++i) src[i] = i == at ? nan : T(0.75);
        c.apply(src.data(), dst.data(), kLength);
        if (bitsOf(dst[at]) != bitsOf(quieted(nan))) {
          ADD_FAILURE() << std::hex << bitsOf(nan) << " at " << std::dec << at << " gives "
                        << std::hex << bitsOf(dst[at]);
          break;
        }
      }
    }
  }
}

template <class T>
std::vector<NaNCase<T>> unary(const std::string& name, Kernel<T> kernel) {
  return {{name, kernel}};
}

// atan2 with the NaN in y against x = 0.75, in x against y = 0.75, and in y against a NaN in x
// of the other sign and another payload, which y's outlives.
template <class T>
std::vector<NaNCase<T>> arctan2(const std::string& name,
                                VyxStatus (*kernel)(const T*, const T*, T*, int)) {
  enum class Holder { y, x, both };
  const auto run = [kernel](Holder holder) {
    return [kernel, holder](const T* src, T* dst, int len) {
      std::vector<T> other(static_cast<std::size_t>(len), T(0.75));
      if (holder == Holder::x) return kernel(other.data(), src, dst, len);
      if (holder == Holder::both) {
        constexpr auto kSign = decltype(bitsOf(T{})){1} << (sizeof(T) * 8 - 1);
        for (int i = 0; i < len; ++i)
          if (std::isnan(src[i])) other[i] = std::bit_cast<T>(bitsOf(src[i]) ^ (kSign | 0x2A));
      }
      return kernel(src, other.data(), dst, len);
    };
  };
  return {{name + " y", run(Holder::y)},
          {name + " x", run(Holder::x)},
          {name + " y and x", run(Holder::both)}};
}

// The sine and the cosine of a pair kernel.
template <class T>
std::vector<NaNCase<T>> sinCos(const std::string& name,
                               VyxStatus (*kernel)(const T*, T*, T*, int)) {
  const auto run = [kernel](bool sine) {
    return [kernel, sine](const T* src, T* dst, int len) {
      std::vector<T> other(static_cast<std::size_t>(len));
      return sine ? kernel(src, dst, other.data(), len) : kernel(src, other.data(), dst, len);
    };
  };
  return {{name + " sine", run(true)}, {name + " cosine", run(false)}};
}

// x^2.5 with the NaN in x.
std::vector<NaNCase<double>> powx(const std::string& name,
                                  VyxStatus (*kernel)(const double*, double, double*, int)) {
  return {{name, [kernel](const double* src, double* dst, int len) {
             return kernel(src, 2.5, dst, len);
           }}};
}

// |0.75 + i x|, the NaN in the imaginary part.
std::vector<NaNCase<double>> magnitude(const std::string& name,
                                       VyxStatus (*kernel)(const Vyx64fc*, double*, int)) {
  return {{name, [kernel](const double* src, double* dst, int len) {
             std::vector<Vyx64fc> z(static_cast<std::size_t>(len));
             for (int i = 0; i < len; ++i) z[i] = {0.75, src[i]};
             return kernel(z.data(), dst, len);
           }}};
}

// The cases of a family's kernels, in the order mid, high, fast (as many as it has).
template <class T, class K, class Make>
void addFamily(std::vector<NaNCase<T>>& cases, const std::string& name,
               std::initializer_list<K> kernels, Make make) {
  const char* accuracy[] = {" mid", " high", " fast"};
  int i = 0;
  for (const K kernel : kernels)
    for (auto&& c : make(name + accuracy[i++], kernel)) cases.push_back(std::move(c));
}

TEST_F(Variants, NaNsKeepTheirSignAndPayloadAtEveryPosition) {
  using namespace vyx;
  std::vector<NaNCase<float>> single;
  const auto add32 = [&](const std::string& name, std::initializer_list<Kernel<float>> kernels) {
    addFamily(single, name, kernels, unary<float>);
  };
  add32("arctan", {ownsElemArctanKernel_32f_Mid, ownsElemArctanKernel_32f_High,
                   ownsElemArctanKernel_32f_Fast});
  add32("cbrt",
        {ownsElemCubrtKernel_32f_Mid, ownsElemCubrtKernel_32f_High, ownsElemCubrtKernel_32f_Fast});
  add32("exp", {ownsElemExpKernel_32f_Mid, ownsElemExpKernel_32f_High, ownsElemExpKernel_32f_Fast});
  add32("ln", {ownsElemLnKernel_32f_Mid, ownsElemLnKernel_32f_High, ownsElemLnKernel_32f_Fast});
  add32("sin", {ownsElemSinKernel_32f_Mid, ownsElemSinKernel_32f_High, ownsElemSinKernel_32f_Fast});
  add32("cos", {ownsElemCosKernel_32f_Mid, ownsElemCosKernel_32f_High, ownsElemCosKernel_32f_Fast});
  addFamily(
      single, "sincos",
      {ownsElemSinCosKernel_32f_Mid, ownsElemSinCosKernel_32f_High, ownsElemSinCosKernel_32f_Fast},
      sinCos<float>);
  addFamily(single, "atan2",
            {ownsElemArctan2Kernel_32f_Mid, ownsElemArctan2Kernel_32f_High,
             ownsElemArctan2Kernel_32f_Fast},
            arctan2<float>);
  expectNaNsKept(single);

  std::vector<NaNCase<double>> doubles;
  const auto add64 = [&](const std::string& name, std::initializer_list<Kernel<double>> kernels) {
    addFamily(doubles, name, kernels, unary<double>);
  };
  add64("arctan", {ownsElemArctanKernel_64f_Mid, ownsElemArctanKernel_64f_High,
                   ownsElemArctanKernel_64f_Fast});
  add64("exp", {ownsElemExpKernel_64f_Mid, ownsElemExpKernel_64f_High, ownsElemExpKernel_64f_Fast});
  add64("ln", {ownsElemLnKernel_64f_Mid, ownsElemLnKernel_64f_High, ownsElemLnKernel_64f_Fast});
  add64("sinh", {ownsElemSinhKernel_64f_Mid, ownsElemSinhKernel_64f_High});
  add64("cosh",
        {ownsElemCoshKernel_64f_Mid, ownsElemCoshKernel_64f_High, ownsElemCoshKernel_64f_Fast});
  add64("sin", {ownsElemSinKernel_64f_Mid, ownsElemSinKernel_64f_High, ownsElemSinKernel_64f_Fast});
  add64("cos", {ownsElemCosKernel_64f_Mid, ownsElemCosKernel_64f_High});
  add64("sqrt",
        {ownsElemSqrtKernel_64f_Mid, ownsElemSqrtKernel_64f_High, ownsElemSqrtKernel_64f_Fast});
  add64("inv", {ownsElemInvKernel_64f_Mid, ownsElemInvKernel_64f_High, ownsElemInvKernel_64f_Fast});
  add64("invsqrt", {ownsElemInvSqrtKernel_64f_Mid, ownsElemInvSqrtKernel_64f_High,
                    ownsElemInvSqrtKernel_64f_Fast});
  add64("pow3o2", {ownsElemPow3o2Kernel_64f_Mid, ownsElemPow3o2Kernel_64f_High,
                   ownsElemPow3o2Kernel_64f_Fast});
  for (const auto& c : {unary<double>("cbrt fast", ownsElemCubrtKernel_64f_Fast),
                        unary<double>("pow2o3 fast", ownsElemPow2o3Kernel_64f_Fast),
                        unary<double>("invcbrt fast", ownsElemInvCubrtKernel_64f_Fast)})
    doubles.insert(doubles.end(), c.begin(), c.end());
  addFamily(
      doubles, "sincos",
      {ownsElemSinCosKernel_64f_Mid, ownsElemSinCosKernel_64f_High, ownsElemSinCosKernel_64f_Fast},
      sinCos<double>);
  addFamily(doubles, "atan2",
            {ownsElemArctan2Kernel_64f_Mid, ownsElemArctan2Kernel_64f_High,
             ownsElemArctan2Kernel_64f_Fast},
            arctan2<double>);
  addFamily(doubles, "powx",
            {ownsElemPowxKernel_64f_Mid, ownsElemPowxKernel_64f_High, ownsElemPowxKernel_64f_Fast},
            powx);
  addFamily(doubles, "magnitude",
            {ownsElemMagnitudeKernel_64fc_Mid, ownsElemMagnitudeKernel_64fc_High,
             ownsElemMagnitudeKernel_64fc_Fast},
            magnitude);
  expectNaNsKept(doubles);
}

}  // namespace
