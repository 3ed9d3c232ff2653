# The Debian package: `cpack -G DEB` in the build folder makes veltarin_<version>_<arch>.deb from
# the install rules, with the files Debian expects in /usr/share/doc/veltarin.
set(package_name veltarin)
set(package_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/${package_name})
set(package_files_dir ${CMAKE_BINARY_DIR}/package)

# The copyright file, in Debian's machine-readable form, carries LICENSE's terms word for word: the
# holder from its copyright line, the terms that follow it as the licence text.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license_text)
if(NOT license_text MATCHES "Copyright \\(c\\) ([^\n]+)\n\n(.+)$")
    message(FATAL_ERROR "LICENSE has no copyright line followed by the terms")
endif()
set(license_holder ${CMAKE_MATCH_1})
string(STRIP "${CMAKE_MATCH_2}" license_terms)
# A licence paragraph indents every line by a space and writes an empty line as " .".
string(REPLACE "\n\n" "\n.\n" license_terms "${license_terms}")
string(REPLACE "\n" "\n " license_terms " ${license_terms}")
file(WRITE ${package_files_dir}/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${package_name}
Upstream-Contact: Volmerick <${OKVED_SUPPORT_ADDRESS}>
Source: ${OKVED_SITE_URL}

Files: *
Copyright: ${license_holder}
License: Expat

License: Expat
${license_terms}
")
install(FILES ${package_files_dir}/copyright DESTINATION ${package_doc_dir})

# The package is the maker's own (native): its history is changelog.gz, whose newest entry must be
# the version being built.
set(changelog_source ${PROJECT_SOURCE_DIR}/resources/package/changelog)
file(STRINGS ${changelog_source} changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^${package_name} \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "${changelog_source} starts with '${changelog_head}': "
        "its newest entry must be for ${package_name} ${PROJECT_VERSION}")
endif()
find_program(GZIP gzip REQUIRED)
set(changelog_copy ${package_files_dir}/changelog)
add_custom_command(OUTPUT ${changelog_copy}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${changelog_source} ${changelog_copy}
    COMMAND ${GZIP} -9nf ${changelog_copy}
    DEPENDS ${changelog_source}
    COMMENT "Compressing the package's changelog"
    VERBATIM)
add_custom_target(okved_package_changelog ALL DEPENDS ${changelog_copy}.gz)
install(FILES ${changelog_copy}.gz DESTINATION ${package_doc_dir})

# A stripped install (cpack strips) also drops what Debian's own stripping drops: the compilers'
# version notes (.comment, .note), which nothing reads at run time. Runs after every other install
# rule, the binaries' among them.
install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
        foreach(binary $<TARGET_FILE_NAME:veltarin> $<TARGET_FILE_NAME:okved>)
            execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${binary}\"
                COMMAND_ERROR_IS_FATAL ANY)
        endforeach()
    endif()")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${package_name})
set(CPACK_PACKAGE_VENDOR Volmerick)
set(CPACK_PACKAGE_CONTACT "Volmerick <${OKVED_SUPPORT_ADDRESS}>")
set(CPACK_PACKAGE_HOMEPAGE_URL ${OKVED_SITE_URL})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "decoder of OKVED, the Russian classifier of economic activities")
set(CPACK_PACKAGE_DESCRIPTION
"Veltarin (Вельтарин) turns codes of OKVED, the Russian classifier of
economic activities, into the names of their groupings: type one code or a
list of codes in any punctuation and read the names at once. The whole
classifier can be browsed as a tree ordered by code or by name, and the
standard's introduction explains how the codes are built.

The command okved does the same without a window, for scripts: it decodes
codes from its arguments or from standard input, line by line if asked,
prints the results as text, TSV or JSON Lines, searches the names by words,
and prints the classifier as a tree or as its table.

Both editions are built into both programs: the current OK 029-2014
(OKVED 2, release of 2025-11-01, 3022 codes) and the historical OK 029-2001
(in force 2003-01-01 to 2016-12-31, 1842 codes), with the official
transitional key between them.")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The libraries the binaries link are found by dpkg-shlibdeps; what the program only uses when
# present: the narrow face of the About window, Qt's own Russian texts, the opener of the maker's
# site and mail links.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The About window's pictures are drawn by Qt's vector image plugin, which no binary links; the word
# search opens the stemmer's library itself (core/stemmer.cpp), whose package is named from its
# SONAME as Debian names library packages: libstemmer.so.0d is in libstemmer0d, libfoo2.so.3 would
# be in libfoo2-3. A tree sorted by name opens ICU's collation library itself (core/treebuilder.cpp):
# Debian ships ICU's libraries in one package named after their major version, libicu72 for
# libicui18n.so.72.
if(NOT OKVED_STEMMER_SONAME MATCHES "^(lib.+)\\.so\\.(.+)$")
    message(FATAL_ERROR "The stemmer's SONAME ${OKVED_STEMMER_SONAME} names no package")
endif()
set(stemmer_name ${CMAKE_MATCH_1})
set(stemmer_version ${CMAKE_MATCH_2})
if(stemmer_name MATCHES "[0-9]$")
    set(stemmer_package ${stemmer_name}-${stemmer_version})
else()
    set(stemmer_package ${stemmer_name}${stemmer_version})
endif()
if(NOT OKVED_ICU_I18N_SONAME MATCHES "^libicui18n\\.so\\.([0-9]+)$")
    message(FATAL_ERROR "ICU's SONAME ${OKVED_ICU_I18N_SONAME} names no package")
endif()
set(icu_package libicu${CMAKE_MATCH_1})
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, ${stemmer_package}, ${icu_package}")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-extra, qt6-translations-l10n, xdg-utils")
# The control files and the folders get the modes Debian requires, whatever the builder's umask.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/package-folder-modes.cmake)
include(CPack)
