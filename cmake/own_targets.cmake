# The compile and link options of the project's own targets: its warnings
# (errors with ZRFTPSN_WERROR) and the sanitizers of ZRFTPSN_SANITIZE or
# ZRFTPSN_FUZZ. They go to each target made in the project's directories
# rather than to the directories themselves, so that a project including
# this one gets neither, while every library, tool, test, benchmark and the
# Python module here gets both. Included last by the top-level CMakeLists.txt.
#
# A target that sets the property ZRFTPSN_OWN_SANITIZERS to OFF gets the
# warnings only (the thread test, which carries ThreadSanitizer instead).

set(ZRFTPSN_WARNINGS -Wall -Wextra -Wpedantic)
if(ZRFTPSN_WERROR)
  list(APPEND ZRFTPSN_WARNINGS -Werror)
  if(ZRFTPSN_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 under the address sanitizer warns of maybe-uninitialized
    # members inside libstdc++'s own <regex>, a false positive: shown, but
    # not an error of ours.
    list(APPEND ZRFTPSN_WARNINGS -Wno-error=maybe-uninitialized)
  endif()
endif()

set(ZRFTPSN_SANITIZER_COMPILE_OPTIONS)
set(ZRFTPSN_SANITIZER_LINK_OPTIONS)
if(ZRFTPSN_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  # Coverage feedback and the sanitizers' checks in the library itself, not
  # only in the fuzz target.
  list(APPEND ZRFTPSN_SANITIZER_COMPILE_OPTIONS -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all)
  list(APPEND ZRFTPSN_SANITIZER_LINK_OPTIONS -fsanitize=address,undefined)
endif()
if(ZRFTPSN_SANITIZE)
  list(APPEND ZRFTPSN_SANITIZER_COMPILE_OPTIONS -fsanitize=address,undefined -fno-omit-frame-pointer
       -fno-sanitize-recover=all)
  list(APPEND ZRFTPSN_SANITIZER_LINK_OPTIONS -fsanitize=address,undefined)
endif()

# The targets made in dir and the directories below it that belong to this
# project (GoogleTest, built from its sources for Windows, does not).
function(zrftpsn_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    string(FIND "${sub}/" "${PROJECT_SOURCE_DIR}/" at)
    if(at EQUAL 0)
      zrftpsn_targets_below(${sub} below)
      list(APPEND targets ${below})
    endif()
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

zrftpsn_targets_below(${PROJECT_SOURCE_DIR} ZRFTPSN_OWN_TARGETS)
foreach(target IN LISTS ZRFTPSN_OWN_TARGETS)
  get_target_property(type ${target} TYPE)
  if(NOT type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|STATIC_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
    continue()
  endif()
  target_compile_options(${target} PRIVATE ${ZRFTPSN_WARNINGS})
  get_target_property(sanitized ${target} ZRFTPSN_OWN_SANITIZERS)
  if(NOT sanitized STREQUAL "OFF")
    target_compile_options(${target} PRIVATE ${ZRFTPSN_SANITIZER_COMPILE_OPTIONS})
    if(NOT type STREQUAL "OBJECT_LIBRARY" AND NOT type STREQUAL "STATIC_LIBRARY")
      target_link_options(${target} PRIVATE ${ZRFTPSN_SANITIZER_LINK_OPTIONS})
    endif()
  endif()
endforeach()
