// The benchmark's own code beside each peer, checked before it is timed: FFTW's two roads for
// split data against a direct sum in long double, Makhoul's DCT against FFTW's REDFT10 and our
// DCT, the plain loops against the library, liquid's filters against our FIR filter, OpenBLAS
// against our sum and dot product, Highway's sort against our radix sort. It runs on any x86-64
// processor, against whichever build of the library it is linked with; the vector math loops,
// which need AVX-512, only where the processor has it. Ends with "N passed, N failed".
#include <cblas.h>
#include <hwy/contrib/sort/vqsort.h>
#include <liquid/liquid.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "dct_calls.h"
#include "fftw_plans.h"
#include "plain_loops.h"
#include "vector_math_loops.h"
#include "vyxs.h"

namespace {

using vyx::bench::Fftw;
namespace loops = vyx::bench::loops;

int passed = 0, failed = 0;

// Records one check: the largest difference found against the bound it may reach.
void report(const std::string& what, double difference, double bound) {
  const bool ok = difference <= bound;  // false for a NaN
  (ok ? passed : failed) += 1;
  std::printf("%s %s: largest difference %.3g (bound %.3g)\n", ok ? "ok    " : "FAILED",
              what.c_str(), difference, bound);
}

template <class T>
std::vector<T> uniform(std::size_t count, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<T> value(-1, 1);
  std::vector<T> v(count);
  for (T& x : v) x = value(random);
  return v;
}

// The largest |a - b| over the arrays, relative to the largest |b|.
template <class A, class B>
double relativeDifference(const A& a, const B& b, std::size_t count) {
  double largest = 0, scale = 0;
  for (std::size_t i = 0; i < count; ++i) {
    largest = std::max(largest, std::fabs(static_cast<double>(a[i]) - static_cast<double>(b[i])));
    scale = std::max(scale, std::fabs(static_cast<double>(b[i])));
  }
  return largest / scale;
}

template <class T>
constexpr double kRoundoff = sizeof(T) == 4 ? 1e-5 : 1e-13;

template <class T>
const char* typeName() {
  return sizeof(T) == 4 ? "single" : "double";
}

// FFTW's split plan and its interleaved road against the forward DFT summed in long double.
template <class T>
void checkSplitRoads(int n) {
  const auto re = uniform<T>(static_cast<std::size_t>(n), 1),
             im = uniform<T>(static_cast<std::size_t>(n), 2);
  std::vector<long double> wantRe(static_cast<std::size_t>(n)), wantIm(static_cast<std::size_t>(n));
  const long double pi = 3.141592653589793238462643383279503L;
  for (int k = 0; k < n; ++k) {
    long double sumRe = 0, sumIm = 0;
    for (int j = 0; j < n; ++j) {
      const long double angle = -2 * pi * static_cast<long double>((std::int64_t{j} * k) % n) / n;
      const long double c = std::cos(angle), s = std::sin(angle);
      sumRe += re[static_cast<std::size_t>(j)] * c - im[static_cast<std::size_t>(j)] * s;
      sumIm += re[static_cast<std::size_t>(j)] * s + im[static_cast<std::size_t>(j)] * c;
    }
    wantRe[static_cast<std::size_t>(k)] = sumRe;
    wantIm[static_cast<std::size_t>(k)] = sumIm;
  }
  const std::string size = std::string(typeName<T>()) + ", " + std::to_string(n) + " points";
  std::vector<T> inRe = re, inIm = im, outRe(re.size()), outIm(re.size());
  const auto plan = vyx::bench::planSplit<T>(n, inRe.data(), inIm.data(), outRe.data(),
                                             outIm.data(), FFTW_ESTIMATE);
  Fftw<T>::execute(plan);
  Fftw<T>::destroy(plan);
  const auto bound = 10 * kRoundoff<T> * std::log2(n);
  report("FFTW's split plan, " + size,
         std::max(relativeDifference(outRe, wantRe, re.size()),
                  relativeDifference(outIm, wantIm, re.size())),
         bound);
  std::fill(outRe.begin(), outRe.end(), T(0));
  std::fill(outIm.begin(), outIm.end(), T(0));
  const vyx::bench::InterleavedRoad<T> road(n, FFTW_ESTIMATE);
  road.forward(re.data(), im.data(), outRe.data(), outIm.data());
  report("FFTW's interleaved plan for split data, " + size,
         std::max(relativeDifference(outRe, wantRe, re.size()),
                  relativeDifference(outIm, wantIm, re.size())),
         bound);
}

// Makhoul's DCT against REDFT10 on the same input, and our orthonormal DCT scaled to REDFT10's
// normalisation: 2 sqrt(N) at k = 0, 2 sqrt(N / 2) above.
template <class T>
void checkMakhoul(int n) {
  const auto x = uniform<T>(static_cast<std::size_t>(n), 3);
  std::vector<T> makhoul(x.size()), redft(x.size()), in = x;
  const vyx::bench::MakhoulDct<T> dct(n, FFTW_ESTIMATE);
  dct.forward(x.data(), makhoul.data());
  const auto plan =
      Fftw<T>::planRealToReal(n, in.data(), redft.data(), FFTW_REDFT10, FFTW_ESTIMATE);
  Fftw<T>::execute(plan);
  Fftw<T>::destroy(plan);
  const std::string size = std::string(typeName<T>()) + ", " + std::to_string(n) + " points";
  const double bound = 10 * kRoundoff<T> * std::log2(n);
  report("Makhoul's DCT against REDFT10, " + size, relativeDifference(makhoul, redft, x.size()),
         bound);

  std::vector<T> ours(x.size());
  vyx::bench::DctForwardObject<T>(n).forward(x.data(), ours.data());
  for (int k = 0; k < n; ++k)
    ours[static_cast<std::size_t>(k)] *= static_cast<T>(2 * std::sqrt(k == 0 ? n : n / 2.0));
  report("Makhoul's DCT against DCTFwd, " + size, relativeDifference(makhoul, ours, x.size()),
         bound);
}

// Our direct FIR filter over one block, zeros before it.
std::vector<float> ourFir(const std::vector<float>& taps, const std::vector<float>& x,
                          VyxsComputeMethod method) {
  const int tapsLen = static_cast<int>(taps.size());
  int specSize = 0, bufferSize = 0;
  vyxsFIRSRGetSize(tapsLen, vyxDataType32f, &specSize, &bufferSize);
  std::vector<Vyx8u> spec(static_cast<std::size_t>(specSize) + 64),
      buffer(static_cast<std::size_t>(bufferSize));
  auto* s = reinterpret_cast<VyxsFIRSRSpec_32f*>(spec.data());
  vyxsFIRSRInit_32f(taps.data(), tapsLen, method, s);
  std::vector<float> y(x.size());
  vyxsFIRSR_32f(x.data(), y.data(), static_cast<int>(x.size()), s, nullptr, nullptr, buffer.data());
  return y;
}

// The plain FIR loop and liquid's two filters against our direct filter, and our FFT method.
void checkFir(int tapsLen, int len) {
  const auto taps = uniform<float>(static_cast<std::size_t>(tapsLen), 4);
  const auto x = uniform<float>(static_cast<std::size_t>(len), 5);
  const std::vector<float> want = ourFir(taps, x, vyxMethodDirect);
  const std::string size = std::to_string(tapsLen) + " taps, " + std::to_string(len) + " samples";
  const double bound = 1e-5 * std::sqrt(tapsLen);

  std::vector<float> history(static_cast<std::size_t>(tapsLen - 1)), y(x.size());
  history.insert(history.end(), x.begin(), x.end());
  loops::firDirect(taps.data(), tapsLen, history.data(), y.data(), len);
  report("the plain FIR loop, " + size, relativeDifference(y, want, x.size()), bound);

  std::vector<float> h = taps, in = x;
  firfilt_rrrf filter = firfilt_rrrf_create(h.data(), static_cast<unsigned>(tapsLen));
  firfilt_rrrf_execute_block(filter, in.data(), static_cast<unsigned>(len), y.data());
  firfilt_rrrf_destroy(filter);
  report("liquid's firfilt, " + size, relativeDifference(y, want, x.size()), bound);

  unsigned block = 64;
  while (block < static_cast<unsigned>(tapsLen)) block *= 2;
  fftfilt_rrrf fft = fftfilt_rrrf_create(h.data(), static_cast<unsigned>(tapsLen), block);
  std::fill(y.begin(), y.end(), 0.0f);
  for (unsigned i = 0; i + block <= static_cast<unsigned>(len); i += block)
    fftfilt_rrrf_execute(fft, &in[i], &y[i]);
  fftfilt_rrrf_destroy(fft);
  const std::size_t whole = static_cast<std::size_t>(len) / block * block;
  report("liquid's fftfilt, " + size, relativeDifference(y, want, whole), 10 * bound);

  report("FIRSR's FFT method, " + size,
         relativeDifference(ourFir(taps, x, vyxMethodFFT), want, x.size()), 10 * bound);
}

// The plain multi-rate loop against our FIRMR_32f over one block, zeros before it.
void checkMultiRate(int up, int down, int tapsLen, int iterations) {
  const auto taps = uniform<float>(static_cast<std::size_t>(tapsLen), 12);
  const auto x = uniform<float>(static_cast<std::size_t>(iterations * down), 13);
  int specSize = 0, bufferSize = 0;
  vyxsFIRMRGetSize(tapsLen, up, down, vyxDataType32f, &specSize, &bufferSize);
  std::vector<Vyx8u> spec(static_cast<std::size_t>(specSize) + 64),
      buffer(static_cast<std::size_t>(bufferSize));
  auto* s = reinterpret_cast<VyxsFIRMRSpec_32f*>(spec.data());
  vyxsFIRMRInit_32f(taps.data(), tapsLen, up, 0, down, 0, s);
  std::vector<float> want(static_cast<std::size_t>(iterations * up)), y(want.size());
  vyxsFIRMR_32f(x.data(), want.data(), iterations, s, nullptr, nullptr, buffer.data());

  const int front = (tapsLen + up - 1) / up;
  std::vector<float> history(static_cast<std::size_t>(front)),
      work(static_cast<std::size_t>(loops::firMultiRateWork(tapsLen, up, down, iterations)));
  history.insert(history.end(), x.begin(), x.end());
  loops::firMultiRate(taps.data(), tapsLen, up, down, history.data(), y.data(), iterations,
                      work.data());
  report("the plain multi-rate loop, " + std::to_string(up) + ":" + std::to_string(down) + ", " +
             std::to_string(tapsLen) + " taps, " + std::to_string(iterations) + " iterations",
         relativeDifference(y, want, want.size()), 1e-5 * std::sqrt(front));
}

// The network and sorted-window loops against FilterMedian, the first sample repeated before
// the signal: the same samples, so the same values.
void checkMedian(int mask, int len) {
  const auto x = uniform<float>(static_cast<std::size_t>(len), 6);
  int bufferSize = 0;
  vyxsFilterMedianGetBufferSize(mask, vyxDataType32f, &bufferSize);
  std::vector<Vyx8u> buffer(static_cast<std::size_t>(bufferSize));
  std::vector<float> want(x.size()), y(x.size()), work(static_cast<std::size_t>(mask));
  vyxsFilterMedian_32f(x.data(), want.data(), len, mask, nullptr, nullptr, buffer.data());
  std::vector<float> history(static_cast<std::size_t>(mask - 1), x[0]);
  history.insert(history.end(), x.begin(), x.end());
  const std::string size = "mask " + std::to_string(mask) + ", " + std::to_string(len) + " samples";
  if (mask <= 9) {
    loops::medianNetwork(history.data(), y.data(), len, mask);
    report("the median network loop, " + size, relativeDifference(y, want, x.size()), 0);
  }
  loops::medianSortedWindow(history.data(), y.data(), len, mask, work.data());
  report("the sorted-window median loop, " + size, relativeDifference(y, want, x.size()), 0);
}

// The eight-chain loops and OpenBLAS against our sum and dot product.
void checkSums(int len) {
  const auto x = uniform<float>(static_cast<std::size_t>(len), 7),
             y = uniform<float>(static_cast<std::size_t>(len), 8);
  long double sum = 0, dot = 0, sizeOfSum = 0, sizeOfDot = 0;
  for (int i = 0; i < len; ++i) {
    sum += x[static_cast<std::size_t>(i)];
    dot +=
        static_cast<long double>(x[static_cast<std::size_t>(i)]) * y[static_cast<std::size_t>(i)];
    sizeOfSum += std::fabs(x[static_cast<std::size_t>(i)]);
    sizeOfDot += std::fabs(x[static_cast<std::size_t>(i)] * y[static_cast<std::size_t>(i)]);
  }
  float ours = 0;
  const std::string size = std::to_string(len) + " elements";
  const double bound = 1e-6 * std::log2(len);
  const auto error = [](long double value, long double want, long double scale) {
    return static_cast<double>(std::fabs(value - want) / scale);
  };
  vyxsSum_32f(x.data(), len, &ours, vyxHintFast);
  report("Sum_32f against the sum in long double, " + size, error(ours, sum, sizeOfSum), bound);
  report("the eight-chain sum, " + size,
         error(loops::sumEightChains(x.data(), len), sum, sizeOfSum), bound);
  report("cblas_ssum, " + size, error(cblas_ssum(len, x.data(), 1), sum, sizeOfSum), bound);
  vyxsDotProd_32f(x.data(), y.data(), len, &ours);
  report("DotProd_32f against the sum in long double, " + size, error(ours, dot, sizeOfDot), bound);
  report("the eight-chain dot product, " + size,
         error(loops::dotEightChains(x.data(), y.data(), len), dot, sizeOfDot), bound);
  report("cblas_sdot, " + size, error(cblas_sdot(len, x.data(), 1, y.data(), 1), dot, sizeOfDot),
         bound);
}

// Highway's sort against our radix and value sorts: the same order of the same values.
template <class T, auto Radix, auto Values>
void checkSort(int len, VyxsDataType type, const std::string& name) {
  auto want = uniform<T>(static_cast<std::size_t>(len), 9);
  std::vector<T> radix = want, values = want;
  const hwy::Sorter sorter;
  sorter(want.data(), want.size(), hwy::SortAscending());
  int size = 0;
  vyxsSortRadixGetBufferSize(len, type, &size);
  std::vector<Vyx8u> buffer(static_cast<std::size_t>(size));
  Radix(radix.data(), len, buffer.data());
  Values(values.data(), len);
  const std::string what = std::to_string(len) + " values";
  report("Highway's sort against SortRadixAscend_" + name + "_I, " + what,
         relativeDifference(want, radix, want.size()), 0);
  report("Highway's sort against SortAscend_" + name + "_I, " + what,
         relativeDifference(want, values, want.size()), 0);
}

// The vector math loops against our functions, to the sum of the two bounds (4 ulp for
// libmvec), as a relative difference.
void checkVectorMath() {
  namespace vm = vyx::bench::vector_math;
  constexpr int kLen = 2048;
  const auto x = uniform<float>(kLen, 10);
  const auto xd = uniform<double>(kLen, 11);
  std::vector<float> y(kLen), want(kLen), other(kLen);
  std::vector<double> yd(kLen), wantd(kLen), otherd(kLen);
  const auto scaled = [](std::vector<float> v, float by) {
    for (float& e : v) e *= by;
    return v;
  };
  const auto scaledd = [](std::vector<double> v, double by) {
    for (double& e : v) e *= by;
    return v;
  };
  const double single = 1e-6, dbl = 3e-15;
  vm::exp(scaled(x, 80).data(), y.data(), kLen);
  vyxsExp_32f(scaled(x, 80).data(), want.data(), kLen);
  report("libmvec's expf", relativeDifference(y, want, kLen), single);
  vm::exp(scaledd(xd, 700).data(), yd.data(), kLen);
  vyxsExp_64f(scaledd(xd, 700).data(), wantd.data(), kLen);
  report("libmvec's exp", relativeDifference(yd, wantd, kLen), dbl);
  // Logarithms and arctangents of 1 + 1000 |x|, sines and cosines of 10 x.
  std::vector<float> positive(kLen);
  std::vector<double> positived(kLen);
  for (int i = 0; i < kLen; ++i) {
    positive[static_cast<std::size_t>(i)] = 1 + 1000 * std::fabs(x[static_cast<std::size_t>(i)]);
    positived[static_cast<std::size_t>(i)] = 1 + 1000 * std::fabs(xd[static_cast<std::size_t>(i)]);
  }
  vm::log(positive.data(), y.data(), kLen);
  vyxsLn_32f(positive.data(), want.data(), kLen);
  report("libmvec's logf", relativeDifference(y, want, kLen), single);
  vm::log(positived.data(), yd.data(), kLen);
  vyxsLn_64f(positived.data(), wantd.data(), kLen);
  report("libmvec's log", relativeDifference(yd, wantd, kLen), dbl);
  vm::atan(positive.data(), y.data(), kLen);
  vyxsArctan_32f(positive.data(), want.data(), kLen);
  report("libmvec's atanf", relativeDifference(y, want, kLen), single);
  vm::atan(positived.data(), yd.data(), kLen);
  vyxsArctan_64f(positived.data(), wantd.data(), kLen);
  report("libmvec's atan", relativeDifference(yd, wantd, kLen), dbl);
  // The sines, cosines and powers, which the library exports only at other accuracies,
  // against the C library's functions in long double.
  const auto against = [](const auto& v, auto reference) {
    std::vector<long double> r(v.size());
    std::transform(v.begin(), v.end(), r.begin(),
                   [&](auto e) { return reference(static_cast<long double>(e)); });
    return r;
  };
  const auto sine = [](long double e) { return std::sin(e); };
  const auto cosine = [](long double e) { return std::cos(e); };
  const auto sines = scaled(x, 10);
  const auto sinesd = scaledd(xd, 10);
  vm::sinCos(sines.data(), y.data(), other.data(), kLen);
  report("libmvec's sinf", relativeDifference(y, against(sines, sine), kLen), single);
  report("libmvec's cosf", relativeDifference(other, against(sines, cosine), kLen), single);
  vm::sin(sines.data(), y.data(), kLen);
  report("libmvec's sinf alone", relativeDifference(y, against(sines, sine), kLen), single);
  vm::sinCos(sinesd.data(), yd.data(), otherd.data(), kLen);
  report("libmvec's sin", relativeDifference(yd, against(sinesd, sine), kLen), dbl);
  report("libmvec's cos", relativeDifference(otherd, against(sinesd, cosine), kLen), dbl);
  vm::sin(sinesd.data(), yd.data(), kLen);
  report("libmvec's sin alone", relativeDifference(yd, against(sinesd, sine), kLen), dbl);
  vm::cos(sinesd.data(), yd.data(), kLen);
  report("libmvec's cos alone", relativeDifference(yd, against(sinesd, cosine), kLen), dbl);
  vm::pow(positived.data(), 2.7, yd.data(), kLen);
  report("libmvec's pow",
         relativeDifference(yd, against(positived, [](long double e) { return std::pow(e, 2.7L); }),
                            kLen),
         dbl);

  // The loop rounds each angle to single precision: up to 158 radians, whose half step is
  // 7.6e-6, twice (the product and the sum).
  float phase = 0.5f;
  const float step = static_cast<float>(2 * 3.14159265358979323846 * 0.0123);
  vm::tone(y.data(), kLen, step, 0.5f);
  vyxsTone_32f(want.data(), kLen, 1.0f, 0.0123f, &phase, vyxHintDefault);
  report("the tone loop", relativeDifference(y, want, kLen), 4e-5);
  vm::hann(x.data(), y.data(), kLen, static_cast<float>(2 * 3.14159265358979323846 / (kLen - 1)));
  vyxsWinHann_32f(x.data(), want.data(), kLen);
  report("the Hann window loop", relativeDifference(y, want, kLen), 1e-5);
}

}  // namespace

