# cmake -DREADME=README.md -DOUT=DIR -P tests/package/tour.cmake: the README's
# C++ tour and what it prints, into DIR (see cmake/readme.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/readme.cmake)
zrftpsn_readme_tour(${README} ${OUT})
