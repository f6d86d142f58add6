# Installing and packaging, included by the top level: cmake --install puts the files where
# Debian keeps them, and cpack -G DEB packs the same files under /usr into a package that
# lintian accepts.
include(GNUInstallDirs)
set(pakket_bron ${CMAKE_SOURCE_DIR}/packaging)
set(pakket_bouw ${CMAKE_BINARY_DIR}/packaging)

# The date of a CHANGELOG entry from its signature line
# " -- name <address>  Sun, 20 Dec 2026 10:00:00 +0000", as 2026-12-20.
function(changelog_datum ondertekening uitkomst)
  if(NOT ondertekening MATCHES ", ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    message(FATAL_ERROR "CHANGELOG: no date in the signature '${ondertekening}'")
  endif()
  set(dag ${CMAKE_MATCH_1})
  set(jaar ${CMAKE_MATCH_3})
  set(maanden Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(FIND maanden ${CMAKE_MATCH_2} maand)
  math(EXPR maand "${maand} + 1" OUTPUT_FORMAT DECIMAL)
  string(LENGTH "${dag}" lengte)
  if(lengte EQUAL 1)
    set(dag 0${dag})
  endif()
  if(maand LESS 10)
    set(maand 0${maand})
  endif()
  set(${uitkomst} ${jaar}-${maand}-${dag} PARENT_SCOPE)
endfunction()

# The date of the release is the date of CHANGELOG's latest entry; the manual page shows it. The
# software centres list every release: each entry's version (its first line
# "landwijzer (1.0.0) unstable; urgency=medium") with the date of its signature.
file(STRINGS ${CMAKE_SOURCE_DIR}/CHANGELOG regels REGEX "^(landwijzer \\(| -- )")
set(LANDWIJZER_DATUM "")
set(LANDWIJZER_UITGAVEN "")
foreach(regel ${regels})
  if(regel MATCHES "^landwijzer \\(([^)]+)\\)")
    set(uitgave ${CMAKE_MATCH_1})
  elseif(regel MATCHES "^ -- ")
    changelog_datum("${regel}" datum)
    if(LANDWIJZER_DATUM STREQUAL "")
      set(LANDWIJZER_DATUM ${datum})
    endif()
    string(APPEND LANDWIJZER_UITGAVEN "    <release version=\"${uitgave}\" date=\"${datum}\"/>\n")
  endif()
endforeach()
if(LANDWIJZER_DATUM STREQUAL "")
  message(FATAL_ERROR "CHANGELOG: no signature with a date")
endif()

# The copyright file in Debian's machine-readable format, with the text of LICENSE below the
# copyright line as its licence paragraph: every line indented by a blank, a blank line as " .".
file(READ ${CMAKE_SOURCE_DIR}/LICENSE licentie)
string(REGEX REPLACE "^.*\nCopyright [^\n]*\n\n" "" licentie "${licentie}")
string(STRIP "${licentie}" licentie)
string(REPLACE "\n\n" "\n.\n" licentie "${licentie}")
string(REPLACE "\n" "\n " LANDWIJZER_MIT " ${licentie}")
configure_file(${pakket_bron}/copyright.in ${pakket_bouw}/copyright @ONLY)

# The AppStream metainfo, with the releases and the screenshots in docs/screenshots/ as the
# project's repository serves them.
string(REPLACE "https://github.com/" "https://raw.githubusercontent.com/"
       LANDWIJZER_SCHERMAFDRUKKEN "${PROJECT_HOMEPAGE_URL}/main/docs/screenshots")
set(pakket_metainfo io.github.landwijzer.landwijzer.metainfo.xml)
configure_file(${pakket_bron}/${pakket_metainfo}.in ${pakket_bouw}/${pakket_metainfo} @ONLY)

# The manual page and the changelog go in gzipped (gzip -n: no name or time in the header, so
# the same sources give the same bytes).
configure_file(${CMAKE_SOURCE_DIR}/docs/landwijzer.6.in ${pakket_bouw}/landwijzer.6 @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/CHANGELOG ${pakket_bouw}/changelog COPYONLY)
foreach(bestand landwijzer.6 changelog)
  add_custom_command(OUTPUT ${pakket_bouw}/${bestand}.gz
                     COMMAND sh -c "gzip -9nc '${bestand}' > '${bestand}.gz'"
                     WORKING_DIRECTORY ${pakket_bouw}
                     DEPENDS ${pakket_bouw}/${bestand} VERBATIM)
endforeach()
add_custom_target(landwijzer_pakketbestanden ALL
                  DEPENDS ${pakket_bouw}/landwijzer.6.gz ${pakket_bouw}/changelog.gz)

# Every Debian game lives in /usr/games; the rest goes where the FHS and freedesktop.org want it.
install(TARGETS landwijzer RUNTIME DESTINATION games)
install(FILES ${pakket_bouw}/landwijzer.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${pakket_bouw}/copyright ${pakket_bouw}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/landwijzer)
install(FILES ${pakket_bron}/landwijzer.desktop DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${pakket_bouw}/${pakket_metainfo} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
install(FILES ${pakket_bron}/landwijzer.svg
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps)
install(FILES ${pakket_bron}/lintian-overrides RENAME landwijzer
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides)

# cpack -G DEB. dpkg-shlibdeps (dpkg-dev) works out the libraries the program depends on, the
# C++ runtime among them.
set(CPACK_PACKAGE_NAME landwijzer)
set(CPACK_PACKAGE_VENDOR "the LANDWIJZER developers")
set(CPACK_PACKAGE_CONTACT "${LANDWIJZER_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# The long description below the summary, in lines of at most 80 characters as Debian wants them.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "LANDWIJZER shows the name of a Dutch place; the player presses the letter\n"
       "of its province within about ten seconds. One or two players, levels of\n"
       "ever smaller places, a top-ten table, tones and a tune, all in Dutch, on\n"
       "the 80x25 screen of the DOS original.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
