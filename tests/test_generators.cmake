# The build's generators write their source whole or not at all: on a malformed input they fail,
# naming the problem, and leave no output for the build to compile.
# cmake -DEMBED_EDITION=... -DEMBED_KEY=... -DEMBED_SECTIONS=... -DEMBED_EDITIONS=... -DEMBED_THESAURUS=... -DSOURCE_DIR=... -DWORK_DIR=...
#     -P test_generators.cmake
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
    ${EMBED_EDITION} 2014 ${WORK_DIR}/rosstat-okved2-20251101.csv ${WORK_DIR}/edition.cpp)

execute_process(COMMAND ${CMAKE_COMMAND} -E copy ${rosstat} ${WORK_DIR}/okved2.csv)
expect_failure("a file name without the release date" ${WORK_DIR}/edition.cpp
    ${EMBED_EDITION} 2014 ${WORK_DIR}/okved2.csv ${WORK_DIR}/edition.cpp)

# The keys are read against the editions of the real list; a key lies in a folder of its own with
# the withdrawn codes of its newer edition beside it.
set(editions ${SOURCE_DIR}/resources/editions.tsv)
set(keys ${WORK_DIR}/keys)
file(MAKE_DIRECTORY ${keys})
file(COPY ${data}/withdrawn-2014.tsv DESTINATION ${keys})
function(expect_key_failure what)
    expect_failure("${what}" ${WORK_DIR}/key.cpp
        ${EMBED_KEY} ${editions} ${SOURCE_DIR}/resources ${ARGN} ${WORK_DIR}/key.cpp)
endfunction()

# The key with a target that is no code of the 2014 edition, nor withdrawn.
file(READ ${data}/key-2001-2014.tsv key)
string(REPLACE "15.11\t10.11\tmain" "15.11\t10.19.9\tmain" wrong_target "${key}")
file(WRITE ${keys}/key-2001-2014.tsv "${wrong_target}")
expect_key_failure("a target outside the 2014 edition" ${keys}/key-2001-2014.tsv)

# The key giving a code a second main target: its "also" row made "main".
string(REPLACE "01.1\t01.2\talso" "01.1\t01.2\tmain" second_main "${key}")
if(second_main STREQUAL key)
    message(FATAL_ERROR "a second main: the key no longer holds the row this test changes")
endif()
file(WRITE ${keys}/key-2001-2014.tsv "${second_main}")
expect_key_failure("a second main target" ${keys}/key-2001-2014.tsv)

# The key with an old code missing from the 2001 table.
string(REPLACE "15.11\t10.11\tmain" "15.19\t10.11\tmain" wrong_old "${key}")
file(WRITE ${keys}/key-2001-2014.tsv "${wrong_old}")
expect_key_failure("an old code outside the 2001 table" ${keys}/key-2001-2014.tsv)

# A withdrawn code that the edition does hold.
file(WRITE ${keys}/key-2001-2014.tsv "${key}")
file(WRITE ${keys}/withdrawn-2014.tsv "code\tname_or_note\n01.11\tзерно\n")
expect_key_failure("a withdrawn code still in the edition" ${keys}/key-2001-2014.tsv)

# Without its withdrawn codes the key names targets the edition does not hold.
file(REMOVE ${keys}/withdrawn-2014.tsv)
expect_key_failure("a key without the withdrawn codes it names" ${keys}/key-2001-2014.tsv)
file(COPY ${data}/withdrawn-2014.tsv DESTINATION ${keys})

# A key whose name does not give its ends, one to an edition the program does not carry, and two
# keys between the same editions.
file(WRITE ${keys}/key.tsv "${key}")
expect_key_failure("a key whose name does not give its ends" ${keys}/key.tsv)
file(WRITE ${keys}/key-2001-2030.tsv "${key}")
expect_key_failure("a key to an edition not carried" ${keys}/key-2001-2030.tsv)
expect_key_failure("two keys between the same editions"
    ${keys}/key-2001-2014.tsv ${data}/key-2001-2014.tsv)

