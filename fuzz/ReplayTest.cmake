# The test fuzz.<name>: runs `REPLAY` on the cases in `CASES` with a temporary folder of its own, `TEMP`, and fails
# when the replay fails or leaves anything behind in that folder.
#
#     cmake -D REPLAY=... -D CASES=... -D TEMP=... -P ReplayTest.cmake

file(REMOVE_RECURSE ${TEMP})
file(MAKE_DIRECTORY ${TEMP})
execute_process(COMMAND ${CMAKE_COMMAND} -E env TMPDIR=${TEMP} ${REPLAY} ${CASES} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${REPLAY} ended with ${result}")
endif()
file(GLOB left ${TEMP}/*)
if(left)
    message(FATAL_ERROR "${REPLAY} left behind in its temporary folder: ${left}")
endif()
file(REMOVE_RECURSE ${TEMP})
