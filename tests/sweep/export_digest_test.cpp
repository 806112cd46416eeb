// The bits of every export, on every platform. Each export's valid call, short and long (a
// transform's also at 1000 and 1021 points), runs with the sweep's inputs, with floating-point
// inputs spread over the whole range of their type (every binade, both signs, the zeros,
// subnormals, infinities and NaNs), and in a caller's upward rounding; a hash of its status and
// of every array that it may write must equal the one in export_digests.tsv, recorded on Linux.
// So the Windows build, whose C runtime rounds its math functions in its own way, gives the
// same bits as the Linux one, and the native build the same as the portable model, but for the
// exports whose headers let their bits follow the processor (resultsFollowProcessor): the
// native build compares those only where the processor takes the model's road, and names the
// rest in its summary.
//
// After a change that is meant to change results, record the table anew with
//   ./run digests
// which runs this test on the portable build with VYXS_DIGEST_OUT naming the table.
#include <gtest/gtest.h>
#include <immintrin.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "simd/features.h"
#include "support/digest.h"
#include "support/fp_environment.h"
#include "sweep/call_setup.h"
#include "sweep/export_table.h"
#include "sweep/sweep_exceptions.h"

namespace vyx::sweep {
namespace {

// The hash of a call's memory: the bytes of every array, with each NaN of a floating-point
// array as one pattern. The headers leave a NaN's sign and payload open where an arithmetic
// result is NaN (which of two NaNs survives an addition follows the compiler's order of the
// operands); where they keep a payload, the bits are moved, not computed.
std::uint64_t hashOfCall(const CallSetup& setup) {
  std::vector<const void*> floatArrays;
  std::uint64_t hash = test::kDigestStart;
  for (int index = 0; index < setup.row().parameterCount; ++index) {
    const Shape& shape = setup.shapes()[index];
    const std::string_view name = setup.row().parameters[index].name;
    if (shape.role != Role::Array || !shape.isFloat) continue;
    // The resampler's source starts inside its array, which the bytes below cover whole.
    if (std::string_view(setup.row().name).rfind("vyxsResamplePolyphase", 0) == 0 &&
        name == "pSrc") {
      continue;
    }
    const void* data = setup.arguments()[index].pointer;
    std::vector<std::uint8_t> bytes = setup.arrayContents(data);
    const bool single = shape.base == "Vyx32f" || shape.base == "Vyx32fc";
    const bool twice = shape.base == "Vyx64f" || shape.base == "Vyx64fc";
    if (!single && !twice) continue;
    floatArrays.push_back(data);
    for (std::size_t at = 0; at + (single ? 4 : 8) <= bytes.size(); at += single ? 4 : 8) {
      if (single) {
        float value;
        std::memcpy(&value, bytes.data() + at, 4);
        if (value != value) std::memcpy(bytes.data() + at, "\0\0\xC0\x7F", 4);
      } else {
        double value;
        std::memcpy(&value, bytes.data() + at, 8);
        if (value != value) std::memcpy(bytes.data() + at, "\0\0\0\0\0\0\xF8\x7F", 8);
      }
    }
    test::foldDigest(hash, bytes.data(), bytes.size());
  }
  const std::vector<std::uint8_t> rest = setup.contentsOutsideByteMemory(floatArrays);
  test::foldDigest(hash, rest.data(), rest.size());
  return hash;
}

// A fixed sequence of 64-bit values, the same on every platform.
struct Sequence {
  std::uint64_t state;
  std::uint64_t next() {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return state >> 11 ^ state << 29;
  }
};

// The bits of a float of the given format from a random word: one in 32 a special value, one in
// four with any exponent, the rest within 2^-12 to 2^12, where most kernels change their road.
template <int kMantissaBits, int kExponentBits>
std::uint64_t spreadBits(Sequence& sequence) {
  constexpr int kBias = (1 << (kExponentBits - 1)) - 1;
  constexpr std::uint64_t kMaxExponent = (1u << kExponentBits) - 1;
  const std::uint64_t word = sequence.next();
  const std::uint64_t sign = (word >> 63) << (kMantissaBits + kExponentBits);
  const std::uint64_t mantissa = sequence.next() & ((std::uint64_t{1} << kMantissaBits) - 1);
  std::uint64_t exponent;
  switch (word % 32) {
    case 0:
      return sign;  // zero
    case 1:
      return sign | (mantissa | 1);  // subnormal
    case 2:
      return sign | kMaxExponent << kMantissaBits;  // infinity
    case 3:
      return sign | kMaxExponent << kMantissaBits | (mantissa | 1);  // NaN
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
      exponent = 1 + (word >> 8) % (kMaxExponent - 1);
      break;
    default:
      exponent = kBias - 12 + (word >> 8) % 25;
  }
  return sign | exponent << kMantissaBits | mantissa;
}

// Fills the floating-point inputs of a call (its const arrays and in-place arrays) with values
// over the whole range, and makes them the snapshot that each call starts from.
void spreadInputs(CallSetup& setup) {
  Sequence sequence{0x5DEECE66Dull};
  for (int index = 0; index < setup.row().parameterCount; ++index) {
    const Shape& shape = setup.shapes()[index];
    const Parameter& parameter = setup.row().parameters[index];
    if (shape.role != Role::Array || !shape.isFloat) continue;
    if (!parameter.pointsToConst &&
        std::string_view(parameter.name).find("Src") == std::string_view::npos) {
      continue;
    }
    auto* data = static_cast<std::uint8_t*>(setup.arguments()[index].pointer);
    // Each array holds kElements elements; a resampler's source starts halfway through its own.
    std::size_t bytes = kElements * shape.elementBytes;
    if (std::string_view(setup.row().name).rfind("vyxsResamplePolyphase", 0) == 0 &&
        std::string_view(parameter.name) == "pSrc") {
      bytes /= 2;
    }
    const bool single = shape.base == "Vyx32f" || shape.base == "Vyx32fc";
    const bool twice = shape.base == "Vyx64f" || shape.base == "Vyx64fc";
    if (!single && !twice) continue;
    for (std::size_t at = 0; at + (single ? 4 : 8) <= bytes; at += single ? 4 : 8) {
      if (single) {
        const auto bits = static_cast<std::uint32_t>(spreadBits<23, 8>(sequence));
        std::memcpy(data + at, &bits, 4);
      } else {
        const std::uint64_t bits = spreadBits<52, 11>(sequence);
        std::memcpy(data + at, &bits, 8);
      }
    }
  }
  setup.resnapshot();
}

// The lengths that a long call sets, as the sweep's: none where records lie at a stride.
std::vector<int> lengthParameters(const ExportRow& row) {
  std::vector<int> lengths;
  for (int index = 0; index < row.parameterCount; ++index) {
    const std::string_view name = row.parameters[index].name;
    if (name == "srcStrideBytes") return {};
    if (name == "len" || name == "numIters") lengths.push_back(index);
  }
  return lengths;
}

// The calls in a caller's rounding mode, upward in SSE and x87 alike, as a C program sets it.
constexpr std::uint32_t kUpwardMxcsr = 0x1F80 | 0x4000;
constexpr std::uint16_t kUpwardX87 = test::kDefaultX87ControlWord | 0x0800;

// The libraries are built by GCC. Clang (the sanitizers' builds) folds some of the constants of
// a few kernels in nearest rounding (the inverse DCT's, the 64-bit Goertzel's, the complex
// double IIR's), so that in a caller's upward rounding, whose last bits the headers leave to the
// order of the operations, its results there differ from the table.
#if defined(__clang__)
constexpr bool kUpwardFollowsTheCompiler = true;
#else
constexpr bool kUpwardFollowsTheCompiler = false;
#endif

struct Digest {
  std::string form;  // "short", "long" or "<n> points", then " spread" and " upward"
  std::int64_t status;
  std::uint64_t hash;
};

bool isTransform(const ExportRow& row) {
  const std::string_view name = row.name;
  return name.find("vyxsFFT") != std::string_view::npos ||
         name.find("vyxsDFT") != std::string_view::npos;
}

std::vector<Digest> digestsOf(const ExportRow& row) {
  std::vector<Digest> digests;
  const bool returnsPointer = std::string_view(row.returns).find('*') != std::string_view::npos;
  const std::vector<int> lengths = lengthParameters(row);
  // The calls of a transform also at 1000 points (mixed radices) and at the prime 1021 (the
  // chirp-z road); the FFT's at 512.
  std::vector<int> points = {0};
  if (isTransform(row)) points.insert(points.end(), {1000, 1021});
  for (const auto& [spread, upward] : {std::pair{false, false}, {true, false}, {false, true}}) {
    for (const int transformPoints : points) {
      CallSetup setup(row, 0, {}, transformPoints);
      if (!setup.setupFault().empty()) {
        digests.push_back({"setup " + std::to_string(transformPoints), -1, 0});
        continue;
      }
      if (spread) spreadInputs(setup);
      const std::vector<Argument> saved = setup.arguments();
      for (const bool longCall : {false, true}) {
        if (longCall && lengths.empty()) continue;
        setup.arguments() = saved;
        if (longCall) {
          for (const int index : lengths) setup.arguments()[index].integer = kLongLength;
        }
        setup.restore();
        _mm_setcsr(upward ? kUpwardMxcsr : test::kDefaultMxcsr);
        test::writeX87ControlWord(upward ? kUpwardX87 : test::kDefaultX87ControlWord);
        const std::int64_t result = setup.call();
        _mm_setcsr(test::kDefaultMxcsr);
        test::writeX87ControlWord(test::kDefaultX87ControlWord);
        std::string form = transformPoints > 0 ? std::to_string(transformPoints) + " points"
                           : longCall          ? "long"
                                               : "short";
        if (spread) form += " spread";
        if (upward) form += " upward";
        digests.push_back({form, returnsPointer ? 0 : result, hashOfCall(setup)});
        // The memory that vyxsMalloc_* gave; the version record is the library's own.
        if (returnsPointer &&
            std::string_view(row.returns).find("LibVersion") == std::string_view::npos)
          vyxsFree(reinterpret_cast<void*>(static_cast<std::intptr_t>(result)));
      }
    }
  }
  return digests;
}

std::string lineOf(const ExportRow& row, const Digest& digest) {
  char text[256];
  std::snprintf(text, sizeof text, "%s\t%s\t%lld\t%016llx", row.name, digest.form.c_str(),
                static_cast<long long>(digest.status),
                static_cast<unsigned long long>(digest.hash));
  return text;
}

TEST(ExportDigest, EveryExportGivesTheRecordedBits) {
  std::map<std::string, std::string> recorded;  // "name\tform" -> the whole line
  {
    std::ifstream table(VYXS_DIGEST_TABLE);
    std::string line;
    while (std::getline(table, line)) {
      if (line.empty() || line[0] == '#') continue;
      const std::size_t second = line.find('\t', line.find('\t') + 1);
      recorded[line.substr(0, second)] = line;
    }
  }
  const char* out = std::getenv("VYXS_DIGEST_OUT");
  std::ostringstream written;
  written << "# Generated by tests/sweep/export_digest_test.cpp (./run digests); do not edit.\n"
             "# export\tform\tstatus\thash of the arrays after the call\n";
  int differing = 0, missing = 0, lines = 0, uncompared = 0;
  std::map<std::string, const char*> uncomparedExports;  // export -> reason
  for (const ExportRow& row : kExports) {
    const ProcessorDependence dependence = resultsFollowProcessor(row.name);
    const bool modelsRoad =
        !simd::kNative || dependence.reason == nullptr ||
        (!dependence.onEstimates && simd::hasFeature(simd::Feature::halfArithmetic));
    for (const Digest& digest : digestsOf(row)) {
      const std::string line = lineOf(row, digest);
      written << line << '\n';
      ++lines;
      const auto found = recorded.find(std::string(row.name) + '\t' + digest.form);
      if (found == recorded.end()) {
        ++missing;
      } else if (!modelsRoad) {
        ++uncompared;
        uncomparedExports[row.name] = dependence.reason;
      } else if (found->second != line &&
                 !(kUpwardFollowsTheCompiler && digest.form.find("upward") != std::string::npos)) {
        ++differing;
        if (!out) ADD_FAILURE() << "recorded: " << found->second << "\n   now:      " << line;
      }
    }
  }
  std::printf("digest: %d calls of %d exports, %d differ from the table, %d not in it\n", lines,
              kExportCount, differing, missing);
  if (uncompared > 0) {
    std::printf("digest: %d calls of %zu exports not compared on this processor:\n", uncompared,
                uncomparedExports.size());
    for (const auto& [name, reason] : uncomparedExports)
      std::printf("  %s (%s)\n", name.c_str(), reason);
  }
  if (out) {
    std::ofstream(out, std::ios::binary) << written.str();
    return;
  }
  EXPECT_EQ(missing, 0) << "the table lacks calls: record it anew (./run digests)";
}

}  // namespace
}  // namespace vyx::sweep
