// The transform descriptor on its own: creation, sizes, commit, its backends' records and
// compute functions, and the settings methods that no export reaches.
#include "transform/descriptor/descriptor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "transform/descriptor/dft_types.h"

namespace vyx::transform {
namespace {

// Exercises the transform descriptor below the public exports: its layout in memory, its reported
// sizes, its commit and its method table. Sizes come from query; Built then runs the full sequence
// of query, dftInit, scales and commit, and hands the tests a descriptor ready for use. Most tests
// then look at the commit state, the compute record and the compute pointers, which a commit sets
// and a changed setting clears. The expected offsets and sizes are literal, so a change to a
// record's size or to the order of the parts shows up here.
struct Counts {
  std::uint64_t spec = 0, init = 0, work = 0;
};

// Asks for a transform of one dimension; length is passed by address because the function takes an
// array of lengths.
DftStatus query(DftType type, std::uint64_t length, double forward, double backward, Counts* c) {
  return dftGetSize(type, 1, &length, 0, forward, backward, &c->spec, &c->init, &c->work);
}

// A descriptor built as the public objects build it: in 64-byte aligned memory plus 16.
struct Built {
  std::vector<std::uint8_t> spec, init;
  // Points into spec, so a copied Built would still refer to the buffer of the object it was
  // copied from.
  DftDescriptor* d = nullptr;
  // Kept rather than asserted, so that each test decides how to treat a failed commit.
  DftStatus status;
  Built(DftType type, std::uint64_t length, double forward = 1.0, double backward = 1.0) {
    Counts c;
    EXPECT_EQ(query(type, length, forward, backward, &c), kDftOk);
    // Reaching the start below costs 16 bytes plus at most 63 of padding, which the extra 128
    // covers.
    spec.resize(c.spec + 128);
    init.resize(c.init + 64);
    // The padding lifts the address to a multiple of 64 and 16 is added on top. An address 48 past
    // such a multiple gets 16 of padding; one already on it gets none, because the outer mask
    // turns 64 into 0.
    std::uint8_t* start =
        spec.data() + 16 + ((64 - (reinterpret_cast<std::uintptr_t>(spec.data()) & 63)) & 63);
    EXPECT_EQ(dftInit(type, 1, &length, 0, start, init.data()), kDftOk);
    d = reinterpret_cast<DftDescriptor*>(start);
    // dftInit takes no scales, so they are stored here, and before the commit, which reads them
    // when it builds the plan.
    d->forwardScale = forward;
    d->backwardScale = backward;
    status = d->methods->commit(d);
  }
};

TEST(Descriptor, CreationLaysTheRecordsAndCountsTheSameBytes) {
  MemoryCursor spec, init, work;
  // In query mode the cursors have no memory behind them and only add up bytes, so the records
  // themselves must come from the caller, as local, dimensions and batch do here.
  DftArena counting{&spec, &init, &work, ArenaMode::query};
  DftDescriptor local{};
  DftDimension dimensions[3] = {};
  DftBatch batch{};
  local.dimensions.entries = dimensions;
  local.batch.entries = &batch;
  DftDescriptor* d = &local;
  const std::uint64_t lengths[3] = {4, 5, 6};
  ASSERT_EQ(dftCreate(&d, kDftSingle, kDftComplex, 3, lengths, &counting), kDftOk);
  // Counting leaves the caller's pointer alone, whereas building over memory below sets it.
  EXPECT_EQ(d, &local);
  EXPECT_EQ(spec.used, 832 + 128 + 64);  // three entries round up to 128 bytes, the batch to 64
  for (int i = 0; i < 3; ++i) EXPECT_EQ(dimensions[i].length, lengths[i]);
  // Default strides are the products of the earlier lengths: 1, then 4, then 4 x 5 = 20.
  EXPECT_EQ(dimensions[1].inputStride, 4u);
  EXPECT_EQ(dimensions[2].outputStride, 20u);
  EXPECT_EQ(batch.count, 1u);
  EXPECT_EQ(local.magic, kDftMagic);
  EXPECT_EQ(local.commitState, kDftUncommitted);
  EXPECT_EQ(local.forwardScale, 1.0);
  EXPECT_EQ(local.forwardCompute, nullptr);

  // Over memory: the descriptor at the cursor, its arrays in the next 128 bytes.
  alignas(64) static std::uint8_t memory[1024];
  MemoryCursor over{memory};
  DftArena building{&over, &init, &work, ArenaMode::init};
  DftDescriptor* made = nullptr;
  // With one dimension the entries take 64 bytes, so the batch record starts at 832 + 64 = 896.
  ASSERT_EQ(dftCreateOfType(DftType::real64, &made, 16, &building), kDftOk);
  EXPECT_EQ(reinterpret_cast<std::uint8_t*>(made), memory);
  EXPECT_EQ(reinterpret_cast<std::uint8_t*>(made->dimensions.entries), memory + 832);
  EXPECT_EQ(reinterpret_cast<std::uint8_t*>(made->batch.entries), memory + 896);
  EXPECT_EQ(made->dimensions.entries[0].inputStride, 1u);
  EXPECT_EQ(made->backendList, kDftBackendLists[5]);
  // Without memory in init mode, or without entries to count into, creation fails.
  MemoryCursor none;
  DftArena empty{&none, &init, &work, ArenaMode::init};
  EXPECT_EQ(dftCreateOfType(DftType::complex32, &made, 16, &empty), kDftNoMemory);
  // Its entry pointers are null, so counting has nowhere to write the dimension and the batch.
  DftDescriptor bare{};
  d = &bare;
  EXPECT_EQ(dftCreateOfType(DftType::complex32, &d, 16, &counting), kDftNoMemory);
  // A null descriptor must be accepted and ignored.
  dftRelease(nullptr);
}

TEST(Descriptor, SizesAreTheRecordsPlusThePlan) {
  Counts c;
  ASSERT_EQ(query(DftType::complex32, 256, 1.0, 0.5, &c), kDftOk);
  EXPECT_EQ(c.spec, 3904u);
  EXPECT_EQ(c.init, 0u);
  EXPECT_EQ(c.work, 2112u);
  ASSERT_EQ(query(DftType::complexSplit32, 2048, 0.5, 0.5, &c), kDftOk);
  EXPECT_EQ(c.spec, 20032u);
  EXPECT_EQ(c.init, 2176u);
  EXPECT_EQ(c.work, 16448u);
  Counts real;
  ASSERT_EQ(query(DftType::real32, 256, 1.0, 1.0, &real), kDftOk);
  fft::FftSizes plan{};
  // The two eights differ in meaning: 256 points have order 8, and a pair of unit scales has flag
  // 8.
  ASSERT_EQ(fft::fftGetSize<float>(fft::FftType::real, 8, 8, &plan), vyxStsOk);
  EXPECT_EQ(real.spec, 832u + 64 + 64 + 192 + 128 + static_cast<std::uint64_t>(plan.spec));
  // A pair that names no flag reaches the plan as flag 0.
  EXPECT_EQ(query(DftType::complex32, 256, 0.5, 0.25, &c), kDftInternal);
  // Any other length adds the any-length plan's sizes.
  ASSERT_EQ(query(DftType::complex64, 1000, 1.0, 1.0, &c), kDftOk);
  dft::DftSizes any{};
  ASSERT_EQ(dft::dftGetSize<double>(fft::FftType::interleaved, 1000, 8, 0, &any), vyxStsOk);
  // The last fixed part is 64 bytes here and 128 in the power-of-two case above.
  EXPECT_EQ(c.spec, 832u + 64 + 64 + 192 + 64 + static_cast<std::uint64_t>(any.spec));
  EXPECT_EQ(c.init, static_cast<std::uint64_t>(any.init));
  EXPECT_EQ(c.work, static_cast<std::uint64_t>(any.work));
  EXPECT_EQ(query(DftType::real64, 1000, 1.0, 1.0, &c), kDftOk);
}

TEST(Descriptor, ScalePairsNameTheirFlags) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Row {
    double forward, backward;
    bool named;
    std::uint32_t flag;
  };
  // Flag 1 marks a forward scale alone, 2 a backward scale alone, 4 one scale shared by both and 8
  // no scaling. Two different scales have no flag. NaN counts as a scale other than one, but two
  // NaNs do not compare equal, so that pair is not shared either.
  const Row rows[] = {{0.5, 1.0, true, 1}, {1.0, 0.5, true, 2},   {0.5, 0.5, true, 4},
                      {1.0, 1.0, true, 8}, {0.5, 0.25, false, 0}, {nan, 1.0, true, 1},
                      {1.0, nan, true, 2}, {nan, nan, false, 0},  {0.0625, 0.0625, true, 4}};
  for (const Row& row : rows) {
    DftDescriptor d{};
    d.forwardScale = row.forward;
    d.backwardScale = row.backward;
    // Starts at 0 because the rows without a name expect 0 afterwards.
    std::uint32_t flag = 0;
    EXPECT_EQ(dftScalesToFlag(&d, &flag), row.named) << row.forward << " " << row.backward;
    EXPECT_EQ(flag, row.flag);
    // The flag pointer is optional; the answer must not depend on it.
    EXPECT_EQ(dftScalesToFlag(&d, nullptr), row.named);
  }
}

TEST(Descriptor, StatusesTranslateBothWays) {
  EXPECT_EQ(dftStatusFromLib(vyxStsOk), kDftOk);
  EXPECT_EQ(dftStatusFromLib(vyxStsNullPointer), kDftBadArgument);
  EXPECT_EQ(dftStatusFromLib(vyxStsNoWorkMemory), kDftNoMemory);
  EXPECT_EQ(dftStatusFromLib(vyxStsBadTransformOrder), kDftInternal);
  EXPECT_EQ(dftStatusFromLib(vyxStsBadTransformFlag), kDftInternal);
  // The mapping cannot be undone: codes 1, 3 and 5 give the same status, and so do 0, 100 and 102.
  const std::pair<std::uint32_t, VyxStatus> codes[] = {{0, vyxStsOk},
                                                       {1, vyxStsNullPointer},
                                                       {2, vyxStsWrongObject},
                                                       {3, vyxStsNullPointer},
                                                       {4, vyxStsGeneralFailure},
                                                       {5, vyxStsNullPointer},
                                                       {7, vyxStsGeneralFailure},
                                                       {100, vyxStsOk},
                                                       {102, vyxStsOk},
                                                       {103, vyxStsGeneralFailure}};
  for (const auto& [code, status] : codes) EXPECT_EQ(dftStatusToLib(code), status) << code;
}

TEST(Descriptor, CommitLaysTheRecordAfterTheArenaCopy) {
  Built b(DftType::complex32, 1024, 1.0 / 1024, 1.0);
  ASSERT_EQ(b.status, kDftOk);
  EXPECT_EQ(b.d->commitState, kDftCommitted);
  EXPECT_EQ(b.d->committedLength, 1024u);
  EXPECT_EQ(b.d->committedThreads, 1u);
  EXPECT_EQ(b.d->committedBackend, kDftBackendLists[1][0]);
  // 1152 is 832 + 64 + 64 + 192, the fixed parts that SizesAreTheRecordsPlusThePlan adds up ahead
  // of the plan's own.
  EXPECT_EQ(static_cast<std::uint8_t*>(b.d->computeRecord),
            reinterpret_cast<std::uint8_t*>(b.d) + 1152);
  const auto& record = *static_cast<DftTypeTraits<DftType::complex32>::Record*>(b.d->computeRecord);
  EXPECT_EQ(record.kind, DftType::complex32);
  // A power-of-two length fills the fft slot and leaves the dft slot null.
  EXPECT_NE(record.fft[0], nullptr);
  EXPECT_EQ(record.dft[0], nullptr);
  const auto* plan = static_cast<const fft::FftPlan<float>*>(record.fftPlan);
  EXPECT_EQ(plan->forwardScaled, 1u);
  // 1/1024 is a power of two, so the float comparison is exact.
  EXPECT_EQ(plan->scale, 1.0f / 1024);

  // A backend that declines is reported as a bad argument; an empty list commits nothing.
  static const DftBackend declining = {
      [](const DftBackend*, DftDescriptor*) { return kDftDeclined; }, nullptr};
  // Backend lists end with a null pointer, so the list that holds nothing else is the empty one.
  const DftBackend* const declined[] = {&declining, nullptr};
  b.d->backendList = declined;
  EXPECT_EQ(dftCommit(b.d), kDftBadArgument);
  const DftBackend* const empty[] = {nullptr};
  b.d->backendList = empty;
  EXPECT_EQ(dftCommit(b.d), kDftOk);
}

// A failed plan leaves the record without a plan and the descriptor uncommitted.
TEST(Descriptor, FailedPlansLeaveNoPlanBehind) {
  Built b(DftType::real32, 2048);
  ASSERT_EQ(b.status, kDftOk);
  const std::uint64_t length = std::uint64_t{1} << 11;
  std::uint8_t* start = reinterpret_cast<std::uint8_t*>(b.d);
  // Starts over in the same memory, this time without an init buffer. The call still succeeds; the
  // lack shows only when commit builds the plan.
  ASSERT_EQ(dftInit(DftType::real32, 1, &length, 0, start, nullptr), kDftOk);
  EXPECT_EQ(b.d->methods->commit(b.d), kDftBadArgument);  // the plan needs its init buffer
  EXPECT_EQ(b.d->commitState, kDftUncommitted);
  EXPECT_EQ(b.d->forwardCompute, nullptr);
  // The record can be reached even after the failed commit, and its kind is already filled in.
  const auto& record = *static_cast<DftTypeTraits<DftType::real32>::Record*>(b.d->computeRecord);
  EXPECT_EQ(record.fftPlan, nullptr);
  EXPECT_EQ(record.kind, DftType::real32);
}

// The descriptor's own compute functions take the same plans through the record.
TEST(Descriptor, ComputeFunctionsRunTheRecordedPlans) {
  Built c(DftType::complex64, 8);
  ASSERT_EQ(c.status, kDftOk);
  double x[16] = {1}, y[16] = {};
  // Eight points run without a work buffer; the 4096 points at the end of this test do not.
  ASSERT_EQ(c.d->forwardCompute(c.d, x, y, nullptr, nullptr, nullptr), kDftOk);
  for (int k = 0; k < 8; ++k) EXPECT_EQ(y[2 * k], 1.0) << k;
  Built r(DftType::real32, 8, 1.0, 0.125);
  ASSERT_EQ(r.status, kDftOk);
  // Ten floats hold the 8 / 2 + 1 = 5 complex bins of eight real samples.
  float samples[10] = {1, 0, 0, 0, 0, 0, 0, 0}, spectrum[10] = {}, back[10] = {};
  std::uint64_t format = kDftFormatCcs;
  ASSERT_EQ(r.d->forwardCompute(r.d, samples, spectrum, &format, nullptr, nullptr), kDftOk);
  for (int k = 0; k <= 4; ++k) EXPECT_EQ(spectrum[2 * k], 1.0f) << k;
  format = kDftFormatPerm;
  // The spectrum of an impulse in eight floats: the real bins 0 and 4 first, then bins 1 to 3 as
  // pairs. The imaginary parts of bins 0 and 4 are zero for real data and are not stored.
  float perm[8] = {1, 1, 1, 0, 1, 0, 1, 0};
  ASSERT_EQ(r.d->backwardCompute(r.d, perm, back, &format, nullptr, nullptr), kDftOk);
  // Eight bins of 1 add up to 8, and the backward scale 0.125 brings that back to 1.
  EXPECT_EQ(back[0], 1.0f);
  format = 57;
  // A format the function does not know is refused, not treated as a default.
  EXPECT_EQ(r.d->backwardCompute(r.d, perm, back, &format, nullptr, nullptr), kDftInternal);
  Built big(DftType::complex32, 4096);
  std::vector<float> in(8192), out(8192);
  EXPECT_EQ(big.d->forwardCompute(big.d, in.data(), out.data(), nullptr, nullptr, nullptr),
            kDftBadArgument);  // the plan needs a work buffer
}

TEST(Descriptor, SettingsMethods) {
  Built b(DftType::complexSplit32, 64);
  ASSERT_EQ(b.status, kDftOk);
  DftDescriptor* d = b.d;
  const DftMethodTable& m = *d->methods;
  // Nines mark the slots, so a getter that writes nothing cannot pass.
  std::uint64_t values[2] = {9, 9};
  EXPECT_EQ(m.getLengths(d, values), kDftOk);
  EXPECT_EQ(values[0], 64u);
  EXPECT_EQ(m.getInputStrides(d, values), kDftOk);
  // Entry 0 is the offset and entry 1 the stride of the first dimension, so one dimension needs
  // two values.
  EXPECT_EQ(values[0], 0u);
  EXPECT_EQ(values[1], 1u);
  EXPECT_EQ(m.getDimension(d, values), kDftOk);
  EXPECT_EQ(values[0], 1u);

  char name[20];
  std::memset(name, 'x', sizeof name);
  EXPECT_EQ(m.setName(d, "abcd", 4, '\0'), kDftOk);
  EXPECT_EQ(m.getName(d, name, 20), kDftOk);
  // Ten bytes come back, padded with zeros, however large the caller's buffer is; the x at index
  // 10 proves that the rest is untouched.
  EXPECT_EQ(std::memcmp(name, "abcd\0\0\0\0\0\0", 10), 0);
  EXPECT_EQ(name[10], 'x');

  double scale = 0;
  // Selectors 4 and 5 name the two scales, and 6 is out of range for the getter and the setter
  // alike.
  EXPECT_EQ(m.getScale(d, &scale, 6), kDftBadArgument);
  EXPECT_EQ(m.setScale(d, 1.0, 4), kDftOk);  // the same value keeps the commit
  EXPECT_EQ(d->commitState, kDftCommitted);
  EXPECT_EQ(m.setScale(d, 0.5, 5), kDftOk);
  // A changed scale makes the plan stale, so the state and the compute pointers are reset until
  // the next commit.
  EXPECT_EQ(d->commitState, kDftUncommitted);
  EXPECT_EQ(d->forwardCompute, nullptr);
  EXPECT_EQ(m.getScale(d, &scale, 5), kDftOk);
  EXPECT_EQ(scale, 0.5);
  EXPECT_EQ(m.setScale(d, 0.5, 6), kDftBadArgument);
  EXPECT_EQ(m.commit(d), kDftOk);

  EXPECT_EQ(m.setTransformCount(d, 0), kDftBadArgument);
  EXPECT_EQ(m.getTransformCount(d, values), kDftOk);
  // The refused zero must leave the earlier count in place.
  EXPECT_EQ(values[0], 1u);
  EXPECT_EQ(m.setInputDistance(d, 7), kDftOk);
  EXPECT_EQ(m.setOutputDistance(d, 8), kDftOk);
  EXPECT_EQ(m.getInputDistance(d, values), kDftOk);
  EXPECT_EQ(m.getOutputDistance(d, values + 1), kDftOk);
  // Folding both into one number also catches a swap: 7 and 8 give 78, exchanged they would give
  // 87.
  EXPECT_EQ(values[0] * 10 + values[1], 78u);
  // Unlike scales and strides, the distances leave the commit standing.
  EXPECT_EQ(d->commitState, kDftCommitted);

  std::int64_t threads = 0;
  EXPECT_EQ(m.getThreadCount(d, &threads), kDftOk);
  EXPECT_EQ(threads, 1);
  EXPECT_EQ(m.setThreadCount(d, -1), kDftBadArgument);
  EXPECT_EQ(m.setThreadCount(d, 3), kDftOk);

  const std::uint64_t strides[2] = {2, 5};
  EXPECT_EQ(m.setOutputStrides(d, strides), kDftOk);
  EXPECT_EQ(d->commitState, kDftUncommitted);
  EXPECT_EQ(m.getOutputStrides(d, values), kDftOk);
  EXPECT_EQ(values[1], 5u);
  EXPECT_EQ(m.getThreadCount(d, &threads), kDftOk);
  // The thread count survives the uncommit that the new strides caused.
  EXPECT_EQ(threads, 3);
  EXPECT_EQ(m.setInputStrides(d, strides), kDftOk);
  // The first of the two stride values is kept as the offset, here 2.
  EXPECT_EQ(d->inputOffset, 2u);
  EXPECT_EQ(m.none, nullptr);

  // Uncommit refuses a descriptor of another backend; release detaches the arrays.
  EXPECT_EQ(m.commit(d), kDftOk);
  EXPECT_EQ(kDftBackendLists[0][0]->uncommit(kDftBackendLists[1][0], d), kDftInternal);
  // The refusal must not disturb the existing commit.
  EXPECT_EQ(d->commitState, kDftCommitted);
  d->release(d);
  // The descriptor itself lies in the vectors of Built, so its fields can still be read after
  // release.
  EXPECT_EQ(d->commitState, kDftUncommitted);
  EXPECT_EQ(d->dimensions.entries, nullptr);
  EXPECT_EQ(d->committedBackend, nullptr);
  EXPECT_EQ(d->services[5](1), 32768u);
  EXPECT_EQ(d->services[5](2), 1u);
}

}  // namespace
}  // namespace vyx::transform
