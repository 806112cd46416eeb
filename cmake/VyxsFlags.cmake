# Compiler settings shared by every target of the project.
#
# vyxs_warnings: the warning set, for everything we compile ourselves.
# vyxs_code:     code of the library proper: no exceptions, no RTTI, unfused arithmetic,
#                hidden symbols, and the instruction set of its vector backend: AVX-512 for
#                the native one, x86-64-v3 for the portable model (VYXS_PORTABLE).
# vyxs_baseline: code that must run on any x86-64 processor (vyxcore, the processor gate
#                of the test programs), so that it can say what is missing. No fused step
#                belongs there: without the FMA instruction GCC calls the C library's fma,
#                and MinGW-w64's is not correctly rounded (other bits than the instruction).
# vyxs_peeling_cap: in the portable model built by GCC, a cap on whole-loop peeling (below).

add_library(vyxs_warnings INTERFACE)
target_compile_options(vyxs_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Wcast-align
  -Wundef -Wdouble-promotion
  $<$<BOOL:${VYXS_WERROR}>:-Werror>)

add_library(vyxs_baseline INTERFACE)
# Contraction is off everywhere: a fused step is always written out.
target_compile_options(vyxs_baseline INTERFACE -ffp-contract=off -fno-fast-math)

add_library(vyxs_peeling_cap INTERFACE)

add_library(vyxs_code INTERFACE)
target_link_libraries(vyxs_code INTERFACE vyxs_warnings)
target_compile_definitions(vyxs_code INTERFACE VYXS_BUILDING)
if(VYXS_PORTABLE)
  target_compile_definitions(vyxs_code INTERFACE VYXS_PORTABLE)
  target_compile_options(vyxs_code INTERFACE -march=x86-64-v3)
  # The model's 64-byte vectors pass between our own translation units only, all built with
  # this compiler, so GCC's note on their changed calling convention concerns no caller.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(vyxs_code INTERFACE -Wno-psabi)
  endif()
  # The model writes every vector operation as a loop over the lanes, which GCC at -O3 peels
  # whole up to 200 instructions a loop, doubling the straight-line code of the kernels and
  # their time to compile. vyxs_peeling_cap caps it. The transforms take it in every portable
  # build of GCC (src/transform), and the portable Windows build everywhere: that build is
  # where the model's tests run under Windows' conventions, its speed is measured nowhere,
  # and the cap takes about a third off the compile of its heaviest files.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(vyxs_peeling_cap INTERFACE --param=max-completely-peeled-insns=60)
  endif()
  if(MINGW)
    target_link_libraries(vyxs_code INTERFACE vyxs_peeling_cap)
  endif()
else()
  target_compile_options(vyxs_code INTERFACE -march=x86-64-v4)
endif()
target_compile_options(vyxs_code INTERFACE
  -mtune=generic -ffp-contract=off -fno-fast-math
  -fno-exceptions -fno-rtti -fno-plt -fvisibility=hidden -fvisibility-inlines-hidden
  $<$<COMPILE_LANGUAGE:CXX>:-fno-threadsafe-statics>)
# GCC expands a clear or copy of a size known at build time (an array of accumulators, a table
# of roots) past a few hundred bytes as a string store or move, whose start-up costs more than
# the work of a short call: FIRSR_32f of 16 and 64 taps ran 1.2 times as fast with vector
# stores. So up to 2 KiB such a clear or copy is a loop of vectors, and beyond it a call of the
# C library's.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(vyxs_code INTERFACE
    -mmemset-strategy=vector_loop:2048:noalign,libcall:-1:noalign
    -mmemcpy-strategy=vector_loop:2048:noalign,libcall:-1:noalign)
endif()
# GCC 12 reports the undefined upper lanes inside its own AVX-512 intrinsics as uninitialized
# (fixed in GCC 13). Clang, in the sanitize preset, keeps these warnings on our code.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(vyxs_code INTERFACE -Wno-uninitialized -Wno-maybe-uninitialized)
endif()
if(MINGW)
  # Windows aligns the stack to 16 bytes only; GCC may spill vectors with aligned moves.
  target_compile_options(vyxs_code INTERFACE -Wa,-muse-unaligned-vector-move)
  target_compile_options(vyxs_baseline INTERFACE -Wa,-muse-unaligned-vector-move)
endif()
# Constant tables are computed by constexpr code at build time; Clang's default step limit is
# below what the largest of them takes.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  target_compile_options(vyxs_code INTERFACE -fconstexpr-steps=200000000)
endif()
target_include_directories(vyxs_code INTERFACE
  ${PROJECT_SOURCE_DIR}/include ${PROJECT_SOURCE_DIR}/src)

# The shared libraries depend on vyxcore and the C runtime only.
set(VYXS_SHARED_LINK_OPTIONS -static-libgcc -static-libstdc++)
if(NOT WIN32)
  list(APPEND VYXS_SHARED_LINK_OPTIONS -Wl,--as-needed -Wl,-z,now -Wl,-z,relro)
  # Every reference resolved at link time, but under the sanitizers: their runtime lives in
  # the program, so a sanitized library refers to it by design.
  if(NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize=")
    list(APPEND VYXS_SHARED_LINK_OPTIONS -Wl,-z,defs)
  endif()
endif()
