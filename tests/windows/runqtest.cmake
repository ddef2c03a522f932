# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs one Qt Test program under Wine and prints its results. Run so, Qt's tests find no
# console and write their results to the debugger alone; they are told to write a file instead.
# Wine passes no QT_ variable on to Windows programs: a test with a GUI is given its platform
# (PLATFORM, empty for a test without a GUI) on the command line instead.
# Usage: cmake -DEMULATOR=wine -DPROGRAM=<program> -DRESULTS=<file name> [-DPLATFORM=<name>]
#        -P runqtest.cmake
set(platform)
if(PLATFORM)
    set(platform -platform ${PLATFORM})
endif()
execute_process(COMMAND ${EMULATOR} ${PROGRAM} ${platform} -o ${RESULTS},txt
    RESULT_VARIABLE status)
if(EXISTS ${RESULTS})
    file(READ ${RESULTS} results)
    message("${results}")
endif()
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} ended with ${status}")
endif()
