// Which of two roads that give the same bits a build takes.
//
// The native build sorts values in vectors (sort/vector_sort.h), slides median windows of up to
// 64 lanes in registers (sort/sorted_window.h), offers TopK's heap only the elements of a
// contiguous block that a vector compare passes (stats/top_k.cpp), and copies and fills ranges
// of up to some kilobytes in vector loops (frame/byte_engine.cpp). The portable build's
// lane-by-lane model of those vectors runs each of them slower than the other road to the same
// bits: the quicksort's exact steps (sort/quick_sort.h) or the radix passes, the window in
// memory, every element offered to the heap in turn (but for the keys of floats), and the
// string instructions. So the portable build takes those roads, and its tests run the native
// ones too, in second programs whose frame, sort and statistics objects are built with
// VYXS_NATIVE_ROADS (tests/frame/CMakeLists.txt, tests/sort/CMakeLists.txt,
// tests/stats/CMakeLists.txt).
#pragma once

namespace vyx {

#if defined(VYXS_PORTABLE) && !defined(VYXS_NATIVE_ROADS)
inline constexpr bool kPortableRoads = true;
#else
inline constexpr bool kPortableRoads = false;
#endif

}  // namespace vyx
