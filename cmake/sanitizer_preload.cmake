# zrftpsn_sanitizer_preload(VAR): the environment in which an interpreter
# that is not sanitized loads the sanitized library of this build (ctypes,
# the Python module): the address sanitizer's runtime loaded first, the C++
# runtime with it so that the sanitizer finds the exception machinery it
# wraps, and no leak report of the interpreter's own allocations that live
# until exit. Empty for a build without the sanitizers.
function(zrftpsn_sanitizer_preload var)
  set(env)
  if(ZRFTPSN_SANITIZE)
    set(preload)
    foreach(runtime asan stdc++)
      execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=lib${runtime}.so
        OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
      list(APPEND preload ${path})
    endforeach()
    list(JOIN preload " " preload)
    set(env "LD_PRELOAD=${preload}" ASAN_OPTIONS=detect_leaks=0)
  endif()
  set(${var} "${env}" PARENT_SCOPE)
endfunction()
