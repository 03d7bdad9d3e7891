# SPDX-FileCopyrightText: 2026 The Pelnovo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Where the DLLs of a MinGW build live here (Qt's and the compiler's runtime), and the Wine
# launcher that finds them: every program and test of the build runs through it.
get_target_property(pelnovo_qt_core_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
if(NOT pelnovo_qt_core_dll)
  get_target_property(pelnovo_qt_core_dll Qt6::Core IMPORTED_LOCATION)
endif()
get_filename_component(pelnovo_qt_bin "${pelnovo_qt_core_dll}" DIRECTORY)
set(PELNOVO_WINDOWS_DLL_DIRS ${pelnovo_qt_bin})
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll zlib1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
    OUTPUT_VARIABLE pelnovo_dll OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${pelnovo_dll}")
    message(FATAL_ERROR "${dll} not found beside ${CMAKE_CXX_COMPILER}: is the MinGW runtime installed?")
  endif()
  get_filename_component(pelnovo_dll_dir "${pelnovo_dll}" DIRECTORY)
  list(APPEND PELNOVO_WINDOWS_DLL_DIRS ${pelnovo_dll_dir})
endforeach()
list(REMOVE_DUPLICATES PELNOVO_WINDOWS_DLL_DIRS)

# Wine reads its search path in Windows form: the Unix root is drive Z:.
list(TRANSFORM PELNOVO_WINDOWS_DLL_DIRS PREPEND "Z:" OUTPUT_VARIABLE pelnovo_wine_path)
list(JOIN pelnovo_wine_path ";" PELNOVO_WINE_PATH)
configure_file(${CMAKE_CURRENT_LIST_DIR}/run-under-wine.sh.in
  ${CMAKE_BINARY_DIR}/run-under-wine.sh @ONLY
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
  WORLD_EXECUTE)
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/run-under-wine.sh)
endif()