# Every key given is written, each checked against its own editions: three small editions kept
# as text tables, and a key from each to the next.
set(small ${WORK_DIR}/small)
file(MAKE_DIRECTORY ${small})
file(WRITE ${small}/editions.tsv "id\ttitle\tcode_label\tthesaurus_part\ttable\ttree_levels\n"
    "1995\tОК 1995\tК1\t1995\tsmall-1995.txt\tstandard\n"
    "2001\tОК 2001\tК2\t2001\tsmall-2001.txt\tstandard\n"
    "2030\tОК 2030\tК3\t2030\tsmall-2030.txt\tstandard\n")
foreach(id 1995 2001 2030)
    file(WRITE ${small}/sections-${id}.tsv "letter\tkind\tfirst\tlast\tname\n")
endforeach()
file(WRITE ${small}/small-1995.txt " 01       Сельское хозяйство\n")
file(WRITE ${small}/small-2001.txt " 01       Растениеводство\n 02       Лесоводство\n")
file(WRITE ${small}/small-2030.txt " 01.1     Выращивание\n")
file(WRITE ${small}/key-1995-2001.tsv "old\tnew\tkind\n01\t01\tmain\n01\t02\talso\n")
file(WRITE ${small}/key-2001-2030.tsv "old\tnew\tkind\n01\t01.1\tmain\n02\t\tnone\n")
execute_process(COMMAND ${EMBED_KEY} ${small}/editions.tsv ${small} ${small}/key-1995-2001.tsv
    ${small}/key-2001-2030.tsv ${WORK_DIR}/key.cpp RESULT_VARIABLE status ERROR_VARIABLE message)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "two keys between small editions do not generate: ${message}")
endif()
file(READ ${WORK_DIR}/key.cpp small_keys)
if(NOT small_keys MATCHES "{1995, 2001, kRows0, 2, kWithdrawn0, 0}"
   OR NOT small_keys MATCHES "{2001, 2030, kRows1, 2, kWithdrawn1, 0}"
   OR NOT small_keys MATCHES "kBuiltInKeyCount = 2;")
    message(FATAL_ERROR "the two keys are not both written:\n${small_keys}")
endif()
file(REMOVE ${WORK_DIR}/key.cpp)
# The second key checked against its own old edition: 02 is no code of 1995.
file(WRITE ${small}/key-1995-2030.tsv "old\tnew\tkind\n01\t01.1\tmain\n02\t\tnone\n")
expect_failure("a key checked against the other key's editions" ${WORK_DIR}/key.cpp
    ${EMBED_KEY} ${small}/editions.tsv ${small} ${small}/key-1995-2001.tsv
    ${small}/key-1995-2030.tsv ${WORK_DIR}/key.cpp)

# The sections of OK 029-2001: a class left in no section, subsections that stop short of their
# section's end, a subsection under another section's letter, and a tab too many.
set(table2001 ${SOURCE_DIR}/resources/okved-2001.txt)
file(READ ${SOURCE_DIR}/resources/sections-2001.tsv sections)
set(broken_sections
    "class outside every section" "\t05\t05\t" "\t06\t06\t"
    "subsections short of the end" "DN\tsubsection\t36\t37" "DN\tsubsection\t36\t36"
    "a subsection of another section" "CB\tsubsection" "DB\tsubsection"
    "a field too many" "Q\tsection\t99\t99" "Q\tsection\t99\t99\textra")
while(broken_sections)
    list(POP_FRONT broken_sections what from to)
    string(REPLACE "${from}" "${to}" broken "${sections}")
    if(broken STREQUAL sections)
        message(FATAL_ERROR "${what}: the test's change does not apply")
    endif()
    file(WRITE ${WORK_DIR}/sections.tsv "${broken}")
    expect_failure("sections: ${what}" ${WORK_DIR}/sections.cpp
        ${EMBED_SECTIONS} 2001 ${WORK_DIR}/sections.tsv ${table2001} ${WORK_DIR}/sections.cpp)
endwhile()

