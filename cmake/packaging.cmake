# Installing Pelnovo like any other desktop tool.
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
endif()
