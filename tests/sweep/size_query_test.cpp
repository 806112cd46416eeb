// Every size query (GetSize, GetBufferSize, GetStateSize) with each of its integer arguments
// over 0, 1, 2 .. 64, the powers of two and their neighbours up to INT_MAX (and the 64-bit
// range for the _L queries), and INT_MIN and -1.
//
// A query that succeeds reports sizes of at least 0 (below 2^31 where it reports an int), and
// an object of at least 1 byte. Up to initBytes() of reported memory (64 MiB in CI), the Init
// of the same arguments then lays its object out in memory of exactly the reported sizes, flush
// against a guard page and at an odd address, and (at small arguments) one compute call runs
// on it with a work buffer of exactly the reported size: neither writes outside. A query that
// fails writes nothing, but where its header says what it writes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "support/repeated.h"
#include "sweep/call_setup.h"
#include "sweep/export_table.h"
#include "sweep/sweep_exceptions.h"

namespace vyx::sweep {
namespace {

// Reported memory up to which Init and a compute run, beyond which the query runs alone: 64 MiB,
// or VYXS_SWEEP_INIT_MIB mebibytes (a run by hand takes more).
std::int64_t initBytes() {
  static const std::int64_t bytes = [] {
    const char* text = std::getenv("VYXS_SWEEP_INIT_MIB");
    return (text ? std::atoll(text) : 64) << 20;
  }();
  return bytes;
}
// Bytes of junk before the memory handed to a call.
constexpr std::size_t kLeadBytes = 64;
// Memory handed to a call up to this size is junk inside too, as every object that a compute
// runs on is; larger memory comes as fresh pages, which cost nothing until the call touches
// them, where filling it cost more than most Inits.
constexpr std::size_t kJunkInsideBytes = std::size_t{1} << 20;
constexpr std::uint8_t kJunk = 0xA5;

bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

bool isQuery(std::string_view name) {
  return contains(name, "GetSize") || contains(name, "GetBufferSize") ||
         contains(name, "GetStateSize");
}

std::vector<std::int64_t> sweptValues(bool wide) {
  std::vector<std::int64_t> values = {INT_MIN, -1};
  for (int value = 0; value <= 64; ++value) values.push_back(value);
  for (int bits = 7; bits <= (wide ? 62 : 30); ++bits) {
    const std::int64_t power = std::int64_t{1} << bits;
    values.insert(values.end(), {power - 1, power, power + 1});
  }
  values.push_back(INT_MAX);
  if (wide) values.insert(values.end(), {INT64_MAX, INT64_MIN});
  return values;
}

// What a size output measures, by its name.
enum class Size { Object, InitBuffer, WorkBuffer, Other };

Size sizeOf(std::string_view name) {
  if (name == "pSpecSize" || name == "pSize" || name == "pStateSize") return Size::Object;
  if (name == "pSpecBufferSize") return Size::InitBuffer;
  if (name == "pBufferSize" || name == "pBufSize") return Size::WorkBuffer;
  return Size::Other;
}

// The Init that matches a query, by name; a query over several data types takes its Init for
// the type that the sweep passes.
const ExportRow* initFor(const ExportRow& query) {
  std::string name = query.name;
  for (const char* word : {"GetStateSize", "GetSize"}) {
    const auto at = name.find(word);
    if (at == std::string::npos) continue;
    name.replace(at, std::strlen(word), "Init");
    if (const ExportRow* init = findExport(name)) return init;
    for (const char* suffix : {"_32f", "_32fc", "_64f"}) {
      if (const ExportRow* init = findExport(name + suffix)) return init;
    }
    for (const char* type : {"_32f", "_8u", "_16s"}) {
      const auto typeAt = name.find("_");
      if (typeAt == std::string::npos) continue;
      if (const ExportRow* init = findExport(name.substr(0, typeAt) + type)) return init;
    }
  }
  return nullptr;
}

// The object type that an Init lays out.
std::string kindOf(const ExportRow& init) {
  for (int index = 0; index < init.parameterCount; ++index) {
    const std::string_view type = init.parameters[index].type;
    if (type.rfind("Vyxs", 0) == 0 || type.rfind("const Vyxs", 0) == 0) {
      std::string base(type.substr(type.rfind("Vyxs", std::string_view::npos)));
      while (!base.empty() && base.back() == '*') base.pop_back();
      return base;
    }
  }
  // An Init that takes bytes: vyxsDFTInit_C_32fc lays out a VyxsDFTSpec_C_32fc.
  std::string name = std::string("Vyxs") + (init.name + 4);
  const auto at = name.find("Init");
  for (const char* word : {"Spec", "State"}) {
    std::string kind = name;
    kind.replace(at, 4, word);
    for (const ExportRow& row : kExports) {
      for (int index = 0; index < row.parameterCount; ++index) {
        if (contains(row.parameters[index].type, kind + "*")) return kind;
      }
    }
  }
  return {};
}

// The first call, not a query, an Init or a delay-line accessor, that takes this object.
const ExportRow* computeFor(const std::string& kind) {
  if (kind.empty()) return nullptr;
  for (const ExportRow& row : kExports) {
    const std::string_view name = row.name;
    if (isQuery(name) || contains(name, "Init") || contains(name, "Get") || contains(name, "Set")) {
      continue;
    }
    for (int index = 0; index < row.parameterCount; ++index) {
      const std::string_view type = row.parameters[index].type;
      if (type == kind + "*" || type == "const " + kind + "*") return &row;
    }
  }
  return nullptr;
}

struct Reported {
  std::int64_t object = -1, initBuffer = 0, workBuffer = 0;
};

class SizeQuerySweep {
 public:
  SizeQuerySweep(const ExportRow& query, std::FILE* report)
      : query_(query),
        report_(report),
        setup_(query),
        init_(initFor(query)),
        compute_(init_ ? computeFor(kindOf(*init_)) : nullptr) {
    for (int index = 0; index < query.parameterCount; ++index) {
      const Shape& shape = setup_.shapes()[index];
      if (shape.role == Role::Array && !query.parameters[index].pointsToConst) {
        outputs_.push_back(index);
        // Each size in its own fenced cell, filled with junk.
        setup_.arguments()[index].pointer =
            setup_.extraRegion(shape.elementBytes, query.parameters[index].name, kJunk);
      }
    }
  }

