// Processor features, the largest data cache, and the denormal modes of the thread.
//
// Features and cache size are found on first use and kept in relaxed atomics: two threads that
// race compute the same value, so no lock is needed.
#include <cpuid.h>
#include <xmmintrin.h>

#include <atomic>
#include <cstdint>

#include "vyxcore.h"

namespace {

// Asks the CPU through cpuid which instruction sets it supports and how large its biggest data
// cache is, and switches two denormal bits in the calling thread's MXCSR. Features that need wide
// registers count as present only if XCR0 shows that the operating system saves those registers.
// The extern "C" functions are the way in: the feature and cache queries run detection when their
// atomic still holds its unset mark and otherwise just read it, while the MXCSR setters store
// nothing here.
struct CpuidRegisters {
  std::uint32_t eax, ebx, ecx, edx;
};

CpuidRegisters cpuid(std::uint32_t leaf, std::uint32_t subleaf = 0) {
  CpuidRegisters r{};
  __cpuid_count(leaf, subleaf, r.eax, r.ebx, r.ecx, r.edx);
  return r;
}

// xgetbv raises an undefined-instruction fault unless the OSXSAVE bit (leaf 1, ecx bit 27) is set,
// so that bit must be tested before calling this.
std::uint64_t readXcr0() {
  std::uint32_t low = 0, high = 0;
  __asm__ volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
  return (std::uint64_t{high} << 32) | low;
}

constexpr bool bit(std::uint32_t word, int n) { return ((word >> n) & 1U) != 0; }

// State components of XCR0 that the operating system must save.
constexpr std::uint64_t kXmmYmmState = 0x6;  // SSE and AVX
constexpr std::uint64_t kZmmState = 0xE0;    // opmask, upper halves of zmm0-15, zmm16-31

std::uint64_t detectFeatures() {
  const std::uint32_t maxLeaf = cpuid(0).eax;
  const CpuidRegisters l1 = cpuid(1);
  // A leaf above the reported maximum can return unrelated data, so the registers stay zero
  // instead and every feature bit taken from them reads as absent.
  const CpuidRegisters l7 = maxLeaf >= 7 ? cpuid(7, 0) : CpuidRegisters{};
  const CpuidRegisters l7s1 = maxLeaf >= 7 ? cpuid(7, 1) : CpuidRegisters{};
  const std::uint32_t maxExtLeaf = cpuid(0x80000000).eax;
  const CpuidRegisters e1 = maxExtLeaf >= 0x80000001 ? cpuid(0x80000001) : CpuidRegisters{};

  // The order of the && matters: readXcr0 runs only once bit 27 has shown that xgetbv is usable.
  const bool osSavesYmm = bit(l1.ecx, 27) && (readXcr0() & kXmmYmmState) == kXmmYmmState;
  // With XCR0 = 0x07 the YMM test passes (0x07 & 0x6 = 0x6) but this one fails (0x07 & 0xE0 = 0),
  // so AVX2 can be reported while every AVX-512 feature stays off.
  const bool osSavesZmm = osSavesYmm && (readXcr0() & kZmmState) == kZmmState;

  std::uint64_t f = 0;
  auto set = [&f](bool present, std::uint64_t feature) {
    if (present) f |= feature;
  };
  set(bit(l1.edx, 26), vyxFeatureSse2);
  set(bit(l1.ecx, 0), vyxFeatureSse3);
  set(bit(l1.ecx, 9), vyxFeatureSsse3);
  set(bit(l1.ecx, 19), vyxFeatureSse41);
  set(bit(l1.ecx, 20), vyxFeatureSse42);
  set(bit(l1.ecx, 23), vyxFeaturePopcnt);
  set(bit(l1.ecx, 22), vyxFeatureMovbe);
  set(bit(l7.ebx, 3), vyxFeatureBmi1);
  set(bit(l7.ebx, 8), vyxFeatureBmi2);
  set(bit(l7.ebx, 9), vyxFeatureErms);
  set(bit(l7.edx, 4), vyxFeatureFsrm);
  set(bit(e1.ecx, 5), vyxFeatureLzcnt);
  if (osSavesYmm) {
    set(bit(l1.ecx, 28), vyxFeatureAvx);
    set(bit(l1.ecx, 12), vyxFeatureFma);
    set(bit(l1.ecx, 29), vyxFeatureF16c);
    set(bit(l7.ebx, 5), vyxFeatureAvx2);
    set(bit(l7.ecx, 9), vyxFeatureVaes);
    set(bit(l7.ecx, 10), vyxFeatureVpclmulqdq);
    set(bit(l7.ecx, 8), vyxFeatureGfni);
  }
  if (osSavesZmm) {
    set(bit(l7.ebx, 16), vyxFeatureAvx512F);
    set(bit(l7.ebx, 17), vyxFeatureAvx512DQ);
    set(bit(l7.ebx, 21), vyxFeatureAvx512Ifma);
    set(bit(l7.ebx, 28), vyxFeatureAvx512CD);
    set(bit(l7.ebx, 30), vyxFeatureAvx512BW);
    set(bit(l7.ebx, 31), vyxFeatureAvx512VL);
    set(bit(l7.ecx, 1), vyxFeatureAvx512Vbmi);
    set(bit(l7.ecx, 6), vyxFeatureAvx512Vbmi2);
    set(bit(l7.ecx, 11), vyxFeatureAvx512Vnni);
    set(bit(l7.ecx, 12), vyxFeatureAvx512Bitalg);
    set(bit(l7.ecx, 14), vyxFeatureAvx512Vpopcntdq);
    set(bit(l7.edx, 23), vyxFeatureAvx512Fp16);
    set(bit(l7s1.eax, 5), vyxFeatureAvx512Bf16);
  }
  return f;
}

// Size of one cache from the deterministic cache parameters (leaf 4, or 0x8000001D).
std::int64_t cacheBytes(const CpuidRegisters& r) {
  // Each field holds its value minus one. With ebx = 0x01C0003F and ecx = 63 this gives 8 ways, 1
  // partition, 64-byte lines and 64 sets: 32768 bytes.
  const std::int64_t ways = ((r.ebx >> 22) & 0x3FF) + 1;
  const std::int64_t partitions = ((r.ebx >> 12) & 0x3FF) + 1;
  const std::int64_t lineSize = (r.ebx & 0xFFF) + 1;
  const std::int64_t sets = std::int64_t{r.ecx} + 1;
  return ways * partitions * lineSize * sets;
}

// Largest data or unified cache described by a deterministic-parameters leaf.
std::int64_t largestCacheOfLeaf(std::uint32_t leaf) {
  std::int64_t largest = 0;
  // The list normally ends at type 0; the limit of 16 stops the loop if that never comes.
  for (std::uint32_t index = 0; index < 16; ++index) {
    const CpuidRegisters r = cpuid(leaf, index);
    const std::uint32_t type = r.eax & 0x1F;  // 0 none, 1 data, 2 instruction, 3 unified
    if (type == 0) break;
    if (type == 1 || type == 3) {
      const std::int64_t bytes = cacheBytes(r);
      if (bytes > largest) largest = bytes;
    }
  }
  return largest;
}

std::int64_t detectLargestCache() {
  std::int64_t largest = 0;
  if (cpuid(0).eax >= 4) largest = largestCacheOfLeaf(4);
  const std::uint32_t maxExtLeaf = cpuid(0x80000000).eax;
  // Reached when leaf 4 gave nothing; ecx bit 22 announces the topology extensions that define
  // leaf 0x8000001D.
  if (largest == 0 && maxExtLeaf >= 0x8000001D && bit(cpuid(0x80000001).ecx, 22)) {
    largest = largestCacheOfLeaf(0x8000001D);
  }
  // Last resort: this leaf gives level 2 in KiB and level 3 in units of 512 KiB, so an edx field
  // of 64 means 32 MiB.
  if (largest == 0 && maxExtLeaf >= 0x80000006) {
    const CpuidRegisters r = cpuid(0x80000006);
    const std::int64_t level2 = std::int64_t{r.ecx >> 16} * 1024;
    const std::int64_t level3 = std::int64_t{r.edx >> 18} * 512 * 1024;
    largest = level3 > level2 ? level3 : level2;
  }
  return largest;
}

// Marks the word as filled, so that even an empty feature set is not detected again. No feature
// flag may use bit 63.
constexpr std::uint64_t kFeaturesKnown = std::uint64_t{1} << 63;
std::atomic<std::uint64_t> featureWord{0};
constexpr std::int64_t kCacheUnknown = -1;
std::atomic<std::int64_t> largestCache{kCacheUnknown};

std::uint64_t features() {
  std::uint64_t word = featureWord.load(std::memory_order_relaxed);
  if ((word & kFeaturesKnown) == 0) {
    word = detectFeatures() | kFeaturesKnown;
    featureWord.store(word, std::memory_order_relaxed);
  }
  return word;
}

constexpr unsigned kFlushToZero = 0x8000;
constexpr unsigned kDenormalsAreZero = 0x0040;

int setMxcsrBit(unsigned bitValue, int on) {
  const unsigned csr = _mm_getcsr();
  _mm_setcsr(on != 0 ? (csr | bitValue) : (csr & ~bitValue));
  return 0;
}

}  // namespace

extern "C" {

int ownGetFeature(std::uint64_t mask) {
  const std::uint64_t present = features() & ~kFeaturesKnown;
  // Every bit of the mask must be present, so a mask of several features asks for all of them and
  // a mask of 0 yields 1.
  return (present & mask) == mask ? 1 : 0;
}

int vyxGetMaxCacheSizeB(int* pSize) {
  if (pSize == nullptr) return -8;
  std::int64_t bytes = largestCache.load(std::memory_order_relaxed);
  if (bytes == kCacheUnknown) {
    bytes = detectLargestCache();
    largestCache.store(bytes, std::memory_order_relaxed);
  }
  // A size of 0 means detection found nothing. It differs from kCacheUnknown, so it is kept and
  // not retried, and *pSize is left untouched.
  if (bytes <= 0) return 1;
  *pSize = bytes > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(bytes);
  return 0;
}

int vyxSetFlushToZero(int value) { return setMxcsrBit(kFlushToZero, value); }

int vyxSetDenormAreZeros(int value) { return setMxcsrBit(kDenormalsAreZero, value); }

}  // extern "C"
