// The one backend of each transform type: it turns a committed length into a plan and a
// compute record, and its descriptor compute functions run the transform through that record.
//
// A power-of-two length gets the power-of-two plan of its order, any other length the
// any-length plan of its type. The record is laid right after the arena copy and the plan right
// after the record, at the next multiple of 64 (the plan's sizes hold that slack). In query mode
// the backend only adds the record and the plan's three sizes, each rounded up to 64, to the arena.
#include <bit>
#include <cstdint>

#include "transform/descriptor/dft_types.h"
#include "transform/dft/tables.h"
#include "transform/real/real_dft.h"
#include "transform/real/real_fft.h"

namespace vyx::transform {
namespace {

template <DftType kType>
using Traits = DftTypeTraits<kType>;

// The plan's computes, in the record's slot order.
template <DftType kType>
constexpr typename Traits<kType>::Record fftRecord(const void* plan) {
  using T = typename Traits<kType>::T;
  if constexpr (Traits<kType>::real) {
    return {kType,
            plan,
            nullptr,
            {&realForward<T, Packed::ccs>, &realInverse<T, Packed::ccs>,
             &realForward<T, Packed::pack>, &realInverse<T, Packed::pack>,
             &realForward<T, Packed::perm>, &realInverse<T, Packed::perm>},
            {}};
  } else {
    using Compute = typename Traits<kType>::Compute;
    return {kType,
            plan,
            nullptr,
            {static_cast<Compute>(&fft::fftForward<T>), static_cast<Compute>(&fft::fftInverse<T>)},
            {}};
  }
}

// The record's any-length computes, in slot order.
template <DftType kType>
void setDftComputes(typename Traits<kType>::Record& record) {
  using T = typename Traits<kType>::T;
  using Compute = typename Traits<kType>::AnyCompute;
  for (auto& slot : record.fft) slot = nullptr;
  if constexpr (Traits<kType>::real) {
    record.dft[0] = &realDftForward<T, Packed::ccs>;
    record.dft[1] = &realDftInverse<T, Packed::ccs>;
    record.dft[2] = &realDftForward<T, Packed::pack>;
    record.dft[3] = &realDftInverse<T, Packed::pack>;
    record.dft[4] = &realDftForward<T, Packed::perm>;
    record.dft[5] = &realDftInverse<T, Packed::perm>;
  } else {
    record.dft[0] = static_cast<Compute>(&dft::dftForward<T>);
    record.dft[1] = static_cast<Compute>(&dft::dftInverse<T>);
  }
}

// The any-length plan's size query and initialisation of the type.
template <DftType kType>
VyxStatus anyLengthSizes(std::uint32_t n, std::uint32_t flag, dft::DftSizes* sizes) {
  using T = typename Traits<kType>::T;
  if constexpr (Traits<kType>::real)
    return realDftGetSize<T>(n, flag, 0, sizes);
  else
    return dft::dftGetSize<T>(Traits<kType>::layout, n, flag, 0, sizes);
}
template <DftType kType>
VyxStatus anyLengthInit(std::uint32_t n, std::uint32_t flag, std::uint8_t* plan,
                        std::uint8_t* init) {
  using T = typename Traits<kType>::T;
  if constexpr (Traits<kType>::real)
    return realDftInit<T>(n, flag, 0, plan, init);
  else
    return dft::dftInit<T>(Traits<kType>::layout, n, flag, 0, plan, init);
}

// The descriptor's compute functions: the record's plan compute for the direction (and
// format), the any-length one when the power-of-two one is absent.
template <DftType kType, bool kInverse>
DftStatus descriptorCompute(const DftDescriptor* d, const void* a, const void* b, void* c, void* e,
                            std::uint8_t* work) {
  using T = typename Traits<kType>::T;
  const auto& record = *static_cast<const typename Traits<kType>::Record*>(d->computeRecord);
  int slot = kInverse ? 1 : 0;
  if constexpr (Traits<kType>::real) {
    slot = realSlot(*static_cast<const std::uint64_t*>(c), kInverse);
    if (slot < 0) return kDftInternal;
  }
  const auto call = [&](auto compute, const auto* plan) {
    if constexpr (Traits<kType>::layout == fft::FftType::split)
      return compute(plan, static_cast<const T*>(a), static_cast<const T*>(b), static_cast<T*>(c),
                     static_cast<T*>(e), work);
    else
      return compute(plan, static_cast<const T*>(a), const_cast<T*>(static_cast<const T*>(b)),
                     work);
  };
  VyxStatus status;
  if (record.fft[slot] != nullptr)
    status = call(record.fft[slot], static_cast<const fft::FftPlan<T>*>(record.fftPlan));
  else if (record.dft[slot] != nullptr)
    status = call(record.dft[slot], static_cast<const dft::DftPlan<T>*>(record.dftPlan));
  else
    return kDftInternal;
  return status == vyxStsOk ? kDftOk : dftStatusFromLib(status);
}

template <DftType kType>
DftStatus commit(const DftBackend*, DftDescriptor* d) {
  using T = typename Traits<kType>::T;
  const auto n = static_cast<std::uint32_t>(d->dimensions.entries[0].length);
  std::uint32_t flag = 0;
  dftScalesToFlag(d, &flag);
  const bool anyLength = !std::has_single_bit(n);
  const auto order = static_cast<std::uint32_t>(std::countr_zero(n));  // of a power of two
  DftArena& arena = *d->arena;
  if (arena.mode == ArenaMode::query) {
    arena.spec->take<std::uint8_t>(Traits<kType>::recordBytes, 1);
    fft::FftSizes sizes{};
    VyxStatus status;
    if (anyLength) {
      dft::DftSizes any{};
      status = anyLengthSizes<kType>(n, flag, &any);
      sizes = {any.spec, any.init, any.work};
    } else {
      status = fft::fftGetSize<T>(Traits<kType>::layout, order, flag, &sizes);
    }
    if (status != vyxStsOk) return dftStatusFromLib(status);
    arena.spec->take<std::uint8_t>(round64(sizes.spec), 1);
    arena.init->take<std::uint8_t>(round64(sizes.init), 1);
    arena.work->take<std::uint8_t>(round64(sizes.work), 1);
    return kDftOk;
  }
  auto* record = reinterpret_cast<typename Traits<kType>::Record*>(
      arena.spec->take<std::uint8_t>(Traits<kType>::recordBytes, 1));
  std::uint8_t* planMemory = arena.spec->base + arena.spec->used;
  std::uint8_t* initMemory =
      arena.init->base == nullptr ? nullptr : arena.init->base + arena.init->used;
  *record = fftRecord<kType>(nullptr);
  d->computeRecord = record;
  if (anyLength) {
    setDftComputes<kType>(*record);
    std::uint8_t* aligned = alignUp(planMemory, 64);
    const VyxStatus status = anyLengthInit<kType>(n, flag, aligned, initMemory);
    if (status != vyxStsOk) return dftStatusFromLib(status);
    record->dftPlan = aligned;
  } else {
    fft::FftPlan<T>* plan = nullptr;
    const VyxStatus status =
        fft::fftInit<T>(&plan, Traits<kType>::layout, order, flag, 0, planMemory, initMemory);
    // A failed plan leaves no plan pointer behind: a compute then stops at the plan's check.
    if (status != vyxStsOk) return dftStatusFromLib(status);
    record->fftPlan = plan;
  }
  d->forwardCompute = &descriptorCompute<kType, false>;
  d->backwardCompute = &descriptorCompute<kType, true>;
  d->commitState = kDftCommitted;
  return kDftOk;
}

template <DftType kType>
DftStatus uncommit(const DftBackend* backend, DftDescriptor* d) {
  if (d->committedBackend != backend) return kDftInternal;
  d->forwardCompute = nullptr;
  d->backwardCompute = nullptr;
  d->commitState = kDftUncommitted;
  if constexpr (Traits<kType>::real) d->computeRecord = nullptr;
  return kDftOk;
}

template <DftType kType>
inline constexpr DftBackend kBackend = {&commit<kType>, &uncommit<kType>};

}  // namespace

const DftBackend* const kDftBackendLists[6][2] = {
    {&kBackend<DftType::complexSplit32>, nullptr}, {&kBackend<DftType::complex32>, nullptr},
    {&kBackend<DftType::complexSplit64>, nullptr}, {&kBackend<DftType::complex64>, nullptr},
    {&kBackend<DftType::real32>, nullptr},         {&kBackend<DftType::real64>, nullptr},
};

}  // namespace vyx::transform