  void run();
  long calls() const { return calls_; }
  long inits() const { return inits_; }
  long refusedInits() const { return refusedInits_; }
  long beyond() const { return beyond_; }

 private:
  void initInExactMemory(int swept, std::int64_t value, const Reported& sizes, std::size_t offset);
  std::uint8_t* input(int index, const CallSetup& init, std::size_t bytes);
  std::int64_t output(int index) const {
    std::int64_t value = 0;
    const std::size_t bytes = setup_.shapes()[index].elementBytes;
    std::memcpy(&value, setup_.arguments()[index].pointer, bytes);
    if (bytes == 4) value = static_cast<std::int32_t>(value);
    return value;
  }

  void fault(const std::string& message) {
    std::fprintf(report_, "F %s\n", message.c_str());
    std::fflush(report_);
  }
  void at(const std::string& what) {
    std::fprintf(report_, "A %s\n", what.c_str());
    std::fflush(report_);
  }

  const ExportRow& query_;
  std::FILE* report_;
  CallSetup setup_;
  const ExportRow* init_;
  const ExportRow* compute_;
  std::vector<int> outputs_;
  // The Init's input arrays, by parameter: shared by all its calls in this sweep, and grown as
  // the swept value grows.
  struct Input {
    std::unique_ptr<test::RepeatedBytes> repeated;
    std::unique_ptr<test::FencedBytes> fresh;
    std::uint8_t* data = nullptr;
    std::size_t bytes = 0;
  };
  std::map<int, Input> inputs_;
  long calls_ = 0;
  long inits_ = 0;
  long refusedInits_ = 0;
  long beyond_ = 0;  // successful queries whose memory or arrays exceed the limit
};

void SizeQuerySweep::run() {
  for (int swept = 0; swept < query_.parameterCount; ++swept) {
    const Role role = setup_.shapes()[swept].role;
    if (role != Role::Length && role != Role::Length64 && role != Role::Integer) continue;
    const std::int64_t valid = setup_.arguments()[swept].integer;
    for (const std::int64_t value : sweptValues(role == Role::Length64)) {
      const std::string what = std::string(query_.name) + " " + query_.parameters[swept].name +
                               " " + std::to_string(value);
      setup_.arguments()[swept].integer = value;
      at(what);
      setup_.restore();
      const std::int64_t status = setup_.call();
      ++calls_;
      if (status < 0) {
        for (const std::string& region : setup_.changed()) {
          if (!writesOnFailure(query_.name, region)) {
            fault(what + ": refused with " + std::to_string(status) + " but wrote " + region);
          }
        }
        continue;
      }
      Reported sizes;
      for (const int index : outputs_) {
        const std::int64_t size = output(index);
        const std::string_view name = query_.parameters[index].name;
        if (size < 0) fault(what + ": " + std::string(name) + " " + std::to_string(size));
        switch (sizeOf(name)) {
          case Size::Object:
            sizes.object = size;
            break;
          case Size::InitBuffer:
            sizes.initBuffer = size;
            break;
          case Size::WorkBuffer:
            sizes.workBuffer = size;
            break;
          case Size::Other:
            break;
        }
      }
      if (!init_) continue;
      if (sizes.object < 1)
        fault(what + ": an object of " + std::to_string(sizes.object) + " bytes");
      // The Init of the sweep's data type sizes only that type's query.
      const std::string_view sweptName = query_.parameters[swept].name;
      if (sweptName == "dataType" || sweptName == "tapsType") continue;
      if (sizes.object < 1 || sizes.initBuffer < 0 || sizes.workBuffer < 0) continue;
      if (sizes.object + sizes.initBuffer + sizes.workBuffer > initBytes()) {
        ++beyond_;
        continue;
      }
      initInExactMemory(swept, value, sizes, 0);
      initInExactMemory(swept, value, sizes, 1);
    }
    setup_.arguments()[swept].integer = valid;
  }
}

// The memory handed to an Init and its compute: blocks of exactly the reported sizes, each
// fenced by junk bytes that must keep their junk, and by a guard page after it.
class ExactMemory {
 public:
  // A block of exactly `bytes`, null for 0. Flush: it ends at the guard page, wherever that puts
  // its start. Odd: it starts at 1 past a 64-byte boundary, with junk after it up to the guard
  // page. kLeadBytes of junk lie before it either way.
  std::uint8_t* take(std::int64_t bytes, bool odd) {
    if (bytes == 0) return nullptr;
    const auto size = static_cast<std::size_t>(bytes);
    const std::size_t total = size + kLeadBytes + (odd ? 64 : 0);
    blocks_.push_back(std::make_unique<test::FencedBytes>(
        total, test::Fence::After, size > kJunkInsideBytes ? test::Fill::Fresh : test::Fill::Junk));
    std::uint8_t* start = blocks_.back()->data();
    std::uint8_t* memory = start + kLeadBytes;
    if (odd) memory += (65 - reinterpret_cast<std::uintptr_t>(memory) % 64) % 64;
    fence(start, memory);
    fence(memory + size, start + total);
    return memory;
  }

