/*
 * Builds a valid argument list for one exported function from its row in the export table, with
 * fenced memory behind its arrays and objects. shapeOf turns each parameter's type and name into a
 * role, and the constructor picks a value or allocates a region by that role. Where a parameter is
 * a spec or state, buildObject sets up the matching Init as a CallSetup of its own, runs it and
 * takes over its regions. A region keeps a snapshot of its bytes: restore returns to it, changed
 * and writtenAroundTheirMemory compare with it, so code that alters a region on purpose must
 * refresh it.
 */
#include "sweep/call_setup.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>

#include "sweep/export_table.h"

namespace vyx::sweep {
namespace {

// Exact names only. A match makes an int parameter a Role::Length rather than a Role::Integer, and
// gives it kShortLength in validInteger unless a more specific rule there comes first.
bool isLengthName(std::string_view name) {
  static const char* const kLengths[] = {
      "len",        "srcLen",      "dstLen",    "lenDst",      "length",     "len1",
      "len2",       "src1Len",     "src2Len",   "tapsLen",     "numIters",   "maskSize",
      "patternLen", "patternSize", "nzTapsLen", "nzTapsLen1",  "nzTapsLen2", "tblLen",
      "lenLow",     "lenHigh",     "numBq",     "numChannels", "height"};
  for (const char* length : kLengths) {
    if (name == length) return true;
  }
  return false;
}

// Strips one leading const and all trailing stars and spaces, so "const Vyx32fc*" gives "Vyx32fc".
// The result is the key for the type tables below.
std::string baseOf(std::string_view type) {
  std::string base(type);
  if (base.rfind("const ", 0) == 0) base.erase(0, 6);
  while (!base.empty() && (base.back() == '*' || base.back() == ' ')) base.pop_back();
  return base;
}

// bytes counts a whole element, both parts of a complex one: Vyx16sc has 4. Code that works on
// single parts halves it.
struct ElementType {
  const char* name;
  std::size_t bytes;
  bool isFloat;
};

constexpr ElementType kElementTypes[] = {
    {"Vyx8u", 1, false},        {"Vyx8s", 1, false},    {"Vyx16u", 2, false},
    {"Vyx16s", 2, false},       {"Vyx16f", 2, true},    {"Vyx24u", 3, false},
    {"Vyx24s", 3, false},       {"Vyx32u", 4, false},   {"Vyx32s", 4, false},
    {"Vyx32f", 4, true},        {"Vyx64u", 8, false},   {"Vyx64s", 8, false},
    {"Vyx64f", 8, true},        {"Vyx8sc", 2, false},   {"Vyx16sc", 4, false},
    {"Vyx16fc", 4, true},       {"Vyx32sc", 8, false},  {"Vyx32fc", 8, true},
    {"Vyx64sc", 16, false},     {"Vyx64fc", 16, true},  {"int", 4, false},
    {"unsigned int", 4, false}, {"VyxLen64", 8, false}, {"float", 4, true},
    {"double", 8, true},        {"void", 1, false}};

// Null for specs, states and enumerations; shapeOf then counts one byte per element.
const ElementType* elementType(std::string_view base) {
  for (const ElementType& type : kElementTypes) {
    if (base == type.name) return &type;
  }
  return nullptr;
}

// Enumeration names pass this test too, so shapeOf asks it only about types behind a pointer and
// sends values to isEnumeration.
bool isObjectType(std::string_view base) {
  return base.rfind("Vyxs", 0) == 0 && base != "VyxsLibVersion" && !elementType(base);
}

bool isEnumeration(std::string_view base) {
  static const char* const kEnumerations[] = {
      "VyxsDataType",      "VyxsRoundMode",  "VyxsTransformFlag", "VyxsAlgHint",
      "VyxsComputeMethod", "VyxsIIRGenType", "VyxsWindowType",    "VyxsZeroCrossingType"};
  for (const char* enumeration : kEnumerations) {
    if (base == enumeration) return true;
  }
  return false;
}

bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// A valid call's values that differ from the defaults below, by export (a prefix of the name)
// and parameter.
struct Override {
  const char* exportPrefix;
  const char* parameter;
  // A double holds the small integers and enumerators of the table exactly; validInteger casts
  // them back.
  double value;
};

constexpr Override kOverrides[] = {
    {"vyxsFFT", "order", 3},
    {"vyxsDFT", "flag", vyxScaleNone},
    {"vyxsFFT", "flag", vyxScaleNone},
    // Small enough for the long calls too: alpha (len - 1) / 2 at most 38 in single precision.
    {"vyxsWinKaiser", "alpha", 0.07},
    {"vyxsSortRadixIndexGetBufferSize_L", "dataType", vyxDataType64s},
    {"vyxsResamplePolyphase", "alpha", 8},
    {"vyxsFIRMR", "upFactor", 2},
    {"vyxsFIRMR", "downFactor", 3},
    {"vyxsIIRSparse", "order1", 4},
    {"vyxsIIRSparse", "order2", 4},
    {"vyxsFIRSparse", "order", 4},
    {"vyxsFIRGen", "tapsLen", 8},
    {"vyxsIIRGen", "order", 2},
};

// The export matches by prefix, the parameter by its whole name. The first matching entry wins, so
// a narrower prefix has to stand before a wider one for the same parameter.
const Override* overrideOf(const ExportRow& row, std::string_view name) {
  const std::string_view exported = row.name;
  for (const Override& entry : kOverrides) {
    if (exported.rfind(entry.exportPrefix, 0) == 0 && name == entry.parameter) return &entry;
  }
  return nullptr;
}

}  // namespace

// The number of stars decides first, then the base type, and the name only where the type leaves a
// choice. The order of the tests matters: whatever no earlier test claims ends as Role::Constant,
// a single element passed by value.
Shape shapeOf(const ExportRow& row, const Parameter& parameter) {
  const std::string_view type = parameter.type;
  const std::string_view name = parameter.name;
  const std::string base = baseOf(type);
  const ElementType* element = elementType(base);
  const std::size_t bytes = element ? element->bytes : 1;
  const bool isFloat = element && element->isFloat;
  const auto stars = std::count(type.begin(), type.end(), '*');
  if (stars == 2) {
    if (!isObjectType(base)) return {Role::Rows, base, bytes, isFloat};
    // An Init with a pointer to an object pointer stores the object's address there; any other
    // call reads a table of objects, one per channel.
    return {contains(row.name, "Init") ? Role::ObjectSlot : Role::ObjectRows, base, 1, false};
  }
  if (stars == 1) {
    if (base == "void") return {Role::Address, base, 1, false};
    if (isObjectType(base)) return {Role::Object, base, 1, false};
    return {Role::Array, base, bytes, isFloat};
  }
  if (base == "VyxLen64") return {Role::Length64, base, 8, false};
  // A Vyx32u is a count only under the name len; under other names it falls through to Constant.
  if (base == "unsigned int" || (base == "Vyx32u" && name == "len")) {
    return {name == "seed" ? Role::Integer : Role::Unsigned, base, 4, false};
  }
  // Vyx32s and Vyx64s are also sample types, so by value they count as integers only where the
  // name speaks of a stride, an index or a bound.
  if (base == "int" || isEnumeration(base) ||
      ((base == "Vyx32s" || base == "Vyx64s") &&
       (contains(name, "Stride") || contains(name, "Index") || contains(name, "Bound")))) {
    return {isLengthName(name) ? Role::Length : Role::Integer, base, 4, false};
  }
  if (base == "float" || base == "double" || base == "Vyx32f" || base == "Vyx64f") {
    return {Role::Real, base, bytes, true};
  }
  return {Role::Constant, base, bytes, isFloat};
}

// The alignment of one scalar: a complex element needs only that of its parts, so Vyx32fc gives 4
// of its 8 bytes, and the packed 24-bit types may lie at any address.
std::size_t alignmentOf(const Shape& shape) {
  if (shape.base == "Vyx24u" || shape.base == "Vyx24s") return 1;
  if (shape.base.back() == 'c') return shape.elementBytes / 2;
  return shape.elementBytes;
}

const ExportRow* findExport(std::string_view name) {
  // Built once, on the first call. The keys are views of the names in kExports and the values
  // point at its rows, so the table must outlive the map.
  static const std::map<std::string_view, const ExportRow*> byName = [] {
    std::map<std::string_view, const ExportRow*> rows;
    for (const ExportRow& row : kExports) rows.emplace(row.name, &row);
    return rows;
  }();
  const auto found = byName.find(name);
  return found == byName.end() ? nullptr : found->second;
}

// Finds the Init by name alone: VyxsFIRState_32f loses its first four letters, State becomes Init,
// and vyxsFIRInit_32f is looked up. Null if the kind contains neither word or the table has no
// such export. The kind must have at least four characters, or substr throws.
const ExportRow* initOf(std::string_view kind) {
  std::string name(kind.substr(4));
  for (const char* word : {"Spec", "State"}) {
    const auto at = name.find(word);
    if (at != std::string::npos) {
      name.replace(at, std::strlen(word), "Init");
      return findExport("vyxs" + name);
    }
  }
  return nullptr;
}

// Overrides come first, then rules by name from specific to general. The tap, mask, channel and
// pattern lengths must stand before the isLengthName test, which would otherwise give them
// kShortLength.
std::int64_t validInteger(const ExportRow& row, std::string_view name) {
  if (const Override* entry = overrideOf(row, name)) return static_cast<std::int64_t>(entry->value);
  const std::string_view exported = row.name;
  if (name == "tapsLen" || name == "nzTapsLen" || name == "nzTapsLen1" || name == "nzTapsLen2" ||
      name == "lenLow" || name == "lenHigh")
    return 4;
  if (name == "maskSize") return 3;
  if (name == "numBq" || name == "numChannels") return 1;
  if (name == "height") return 2;
  if (name == "patternLen" || name == "patternSize") return 4;
  if (name == "tblLen") return 16;
  if (isLengthName(name)) return kShortLength;
  // An export with IIR in its name gets order 2, any other 3, unless kOverrides has an entry for
  // it.
  if (name == "order") return contains(exported, "IIR") ? 2 : 3;
  if (name == "flag") return contains(exported, "FT") ? vyxScaleNone : 0;
  if (name == "factor" || name == "upFactor" || name == "inRate") return 2;
  if (name == "downFactor" || name == "outRate") return 3;
  if (name == "dataType" || name == "tapsType") {
    // Taken from the export's name; one that names neither 64f nor 32fc gets the single-precision
    // type.
    if (contains(exported, "64f")) return vyxDataType64f;
    if (contains(exported, "32fc")) return vyxDataType32fc;
    return vyxDataType32f;
  }
  if (name == "rndMode") return vyxRoundNearest;
  if (name == "nStep" || name == "step" || name == "srcStep" || name == "patternStep") return 1;
  if (name == "divVal") return 3;
  if (name == "srcStrideBytes" || name == "srcStride") return 64;
  if (name == "seed") return 1;
  if (name == "lowerBound") return 0;
  if (name == "upperBound") return 10;
  if (name == "val") return 1;
  // Scale factors, phases, offsets, indices, hints, methods, lags, flags: 0.
  return 0;
}

// The same scheme as validInteger for floating-point parameters, but with a default of 1.
// Constants take their value from here too, so a complex divVal in single precision is 3 + 0i.
double validReal(const ExportRow& row, std::string_view name) {
  if (const Override* entry = overrideOf(row, name)) return entry->value;
  if (name == "rFreq" || name == "rLowFreq") return 0.125;
  if (name == "rHighFreq") return 0.375;
  if (name == "alpha") return 0.5;
  if (name == "rollf") return 0.9;
  if (name == "window") return 16;
  if (name == "mu") return 0.01;
  if (name == "rp") return 1;
  if (name == "asym" || name == "offset" || name == "low" || name == "mean" || name == "level" ||
      name == "levelLT")
    return 0;
  if (name == "levelGT") return 1;
  if (name == "high") return 5;
  if (name == "divVal") return 3;
  return 1;
}

namespace {

// The work buffers, and the memory of specs and states that an Init lays out: the byte memory
// that the headers let lie at any address.
bool isByteMemory(std::string_view name) {
  for (const char* memory : {"pBuf", "pBuffer", "pSpecBuffer", "pMemInit", "pSpec", "pState"}) {
    if (name == memory) return true;
  }
  return false;
}

}  // namespace

CallSetup::CallSetup(const ExportRow& row, std::size_t byteOffset,
                     std::vector<std::size_t> arrayOffsets, int transformPoints)
    : row_(&row),
      byteOffset_(byteOffset),
      transformPoints_(transformPoints),
      arrayOffsets_(std::move(arrayOffsets)) {
  arguments_.resize(row.parameterCount);
  for (int index = 0; index < row.parameterCount; ++index) {
    const Parameter& parameter = row.parameters[index];
    // A copy, so the switch keeps the original role even where the Object case rewrites the entry
    // in shapes_.
    const Shape shape = shapeOf(row, parameter);
    shapes_.push_back(shape);
    Argument& argument = arguments_[index];
    const std::string name = parameter.name;
    switch (shape.role) {
      case Role::Array: {
        // A byte array without one of the usual signal names is taken for work, spec or table
        // memory. It gets kWorkBytes instead of kElements elements, and arrayOffsets_ does not
        // move it.
        const bool isWork = shape.base == "Vyx8u" && name != "pSrc" && name != "pDst" &&
                            name != "pSrcDst" && name != "pSrc1" && name != "pSrc2";
        const std::size_t bytes = isWork ? kWorkBytes : kElements * shape.elementBytes;
        std::uint8_t* data = isWork ? addRegion(bytes, name) : addArray(bytes, name, shape);
        fillArray(data, bytes, shape, parameter.pointsToConst, index);
        argument.pointer = data;
        // Only writable byte memory is displaced by byteOffset_. The region keeps its size and its
        // end, so the memory handed over is shorter by the offset; lead and span record this for
        // the functions that compare regions.
        if (isWork && !parameter.pointsToConst && isByteMemory(name)) {
          argument.pointer = data + byteOffset_;
          regions_.back().byteMemory = true;
          regions_.back().lead = byteOffset_;
          regions_.back().span = bytes - byteOffset_;
        }
        // The resamplers read about window / 2 samples before pSrc too: half the array lies
        // before it.
        if (std::string_view(row.name).rfind("vyxsResamplePolyphase", 0) == 0 && name == "pSrc") {
          // Half of the array still lies ahead of the pointer for the samples from pSrc on.
          argument.pointer = data + bytes / 2;
        }
        break;
      }
      case Role::Rows: {
        auto* table = reinterpret_cast<void**>(addRegion(kRows * sizeof(void*), name));
        // Kept as an index because addArray appends to regions_: after the loop back() is the last
        // channel's array, and a reference taken here could dangle.
        const std::size_t tableRegion = regions_.size() - 1;
        for (int channel = 0; channel < kRows; ++channel) {
          const std::size_t bytes = kElements * shape.elementBytes;
          std::uint8_t* data = addArray(bytes, name + "[" + std::to_string(channel) + "]", shape);
          // Adding the channel to the salt gives the floating-point channels different data, so
          // that channels mixed up by a call show in its results.
          fillArray(data, bytes, shape, parameter.pointsToConst, index + channel);
          table[channel] = data;
        }
        argument.pointer = table;
        // The table holds addresses, which differ from one setup to the next; placed keeps it out
        // of contentsOutsideByteMemory.
        regions_[tableRegion].placed = true;
        break;
      }
      case Role::Object:
        // When the row is itself the Init of this object type, buildObject would construct a setup
        // for the same Init again, without end. The parameter gets raw memory instead.
        if (initOf(shape.base) == &row) {
          // The memory that this Init lays its object out in.
          argument.pointer = addRegion(kWorkBytes, name) + byteOffset_;
          regions_.back().byteMemory = true;
          regions_.back().lead = byteOffset_;
          regions_.back().span = kWorkBytes - byteOffset_;
          // From here on the parameter counts as a writable byte array, which is also what
          // buildObject looks for when it fetches the finished object.
          shapes_.back().role = Role::Array;
          shapes_.back().base = "Vyx8u";
          break;
        }
        argument.pointer = buildObject(shape.base);
        break;
      case Role::ObjectRows: {
        auto* table = reinterpret_cast<void**>(addRegion(kRows * sizeof(void*), name));
        const std::size_t tableRegion = regions_.size() - 1;
        // Each channel has an object of its own from a separate run of Init, so that no two
        // channels share state.
        for (int channel = 0; channel < kRows; ++channel) table[channel] = buildObject(shape.base);
        argument.pointer = table;
        regions_[tableRegion].placed = true;
        break;
      }
      case Role::ObjectSlot:
        // Receives the address that the Init stores; buildObject reads it back after the call.
        argument.pointer = addRegion(sizeof(void*), name);
        regions_.back().placed = true;
        break;
      case Role::Address:
        argument.pointer = nullptr;
        break;
      case Role::Length:
      case Role::Length64:
      case Role::Unsigned:
      case Role::Integer:
        argument.integer = validInteger(row, name);
        // FFTs take the logarithm of the size: 1024 points have a bit width of 11 and give order
        // 10. The size asked for here replaces the override of 3.
        if (transformPoints_ > 0 && name == "order" && contains(row.name, "vyxsFFT")) {
          argument.integer = std::bit_width(static_cast<unsigned>(transformPoints_)) - 1;
        }
        if (transformPoints_ > 0 && name == "length" && contains(row.name, "vyxsDFT")) {
          argument.integer = transformPoints_;
        }
        break;
      case Role::Real:
        argument.real = validReal(row, name);
        break;
      case Role::Constant: {
        // One, as every element type spells it: the real part alone for complex types.
        const auto one = static_cast<std::int64_t>(validReal(row, name));
        // Clears the whole argument first, so the imaginary part of a complex constant and the
        // bytes behind a short type are zero.
        std::memset(argument.bytes, 0, sizeof argument.bytes);
        if (shape.base == "Vyx32f" || shape.base == "Vyx32fc") {
          const float value = static_cast<float>(validReal(row, name));
          std::memcpy(argument.bytes, &value, sizeof value);
        } else if (shape.base == "Vyx64f" || shape.base == "Vyx64fc") {
          const double value = validReal(row, name);
          std::memcpy(argument.bytes, &value, sizeof value);
        } else if (shape.base == "Vyx16f" || shape.base == "Vyx16fc") {
          const std::uint16_t value = 0x3C00;
          std::memcpy(argument.bytes, &value, sizeof value);
        } else {
          // At most 8 bytes, the size of one: a Vyx64sc has 16 but only its real part is copied.
          const std::size_t partBytes =
              contains(shape.base, "sc") ? shape.elementBytes / 2 : shape.elementBytes;
          std::memcpy(argument.bytes, &one, partBytes);
        }
        argument.integer = one;
        break;
      }
    }
  }
  // Has to come last. Regions taken over from a builder still carry the snapshot from before their
  // Init ran, and the pointer tables have been filled since they were allocated.
  resnapshot();
}

// Returns an object that is ready for use, or null with the reason in setupFault_. The memory of
// the object moves into regions_, so it lives as long as this setup and is covered by its
// snapshots.
void* CallSetup::buildObject(const std::string& kind) {
  const ExportRow* init = initOf(kind);
  // A DF1 call takes the DF1 biquads, and the multi-channel single-precision calls serve
  // biquads alone.
  const std::string_view exported = row_->name;
  if (init &&
      (contains(exported, "_DF1") || exported == "vyxsIIR_32f_P" || exported == "vyxsIIR_32f_IP")) {
    std::string name = init->name;
    // Inserted before the last underscore: for a DF1 call vyxsIIRInit_32f becomes
    // vyxsIIRInit_BiQuad_DF1_32f. If no such export exists, init is null and the next test reports
    // it.
    name.insert(name.rfind('_'), contains(exported, "_DF1") ? "_BiQuad_DF1" : "_BiQuad");
    init = findExport(name);
  }
  if (!init) {
    setupFault_ = "no Init for " + kind;
    return nullptr;
  }
  // transformPoints_ is passed on so that the object is built for the same size as the call that
  // uses it. The array offsets are not: the Init's own arrays stay where addRegion puts them.
  auto builder =
      std::make_unique<CallSetup>(*init, byteOffset_, std::vector<std::size_t>{}, transformPoints_);
  const std::int64_t status = builder->call();
  // Positive statuses pass. A fault from a deeper level counts even if this Init returned success,
  // and its text is carried up in the message.
  if (status < 0 || !builder->setupFault_.empty()) {
    setupFault_ = std::string(init->name) + " returned " + std::to_string(status) + " " +
                  builder->setupFault_;
    return nullptr;
  }
  // The object: the address an Init stored, else the object or the first work array it filled.
  void* object = nullptr;
  // A stored address takes precedence, since an Init may place its object anywhere within the
  // memory it was given.
  for (int index = 0; index < init->parameterCount && !object; ++index) {
    if (builder->shapes_[index].role == Role::ObjectSlot) {
      std::memcpy(&object, builder->arguments_[index].pointer, sizeof object);
    }
  }
  for (int index = 0; index < init->parameterCount && !object; ++index) {
    if (builder->shapes_[index].role == Role::Object ||
        (builder->shapes_[index].role == Role::Array && builder->shapes_[index].base == "Vyx8u" &&
         !init->parameters[index].pointsToConst)) {
      object = builder->arguments_[index].pointer;
    }
  }
  // Moving a Region moves only the ownership of its bytes, so object and the addresses inside the
  // builder's memory stay valid. The prefix tells apart regions of the same name in what changed
  // reports.
  for (Region& region : builder->regions_) {
    region.name = kind + " " + region.name;
    regions_.push_back(std::move(region));
  }
  builder->regions_.clear();
  return object;
}

// The bytes do not move when regions_ grows, since the region owns them through a pointer; the
// address returned stays good for the life of the setup. The snapshot is still empty here, and the
// caller or the constructor's last step must take it.
std::uint8_t* CallSetup::addRegion(std::size_t bytes, std::string name) {
  Region region;
  region.memory = std::make_unique<test::FencedBytes>(bytes, test::Fence::After);
  region.name = std::move(name);
  region.span = bytes;
  std::uint8_t* data = region.memory->data();
  regions_.push_back(std::move(region));
  return data;
}

std::uint8_t* CallSetup::addArray(std::size_t bytes, std::string name, const Shape& shape) {
  // Recorded in the order the arrays are placed, with or without offsets.
  arrayAlignments_.push_back(alignmentOf(shape));
  if (arrayOffsets_.empty()) return addRegion(bytes, std::move(name));
  // The region starts on a 64-byte boundary, since it ends on a page and bytes + 64 is a
  // multiple of 64.
  const std::size_t offset = arrayOffsets_[arraysPlaced_++ % arrayOffsets_.size()];
  // The 64 spare bytes are the room for the offset, which may therefore be at most 64. An array at
  // offset 8 has 8 spare bytes before it and 56 between its end and the fence;
  // writtenAroundTheirMemory watches both.
  std::uint8_t* data = addRegion(bytes + 64, std::move(name)) + offset;
  regions_.back().lead = offset;
  regions_.back().span = bytes;
  return data;
}

std::uint8_t* CallSetup::extraRegion(std::size_t bytes, std::string name, std::uint8_t fill) {
  std::uint8_t* data = addRegion(bytes, std::move(name));
  std::memset(data, fill, bytes);
  // Without a snapshot of its own a region added after construction would compare zero bytes in
  // changed and never be reported.
  regions_.back().snapshot.assign(data, data + bytes);
  return data;
}

// A value in [0.25, 0.75) with every bit of its significand in use, so that sums and products
// round.
static double spread(std::size_t i, int salt) {
  // Element 0 with salt 0 gives 0.25, element 1 gives 0.25 + 0.5 * 0.618 = 0.559, and element 2
  // keeps 0.236 of 1.236 and gives 0.368. The salt shifts the whole sequence, so the arrays of one
  // call differ.
  const double turn = static_cast<double>(i) * 0.6180339887498949 + salt * 0.1234567891;
  return 0.25 + 0.5 * (turn - std::floor(turn));
}

// Inputs a valid call accepts: floats in [0.25, 0.75], small positive integers, ascending
// positions for int arrays, and zeros (phases, indices, sizes) for int outputs.
void CallSetup::fillArray(std::uint8_t* data, std::size_t bytes, const Shape& shape, bool isConst,
                          int salt) {
  const std::size_t count = bytes / shape.elementBytes;
  if (shape.base == "int" || shape.base == "VyxLen64" || shape.base == "Vyx64s" ||
      (shape.base == "Vyx32s" && !isConst)) {
    for (std::size_t i = 0; i < count; ++i) {
      const std::int64_t value = isConst ? static_cast<std::int64_t>(i) : 0;
      // Copies the low bytes of the 64-bit value, which come first on a little-endian processor,
      // so one loop serves elements of 4 and 8 bytes.
      std::memcpy(data + i * shape.elementBytes, &value, shape.elementBytes);
    }
    return;
  }
  if (shape.base == "Vyx32s" && isConst) {
    for (std::size_t i = 0; i < count; ++i) {
      const auto value = static_cast<std::int32_t>(i);
      std::memcpy(data + i * 4, &value, 4);
    }
    return;
  }
  if (shape.base == "Vyx32f" || shape.base == "Vyx32fc") {
    // Counts floats, not elements, so that a complex array gets both its parts filled.
    for (std::size_t i = 0; i < bytes / 4; ++i) {
      const float value = static_cast<float>(spread(i, salt));
      std::memcpy(data + i * 4, &value, 4);
    }
    return;
  }
  if (shape.base == "Vyx64f" || shape.base == "Vyx64fc") {
    for (std::size_t i = 0; i < bytes / 8; ++i) {
      const double value = spread(i, salt);
      std::memcpy(data + i * 8, &value, 8);
    }
    return;
  }
  if (shape.base == "Vyx16f" || shape.base == "Vyx16fc") {
    for (std::size_t i = 0; i < bytes / 2; ++i) {
      // Half-precision bit patterns from 0.5 up to 0.5 + 63 / 2048, about 0.531; the remainder
      // keeps the sum within the low bits of the significand.
      const auto value = static_cast<std::uint16_t>(0x3800 + (i * 7 + salt) % 64);
      std::memcpy(data + i * 2, &value, 2);
    }
    return;
  }
  if (shape.base == "Vyx8u" && !isConst && bytes == kWorkBytes) return;  // work memory: junk
  for (std::size_t i = 0; i < bytes; ++i) {
    // Every byte of an integer element small: the low byte 1 to 7, the others 0.
    const std::size_t part =
        contains(shape.base, "sc") ? shape.elementBytes / 2 : shape.elementBytes;
    data[i] = (i % part == 0) ? static_cast<std::uint8_t>(1 + (i / part * 7 + salt) % 7) : 0;
  }
}

// Replaces the array of one argument by a new one of at least kElements elements, without array
// offset. The old region stays in regions_ and is still compared. Only the new region's snapshot
// is taken, so changes already made to the others remain visible to changed.
void CallSetup::growArray(int index, std::size_t elements) {
  const Shape& shape = shapes_[index];
  const std::size_t bytes = std::max(elements, kElements) * shape.elementBytes;
  std::uint8_t* data = addRegion(bytes, std::string(row_->parameters[index].name) + " grown");
  fillArray(data, bytes, shape, row_->parameters[index].pointsToConst, index);
  regions_.back().snapshot.assign(data, data + bytes);
  arguments_[index].pointer = data;
}

// Makes the present bytes of all regions, spare bytes included, the state that restore returns to
// and changed compares with.
void CallSetup::resnapshot() {
  for (Region& region : regions_) {
    region.snapshot.assign(region.memory->data(), region.memory->data() + region.memory->size());
  }
}

// Puts back inputs, outputs, work memory and objects alike, so the same call can be repeated from
// the same state, a filter's state included.
void CallSetup::restore() {
  for (Region& region : regions_) {
    std::memcpy(region.memory->data(), region.snapshot.data(), region.snapshot.size());
  }
}

// Compares whole regions, spare bytes included. A byte overwritten with the value it already had
// does not count as a change.
std::vector<std::string> CallSetup::changed() const {
  std::vector<std::string> names;
  for (const Region& region : regions_) {
    if (std::memcmp(region.memory->data(), region.snapshot.data(), region.snapshot.size()) != 0) {
      names.push_back(region.name);
    }
  }
  return names;
}

// Takes in work memory and pointer tables too, so it suits comparing two calls on one setup;
// between two setups the stored addresses alone would differ.
std::vector<std::uint8_t> CallSetup::contents() const {
  std::vector<std::uint8_t> bytes;
  for (const Region& region : regions_) {
    bytes.insert(bytes.end(), region.memory->data(), region.memory->data() + region.memory->size());
  }
  return bytes;
}

// Takes only the span of each array, not its offset or spare bytes, so setups of the same call
// with different offsets give bytes that line up. Work memory, object memory and tables of
// addresses are skipped, as are the arrays whose start addresses are in leaving.
std::vector<std::uint8_t> CallSetup::contentsOutsideByteMemory(
    const std::vector<const void*>& leaving) const {
  std::vector<std::uint8_t> bytes;
  for (const Region& region : regions_) {
    if (region.byteMemory || region.placed) continue;
    const std::uint8_t* data = region.memory->data() + region.lead;
    if (std::find(leaving.begin(), leaving.end(), data) != leaving.end()) continue;
    bytes.insert(bytes.end(), data, data + region.span);
  }
  return bytes;
}

// Includes the memory of the objects built for the call, whose regions were taken over from their
// Inits.
int CallSetup::byteMemoryCount() const {
  return static_cast<int>(std::count_if(regions_.begin(), regions_.end(),
                                        [](const Region& region) { return region.byteMemory; }));
}

std::vector<std::string> CallSetup::writtenAroundTheirMemory() const {
  std::vector<std::string> names;
  for (const Region& region : regions_) {
    // For byte memory this is the end of the region, so only the lead bytes before it are
    // compared; a displaced array has spare bytes on both sides.
    const std::size_t end = region.lead + region.span;
    if (std::memcmp(region.memory->data(), region.snapshot.data(), region.lead) != 0 ||
        std::memcmp(region.memory->data() + end, region.snapshot.data() + end,
                    region.snapshot.size() - end) != 0) {
      names.push_back(region.name);
    }
  }
  return names;
}

// Matches only the exact start of an array, with its offset applied; any other address, even one
// inside a region, ends the program.
std::size_t CallSetup::regionOf(const void* data) const {
  for (std::size_t index = 0; index < regions_.size(); ++index) {
    if (regions_[index].memory->data() + regions_[index].lead == data) return index;
  }
  std::abort();  // not one of this setup's arrays
}

std::vector<std::uint8_t> CallSetup::arrayContents(const void* data) const {
  const Region& region = regions_[regionOf(data)];
  const std::uint8_t* start = region.memory->data() + region.lead;
  return std::vector<std::uint8_t>(start, start + region.span);
}

// Copies as much as the shorter of the two holds. The snapshot of the destination gets the same
// bytes, so the copy counts as input: restore brings it back and changed does not report it.
void CallSetup::copyArray(const void* from, void* to) {
  const Region& source = regions_[regionOf(from)];
  Region& destination = regions_[regionOf(to)];
  const std::size_t bytes = std::min(source.span, destination.span);
  std::memcpy(to, from, bytes);
  std::memcpy(destination.snapshot.data() + destination.lead, from, bytes);
}

}  // namespace vyx::sweep
