# Runs the built okved command: exit statuses, standard input, and one output line per input line.
# Invoked as: cmake -DOKVED=<path to okved> -P test_cli.cmake

function(expect_run expected_status expected_output)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE error)
    if(NOT status EQUAL expected_status)
        message(FATAL_ERROR "${ARGN}: exit status ${status}, expected ${expected_status}\n${error}")
    endif()
    if(NOT "${expected_output}" STREQUAL "*" AND NOT output STREQUAL expected_output)
        message(FATAL_ERROR "${ARGN}: printed [${output}], expected [${expected_output}]")
    endif()
    set(last_error "${error}" PARENT_SCOPE)
endfunction()

set(input ${CMAKE_CURRENT_BINARY_DIR}/okved-input.txt)

expect_run(0 "Производство мяса\n" ${OKVED} 15.11)
expect_run(0 "Производство мяса,  01.1     Растениеводство\n" ${OKVED} 15.11, 01.1)
expect_run(1 "\n" ${OKVED} 1.1)
expect_run(2 "" ${OKVED} " ")
if(NOT last_error MATCHES "Сначала необходимо ввести код ОКВЕД.")
    message(FATAL_ERROR "blank input: no warning on standard error, got [${last_error}]")
endif()
expect_run(2 "" ${OKVED} --bogus)
expect_run(2 "" ${OKVED} --by-name)
expect_run(0 "*" ${OKVED} --help)

# Standard input: the whole text when no code is given; a character Windows-1251 lacks and
# ill-formed UTF-8 separate codes.
string(ASCII 255 bad_byte)
file(WRITE ${input} "15.11中01.1${bad_byte}22.12\n")
expect_run(0 "Производство мяса,  01.1     Растениеводство,  22.12    Издание газет \n"
           ${OKVED} INPUT_FILE ${input})

# --lines: one output line for every input line, blank and unmatched ones included.
file(WRITE ${input} "15.11\n\n1.1\n  \n01.1;01.1\n99.00")
execute_process(COMMAND ${OKVED} --lines INPUT_FILE ${input} RESULT_VARIABLE status OUTPUT_VARIABLE output)
set(expected "Производство мяса\n\n\n\nРастениеводство,  01.1     Растениеводство\nДеятельность    экстерриториальных    организаций\n")
if(NOT status EQUAL 0 OR NOT output STREQUAL expected)
    message(FATAL_ERROR "--lines: status ${status}, printed [${output}]")
endif()

# --table prints the carried lines back exactly as the repository holds them.
execute_process(COMMAND ${OKVED} --table RESULT_VARIABLE status OUTPUT_VARIABLE output)
file(READ ${CMAKE_CURRENT_LIST_DIR}/../resources/okved-2001.txt source)
if(NOT status EQUAL 0 OR NOT output STREQUAL source)
    message(FATAL_ERROR "--table does not reproduce resources/okved-2001.txt")
endif()

# --tree: 1842 nodes, two spaces of indent per level.
execute_process(COMMAND ${OKVED} --tree --by-name RESULT_VARIABLE status OUTPUT_VARIABLE output)
string(REGEX MATCHALL "\n    [^ ]" level3 "\n${output}")
list(LENGTH level3 level3_count)
if(NOT status EQUAL 0 OR NOT output MATCHES "^АРЕНДА МАШИН" OR NOT level3_count EQUAL 1051)
    message(FATAL_ERROR "--tree --by-name: status ${status}, ${level3_count} level-3 lines")
endif()
