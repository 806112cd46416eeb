// Lengths and orders that the size queries refuse. The query then reports a spec of 64 bytes (or,
// for half precision, no sizes), and Init, given exactly that memory flush against an
// inaccessible page and an initialisation buffer of no bytes, must return the query's status
// and write nothing beyond it: at most the object's identifier and a cleared ready mark at the
// rounded address, where those fit before pSpec + 64, and nothing at all for half precision.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "support/fenced.h"
#include "vyxs/transform.h"

namespace vyx::test {
namespace {

using GetSize = VyxStatus (*)(int, int, VyxsAlgHint, int*, int*, int*);
// Init with the length or order, flag, spec and initialisation buffer; FFT Inits store the
// object through the last argument.
using Init = VyxStatus (*)(int, int, Vyx8u*, Vyx8u*, void**);

struct Type {
  const char* name;
  GetSize getSize;
  Init init;
  std::uint32_t kind;  // 0: half precision, whose refused Init writes nothing
  bool fft;
  int initLimit = INT_MAX;  // the highest order that an FFT Init does not refuse at once
};

template <class Spec, VyxStatus (*kInit)(Spec**, int, int, VyxsAlgHint, Vyx8u*, Vyx8u*)>
VyxStatus fftInit(int order, int flag, Vyx8u* spec, Vyx8u* init, void** object) {
  return kInit(reinterpret_cast<Spec**>(object), order, flag, vyxHintDefault, spec, init);
}
template <VyxStatus (*kInit)(int, int, VyxsAlgHint, Vyx8u*, Vyx8u*)>
VyxStatus dftInit(int length, int flag, Vyx8u* spec, Vyx8u* init, void**) {
  return kInit(length, flag, vyxHintDefault, spec, init);
}

const Type kFftTypes[] = {
    {"FFT C_32fc", vyxsFFTGetSize_C_32fc, fftInit<VyxsFFTSpec_C_32fc, vyxsFFTInit_C_32fc>, 5, true,
     28},
    {"FFT C_32f", vyxsFFTGetSize_C_32f, fftInit<VyxsFFTSpec_C_32f, vyxsFFTInit_C_32f>, 6, true, 28},
    {"FFT R_32f", vyxsFFTGetSize_R_32f, fftInit<VyxsFFTSpec_R_32f, vyxsFFTInit_R_32f>, 7, true, 28},
    {"FFT C_64fc", vyxsFFTGetSize_C_64fc, fftInit<VyxsFFTSpec_C_64fc, vyxsFFTInit_C_64fc>, 8, true,
     27},
    {"FFT C_64f", vyxsFFTGetSize_C_64f, fftInit<VyxsFFTSpec_C_64f, vyxsFFTInit_C_64f>, 9, true, 27},
    {"FFT R_64f", vyxsFFTGetSize_R_64f, fftInit<VyxsFFTSpec_R_64f, vyxsFFTInit_R_64f>, 10, true,
     27},
    {"FFT C_16fc", vyxsFFTGetSize_C_16fc, fftInit<VyxsFFTSpec_C_16fc, vyxsFFTInit_C_16fc>, 0, true,
     30},
};

// Per DFT type: the largest length built on each road (mixed radix, chirp-z) and the first length
// above it that the query refuses, as the tables below were measured; the test checks both.
struct Edge {
  int largestBuilt, firstRefused;
};
struct DftType {
  Type type;
  bool single;
  bool split;
  int longest;  // the longest length that is not a power of two
  Edge mixedRadix, chirpZ;
};

const DftType kDftTypes[] = {
    {{"DFT C_32fc", vyxsDFTGetSize_C_32fc, dftInit<vyxsDFTInit_C_32fc>, 15, false},
     true,
     false,
     134217727,
     {134217600, 134217601},
     {66796616, 66796617}},
    {{"DFT C_32f", vyxsDFTGetSize_C_32f, dftInit<vyxsDFTInit_C_32f>, 16, false},
     true,
     true,
     134217727,
     {134217600, 134217601},
     {66796616, 66796617}},
    {{"DFT R_32f", vyxsDFTGetSize_R_32f, dftInit<vyxsDFTInit_R_32f>, 17, false},
     true,
     false,
     134217727,
     {134217600, 134217601},
     {67108862, 67108863}},
    {{"DFT C_64fc", vyxsDFTGetSize_C_64fc, dftInit<vyxsDFTInit_C_64fc>, 18, false},
     false,
     false,
     67108863,
     {67108800, 67108801},
     {33390308, 33390309}},
    {{"DFT C_64f", vyxsDFTGetSize_C_64f, dftInit<vyxsDFTInit_C_64f>, 19, false},
     false,
     true,
     67108863,
     {67108800, 67108801},
     {33390308, 33390309}},
    {{"DFT R_64f", vyxsDFTGetSize_R_64f, dftInit<vyxsDFTInit_R_64f>, 20, false},
     false,
     false,
     67108863,
     {67108800, 67108801},
     {33554430, 33554431}},
    {{"DFT C_16fc", vyxsDFTGetSize_C_16fc, dftInit<vyxsDFTInit_C_16fc>, 0, false},
     true,
     false,
     134217727,
     {89478400, 89478401},
     {66796616, 66796617}},
};

VyxStatus query(const Type& type, int n, int flag = vyxScaleNone) {
  int spec = -1, init = -1, work = -1;
  return type.getSize(n, flag, vyxHintDefault, &spec, &init, &work);
}

// Init of a refused n at each offset of pSpec from a multiple of 64, into the 64 reported bytes
// that end at an inaccessible page, with junk before and behind them up to the page; the
// initialisation buffer has no bytes (null, or a pointer at an inaccessible page).
void checkRefusedInit(const Type& type, int n, VyxStatus expected, int flag = vyxScaleNone) {
  FencedBytes region(192, Fence::After), noInit(0, Fence::After);
  for (const int offset : {0, 1, 7, 8, 63}) {
    for (Vyx8u* initBuffer : {static_cast<Vyx8u*>(nullptr), noInit.data()}) {
      std::memset(region.data(), kJunk, region.size());
      Vyx8u* spec = region.data() + (offset == 0 ? 128 : 64 + offset);
      void* object = nullptr;
      EXPECT_EQ(type.init(n, flag, spec, initBuffer, &object), expected)
          << type.name << " " << n << " at " << offset;
      // The identifier and the cleared ready mark, where they fit before pSpec + 64.
      std::vector<std::uint8_t> want(region.size(), kJunk);
      Vyx8u* rounded = spec + (64 - offset) % 64;
      const bool marked = type.kind != 0 && (offset == 0 || offset >= 8);
      if (marked) {
        const std::uint32_t head[2] = {type.kind, 0};
        std::memcpy(want.data() + (rounded - region.data()), head, sizeof head);
      }
      EXPECT_EQ(std::memcmp(region.data(), want.data(), region.size()), 0)
          << type.name << " " << n << " at " << offset;
      // The FFT object is published at the rounded address unless the flag was refused.
      const bool published = type.fft && type.kind != 0 && expected != vyxStsBadTransformFlag;
      EXPECT_EQ(object, published ? rounded : nullptr) << type.name << " " << n;
    }
  }
}

// The status that a refused Init gives: its own early refusals (nothing written), else the
// query's.
TEST(RefusedInit, EveryRefusedOrderWritesOnlyTheIdentifierWithinTheReportedBytes) {
  for (const Type& type : kFftTypes) {
    for (int order = -1; order <= 31; ++order) {
      const VyxStatus status = query(type, order);
      if (status == vyxStsOk) continue;
      int spec = -1, init = -1, work = -1;
      if (type.kind != 0 && status != vyxStsBadTransformOrder) {
        EXPECT_EQ(type.getSize(order, vyxScaleNone, vyxHintDefault, &spec, &init, &work), status);
        EXPECT_EQ(spec, 64) << type.name << " " << order;
      }
      // An order beyond the Init's own limit is refused before anything is written.
      const bool early = order < 0 || order > type.initLimit;
      checkRefusedInit(early ? Type{type.name, type.getSize, type.init, 0, true} : type, order,
                       early ? vyxStsBadTransformOrder : status);
      // A bad flag keeps its status, and still writes no more.
      if (!early) checkRefusedInit(type, order, vyxStsBadTransformFlag, 3);
    }
  }
}

// Every refused power of two and neighbour of one (nothing written above the longest length, nor
// at INT_MAX), the first refused length above the largest built one on each road, the longest
// length, and 1000 lengths drawn from the refused range's span.
TEST(RefusedInit, EveryRefusedLengthWritesOnlyTheIdentifierWithinTheReportedBytes) {
  std::mt19937 random(69);
  for (const DftType& dft : kDftTypes) {
    const Type& type = dft.type;
    std::vector<int> lengths;
    for (int order = 0; order <= 30; ++order)
      if (query(type, 1 << order) != vyxStsOk) lengths.push_back(1 << order);
    // The size-query sweep's lengths, the neighbours of the powers of two and INT_MAX: above
    // the longest length, a length too long, refused before anything is written.
    for (int order = 1; order <= 30; ++order) {
      for (const int n : {(1 << order) - 1, (1 << order) + 1}) {
        if (n > dft.longest) {
          checkRefusedInit(Type{type.name, type.getSize, type.init, 0, false}, n, vyxStsBadSize);
        } else if (query(type, n) != vyxStsOk) {
          lengths.push_back(n);
        }
      }
    }
    checkRefusedInit(Type{type.name, type.getSize, type.init, 0, false}, INT_MAX, vyxStsBadSize);
    for (const Edge edge : {dft.mixedRadix, dft.chirpZ}) {
      EXPECT_EQ(query(type, edge.largestBuilt), vyxStsOk) << type.name << " " << edge.largestBuilt;
      lengths.push_back(edge.firstRefused);
    }
    lengths.push_back(dft.longest);
    for (const int n : lengths) {
      const VyxStatus status = query(type, n);
      ASSERT_NE(status, vyxStsOk) << type.name << " " << n;
      checkRefusedInit(type, n, status);
      checkRefusedInit(type, n, vyxStsBadTransformFlag, 3);
    }
    std::uniform_int_distribution<int> pick(dft.chirpZ.firstRefused, dft.longest);
    for (int found = 0; found < 1000;) {
      const int n = pick(random);
      const VyxStatus status = query(type, n);
      if (status == vyxStsOk) continue;
      ++found;
      checkRefusedInit(type, n, status);
    }
  }
}

// A bad flag at a length or order that can be built: the identifier and the descriptor are
// written, the first 1120 bytes of the object at most, as transform.h says, which lie within the
// smallest spec that the query reports for a valid flag.
TEST(RefusedInit, ABadFlagWritesTheDescriptorWithinTheReportedSize) {
  constexpr std::size_t kWritten = 1120;
  std::vector<Type> types;
  for (const Type& type : kFftTypes)
    if (type.kind != 0) types.push_back(type);
  for (const DftType& dft : kDftTypes)
    if (dft.type.kind != 0) types.push_back(dft.type);
  for (const Type& type : types) {
    for (const int n : type.fft ? std::vector<int>{0, 4, 11} : std::vector<int>{1, 17, 100, 4097}) {
      int spec = 0, init = 0, work = 0;
      ASSERT_EQ(type.getSize(n, vyxScaleNone, vyxHintDefault, &spec, &init, &work), vyxStsOk);
      ASSERT_GE(static_cast<std::size_t>(spec), 64 + kWritten) << type.name << " " << n;
      // The reported spec exactly, at an address 1 mod 64 or as the size places it.
      FencedBytes memory(static_cast<std::size_t>(spec), Fence::After),
          initBuffer(static_cast<std::size_t>(init), Fence::After);
      Vyx8u* at = memory.data();
      void* object = nullptr;
      EXPECT_EQ(type.init(n, 3, at, initBuffer.data(), &object), vyxStsBadTransformFlag);
      EXPECT_EQ(object, nullptr);
      Vyx8u* rounded = at + (64 - reinterpret_cast<std::uintptr_t>(at) % 64) % 64;
      for (Vyx8u* p = at; p < at + memory.size(); ++p) {
        if (p >= rounded && p < rounded + kWritten) continue;
        ASSERT_EQ(*p, kJunk) << type.name << " " << n << " at " << (p - rounded);
      }
      std::uint32_t kind;
      std::memcpy(&kind, rounded, 4);
      EXPECT_EQ(kind, type.kind);
    }
  }
}

}  // namespace
}  // namespace vyx::test
