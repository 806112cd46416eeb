# Installs the build into a fresh prefix, checks the layout, and builds a C program against the
# installed package twice: by find_package(vyxs) and by pkg-config, each of which must name the
# edition. Building is the test; the program runs where it can: not in a cross build, and for
# the native edition only where the processor has AVX-512.
#
# cmake -DBUILD_DIR=... -DWORK_DIR=... -DCONSUMER_DIR=... -DLIBDIR=... -DC_COMPILER=...
#       [-DGENERATOR=... -DMAKE_PROGRAM=... -DTOOLCHAIN_FILE=... -DC_FLAGS=...
#        -DEXE_LINKER_FLAGS=... -DPKG_CONFIG=... -DCROSSCOMPILING=... -DEDITION=...]
#       -P build_consumer.cmake

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "failed (${status}): ${command}")
  endif()
endfunction()

set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

if(CROSSCOMPILING)
  set(libraries bin/vyxs.dll bin/vyxcore.dll ${LIBDIR}/vyxs.dll.a ${LIBDIR}/vyxcore.dll.a)
  set(exe .exe)
else()
  set(libraries ${LIBDIR}/libvyxs.so ${LIBDIR}/libvyxcore.so)
  set(exe "")
endif()
foreach(file IN ITEMS include/vyxs.h include/vyxcore.h include/vyxs/types.h
                      include/vyxs/frame.h ${libraries} ${LIBDIR}/cmake/vyxs/vyxsConfig.cmake
                      ${LIBDIR}/cmake/vyxs/VyxsProcessor.cmake ${LIBDIR}/pkgconfig/vyxs.pc)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

# By CMake. A cross build finds packages under its target root only, so it is told the
# package's folder; a native build searches the prefix as a user would.
set(options -G ${GENERATOR} -DCMAKE_C_COMPILER=${C_COMPILER} "-DCMAKE_C_FLAGS=${C_FLAGS}"
            "-DCMAKE_EXE_LINKER_FLAGS=${EXE_LINKER_FLAGS}" -DCMAKE_PREFIX_PATH=${prefix}
            -DEXPECTED_EDITION=${EDITION})
if(MAKE_PROGRAM)
  list(APPEND options -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM})
endif()
if(TOOLCHAIN_FILE)
  list(APPEND options -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN_FILE})
endif()
if(CROSSCOMPILING)
  list(APPEND options -Dvyxs_DIR=${prefix}/${LIBDIR}/cmake/vyxs)
endif()
run(${CMAKE_COMMAND} -S ${CONSUMER_DIR} -B ${WORK_DIR}/by-cmake ${options})
run(${CMAKE_COMMAND} --build ${WORK_DIR}/by-cmake)

# By pkg-config, told to look in the prefix alone.
set(ENV{PKG_CONFIG_LIBDIR} ${prefix}/${LIBDIR}/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
execute_process(COMMAND ${PKG_CONFIG} --cflags --libs vyxs
  OUTPUT_VARIABLE package_flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
separate_arguments(package_flags UNIX_COMMAND "${package_flags}")
execute_process(COMMAND ${PKG_CONFIG} --variable=edition vyxs
  OUTPUT_VARIABLE package_edition OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
if(NOT package_edition STREQUAL EDITION)
  message(FATAL_ERROR "vyxs.pc says edition '${package_edition}', not '${EDITION}'")
endif()
separate_arguments(c_flags UNIX_COMMAND "${C_FLAGS} ${EXE_LINKER_FLAGS}")
# The MinGW build links its runtime with -static, which would make the linker skip the import
# libraries that pkg-config names.
list(REMOVE_ITEM c_flags -static)
file(MAKE_DIRECTORY ${WORK_DIR}/by-pkg-config)
run(${C_COMPILER} ${c_flags} -std=c99 -Wall -Wextra -Wpedantic -Werror
    ${CONSUMER_DIR}/consumer.c ${package_flags} -o ${WORK_DIR}/by-pkg-config/consumer${exe})

# As the README says for a prefix outside the system's library path: linked with an rpath.
if(NOT CROSSCOMPILING)
  run(${C_COMPILER} ${c_flags} -std=c99 -Wall -Wextra -Wpedantic -Werror
      ${CONSUMER_DIR}/consumer.c ${package_flags} -Wl,-rpath,${prefix}/${LIBDIR}
      -o ${WORK_DIR}/by-pkg-config/consumer-rpath)
endif()

# The native edition runs where the processor has all it needs: AVX-512 F, CD, BW, DQ and VL,
# as the package's own test tells.
include(${prefix}/${LIBDIR}/cmake/vyxs/VyxsProcessor.cmake)
vyxs_lacks_avx512(lacks_avx512)
set(runnable FALSE)
if(NOT CROSSCOMPILING AND EXISTS /proc/cpuinfo)
  set(runnable TRUE)
  if(EDITION STREQUAL native AND lacks_avx512)
    set(runnable FALSE)
  endif()
endif()
if(runnable)
  run(${WORK_DIR}/by-cmake/consumer)
  run(${WORK_DIR}/by-pkg-config/consumer-rpath)
  set(ENV{LD_LIBRARY_PATH} ${prefix}/${LIBDIR})
  run(${WORK_DIR}/by-pkg-config/consumer)
endif()
