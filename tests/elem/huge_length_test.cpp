// Lengths of 2^31 - 1 elements: the call returns, with every element written and nothing
// touched outside the arrays. Each array is one small block of memory mapped again and again,
// flush against an inaccessible page, so that the length costs address space, not memory; a
// constant source then gives one known result everywhere.
//
// Each case takes one to two minutes on the portable backend, so the test runs on request:
//   vyxs_elem_functions_test --gtest_also_run_disabled_tests --gtest_filter='HugeLength.*'
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <bit>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "vyxs.h"

namespace {

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "mirrored memory: %s failed\n", what);
  std::abort();
}

// count elements of T, all equal to value, ending at an inaccessible page: a block of kBlock
// bytes mapped as many times as the array needs.
template <class T>
class Mirrored {
 public:
  static constexpr std::size_t kBlock = std::size_t{16} << 20;

  Mirrored(std::size_t count, T value) {
    const std::size_t bytes = count * sizeof(T);
    const std::size_t blocks = (bytes + kBlock - 1) / kBlock;
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    reserved_ = blocks * kBlock + page;
    void* base =
        mmap(nullptr, reserved_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (base == MAP_FAILED) fail("mmap");
    base_ = static_cast<std::uint8_t*>(base);
    const int file = memfd_create("vyxs_mirrored", 0);
    if (file < 0 || ftruncate(file, static_cast<off_t>(kBlock)) != 0) fail("memfd");
    for (std::size_t b = 0; b < blocks; ++b) {
      if (mmap(base_ + b * kBlock, kBlock, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_FIXED, file,
               0) == MAP_FAILED)
        fail("mmap of a block");
    }
    close(file);
    auto* block = reinterpret_cast<T*>(base_);
    for (std::size_t i = 0; i < kBlock / sizeof(T); ++i) block[i] = value;
    data_ = reinterpret_cast<T*>(base_ + blocks * kBlock - bytes);
  }
  ~Mirrored() { munmap(base_, reserved_); }
  Mirrored(const Mirrored&) = delete;
  Mirrored& operator=(const Mirrored&) = delete;

  T* data() const { return data_; }

 private:
  std::uint8_t* base_ = nullptr;
  std::size_t reserved_ = 0;
  T* data_ = nullptr;
};

constexpr int kLen = INT_MAX;
constexpr auto kCount = static_cast<std::size_t>(kLen);

// f over kLen copies of x: status 0, and the last element is expected (and so is every other,
// the destination being the same memory throughout).
template <class S, class D>
void expectAll(const std::function<VyxStatus(const S*, D*, int)>& f, S x, D expected) {
  const Mirrored<S> src(kCount, x);
  const Mirrored<D> dst(kCount, D{});
  EXPECT_EQ(f(src.data(), dst.data(), kLen), vyxStsOk);
  EXPECT_EQ(dst.data()[kCount - 1], expected);
  EXPECT_EQ(dst.data()[0], expected);
}

// The last step of a count past the end of the array must not wrap to a negative position:
// the blocks of the integer logarithm (128 or 256), the vectors of the integer exponential and
// of the threshold counts, the blocks of the integer cube root, and the tail of the vector math
// kernels.
TEST(HugeLength, DISABLED_EveryElementOnceAndTheCallReturns) {
  using S16 = std::function<VyxStatus(const Vyx16s*, Vyx16s*, int)>;
  // round(8 ln 2) = 6 from the single precision band; ln 5 rounds to 2; round(e^2) = 7.
  expectAll<Vyx16s, Vyx16s>(S16([](auto s, auto d, int n) { return vyxsLn_16s_Sfs(s, d, n, -3); }),
                            2, 6);
  expectAll<Vyx16s, Vyx16s>(S16([](auto s, auto d, int n) { return vyxsLn_16s_Sfs(s, d, n, 0); }),
                            5, 2);
  expectAll<Vyx16s, Vyx16s>(S16([](auto s, auto d, int n) { return vyxsExp_16s_Sfs(s, d, n, 0); }),
                            2, 7);
  expectAll<Vyx32s, Vyx16s>(
      std::function<VyxStatus(const Vyx32s*, Vyx16s*, int)>(
          [](auto s, auto d, int n) { return vyxsCubrt_32s16s_Sfs(s, d, n, 0); }),
      8, 2);
  expectAll<Vyx32f, Vyx32f>(std::function<VyxStatus(const Vyx32f*, Vyx32f*, int)>(vyxsArctan_32f),
                            1.0f, std::bit_cast<Vyx32f>(std::uint32_t{0x3F490FDB}));
}

}  // namespace
