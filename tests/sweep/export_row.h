// One row of the table of every export (tests/sweep/export_table.h, written by
// tools/export_table.py): the declaration as data, and a caller that takes the sweep's generic
// arguments and passes each one as the type that the declaration gives it.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include "vyxs.h"

namespace vyx::sweep {

struct Parameter {
  const char* type;  // as declared, with "const" and the stars: "const Vyx32f*"
  const char* name;
  bool pointsToConst;
};

// A generic argument: the caller reads the field that the parameter's type needs (a pointer, an
// integer or an enumeration, a float or a double, or the bytes of a small struct passed by
// value, such as a complex constant).
struct Argument {
  void* pointer = nullptr;
  std::int64_t integer = 0;
  double real = 0;
  alignas(16) unsigned char bytes[16] = {};
};

// Returns the status, or the bits of a returned pointer, or 0 for a function without a result.
using Caller = std::int64_t (*)(const Argument*);

inline constexpr int kMaxParameters = 12;

struct ExportRow {
  const char* name;
  const char* header;
  const char* returns;
  Caller caller;
  int parameterCount;
  Parameter parameters[kMaxParameters];
};

template <class T>
T argumentAs(const Argument& argument) {
  if constexpr (std::is_pointer_v<T>) {
    return static_cast<T>(argument.pointer);
  } else if constexpr (std::is_floating_point_v<T>) {
    return static_cast<T>(argument.real);
  } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
    return static_cast<T>(argument.integer);
  } else {
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) <= sizeof(Argument::bytes));
    T value;
    std::memcpy(&value, argument.bytes, sizeof value);
    return value;
  }
}

template <class Result, class... Parameters, std::size_t... index>
std::int64_t callWith(Result (*function)(Parameters...), const Argument* arguments,
                      std::index_sequence<index...>) {
  if constexpr (std::is_void_v<Result>) {
    function(argumentAs<Parameters>(arguments[index])...);
    return 0;
  } else if constexpr (std::is_pointer_v<Result>) {
    return static_cast<std::int64_t>(
        reinterpret_cast<std::intptr_t>(function(argumentAs<Parameters>(arguments[index])...)));
  } else {
    return static_cast<std::int64_t>(function(argumentAs<Parameters>(arguments[index])...));
  }
}

template <auto function>
std::int64_t call(const Argument* arguments) {
  return [arguments]<class Result, class... Parameters>(Result (*)(Parameters...)) {
    return callWith(function, arguments, std::index_sequence_for<Parameters...>{});
  }(function);
}

}  // namespace vyx::sweep
