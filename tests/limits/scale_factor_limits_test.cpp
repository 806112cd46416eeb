// Integer arguments at their limits: every export that takes a scale factor, run with it at
// the ends of the int range and at the borders of its classes, over data that hold the types'
// extremes and zeros.
//
// Two kinds of check. Beyond every class of a family (past +-2000 no scale factor changes a
// result for data of moderate size: every result is 0, or every nonzero one saturates) the
// results at INT_MIN, INT_MIN + 1, INT_MAX - 1 and INT_MAX must be those at -2000 and 2000:
// this finds the arithmetic on a scale factor that wraps or shifts out of range. Then the
// families whose result the exact formula fixes are checked against it at every border, in
// 128-bit integers or long double.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cfenv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "arith/scaled_reference.h"
#include "frame/components.h"
#include "vyxs.h"

namespace {

using vyx::test::Int128;
using vyx::test::saturated;
using vyx::test::scaledExactly;
using vyx::test::scaledInMode;

// The default length of a call and the size in elements of every buffer that argumentFor makes, so
// an export that stores a single result still gets room for 37. It also exceeds the longest list
// of component values (14), so every value occurs in each source at least once. Raising a count in
// Call without raising this would make exports run past their buffers.
constexpr int kElements = 37;  // past a vector of 16-bit lanes, with a tail

// The scale factors of the sweep: the ends of the int range, the borders of results of 8 to 128
// bits and of the double exponent, and the values either side.
const std::vector<int> kScaleFactors = {
    INT_MIN, INT_MIN + 1, -1075, -1024, -1023, -1000, -150, -128,        -127,   -126,
    -65,     -64,         -63,   -33,   -32,   -31,   -17,  -16,         -15,    -9,
    -8,      -7,          -1,    0,     1,     7,     8,    9,           15,     16,
    17,      31,          32,    33,    63,    64,    65,   126,         127,    128,
    149,     150,         1000,  1022,  1023,  1074,  1075, INT_MAX - 1, INT_MAX};

// ---- Calls built from a function's signature ----

// The type that an element's bytes are filled with: its component, bytes for the three-byte
// integers.
template <class E>
using SourceComponent = std::conditional_t<std::is_same_v<E, Vyx24s> || std::is_same_v<E, Vyx24u>,
                                           std::uint8_t, vyx::Component<E>>;

// Extremes, zeros and small values; floats of moderate size only (2^-20 to 2^40), which every
// class of every family settles past +-2000.
template <class C>
std::vector<C> componentValues() {
  using L = std::numeric_limits<C>;
  // Each list is chosen at compile time, because the hexadecimal fractions make sense only for
  // floats and the type limits only for integers.
  if constexpr (std::is_floating_point_v<C>) {
    // The negative zero has to be written -C(0), since C(-0) would convert the integer 0 and give
    // a positive zero. The values 0.5, 1.5, -2.5 and 1000.5 are ties at scale factor 0, which
    // separate the rounding modes: -2.5 becomes -2 toward zero and to even, but -3 with ties away.
    // Every value is exact in float, so the float and double runs see the same numbers.
    return {C(0),   -C(0),   C(0x1p-20), C(-0x1p-20), C(0.5),    C(1),      C(-1),
            C(1.5), C(-2.5), C(3),       C(1000.5),   C(-65536), C(0x1p40), C(-0x1p40)};
  } else {
    // For an unsigned type the first two entries are 0 and 1 again, so those values simply occur
    // twice: bytes give 0, 1, 0, 1, 2, 3, 5, 100, 254, 255. The casts bring the sums back from
    // int, to which the narrow types are promoted.
    std::vector<C> v = {L::min(), C(L::min() + 1), C(0),    C(1), C(2), C(3), C(5),
                        C(100),   C(L::max() - 1), L::max()};
    // Added for signed types only: in an unsigned type -1 would wrap to the maximum, which the
    // list already holds. The signed list then has 13 values and the unsigned one 10.
    if constexpr (std::is_signed_v<C>) v.insert(v.end(), {C(-1), C(-3), C(-100)});
    return v;
  }
}

// The bytes of kElements elements of E, its components taken from the values from phase on.
template <class E>
std::vector<std::uint8_t> sourceBytes(std::size_t phase) {
  using C = SourceComponent<E>;
  // The result depends on E and phase alone, so two runs of a row at different scale factors read
  // identical data and their outputs can be compared byte for byte.
  const std::vector<C> values = componentValues<C>();
  // Counts components, not elements: 37 elements of Vyx16sc give 74 components where the component
  // has 16 bits, and 37 three-byte integers give 111 bytes.
  const std::size_t count = kElements * sizeof(E) / sizeof(C);
  std::vector<std::uint8_t> bytes(count * sizeof(C));
  for (std::size_t k = 0; k < count; ++k) {
    // The phase is the argument's position in the call, so two sources of one export start three
    // values apart and do not pair each value with itself. With the 13 signed values the first
    // source starts at the minimum while the second starts at entry 3, the value 1. The remainder
    // wraps the list round until all components are filled.
    const C c = values[(k + 3 * phase) % values.size()];
    // The copy goes through memcpy because the buffer is a plain byte vector, and storing through
    // a C pointer into it would break the aliasing rules.
    std::memcpy(bytes.data() + k * sizeof(C), &c, sizeof(C));
  }
  return bytes;
}

// A constant of type P: 3 (a complex 3 - 2i), 1.5 for floats.
template <class P>
P constantOf() {
  // The floating-point test must come first, as floats are arithmetic too and would otherwise get
  // 3. The value 1.5 is exact in binary and is no integer, so a constant that gets truncated on
  // the way changes the results.
  if constexpr (std::is_floating_point_v<P>) {
    return P(1.5);
  } else if constexpr (std::is_arithmetic_v<P>) {
    return P(3);
  } else {
    // Reached by the complex types, which are structs with re and im. Unequal parts of opposite
    // sign show up swapped components or a lost sign, and a nonzero constant keeps the exports
    // that divide by it away from a zero divisor.
    P p{};
    p.re = 3;
    p.im = -2;
    return p;
  }
}

// The status of a call and the bytes of all that it wrote.
struct Outcome {
  VyxStatus status;
  // The buffers of the roles d and i, joined in argument order and at their full 37 elements.
  // Where an export stores less than that, the rest still holds the fill pattern, so a stray write
  // inside the buffer makes two outcomes differ.
  std::vector<std::uint8_t> bytes;
  std::vector<std::uint8_t> before;  // the outputs as they were before the call
  // The earlier contents are left out of the comparison: it asks whether two calls produced the
  // same status and output, while the length test compares bytes with before inside one outcome.
  bool operator==(const Outcome& o) const { return status == o.status && bytes == o.bytes; }
};

// The integer arguments of one call.
struct Call {
  int sf;
  // Goes to every enum parameter whatever its letter, and to an integer parameter with the letter
  // m. Other signatures ignore it.
  int mode;
  // Held in 64 bits so that a count outside the int range reaches the exports that take one. The
  // default lets a caller write {sf, mode} and get a full buffer's length.
  std::int64_t len = kElements;
};

// The arguments by their roles, one letter each: s source, i in-place source and destination,
// d destination, v constant, q integer divisor, l length, m rounding mode or hint, f scale
// factor.
template <class P>
P argumentFor(char role, std::vector<std::uint8_t>& storage, std::size_t index, const Call& c) {
  // The branches are chosen by the parameter's type at compile time, because a cast such as a
  // length to a struct would not even compile. The role letter decides at run time only what the
  // type leaves open.
  if constexpr (std::is_pointer_v<P>) {
    using E = std::remove_cv_t<std::remove_pointer_t<P>>;
    // Sources get the varied values and pure destinations a fixed 0xA5 pattern, so untouched
    // destination bytes stay recognisable. An in-place buffer counts as a source here and as an
    // output in invoke.
    if (role == 's' || role == 'i')
      storage = sourceBytes<E>(index);
    else
      storage.assign(kElements * sizeof(E), 0xA5);
    // The pointer leads into the caller's vector, so storage has to outlive the call and must not
    // be resized after this point.
    return reinterpret_cast<P>(storage.data());
  } else if constexpr (std::is_enum_v<P>) {
    return static_cast<P>(c.mode);
  } else if constexpr (!std::is_arithmetic_v<P>) {
    // A struct passed by value is a complex constant. It has to be handled before the switch,
    // whose casts from integers would not compile for it.
    return constantOf<P>();
  } else {
    // Lengths, modes, factors and divisors can all be plain int, so the compiler cannot tell them
    // apart and only the letter does. A wrong letter here passes the type check and sends, say,
    // the scale factor as a length.
    switch (role) {
      case 'l':
        return static_cast<P>(c.len);
      case 'm':
        return static_cast<P>(c.mode);
      case 'f':
        return static_cast<P>(c.sf);
      case 'q':
        return P(3);
      default:
        return constantOf<P>();
    }
  }
}

template <class... P, std::size_t... I>
Outcome invoke(VyxStatus (*f)(P...), const char* roles, const Call& c, std::index_sequence<I...>) {
  // One vector for each argument, left empty for those passed by value. The array lives until the
  // return, so the pointers in the tuple stay valid during the call and while the outputs are
  // collected.
  std::array<std::vector<std::uint8_t>, sizeof...(P)> storage;
  Outcome outcome{0, {}, {}};
  // Building the tuple is also what fills the buffers, so it has to come before the snapshot of
  // the outputs below. Fresh buffers for each call keep an in-place export from working on the
  // results of an earlier run.
  std::tuple<P...> arguments{argumentFor<P>(roles[I], storage[I], I, c)...};
  for (std::size_t i = 0; i < sizeof...(P); ++i)
    if (roles[i] == 'd' || roles[i] == 'i')
      outcome.before.insert(outcome.before.end(), storage[i].begin(), storage[i].end());
  // The outputs must be copied into before ahead of this line and into bytes after it; both loops
  // go through the arguments in the same order, so the two byte strings line up.
  outcome.status = std::apply(f, arguments);
  for (std::size_t i = 0; i < sizeof...(P); ++i)
    if (roles[i] == 'd' || roles[i] == 'i')
      outcome.bytes.insert(outcome.bytes.end(), storage[i].begin(), storage[i].end());
  return outcome;
}

// Hides the signature of an export behind a std::function, so that functions with different
// parameters fit in one table. The template constructor sees the parameter types once, when the
// row is built, and the lambda keeps them for later calls. The lambda holds the letters as a bare
// pointer, so they have to be a string literal or something else that outlives the row.
struct Row {
  template <class... P>
  Row(const char* n, VyxStatus (*f)(P...), const char* letters)
      : name(n),
        call([f, letters](const Call& c) {
          // The index sequence has one index for each parameter, which invoke uses to read the
          // letters, so the letters must be at least as many as the parameters.
          return invoke(f, letters, c, std::index_sequence_for<P...>{});
        }),
        takesMode(std::strchr(letters, 'm') != nullptr),
        arity(sizeof...(P)),
        roles(letters) {}
  // Leaves the length at its default of 37; a test that needs another length uses call directly
  // with all three integers.
  Outcome run(int sf, int mode) const { return call({sf, mode}); }
  std::string name;
  std::function<Outcome(const Call&)> call;
  // Set when the letters contain m, and read by the sweeps to decide whether repeating a row in
  // several modes can make a difference.
  bool takesMode;
  // The number of parameters in the real signature, kept so that a test can compare it with the
  // number of letters before it runs the row.
  std::size_t arity;
  std::string roles;
};

// Every export with a scale factor but the integer exponentials, whose results keep changing
// with the scale factor for as long as x can grow (they have their own rows below).
const std::vector<Row>& scaledExports() {
  // Built at the first call and shared by the tests. The letters follow each export's own
  // parameter order, which varies: AddC_64s_Sfs takes the mode after the scale factor (svdlfm),
  // Div_Round_8u_Sfs before it (ssdlmf). The name is more than a label, since the flag test reads
  // the result type from its ending, so a new row needs the export's exact name.
  static const std::vector<Row> rows = {
      {"vyxsAddC_8u_Sfs", vyxsAddC_8u_Sfs, "svdlf"},
      {"vyxsAddC_8u_ISfs", vyxsAddC_8u_ISfs, "vilf"},
      {"vyxsAddC_16s_Sfs", vyxsAddC_16s_Sfs, "svdlf"},
      {"vyxsAddC_16s_ISfs", vyxsAddC_16s_ISfs, "vilf"},
      {"vyxsAddC_16u_Sfs", vyxsAddC_16u_Sfs, "svdlf"},
      {"vyxsAddC_16u_ISfs", vyxsAddC_16u_ISfs, "vilf"},
      {"vyxsAddC_16sc_Sfs", vyxsAddC_16sc_Sfs, "svdlf"},
      {"vyxsAddC_16sc_ISfs", vyxsAddC_16sc_ISfs, "vilf"},
      {"vyxsAddC_32s_Sfs", vyxsAddC_32s_Sfs, "svdlf"},
      {"vyxsAddC_32s_ISfs", vyxsAddC_32s_ISfs, "vilf"},
      {"vyxsAddC_32sc_Sfs", vyxsAddC_32sc_Sfs, "svdlf"},
      {"vyxsAddC_32sc_ISfs", vyxsAddC_32sc_ISfs, "vilf"},
      {"vyxsSubC_8u_Sfs", vyxsSubC_8u_Sfs, "svdlf"},
      {"vyxsSubC_8u_ISfs", vyxsSubC_8u_ISfs, "vilf"},
      {"vyxsSubC_16s_Sfs", vyxsSubC_16s_Sfs, "svdlf"},
      {"vyxsSubC_16s_ISfs", vyxsSubC_16s_ISfs, "vilf"},
      {"vyxsSubC_16u_Sfs", vyxsSubC_16u_Sfs, "svdlf"},
      {"vyxsSubC_16u_ISfs", vyxsSubC_16u_ISfs, "vilf"},
      {"vyxsSubC_16sc_Sfs", vyxsSubC_16sc_Sfs, "svdlf"},
      {"vyxsSubC_16sc_ISfs", vyxsSubC_16sc_ISfs, "vilf"},
      {"vyxsSubC_32s_Sfs", vyxsSubC_32s_Sfs, "svdlf"},
      {"vyxsSubC_32s_ISfs", vyxsSubC_32s_ISfs, "vilf"},
      {"vyxsSubC_32sc_Sfs", vyxsSubC_32sc_Sfs, "svdlf"},
      {"vyxsSubC_32sc_ISfs", vyxsSubC_32sc_ISfs, "vilf"},
      {"vyxsSubCRev_8u_Sfs", vyxsSubCRev_8u_Sfs, "svdlf"},
      {"vyxsSubCRev_8u_ISfs", vyxsSubCRev_8u_ISfs, "vilf"},
      {"vyxsSubCRev_16s_Sfs", vyxsSubCRev_16s_Sfs, "svdlf"},
      {"vyxsSubCRev_16s_ISfs", vyxsSubCRev_16s_ISfs, "vilf"},
      {"vyxsSubCRev_16u_Sfs", vyxsSubCRev_16u_Sfs, "svdlf"},
      {"vyxsSubCRev_16u_ISfs", vyxsSubCRev_16u_ISfs, "vilf"},
      {"vyxsSubCRev_16sc_Sfs", vyxsSubCRev_16sc_Sfs, "svdlf"},
      {"vyxsSubCRev_16sc_ISfs", vyxsSubCRev_16sc_ISfs, "vilf"},
      {"vyxsSubCRev_32s_Sfs", vyxsSubCRev_32s_Sfs, "svdlf"},
      {"vyxsSubCRev_32s_ISfs", vyxsSubCRev_32s_ISfs, "vilf"},
      {"vyxsSubCRev_32sc_Sfs", vyxsSubCRev_32sc_Sfs, "svdlf"},
      {"vyxsSubCRev_32sc_ISfs", vyxsSubCRev_32sc_ISfs, "vilf"},
      {"vyxsAdd_8u_Sfs", vyxsAdd_8u_Sfs, "ssdlf"},
      {"vyxsAdd_8u_ISfs", vyxsAdd_8u_ISfs, "silf"},
      {"vyxsAdd_16s_Sfs", vyxsAdd_16s_Sfs, "ssdlf"},
      {"vyxsAdd_16s_ISfs", vyxsAdd_16s_ISfs, "silf"},
      {"vyxsAdd_16u_Sfs", vyxsAdd_16u_Sfs, "ssdlf"},
      {"vyxsAdd_16u_ISfs", vyxsAdd_16u_ISfs, "silf"},
      {"vyxsAdd_16sc_Sfs", vyxsAdd_16sc_Sfs, "ssdlf"},
      {"vyxsAdd_16sc_ISfs", vyxsAdd_16sc_ISfs, "silf"},
      {"vyxsAdd_32s_Sfs", vyxsAdd_32s_Sfs, "ssdlf"},
      {"vyxsAdd_32s_ISfs", vyxsAdd_32s_ISfs, "silf"},
      {"vyxsAdd_32sc_Sfs", vyxsAdd_32sc_Sfs, "ssdlf"},
      {"vyxsAdd_32sc_ISfs", vyxsAdd_32sc_ISfs, "silf"},
      {"vyxsSub_8u_Sfs", vyxsSub_8u_Sfs, "ssdlf"},
      {"vyxsSub_8u_ISfs", vyxsSub_8u_ISfs, "silf"},
      {"vyxsSub_16s_Sfs", vyxsSub_16s_Sfs, "ssdlf"},
      {"vyxsSub_16s_ISfs", vyxsSub_16s_ISfs, "silf"},
      {"vyxsSub_16u_Sfs", vyxsSub_16u_Sfs, "ssdlf"},
      {"vyxsSub_16u_ISfs", vyxsSub_16u_ISfs, "silf"},
      {"vyxsSub_16sc_Sfs", vyxsSub_16sc_Sfs, "ssdlf"},
      {"vyxsSub_16sc_ISfs", vyxsSub_16sc_ISfs, "silf"},
      {"vyxsSub_32s_Sfs", vyxsSub_32s_Sfs, "ssdlf"},
      {"vyxsSub_32s_ISfs", vyxsSub_32s_ISfs, "silf"},
      {"vyxsSub_32sc_Sfs", vyxsSub_32sc_Sfs, "ssdlf"},
      {"vyxsSub_32sc_ISfs", vyxsSub_32sc_ISfs, "silf"},
      {"vyxsSqr_8u_Sfs", vyxsSqr_8u_Sfs, "sdlf"},
      {"vyxsSqr_8u_ISfs", vyxsSqr_8u_ISfs, "ilf"},
      {"vyxsSqr_16s_Sfs", vyxsSqr_16s_Sfs, "sdlf"},
      {"vyxsSqr_16s_ISfs", vyxsSqr_16s_ISfs, "ilf"},
      {"vyxsSqr_16u_Sfs", vyxsSqr_16u_Sfs, "sdlf"},
      {"vyxsSqr_16u_ISfs", vyxsSqr_16u_ISfs, "ilf"},
      {"vyxsSqr_16sc_Sfs", vyxsSqr_16sc_Sfs, "sdlf"},
      {"vyxsSqr_16sc_ISfs", vyxsSqr_16sc_ISfs, "ilf"},
      {"vyxsAddProduct_16s_Sfs", vyxsAddProduct_16s_Sfs, "ssilf"},
      {"vyxsAddProduct_16s32s_Sfs", vyxsAddProduct_16s32s_Sfs, "ssilf"},
      {"vyxsAddProduct_32s_Sfs", vyxsAddProduct_32s_Sfs, "ssilf"},
      {"vyxsAddC_64s_Sfs", vyxsAddC_64s_Sfs, "svdlfm"},
      {"vyxsAddC_64u_Sfs", vyxsAddC_64u_Sfs, "svdlfm"},
      {"vyxsAdd_64s_Sfs", vyxsAdd_64s_Sfs, "ssdlf"},
      {"vyxsSqrt_8u_Sfs", vyxsSqrt_8u_Sfs, "sdlf"},
      {"vyxsSqrt_8u_ISfs", vyxsSqrt_8u_ISfs, "ilf"},
      {"vyxsSqrt_16s_Sfs", vyxsSqrt_16s_Sfs, "sdlf"},
      {"vyxsSqrt_16s_ISfs", vyxsSqrt_16s_ISfs, "ilf"},
      {"vyxsSqrt_16u_Sfs", vyxsSqrt_16u_Sfs, "sdlf"},
      {"vyxsSqrt_16u_ISfs", vyxsSqrt_16u_ISfs, "ilf"},
      {"vyxsSqrt_32s16s_Sfs", vyxsSqrt_32s16s_Sfs, "sdlf"},
      {"vyxsSqrt_16sc_Sfs", vyxsSqrt_16sc_Sfs, "sdlf"},
      {"vyxsSqrt_16sc_ISfs", vyxsSqrt_16sc_ISfs, "ilf"},
      {"vyxsNormalize_16s_Sfs", vyxsNormalize_16s_Sfs, "sdlvqf"},
      {"vyxsNormalize_16s_ISfs", vyxsNormalize_16s_ISfs, "ilvqf"},
      {"vyxsNormalize_16sc_Sfs", vyxsNormalize_16sc_Sfs, "sdlvqf"},
      {"vyxsNormalize_16sc_ISfs", vyxsNormalize_16sc_ISfs, "ilvqf"},
      {"vyxsMulC_32f16s_Sfs", vyxsMulC_32f16s_Sfs, "svdlf"},
      {"vyxsMulC_16s_Sfs", vyxsMulC_16s_Sfs, "svdlf"},
      {"vyxsMulC_16s_ISfs", vyxsMulC_16s_ISfs, "vilf"},
      {"vyxsMulC_8u_Sfs", vyxsMulC_8u_Sfs, "svdlf"},
      {"vyxsMulC_8u_ISfs", vyxsMulC_8u_ISfs, "vilf"},
      {"vyxsMulC_16u_Sfs", vyxsMulC_16u_Sfs, "svdlf"},
      {"vyxsMulC_16u_ISfs", vyxsMulC_16u_ISfs, "vilf"},
      {"vyxsMulC_16sc_Sfs", vyxsMulC_16sc_Sfs, "svdlf"},
      {"vyxsMulC_16sc_ISfs", vyxsMulC_16sc_ISfs, "vilf"},
      {"vyxsMulC_32s_Sfs", vyxsMulC_32s_Sfs, "svdlf"},
      {"vyxsMulC_32s_ISfs", vyxsMulC_32s_ISfs, "vilf"},
      {"vyxsMulC_32s_Sfs_L", vyxsMulC_32s_Sfs_L, "svdlf"},
      {"vyxsMulC_32s_ISfs_L", vyxsMulC_32s_ISfs_L, "vilf"},
      {"vyxsMulC_32sc_Sfs", vyxsMulC_32sc_Sfs, "svdlf"},
      {"vyxsMulC_32sc_ISfs", vyxsMulC_32sc_ISfs, "vilf"},
      {"vyxsMulC_64s_ISfs", vyxsMulC_64s_ISfs, "vilf"},
      {"vyxsMulC_64f64s_ISfs", vyxsMulC_64f64s_ISfs, "vilf"},
      {"vyxsMul_16s_Sfs", vyxsMul_16s_Sfs, "ssdlf"},
      {"vyxsMul_16s_ISfs", vyxsMul_16s_ISfs, "silf"},
      {"vyxsMul_8u_Sfs", vyxsMul_8u_Sfs, "ssdlf"},
      {"vyxsMul_8u_ISfs", vyxsMul_8u_ISfs, "silf"},
      {"vyxsMul_16u_Sfs", vyxsMul_16u_Sfs, "ssdlf"},
      {"vyxsMul_16u_ISfs", vyxsMul_16u_ISfs, "silf"},
      {"vyxsMul_16u16s_Sfs", vyxsMul_16u16s_Sfs, "ssdlf"},
      {"vyxsMul_16s32s_Sfs", vyxsMul_16s32s_Sfs, "ssdlf"},
      {"vyxsMul_16sc_Sfs", vyxsMul_16sc_Sfs, "ssdlf"},
      {"vyxsMul_16sc_ISfs", vyxsMul_16sc_ISfs, "silf"},
      {"vyxsMul_32s_Sfs", vyxsMul_32s_Sfs, "ssdlf"},
      {"vyxsMul_32s_ISfs", vyxsMul_32s_ISfs, "silf"},
      {"vyxsMul_32sc_Sfs", vyxsMul_32sc_Sfs, "ssdlf"},
      {"vyxsMul_32sc_ISfs", vyxsMul_32sc_ISfs, "silf"},
      {"vyxsDiv_8u_Sfs", vyxsDiv_8u_Sfs, "ssdlf"},
      {"vyxsDiv_8u_ISfs", vyxsDiv_8u_ISfs, "silf"},
      {"vyxsDiv_16s_Sfs", vyxsDiv_16s_Sfs, "ssdlf"},
      {"vyxsDiv_16s_ISfs", vyxsDiv_16s_ISfs, "silf"},
      {"vyxsDiv_16u_Sfs", vyxsDiv_16u_Sfs, "ssdlf"},
      {"vyxsDiv_16u_ISfs", vyxsDiv_16u_ISfs, "silf"},
      {"vyxsDiv_32s_Sfs", vyxsDiv_32s_Sfs, "ssdlf"},
      {"vyxsDiv_32s_ISfs", vyxsDiv_32s_ISfs, "silf"},
      {"vyxsDiv_32s16s_Sfs", vyxsDiv_32s16s_Sfs, "ssdlf"},
      {"vyxsDiv_16sc_Sfs", vyxsDiv_16sc_Sfs, "ssdlf"},
      {"vyxsDiv_16sc_ISfs", vyxsDiv_16sc_ISfs, "silf"},
      {"vyxsDiv_Round_8u_Sfs", vyxsDiv_Round_8u_Sfs, "ssdlmf"},
      {"vyxsDiv_Round_8u_ISfs", vyxsDiv_Round_8u_ISfs, "silmf"},
      {"vyxsDiv_Round_16u_Sfs", vyxsDiv_Round_16u_Sfs, "ssdlmf"},
      {"vyxsDiv_Round_16u_ISfs", vyxsDiv_Round_16u_ISfs, "silmf"},
      {"vyxsDiv_Round_16s_Sfs", vyxsDiv_Round_16s_Sfs, "ssdlmf"},
      {"vyxsDiv_Round_16s_ISfs", vyxsDiv_Round_16s_ISfs, "silmf"},
      {"vyxsDivC_8u_Sfs", vyxsDivC_8u_Sfs, "svdlf"},
      {"vyxsDivC_8u_ISfs", vyxsDivC_8u_ISfs, "vilf"},
      {"vyxsDivC_16s_Sfs", vyxsDivC_16s_Sfs, "svdlf"},
      {"vyxsDivC_16s_ISfs", vyxsDivC_16s_ISfs, "vilf"},
      {"vyxsDivC_16u_Sfs", vyxsDivC_16u_Sfs, "svdlf"},
      {"vyxsDivC_16u_ISfs", vyxsDivC_16u_ISfs, "vilf"},
      {"vyxsDivC_16sc_Sfs", vyxsDivC_16sc_Sfs, "svdlf"},
      {"vyxsDivC_16sc_ISfs", vyxsDivC_16sc_ISfs, "vilf"},
      {"vyxsDivC_64s_ISfs", vyxsDivC_64s_ISfs, "vilf"},
      {"vyxsConvert_32f8s_Sfs", vyxsConvert_32f8s_Sfs, "sdlmf"},
      {"vyxsConvert_32f8u_Sfs", vyxsConvert_32f8u_Sfs, "sdlmf"},
      {"vyxsConvert_32f16s_Sfs", vyxsConvert_32f16s_Sfs, "sdlmf"},
      {"vyxsConvert_32f16u_Sfs", vyxsConvert_32f16u_Sfs, "sdlmf"},
      {"vyxsConvert_32f32s_Sfs", vyxsConvert_32f32s_Sfs, "sdlmf"},
      {"vyxsConvert_64f8s_Sfs", vyxsConvert_64f8s_Sfs, "sdlmf"},
      {"vyxsConvert_64f8u_Sfs", vyxsConvert_64f8u_Sfs, "sdlmf"},
      {"vyxsConvert_64f16s_Sfs", vyxsConvert_64f16s_Sfs, "sdlmf"},
      {"vyxsConvert_64f16u_Sfs", vyxsConvert_64f16u_Sfs, "sdlmf"},
      {"vyxsConvert_64f32s_Sfs", vyxsConvert_64f32s_Sfs, "sdlmf"},
      {"vyxsConvert_64f64s_Sfs", vyxsConvert_64f64s_Sfs, "sdlmf"},
      {"vyxsConvert_16s32f_Sfs", vyxsConvert_16s32f_Sfs, "sdlf"},
      {"vyxsConvert_32s32f_Sfs", vyxsConvert_32s32f_Sfs, "sdlf"},
      {"vyxsConvert_16s64f_Sfs", vyxsConvert_16s64f_Sfs, "sdlf"},
      {"vyxsConvert_32s64f_Sfs", vyxsConvert_32s64f_Sfs, "sdlf"},
      {"vyxsConvert_32s16s_Sfs", vyxsConvert_32s16s_Sfs, "sdlf"},
      {"vyxsConvert_16s8s_Sfs", vyxsConvert_16s8s_Sfs, "sdlmf"},
      {"vyxsConvert_8u8s_Sfs", vyxsConvert_8u8s_Sfs, "sdlmf"},
      {"vyxsConvert_64s32s_Sfs", vyxsConvert_64s32s_Sfs, "sdlmf"},
      {"vyxsConvert_32s24s_Sfs", vyxsConvert_32s24s_Sfs, "sdlf"},
      {"vyxsConvert_32u24u_Sfs", vyxsConvert_32u24u_Sfs, "sdlf"},
      {"vyxsConvert_32f24s_Sfs", vyxsConvert_32f24s_Sfs, "sdlf"},
      {"vyxsConvert_32f24u_Sfs", vyxsConvert_32f24u_Sfs, "sdlf"},
      {"vyxsConvert_16f16s_Sfs", vyxsConvert_16f16s_Sfs, "sdlmf"},
      {"vyxsMagnitude_16s_Sfs", vyxsMagnitude_16s_Sfs, "ssdlf"},
      {"vyxsMagnitude_16sc_Sfs", vyxsMagnitude_16sc_Sfs, "sdlf"},
      {"vyxsMagnitude_32sc_Sfs", vyxsMagnitude_32sc_Sfs, "sdlf"},
      {"vyxsPowerSpectr_16s_Sfs", vyxsPowerSpectr_16s_Sfs, "ssdlf"},
      {"vyxsPowerSpectr_16sc_Sfs", vyxsPowerSpectr_16sc_Sfs, "sdlf"},
      {"vyxsPhase_16s_Sfs", vyxsPhase_16s_Sfs, "ssdlf"},
      {"vyxsPhase_16sc_Sfs", vyxsPhase_16sc_Sfs, "sdlf"},
      {"vyxsLn_16s_Sfs", vyxsLn_16s_Sfs, "sdlf"},
      {"vyxsLn_16s_ISfs", vyxsLn_16s_ISfs, "ilf"},
      {"vyxsLn_32s_Sfs", vyxsLn_32s_Sfs, "sdlf"},
      {"vyxsLn_32s_ISfs", vyxsLn_32s_ISfs, "ilf"},
      {"vyxsCubrt_32s16s_Sfs", vyxsCubrt_32s16s_Sfs, "sdlf"},
      {"vyxsSum_16s_Sfs", vyxsSum_16s_Sfs, "sldf"},
      {"vyxsSum_16s32s_Sfs", vyxsSum_16s32s_Sfs, "sldf"},
      {"vyxsSum_16sc_Sfs", vyxsSum_16sc_Sfs, "sldf"},
      {"vyxsSum_16sc32sc_Sfs", vyxsSum_16sc32sc_Sfs, "sldf"},
      {"vyxsSum_32s_Sfs", vyxsSum_32s_Sfs, "sldf"},
      {"vyxsMean_16s_Sfs", vyxsMean_16s_Sfs, "sldf"},
      {"vyxsMean_16sc_Sfs", vyxsMean_16sc_Sfs, "sldf"},
      {"vyxsMean_32s_Sfs", vyxsMean_32s_Sfs, "sldf"},
      {"vyxsStdDev_16s32s_Sfs", vyxsStdDev_16s32s_Sfs, "sldf"},
      {"vyxsStdDev_16s_Sfs", vyxsStdDev_16s_Sfs, "sldf"},
      {"vyxsMeanStdDev_16s32s_Sfs", vyxsMeanStdDev_16s32s_Sfs, "slddf"},
      {"vyxsMeanStdDev_16s_Sfs", vyxsMeanStdDev_16s_Sfs, "slddf"},
      {"vyxsDotProd_16s32s_Sfs", vyxsDotProd_16s32s_Sfs, "ssldf"},
      {"vyxsDotProd_16s32s32s_Sfs", vyxsDotProd_16s32s32s_Sfs, "ssldf"},
      {"vyxsDotProd_32s_Sfs", vyxsDotProd_32s_Sfs, "ssldf"},
      {"vyxsNorm_Inf_16s32s_Sfs", vyxsNorm_Inf_16s32s_Sfs, "sldf"},
      {"vyxsNorm_L1_16s32s_Sfs", vyxsNorm_L1_16s32s_Sfs, "sldf"},
      {"vyxsNorm_L1_16s64s_Sfs", vyxsNorm_L1_16s64s_Sfs, "sldf"},
      {"vyxsNorm_L2Sqr_16s64s_Sfs", vyxsNorm_L2Sqr_16s64s_Sfs, "sldf"},
      {"vyxsNorm_L2_16s32s_Sfs", vyxsNorm_L2_16s32s_Sfs, "sldf"},
      {"vyxsNormDiff_Inf_16s32s_Sfs", vyxsNormDiff_Inf_16s32s_Sfs, "ssldf"},
      {"vyxsNormDiff_L1_16s32s_Sfs", vyxsNormDiff_L1_16s32s_Sfs, "ssldf"},
      {"vyxsNormDiff_L1_16s64s_Sfs", vyxsNormDiff_L1_16s64s_Sfs, "ssldf"},
      {"vyxsNormDiff_L2Sqr_16s64s_Sfs", vyxsNormDiff_L2Sqr_16s64s_Sfs, "ssldf"},
      {"vyxsNormDiff_L2_16s32s_Sfs", vyxsNormDiff_L2_16s32s_Sfs, "ssldf"},
  };
  return rows;
}

// The runs at -2000 and 2000 serve as the reference, so no expected values are needed and exports
// without a simple formula are covered too. Even the floats are settled there: 2^-20 times 2^1044
// already exceeds the double range, and 2^40 times 2^-1115 already rounds to 0.
TEST(ScaleFactorLimits, EveryExportIsSettledBeyondItsClasses) {
  for (const Row& row : scaledExports()) {
    // Must precede the first run, because invoke picks a letter for each parameter by position. It
    // catches a missing or extra letter but not two letters in the wrong order.
    ASSERT_EQ(row.roles.size(), row.arity) << row.name;
    // A row without a mode is run once; the 1 merely completes the Call.
    for (const int mode : row.takesMode ? std::vector<int>{0, 1, 2} : std::vector<int>{1}) {
      // Only a negative status skips the mode. A status above vyxStsOk is let through, as the
      // bounds on low and high below also allow it, and then has to be the same at every far
      // factor because Outcome compares it.
      if (row.run(0, mode).status < 0) continue;  // a rounding mode that the export refuses
      const Outcome low = row.run(-2000, mode), high = row.run(2000, mode);
      ASSERT_GE(low.status, vyxStsOk) << row.name;
      ASSERT_GE(high.status, vyxStsOk) << row.name;
      // The factor -2001 tests the step just past the reference, so a failure there points to a
      // class border beyond -2000, while a failure at INT_MIN alone points to the negation of sf.
      for (const int sf : {INT_MIN, INT_MIN + 1, -2001})
        EXPECT_TRUE(row.run(sf, mode) == low) << row.name << " at " << sf << ", mode " << mode;
      // The same on the right: 2001 for a border that lies too far out, the last two for sums with
      // sf that pass INT_MAX.
      for (const int sf : {2001, INT_MAX - 1, INT_MAX})
        EXPECT_TRUE(row.run(sf, mode) == high) << row.name << " at " << sf << ", mode " << mode;
    }
  }
}

// On ordinary data a scaling step raises no flag at any scale factor: a product of a far left
// shift that overflows, or a value beyond the conversion's range, saturates an integer result
// quietly (unmasked, the flag would trap). A float result past the largest finite value
// overflows, as its arithmetic does.
TEST(ScaleFactorLimits, NoScalingRaisesAFlag) {
  for (const Row& row : scaledExports()) {
    // The ending names the destination type: Convert_16s32f_Sfs matches, while Convert_32f16s_Sfs
    // ends in 16s_Sfs and does not. Four rows of the table match, the conversions from 16s and 32s
    // to 32f and 64f.
    const bool floatResult = row.name.ends_with("32f_Sfs") || row.name.ends_with("64f_Sfs");
    // Inexact and underflow are not watched, because rounding a scaled value raises them in
    // ordinary use. Overflow is tolerated for float results alone.
    const int flags = FE_INVALID | FE_DIVBYZERO | (floatResult ? 0 : FE_OVERFLOW);
    for (const int mode : row.takesMode ? std::vector<int>{0, 1, 2} : std::vector<int>{1}) {
      if (row.run(0, mode).status < 0) continue;
      for (const int sf : kScaleFactors) {
        // The flags are sticky: without clearing them before each run, one raised flag would be
        // reported again at every later factor and hide which one caused it.
        std::feclearexcept(FE_ALL_EXCEPT);
        row.run(sf, mode);
        EXPECT_EQ(std::fetestexcept(flags), 0) << row.name << " at " << sf << ", mode " << mode;
      }
    }
  }
}

// Every export with a 64-bit count.
const std::vector<Row>& longCountExports() {
  // The rows use the same letters as the scaled exports, and the two MulC_32s rows stand in both
  // tables since they take a long count and a scale factor. The test below runs these rows with
  // bad counts, while the buffers keep their 37 elements whatever the count says.
  static const std::vector<Row> rows = {
      {"vyxsAddC_32f_L", vyxsAddC_32f_L, "svdl"},
      {"vyxsAddC_32f_I_L", vyxsAddC_32f_I_L, "vil"},
      {"vyxsAddC_64f_L", vyxsAddC_64f_L, "svdl"},
      {"vyxsAddC_64f_I_L", vyxsAddC_64f_I_L, "vil"},
      {"vyxsAddC_32fc_L", vyxsAddC_32fc_L, "svdl"},
      {"vyxsAddC_32fc_I_L", vyxsAddC_32fc_I_L, "vil"},
      {"vyxsAddC_64fc_L", vyxsAddC_64fc_L, "svdl"},
      {"vyxsAddC_64fc_I_L", vyxsAddC_64fc_I_L, "vil"},
      {"vyxsSubC_32f_L", vyxsSubC_32f_L, "svdl"},
      {"vyxsSubC_32f_I_L", vyxsSubC_32f_I_L, "vil"},
      {"vyxsSubC_64f_L", vyxsSubC_64f_L, "svdl"},
      {"vyxsSubC_64f_I_L", vyxsSubC_64f_I_L, "vil"},
      {"vyxsSubC_32fc_L", vyxsSubC_32fc_L, "svdl"},
      {"vyxsSubC_32fc_I_L", vyxsSubC_32fc_I_L, "vil"},
      {"vyxsSubC_64fc_L", vyxsSubC_64fc_L, "svdl"},
      {"vyxsSubC_64fc_I_L", vyxsSubC_64fc_I_L, "vil"},
      {"vyxsSubCRev_32f_L", vyxsSubCRev_32f_L, "svdl"},
      {"vyxsSubCRev_32f_I_L", vyxsSubCRev_32f_I_L, "vil"},
      {"vyxsSubCRev_64f_L", vyxsSubCRev_64f_L, "svdl"},
      {"vyxsSubCRev_64f_I_L", vyxsSubCRev_64f_I_L, "vil"},
      {"vyxsSubCRev_32fc_L", vyxsSubCRev_32fc_L, "svdl"},
      {"vyxsSubCRev_32fc_I_L", vyxsSubCRev_32fc_I_L, "vil"},
      {"vyxsSubCRev_64fc_L", vyxsSubCRev_64fc_L, "svdl"},
      {"vyxsSubCRev_64fc_I_L", vyxsSubCRev_64fc_I_L, "vil"},
      {"vyxsAdd_32f_L", vyxsAdd_32f_L, "ssdl"},
      {"vyxsAdd_32f_I_L", vyxsAdd_32f_I_L, "sil"},
      {"vyxsAdd_64f_L", vyxsAdd_64f_L, "ssdl"},
      {"vyxsAdd_64f_I_L", vyxsAdd_64f_I_L, "sil"},
      {"vyxsAdd_32fc_L", vyxsAdd_32fc_L, "ssdl"},
      {"vyxsAdd_32fc_I_L", vyxsAdd_32fc_I_L, "sil"},
      {"vyxsAdd_64fc_L", vyxsAdd_64fc_L, "ssdl"},
      {"vyxsAdd_64fc_I_L", vyxsAdd_64fc_I_L, "sil"},
      {"vyxsSub_32f_L", vyxsSub_32f_L, "ssdl"},
      {"vyxsSub_32f_I_L", vyxsSub_32f_I_L, "sil"},
      {"vyxsSub_64f_L", vyxsSub_64f_L, "ssdl"},
      {"vyxsSub_64f_I_L", vyxsSub_64f_I_L, "sil"},
      {"vyxsSub_32fc_L", vyxsSub_32fc_L, "ssdl"},
      {"vyxsSub_32fc_I_L", vyxsSub_32fc_I_L, "sil"},
      {"vyxsSub_64fc_L", vyxsSub_64fc_L, "ssdl"},
      {"vyxsSub_64fc_I_L", vyxsSub_64fc_I_L, "sil"},
      {"vyxsAbs_32f_L", vyxsAbs_32f_L, "sdl"},
      {"vyxsAbs_32f_I_L", vyxsAbs_32f_I_L, "il"},
      {"vyxsAbs_64f_L", vyxsAbs_64f_L, "sdl"},
      {"vyxsAbs_64f_I_L", vyxsAbs_64f_I_L, "il"},
      {"vyxsSqr_32f_L", vyxsSqr_32f_L, "sdl"},
      {"vyxsSqr_32f_I_L", vyxsSqr_32f_I_L, "il"},
      {"vyxsSqr_64f_L", vyxsSqr_64f_L, "sdl"},
      {"vyxsSqr_64f_I_L", vyxsSqr_64f_I_L, "il"},
      {"vyxsSqr_32fc_L", vyxsSqr_32fc_L, "sdl"},
      {"vyxsSqr_32fc_I_L", vyxsSqr_32fc_I_L, "il"},
      {"vyxsSqr_64fc_L", vyxsSqr_64fc_L, "sdl"},
      {"vyxsSqr_64fc_I_L", vyxsSqr_64fc_I_L, "il"},
      {"vyxsMul_32f_L", vyxsMul_32f_L, "ssdl"},
      {"vyxsMul_32f_I_L", vyxsMul_32f_I_L, "sil"},
      {"vyxsMul_64f_L", vyxsMul_64f_L, "ssdl"},
      {"vyxsMul_64f_I_L", vyxsMul_64f_I_L, "sil"},
      {"vyxsMul_32fc_L", vyxsMul_32fc_L, "ssdl"},
      {"vyxsMul_32fc_I_L", vyxsMul_32fc_I_L, "sil"},
      {"vyxsMul_64fc_L", vyxsMul_64fc_L, "ssdl"},
      {"vyxsMul_64fc_I_L", vyxsMul_64fc_I_L, "sil"},
      {"vyxsMulC_32f_L", vyxsMulC_32f_L, "svdl"},
      {"vyxsMulC_32f_I_L", vyxsMulC_32f_I_L, "vil"},
      {"vyxsMulC_64f_L", vyxsMulC_64f_L, "svdl"},
      {"vyxsMulC_64f_I_L", vyxsMulC_64f_I_L, "vil"},
      {"vyxsMulC_32fc_L", vyxsMulC_32fc_L, "svdl"},
      {"vyxsMulC_32fc_I_L", vyxsMulC_32fc_I_L, "vil"},
      {"vyxsMulC_64fc_L", vyxsMulC_64fc_L, "svdl"},
      {"vyxsMulC_64fc_I_L", vyxsMulC_64fc_I_L, "vil"},
      {"vyxsDiv_32f_L", vyxsDiv_32f_L, "ssdl"},
      {"vyxsDiv_32f_I_L", vyxsDiv_32f_I_L, "sil"},
      {"vyxsDiv_64f_L", vyxsDiv_64f_L, "ssdl"},
      {"vyxsDiv_64f_I_L", vyxsDiv_64f_I_L, "sil"},
      {"vyxsDiv_32fc_L", vyxsDiv_32fc_L, "ssdl"},
      {"vyxsDiv_32fc_I_L", vyxsDiv_32fc_I_L, "sil"},
      {"vyxsDiv_64fc_L", vyxsDiv_64fc_L, "ssdl"},
      {"vyxsDiv_64fc_I_L", vyxsDiv_64fc_I_L, "sil"},
      {"vyxsDivC_32f_L", vyxsDivC_32f_L, "svdl"},
      {"vyxsDivC_32f_I_L", vyxsDivC_32f_I_L, "vil"},
      {"vyxsDivC_64f_L", vyxsDivC_64f_L, "svdl"},
      {"vyxsDivC_64f_I_L", vyxsDivC_64f_I_L, "vil"},
      {"vyxsDivC_32fc_L", vyxsDivC_32fc_L, "svdl"},
      {"vyxsDivC_32fc_I_L", vyxsDivC_32fc_I_L, "vil"},
      {"vyxsDivC_64fc_L", vyxsDivC_64fc_L, "svdl"},
      {"vyxsDivC_64fc_I_L", vyxsDivC_64fc_I_L, "vil"},
      {"vyxsDivCRev_32f_L", vyxsDivCRev_32f_L, "svdl"},
      {"vyxsDivCRev_32f_I_L", vyxsDivCRev_32f_I_L, "vil"},
      {"vyxsMulC_32s_Sfs_L", vyxsMulC_32s_Sfs_L, "svdlf"},
      {"vyxsMulC_32s_ISfs_L", vyxsMulC_32s_ISfs_L, "vilf"},
      {"vyxsCplxToReal_32fc_L", vyxsCplxToReal_32fc_L, "sddl"},
      {"vyxsCplxToReal_64fc_L", vyxsCplxToReal_64fc_L, "sddl"},
      {"vyxsRealToCplx_32f_L", vyxsRealToCplx_32f_L, "ssdl"},
      {"vyxsRealToCplx_64f_L", vyxsRealToCplx_64f_L, "ssdl"},
      {"vyxsConj_32fc_L", vyxsConj_32fc_L, "sdl"},
      {"vyxsConj_64fc_L", vyxsConj_64fc_L, "sdl"},
      {"vyxsConj_32fc_I_L", vyxsConj_32fc_I_L, "il"},
      {"vyxsConj_64fc_I_L", vyxsConj_64fc_I_L, "il"},
      {"vyxsFlip_32f_L", vyxsFlip_32f_L, "sdl"},
      {"vyxsFlip_32fc_L", vyxsFlip_32fc_L, "sdl"},
      {"vyxsFlip_64f_L", vyxsFlip_64f_L, "sdl"},
      {"vyxsFlip_64fc_L", vyxsFlip_64fc_L, "sdl"},
      {"vyxsFlip_32f_I_L", vyxsFlip_32f_I_L, "il"},
      {"vyxsFlip_32fc_I_L", vyxsFlip_32fc_I_L, "il"},
      {"vyxsFlip_64f_I_L", vyxsFlip_64f_I_L, "il"},
      {"vyxsFlip_64fc_I_L", vyxsFlip_64fc_I_L, "il"},
      {"vyxsMagnitude_32f_L", vyxsMagnitude_32f_L, "ssdl"},
      {"vyxsMagnitude_64f_L", vyxsMagnitude_64f_L, "ssdl"},
      {"vyxsMagnitude_32fc_L", vyxsMagnitude_32fc_L, "sdl"},
      {"vyxsMagnitude_64fc_L", vyxsMagnitude_64fc_L, "sdl"},
      {"vyxsPowerSpectr_32f_L", vyxsPowerSpectr_32f_L, "ssdl"},
      {"vyxsPowerSpectr_64f_L", vyxsPowerSpectr_64f_L, "ssdl"},
      {"vyxsPowerSpectr_32fc_L", vyxsPowerSpectr_32fc_L, "sdl"},
      {"vyxsPowerSpectr_64fc_L", vyxsPowerSpectr_64fc_L, "sdl"},
      {"vyxsThreshold_LTAbs_32f_L", vyxsThreshold_LTAbs_32f_L, "sdlv"},
      {"vyxsThreshold_LTAbs_32f_I_L", vyxsThreshold_LTAbs_32f_I_L, "ilv"},
      {"vyxsThreshold_LTAbs_64f_L", vyxsThreshold_LTAbs_64f_L, "sdlv"},
      {"vyxsThreshold_LTAbs_64f_I_L", vyxsThreshold_LTAbs_64f_I_L, "ilv"},
      {"vyxsCopy_32f_L", vyxsCopy_32f_L, "sdl"},
      {"vyxsCopy_32fc_L", vyxsCopy_32fc_L, "sdl"},
      {"vyxsCopy_64f_L", vyxsCopy_64f_L, "sdl"},
      {"vyxsCopy_64fc_L", vyxsCopy_64fc_L, "sdl"},
      {"vyxsZero_32f_L", vyxsZero_32f_L, "dl"},
      {"vyxsZero_32fc_L", vyxsZero_32fc_L, "dl"},
      {"vyxsZero_64f_L", vyxsZero_64f_L, "dl"},
      {"vyxsZero_64fc_L", vyxsZero_64fc_L, "dl"},
      {"vyxsSum_32f_L", vyxsSum_32f_L, "sldm"},
      {"vyxsSum_32fc_L", vyxsSum_32fc_L, "sldm"},
      {"vyxsSum_64f_L", vyxsSum_64f_L, "sld"},
      {"vyxsSum_64fc_L", vyxsSum_64fc_L, "sld"},
      {"vyxsMean_32f_L", vyxsMean_32f_L, "sldm"},
      {"vyxsMean_32fc_L", vyxsMean_32fc_L, "sldm"},
      {"vyxsMean_64f_L", vyxsMean_64f_L, "sld"},
      {"vyxsMean_64fc_L", vyxsMean_64fc_L, "sld"},
      {"vyxsDotProd_32f64f_L", vyxsDotProd_32f64f_L, "ssld"},
      {"vyxsDotProd_32f32fc64fc_L", vyxsDotProd_32f32fc64fc_L, "ssld"},
      {"vyxsDotProd_32fc64fc_L", vyxsDotProd_32fc64fc_L, "ssld"},
      {"vyxsDotProd_64f_L", vyxsDotProd_64f_L, "ssld"},
      {"vyxsDotProd_64f64fc_L", vyxsDotProd_64f64fc_L, "ssld"},
      {"vyxsDotProd_64fc_L", vyxsDotProd_64fc_L, "ssld"},
      {"vyxsMax_32f_L", vyxsMax_32f_L, "sld"},
      {"vyxsMax_64f_L", vyxsMax_64f_L, "sld"},
      {"vyxsMin_32f_L", vyxsMin_32f_L, "sld"},
      {"vyxsMin_64f_L", vyxsMin_64f_L, "sld"},
      {"vyxsMaxAbs_32f_L", vyxsMaxAbs_32f_L, "sld"},
      {"vyxsMaxAbs_64f_L", vyxsMaxAbs_64f_L, "sld"},
      {"vyxsMinAbs_32f_L", vyxsMinAbs_32f_L, "sld"},
      {"vyxsMinAbs_64f_L", vyxsMinAbs_64f_L, "sld"},
      {"vyxsMinMax_32f_L", vyxsMinMax_32f_L, "sldd"},
      {"vyxsMinMax_64f_L", vyxsMinMax_64f_L, "sldd"},
      {"vyxsMaxIndx_32f_L", vyxsMaxIndx_32f_L, "sldd"},
      {"vyxsMaxIndx_64f_L", vyxsMaxIndx_64f_L, "sldd"},
      {"vyxsMinIndx_32f_L", vyxsMinIndx_32f_L, "sldd"},
      {"vyxsMinIndx_64f_L", vyxsMinIndx_64f_L, "sldd"},
      {"vyxsMaxAbsIndx_32f_L", vyxsMaxAbsIndx_32f_L, "sldd"},
      {"vyxsMaxAbsIndx_64f_L", vyxsMaxAbsIndx_64f_L, "sldd"},
      {"vyxsMinAbsIndx_32f_L", vyxsMinAbsIndx_32f_L, "sldd"},
      {"vyxsMinAbsIndx_64f_L", vyxsMinAbsIndx_64f_L, "sldd"},
      {"vyxsMinMaxIndx_32f_L", vyxsMinMaxIndx_32f_L, "sldddd"},
      {"vyxsMinMaxIndx_64f_L", vyxsMinMaxIndx_64f_L, "sldddd"},
      {"vyxsNorm_L2_32f_L", vyxsNorm_L2_32f_L, "sld"},
      {"vyxsNorm_L2_64f_L", vyxsNorm_L2_64f_L, "sld"},
      {"vyxsNorm_L2_32fc64f_L", vyxsNorm_L2_32fc64f_L, "sld"},
      {"vyxsNorm_L2_64fc64f_L", vyxsNorm_L2_64fc64f_L, "sld"},
      {"vyxsConjPack_32fc_L", vyxsConjPack_32fc_L, "sdl"},
      {"vyxsConjPack_32fc_I_L", vyxsConjPack_32fc_I_L, "il"},
      {"vyxsConjPack_64fc_L", vyxsConjPack_64fc_L, "sdl"},
      {"vyxsConjPack_64fc_I_L", vyxsConjPack_64fc_I_L, "il"},
      {"vyxsConjCcs_32fc_L", vyxsConjCcs_32fc_L, "sdl"},
      {"vyxsConjCcs_32fc_I_L", vyxsConjCcs_32fc_I_L, "il"},
      {"vyxsConjCcs_64fc_L", vyxsConjCcs_64fc_L, "sdl"},
      {"vyxsConjCcs_64fc_I_L", vyxsConjCcs_64fc_I_L, "il"},
  };
  return rows;
}

// A count below 1 is refused before anything is written, also where its low 32 bits would make
// a valid count.
TEST(LengthLimits, LongCountsBelowOneAreRefused) {
  // Cut to 32 bits, -2^32 + 5 becomes 5 and INT64_MIN + 1 becomes 1, both of which look like
  // usable counts, so an export that narrows before it checks would run. INT64_MIN itself would
  // become 0. The values -1 and 0 test the border of the check.
  const std::vector<std::int64_t> counts = {
      INT64_MIN, INT64_MIN + 1, -(std::int64_t{1} << 32) + 5, INT32_MIN, -1, 0};
  for (const Row& row : longCountExports()) {
    ASSERT_EQ(row.roles.size(), row.arity) << row.name;
    for (const std::int64_t len : counts) {
      const Outcome o = row.call({0, 0, len});
      EXPECT_EQ(o.status, vyxStsBadSize) << row.name << " of " << len;
      // Status alone would not show a check made after the first store. In-place buffers are
      // compared with their source values, pure destinations with the 0xA5 pattern.
      EXPECT_TRUE(o.bytes == o.before) << row.name << " of " << len;
    }
  }
}

// ---- Orders ----

template <class Spec>
struct FftEntry {
  const char* name;
  VyxStatus (*getSize)(int, int, VyxsAlgHint, int*, int*, int*);
  VyxStatus (*init)(Spec**, int, int, VyxsAlgHint, Vyx8u*, Vyx8u*);
  // Two limits because the real transforms accept one order more when sizing than when
  // initialising.
  int sizeLimit, initLimit;
};

// Every order outside 0 .. limit is refused, and nothing is written.
template <class Spec>
void checkOrders(const FftEntry<Spec>& e) {
  for (const int limit : {e.sizeLimit, e.initLimit}) {
    const bool sizing = limit == e.sizeLimit;
    // The first refused order, limit + 1, tests the border. Orders from 31 up do not fit a 32-bit
    // length: on a processor that takes shift counts modulo 32, 1 << 33 gives 2, a length that
    // looks valid, so the range check has to come before any shift. The negative orders do the
    // same for shifts by a negative count.
    for (const int order : {INT_MIN, INT_MIN + 1, -1000, -64, -33, -32, -31, -1, limit + 1, 30, 31,
                            32, 33, 63, 64, 1000, INT_MAX - 1, INT_MAX}) {
      // Keeps the list usable for any limit: were a limit raised to 30, the fixed entry 30 would
      // become a valid order and must not be expected to fail.
      if (order >= 0 && order <= limit) continue;
      if (sizing) {
        // A size of -7 is impossible as a result, so any of the three outputs that changes shows
        // that the function wrote before it refused.
        int sizes[3] = {-7, -7, -7};
        EXPECT_EQ(e.getSize(order, 8, vyxHintDefault, sizes, sizes + 1, sizes + 2),
                  vyxStsBadTransformOrder)
            << e.name << " GetSize " << order;
        EXPECT_TRUE(sizes[0] == -7 && sizes[1] == -7 && sizes[2] == -7) << e.name << order;
      } else {
        // The block is far too small for a transform of a large order. It suffices because a
        // refused call must leave it alone, and its pattern shows whether it did.
        std::vector<Vyx8u> memory(256, 0xA5);
        // The address of the vector object serves as a marker and is never read through. It
        // differs from memory.data(), the address where a spec placed at the start of the block
        // would lie, so a pointer stored by a call that should have refused is noticed.
        Spec* spec = reinterpret_cast<Spec*>(&memory);
        EXPECT_EQ(e.init(&spec, order, 8, vyxHintDefault, memory.data(), nullptr),
                  vyxStsBadTransformOrder)
            << e.name << " Init " << order;
        EXPECT_EQ(spec, reinterpret_cast<Spec*>(&memory)) << e.name << order;
        for (const Vyx8u b : memory) ASSERT_EQ(b, 0xA5) << e.name << " Init " << order;
      }
    }
  }
}

TEST(OrderLimits, FftOrdersOutsideTheirRangeAreRefused) {
  checkOrders<VyxsFFTSpec_C_32fc>({"C_32fc", vyxsFFTGetSize_C_32fc, vyxsFFTInit_C_32fc, 28, 28});
  checkOrders<VyxsFFTSpec_C_32f>({"C_32f", vyxsFFTGetSize_C_32f, vyxsFFTInit_C_32f, 28, 28});
  // The limits differ here, so the first refused order is 30 for GetSize and 29 for Init.
  checkOrders<VyxsFFTSpec_R_32f>({"R_32f", vyxsFFTGetSize_R_32f, vyxsFFTInit_R_32f, 29, 28});
  checkOrders<VyxsFFTSpec_C_64fc>({"C_64fc", vyxsFFTGetSize_C_64fc, vyxsFFTInit_C_64fc, 27, 27});
  checkOrders<VyxsFFTSpec_C_64f>({"C_64f", vyxsFFTGetSize_C_64f, vyxsFFTInit_C_64f, 27, 27});
  checkOrders<VyxsFFTSpec_R_64f>({"R_64f", vyxsFFTGetSize_R_64f, vyxsFFTInit_R_64f, 28, 27});
}

// ---- Floating-point levels ----

template <class T>
std::vector<T> specialValues() {
  using L = std::numeric_limits<T>;
  // Eleven values, used both as elements and as levels, which gives 121 pairs for each function.
  // The smallest denormals are in the list because a comparison that flushes them to zero would
  // find them equal to 0, and the two zeros because they compare equal while their bits differ.
  return {T(0),        -T(0),         L::denorm_min(), -L::denorm_min(), L::max(),
          L::lowest(), L::infinity(), -L::infinity(),  L::quiet_NaN(),   T(1),
          T(-1)};
}

template <class T>
bool sameBits(T a, T b) {
  // The == operator will not do: it calls a NaN unequal to itself and +0 equal to -0, and the
  // tests need to know exactly which of the two operands was stored.
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The real thresholds at every special level: out of place the element is kept where it is
// strictly on the right side of the level and the level written otherwise (a NaN element
// becomes the level, a NaN level every element); Threshold_32f_I stores the level only where
// the element is strictly on the wrong side.
template <class T>
void checkLevels(VyxStatus (*lt)(const T*, T*, int, T), VyxStatus (*gt)(const T*, T*, int, T),
                 VyxStatus (*ltInPlace)(T*, int, T), VyxStatus (*gtInPlace)(T*, int, T),
                 bool inPlaceKeeps) {
  const std::vector<T> x = specialValues<T>();
  const int n = static_cast<int>(x.size());
  for (const T level : specialValues<T>()) {
    // Two copies of the input, because each in-place function overwrites its own and the second
    // must not start from the results of the first.
    std::vector<T> out(x.size()), in = x, in2 = x;
    ASSERT_EQ(lt(x.data(), out.data(), n, level), vyxStsOk);
    ASSERT_EQ(ltInPlace(in.data(), n, level), vyxStsOk);
    for (std::size_t i = 0; i < x.size(); ++i) {
      // Written as x > level, so equality and NaN both fall to the level: the element +0 at level
      // -0 yields -0. Replacing it with std::max or with !(x <= level) would change the outcome
      // for zeros or NaNs.
      EXPECT_TRUE(sameBits(out[i], x[i] > level ? x[i] : level)) << "LT " << x[i] << " " << level;
      // The two forms agree on ordinary numbers and differ where neither operand is greater. With
      // the element +0 and the level -0 the keeping form leaves +0 and the other stores -0; a NaN
      // element survives in the first and becomes the level in the second.
      const T kept = inPlaceKeeps ? (x[i] < level ? level : x[i]) : (x[i] > level ? x[i] : level);
      EXPECT_TRUE(sameBits(in[i], kept)) << "LT in place " << x[i] << " " << level;
    }
    ASSERT_EQ(gt(x.data(), out.data(), n, level), vyxStsOk);
    ASSERT_EQ(gtInPlace(in2.data(), n, level), vyxStsOk);
    for (std::size_t i = 0; i < x.size(); ++i) {
      EXPECT_TRUE(sameBits(out[i], x[i] < level ? x[i] : level)) << "GT " << x[i] << " " << level;
      // The mirror image for the upper threshold, so NaNs and equal zeros follow the same choice
      // as above: kept in the keeping form, replaced by the level in the other.
      const T kept = inPlaceKeeps ? (x[i] > level ? level : x[i]) : (x[i] < level ? x[i] : level);
      EXPECT_TRUE(sameBits(in2[i], kept)) << "GT in place " << x[i] << " " << level;
    }
  }
}

TEST(LevelLimits, RealThresholdsAtSpecialLevels) {
  checkLevels<Vyx32f>(vyxsThreshold_LT_32f, vyxsThreshold_GT_32f, vyxsThreshold_LT_32f_I,
                      vyxsThreshold_GT_32f_I, true);
  // The double in-place functions follow the out-of-place rule, hence the false: an element that
  // is a NaN or an equal zero of the other sign is replaced by the level.
  checkLevels<Vyx64f>(vyxsThreshold_LT_64f, vyxsThreshold_GT_64f, vyxsThreshold_LT_64f_I,
                      vyxsThreshold_GT_64f_I, false);
}

// ---- Results fixed by the exact formula ----

// All 65536 16-bit values in order: their sum is -32768, their mean -1/2.
std::vector<Vyx16s> everySixteenBitValue() {
  std::vector<Vyx16s> v(65536);
  // The subtraction is done in int, since in size_t it would wrap below zero. Entry 0 is -32768
  // and entry 65535 is 32767, and only -32768 has no positive partner to cancel it.
  for (std::size_t i = 0; i < v.size(); ++i)
    v[i] = static_cast<Vyx16s>(static_cast<int>(i) - 32768);
  return v;
}

// v * 2^-sf with sf formed in 64 bits and limited to where it still matters.
Int128 scaledBy(Int128 v, std::int64_t sf) {
  // The limit is applied before the cast to int, so a factor such as INT_MAX + 16 stays a large
  // right shift and does not turn negative. A thousand places either way is already more than an
  // Int128 has bits.
  return scaledExactly(v, static_cast<int>(std::clamp<std::int64_t>(sf, -1000, 1000)));
}

// min(floor(v * 2^-sf), largest) of v >= 0.
Int128 floorScaled(Int128 v, int sf, Int128 largest) {
  // Zero has to be settled first, or the test for far left shifts below would turn it into the
  // largest value.
  if (v == 0) return 0;
  // A shift by 128 or more is undefined for a 128-bit integer, so 120 and up give 0 directly; the
  // values passed here are far below 2^120. For v >= 0 the right shift discards the fraction:
  // 65535 at factor 1 gives 32767.
  if (sf >= 0) return sf >= 120 ? 0 : std::min(v >> sf, largest);
  // Any v >= 1 shifted by 64 or more passes even INT64_MAX, so the answer is known without
  // shifting. Testing that first also keeps -sf from being formed for INT_MIN. The sums used here
  // stay below 2^47, so a shift by at most 63 fits 128 bits.
  return sf <= -64 || (v << -sf) > largest ? largest : v << -sf;
}

// A real v >= 0 times 2^-sf, rounded to nearest with ties to even and limited to largest; the
// factor 0 from 1023 up, as the deviations form it, and any v > 0 saturating from -1024 down.
long double scaledReal(long double v, int sf, long double largest) {
  if (v == 0 || sf >= 1023) return 0;
  if (sf <= -1024) return largest;
  // By now sf lies within -1023 to 1022, so its negation fits. The limit is a whole number, so
  // applying it before the rounding gives the same result as after. With v = 0.5 the tie rule
  // shows: factor 0 gives 0, factor -1 gives 1 and factor -2 gives 2.
  return std::nearbyintl(std::min(std::ldexp(v, -sf), largest));
}

TEST(ScaleFactorLimits, SumsMeansAndNormsFollowTheExactFormula) {
  const std::vector<Vyx16s> all = everySixteenBitValue();
  // Entry i of all is i - 32768 and of reversed 32767 - i, so each pair adds up to -1 and differs
  // by an odd number of at most 65535.
  std::vector<Vyx16s> reversed(all.rbegin(), all.rend());
  // Their sum is 33553408, which 16 bits hold only after a right shift of ten: factor 9 gives
  // 65534 and saturates, factor 15 gives 1024.
  const std::vector<Vyx16s> tops(1024, 32767);
  // The sum is 2^32 + 1, so a 32-bit accumulator would wrap to 1. At factor 1 the true result
  // still saturates, and at 7 it is 33554432.
  const Vyx32s wide[] = {INT32_MAX, INT32_MAX, INT32_MAX, INT32_MIN, 5, -1, 0};
  Int128 wideSum = 0;
  for (const Vyx32s x : wide) wideSum += x;
  // Some of these land on a border on purpose of the data: sumAbs is 2^30, while diffAbs is 2^31,
  // one more than INT32_MAX, so its 32-bit norm saturates at factor 0 and is 2^30 at factor 1.
  Int128 sumAbs = 0, sumSquares = 0, diffAbs = 0, diffSquares = 0, dot = 0;
  for (std::size_t i = 0; i < all.size(); ++i) {
    const Int128 a = all[i], b = reversed[i];
    sumAbs += a < 0 ? -a : a;
    sumSquares += a * a;
    diffAbs += a - b < 0 ? b - a : a - b;
    diffSquares += (a - b) * (a - b);
    dot += a * b;
  }
  const int n = 65536;
  for (const int sf : kScaleFactors) {
    const std::string at = " at " + std::to_string(sf);
    Vyx32s r32 = 0;
    Vyx16s r16 = 0;
    Vyx64s r64 = 0;
    ASSERT_EQ(vyxsSum_16s32s_Sfs(all.data(), n, &r32, sf), vyxStsOk);
    // At factor -16 the sum -32768 becomes exactly INT32_MIN and fits, at -17 it saturates to that
    // same value. At 15 it is -1.
    EXPECT_EQ(r32, saturated<Vyx32s>(scaledBy(-32768, sf))) << "Sum_16s32s" << at;
    ASSERT_EQ(vyxsSum_16s_Sfs(tops.data(), 1024, &r16, sf), vyxStsOk);
    EXPECT_EQ(r16, saturated<Vyx16s>(scaledBy(Int128{32767} * 1024, sf))) << "Sum_16s" << at;
    ASSERT_EQ(vyxsSum_32s_Sfs(wide, 7, &r32, sf), vyxStsOk);
    EXPECT_EQ(r32, saturated<Vyx32s>(scaledBy(wideSum, sf))) << "Sum_32s" << at;
    // The means of 2^16 values: S / n * 2^-sf is S * 2^-(sf + 16), formed in 64 bits.
    ASSERT_EQ(vyxsMean_16s_Sfs(all.data(), n, &r16, sf), vyxStsOk);
    EXPECT_EQ(r16, saturated<Vyx16s>(scaledBy(-32768, std::int64_t{sf} + 16))) << "Mean_16s" << at;
    // Read as pairs, the even entries become real parts and the odd ones imaginary parts. The real
    // parts run from -32768 to 32766 and add up to -32768, the imaginary ones from -32767 to 32767
    // and cancel, so im must be 0 at every factor.
    const auto* pairs = reinterpret_cast<const Vyx16sc*>(all.data());
    Vyx32sc c32{};
    Vyx16sc c16{};
    ASSERT_EQ(vyxsSum_16sc32sc_Sfs(pairs, n / 2, &c32, sf), vyxStsOk);
    EXPECT_TRUE(c32.re == saturated<Vyx32s>(scaledBy(-32768, sf)) && c32.im == 0)
        << "Sum_16sc32sc" << at;
    ASSERT_EQ(vyxsSum_16sc_Sfs(pairs, n / 2, &c16, sf), vyxStsOk);
    EXPECT_TRUE(c16.re == saturated<Vyx16s>(scaledBy(-32768, sf)) && c16.im == 0)
        << "Sum_16sc" << at;
    ASSERT_EQ(vyxsMean_16sc_Sfs(pairs, n / 2, &c16, sf), vyxStsOk);
    // There are 2^15 pairs, so the division by the count adds 15 to the factor, not 16 as for the
    // real mean. At factor 0 the real mean is -1.
    EXPECT_TRUE(c16.re == saturated<Vyx16s>(scaledBy(-32768, std::int64_t{sf} + 15)) && c16.im == 0)
        << "Mean_16sc" << at << ": " << c16.re << ", " << c16.im;
    // Norms discard the fraction.
    ASSERT_EQ(vyxsNorm_Inf_16s32s_Sfs(all.data(), n, &r32, sf), vyxStsOk);
    // The largest magnitude is that of -32768, which a 16-bit absolute value cannot hold. Factor
    // -15 gives 2^30, and at -16 the result 2^31 is cut to INT32_MAX.
    EXPECT_EQ(r32, floorScaled(32768, sf, INT32_MAX)) << "Norm_Inf" << at;
    ASSERT_EQ(vyxsNorm_L1_16s32s_Sfs(all.data(), n, &r32, sf), vyxStsOk);
    EXPECT_EQ(r32, floorScaled(sumAbs, sf, INT32_MAX)) << "Norm_L1_16s32s" << at;
    ASSERT_EQ(vyxsNorm_L1_16s64s_Sfs(all.data(), n, &r64, sf), vyxStsOk);
    EXPECT_EQ(r64, floorScaled(sumAbs, sf, INT64_MAX)) << "Norm_L1_16s64s" << at;
    ASSERT_EQ(vyxsNorm_L2Sqr_16s64s_Sfs(all.data(), n, &r64, sf), vyxStsOk);
    EXPECT_EQ(r64, floorScaled(sumSquares, sf, INT64_MAX)) << "Norm_L2Sqr" << at;
    ASSERT_EQ(vyxsNormDiff_Inf_16s32s_Sfs(all.data(), reversed.data(), n, &r32, sf), vyxStsOk);
    EXPECT_EQ(r32, floorScaled(65535, sf, INT32_MAX)) << "NormDiff_Inf" << at;
    ASSERT_EQ(vyxsNormDiff_L1_16s32s_Sfs(all.data(), reversed.data(), n, &r32, sf), vyxStsOk);
    EXPECT_EQ(r32, floorScaled(diffAbs, sf, INT32_MAX)) << "NormDiff_L1_16s32s" << at;
    ASSERT_EQ(vyxsNormDiff_L1_16s64s_Sfs(all.data(), reversed.data(), n, &r64, sf), vyxStsOk);
    EXPECT_EQ(r64, floorScaled(diffAbs, sf, INT64_MAX)) << "NormDiff_L1_16s64s" << at;
    ASSERT_EQ(vyxsNormDiff_L2Sqr_16s64s_Sfs(all.data(), reversed.data(), n, &r64, sf), vyxStsOk);
    EXPECT_EQ(r64, floorScaled(diffSquares, sf, INT64_MAX)) << "NormDiff_L2Sqr" << at;
    // The L2 norms scale the double root of the exact sum (exact here: below 2^53).
    const auto root = static_cast<long double>(std::sqrt(static_cast<double>(sumSquares)));
    // The root is about 4.84 million, below 2^23, so a right shift of 64 leaves nothing and a left
    // shift of 64 exceeds the limit; 1e30 merely stands for any value above it. The outer cases
    // also keep -sf within range.
    const long double rootScaled = sf <= -64 ? 1e30L : sf >= 64 ? 0 : std::ldexp(root, -sf);
    ASSERT_EQ(vyxsNorm_L2_16s32s_Sfs(all.data(), n, &r32, sf), vyxStsOk);
    EXPECT_EQ(r32, static_cast<Vyx32s>(std::min(std::floor(rootScaled), 2147483647.0L)))
        << "Norm_L2" << at;
    // Dot products: exact sums, each product of 16-bit values below 2^31 in magnitude.
    ASSERT_EQ(vyxsDotProd_16s32s_Sfs(all.data(), reversed.data(), n, &r32, sf), vyxStsOk);
    // The sum is -357913941 times 2^16, so factor 16 gives it exactly as -357913941, while at 9 it
    // is still too large and saturates to INT32_MIN.
    EXPECT_EQ(r32, saturated<Vyx32s>(scaledBy(dot, sf))) << "DotProd_16s32s" << at;
    // Multiplying by ones turns the dot product into the sum of wide, so the expected value is the
    // same as for Sum_32s while the products and their accumulation are what gets tested.
    const Vyx32s ones[7] = {1, 1, 1, 1, 1, 1, 1};
    ASSERT_EQ(vyxsDotProd_32s_Sfs(wide, ones, 7, &r32, sf), vyxStsOk);
    EXPECT_EQ(r32, saturated<Vyx32s>(scaledBy(wideSum, sf))) << "DotProd_32s" << at;
    const Vyx16s sixteen[7] = {1, 1, 1, 1, 1, 1, 1};
    ASSERT_EQ(vyxsDotProd_16s32s32s_Sfs(sixteen, wide, 7, &r32, sf), vyxStsOk);
    EXPECT_EQ(r32, saturated<Vyx32s>(scaledBy(wideSum, sf))) << "DotProd_16s32s32s" << at;
    // Deviations of every 16-bit value: sqrt((Q n - S^2) / (n (n - 1))), the mean -1/2.
    const Int128 numerator = sumSquares * n - Int128{32768} * 32768;
    const long double deviation =
        std::sqrt(static_cast<long double>(numerator) / (65536.0L * 65535.0L));
    const long double d = scaledReal(deviation, sf, 2147483647.0L);
    // The magnitude is rounded and then negated, which is the same as rounding -1/2 because ties
    // to even is symmetric. The limit is 2^31 and not INT32_MAX, since the negative side reaches
    // one further. Factor 0 gives 0, factor -1 gives -1.
    const auto negativeHalf = -static_cast<std::int64_t>(scaledReal(0.5L, sf, 2147483648.0L));
    Vyx32s mean32 = 0;
    ASSERT_EQ(vyxsMeanStdDev_16s32s_Sfs(all.data(), n, &mean32, &r32, sf), vyxStsOk);
    EXPECT_EQ(r32, static_cast<Vyx32s>(d)) << "MeanStdDev_16s32s" << at;
    EXPECT_EQ(mean32, static_cast<Vyx32s>(negativeHalf)) << "MeanStdDev_16s32s mean" << at;
    Vyx16s mean16 = 0;
    ASSERT_EQ(vyxsMeanStdDev_16s_Sfs(all.data(), n, &mean16, &r16, sf), vyxStsOk);
    // The value d was limited for 32 bits above and needs the tighter limit before the cast, which
    // would otherwise cut off high bits.
    EXPECT_EQ(r16, static_cast<Vyx16s>(std::min(d, 32767.0L))) << "MeanStdDev_16s" << at;
    EXPECT_EQ(mean16, static_cast<Vyx16s>(std::max<std::int64_t>(negativeHalf, -32768)))
        << "MeanStdDev_16s mean" << at;
    ASSERT_EQ(vyxsStdDev_16s_Sfs(all.data(), n, &r16, sf), vyxStsOk);
    EXPECT_EQ(r16, static_cast<Vyx16s>(std::min(d, 32767.0L))) << "StdDev_16s" << at;
  }
}

// The Part's own rule for Mean_32s_Sfs, in integers: q(a) the rounded quotient of a >= 0.
Vyx32s meanOf32(const std::vector<Vyx32s>& data, int sf) {
  // A 32-bit sum would already overflow on the first data set, three times INT32_MAX.
  Int128 s = 0;
  for (const Vyx32s x : data) s += x;
  const Int128 n = static_cast<Int128>(data.size()), magnitude = s < 0 ? -s : s;
  // Rounds to nearest with ties to even, in integers: twice the remainder is compared with n, so
  // no half has to be represented. For 7 / 2 the quotient is 3 and twice the remainder equals 2;
  // as 3 is odd, the result is 4. For 1 / 3 it is 0.
  auto q = [n](Int128 a) {
    Int128 quotient = a / n;
    const Int128 twice = 2 * (a - quotient * n);
    if (twice > n || (twice == n && (quotient & 1) != 0)) ++quotient;
    return quotient;
  };
  // The order of division and scaling depends on the factor, and it shows. The data {1, 0, 0} give
  // 2^31 / 3, rounded to 715827883, at factor -31, where the shift comes first; at -32 the
  // quotient is rounded first, is 0, and stays 0. A nonzero quotient is replaced there by 2^40,
  // which saturates with either sign.
  Int128 m;
  // To the right the quotient is rounded first and its scaled value a second time: {-7, 0} at
  // factor 1 gives 4 and then 2, negated to -2. To the left a sum within 32 bits is shifted before
  // the division and keeps its fraction, so the same data at -1 give exactly -7.
  if (sf >= 0)
    m = scaledExactly(q(magnitude), std::min(sf, 1000));
  else if (sf >= -31)
    m = s >= INT32_MIN && s <= INT32_MAX ? q(magnitude << -sf) : q(magnitude) << -sf;
  else
    m = q(magnitude) == 0 ? 0 : Int128{1} << 40;
  // The sign returns only here, so a mean and its negative round alike; saturation comes last
  // because the magnitude 2^31 is valid for a negative mean but not for a positive one.
  return saturated<Vyx32s>(s < 0 ? -m : m);
}

TEST(ScaleFactorLimits, IntegerMeanFollowsItsRule) {
  // The sets cover a sum beyond 32 bits, a mean of exactly INT32_MIN, a mean that rounds to 0, the
  // tie -3.5 and a zero that must stay zero at every factor.
  const std::vector<std::vector<Vyx32s>> data = {
      {INT32_MAX, INT32_MAX, INT32_MAX}, {INT32_MIN, INT32_MIN}, {1, 0, 0}, {-7, 0}, {0, 0}};
  for (const auto& d : data)
    for (const int sf : kScaleFactors) {
      Vyx32s mean = 0;
      ASSERT_EQ(vyxsMean_32s_Sfs(d.data(), static_cast<int>(d.size()), &mean, sf), vyxStsOk);
      EXPECT_EQ(mean, meanOf32(d, sf)) << d[0] << " at " << sf;
    }
}

// round(e^x 2^-sf), halves up, at most top, from e^(x - sf ln 2) in long double; true where
// the value lies too near a half for long double to tell, then either neighbour passes.
bool expMatches(std::int64_t x, int sf, long double top, std::int64_t result) {
  // The product is formed in long double, so no factor can overflow it, and scaling becomes a
  // subtraction in the exponent. A large x with a large sf thus gives a moderate t, where e^x by
  // itself would be out of range.
  const long double t = static_cast<long double>(x) - sf * 0.693147180559945309417232121458L;
  // Below -1 the value is less than e^-1, about 0.37, and rounds to 0. Above 23 it is more than
  // 9.7e9 and past either limit used here. Settling both ends first keeps std::exp and the casts
  // within range.
  if (t < -1) return result == 0;
  if (t > 23) return result == static_cast<std::int64_t>(top);
  const long double v = std::exp(t), whole = std::floor(v);
  const long double fraction = v - whole;
  auto limited = [top](long double r) { return static_cast<std::int64_t>(std::min(r, top)); };
  // The allowance grows with v because the error of the exponential is relative to its size; from
  // about 5e8 up it covers every fraction, so both neighbours pass there. With x = 0 and factor 1
  // the value is 1/2, and 0 and 1 are both accepted.
  if (std::abs(fraction - 0.5L) < 1e-9L * std::max(v, 1.0L))
    return result == limited(whole) || result == limited(whole + 1);
  return result == limited(fraction >= 0.5L ? whole + 1 : whole);
}

TEST(ScaleFactorLimits, IntegerExponentialsFollowTheExactFormula) {
  const std::vector<Vyx16s> all = everySixteenBitValue();
  std::vector<Vyx16s> out(all.size());
  // The values sit at borders of the exponential: e^21 fits a signed 32-bit integer and e^22 does
  // not, 2^64 lies between e^44 and e^45, e^709 is finite in double and e^710 is not, and e^-746
  // is below its smallest denormal.
  std::vector<Vyx32s> wide = {
      INT32_MIN, INT32_MIN + 1, -1000, -746,          -1,       0, 1, 21, 22, 44, 45,
      709,       710,           1000,  INT32_MAX - 1, INT32_MAX};
  for (const int sf : kScaleFactors) {
    ASSERT_EQ(vyxsExp_16s_Sfs(all.data(), out.data(), 65536, sf), vyxStsOk);
    for (std::size_t i = 0; i < all.size(); ++i)
      ASSERT_TRUE(expMatches(all[i], sf, 32767, out[i]))
          << all[i] << " at " << sf << ": " << out[i];
    // A fresh copy for each factor, so the points added below do not pile up from one factor to
    // the next.
    std::vector<Vyx32s> x = wide;
    // The values either side of where the result leaves 0: x near sf ln 2.
    const double edge = std::round(sf * 0.6931471805599453);
    // From three below the edge, where the result is about e^-3 and rounds to 0, to 24 above it,
    // where it exceeds INT32_MAX, so the whole climb from 0 to saturation is tested at every
    // factor.
    for (int k = -3; k <= 24; ++k)
      x.push_back(static_cast<Vyx32s>(std::clamp<double>(edge + k, INT32_MIN, INT32_MAX)));
    std::vector<Vyx32s> y(x.size());
    ASSERT_EQ(vyxsExp_32s_Sfs(x.data(), y.data(), static_cast<int>(x.size()), sf), vyxStsOk);
    for (std::size_t i = 0; i < x.size(); ++i)
      ASSERT_TRUE(expMatches(x[i], sf, 2147483647.0L, y[i]))
          << x[i] << " at " << sf << ": " << y[i];
  }
}

// The scaled integer conversions: x * 2^-sf rounded toward zero (0), to nearest with ties to
// even (1) or with ties away (every other mode), saturated; Convert_64s32s_Sfs takes a scale
// factor above 63 as 63.
TEST(ScaleFactorLimits, IntegerConversionsFollowTheExactFormula) {
  const std::vector<Vyx16s> all = everySixteenBitValue();
  std::vector<Vyx8u> bytes(256);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<Vyx8u>(i);
  // The pair 2^30 and 2^30 + 1 tests the tie at factor 31: the first is exactly 1/2 and goes to 0,
  // the second is just above and goes to 1. The second needs 31 significant bits, so passing it
  // through a float would lose the difference.
  const std::vector<Vyx32s> words = {
      INT32_MIN, INT32_MIN + 1, -65536,     -32769,     -3,       -1, 0, 1,
      3,         32768,         1073741824, 1073741825, INT32_MAX};
  // At factor 63 the value 2^62 is exactly 1/2, giving 0 toward zero and to even but 1 with ties
  // away, while INT64_MAX is just under 1 and gives 0 toward zero and 1 in the other modes.
  const std::vector<Vyx64s> longs = {
      INT64_MIN, INT64_MIN + 1,   -(Vyx64s{1} << 62), -3,       -1, 0, 1,
      3,         Vyx64s{3} << 39, Vyx64s{1} << 62,    INT64_MAX};
  for (const int sf : kScaleFactors)
    for (const int mode : {0, 1, 2, 7}) {
      // The mode 7 lies outside the named ones and must act like 2; folding it here keeps
      // scaledInMode to the three rules it is asked for.
      const int rule = mode == 0 || mode == 1 ? mode : 2;
      const std::string at = " at " + std::to_string(sf) + " mode " + std::to_string(mode);
      std::vector<Vyx8s> d8(all.size());
      ASSERT_EQ(
          vyxsConvert_16s8s_Sfs(all.data(), d8.data(), 65536, static_cast<VyxsRoundMode>(mode), sf),
          vyxStsOk);
      for (std::size_t i = 0; i < all.size(); ++i)
        ASSERT_EQ(d8[i], saturated<Vyx8s>(scaledInMode(all[i], sf, rule))) << all[i] << at;
      std::vector<Vyx8s> s8(256);
      ASSERT_EQ(
          vyxsConvert_8u8s_Sfs(bytes.data(), s8.data(), 256, static_cast<VyxsRoundMode>(mode), sf),
          vyxStsOk);
      for (std::size_t i = 0; i < bytes.size(); ++i)
        ASSERT_EQ(s8[i], saturated<Vyx8s>(scaledInMode(bytes[i], sf, rule))) << i << at;
      std::vector<Vyx32s> d32(longs.size());
      ASSERT_EQ(vyxsConvert_64s32s_Sfs(longs.data(), d32.data(), static_cast<int>(longs.size()),
                                       static_cast<VyxsRoundMode>(mode), sf),
                vyxStsOk);
      // The limit on sf is visible in the results: INT64_MAX at factor 64 is a little under 1/2
      // and would round to 0 in mode 1, but taken as 63 it gives 1. The expected value has to
      // apply the same limit.
      for (std::size_t i = 0; i < longs.size(); ++i)
        ASSERT_EQ(d32[i], saturated<Vyx32s>(scaledInMode(longs[i], std::min(sf, 63), rule)))
            << longs[i] << at;
      // Convert_32s16s_Sfs has no mode parameter, so one run for each factor is enough. It is made
      // in the pass for mode 1, the rule that scaledExactly is compared with here.
      if (mode != 1) continue;
      std::vector<Vyx16s> d16(words.size());
      ASSERT_EQ(
          vyxsConvert_32s16s_Sfs(words.data(), d16.data(), static_cast<int>(words.size()), sf),
          vyxStsOk);
      for (std::size_t i = 0; i < words.size(); ++i)
        ASSERT_EQ(d16[i], saturated<Vyx16s>(scaledExactly(words[i], sf))) << words[i] << at;
    }
}

// Floats to integers: x * 2^-sf is exact for these values (2^-20 to 2^40) wherever it does not
// round to 0 or saturate, so every multiplier of the family gives the exact formula's result.
template <class F, class I, class Mode>
void checkFloatConversion(const char* name, VyxStatus (*convert)(const F*, I*, int, Mode, int)) {
  // The sources are the same values as in the sweeps, so what is only compared with a reference
  // there is checked against a formula here.
  const std::vector<F> x = componentValues<F>();
  std::vector<I> y(x.size());
  for (const int sf : kScaleFactors)
    for (const int mode : {0, 1, 2}) {
      ASSERT_EQ(
          convert(x.data(), y.data(), static_cast<int>(x.size()), static_cast<Mode>(mode), sf),
          vyxStsOk);
      for (std::size_t i = 0; i < x.size(); ++i) {
        const long double v = sf <= -2000  ? std::copysign(x[i] == 0 ? 0.0L : 1e300L, x[i])
                              : sf >= 2000 ? 0.0L
                                           : std::ldexp(static_cast<long double>(x[i]), -sf);
        // Rounding -2.5 at factor 0 gives -2, -2 and -3 in the three modes, and 3 at factor 1,
        // which is 1.5, gives 1, 2 and 2. nearbyint follows the current rounding mode and so
        // relies on the default, to nearest with ties to even.
        long double r = mode == 0 ? std::trunc(v) : mode == 1 ? std::nearbyint(v) : std::round(v);
        using L = std::numeric_limits<I>;
        r = std::clamp<long double>(r, L::min(), L::max());
        ASSERT_EQ(y[i], static_cast<I>(r))
            << name << " " << x[i] << " at " << sf << " mode " << mode;
      }
    }
}

// The source, destination and mode types are deduced from each function pointer, so a new
// conversion needs one line. The limits of the 8-, 16- and 32-bit destinations are exact in long
// double, which the comparison after clamping depends on.
TEST(ScaleFactorLimits, FloatConversionsFollowTheExactFormula) {
  checkFloatConversion("Convert_32f8s", vyxsConvert_32f8s_Sfs);
  checkFloatConversion("Convert_32f8u", vyxsConvert_32f8u_Sfs);
  checkFloatConversion("Convert_32f16s", vyxsConvert_32f16s_Sfs);
  checkFloatConversion("Convert_32f16u", vyxsConvert_32f16u_Sfs);
  checkFloatConversion("Convert_32f32s", vyxsConvert_32f32s_Sfs);
  checkFloatConversion("Convert_64f8s", vyxsConvert_64f8s_Sfs);
  checkFloatConversion("Convert_64f8u", vyxsConvert_64f8u_Sfs);
  checkFloatConversion("Convert_64f16s", vyxsConvert_64f16s_Sfs);
  checkFloatConversion("Convert_64f16u", vyxsConvert_64f16u_Sfs);
  checkFloatConversion("Convert_64f32s", vyxsConvert_64f32s_Sfs);
}

}  // namespace
