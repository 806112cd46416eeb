// Calls of any export from its declaration alone: what each parameter is (an array, an object,
// a length, another integer, a float), the values of a valid call, the objects that such a
// call needs (built by the Init that the object's type names), and fenced memory for every
// array, with a snapshot to restore before each call and to compare after it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/fenced.h"
#include "sweep/export_row.h"

namespace vyx::sweep {

enum class Role {
  Array,       // T*: elements, or bytes of work memory
  Rows,        // T**: a table of row pointers, one row a channel
  Object,      // VyxsKind*: an object that an Init lays out
  ObjectSlot,  // VyxsKind** of an Init: where it stores the object's address
  ObjectRows,  // VyxsKind** of a multi-channel call: one object a channel
  Address,     // void*: what vyxsMalloc_* returned
  Length,      // an int length or count
  Length64,    // a VyxLen64 length
  Unsigned,    // an unsigned count
  Integer,     // any other integer or enumeration: order, factor, phase, flag, hint, level
  Real,        // a float or double argument
  Constant,    // an element passed by value: a constant of the element type
};

struct Shape {
  Role role;
  std::string base;          // the type without const and stars: "Vyx32f", "VyxsFFTSpec_C_32fc"
  std::size_t elementBytes;  // of an array's element or a by-value constant
  bool isFloat;              // elements or constant of a floating type (real or complex)
};

Shape shapeOf(const ExportRow& row, const Parameter& parameter);

// The alignment that C asks of a pointer to an array's element: the element's size, or its
// parts' for a complex element, and 1 for the packed 24-bit integers.
std::size_t alignmentOf(const Shape& shape);

const ExportRow* findExport(std::string_view name);

// The export that lays out an object of this type: "VyxsDFTSpec_C_32fc" -> vyxsDFTInit_C_32fc.
const ExportRow* initOf(std::string_view kind);

// Elements of every array of a sweep's call, and bytes of its work memory and objects.
inline constexpr std::size_t kElements = 4096;
inline constexpr std::size_t kWorkBytes = 256 * 1024;
// The rows of a multi-channel call.
inline constexpr int kRows = 2;
// The length of a valid call, and the largest length that the arrays hold with room for the
// longer outputs (twice the input, or input plus taps).
inline constexpr int kShortLength = 16;
inline constexpr int kLongLength = static_cast<int>(kElements / 4);

// The fenced memory of one call: an array for each pointer parameter, objects built for it,
// and the generic arguments. Every byte that the call may reach is fenced, and snapshot() /
// restore() / changed() cover all of it.
class CallSetup {
 public:
  // Valid arguments for the export, the objects built by their Inits; a kind listed in
  // objectOverrides takes that object's address instead. Byte memory (work buffers, and the
  // memory that an Init lays its object out in) starts byteOffset bytes into its region, which
  // ends at a guard page. Given arrayOffsets, the export's k-th typed array (its sources and
  // destinations, and each channel's row) starts arrayOffsets[k % size] bytes past a 64-byte
  // boundary, 64 bytes before its region's end.
  // Given transformPoints, the FFT's and DFT's calls and objects are for that many points
  // (the FFT's for the power of two at or below it).
  explicit CallSetup(const ExportRow& row, std::size_t byteOffset = 0,
                     std::vector<std::size_t> arrayOffsets = {}, int transformPoints = 0);
  CallSetup(const CallSetup&) = delete;
  CallSetup& operator=(const CallSetup&) = delete;

  const ExportRow& row() const { return *row_; }
  std::vector<Argument>& arguments() { return arguments_; }
  const std::vector<Argument>& arguments() const { return arguments_; }
  const std::vector<Shape>& shapes() const { return shapes_; }
  // The element alignment of each typed array, in the order that they take arrayOffsets.
  const std::vector<std::size_t>& arrayAlignments() const { return arrayAlignments_; }
  // The status of the Init that built each object (0 where none was needed); a negative one
  // means that the export cannot be given a valid object.
  const std::string& setupFault() const { return setupFault_; }

  std::int64_t call() const { return row_->caller(arguments_.data()); }
  void restore();
  // The names of the memory regions whose bytes differ from the snapshot.
  std::vector<std::string> changed() const;
  // A copy of every region's bytes after a call, to compare two calls.
  std::vector<std::uint8_t> contents() const;
  // The same, without the byte memory and the objects' addresses, which follow the placement,
  // and without the arrays that start at the given addresses.
  std::vector<std::uint8_t> contentsOutsideByteMemory(
      const std::vector<const void*>& leaving = {}) const;
  // The bytes of the array that starts at this address.
  std::vector<std::uint8_t> arrayContents(const void* data) const;
  // Copies the leading bytes of one array over another, as far as the shorter reaches, and
  // makes them the second array's snapshot.
  void copyArray(const void* from, void* to);
  // How many regions hold byte memory, and the names of the regions whose bytes before or after
  // their memory or array (which belong to no one) differ from the snapshot.
  int byteMemoryCount() const;
  std::vector<std::string> writtenAroundTheirMemory() const;

  // Fenced memory of the given size that this setup keeps, filled as a fresh region is.
  std::uint8_t* extraRegion(std::size_t bytes, std::string name, std::uint8_t fill);
  // Makes a region's current bytes its snapshot.
  void resnapshot();
  // Gives an array parameter a fresh array of at least this many elements, filled as before.
  void growArray(int index, std::size_t elements);

  // An object of the kind, built by its Init in memory that this setup keeps; null when the
  // Init fails (setupFault says how).
  void* buildObject(const std::string& kind);

 private:
  struct Region {
    std::unique_ptr<test::FencedBytes> memory;
    std::vector<std::uint8_t> snapshot;
    std::string name;
    bool byteMemory = false;
    // The memory or array is the `span` bytes from `lead` on; the others belong to no one.
    std::size_t lead = 0;
    std::size_t span = 0;
    bool placed = false;  // holds an object's address
  };
  std::uint8_t* addRegion(std::size_t bytes, std::string name);
  // The region of the array that starts at this address.
  std::size_t regionOf(const void* data) const;
  // A typed array of the given bytes at the next of arrayOffsets_, or at a page.
  std::uint8_t* addArray(std::size_t bytes, std::string name, const Shape& shape);
  void fillArray(std::uint8_t* data, std::size_t bytes, const Shape& shape, bool isConst, int salt);

  const ExportRow* row_;
  std::size_t byteOffset_;
  int transformPoints_;
  std::vector<std::size_t> arrayOffsets_;
  std::size_t arraysPlaced_ = 0;
  std::vector<std::size_t> arrayAlignments_;
  std::vector<Shape> shapes_;
  std::vector<Argument> arguments_;
  std::vector<Region> regions_;
  std::vector<std::unique_ptr<CallSetup>> builders_;
  std::string setupFault_;
};

// A valid value for an integer, length or float parameter, by its name and its export.
std::int64_t validInteger(const ExportRow& row, std::string_view name);
double validReal(const ExportRow& row, std::string_view name);

}  // namespace vyx::sweep