int main() {
  for (const int n : {60, 360, 1000, 1024}) {
    checkSplitRoads<float>(n);
    checkSplitRoads<double>(n);
  }
  for (const int n : {20, 1000, 1001, 1024, 4096}) {
    checkMakhoul<float>(n);
    checkMakhoul<double>(n);
  }
  for (const int taps : {16, 64, 512}) {
    checkFir(taps, 8192);
    checkFir(taps, 1000 + taps);
  }
  // The benchmark's 3:2 over whole blocks and with a remainder; factors that the loop takes
  // element by element, up (5) and down (6, sharing a divisor with up).
  checkMultiRate(3, 2, 72, 4096);
  checkMultiRate(3, 2, 72, 1001);
  checkMultiRate(5, 3, 31, 700);
  checkMultiRate(4, 6, 37, 333);
  for (const int mask : {3, 5, 7, 9, 11, 31, 63}) checkMedian(mask, 4099);
  checkSums(2048);
  checkSums(2047);
  for (int len : {65536, 1001}) {
    checkSort<float, vyxsSortRadixAscend_32f_I, vyxsSortAscend_32f_I>(len, vyxDataType32f, "32f");
    checkSort<double, vyxsSortRadixAscend_64f_I, vyxsSortAscend_64f_I>(len, vyxDataType64f, "64f");
  }
  if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq"))
    checkVectorMath();
  else
    std::printf("the vector math loops are not checked: this processor lacks AVX-512\n");
  std::printf("%d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
