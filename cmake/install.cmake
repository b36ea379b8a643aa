# cmake --install: the shared library (versioned soname), both headers,
# the tool, a CMake package giving zrftpsn::zrftpsn with its version file,
# and zrftpsn.pc. Included by the top-level CMakeLists.txt on Linux; the
# Windows DLL is shipped as built.
include(CMakePackageConfigHelpers)

set(ZRFTPSN_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/zrftpsn)
set(ZRFTPSN_PC_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# Components, one Debian package each (cmake/package.cmake): lib the shared
# library by its soname, dev what a build against it needs, tool the tool.
install(TARGETS zrftpsn EXPORT zrftpsnTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT lib NAMELINK_COMPONENT dev
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT lib)
install(TARGETS zrftpsn_static ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev)
install(FILES ${PROJECT_SOURCE_DIR}/include/zrftpsn.h ${PROJECT_SOURCE_DIR}/include/zrftpsn_entries.h ${PROJECT_SOURCE_DIR}/include/zrftpsn.hpp
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT dev)
if(TARGET zrftpsn_cli)
  # The tool finds the library beside its own directory wherever the prefix is.
  set_target_properties(zrftpsn_cli PROPERTIES INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")
  install(TARGETS zrftpsn_cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT tool)
endif()

install(EXPORT zrftpsnTargets NAMESPACE zrftpsn:: DESTINATION ${ZRFTPSN_CMAKE_DIR} COMPONENT dev)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/zrftpsnConfig.cmake.in
  ${PROJECT_BINARY_DIR}/zrftpsnConfig.cmake INSTALL_DESTINATION ${ZRFTPSN_CMAKE_DIR})
# The major version is the soname's: a newer minor version serves a
# program asking for an older one.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/zrftpsnConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/zrftpsnConfig.cmake ${PROJECT_BINARY_DIR}/zrftpsnConfigVersion.cmake
  DESTINATION ${ZRFTPSN_CMAKE_DIR} COMPONENT dev)

# zrftpsn.pc finds the prefix from its own place (one ".." per directory
# up from the pkg-config directory), so an installed tree may be moved; a
# system's packages name the prefix itself, which pkg-config then prints
# as plain paths (/usr/include, not .../pkgconfig/../../../include).
option(ZRFTPSN_PC_RELOCATABLE "zrftpsn.pc finds the prefix from its own place" ON)
if(ZRFTPSN_PC_RELOCATABLE)
  string(REGEX REPLACE "[^/]+" ".." ZRFTPSN_PC_TO_PREFIX "${ZRFTPSN_PC_DIR}")
  set(ZRFTPSN_PC_PREFIX "\${pcfiledir}/${ZRFTPSN_PC_TO_PREFIX}")
else()
  set(ZRFTPSN_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
endif()
configure_file(${PROJECT_SOURCE_DIR}/cmake/zrftpsn.pc.in ${PROJECT_BINARY_DIR}/zrftpsn.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/zrftpsn.pc DESTINATION ${ZRFTPSN_PC_DIR} COMPONENT dev)
