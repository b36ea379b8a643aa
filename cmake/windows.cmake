# The 32-bit Windows build: ZRFTPSN.DLL with its exports taken from the
# module definition alone, the string table as a real resource, and every
# binary linked statically so that it needs only system DLLs. Included by
# the top-level CMakeLists.txt after the zrftpsn target is made.
if(NOT CMAKE_SIZEOF_VOID_P EQUAL 4)
  message(FATAL_ERROR "ZRFTPSN.DLL is a 32-bit, stdcall library: build it with "
                      "cmake/i686-w64-mingw32.cmake")
endif()
enable_language(RC)
# The resource script includes the string table from res/strings.h. windres
# reads only the preprocessor lines of a file whose name ends in .h, so the
# preprocessor leaves out the line markers that tell it where text came from.
string(APPEND CMAKE_RC_FLAGS " --preprocessor-arg=-P")
# The version text that the string table includes is written into the build.
string(APPEND CMAKE_RC_FLAGS " -I${PROJECT_BINARY_DIR}/res")

# The DLL and the programs side by side, where the loader looks first.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
# No runtime DLLs of the compiler: libgcc, libstdc++ and winpthread go in.
add_link_options(-static)

set_target_properties(zrftpsn PROPERTIES
  OUTPUT_NAME ZRFTPSN
  PREFIX ""
  SUFFIX ".DLL"
  RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
# The module definition names every export with its ordinal; nothing is
# exported otherwise (no dllexport, no export-all).
target_sources(zrftpsn PRIVATE
  ${PROJECT_SOURCE_DIR}/res/zrftpsn.def
  ${PROJECT_SOURCE_DIR}/res/zrftpsn.rc)
target_link_options(zrftpsn PRIVATE -static)  # made before the add_link_options above

# Clients declare the functions __stdcall and so refer to the decorated
# symbols (_ZRSYSCatTail@12), while the import library that the linker
# writes from the aliases knows only the plain names. It is written anew
# with dlltool: decorated symbols that import the plain names (--kill-at).
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/res/zrftpsn.def)
file(STRINGS ${PROJECT_SOURCE_DIR}/res/zrftpsn.def ZRFTPSN_DEF_ROWS REGEX "^ *ZRSYS[A-Za-z]* = ")
set(ZRFTPSN_IMPORT_DEF "LIBRARY ZRFTPSN.DLL\nEXPORTS\n")
foreach(row IN LISTS ZRFTPSN_DEF_ROWS)
  string(REGEX REPLACE "^ *[A-Za-z]+ = ([A-Za-z]+@[0-9]+) +(@[0-9]+).*$" "    \\1 \\2\n" row "${row}")
  string(APPEND ZRFTPSN_IMPORT_DEF "${row}")
endforeach()
file(WRITE ${PROJECT_BINARY_DIR}/zrftpsn-import.def "${ZRFTPSN_IMPORT_DEF}")
find_program(ZRFTPSN_DLLTOOL NAMES ${CMAKE_DLLTOOL} dlltool REQUIRED)
add_custom_command(TARGET zrftpsn POST_BUILD
  COMMAND ${ZRFTPSN_DLLTOOL} --input-def ${PROJECT_BINARY_DIR}/zrftpsn-import.def --dllname ZRFTPSN.DLL
          --kill-at --output-lib $<TARGET_LINKER_FILE:zrftpsn>
  COMMENT "Writing the import library of ZRFTPSN.DLL for stdcall clients")

# Running the Windows programs on the build machine: wine with a prefix of
# its own inside the build tree (see tests/win32/wine.sh).
if(CMAKE_CROSSCOMPILING)
  find_program(ZRFTPSN_WINE wine)
  if(ZRFTPSN_WINE)
    set(ZRFTPSN_WINE_PREFIX ${PROJECT_BINARY_DIR}/wine-prefix)
    set(ZRFTPSN_WINE_SH sh ${PROJECT_SOURCE_DIR}/tests/win32/wine.sh ${ZRFTPSN_WINE_PREFIX})
    set(CMAKE_CROSSCOMPILING_EMULATOR ${ZRFTPSN_WINE_SH} run)
  else()
    message(WARNING "wine not found: the Windows programs are built but cannot be tested here")
  endif()
endif()
