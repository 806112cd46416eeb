// Threads that each keep their own floating-point controls (an MXCSR rounding mode, flush-to-zero
// and denormals-are-zero, an x87 precision and rounding), as a test harness or an audio host
// sets them, call the same exports side by side. The calls are those that switch the controls
// for a while: the elementary functions, the conversions that take a rounding mode, the kernels
// that run with gradual underflow, the IIR Init's probe, the Inits that build roots. Each call
// must leave its own thread's controls as it found them, whatever the other threads run, and
// give the result that its thread's controls give to a thread alone: a register saved anywhere
// but on the calling thread's own stack shows as another thread's controls or results.
#include <gtest/gtest.h>

#include <barrier>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/fp_environment.h"
#include "vyxs.h"

namespace {

using vyx::test::readX87ControlWord;
using vyx::test::writeX87ControlWord;
using Bytes = std::vector<std::uint8_t>;

constexpr int kThreads = 16;
constexpr int kRounds = 6;
constexpr int kLength = 300;

// The sixteen MXCSR controls of rounding, flush-to-zero and denormals-are-zero, exceptions
// masked; and an x87 control word for each (precision 24, 53 or 64 bits, rounding as the
// MXCSR's, exceptions masked).
std::uint32_t mxcsrOf(int thread) {
  std::uint32_t controls = 0x1F80 | static_cast<std::uint32_t>(thread % 4) << 13;
  if (thread / 4 % 2 != 0) controls |= 0x8000;
  if (thread / 8 % 2 != 0) controls |= 0x0040;
  return controls;
}
std::uint16_t x87Of(int thread) {
  constexpr std::uint16_t kPrecision[] = {0x0000, 0x0200, 0x0300};
  return static_cast<std::uint16_t>(0x007F | kPrecision[thread % 3] | (thread % 4) << 10);
}
constexpr std::uint32_t kControls = 0xFFC0;  // all but the flags

void setControls(int thread) {
  _mm_setcsr(mxcsrOf(thread));
  writeX87ControlWord(x87Of(thread));
}
bool controlsKept(int thread) {
  return (_mm_getcsr() & kControls) == mxcsrOf(thread) && readX87ControlWord() == x87Of(thread);
}

template <class T>
void append(Bytes& out, const std::vector<T>& values) {
  const std::size_t at = out.size();
  out.resize(at + values.size() * sizeof(T));
  std::memcpy(out.data() + at, values.data(), values.size() * sizeof(T));
}

// The inputs, made once in the default environment and only read by the threads: values of
// unit size with denormals among them, and their 16- and 32-bit integer forms.
struct Inputs {
  std::vector<Vyx32f> f32;
  std::vector<Vyx64f> f64;
  std::vector<Vyx16s> s16;
  std::vector<Vyx32s> s32;
};

Inputs makeInputs() {
  Inputs in;
  std::uint32_t state = 2463534242u;
  for (int i = 0; i < 2 * kLength; ++i) {
    state ^= state << 13, state ^= state >> 17, state ^= state << 5;
    const double x = static_cast<double>(state) / 2147483648.0 - 1.0;
    in.f32.push_back(i % 7 == 3 ? static_cast<float>(x) * 0x1p-130f : static_cast<float>(x));
    in.f64.push_back(i % 7 == 3 ? x * 0x1p-1030 : x);
    in.s16.push_back(static_cast<Vyx16s>(x * 30000));
    in.s32.push_back(static_cast<Vyx32s>(x * 2e9));
  }
  return in;
}

struct Call {
  std::string name;
  std::function<Bytes(const Inputs&)> run;
};

std::vector<Call> calls() {
  std::vector<Call> all;
  all.push_back({"elementary functions", [](const Inputs& in) {
                   std::vector<Vyx64f> e(kLength);
                   std::vector<Vyx32f> l(kLength), a(kLength);
                   std::vector<Vyx32f> positive(in.f32.begin(), in.f32.begin() + kLength);
                   for (Vyx32f& v : positive) v = v < 0 ? -v : v;
                   vyxsExp_64f(in.f64.data(), e.data(), kLength);
                   vyxsLn_32f(positive.data(), l.data(), kLength);
                   vyxsArctan_32f(in.f32.data(), a.data(), kLength);
                   Bytes out;
                   append(out, e), append(out, l), append(out, a);
                   return out;
                 }});
  all.push_back({"conversions with a rounding mode", [](const Inputs& in) {
                   std::vector<Vyx16s> s(kLength);
                   std::vector<Vyx16f> h(kLength);
                   vyxsConvert_32f16s_Sfs(in.f32.data(), s.data(), kLength, 1, -14);
                   vyxsConvert_32f16f(in.f32.data(), h.data(), kLength, 1);
                   Bytes out;
                   append(out, s), append(out, h);
                   return out;
                 }});
  all.push_back({"gradual underflow for the call", [](const Inputs& in) {
                   std::vector<Vyx32f> sorted(in.f32.begin(), in.f32.begin() + kLength),
                       inverted(kLength), extremes(2);
                   std::vector<Vyx32fc> quotients(kLength / 2);
                   std::vector<Vyx64fc> roots(kLength / 2);
                   const auto* c32 = reinterpret_cast<const Vyx32fc*>(in.f32.data());
                   vyxsSortAscend_32f_I(sorted.data(), kLength);
                   vyxsMinMax_32f(in.f32.data(), kLength, &extremes[0], &extremes[1]);
                   vyxsThreshold_LTInv_32f(in.f32.data(), inverted.data(), kLength, 1e-3f);
                   vyxsDiv_32fc(c32, c32 + kLength / 2, quotients.data(), kLength / 2);
                   vyxsSqrt_64fc(reinterpret_cast<const Vyx64fc*>(in.f64.data()), roots.data(),
                                 kLength / 2);
                   Bytes out;
                   append(out, sorted), append(out, inverted), append(out, extremes);
                   append(out, quotients), append(out, roots);
                   return out;
                 }});
  all.push_back({"integer results rounded for the call", [](const Inputs& in) {
                   std::vector<Vyx32s> dot(1);
                   std::vector<Vyx16s> phase(kLength), slope(kLength), jaehne(kLength);
                   vyxsDotProd_16s32s32s_Sfs(in.s16.data(), in.s32.data(), kLength, dot.data(), 20);
                   vyxsPhase_16s_Sfs(in.s16.data(), in.s16.data() + kLength, phase.data(), kLength,
                                     -12);
                   vyxsVectorSlope_16s(slope.data(), kLength, -0.5f, 97.3f);
                   vyxsVectorJaehne_16s(jaehne.data(), kLength, 30000);
                   Bytes out;
                   append(out, dot), append(out, phase), append(out, slope), append(out, jaehne);
                   return out;
                 }});
  all.push_back({"IIR Init and filter", [](const Inputs& in) {
                   const int order = 4;
                   int bytes = 0;
                   vyxsIIRGetStateSize_64f(order, &bytes);
                   Bytes memory(bytes);
                   const std::vector<Vyx64f> taps = {0.02, 0.08, 0.12, 0.08,  0.02,
                                                     1.0,  -1.6, 1.3,  -0.45, 0.07};
                   VyxsIIRState_64f* state = nullptr;
                   vyxsIIRInit_64f(&state, taps.data(), order, nullptr, memory.data());
                   std::vector<Vyx64f> y(kLength);
                   vyxsIIR_64f(in.f64.data(), y.data(), kLength, state);
                   Bytes out;
                   append(out, y);
                   return out;
                 }});
  all.push_back(
      {"FFT and half-precision DFT Inits and transforms", [](const Inputs& in) {
         const int order = 11, n = 1 << order, length = 100;
         int spec = 0, init = 0, work = 0;
         vyxsFFTGetSize_C_64fc(order, vyxScaleInvByN, vyxHintDefault, &spec, &init, &work);
         Bytes object(spec), initBuffer(init + 1), workBuffer(work + 1);
         VyxsFFTSpec_C_64fc* fft = nullptr;
         vyxsFFTInit_C_64fc(&fft, order, vyxScaleInvByN, vyxHintDefault, object.data(),
                            initBuffer.data());
         std::vector<Vyx64f> x(in.f64), y(2 * n);
         x.resize(2 * n, 0.25);
         vyxsFFTFwd_CToC_64fc(reinterpret_cast<const Vyx64fc*>(x.data()),
                              reinterpret_cast<Vyx64fc*>(y.data()), fft, workBuffer.data());
         vyxsDFTGetSize_C_16fc(length, vyxScaleNone, vyxHintDefault, &spec, &init, &work);
         Bytes halfObject(spec), halfInit(init + 1), halfWork(work + 4);
         vyxsDFTInit_C_16fc(length, vyxScaleNone, vyxHintDefault, halfObject.data(),
                            halfInit.data());
         std::vector<Vyx16fc> h(length), spectrum(length);
         vyxsConvert_32f16f(in.f32.data(), reinterpret_cast<Vyx16f*>(h.data()), 2 * length, 1);
         vyxsDFTFwd_CToC_16fc(h.data(), spectrum.data(),
                              reinterpret_cast<const VyxsDFTSpec_C_16fc*>(halfObject.data()),
                              halfWork.data());
         Bytes out;
         append(out, y), append(out, spectrum);
         return out;
       }});
  return all;
}

class ThreadControls : public vyx::test::FpEnvironmentTest {};

TEST_F(ThreadControls, EachThreadKeepsItsOwnAndGetsItsOwnResults) {
  const Inputs in = makeInputs();
  const std::vector<Call> all = calls();
  // Each thread's controls in a thread alone, one after the other.
  std::vector<std::vector<Bytes>> alone(kThreads);
  std::thread single([&] {
    for (int t = 0; t < kThreads; ++t) {
      setControls(t);
      for (const Call& call : all) alone[t].push_back(call.run(in));
    }
  });
  single.join();
  std::vector<std::vector<std::string>> faults(kThreads);
  std::barrier start(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      setControls(t);
      start.arrive_and_wait();
      for (int round = 0; round < kRounds; ++round) {
        for (std::size_t k = 0; k < all.size(); ++k) {
          const std::size_t i = (k + static_cast<std::size_t>(t)) % all.size();
          if (all[i].run(in) != alone[t][i]) faults[t].push_back(all[i].name + ": result");
          if (!controlsKept(t)) {
            faults[t].push_back(all[i].name + ": controls");
            setControls(t);
          }
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) {
    for (const std::string& fault : faults[t])
      ADD_FAILURE() << "thread " << t << " (MXCSR " << std::hex << mxcsrOf(t) << ", x87 "
                    << x87Of(t) << std::dec << "): " << fault;
  }
}

// The half-precision FFT's Init turns on flush-to-zero and denormals-are-zero in its own thread,
// as documented, and in no other.
TEST_F(ThreadControls, HalfPrecisionFFTInitTurnsOnFlushingInItsThreadAlone) {
  const int order = 6;
  int spec = 0, init = 0, work = 0;
  ASSERT_EQ(vyxsFFTGetSize_C_16fc(order, vyxScaleNone, vyxHintDefault, &spec, &init, &work),
            vyxStsOk);
  std::vector<int> kept(kThreads, 0);
  std::barrier start(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      setControls(t);
      start.arrive_and_wait();
      if (t % 2 == 0) {
        Bytes object(spec), initBuffer(init + 1);
        VyxsFFTSpec_C_16fc* fft = nullptr;
        vyxsFFTInit_C_16fc(&fft, order, vyxScaleNone, vyxHintDefault, object.data(),
                           initBuffer.data());
      }
      start.arrive_and_wait();
      const std::uint32_t expected = mxcsrOf(t) | (t % 2 == 0 ? 0x8040u : 0u);
      kept[t] = (_mm_getcsr() & kControls) == expected && readX87ControlWord() == x87Of(t);
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_TRUE(kept[t]) << "thread " << t;
}

}  // namespace
