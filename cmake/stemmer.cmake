# The Snowball stemmer and how shared libraries opened at run time are named: read before the
# build's tools, one of which stems the words the program carries.

# The file name a shared library is loaded by (its SONAME), read from `library`, into `variable`.
function(okved_soname library variable)
    execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${library}
        OUTPUT_VARIABLE headers RESULT_VARIABLE headers_read)
    if(NOT headers_read EQUAL 0 OR NOT headers MATCHES "SONAME +([^ \n]+)")
        message(FATAL_ERROR "Cannot read the SONAME of ${library} with '${CMAKE_OBJDUMP} -p'")
    endif()
    set(${variable} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

# The Snowball stemmer (Debian's libstemmer-dev) ships neither a pkg-config file nor a CMake package.
find_path(STEMMER_INCLUDE_DIR libstemmer.h)
find_library(STEMMER_LIBRARY stemmer)
if(NOT STEMMER_INCLUDE_DIR OR NOT STEMMER_LIBRARY)
    message(FATAL_ERROR "The Snowball stemmer is missing: install libstemmer-dev (tools/install-deps.sh)")
endif()
okved_soname(${STEMMER_LIBRARY} soname)
set(OKVED_STEMMER_SONAME ${soname} CACHE INTERNAL "The file name the stemmer is loaded by")
