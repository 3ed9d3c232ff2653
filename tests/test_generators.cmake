# The build's generators write their source whole or not at all: on a malformed input they fail,
# naming the problem, and leave no output for the build to compile.
# cmake -DEMBED_EDITION=... -DEMBED_KEY=... -DSOURCE_DIR=... -DWORK_DIR=... -P test_generators.cmake
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(data ${SOURCE_DIR}/resources/okved-2014)
set(rosstat ${data}/rosstat-okved2-20251101.csv)

function(expect_failure what output)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status ERROR_VARIABLE message)
    if(status EQUAL 0)
        message(FATAL_ERROR "${what}: the generator succeeded")
    endif()
    if(message STREQUAL "")
        message(FATAL_ERROR "${what}: the generator failed without saying why")
    endif()
    if(EXISTS ${output})
        message(FATAL_ERROR "${what}: the generator left ${output} behind")
    endif()
    message(STATUS "${what}: ${message}")
endfunction()

# The published file with a record of two fields added at its end.
execute_process(COMMAND ${CMAKE_COMMAND} -E copy ${rosstat} ${WORK_DIR}/rosstat-okved2-20251101.csv)
file(APPEND ${WORK_DIR}/rosstat-okved2-20251101.csv "\"U\";\"99.00.1\"\n")
expect_failure("a record of two fields" ${WORK_DIR}/edition.cpp
    ${EMBED_EDITION} ${WORK_DIR}/rosstat-okved2-20251101.csv ${WORK_DIR}/edition.cpp)

execute_process(COMMAND ${CMAKE_COMMAND} -E copy ${rosstat} ${WORK_DIR}/okved2.csv)
expect_failure("a file name without the release date" ${WORK_DIR}/edition.cpp
    ${EMBED_EDITION} ${WORK_DIR}/okved2.csv ${WORK_DIR}/edition.cpp)

# The key with a target that is no code of the 2014 edition, nor withdrawn.
file(READ ${data}/key-2001-2014.tsv key)
string(REPLACE "15.11\t10.11\tmain" "15.11\t10.19.9\tmain" wrong_target "${key}")
file(WRITE ${WORK_DIR}/key.tsv "${wrong_target}")
expect_failure("a target outside the 2014 edition" ${WORK_DIR}/key.cpp
    ${EMBED_KEY} ${WORK_DIR}/key.tsv ${data}/withdrawn-2014.tsv
    ${SOURCE_DIR}/resources/okved-2001.txt ${rosstat} ${WORK_DIR}/key.cpp)

# The key giving a code a second main target: its "also" row made "main".
string(REPLACE "01.1\t01.2\talso" "01.1\t01.2\tmain" second_main "${key}")
if(second_main STREQUAL key)
    message(FATAL_ERROR "a second main: the key no longer holds the row this test changes")
endif()
file(WRITE ${WORK_DIR}/key.tsv "${second_main}")
expect_failure("a second main target" ${WORK_DIR}/key.cpp
    ${EMBED_KEY} ${WORK_DIR}/key.tsv ${data}/withdrawn-2014.tsv
    ${SOURCE_DIR}/resources/okved-2001.txt ${rosstat} ${WORK_DIR}/key.cpp)

# The key with an old code missing from the 2001 table.
string(REPLACE "15.11\t10.11\tmain" "15.19\t10.11\tmain" wrong_old "${key}")
file(WRITE ${WORK_DIR}/key.tsv "${wrong_old}")
expect_failure("an old code outside the 2001 table" ${WORK_DIR}/key.cpp
    ${EMBED_KEY} ${WORK_DIR}/key.tsv ${data}/withdrawn-2014.tsv
    ${SOURCE_DIR}/resources/okved-2001.txt ${rosstat} ${WORK_DIR}/key.cpp)

# A withdrawn code that the edition does hold.
file(WRITE ${WORK_DIR}/withdrawn.tsv "code\tname_or_note\n01.11\tзерно\n")
expect_failure("a withdrawn code still in the edition" ${WORK_DIR}/key.cpp
    ${EMBED_KEY} ${data}/key-2001-2014.tsv ${WORK_DIR}/withdrawn.tsv
    ${SOURCE_DIR}/resources/okved-2001.txt ${rosstat} ${WORK_DIR}/key.cpp)

# And the real inputs do generate.
execute_process(COMMAND ${EMBED_EDITION} ${rosstat} ${WORK_DIR}/edition.cpp RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT EXISTS ${WORK_DIR}/edition.cpp)
    message(FATAL_ERROR "the published file does not generate")
endif()
