// Families that use the elementary kernels inside (twiddle tables, window weights, tone and
// test-signal angles, Gaussian deviates, filter design) raise only what their own arithmetic
// raises: flags that the caller had set before the call are still set after it, although the
// kernels they call clear them at their exit, as the elementary exports state.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "simd/fp_environment.h"
#include "vyxs.h"

namespace {

// Pairs a label for failure messages with a closure that does its own sizing and setup and returns
// the status of the last export it calls. The test below runs the closures one by one between
// setting the flags and reading them, so the setup inside a closure is under test as well as its
// final call.
struct Case {
  const char* name;
  std::function<VyxStatus()> call;
};

// A buffer of the reported size, never of size zero.
std::vector<Vyx8u> bytes(int size) {
  // With the extra byte, a reported size of 0 still gives a one-byte vector, whose data() is a
  // real address; data() of an empty vector may be null.
  return std::vector<Vyx8u>(static_cast<std::size_t>(size) + 1);
}

// Runs the sizing call and then the Init with the same length, scale and hint, since the sizes
// hold for those arguments. A failed sizing call is reported but does not stop the function, and
// the status returned is the Init's alone.
template <class Init, class GetSize>
VyxStatus dftInit(int length, GetSize getSize, Init init) {
  int spec = 0, initBytes = 0, work = 0;
  EXPECT_EQ(getSize(length, vyxScaleNone, vyxHintDefault, &spec, &initBytes, &work), vyxStsOk);
  // Static, so the memory outlives the call; every call replaces both buffers before the Init
  // writes to them.
  static std::vector<Vyx8u> object, scratch;
  object = bytes(spec);
  scratch = bytes(initBytes);
  return init(length, vyxScaleNone, vyxHintDefault, object.data(), scratch.data());
}

// The closures capture these buffers by reference and share them. Each one that needs state or
// extra assigns it anew first, but the window cases work in place on f and d, so a case's input
// can depend on the cases before it.
TEST(CallerFlags, InternalElementaryKernelsLeaveThemSet) {
  std::vector<Vyx32f> f(100, 1.0f);
  std::vector<Vyx64f> d(100, 1.0);
  std::vector<Vyx16u> u(100);
  std::vector<Vyx16fc> half(12);
  std::vector<Vyx8u> state, extra;
  const Case cases[] = {
      {"DFTInit_C_32fc 100",
       [&] { return dftInit(100, vyxsDFTGetSize_C_32fc, vyxsDFTInit_C_32fc); }},
      {"DFTInit_C_64fc 17", [&] { return dftInit(17, vyxsDFTGetSize_C_64fc, vyxsDFTInit_C_64fc); }},
      {"DFTInit_R_32f 100", [&] { return dftInit(100, vyxsDFTGetSize_R_32f, vyxsDFTInit_R_32f); }},
      {"DFTInit_C_16fc 100",
       [&] { return dftInit(100, vyxsDFTGetSize_C_16fc, vyxsDFTInit_C_16fc); }},
      {"FFTInit_C_32fc order 12",
       [&] {
         int spec = 0, initBytes = 0, work = 0;
         vyxsFFTGetSize_C_32fc(12, vyxScaleNone, vyxHintDefault, &spec, &initBytes, &work);
         state = bytes(spec);
         extra = bytes(initBytes);
         // Receives the object's address from the Init and is then dropped, because only the
         // Init's flags and status matter here.
         VyxsFFTSpec_C_32fc* object = nullptr;
         return vyxsFFTInit_C_32fc(&object, 12, vyxScaleNone, vyxHintDefault, state.data(),
                                   extra.data());
       }},
      {"DFTFwd_Direct_CToC_16fc 12",
       [&] { return vyxsDFTFwd_Direct_CToC_16fc(half.data(), half.data(), 12); }},
      {"WinHann_32f", [&] { return vyxsWinHann_32f_I(f.data(), 100); }},
      {"WinBlackman_32f", [&] { return vyxsWinBlackman_32f_I(f.data(), 100, -0.16f); }},
      {"WinBlackmanStd_32f", [&] { return vyxsWinBlackmanStd_32f_I(f.data(), 100); }},
      {"WinHamming_64f", [&] { return vyxsWinHamming_64f_I(d.data(), 100); }},
      {"RandGauss_32f",
       [&] {
         int size = 0;
         vyxsRandGaussGetSize_32f(&size);
         state = bytes(size);
         auto* s = reinterpret_cast<VyxsRandGaussState_32f*>(state.data());
         // This status is not looked at; the case reports that of the generating call, which needs
         // the state laid out here.
         vyxsRandGaussInit_32f(s, 0, 1, 1);
         return vyxsRandGauss_32f(f.data(), 100, s);
       }},
      {"RandGauss_64f",
       [&] {
         int size = 0;
         vyxsRandGaussGetSize_64f(&size);
         state = bytes(size);
         auto* s = reinterpret_cast<VyxsRandGaussState_64f*>(state.data());
         vyxsRandGaussInit_64f(s, 0, 1, 1);
         return vyxsRandGauss_64f(d.data(), 100, s);
       }},
      {"ResamplePolyphaseFixedInit_32f",
       [&] {
         int size = 0, rounded = 0, height = 0;
         vyxsResamplePolyphaseFixedGetSize_32f(2, 3, 16, &size, &rounded, &height, vyxHintDefault);
         state = bytes(size);
         return vyxsResamplePolyphaseFixedInit_32f(
             2, 3, 16, 0.9f, 8.0f,
             reinterpret_cast<VyxsResamplePolyphaseFixedState_32f*>(state.data()), vyxHintDefault);
       }},
      {"FIRGenLowpass_64f",
       [&] {
         int size = 0;
         vyxsFIRGenGetBufferSize(31, &size);
         extra = bytes(size);
         return vyxsFIRGenLowpass_64f(0.2, d.data(), 31, vyxWindowHamming, 1, extra.data());
       }},
      {"IIRGenLowpass_64f Chebyshev",
       [&] {
         int size = 0;
         vyxsIIRGenGetBufferSize(4, &size);
         extra = bytes(size);
         return vyxsIIRGenLowpass_64f(0.1, 0.5, 4, d.data(), vyxIIRGenChebyshev1, extra.data());
       }},
      {"DCTFwdInit_32f 100",
       [&] {
         int spec = 0, initBytes = 0, work = 0;
         vyxsDCTFwdGetSize_32f(100, vyxHintDefault, &spec, &initBytes, &work);
         state = bytes(spec);
         extra = bytes(initBytes);
         VyxsDCTFwdSpec_32f* object = nullptr;
         return vyxsDCTFwdInit_32f(&object, 100, vyxHintDefault, state.data(), extra.data());
       }},
      {"VectorJaehne_16u", [&] { return vyxsVectorJaehne_16u(u.data(), 100, 1000); }},
      {"Tone_32f",
       [&] {
         // Local to the closure, so the tone starts at phase 0 on every run.
         float phase = 0;
         return vyxsTone_32f(f.data(), 100, 1.0f, 0.1f, &phase, vyxHintDefault);
       }},
      {"Tone_64f fast",
       [&] {
         double phase = 0;
         return vyxsTone_64f(d.data(), 100, 1.0, 0.1, &phase, vyxHintFast);
       }},
  };
  const std::uint32_t entry = vyx::readMxcsr();
  // Invalid, denormal, divide-by-zero, overflow and underflow: the flags the kernels clear.
  constexpr std::uint32_t kRaised = 0x1F;
  for (const Case& c : cases) {
    // Replaces only the flag bits and keeps the caller's masks and rounding mode: an entry value
    // of 0x1F80 becomes 0x1F9F.
    vyx::writeMxcsr((entry & ~vyx::kMxcsrFlags) | kRaised);
    const VyxStatus status = c.call();
    // Read directly after the call, before other code can touch the flags.
    const std::uint32_t after = vyx::readMxcsr();
    // Restored before the checks, so that they and the next case do not run with the raised flags.
    vyx::writeMxcsr(entry);
    EXPECT_EQ(status, vyxStsOk) << c.name;
    // All five flags must survive: if a call lost only overflow (0x08), the masked value would be
    // 0x17 and the case would fail. The precision flag (0x20) lies outside the mask, so inexact
    // results do not matter.
    EXPECT_EQ(after & kRaised, kRaised) << c.name;
  }
}

}  // namespace
