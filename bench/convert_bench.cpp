// Conversions, magnitude and power spectrum against VOLK, 2048 elements.
#include <benchmark/benchmark.h>
#include <volk/volk.h>

#include <random>

#include "vyxs.h"

namespace {

// Times four conversions over the same number of elements, first through the vyxs call and then
// through its VOLK counterpart. A case passes measure a lambda that puts the arguments in its
// library's order, since VOLK takes the destination first. measure builds the Buffers before the
// timed loop, so allocation and filling stay out of the result. The fixed seed gives both sides of
// a pair the same input.
constexpr int kLength = 2048;

template <class E>
E* allocate(int len) {
  // The size is passed in bytes: 2048 complex values of 8 bytes ask for 16384. The block must go
  // back through vyxsFree, as ~Buffers does.
  return static_cast<E*>(static_cast<void*>(vyxsMalloc_8u(len * static_cast<int>(sizeof(E)))));
}

// A source of len elements of S, values within the range of 16-bit integers, and a destination
// of D.
template <class S, class D>
struct Buffers {
  explicit Buffers(int len) : src(allocate<S>(len)), dst(allocate<D>(len)) {
    std::mt19937 random(1);
    // These bounds keep the cast to a 16-bit source defined, and the conversion to 16 bits never
    // has to saturate.
    std::uniform_real_distribution<float> values(-30000.0f, 30000.0f);
    for (int i = 0; i < len; ++i) {
      if constexpr (std::is_same_v<S, Vyx32fc>)
        src[i] = {values(random), values(random)};
      else
        src[i] = static_cast<S>(values(random));
    }
  }
  ~Buffers() {
    vyxsFree(src);
    vyxsFree(dst);
  }
  S* src;
  D* dst;
};

template <class S, class D, class Operation>
void measure(benchmark::State& state, Operation operation) {
  const int len = static_cast<int>(state.range(0));
  Buffers<S, D> buffers(len);
  for (auto _ : state) {
    operation(buffers.src, buffers.dst, len);
    // Makes the compiler treat the stores to dst as observed, so the call's work cannot be
    // dropped.
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * len);
}

auto lanes(int n) { return static_cast<unsigned>(n); }
// Relies on both complex types being a real float followed by an imaginary one.
auto* complexOf(Vyx32fc* p) { return reinterpret_cast<lv_32fc_t*>(p); }

void convert32f16sOurs(benchmark::State& state) {
  measure<Vyx32f, Vyx16s>(
      state, [](auto s, auto d, int n) { vyxsConvert_32f16s_Sfs(s, d, n, vyxRoundNearest, 0); });
}
void convert32f16sVolk(benchmark::State& state) {
  // VOLK multiplies by this scalar, so 1.0f matches the scale factor of 0 in the vyxs call:
  // neither scales.
  measure<Vyx32f, Vyx16s>(
      state, [](auto s, auto d, int n) { volk_32f_s32f_convert_16i(d, s, 1.0f, lanes(n)); });
}
void convert16s32fOurs(benchmark::State& state) {
  measure<Vyx16s, Vyx32f>(state, [](auto s, auto d, int n) { vyxsConvert_16s32f(s, d, n); });
}
void convert16s32fVolk(benchmark::State& state) {
  measure<Vyx16s, Vyx32f>(
      state, [](auto s, auto d, int n) { volk_16i_s32f_convert_32f(d, s, 1.0f, lanes(n)); });
}
void magnitude32fcOurs(benchmark::State& state) {
  measure<Vyx32fc, Vyx32f>(state, [](auto s, auto d, int n) { vyxsMagnitude_32fc(s, d, n); });
}
void magnitude32fcVolk(benchmark::State& state) {
  measure<Vyx32fc, Vyx32f>(
      state, [](auto s, auto d, int n) { volk_32fc_magnitude_32f(d, complexOf(s), lanes(n)); });
}
void power32fcOurs(benchmark::State& state) {
  measure<Vyx32fc, Vyx32f>(state, [](auto s, auto d, int n) { vyxsPowerSpectr_32fc(s, d, n); });
}
void power32fcVolk(benchmark::State& state) {
  measure<Vyx32fc, Vyx32f>(state, [](auto s, auto d, int n) {
    // The sum of squares without a root: 3 + 4i gives 25 here, where the magnitude cases give 5.
    volk_32fc_magnitude_squared_32f(d, complexOf(s), lanes(n));
  });
}

}  // namespace

// The part of the name before the slash pairs the rivals, and the library appends the argument,
// giving Convert_32f16s_Sfs/vyxs/2048.
BENCHMARK(convert32f16sOurs)->Name("Convert_32f16s_Sfs/vyxs")->Arg(kLength);
BENCHMARK(convert32f16sVolk)->Name("Convert_32f16s_Sfs/volk")->Arg(kLength);
BENCHMARK(convert16s32fOurs)->Name("Convert_16s32f/vyxs")->Arg(kLength);
BENCHMARK(convert16s32fVolk)->Name("Convert_16s32f/volk")->Arg(kLength);
BENCHMARK(magnitude32fcOurs)->Name("Magnitude_32fc/vyxs")->Arg(kLength);
BENCHMARK(magnitude32fcVolk)->Name("Magnitude_32fc/volk")->Arg(kLength);
BENCHMARK(power32fcOurs)->Name("PowerSpectr_32fc/vyxs")->Arg(kLength);
BENCHMARK(power32fcVolk)->Name("PowerSpectr_32fc/volk")->Arg(kLength);
