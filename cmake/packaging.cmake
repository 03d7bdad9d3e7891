# SPDX-FileCopyrightText: 2026 The Pelnovo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installing Pelnovo like any other desktop tool, and packing the install into a .deb.
# Included last by the root CMakeLists.txt, so that every target it looks for is known.
add_subdirectory(data)
add_subdirectory(docs)

install(FILES README.md NEWS DESTINATION ${CMAKE_INSTALL_DOCDIR})
# Beside the README as in the source tree, so that its picture shows there too.
install(FILES docs/screenshot.png DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)

# Whoever builds the package is its maintainer: the name and address that receive its bug
# reports, in the control file, the copyright file and the changelog alike.
set(pelnovo_placeholder "The Pelnovo developers <pelnovo@users.noreply.github.com>")
set(PELNOVO_DEB_MAINTAINER "${pelnovo_placeholder}"
  CACHE STRING "The .deb's maintainer, \"Name <address>\": the packager's own")
if(PELNOVO_DEB_MAINTAINER STREQUAL pelnovo_placeholder)
  message(STATUS "PELNOVO_DEB_MAINTAINER is a placeholder that receives no mail; a packager "
    "sets -DPELNOVO_DEB_MAINTAINER=\"Name <address>\"")
endif()

# Debian's documents of a package (a native one: its version has no Debian revision). Only the
# package holds them, not an install under /usr/local: CPack adds them to its staging tree.
configure_file(data/deb/copyright.in copyright @ONLY)
configure_file(data/deb/changelog.in changelog @ONLY)
set(pelnovo_changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${pelnovo_changelog}
  COMMAND gzip -9 -n -c ${CMAKE_CURRENT_BINARY_DIR}/changelog > ${pelnovo_changelog}
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/changelog
  VERBATIM)
add_custom_target(pelnovo_changelog ALL DEPENDS ${pelnovo_changelog})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
configure_file(cmake/deb_staging.cmake.in deb_staging.cmake @ONLY)

# The install tree, checked in a temporary prefix.
if(PELNOVO_TESTS)
  add_test(NAME InstallTree.HoldsEveryFileInItsPlace
    COMMAND ${PROJECT_SOURCE_DIR}/tests/install/install_tree_test.sh
            ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR} ${PROJECT_VERSION})
  set_tests_properties(InstallTree.HoldsEveryFileInItsPlace PROPERTIES TIMEOUT 120)
  add_test(NAME MaintainerScripts.NeverFailAndCallUdevOnlyWhereItRuns
    COMMAND ${PROJECT_SOURCE_DIR}/tests/install/maintainer_scripts_test.sh ${PROJECT_SOURCE_DIR})
endif()

# cpack -G DEB in the build folder makes pelnovo_<version>_<architecture>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pelnovo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# No -dbgsym package: CPack 3.25's lists the staging tree's absolute paths in its md5sums and
# has no copyright file, both errors to lintian.
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_BINARY_DIR}/deb_staging.cmake)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${PELNOVO_DEB_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/pelnovo/pelnovo)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own dialog texts (file dialogs, message box buttons) in Russian.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "udev, qt6-translations-l10n")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "USB programmer tool for 24Cxx I2C EEPROMs")
# CPack puts the summary above this as the first line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Pelnovo drives a USB HID programmer (vendor 16c0, product 0480) of serial
I2C EEPROMs from the 24C02 to the 24C512. The package holds three programs:
 * pelnovo, a window that reads a chip into an image, edits the image in a
   hex view, writes it back in full or only the changed pages, erases,
   checks for blank and compares checksums;
 * pelnovo-demo, the same window on a virtual programmer, to try it before
   plugging a programmer in;
 * pelnovo-cli, the command line for scripts: list, read, write, verify,
   erase, blank check and checksum, on one programmer or several at once,
   with JSON output.
The window loads and saves raw binary images; pelnovo-cli reads and writes
raw binary, Intel HEX and Motorola S-record files.
.
The package installs the udev rule that lets the user at the seat open the
programmer.")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
  ${PROJECT_SOURCE_DIR}/data/deb/postinst ${PROJECT_SOURCE_DIR}/data/deb/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
