# The tool's manual page zrftpsn(1): written once in scdoc
# (docs/man/zrftpsn.1.scd), turned into roff and compressed as Debian ships
# manual pages, and installed with the tool. Without scdoc (Debian: scdoc)
# the tool is built without its page.
find_program(ZRFTPSN_SCDOC scdoc)
find_program(ZRFTPSN_GZIP gzip)
if(NOT ZRFTPSN_SCDOC OR NOT ZRFTPSN_GZIP)
  message(STATUS "scdoc not found: the manual page zrftpsn(1) is not built")
  return()
endif()
set(ZRFTPSN_MAN_SOURCE ${PROJECT_SOURCE_DIR}/docs/man/zrftpsn.1.scd)
set(ZRFTPSN_MAN_ROFF ${PROJECT_BINARY_DIR}/man/zrftpsn.1)
set(ZRFTPSN_MAN_PAGE ${ZRFTPSN_MAN_ROFF}.gz)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/man)
# scdoc reads standard input only (the shell of the build tool redirects).
add_custom_command(OUTPUT ${ZRFTPSN_MAN_PAGE}
  COMMAND ${ZRFTPSN_SCDOC} < ${ZRFTPSN_MAN_SOURCE} > ${ZRFTPSN_MAN_ROFF}
  COMMAND ${ZRFTPSN_GZIP} -9nf ${ZRFTPSN_MAN_ROFF}
  DEPENDS ${ZRFTPSN_MAN_SOURCE}
  COMMENT "Manual page zrftpsn(1)")
add_custom_target(zrftpsn_man ALL DEPENDS ${ZRFTPSN_MAN_PAGE})
install(FILES ${ZRFTPSN_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT tool)
