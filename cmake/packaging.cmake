# Installing Pelnovo like any other desktop tool, and packing the install into a .deb.
# Included last by the root CMakeLists.txt, so that every target it looks for is known.
include(GNUInstallDirs)

add_subdirectory(data)
add_subdirectory(docs)

# The command line installs beside the window once it is built.
if(TARGET pelnovo-cli)
  install(TARGETS pelnovo-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# Translations (.qm files): a target that makes them appends their paths to this property.
get_property(pelnovo_translations GLOBAL PROPERTY PELNOVO_TRANSLATIONS)
if(pelnovo_translations)
  install(FILES ${pelnovo_translations} DESTINATION ${CMAKE_INSTALL_DATADIR}/pelnovo/translations)
endif()

# Debian's documents of a package (a native one: its version has no Debian revision), and the
# lintian notes we leave, each with its reason.
set(pelnovo_changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${pelnovo_changelog}
  COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/data/deb/changelog > ${pelnovo_changelog}
  DEPENDS ${PROJECT_SOURCE_DIR}/data/deb/changelog
  VERBATIM)
add_custom_target(pelnovo_changelog ALL DEPENDS ${pelnovo_changelog})
install(FILES data/deb/copyright ${pelnovo_changelog}
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/pelnovo)
install(FILES data/deb/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
  RENAME pelnovo)

# The install tree, checked in a temporary prefix.
if(PELNOVO_TESTS)
  set(pelnovo_expect_cli no)
  if(TARGET pelnovo-cli)
    set(pelnovo_expect_cli yes)
  endif()
  add_test(NAME InstallTree.HoldsEveryFileInItsPlace
    COMMAND ${PROJECT_SOURCE_DIR}/tests/install/install_tree_test.sh
            ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR} ${PROJECT_VERSION} ${pelnovo_expect_cli})
  set_tests_properties(InstallTree.HoldsEveryFileInItsPlace PROPERTIES TIMEOUT 120)
  add_test(NAME MaintainerScripts.NeverFailAndCallUdevOnlyWhereItRuns
    COMMAND ${PROJECT_SOURCE_DIR}/tests/install/maintainer_scripts_test.sh ${PROJECT_SOURCE_DIR})
endif()

# cpack -G DEB in the build folder makes pelnovo_<version>_<architecture>.deb.
set(PELNOVO_DEB_MAINTAINER "The Pelnovo developers <pelnovo@users.noreply.github.com>"
  CACHE STRING "The Maintainer field of the .deb")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pelnovo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${PELNOVO_DEB_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "udev")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "USB programmer tool for 24Cxx I2C EEPROMs")
# CPack puts the summary above this as the first line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Pelnovo drives a USB HID programmer (vendor 16c0, product 0480) of serial
I2C EEPROMs from the 24C02 to the 24C512: it reads a chip into an image,
edits the image in a hex view, writes it back in full or only the changed
pages, erases, checks for blank and compares checksums. Images load from
and save to raw binary files.
.
The package installs the udev rule that lets the user at the seat open the
programmer, and pelnovo-demo, the same window on a virtual programmer.")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
  ${PROJECT_SOURCE_DIR}/data/deb/postinst ${PROJECT_SOURCE_DIR}/data/deb/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
