# The hardening Debian builds its packages with: relocations made read-only and resolved at start
# (relro, bindnow), and glibc's checked variants of the memory and string functions (fortify,
# which needs an optimising build). The sanitizer and fuzzer builds go without: fortified calls
# would slip past AddressSanitizer's own checks of the same functions.
if(OKVED_SANITIZE OR OKVED_FUZZ)
    return()
endif()
add_link_options(LINKER:-z,relro LINKER:-z,now)
# A level the builder chose in the flags (dpkg-buildflags gives one) is left as it is.
if(NOT "${CMAKE_C_FLAGS} ${CMAKE_CXX_FLAGS}" MATCHES "_FORTIFY_SOURCE")
    add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
endif()
