# vyxs_lacks_avx512(<variable>): sets the variable to TRUE where this machine, a Linux host,
# lacks one of the AVX-512 features that the native build needs (F, CD, BW, DQ and VL), and to
# FALSE elsewhere or where it cannot tell. The kernel lists a vector feature among its flags
# only where it keeps that feature's registers, so a listed one can run. A cross build for
# Windows runs its programs under Wine on this same processor, so the answer holds there too.
# Installed beside the CMake package, whose find_package says so of a native package.
function(vyxs_lacks_avx512 variable)
  set(lacks FALSE)
  if(CMAKE_HOST_SYSTEM_NAME STREQUAL "Linux" AND EXISTS /proc/cpuinfo)
    file(STRINGS /proc/cpuinfo flags REGEX "^flags" LIMIT_COUNT 1)
    if(flags)
      foreach(feature IN ITEMS avx512f avx512cd avx512bw avx512dq avx512vl)
        if(NOT " ${flags} " MATCHES "[ \t]${feature}[ \t]")
          set(lacks TRUE)
        endif()
      endforeach()
    endif()
  endif()
  set(${variable} ${lacks} PARENT_SCOPE)
endfunction()