# And the real inputs do generate.
execute_process(COMMAND ${EMBED_EDITION} 2014 ${rosstat} ${WORK_DIR}/edition.cpp RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT EXISTS ${WORK_DIR}/edition.cpp)
    message(FATAL_ERROR "the published file does not generate")
endif()

# The notes: each fault in a small file of rows, which the generator reads against the edition.
set(notes_header "code\tflags\tnote\n")
set(good_row "01.11\t\tЭта группировка включает:\\n- выращивание зерновых\n")
function(expect_notes_failure what rows)
    file(WRITE ${WORK_DIR}/notes-2014-2022.tsv "${notes_header}${rows}")
    expect_failure("notes: ${what}" ${WORK_DIR}/notes.cpp
        ${EMBED_NOTES} 2014 ${WORK_DIR}/notes-2014-2022.tsv ${rosstat} ${WORK_DIR}/notes.cpp)
endfunction()
expect_notes_failure("a code of no edition" "${good_row}99.99.9\t\tтекст\n")
expect_notes_failure("a section the edition lacks" "V\t\tтекст\n")
expect_notes_failure("a repeated code" "${good_row}${good_row}")
expect_notes_failure("a tab inside the note" "01.11\t\tЭта группировка\tвключает\n")
expect_notes_failure("a backslash before another letter" "01.11\t\tвключает:\\t- зерно\n")
expect_notes_failure("a backslash at the note's end" "01.11\t\tвключает зерно\\\n")
expect_notes_failure("an empty note" "01.11\tmended\t\n")
expect_notes_failure("an unknown flag" "01.11\tshort\tтекст\n")
expect_notes_failure("flags out of order" "01.11\tmended,cut\tтекст …\n")
expect_notes_failure("a cut note without its mark" "01.11\tcut\tтекст\n")
expect_notes_failure("a character Windows-1251 lacks" "01.11\t\tтекст ≠ текст\n")
expect_notes_failure("a carriage return" "01.11\t\tтекст\r\n")
file(WRITE ${WORK_DIR}/notes.tsv "${notes_header}${good_row}")
expect_failure("notes: a file name without the copy's year" ${WORK_DIR}/notes.cpp
    ${EMBED_NOTES} 2014 ${WORK_DIR}/notes.tsv ${rosstat} ${WORK_DIR}/notes.cpp)

# The well-formed rows, and the real file, do generate.
file(WRITE ${WORK_DIR}/notes-2014-2022.tsv "${notes_header}${good_row}A\tcut\tраздел …\n")
execute_process(COMMAND ${EMBED_NOTES} 2014 ${WORK_DIR}/notes-2014-2022.tsv ${rosstat}
    ${WORK_DIR}/notes.cpp RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT EXISTS ${WORK_DIR}/notes.cpp)
    message(FATAL_ERROR "well-formed notes do not generate")
endif()
file(REMOVE ${WORK_DIR}/notes.cpp)
execute_process(COMMAND ${EMBED_NOTES} 2014 ${NOTES_FILE} ${rosstat} ${WORK_DIR}/notes.cpp
    RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT EXISTS ${WORK_DIR}/notes.cpp)
    message(FATAL_ERROR "the notes' file does not generate")
endif()
execute_process(COMMAND ${EMBED_SECTIONS} 2001 ${SOURCE_DIR}/resources/sections-2001.tsv ${table2001}
    ${WORK_DIR}/sections.cpp RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT EXISTS ${WORK_DIR}/sections.cpp)
    message(FATAL_ERROR "the sections of OK 029-2001 do not generate")
endif()

# The editions' facts: a malformed row fails, the real file generates.
set(editions_header "id\ttitle\tcode_label\tthesaurus_part\ttable\ttree_levels\n")
set(editions_good "2001\tОК 029-2001\tОКВЭД\t2001\tokved-2001.txt\tthree_pieces standard\n")
function(expect_editions_failure what rows)
    file(WRITE ${WORK_DIR}/editions.tsv "${editions_header}${rows}")
    expect_failure("editions: ${what}" ${WORK_DIR}/editions.cpp
        ${EMBED_EDITIONS} ${WORK_DIR}/editions.tsv ${SOURCE_DIR}/resources ${WORK_DIR}/editions.cpp)
