# Installs the build into a scratch prefix and checks the desktop set: the program, the menu
# entry, the software-centre description and the icons, all under the one application id; and
# beside them the manual pages, okved's bash completion and the licence.
# Takes BUILD_DIR, PREFIX and APP_ID.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
    RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${status}")
endif()

include(GNUInstallDirs)
set(data ${PREFIX}/${CMAKE_INSTALL_DATADIR})
set(hicolor ${data}/icons/hicolor)
foreach(path ${PREFIX}/${CMAKE_INSTALL_BINDIR}/veltarin
        ${data}/applications/${APP_ID}.desktop
        ${data}/metainfo/${APP_ID}.metainfo.xml
        ${hicolor}/scalable/apps/${APP_ID}.svg
        ${PREFIX}/${CMAKE_INSTALL_BINDIR}/okved
        ${data}/bash-completion/completions/okved
        ${data}/doc/veltarin/copyright)
    if(NOT EXISTS ${path})
        message(FATAL_ERROR "not installed: ${path}")
    endif()
endforeach()

# The programs link only the system's libraries and carry no run path, built or installed: an empty
# entry in one is the current folder, searched for every library at every start.
foreach(program ${PREFIX}/${CMAKE_INSTALL_BINDIR}/veltarin ${PREFIX}/${CMAKE_INSTALL_BINDIR}/okved
        ${BUILD_DIR}/ui/veltarin ${BUILD_DIR}/cli/okved)
    file(READ_ELF ${program} RPATH rpath RUNPATH runpath ERROR error)
    if(error OR NOT "${rpath}${runpath}" STREQUAL "")
        message(FATAL_ERROR "${program} carries a run path: '${rpath}' '${runpath}' ${error}")
    endif()
endforeach()

# The manual pages and the changelog are installed compressed, as man and Debian expect them.
foreach(compressed ${PREFIX}/${CMAKE_INSTALL_MANDIR}/man1/veltarin.1.gz
        ${PREFIX}/${CMAKE_INSTALL_MANDIR}/man1/okved.1.gz ${data}/doc/veltarin/changelog.gz)
    if(NOT EXISTS ${compressed})
        message(FATAL_ERROR "not installed: ${compressed}")
    endif()
    file(READ ${compressed} magic HEX LIMIT 2)
    if(NOT magic STREQUAL "1f8b")
        message(FATAL_ERROR "${compressed} is not gzip data")
    endif()
endforeach()

# Each fixed-size icon must really be of the size its folder promises: a PNG's width and height
# are the two big-endian words at offset 16.
file(GLOB png_folders RELATIVE ${hicolor} ${hicolor}/*x*)
if(NOT png_folders)
    message(FATAL_ERROR "no fixed-size icons under ${hicolor}")
endif()
foreach(folder ${png_folders})
    set(png ${hicolor}/${folder}/apps/${APP_ID}.png)
    if(NOT EXISTS ${png})
        message(FATAL_ERROR "not installed: ${png}")
    endif()
    string(REGEX MATCH "^([0-9]+)x([0-9]+)$" size ${folder})
    file(READ ${png} header HEX OFFSET 16 LIMIT 8)
    string(SUBSTRING ${header} 0 8 width_hex)
    string(SUBSTRING ${header} 8 8 height_hex)
    math(EXPR width "0x${width_hex}")
    math(EXPR height "0x${height_hex}")
    if(NOT width EQUAL CMAKE_MATCH_1 OR NOT height EQUAL CMAKE_MATCH_2)
        message(FATAL_ERROR "${png} is ${width}x${height}, not ${folder}")
    endif()
endforeach()

file(STRINGS ${data}/applications/${APP_ID}.desktop icon_line REGEX "^Icon=")
if(NOT icon_line STREQUAL "Icon=${APP_ID}")
    message(FATAL_ERROR "the menu entry names the icon '${icon_line}', not ${APP_ID}")
endif()
file(READ ${data}/metainfo/${APP_ID}.metainfo.xml metainfo)
foreach(expected "<id>${APP_ID}</id>" "<launchable type=\"desktop-id\">${APP_ID}.desktop</launchable>"
        "<binary>veltarin</binary>" "<binary>okved</binary>")
    string(FIND "${metainfo}" "${expected}" at)
    if(at LESS 0)
        message(FATAL_ERROR "the metainfo lacks ${expected}")
    endif()
endforeach()
