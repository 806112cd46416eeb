// The objects that the headers let any number of threads use at once (the FFT, DFT, DCT,
// Hilbert and half-precision transform objects, the single- and multi-rate FIR specs, both
// resamplers' states, an IIR state read by GetDlyLine), each shared by eight threads that start
// together and compute over and over, each with its own data, work buffer and delay lines: every
// result equals, bit for bit, the one that a single thread computed from the same data. Built with
// the thread sanitizer (the tsan preset), the run also shows that no call writes the object.
#include <gtest/gtest.h>

#include <algorithm>
#include <barrier>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "vyxs.h"

namespace {

// The thread number is also the data seed. The computes draw from seeds 0 to 7, and from 50 to 57
// where they need a second array, while the taps and the IIR signal take seeds from 88 to 99. With
// more than 38 threads a second array would repeat a set of taps (38 + 50 = 88).
constexpr int kThreads = 8;
// Rounds that each thread computes on one object: 8 threads times 12 rounds give 96 results to
// compare. Repeating the same data keeps the threads overlapping well past their common start.
constexpr int kRounds = 12;

using Bytes = std::vector<std::uint8_t>;

// Data of unit size, different for every thread.
template <class T>
std::vector<T> inputs(int thread, std::size_t count) {
  std::vector<T> values(count);
  // A xorshift generator. A state of zero would stay zero for good, and the seeds used here stay
  // clear of it: number 99 starts at 2463630965, still below 2^32. The same number and type give
  // the same values at each call, so a compute can be repeated and compared.
  std::uint32_t state = 2463534242u + 977u * static_cast<std::uint32_t>(thread);
  auto next = [&] {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // The state runs from 1 to 2^32 - 1, so the value lies between -1 and 1: 2147483648 gives 0
    // and 3221225472 gives 0.5.
    return static_cast<double>(state) / 2147483648.0 - 1.0;
  };
  if constexpr (std::is_same_v<T, Vyx16fc>) {
    // Half-precision values are drawn as floats and converted a pair at a time, the real and the
    // imaginary part of one element. The division by 4 keeps each part within 0.25 of zero, which
    // leaves a transform's sums room: 256 such elements add up to a magnitude of at most about 91.
    float pair[2];
    for (T& v : values) {
      pair[0] = static_cast<float>(next() / 4), pair[1] = static_cast<float>(next() / 4);
      vyxsConvert_32f16f(pair, reinterpret_cast<Vyx16f*>(&v), 2, 1);  // to nearest
    }
  } else {
    // The element is viewed as its scalars. A size that is a multiple of 8 means doubles (Vyx64f,
    // Vyx64fc), except for Vyx32fc, whose 8 bytes are two floats; Vyx32f falls to float by its 4
    // bytes. Another 8-byte type made of smaller scalars would need an exception here too.
    auto* scalars = reinterpret_cast<
        std::conditional_t<sizeof(T) % 8 == 0 && !std::is_same_v<T, Vyx32fc>, double, float>*>(
        values.data());
    // The count is in scalars, not elements: 500 values of Vyx64fc are 500 * 16 / 8 = 1000
    // doubles, so both parts of a complex value are filled.
    for (std::size_t i = 0; i < count * sizeof(T) / sizeof(*scalars); ++i)
      scalars[i] = static_cast<std::remove_reference_t<decltype(*scalars)>>(next());
  }
  return values;
}

template <class T>
Bytes bytesOf(const std::vector<T>& values) {
  Bytes out(values.size() * sizeof(T));
  std::memcpy(out.data(), values.data(), out.size());
  return out;
}

// A computation on one shared object: thread t's result from thread t's data, with buffers of
// its own.
struct Shared {
  // Shown through SCOPED_TRACE, so that a failed comparison tells which object it belongs to.
  std::string name;
  // Called from eight threads at once on the same function object. The lambdas stored here are not
  // mutable and capture by value, so their captures are read-only and what they change is local to
  // the call. A new entry must keep to that: a captured buffer reached through a pointer would be
  // shared between the threads.
  std::function<Bytes(int)> compute;
};

// The memory of one object, kept for the whole test.
std::vector<Bytes>& arena() {
  // Growing the outer vector moves the inner ones, and a moved vector keeps its heap storage, so
  // pointers handed out earlier stay valid. Nothing may resize or erase a block, because the
  // objects lie in these bytes until the test ends.
  static std::vector<Bytes> blocks;
  return blocks;
}
// Returns zeroed memory with 64 bytes to spare, so even a reported size of 0 yields a pointer that
// is not null. The arena has no lock: blocks are to be taken by one thread at a time, before the
// sharing threads start.
std::uint8_t* block(int bytes) {
  arena().emplace_back(static_cast<std::size_t>(bytes) + 64, 0);
  return arena().back().data();
}

// Builds each object once, runs its Init to the end and stores a compute that reaches it through a
// captured pointer. Sizes come first, then memory, then Init, then the lambda. The checks are
// EXPECT_EQ because the ASSERT macros return without a value and cannot stand in a function that
// returns one.
std::vector<Shared> sharedObjects() {
  std::vector<Shared> all;
  {
    const int order = 10, n = 1 << order;
    int spec = 0, init = 0, work = 0;
    EXPECT_EQ(vyxsFFTGetSize_C_32fc(order, vyxScaleInvByN, vyxHintDefault, &spec, &init, &work),
              vyxStsOk);
    // Init sets this pointer to the object it places in the given memory. The lambda below copies
    // the pointer, so it has to be created after Init; created earlier, it would keep the null.
    VyxsFFTSpec_C_32fc* object = nullptr;
    EXPECT_EQ(vyxsFFTInit_C_32fc(&object, order, vyxScaleInvByN, vyxHintDefault, block(spec),
                                 block(init)),
              vyxStsOk);
    all.push_back({"FFT C_32fc", [=](int t) {
                     std::vector<Vyx32fc> x = inputs<Vyx32fc>(t, n), y(n);
                     // The extra byte makes data() point at real memory even where the reported
                     // work size is 0, since an empty vector may return null. The buffer is local
                     // to the call, so two threads never share scratch space.
                     Bytes buffer(work + 1);
                     vyxsFFTFwd_CToC_32fc(x.data(), y.data(), object, buffer.data());
                     // The inverse runs in place on the forward result, so one call to the compute
                     // reads the object in both directions.
                     vyxsFFTInv_CToC_32fc_I(y.data(), object, buffer.data());
                     return bytesOf(y);
                   }});
  }
  {
    const int order = 9, n = 1 << order;
    int spec = 0, init = 0, work = 0;
    EXPECT_EQ(vyxsFFTGetSize_R_64f(order, vyxScaleFwdByN, vyxHintDefault, &spec, &init, &work),
              vyxStsOk);
    VyxsFFTSpec_R_64f* object = nullptr;
    EXPECT_EQ(
        vyxsFFTInit_R_64f(&object, order, vyxScaleFwdByN, vyxHintDefault, block(spec), block(init)),
        vyxStsOk);
    all.push_back({"FFT R_64f", [=](int t) {
                     // The CCS layout holds n / 2 + 1 complex values as reals: for n = 512 that is
                     // 257 pairs, or 514 = n + 2 values.
                     std::vector<Vyx64f> x = inputs<Vyx64f>(t, n), y(n + 2);
                     Bytes buffer(work + 1);
                     vyxsFFTFwd_RToCCS_64f(x.data(), y.data(), object, buffer.data());
                     return bytesOf(y);
                   }});
  }
  {
    // 360 = 2^3 * 3^2 * 5, so the length has three different prime factors and is not a power of
    // two.
    const int n = 360;  // mixed radix
    int spec = 0, init = 0, work = 0;
    EXPECT_EQ(vyxsDFTGetSize_C_64fc(n, vyxScaleNone, vyxHintDefault, &spec, &init, &work),
              vyxStsOk);
    // The DFT's Init takes the object's memory itself rather than the address of a pointer to set,
    // so the start of the block is the object, and the compute casts it to the spec's type.
    std::uint8_t* object = block(spec);
    EXPECT_EQ(vyxsDFTInit_C_64fc(n, vyxScaleNone, vyxHintDefault, object, block(init)), vyxStsOk);
    all.push_back({"DFT C_64fc", [=](int t) {
                     std::vector<Vyx64fc> x = inputs<Vyx64fc>(t, n), y(n);
                     Bytes buffer(work + 1);
                     vyxsDFTFwd_CToC_64fc(x.data(), y.data(),
                                          reinterpret_cast<const VyxsDFTSpec_C_64fc*>(object),
                                          buffer.data());
                     return bytesOf(y);
                   }});
  }
  {
    const int n = 1009;  // prime: the chirp
    int spec = 0, init = 0, work = 0;
    EXPECT_EQ(vyxsDFTGetSize_R_32f(n, vyxScaleBySqrtN, vyxHintDefault, &spec, &init, &work),
              vyxStsOk);
    std::uint8_t* object = block(spec);
    EXPECT_EQ(vyxsDFTInit_R_32f(n, vyxScaleBySqrtN, vyxHintDefault, object, block(init)), vyxStsOk);
    all.push_back({"DFT R_32f", [=](int t) {
                     std::vector<Vyx32f> x = inputs<Vyx32f>(t, n), y(n + 1);
                     Bytes buffer(work + 1);
                     vyxsDFTFwd_RToPack_32f(x.data(), y.data(),
                                            reinterpret_cast<const VyxsDFTSpec_R_32f*>(object),
                                            buffer.data());
                     return bytesOf(y);
                   }});
  }
  // Two objects of one type, one for a length that is not a power of two and one for a length that
  // is. The length goes into the name to tell their failures apart.
  for (int n : {100, 256}) {
    int spec = 0, init = 0, work = 0;
    EXPECT_EQ(vyxsDCTFwdGetSize_32f(n, vyxHintDefault, &spec, &init, &work), vyxStsOk);
    VyxsDCTFwdSpec_32f* object = nullptr;
    EXPECT_EQ(vyxsDCTFwdInit_32f(&object, n, vyxHintDefault, block(spec), block(init)), vyxStsOk);
    all.push_back({"DCT 32f, " + std::to_string(n), [=](int t) {
                     std::vector<Vyx32f> x = inputs<Vyx32f>(t, n), y(n);
                     Bytes buffer(work + 1);
                     vyxsDCTFwd_32f(x.data(), y.data(), object, buffer.data());
                     return bytesOf(y);
                   }});
  }
  {
    // Its compute takes the object without const, and reads it only.
    const int n = 1000;
    int spec = 0, work = 0;
    EXPECT_EQ(vyxsHilbertGetSize_32f32fc(n, vyxHintDefault, &spec, &work), vyxStsOk);
    auto* object = reinterpret_cast<VyxsHilbertSpec_32f32fc*>(block(spec));
    // Init gets a block of the reported work size for its scratch memory. The computes do not
    // reuse that block; each call brings a buffer of its own.
    EXPECT_EQ(vyxsHilbertInit_32f32fc(n, vyxHintDefault, object, block(work)), vyxStsOk);
    all.push_back({"Hilbert 32f32fc", [=](int t) {
                     std::vector<Vyx32f> x = inputs<Vyx32f>(t, n);
                     std::vector<Vyx32fc> y(n);
                     Bytes buffer(work + 1);
                     vyxsHilbert_32f32fc(x.data(), y.data(), object, buffer.data());
                     return bytesOf(y);
                   }});
  }
  {
    // The half-precision Init switches its thread to flush-to-zero; the threads that share the
    // object keep their own modes, and data of this size meet no subnormal.
    const int order = 8, n = 1 << order;
    int spec = 0, init = 0, work = 0;
    EXPECT_EQ(vyxsFFTGetSize_C_16fc(order, vyxScaleInvByN, vyxHintDefault, &spec, &init, &work),
              vyxStsOk);
    VyxsFFTSpec_C_16fc* object = nullptr;
    // The mode belongs to the thread that runs Init and ends with it. A new thread starts with the
    // floating-point environment of the thread that creates it, so a mode switched on in the
    // test's thread would pass to the threads started later.
    std::thread builder([&] {
      EXPECT_EQ(vyxsFFTInit_C_16fc(&object, order, vyxScaleInvByN, vyxHintDefault, block(spec),
                                   block(init)),
                vyxStsOk);
    });
    // The join has to come before the lambda is made: it completes the writes to the object and to
    // the arena, and only then may this thread copy the pointer.
    builder.join();
    all.push_back({"FFT C_16fc", [=](int t) {
                     std::vector<Vyx16fc> x = inputs<Vyx16fc>(t, n), y(n);
                     Bytes buffer(work + 1);
                     vyxsFFTFwd_CToC_16fc(x.data(), y.data(), object, buffer.data());
                     return bytesOf(y);
                   }});
  }
  {
    // 64 taps: through the FFT at 1024 samples a call, directly at 100.
    const int taps = 64;
    int spec = 0, work = 0;
    EXPECT_EQ(vyxsFIRSRGetSize(taps, vyxDataType32f, &spec, &work), vyxStsOk);
    auto* object = reinterpret_cast<VyxsFIRSRSpec_32f*>(block(spec));
    // Number 99 is a seed for the taps, not a thread. The vector may go when the block ends, while
    // the lambda keeps only the spec, the buffer size and the tap count.
    const std::vector<Vyx32f> h = inputs<Vyx32f>(99, taps);
    EXPECT_EQ(vyxsFIRSRInit_32f(h.data(), taps, vyxMethodAuto, object), vyxStsOk);
    all.push_back({"FIRSR 32f", [=](int t) {
                     // The two calls treat 1024 + 100 = 1124 samples as one stream. The delay line
                     // holds the taps - 1 = 63 samples before the current one.
                     std::vector<Vyx32f> x = inputs<Vyx32f>(t, 1124), y(1124), line(taps - 1);
                     Bytes buffer(work);
                     // The null source line stands for zeros. The call writes its last samples to
                     // the line, from which the next call goes on, so the order of the two calls
                     // matters.
                     vyxsFIRSR_32f(x.data(), y.data(), 1024, object, nullptr, line.data(),
                                   buffer.data());
                     // The line is source and destination at once, which the filter allows. It is
                     // local to the compute, so each round starts again from zeros and gives the
                     // same bits.
                     vyxsFIRSR_32f(x.data() + 1024, y.data() + 1024, 100, object, line.data(),
                                   line.data(), buffer.data());
                     return bytesOf(y);
                   }});
  }
  {
    const int taps = 24;
    int spec = 0, work = 0;
    EXPECT_EQ(vyxsFIRSRGetSize(taps, vyxDataType64fc, &spec, &work), vyxStsOk);
    auto* object = reinterpret_cast<VyxsFIRSRSpec_64fc*>(block(spec));
    const std::vector<Vyx64fc> h = inputs<Vyx64fc>(98, taps);
    EXPECT_EQ(vyxsFIRSRInit_64fc(h.data(), taps, vyxMethodDirect, object), vyxStsOk);
    all.push_back({"FIRSR 64fc, in place", [=](int t) {
                     std::vector<Vyx64fc> x = inputs<Vyx64fc>(t, 500);
                     Bytes buffer(work);
                     // Source and destination are the thread's own array, filled anew at each
                     // call, so overwriting it does not change the next round's input. Both delay
                     // lines are null: zeros before the first sample, and nothing saved at the
                     // end.
                     vyxsFIRSR_64fc(x.data(), x.data(), 500, object, nullptr, nullptr,
                                    buffer.data());
                     return bytesOf(x);
                   }});
  }
  {
    const int taps = 30, up = 3, down = 2;
    int spec = 0, work = 0;
    EXPECT_EQ(vyxsFIRMRGetSize(taps, up, down, vyxDataType32f, &spec, &work), vyxStsOk);
    auto* object = reinterpret_cast<VyxsFIRMRSpec_32f*>(block(spec));
    const std::vector<Vyx32f> h = inputs<Vyx32f>(97, taps);
    // The number after each factor is its phase and stays below the factor: 1 of 3 going up, 1 of
    // 2 going down. The other multi-rate specs use different phases, among them the highest, such
    // as 4 for a factor of 5.
    EXPECT_EQ(vyxsFIRMRInit_32f(h.data(), taps, up, 1, down, 1, object), vyxStsOk);
    all.push_back({"FIRMR 32f", [=](int t) {
                     const int iterations = 200;
                     // An iteration reads down samples and writes up: 200 iterations take 400 and
                     // give 600. The delay line has the number of taps divided by up, rounded up:
                     // (30 + 3 - 1) / 3 = 10.
                     std::vector<Vyx32f> x = inputs<Vyx32f>(t, iterations * down),
                                         y(iterations * up), line((taps + up - 1) / up);
                     Bytes buffer(work);
                     vyxsFIRMR_32f(x.data(), y.data(), iterations / 2, object, nullptr, line.data(),
                                   buffer.data());
                     // The second half goes on where the first stopped: 100 iterations in, that is
                     // sample 200 of x and sample 300 of y, with the line that the first call
                     // wrote.
                     vyxsFIRMR_32f(x.data() + iterations / 2 * down, y.data() + iterations / 2 * up,
                                   iterations / 2, object, line.data(), line.data(), buffer.data());
                     return bytesOf(y);
                   }});
  }
  {
    const float window = 32;
    const int step = 64;
    int bytes = 0;
    EXPECT_EQ(vyxsResamplePolyphaseGetSize_32f(window, step, &bytes, vyxHintDefault), vyxStsOk);
    auto* state = reinterpret_cast<VyxsResamplePolyphaseState_32f*>(block(bytes));
    EXPECT_EQ(vyxsResamplePolyphaseInit_32f(window, step, 0.95f, 9.0f, state, vyxHintDefault),
              vyxStsOk);
    all.push_back({"ResamplePolyphase 32f", [=](int t) {
                     const int len = 1000, history = 40;
                     // The input has 40 samples to spare on both sides of the 1000, more than the
                     // whole window of 32. At a factor of 1.1 about 1100 samples come out, which
                     // the 1200 of y can hold.
                     std::vector<Vyx32f> x = inputs<Vyx32f>(t, len + 2 * history), y(1200);
                     // The position is the caller's and is passed by address, so it has to be a
                     // local that starts at the same place in each call. Kept between rounds or
                     // shared, it would make the results depend on the calls before.
                     double time = history;
                     int outlen = 0;
                     vyxsResamplePolyphase_32f(x.data(), len, y.data(), 1.1, 1.0f, &time, &outlen,
                                               state);
                     // Cutting the array to the reported count leaves the unwritten tail out of
                     // the comparison and makes a different count show up as a different size.
                     y.resize(outlen);
                     return bytesOf(y);
                   }});
  }
  {
    int bytes = 0, taps = 0, height = 0;
    EXPECT_EQ(
        vyxsResamplePolyphaseFixedGetSize_32f(441, 480, 40, &bytes, &taps, &height, vyxHintDefault),
        vyxStsOk);
    auto* state = reinterpret_cast<VyxsResamplePolyphaseFixedState_32f*>(block(bytes));
    EXPECT_EQ(vyxsResamplePolyphaseFixedInit_32f(441, 480, 40, 0.95f, 9.0f, state, vyxHintDefault),
              vyxStsOk);
    all.push_back({"ResamplePolyphaseFixed 32f", [=](int t) {
                     const int len = 882;
                     // The product comes before the division: 882 * 480 / 441 = 960, whereas 480 /
                     // 441 first would give 1 and an array of 884. Two more elements allow for
                     // rounding. The tap count reported by GetSize sets how much input lies around
                     // the 882 samples.
                     std::vector<Vyx32f> x = inputs<Vyx32f>(t, len + taps), y(len * 480 / 441 + 2);
                     double time = taps / 2;
                     int outlen = 0;
                     vyxsResamplePolyphaseFixed_32f(x.data(), len, y.data(), 1.0f, &time, &outlen,
                                                    state);
                     y.resize(outlen);
                     return bytesOf(y);
                   }});
  }
  {
    const int order = 7, n = 1 << order;
    int spec = 0, init = 0, work = 0;
    EXPECT_EQ(vyxsFFTGetSize_C_64f(order, vyxScaleBySqrtN, vyxHintDefault, &spec, &init, &work),
              vyxStsOk);
    VyxsFFTSpec_C_64f* object = nullptr;
    EXPECT_EQ(vyxsFFTInit_C_64f(&object, order, vyxScaleBySqrtN, vyxHintDefault, block(spec),
                                block(init)),
              vyxStsOk);
    all.push_back({"FFT C_64f, split", [=](int t) {
                     // The real and the imaginary parts come from different seeds, t and t + 50;
                     // the same seed would make the two arrays equal.
                     std::vector<Vyx64f> re = inputs<Vyx64f>(t, n), im = inputs<Vyx64f>(t + 50, n),
                                         outRe(n), outIm(n);
                     Bytes buffer(work + 1);
                     vyxsFFTInv_CToC_64f(re.data(), im.data(), outRe.data(), outIm.data(), object,
                                         buffer.data());
                     // Both output arrays go into the result, one after the other, so a difference
                     // in either part is found.
                     std::vector<Vyx64f> both = outRe;
                     both.insert(both.end(), outIm.begin(), outIm.end());
                     return bytesOf(both);
                   }});
  }
  {
    const int n = 210;
    int spec = 0, init = 0, work = 0;
    EXPECT_EQ(vyxsDFTGetSize_C_32f(n, vyxScaleNone, vyxHintDefault, &spec, &init, &work), vyxStsOk);
    std::uint8_t* object = block(spec);
    EXPECT_EQ(vyxsDFTInit_C_32f(n, vyxScaleNone, vyxHintDefault, object, block(init)), vyxStsOk);
    all.push_back({"DFT C_32f, split", [=](int t) {
                     std::vector<Vyx32f> re = inputs<Vyx32f>(t, n), im = inputs<Vyx32f>(t + 50, n),
                                         outRe(n), outIm(n);
                     Bytes buffer(work + 1);
                     vyxsDFTFwd_CToC_32f(re.data(), im.data(), outRe.data(), outIm.data(),
                                         reinterpret_cast<const VyxsDFTSpec_C_32f*>(object),
                                         buffer.data());
                     std::vector<Vyx32f> both = outRe;
                     both.insert(both.end(), outIm.begin(), outIm.end());
                     return bytesOf(both);
                   }});
  }
  {
    const int n = 100;  // through the single-precision road
    int spec = 0, init = 0, work = 0;
    EXPECT_EQ(vyxsDFTGetSize_C_16fc(n, vyxScaleFwdByN, vyxHintDefault, &spec, &init, &work),
              vyxStsOk);
    std::uint8_t* object = block(spec);
    EXPECT_EQ(vyxsDFTInit_C_16fc(n, vyxScaleFwdByN, vyxHintDefault, object, block(init)), vyxStsOk);
    all.push_back({"DFT C_16fc", [=](int t) {
                     std::vector<Vyx16fc> x = inputs<Vyx16fc>(t, n), y(n);
                     // The half-precision transforms want this buffer at a multiple of 4 bytes.
                     // The vector's storage starts where operator new puts it, which satisfies
                     // that; an offset into the buffer might not.
                     Bytes buffer(work + 8);
                     vyxsDFTFwd_CToC_16fc(x.data(), y.data(),
                                          reinterpret_cast<const VyxsDFTSpec_C_16fc*>(object),
                                          buffer.data());
                     return bytesOf(y);
                   }});
  }
  {
    const int n = 77;
    int spec = 0, init = 0, work = 0;
    EXPECT_EQ(vyxsDCTInvGetSize_64f(n, vyxHintDefault, &spec, &init, &work), vyxStsOk);
    VyxsDCTInvSpec_64f* object = nullptr;
    EXPECT_EQ(vyxsDCTInvInit_64f(&object, n, vyxHintDefault, block(spec), block(init)), vyxStsOk);
    all.push_back({"DCT inverse 64f, in place", [=](int t) {
                     std::vector<Vyx64f> x = inputs<Vyx64f>(t, n);
                     Bytes buffer(work + 1);
                     // The inverse overwrites its input, which is this call's own copy, so the
                     // object is the only memory that the threads have in common.
                     vyxsDCTInv_64f_I(x.data(), object, buffer.data());
                     return bytesOf(x);
                   }});
  }
  {
    const int taps = 60;
    int spec = 0, work = 0;
    EXPECT_EQ(vyxsFIRSRGetSize32f_32fc(taps, &spec, &work), vyxStsOk);
    auto* object = reinterpret_cast<VyxsFIRSRSpec32f_32fc*>(block(spec));
    const std::vector<Vyx32f> h = inputs<Vyx32f>(94, taps);
    // Real taps on complex data have a size query and an Init of their own. The method is fixed to
    // the FFT here, where the first single-rate object leaves the choice to the library.
    EXPECT_EQ(vyxsFIRSRInit32f_32fc(h.data(), taps, vyxMethodFFT, object), vyxStsOk);
    all.push_back({"FIRSR 32f taps on 32fc data", [=](int t) {
                     std::vector<Vyx32fc> x = inputs<Vyx32fc>(t, 700), y(700);
                     Bytes buffer(work);
                     vyxsFIRSR32f_32fc(x.data(), y.data(), 700, object, nullptr, nullptr,
                                       buffer.data());
                     return bytesOf(y);
                   }});
  }
  {
    const int taps = 21, up = 2, down = 5;
    int spec = 0, work = 0;
    EXPECT_EQ(vyxsFIRMRGetSize(taps, up, down, vyxDataType64fc, &spec, &work), vyxStsOk);
    auto* object = reinterpret_cast<VyxsFIRMRSpec_64fc*>(block(spec));
    const std::vector<Vyx64fc> h = inputs<Vyx64fc>(93, taps);
    EXPECT_EQ(vyxsFIRMRInit_64fc(h.data(), taps, up, 0, down, 4, object), vyxStsOk);
    all.push_back(
        {"FIRMR 64fc", [=](int t) {
           const int iterations = 80;
           // At up 2 and down 5, 80 iterations read 400 samples and write 160.
           std::vector<Vyx64fc> x = inputs<Vyx64fc>(t, iterations * down), y(iterations * up);
           Bytes buffer(work);
           vyxsFIRMR_64fc(x.data(), y.data(), iterations, object, nullptr, nullptr, buffer.data());
           return bytesOf(y);
         }});
  }
  {
    // The 16-bit resamplers: Q14 and 16-bit tables.
    int bytes = 0, taps = 0, height = 0;
    EXPECT_EQ(
        vyxsResamplePolyphaseFixedGetSize_16s(3, 2, 24, &bytes, &taps, &height, vyxHintDefault),
        vyxStsOk);
    // Two objects serve one compute here, each in its own block. Both are initialised before the
    // lambda copies their pointers.
    auto* state = reinterpret_cast<VyxsResamplePolyphaseFixedState_16s*>(block(bytes));
    EXPECT_EQ(vyxsResamplePolyphaseFixedInit_16s(3, 2, 24, 0.9f, 8.0f, state, vyxHintDefault),
              vyxStsOk);
    int arbitraryBytes = 0;
    EXPECT_EQ(vyxsResamplePolyphaseGetSize_16s(24, 32, &arbitraryBytes, vyxHintDefault), vyxStsOk);
    auto* arbitrary = reinterpret_cast<VyxsResamplePolyphaseState_16s*>(block(arbitraryBytes));
    EXPECT_EQ(vyxsResamplePolyphaseInit_16s(24, 32, 0.9f, 8.0f, arbitrary, vyxHintDefault),
              vyxStsOk);
    all.push_back({"ResamplePolyphaseFixed and ResamplePolyphase 16s", [=](int t) {
                     const int len = 600;
                     // The 16-bit input is made from floats: at a scale of 20000 a value of 0.5
                     // becomes 10000, and the extremes stay within the 32767 that 16 bits allow.
                     std::vector<Vyx32f> wave = inputs<Vyx32f>(t, len + 2 * taps + 64);
                     std::vector<Vyx16s> x(wave.size()), y(2 * len + 4);
                     for (std::size_t i = 0; i < x.size(); ++i)
                       x[i] = static_cast<Vyx16s>(wave[i] * 20000);
                     // The integer division gives a whole sample, and 0.25 moves the start between
                     // two samples. The second resampler is given its own start, 32.5, because the
                     // variable is passed to the first call by address.
                     double time = taps / 2 + 0.25;
                     int fixedCount = 0, arbitraryCount = 0;
                     vyxsResamplePolyphaseFixed_16s(x.data(), len, y.data(), 1.0f, &time,
                                                    &fixedCount, state);
                     time = 32.5;
                     // The second output is appended directly after the first. Roughly 400 samples
                     // from the 3 to 2 conversion and 420 at the factor 0.7 fit the 2 * 600 + 4 =
                     // 1204 elements of y.
                     vyxsResamplePolyphase_16s(x.data(), len, y.data() + fixedCount, 0.7, 1.0f,
                                               &time, &arbitraryCount, arbitrary);
                     y.resize(fixedCount + arbitraryCount);
                     return bytesOf(y);
                   }});
  }
  {
    // The remaining types of each family, one object each.
    const int order = 8, n = 1 << order;
    int spec = 0, init = 0, work = 0;
    EXPECT_EQ(vyxsFFTGetSize_C_32f(order, vyxScaleNone, vyxHintDefault, &spec, &init, &work),
              vyxStsOk);
    VyxsFFTSpec_C_32f* split = nullptr;
    EXPECT_EQ(
        vyxsFFTInit_C_32f(&split, order, vyxScaleNone, vyxHintDefault, block(spec), block(init)),
        vyxStsOk);
    // The size variables are used again for the next object, so each work size is copied before
    // the next query overwrites it. For the same reason each Init runs before the following
    // GetSize.
    const int splitWork = work;
    EXPECT_EQ(vyxsFFTGetSize_R_32f(order, vyxScaleNone, vyxHintDefault, &spec, &init, &work),
              vyxStsOk);
    VyxsFFTSpec_R_32f* real = nullptr;
    EXPECT_EQ(
        vyxsFFTInit_R_32f(&real, order, vyxScaleNone, vyxHintDefault, block(spec), block(init)),
        vyxStsOk);
    const int realWork = work;
    EXPECT_EQ(vyxsFFTGetSize_C_64fc(order, vyxScaleNone, vyxHintDefault, &spec, &init, &work),
              vyxStsOk);
    VyxsFFTSpec_C_64fc* joint = nullptr;
    EXPECT_EQ(
        vyxsFFTInit_C_64fc(&joint, order, vyxScaleNone, vyxHintDefault, block(spec), block(init)),
        vyxStsOk);
    const int jointWork = work;
    all.push_back({"FFT C_32f, R_32f, C_64fc", [=](int t) {
                     // One output array serves two transforms: the split one writes its real part
                     // from 0 and its imaginary part from n, and the real one starts at 2 * n.
                     // Elements that no call writes stay zero in each run and compare equal.
                     std::vector<Vyx32f> re = inputs<Vyx32f>(t, n), im = inputs<Vyx32f>(t + 50, n),
                                         out(4 * n + 2);
                     std::vector<Vyx64fc> x = inputs<Vyx64fc>(t, n), y(n);
                     // The three transforms run one after the other within a thread, so one buffer
                     // of the largest size serves them all.
                     Bytes buffer(std::max({splitWork, realWork, jointWork}) + 1);
                     vyxsFFTFwd_CToC_32f(re.data(), im.data(), out.data(), out.data() + n, split,
                                         buffer.data());
                     vyxsFFTFwd_RToPerm_32f(re.data(), out.data() + 2 * n, real, buffer.data());
                     vyxsFFTInv_CToC_64fc(x.data(), y.data(), joint, buffer.data());
                     Bytes result = bytesOf(out), more = bytesOf(y);
                     result.insert(result.end(), more.begin(), more.end());
                     return result;
                   }});
  }
  {
    const int n = 45;
    int spec = 0, init = 0, work = 0, most = 0;
    EXPECT_EQ(vyxsDFTGetSize_C_32fc(n, vyxScaleInvByN, vyxHintDefault, &spec, &init, &work),
              vyxStsOk);
    std::uint8_t* joint = block(spec);
    EXPECT_EQ(vyxsDFTInit_C_32fc(n, vyxScaleInvByN, vyxHintDefault, joint, block(init)), vyxStsOk);
    // A running maximum over the three work sizes. The lambda copies it, so it must be complete
    // before the lambda is created.
    most = std::max(most, work);
    EXPECT_EQ(vyxsDFTGetSize_C_64f(n, vyxScaleInvByN, vyxHintDefault, &spec, &init, &work),
              vyxStsOk);
    std::uint8_t* split = block(spec);
    EXPECT_EQ(vyxsDFTInit_C_64f(n, vyxScaleInvByN, vyxHintDefault, split, block(init)), vyxStsOk);
    most = std::max(most, work);
    EXPECT_EQ(vyxsDFTGetSize_R_64f(n, vyxScaleInvByN, vyxHintDefault, &spec, &init, &work),
              vyxStsOk);
    std::uint8_t* real = block(spec);
    EXPECT_EQ(vyxsDFTInit_R_64f(n, vyxScaleInvByN, vyxHintDefault, real, block(init)), vyxStsOk);
    most = std::max(most, work);
    all.push_back(
        {"DFT C_32fc, C_64f, R_64f", [=](int t) {
           std::vector<Vyx32fc> x = inputs<Vyx32fc>(t, n), y(n);
           // The split transform's parts take out from 0 and from 45, and the real one writes from
           // 90. The array re is used twice, as a real part and then as a packed spectrum, which
           // works because the first call writes elsewhere.
           std::vector<Vyx64f> re = inputs<Vyx64f>(t, n), im = inputs<Vyx64f>(t + 50, n),
                               out(3 * n + 1);
           Bytes buffer(most + 1);
           vyxsDFTInv_CToC_32fc(x.data(), y.data(),
                                reinterpret_cast<const VyxsDFTSpec_C_32fc*>(joint), buffer.data());
           vyxsDFTInv_CToC_64f(re.data(), im.data(), out.data(), out.data() + n,
                               reinterpret_cast<const VyxsDFTSpec_C_64f*>(split), buffer.data());
           vyxsDFTInv_PackToR_64f(re.data(), out.data() + 2 * n,
                                  reinterpret_cast<const VyxsDFTSpec_R_64f*>(real), buffer.data());
           Bytes result = bytesOf(y), more = bytesOf(out);
           result.insert(result.end(), more.begin(), more.end());
           return result;
         }});
  }
  {
    const int n = 64;
    int spec = 0, init = 0, work = 0, most = 0;
    EXPECT_EQ(vyxsDCTFwdGetSize_64f(n, vyxHintDefault, &spec, &init, &work), vyxStsOk);
    VyxsDCTFwdSpec_64f* forward = nullptr;
    EXPECT_EQ(vyxsDCTFwdInit_64f(&forward, n, vyxHintDefault, block(spec), block(init)), vyxStsOk);
    most = std::max(most, work);
    EXPECT_EQ(vyxsDCTInvGetSize_32f(n, vyxHintDefault, &spec, &init, &work), vyxStsOk);
    VyxsDCTInvSpec_32f* inverse = nullptr;
    EXPECT_EQ(vyxsDCTInvInit_32f(&inverse, n, vyxHintDefault, block(spec), block(init)), vyxStsOk);
    most = std::max(most, work);
    all.push_back({"DCT forward 64f, inverse 32f", [=](int t) {
                     std::vector<Vyx64f> x = inputs<Vyx64f>(t, n), y(n);
                     std::vector<Vyx32f> u = inputs<Vyx32f>(t, n), v(n);
                     Bytes buffer(most + 1);
                     vyxsDCTFwd_64f(x.data(), y.data(), forward, buffer.data());
                     vyxsDCTInv_32f(u.data(), v.data(), inverse, buffer.data());
                     // The results differ in element type, so they are joined as bytes: 64 doubles
                     // followed by 64 floats make 768 bytes.
                     Bytes result = bytesOf(y), more = bytesOf(v);
                     result.insert(result.end(), more.begin(), more.end());
                     return result;
                   }});
  }
  {
    const int taps = 40;
    int spec64 = 0, work64 = 0, spec32c = 0, work32c = 0;
    EXPECT_EQ(vyxsFIRSRGetSize(taps, vyxDataType64f, &spec64, &work64), vyxStsOk);
    EXPECT_EQ(vyxsFIRSRGetSize(taps, vyxDataType32fc, &spec32c, &work32c), vyxStsOk);
    auto* real = reinterpret_cast<VyxsFIRSRSpec_64f*>(block(spec64));
    auto* complex = reinterpret_cast<VyxsFIRSRSpec_32fc*>(block(spec32c));
    const std::vector<Vyx64f> h = inputs<Vyx64f>(92, taps);
    const std::vector<Vyx32fc> hc = inputs<Vyx32fc>(91, taps);
    EXPECT_EQ(vyxsFIRSRInit_64f(h.data(), taps, vyxMethodAuto, real), vyxStsOk);
    EXPECT_EQ(vyxsFIRSRInit_32fc(hc.data(), taps, vyxMethodAuto, complex), vyxStsOk);
    all.push_back({"FIRSR 64f, 32fc", [=](int t) {
                     std::vector<Vyx64f> x = inputs<Vyx64f>(t, 600), y(600);
                     std::vector<Vyx32fc> u = inputs<Vyx32fc>(t, 600), v(600);
                     // The calls follow each other and keep nothing in the buffer between them, so
                     // the larger of the two sizes is enough.
                     Bytes buffer(std::max(work64, work32c));
                     vyxsFIRSR_64f(x.data(), y.data(), 600, real, nullptr, nullptr, buffer.data());
                     vyxsFIRSR_32fc(u.data(), v.data(), 600, complex, nullptr, nullptr,
                                    buffer.data());
                     Bytes result = bytesOf(y), more = bytesOf(v);
                     result.insert(result.end(), more.begin(), more.end());
                     return result;
                   }});
  }
  {
    const int taps = 17, up = 4, down = 3;
    int s64 = 0, w64 = 0, s32c = 0, w32c = 0, sMixed = 0, wMixed = 0;
    EXPECT_EQ(vyxsFIRMRGetSize(taps, up, down, vyxDataType64f, &s64, &w64), vyxStsOk);
    EXPECT_EQ(vyxsFIRMRGetSize(taps, up, down, vyxDataType32fc, &s32c, &w32c), vyxStsOk);
    EXPECT_EQ(vyxsFIRMRGetSize32f_32fc(taps, up, down, &sMixed, &wMixed), vyxStsOk);
    auto* real = reinterpret_cast<VyxsFIRMRSpec_64f*>(block(s64));
    auto* complex = reinterpret_cast<VyxsFIRMRSpec_32fc*>(block(s32c));
    auto* mixed = reinterpret_cast<VyxsFIRMRSpec32f_32fc*>(block(sMixed));
    const std::vector<Vyx64f> h = inputs<Vyx64f>(90, taps);
    const std::vector<Vyx32fc> hc = inputs<Vyx32fc>(89, taps);
    const std::vector<Vyx32f> hm = inputs<Vyx32f>(88, taps);
    EXPECT_EQ(vyxsFIRMRInit_64f(h.data(), taps, up, 3, down, 2, real), vyxStsOk);
    EXPECT_EQ(vyxsFIRMRInit_32fc(hc.data(), taps, up, 1, down, 0, complex), vyxStsOk);
    EXPECT_EQ(vyxsFIRMRInit32f_32fc(hm.data(), taps, up, 0, down, 1, mixed), vyxStsOk);
    all.push_back(
        {"FIRMR 64f, 32fc, 32f taps on 32fc data", [=](int t) {
           const int iterations = 60;
           std::vector<Vyx64f> x = inputs<Vyx64f>(t, iterations * down), y(iterations * up);
           // Both complex filters read u, so their outputs need arrays of their own, v and w.
           // Writing in place would hand the second filter the first one's results.
           std::vector<Vyx32fc> u = inputs<Vyx32fc>(t, iterations * down), v(iterations * up),
                                w(iterations * up);
           Bytes buffer(std::max({w64, w32c, wMixed}));
           vyxsFIRMR_64f(x.data(), y.data(), iterations, real, nullptr, nullptr, buffer.data());
           vyxsFIRMR_32fc(u.data(), v.data(), iterations, complex, nullptr, nullptr, buffer.data());
           vyxsFIRMR32f_32fc(u.data(), w.data(), iterations, mixed, nullptr, nullptr,
                             buffer.data());
           Bytes result = bytesOf(y), more = bytesOf(v), last = bytesOf(w);
           result.insert(result.end(), more.begin(), more.end());
           result.insert(result.end(), last.begin(), last.end());
           return result;
         }});
  }
  {
    // GetDlyLine only reads an IIR state, and may run in many threads while nothing writes it.
    const int order = 6;
    int bytes = 0;
    EXPECT_EQ(vyxsIIRGetStateSize_64f(order, &bytes), vyxStsOk);
    // The 14 values are the 7 feedforward taps, indices 0 to 6, followed by the 7 feedback taps,
    // indices 7 to 13.
    std::vector<Vyx64f> tapValues = inputs<Vyx64f>(96, 2 * order + 2);
    tapValues[order + 1] = 1;
    // The leading feedback tap is 1, and the six after it are scaled to at most 0.05. Their
    // magnitudes add up to no more than 0.3, below 1, so the filter is stable and its delay line
    // stays finite.
    for (int k = order + 2; k < 2 * order + 2; ++k) tapValues[k] *= 0.05;
    VyxsIIRState_64f* state = nullptr;
    EXPECT_EQ(vyxsIIRInit_64f(&state, tapValues.data(), order, nullptr, block(bytes)), vyxStsOk);
    std::vector<Vyx64f> signal = inputs<Vyx64f>(95, 300);
    // Filtering writes the state, so it happens here, before any thread shares it. It also fills
    // the delay line with values other than the initial zeros, which gives the threads something
    // to compare.
    EXPECT_EQ(vyxsIIR_64f_I(signal.data(), 300, state), vyxStsOk);
    // The thread number goes unused, since the result depends on the state alone and is the same
    // for all eight threads.
    all.push_back({"IIR 64f GetDlyLine", [=](int) {
                     std::vector<Vyx64f> line(order);
                     vyxsIIRGetDlyLine_64f(state, line.data());
                     return bytesOf(line);
                   }});
  }
  return all;
}

TEST(SharedObjects, EightThreadsGiveTheBitsOfOne) {
  // All objects are complete before the first thread starts. Creating a thread makes these earlier
  // writes visible to it, so the computes need no lock to read the objects.
  const std::vector<Shared> objects = sharedObjects();
  for (const Shared& object : objects) {
    SCOPED_TRACE(object.name);
    // One thread alone, the threads' data one after the other.
    std::vector<Bytes> alone(kThreads);
    // The references are computed in a thread of their own, not in the test's. It begins with this
    // thread's floating-point environment, as the eight later threads do, and a mode that a
    // compute might leave behind ends with it.
    std::thread single([&] {
      for (int t = 0; t < kThreads; ++t) alone[t] = object.compute(t);
    });
    single.join();
    // All 8 * 12 places exist before the threads start, and each thread assigns only to its own
    // row. No vector of vectors grows while they run, so storing the results needs no lock.
    std::vector<std::vector<Bytes>> together(kThreads, std::vector<Bytes>(kRounds));
    // The barrier opens once kThreads threads have arrived, so the number must match the threads
    // started below: with fewer, they would wait for ever. Without it the first threads could be
    // done before the last was created.
    std::barrier start(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      // The number t is copied because the loop changes it while the threads run. The rest is
      // taken by reference and outlives the threads, which are joined before the end of the loop
      // body.
      threads.emplace_back([&, t] {
        start.arrive_and_wait();
        for (int round = 0; round < kRounds; ++round) together[t][round] = object.compute(t);
      });
    }
    // The results may be read only after these joins, and the barrier and the vectors must not be
    // destroyed before them.
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) {
      // Two empty results would compare equal and prove nothing, as when a resampler reports 0
      // samples. This check ends the whole test, while a differing round is recorded and the
      // comparison goes on.
      ASSERT_FALSE(alone[t].empty());
      for (int round = 0; round < kRounds; ++round)
        EXPECT_EQ(together[t][round], alone[t]) << "thread " << t << ", round " << round;
    }
  }
}

}  // namespace
