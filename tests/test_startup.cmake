# Runs the built program with the arguments that only ask about it: they are answered on standard
# output, with status 0, before any window exists; with no display at all the program would abort.
# Invoked as: cmake -DVELTARIN=<path to veltarin> -P test_startup.cmake

set(ENV{QT_QPA_PLATFORM} xcb)
unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})

function(expect_answer argument expected)
    execute_process(COMMAND ${VELTARIN} ${argument} RESULT_VARIABLE status OUTPUT_VARIABLE output
        ERROR_VARIABLE error)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "veltarin ${argument}: exit status ${status}\n${error}")
    endif()
    if(NOT output MATCHES "${expected}")
        message(FATAL_ERROR "veltarin ${argument}: printed [${output}], expected [${expected}]")
    endif()
endfunction()

expect_answer(--help "^Использование: veltarin \\[VOLMERICK\\]\n.*--version")
expect_answer(--version "^veltarin [0-9]+\\.[0-9]+\\.[0-9]+\n$")

# Any other argument is the windows' business: without a display the program cannot start.
execute_process(COMMAND ${VELTARIN} -volmerick RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
if(status EQUAL 0)
    message(FATAL_ERROR "veltarin -volmerick started without a display")
endif()
