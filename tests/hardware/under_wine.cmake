# SPDX-FileCopyrightText: 2026 The Pelnovo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows build's programmer tests: umockdev emulates the programmer on this Linux machine,
# and Wine's HID bus brings it to the Windows programs as a HID device, in a Wine prefix of
# these tests' own (wine_umockdev.sh). Every run waits for the one before: one emulated
# machine and one prefix at a time.
find_program(UMOCKDEV_RUN umockdev-run)
find_program(WINE_PROGRAM wine)
if(NOT UMOCKDEV_RUN OR NOT WINE_PROGRAM)
  message(WARNING "umockdev-run or wine not found: the emulated programmer tests under Wine are left out")
  return()
endif()

# The build's own launcher where it has one: it puts Qt's DLLs on the program's path.
if(CMAKE_CROSSCOMPILING_EMULATOR)
  set(pelnovo_wine_launcher ${CMAKE_CROSSCOMPILING_EMULATOR})
else()
  set(pelnovo_wine_launcher ${WINE_PROGRAM})
endif()
set(pelnovo_wine_umockdev
  ${CMAKE_CURRENT_SOURCE_DIR}/wine_umockdev.sh ${pelnovo_wine_launcher}
  ${CMAKE_CURRENT_BINARY_DIR}/wine-hidraw
  ${CMAKE_CURRENT_SOURCE_DIR}/programmer.umockdev ${CMAKE_CURRENT_SOURCE_DIR}/hidraw0.ioctl)

add_test(NAME umockdev-wine.link.emulated-programmer
  COMMAND ${pelnovo_wine_umockdev} ${CMAKE_CURRENT_SOURCE_DIR}/one-exchange.script
    -- $<TARGET_FILE:pelnovo_link_tests> --gtest_filter=EmulatedProgrammer.*)
set_tests_properties(umockdev-wine.link.emulated-programmer PROPERTIES
  ENVIRONMENT "PELNOVO_EMULATED_PROGRAMMER=1;QT_QPA_PLATFORM=offscreen"
  FAIL_REGULAR_EXPRESSION "SKIPPED|FAILED")

add_test(NAME umockdev-wine.cli.list
  COMMAND ${pelnovo_wine_umockdev} -- $<TARGET_FILE:pelnovo-cli> list)
set_tests_properties(umockdev-wine.cli.list PROPERTIES
  ENVIRONMENT "LC_ALL=C;LANG=C"
  PASS_REGULAR_EXPRESSION "serial PN-0001 .*can be opened")

add_test(NAME umockdev-wine.cli.doctor
  COMMAND ${pelnovo_wine_umockdev} -- $<TARGET_FILE:pelnovo-cli> doctor)
set_tests_properties(umockdev-wine.cli.doctor PROPERTIES
  ENVIRONMENT "LC_ALL=C;LANG=C"
  PASS_REGULAR_EXPRESSION "usage page 0xFFAB, usage 0x0200  programmer\n  opens: yes\n.*verdict: ready; the programmer at [^\n]*vid_16c0&pid_0480[^\n]* can be used")

# A whole read through the system's HID stack, the chip's answers those of a capture.
file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/wine-read)
add_test(NAME umockdev-wine.cli.read-24c02
  COMMAND ${pelnovo_wine_umockdev} ${PROJECT_SOURCE_DIR}/tests/captures/read-24c02.capture
    -- $<TARGET_FILE:pelnovo-cli> -c 24C02 read chip-dump.bin
  WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/wine-read)
set_tests_properties(umockdev-wine.cli.read-24c02 PROPERTIES
  ENVIRONMENT "LC_ALL=C;LANG=C"
  PASS_REGULAR_EXPRESSION "read 256 bytes into chip-dump.bin[^\n]*\n[^\n]*SHA-256 207c4d3ccb01bef13c0080de93a64248969e309b30c100e8a7f325e534863618")

set_tests_properties(umockdev-wine.link.emulated-programmer umockdev-wine.cli.list
  umockdev-wine.cli.doctor umockdev-wine.cli.read-24c02 PROPERTIES
  LABELS umockdev-wine RESOURCE_LOCK wine-hidraw TIMEOUT 300)
