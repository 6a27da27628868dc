# Installs the build into an empty prefix and checks what a desktop needs of it: the programs,
# a valid menu entry and the icon at the size its folder names.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(result)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(entry ${PREFIX}/${DATADIR}/applications/quorvel.desktop)
set(icon ${PREFIX}/${DATADIR}/icons/hicolor/32x32/apps/quorvel.png)
foreach(file ${PREFIX}/${BINDIR}/quorvel ${PREFIX}/${BINDIR}/tabledb ${entry} ${icon})
    if(NOT EXISTS ${file})
        message(FATAL_ERROR "${file} was not installed")
    endif()
endforeach()

execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${entry} RESULT_VARIABLE result)
if(result)
    message(FATAL_ERROR "${entry} is not a valid desktop entry")
endif()

# A PNG's width and height are the two 32-bit numbers that follow its signature and chunk header.
file(READ ${icon} size OFFSET 16 LIMIT 8 HEX)
if(NOT size STREQUAL "0000002000000020")
    message(FATAL_ERROR "${icon} is not 32x32 pixels: ${size}")
endif()