endfunction()
expect_editions_failure("no edition" "")
expect_editions_failure("an id that is no year" "${editions_good}201\tОК 029-2014\tОКВЭД 2\t2014\tokved-2014\tstandard\n")
expect_editions_failure("a repeated id" "${editions_good}2001\tОК 029-2014\tОКВЭД 2\t2014\tokved-2014\tstandard\n")
expect_editions_failure("a repeated code label" "${editions_good}2014\tОК 029-2014\tОКВЭД\t2014\tokved-2014\tstandard\n")
expect_editions_failure("an empty title" "2001\t\tОКВЭД\t2001\tokved-2001.txt\tstandard\n")
expect_editions_failure("a character Windows-1251 lacks" "2001\tОК 029-2001 ≠\tОКВЭД\t2001\tokved-2001.txt\tstandard\n")
expect_editions_failure("a table that is not there" "2001\tОК 029-2001\tОКВЭД\t2001\tokved-1995.txt\tstandard\n")
expect_editions_failure("a text table without its sections" "2014\tОК 029-2014\tОКВЭД 2\t2014\tthesaurus.txt\tstandard\n")
expect_editions_failure("a folder without Rosstat's file" "2014\tОК 029-2014\tОКВЭД 2\t2014\tman\tstandard\n")
expect_editions_failure("an unknown tree level" "2001\tОК 029-2001\tОКВЭД\t2001\tokved-2001.txt\tthree\n")
expect_editions_failure("a tree level twice" "2001\tОК 029-2001\tОКВЭД\t2001\tokved-2001.txt\tstandard standard\n")
expect_editions_failure("a missing field" "2001\tОК 029-2001\tОКВЭД\t2001\tokved-2001.txt\n")
execute_process(COMMAND ${EMBED_EDITIONS} ${SOURCE_DIR}/resources/editions.tsv ${SOURCE_DIR}/resources
    ${WORK_DIR}/editions.cpp RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT EXISTS ${WORK_DIR}/editions.cpp)
    message(FATAL_ERROR "the editions' file does not generate")
endif()

# The real keys generate.
file(GLOB real_keys ${SOURCE_DIR}/resources/*/key-*-*.tsv)
execute_process(COMMAND ${EMBED_KEY} ${editions} ${SOURCE_DIR}/resources ${real_keys}
    ${WORK_DIR}/key.cpp RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT EXISTS ${WORK_DIR}/key.cpp)
    message(FATAL_ERROR "the key's file does not generate")
endif()

# The thesaurus is its main file and its further parts, each checked on its own, so a fault names
# the part it is in; the parts that pass are carried one after the other.
set(part ${WORK_DIR}/thesaurus-part.txt)
file(WRITE ${part} "# a further part\nшторы, гардины | шторы\n")
set(broken ${WORK_DIR}/thesaurus-broken.txt)
file(WRITE ${broken} "шторы | | 2014: 13.92.1 | 2014: 13.92.1\n")
expect_failure("a part with a faulty line" ${WORK_DIR}/thesaurus.cpp
    ${EMBED_THESAURUS} ${SOURCE_DIR}/resources/thesaurus.txt ${broken} ${WORK_DIR}/thesaurus.cpp)
execute_process(COMMAND ${EMBED_THESAURUS} ${SOURCE_DIR}/resources/thesaurus.txt ${part}
    ${WORK_DIR}/thesaurus.cpp RESULT_VARIABLE status ERROR_VARIABLE message)
file(READ ${WORK_DIR}/thesaurus.cpp generated)
# "гардины" in Windows-1251, as the generated literal spells it in octal.
if(NOT status EQUAL 0 OR NOT generated MATCHES "\\\\343\\\\340\\\\360\\\\344")
    message(FATAL_ERROR "the thesaurus and a part of it do not generate as one: ${message}")
endif()
