// The descriptor's settings methods (strides, lengths, name, scales, batch, threads) and the
// method table that every descriptor points at. The library itself calls only the commit; the
// others serve code that holds a descriptor directly. Only the stride setters and a changing
// scale decommit.
#include <algorithm>
#include <cstring>

#include "transform/descriptor/descriptor.h"

namespace vyx::transform {

DftStatus dftGetInputStrides(DftDescriptor* d, std::uint64_t* strides) {
  strides[0] = d->inputOffset;
  for (std::uint32_t i = 0; i < d->dimension; ++i)
    strides[1 + i] = d->dimensions.entries[i].inputStride;
  return kDftOk;
}
DftStatus dftGetOutputStrides(DftDescriptor* d, std::uint64_t* strides) {
  strides[0] = d->outputOffset;
  for (std::uint32_t i = 0; i < d->dimension; ++i)
    strides[1 + i] = d->dimensions.entries[i].outputStride;
  return kDftOk;
}
DftStatus dftSetInputStrides(DftDescriptor* d, const std::uint64_t* strides) {
  d->decommit(d);
  d->inputOffset = strides[0];
  for (std::uint32_t i = 0; i < d->dimension; ++i)
    d->dimensions.entries[i].inputStride = strides[1 + i];
  return kDftOk;
}
DftStatus dftSetOutputStrides(DftDescriptor* d, const std::uint64_t* strides) {
  d->decommit(d);
  d->outputOffset = strides[0];
  for (std::uint32_t i = 0; i < d->dimension; ++i)
    d->dimensions.entries[i].outputStride = strides[1 + i];
  return kDftOk;
}
DftStatus dftGetLengths(DftDescriptor* d, std::uint64_t* lengths) {
  for (std::uint32_t i = 0; i < d->dimension; ++i) lengths[i] = d->dimensions.entries[i].length;
  return kDftOk;
}
DftStatus dftGetName(DftDescriptor* d, char* name, std::uint64_t count) {
  std::memcpy(name, d->name, std::min<std::uint64_t>(count, sizeof d->name));
  return kDftOk;
}
DftStatus dftSetName(DftDescriptor* d, const char* name, std::uint64_t count, char fill) {
  const std::uint64_t copied = std::min<std::uint64_t>(count, sizeof d->name);
  std::memcpy(d->name, name, copied);
  std::memset(d->name + copied, fill, sizeof d->name - copied);
  return kDftOk;
}

namespace {

// The scale a parameter code names: 4 the forward, 5 the backward one.
double* scaleOf(DftDescriptor* d, std::int32_t code) {
  if (code == 4) return &d->forwardScale;
  if (code == 5) return &d->backwardScale;
  return nullptr;
}

}  // namespace

DftStatus dftGetScale(DftDescriptor* d, double* value, std::int32_t code) {
  const double* scale = scaleOf(d, code);
  if (scale == nullptr) return kDftBadArgument;
  *value = *scale;
  return kDftOk;
}
DftStatus dftSetScale(DftDescriptor* d, double value, std::int32_t code) {
  double* scale = scaleOf(d, code);
  if (scale == nullptr) return kDftBadArgument;
  if (!(value == *scale)) d->decommit(d);  // a NaN on either side differs
  *scale = value;
  return kDftOk;
}
DftStatus dftGetInputDistance(DftDescriptor* d, std::uint64_t* value) {
  *value = d->batch.entries[0].inputDistance;
  return kDftOk;
}
DftStatus dftGetOutputDistance(DftDescriptor* d, std::uint64_t* value) {
  *value = d->batch.entries[0].outputDistance;
  return kDftOk;
}
DftStatus dftGetTransformCount(DftDescriptor* d, std::uint64_t* value) {
  *value = d->batch.entries[0].count;
  return kDftOk;
}
DftStatus dftSetInputDistance(DftDescriptor* d, std::uint64_t value) {
  d->batch.entries[0].inputDistance = value;
  return kDftOk;
}
DftStatus dftSetOutputDistance(DftDescriptor* d, std::uint64_t value) {
  d->batch.entries[0].outputDistance = value;
  return kDftOk;
}
DftStatus dftSetTransformCount(DftDescriptor* d, std::uint64_t value) {
  if (value == 0) return kDftBadArgument;
  d->batch.entries[0].count = value;
  return kDftOk;
}

// No thread-limit or single-thread service is installed: the limit is the committed figure and
// no descriptor is held to one thread.
DftStatus dftGetThreadCount(DftDescriptor* d, std::int64_t* value) {
  *value = d->commitState == kDftCommitted ? d->committedThreads : d->threadCount;
  return kDftOk;
}
DftStatus dftSetThreadCount(DftDescriptor* d, std::int64_t value) {
  if (value < 0) return kDftBadArgument;
  d->threadCount = static_cast<std::uint32_t>(value);
  return kDftOk;
}
DftStatus dftGetDimension(DftDescriptor* d, std::uint64_t* value) {
  *value = d->dimension;
  return kDftOk;
}

namespace {

// 32768 for request 1, 1 for any other: the one service the library installs.
std::uint64_t serviceQuery(std::uint64_t request) { return request == 1 ? 32768 : 1; }

}  // namespace

constexpr DftMethodTable kDftMethods = {
    &dftCommit,
    &dftCommit,
    &dftGetInputStrides,
    &dftGetOutputStrides,
    &dftSetInputStrides,
    &dftSetOutputStrides,
    &dftGetLengths,
    &dftGetName,
    &dftSetName,
    &dftGetScale,
    &dftSetScale,
    nullptr,
    &dftGetInputDistance,
    &dftGetOutputDistance,
    &dftGetTransformCount,
    &dftSetInputDistance,
    &dftSetOutputDistance,
    &dftSetTransformCount,
    &dftGetThreadCount,
    &dftSetThreadCount,
    &dftGetDimension,
};

constinit DftService dftServices[13] = {nullptr, nullptr, nullptr, nullptr, nullptr, &serviceQuery};

}  // namespace vyx::transform