  bool fencesIntact() const {
    for (const Fence& fence : fences_) {
      for (const std::uint8_t* byte = fence.start; byte != fence.end; ++byte) {
        if (*byte != kJunk) return false;
      }
    }
    return true;
  }

 private:
  struct Fence {
    const std::uint8_t* start;
    const std::uint8_t* end;
  };
  void fence(std::uint8_t* start, std::uint8_t* end) {
    std::memset(start, kJunk, static_cast<std::size_t>(end - start));
    fences_.push_back({start, end});
  }

  std::vector<std::unique_ptr<test::FencedBytes>> blocks_;
  std::vector<Fence> fences_;
};

// An input array of at least `bytes` for the Init's parameter. Taps and delay lines hold the
// values of the valid call's array over and over, in one block mapped again and again, so that
// the longest of them cost address space, not memory or the time to fill them. The positions
// of a sparse filter, which must ascend, lie in fresh memory of their own, touched only as far
// as the sweep writes them.
std::uint8_t* SizeQuerySweep::input(int index, const CallSetup& init, std::size_t bytes) {
  Input& input = inputs_[index];
  if (input.bytes >= bytes) return input.data;
  constexpr std::size_t kBlock = std::size_t{1} << 21;
  // Room for the neighbours of a swept power of two too.
  input.bytes = (bytes + bytes / 8 + kBlock - 1) / kBlock * kBlock;
  input.repeated.reset();
  input.fresh.reset();
  if (std::string_view(init_->parameters[index].name) == "pNZTapPos") {
    input.fresh =
        std::make_unique<test::FencedBytes>(input.bytes, test::Fence::After, test::Fill::Fresh);
    input.data = input.fresh->data();
    return input.data;
  }
  input.repeated = std::make_unique<test::RepeatedBytes>(input.bytes, kBlock);
  input.data = static_cast<std::uint8_t*>(input.repeated->data());
  const std::size_t patternBytes = kElements * init.shapes()[index].elementBytes;
  for (std::size_t at = 0; at < kBlock; at += patternBytes) {
    std::memcpy(input.data + at, init.arguments()[index].pointer,
                std::min(patternBytes, kBlock - at));
  }
  return input.data;
}

// Cases left out at an odd address and named in the output: a fault reported to its owner and
// not yet mended (remove its line as the mend lands), or a buffer whose header asks for an
// alignment.
struct KnownFault {
  const char* exportPrefix;  // the Init, or the compute on its object
  const char* reason;
};
constexpr KnownFault kOddAddressFaults[] = {
    {"vyxsFFTFwd_CToC_16fc",
     "transform.h asks the half-precision compute for a work buffer at a multiple of 4 "
     "bytes"},
};

const char* oddAddressFault(std::string_view name) {
  for (const KnownFault& fault : kOddAddressFaults) {
    if (name.rfind(fault.exportPrefix, 0) == 0) return fault.reason;
  }
  return nullptr;
}

void SizeQuerySweep::initInExactMemory(int swept, std::int64_t value, const Reported& sizes,
                                       std::size_t offset) {
  // Flush against the guard page, an object whose size is not a multiple of 8 starts at an
  // address that is not either.
  if (offset != 0 || sizes.object % 8 != 0) {
    const char* initFault = oddAddressFault(init_->name);
    const char* computeFault = compute_ ? oddAddressFault(compute_->name) : nullptr;
    if (initFault || computeFault) {
      std::fprintf(report_, "K %s at an address not a multiple of 8: %s\n", init_->name,
                   initFault ? initFault : computeFault);
      return;
    }
  }
  const std::string what = std::string(init_->name) + " after " + query_.name + " " +
                           query_.parameters[swept].name + " " + std::to_string(value) +
                           (offset ? " at an odd address" : "");
  CallSetup init(*init_);
  // The query's integer arguments, by name; input arrays long enough for the largest.
  std::int64_t largest = 0;
  for (int q = 0; q < query_.parameterCount; ++q) {
    const Role role = setup_.shapes()[q].role;
    if (role != Role::Length && role != Role::Length64 && role != Role::Integer) continue;
    const std::string_view name = query_.parameters[q].name;
    if (role == Role::Length || name == "order" || name == "order1" || name == "order2") {
      largest = std::max(largest, setup_.arguments()[q].integer);
    }
    for (int i = 0; i < init_->parameterCount; ++i) {
      if (std::string_view(init_->parameters[i].name) == query_.parameters[q].name) {
        init.arguments()[i].integer = setup_.arguments()[q].integer;
      }
    }
  }
  // Taps and positions for the longest of them; beyond the memory limit, the query alone.
  if (16 * (largest + 2) > initBytes()) {
    beyond_ += offset == 0;
    return;
  }
  // Sparse filters: positions that end at the orders that the query was asked for, where some do.
  const std::string_view initName = init_->name;
  const bool sparse = contains(initName, "Sparse");
  auto argumentOf = [&](const char* name) -> std::int64_t {
    for (int q = 0; q < query_.parameterCount; ++q) {
      if (std::string_view(query_.parameters[q].name) == name) return setup_.arguments()[q].integer;
    }
    return 0;
  };
  const std::int64_t taps = argumentOf("nzTapsLen"), order = argumentOf("order");
  const std::int64_t forward = argumentOf("nzTapsLen1"), back = argumentOf("nzTapsLen2");
  const std::int64_t order1 = argumentOf("order1"), order2 = argumentOf("order2");
  if (sparse && (contains(initName, "FIR") ? order < taps - 1
                                           : order1 < forward - 1 || order2 < back || back < 1)) {
    return;
  }
  ExactMemory exact;
  int memory = 0;
  for (int i = 0; i < init_->parameterCount; ++i) {
    const Shape& shape = init.shapes()[i];
    if (shape.role != Role::Array) continue;
    if (init_->parameters[i].pointsToConst) {
      init.arguments()[i].pointer =
          input(i, init, static_cast<std::size_t>(8 * (largest + 2)) * shape.elementBytes);
      continue;
    }
    if (shape.base != "Vyx8u") continue;
    // The object's memory first, then the initialisation buffer (or, without one, the work
    // buffer that an Init such as the Hilbert transformer's takes).
    const std::int64_t bytes = memory++ == 0      ? sizes.object
                               : sizes.initBuffer ? sizes.initBuffer
                                                  : sizes.workBuffer;
    init.arguments()[i].pointer = exact.take(bytes, offset != 0);
  }
  for (int i = 0; sparse && i < init_->parameterCount; ++i) {
    if (std::string_view(init_->parameters[i].name) != "pNZTapPos") continue;
    auto* positions = static_cast<std::int32_t*>(init.arguments()[i].pointer);
    if (contains(initName, "FIR")) {
      for (std::int64_t t = 0; t + 1 < taps; ++t) positions[t] = static_cast<std::int32_t>(t);
      positions[taps - 1] = static_cast<std::int32_t>(order);
    } else {
      for (std::int64_t t = 0; t + 1 < forward; ++t) positions[t] = static_cast<std::int32_t>(t);
      positions[forward - 1] = static_cast<std::int32_t>(order1);
      for (std::int64_t t = 0; t + 1 < back; ++t) {
        positions[forward + t] = static_cast<std::int32_t>(t + 1);
      }
      positions[forward + back - 1] = static_cast<std::int32_t>(order2);
    }
  }
  at(what);
  const std::int64_t status = init.call();
  ++inits_;
  // Init may refuse what only it tests (a delay index, a bad position); it never writes outside.
  if (status < 0) {
    ++refusedInits_;
    if (std::getenv("VYXS_SWEEP_VERBOSE"))
      std::printf("refused %s: %ld\n", what.c_str(), static_cast<long>(status));
  }
  if (!exact.fencesIntact()) fault(what + ": Init wrote outside its memory");
  if (status < 0 || !compute_) return;
  // One compute call, at the sizes that a small call of the sweep's arrays holds.
  const std::string_view sweptName = query_.parameters[swept].name;
  if (value > 64 || (sweptName == "order" && contains(initName, "FFT") && value > 11)) return;
  void* object = nullptr;
  for (int i = 0; i < init_->parameterCount; ++i) {
    if (init.shapes()[i].role == Role::ObjectSlot) {
      std::memcpy(&object, init.arguments()[i].pointer, sizeof object);
    }
  }
  for (int i = 0; i < init_->parameterCount && !object; ++i) {
    if (init.shapes()[i].role == Role::Array && init.shapes()[i].base == "Vyx8u" &&
        !init_->parameters[i].pointsToConst) {
      object = init.arguments()[i].pointer;
    }
  }
  CallSetup compute(*compute_);
  for (int i = 0; i < compute_->parameterCount; ++i) {
    const std::string_view name = compute_->parameters[i].name;
    if (compute.shapes()[i].role == Role::Object) compute.arguments()[i].pointer = object;
    // Enough samples for the zero-phase filter, which needs three times its order.
    if (compute.shapes()[i].role == Role::Length && name == "len" &&
        contains(compute_->name, "IIRIIR")) {
      compute.arguments()[i].integer = std::max<std::int64_t>(kShortLength, 4 * value + 16);
    }
    if (compute.shapes()[i].role == Role::Array && compute.shapes()[i].base == "Vyx8u" &&
        (name == "pBuffer" || name == "pBuf")) {
      compute.arguments()[i].pointer = exact.take(sizes.workBuffer, offset != 0);
    }
  }
  at(std::string(compute_->name) + " on the object of " + what);
  const std::int64_t computed = compute.call();
  if (computed < 0) {
    fault(std::string(compute_->name) + " on the object of " + what + ": status " +
          std::to_string(computed));
  }
  if (!exact.fencesIntact()) {
    fault(std::string(compute_->name) + " on the object of " + what + ": wrote outside its memory");
  }
}

TEST(SizeQuerySweep, EveryQueryOverItsRangeSizesWhatItsInitAndComputeTouch) {
  // Each query in a child process, so that a crash names its call; children run side by side,
  // VYXS_SWEEP_JOBS of them (2 by default).
  const char* jobsText = std::getenv("VYXS_SWEEP_JOBS");
  const int jobs = jobsText ? std::max(1, std::atoi(jobsText)) : 2;
  long calls = 0, inits = 0, refused = 0, beyond = 0;
  int queries = 0;
  std::set<std::string> known, above;
  std::map<pid_t, std::pair<std::FILE*, const char*>> running;
  auto finishOne = [&] {
    int waitStatus = 0;
    const pid_t child = wait(&waitStatus);
    const auto done = running.find(child);
    if (done == running.end()) return;
    const auto [report, name] = done->second;
    running.erase(done);
    std::rewind(report);
    char line[1024];
    std::string last;
    while (std::fgets(line, sizeof line, report)) {
      std::string text(line);
      if (!text.empty() && text.back() == '\n') text.pop_back();
      if (text.size() < 2) continue;
      const std::string rest = text.substr(2);
      if (text[0] == 'F') ADD_FAILURE() << rest;
      if (text[0] == 'A') last = rest;
      if (text[0] == 'K') known.insert(rest);
      if (text[0] == 'C') {
        long c = 0, i = 0, r = 0, b = 0;
        std::sscanf(rest.c_str(), "%ld %ld %ld %ld", &c, &i, &r, &b);
        calls += c;
        inits += i;
        refused += r;
        beyond += b;
        if (b > 0) above.insert(name);
      }
    }
    std::fclose(report);
    if (!WIFEXITED(waitStatus) || WEXITSTATUS(waitStatus) != 0) {
      ADD_FAILURE() << last << ": "
                    << (WIFSIGNALED(waitStatus)
                            ? "died of signal " + std::to_string(WTERMSIG(waitStatus))
                            : "exited with " + std::to_string(WEXITSTATUS(waitStatus)));
    }
  };
  for (const ExportRow& row : kExports) {
    if (!isQuery(row.name)) continue;
    ++queries;
    while (static_cast<int>(running.size()) >= jobs) finishOne();
    std::FILE* report = std::tmpfile();
    ASSERT_NE(report, nullptr);
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      SizeQuerySweep sweep(row, report);
      sweep.run();
      std::fprintf(report, "C %ld %ld %ld %ld\n", sweep.calls(), sweep.inits(),
                   sweep.refusedInits(), sweep.beyond());
      std::fflush(report);
      _exit(0);
    }
    running.emplace(child, std::pair{report, row.name});
  }
  while (!running.empty()) finishOne();
  std::printf(
      "size queries: %d, %ld calls, %ld Inits into exactly the reported memory (%ld "
      "refused an argument that only Init tests)\n",
      queries, calls, inits, refused);
  std::printf("size queries: %ld answers beyond %lld MiB, the queries alone, in %zu queries\n",
              beyond, static_cast<long long>(initBytes() >> 20), above.size());
  if (std::getenv("VYXS_SWEEP_VERBOSE")) {
    for (const std::string& name : above) std::printf("  beyond the limit: %s\n", name.c_str());
  }
  for (const std::string& fault : known) {
    std::printf("size queries: left out at an odd address: %s\n", fault.c_str());
  }
}

}  // namespace
}  // namespace vyx::sweep
