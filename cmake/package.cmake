# Debian packages of the install components, by CPack's DEB generator
# (./dev package writes them to dist/):
#   libzrftpsn4      lib     the shared library by its soname
#   libzrftpsn-dev   dev     headers, libzrftpsn.a, the CMake package, zrftpsn.pc
#   zrftpsn          tool    the tool and its manual page
#   python3-zrftpsn  python  whatever the Python module's install rules install
# Each carries the copyright file and the changelog Debian expects in
# /usr/share/doc/PACKAGE. Included by the top-level CMakeLists.txt last.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zrftpsn)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "the zrftpsn developers")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(ZRFTPSN_DEB_VERSION ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})
# Who makes the packages and where the project lives: one setting each, for
# every package's control file and the changelog.
set(ZRFTPSN_MAINTAINER "zrftpsn developers <zrftpsn@users.noreply.github.com>"
  CACHE STRING "The Maintainer field of the Debian packages, \"Name <address>\"")
set(ZRFTPSN_HOMEPAGE "https://github.com/zrftpsn/zrftpsn" CACHE STRING "The Homepage field of the Debian packages")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ZRFTPSN_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${ZRFTPSN_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Dependencies on the C and C++ runtimes, libcurl and the like from the
# binaries themselves (dpkg-shlibdeps); libzrftpsn4 gives a shlibs file for
# the packages that link it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR})
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")

set(ZRFTPSN_DEB_LIB libzrftpsn${PROJECT_VERSION_MAJOR})
set(ZRFTPSN_DEB_SAME "${ZRFTPSN_DEB_LIB} (= ${ZRFTPSN_DEB_VERSION})")
set(CPACK_COMPONENTS_ALL lib dev tool)
if(TARGET zrftpsn_python)
  list(APPEND CPACK_COMPONENTS_ALL python)
endif()

set(CPACK_DEBIAN_LIB_PACKAGE_NAME ${ZRFTPSN_DEB_LIB})
set(CPACK_DEBIAN_LIB_PACKAGE_SECTION libs)
# The dynamic linker's cache is brought up to date by dpkg's trigger.
set(CPACK_DEBIAN_LIB_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/cmake/debian/triggers)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_COMPONENT_LIB_DESCRIPTION "FTP server system support library
zrftpsn helps an FTP client cope with the many operating systems an FTP
server may run on: it names the host system from the greeting, the SYST
reply or a listing's form, parses LIST and NLST replies of sixteen host
systems into entries, and applies each host's path rules.

This package holds the shared library.")

set(CPACK_DEBIAN_DEV_PACKAGE_NAME libzrftpsn-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS ${ZRFTPSN_DEB_SAME})
set(CPACK_DEBIAN_DEV_PACKAGE_SHLIBDEPS OFF)
set(CPACK_COMPONENT_DEV_DESCRIPTION "FTP server system support library - development files
zrftpsn names the host system of an FTP server, parses its directory
listings and applies its path rules.

This package holds the C and C++ headers, the static library, the CMake
package (find_package(zrftpsn)) and the pkg-config file.")

set(CPACK_DEBIAN_TOOL_PACKAGE_NAME zrftpsn)
set(CPACK_DEBIAN_TOOL_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_TOOL_PACKAGE_DEPENDS ${ZRFTPSN_DEB_SAME})
set(CPACK_COMPONENT_TOOL_DESCRIPTION "read FTP directory listings of many host systems
The zrftpsn command parses directory listings of sixteen FTP host systems
(Unix, Windows, MVS, VMS, AS/400 and more), names the host system from a
server's texts, runs the hosts' path rules and fetches listings from FTP
servers.")

set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-zrftpsn)
set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
# The compiled module is for the one interpreter version it was built for.
if(TARGET zrftpsn_python)
  find_package(Python 3.8 REQUIRED COMPONENTS Interpreter)
  math(EXPR ZRFTPSN_PYTHON_NEXT "${Python_VERSION_MINOR} + 1")
  set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS
    "${ZRFTPSN_DEB_SAME}, python3 (>= ${Python_VERSION_MAJOR}.${Python_VERSION_MINOR}~), python3 (<< ${Python_VERSION_MAJOR}.${ZRFTPSN_PYTHON_NEXT})")
endif()
set(CPACK_COMPONENT_PYTHON_DESCRIPTION "FTP server system support library - Python 3 module
zrftpsn names the host system of an FTP server, parses its directory
listings and applies its path rules.

This package holds the Python 3 module zrftpsn, with zrftpsn.ftp.listdir
for connections of ftplib.")

# /usr/share/doc/PACKAGE: copyright and changelog.Debian.gz of each package,
# and the README; the -dev package also the README's C++ tour as an
# example. The dates are SOURCE_DATE_EPOCH's where it is set (./dev package
# sets it), so a rebuild gives the same files.
string(TIMESTAMP ZRFTPSN_DEB_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
string(TIMESTAMP ZRFTPSN_DEB_YEAR "%Y" UTC)
set(ZRFTPSN_DEB_DOC ${PROJECT_BINARY_DIR}/debian)
configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/copyright.in ${ZRFTPSN_DEB_DOC}/copyright @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/changelog.in ${ZRFTPSN_DEB_DOC}/changelog.Debian @ONLY)
find_program(ZRFTPSN_GZIP gzip REQUIRED)
execute_process(COMMAND ${ZRFTPSN_GZIP} -9nf ${ZRFTPSN_DEB_DOC}/changelog.Debian)
foreach(component IN LISTS CPACK_COMPONENTS_ALL)
  string(TOUPPER ${component} upper)
  install(FILES ${ZRFTPSN_DEB_DOC}/copyright ${ZRFTPSN_DEB_DOC}/changelog.Debian.gz ${PROJECT_SOURCE_DIR}/README.md
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${CPACK_DEBIAN_${upper}_PACKAGE_NAME} COMPONENT ${component})
endforeach()
include(${PROJECT_SOURCE_DIR}/cmake/readme.cmake)
zrftpsn_readme_tour(${PROJECT_SOURCE_DIR}/README.md ${ZRFTPSN_DEB_DOC}/examples)
install(FILES ${ZRFTPSN_DEB_DOC}/examples/tour.cpp
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${CPACK_DEBIAN_DEV_PACKAGE_NAME}/examples COMPONENT dev)

include(CPack)
