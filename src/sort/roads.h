// Which of two roads that give the same bits a build takes.
//
// The native build sorts values in vectors (vector_sort.h) and slides median windows of up to
// 64 lanes in registers (sorted_window.h). The portable build's lane-by-lane model of those
// vectors runs both several times slower than the scalar roads to the same bits: the
// quicksort's exact steps (quick_sort.h) and the window in memory. So the portable build takes
// the scalar roads, and its tests run the native ones too, in a second program whose sort
// objects are built with VYXS_NATIVE_ROADS (tests/sort/CMakeLists.txt).
#pragma once

namespace vyx::sorting {

#if defined(VYXS_PORTABLE) && !defined(VYXS_NATIVE_ROADS)
inline constexpr bool kScalarRoads = true;
#else
inline constexpr bool kScalarRoads = false;
#endif

}  // namespace vyx::sorting
