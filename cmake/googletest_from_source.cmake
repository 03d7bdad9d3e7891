# SPDX-FileCopyrightText: 2026 The Pelnovo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Google Test compiled for the target from Debian's googletest sources (a cross-build has no
# prebuilt library for its platform), under the names find_package(GTest) gives.
set(PELNOVO_GOOGLETEST_SOURCE /usr/src/googletest/googletest CACHE PATH
  "Google Test's sources (Debian package googletest)")
if(NOT EXISTS ${PELNOVO_GOOGLETEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "No Google Test sources in ${PELNOVO_GOOGLETEST_SOURCE}: install googletest")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${PELNOVO_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
# Its code is not ours to keep warning free.
foreach(target gtest gtest_main)
  target_compile_options(${target} PRIVATE -w)
  if(NOT TARGET GTest::${target})
    add_library(GTest::${target} ALIAS ${target})
  endif()
endforeach()
