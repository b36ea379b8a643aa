# The README's C++ tour for the tests: its first ```cpp block as a source
# file, and the ```text block after it, what the tour prints, as a text
# file and as a C++ header (kReadmeTourOutput). The tests compile the tour
# exactly as written, so the README cannot drift from the interface.

# The block fenced as ```LANG that first opens at or after offset from in
# text: its lines into block_var, the offset past its closing fence into
# end_var.
function(zrftpsn_fenced_block text lang from block_var end_var)
  string(SUBSTRING "${text}" ${from} -1 rest)
  set(open "```${lang}\n")
  string(FIND "${rest}" "${open}" at)
  if(at LESS 0)
    message(FATAL_ERROR "README.md has no ```${lang} block where the tests look for one")
  endif()
  string(LENGTH "${open}" open_length)
  math(EXPR begin "${at} + ${open_length}")
  string(SUBSTRING "${rest}" ${begin} -1 rest)
  string(FIND "${rest}" "\n```" close)
  string(SUBSTRING "${rest}" 0 ${close} block)
  math(EXPR end "${from} + ${begin} + ${close} + 4")
  set(${block_var} "${block}\n" PARENT_SCOPE)
  set(${end_var} ${end} PARENT_SCOPE)
endfunction()

# Writes content to file only when it differs, so builds stay up to date.
function(zrftpsn_write_if_changed file content)
  file(WRITE ${file}.new "${content}")
  configure_file(${file}.new ${file} COPYONLY)
  file(REMOVE ${file}.new)
endfunction()

# Extracts the tour of readme into dir: tour.cpp, tour_output.txt and
# tour_output.h.
function(zrftpsn_readme_tour readme dir)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${readme})
  file(READ ${readme} text)
  zrftpsn_fenced_block("${text}" cpp 0 tour after_tour)
  zrftpsn_fenced_block("${text}" text ${after_tour} output after_output)
  zrftpsn_write_if_changed(${dir}/tour.cpp "${tour}")
  zrftpsn_write_if_changed(${dir}/tour_output.txt "${output}")
  zrftpsn_write_if_changed(${dir}/tour_output.h
    "// What the README's C++ tour prints, from README.md.\nconstexpr char kReadmeTourOutput[] = R\"zrftpsn_readme(${output})zrftpsn_readme\";\n")
endfunction()

# Extracts the README's C example, the ```c block under the heading "##
# Complete entries from C", into dir as entries_example.c, and the ```text
# block after it, what the example prints, as entries_example_output.txt.
function(zrftpsn_readme_c_example readme dir)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${readme})
  file(READ ${readme} text)
  string(FIND "${text}" "\n## Complete entries from C\n" heading)
  if(heading LESS 0)
    message(FATAL_ERROR "README.md has no section \"Complete entries from C\" where the tests look for its example")
  endif()
  zrftpsn_fenced_block("${text}" c ${heading} example after_example)
  zrftpsn_fenced_block("${text}" text ${after_example} output after_output)
  zrftpsn_write_if_changed(${dir}/entries_example.c "${example}")
  zrftpsn_write_if_changed(${dir}/entries_example_output.txt "${output}")
endfunction()
