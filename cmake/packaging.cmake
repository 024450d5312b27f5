# What `cmake --install` puts beside the programs, and the Debian package
# that `cpack -G DEB` makes of it: the manual pages (made from their scdoc
# sources in docs/man/), the outbound clean-up script, the example mail
# settings and the systemd units of the league schedule.

# Manual pages: NAME.SECTION.scd in docs/man/ becomes NAME.SECTION.gz. A
# page of a program that is not built (yet) is left out.
option(KARNVELD_BUILD_MAN_PAGES "Make the manual pages (needs scdoc)" ON)
set(KARNVELD_MAN_PAGES
    karnedit.1 karntool.1 lorecomp.1 datamigrate.1 cfgmigrate.1 karnsample.1 karncheck.1
    karnveld.5)
if(KARNVELD_BUILD_MAN_PAGES)
  find_program(KARNVELD_SCDOC scdoc REQUIRED)
  find_program(KARNVELD_GZIP gzip REQUIRED)
  set(man_outputs)
  foreach(page ${KARNVELD_MAN_PAGES})
    string(REGEX MATCH "^[^.]+" program ${page})
    string(REGEX MATCH "[0-9]$" section ${page})
    if(section STREQUAL "1" AND NOT TARGET ${program})
      continue()
    endif()
    set(source ${PROJECT_SOURCE_DIR}/docs/man/${page}.scd)
    set(output ${PROJECT_BINARY_DIR}/man/${page}.gz)
    add_custom_command(
      OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
      COMMAND sh -c "\"$0\" < \"$1\" | \"$2\" -9n > \"$3\""
              ${KARNVELD_SCDOC} ${source} ${KARNVELD_GZIP} ${output}
      DEPENDS ${source}
      COMMENT "Making the manual page ${page}"
      VERBATIM)
    list(APPEND man_outputs ${output})
    install(FILES ${output} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
  endforeach()
  add_custom_target(karnveld_man_pages ALL DEPENDS ${man_outputs})
endif()

install(PROGRAMS ${PROJECT_SOURCE_DIR}/contrib/karnveld-outbound-clean
        DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/contrib/examples/crashmail.prefs
              ${PROJECT_SOURCE_DIR}/contrib/examples/binkd.cfg
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
# User units: the league schedule runs as the user who owns the game
# directory, as the crontab of that user would run it.
install(FILES ${PROJECT_SOURCE_DIR}/contrib/systemd/karnveld-league@.service
              ${PROJECT_SOURCE_DIR}/contrib/systemd/karnveld-league@.timer
              ${PROJECT_SOURCE_DIR}/contrib/systemd/karnveld-import@.service
              ${PROJECT_SOURCE_DIR}/contrib/systemd/karnveld-import@.timer
        DESTINATION lib/systemd/user)

set(CPACK_PACKAGE_NAME karnveld)
set(CPACK_PACKAGE_VENDOR "Karnveld toolkit")
set(CPACK_PACKAGE_CONTACT "Karnveld toolkit maintainers <maintainers@karnveld.invalid>"
    CACHE STRING "the Maintainer field of the Debian package")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sysop toolkit of the Karnveld door game")
set(CPACK_PACKAGE_DESCRIPTION
    "The tools a BBS sysop uses beside the Karnveld door game: the full-screen data
editor (karnedit), the inter-BBS league tool (karntool), the script compiler
(lorecomp), the upgrade utilities (datamigrate, cfgmigrate), the check of a
game directory (karncheck) and a maker of sample game directories
(karnsample), with example FidoNet mail settings and
systemd units for the league schedule.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "crashmail, binkd")
include(CPack)
