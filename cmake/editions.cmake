# The editions the program carries are the rows of resources/editions.tsv, the default first: the
# one list of them. okved_read_editions(IDS TABLES) sets IDS to their ids and TABLES to the file or
# folder under resources/ each one's table is built from, in the same order; the build is
# configured again when the file changes.
function(okved_read_editions ids_variable tables_variable)
    set(editions_file ${PROJECT_SOURCE_DIR}/resources/editions.tsv)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${editions_file})
    file(STRINGS ${editions_file} rows ENCODING UTF-8)
    list(POP_FRONT rows)
    set(ids)
    set(tables)
    foreach(row ${rows})
        if(NOT row MATCHES "^([0-9][0-9][0-9][0-9])\t[^\t]*\t[^\t]*\t[^\t]*\t([^\t]+)\t")
            message(FATAL_ERROR "${editions_file}: a row does not begin with an edition's id and "
                "name its table in the fifth field: ${row}")
        endif()
        list(APPEND ids ${CMAKE_MATCH_1})
        list(APPEND tables ${CMAKE_MATCH_2})
    endforeach()
    if(NOT ids)
        message(FATAL_ERROR "${editions_file} names no edition")
    endif()
    set(${ids_variable} ${ids} PARENT_SCOPE)
    set(${tables_variable} ${tables} PARENT_SCOPE)
endfunction()
