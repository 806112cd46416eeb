# Installed: the headers, both libraries, a CMake package (vyxs::vyxs) and a pkg-config file.
include(CMakePackageConfigHelpers)

install(DIRECTORY include/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(TARGETS vyxs vyxcore EXPORT vyxsTargets
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(EXPORT vyxsTargets NAMESPACE vyxs:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/vyxs)

configure_package_config_file(cmake/vyxsConfig.cmake.in
  ${PROJECT_BINARY_DIR}/vyxsConfig.cmake
  INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/vyxs)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/vyxsConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/vyxsConfig.cmake ${PROJECT_BINARY_DIR}/vyxsConfigVersion.cmake
  cmake/VyxsProcessor.cmake DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/vyxs)

# The pkg-config file finds the prefix from its own place, so that an install with
# `cmake --install --prefix` elsewhere (or a moved tree) stays usable.
file(RELATIVE_PATH VYXS_PC_TO_PREFIX /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
string(REGEX REPLACE "/$" "" VYXS_PC_TO_PREFIX "${VYXS_PC_TO_PREFIX}")
configure_file(cmake/vyxs.pc.in ${PROJECT_BINARY_DIR}/vyxs.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/vyxs.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
