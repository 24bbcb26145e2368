# Run by ctest once the tests are listed, from the file that the build writes beside them, which sets ORVO_STAGE
# (release, asan or tsan).
#
# costs.txt gives the long tests their cost in each stage, "<test> <release> <asan> <tsan>" in seconds, so that every
# stage starts them first and no core idles at its end while one of them still runs; later runs add their own costs.
#
# single-threaded.txt holds "<label> <test>" for each test that starts no thread of the project's, as ./check measures
# it; those get the label single-threaded, which the thread sanitizer's stage leaves out. A test missing from it runs
# under the thread sanitizer, so a new test is checked there until it is measured.

file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/single-threaded.txt lines REGEX "^[^# ]+ [^ ]+$")
set(labels)
foreach(line IN LISTS lines)
    string(REPLACE " " ";" fields "${line}")
    list(GET fields 0 label)
    list(GET fields 1 test)
    list(APPEND labels ${label})
    list(APPEND single_threaded_${label} ${test})
endforeach()
list(REMOVE_DUPLICATES labels)
foreach(label IN LISTS labels)
    set_tests_properties(${single_threaded_${label}} PROPERTIES LABELS "${label};single-threaded")
endforeach()

file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/costs.txt lines REGEX "^[^# ]+ [0-9.]+ [0-9.]+ [0-9.]+$")
set(column_release 1)
set(column_asan 2)
set(column_tsan 3)
foreach(line IN LISTS lines)
    string(REPLACE " " ";" fields "${line}")
    list(GET fields 0 test)
    list(GET fields ${column_${ORVO_STAGE}} cost)
    set_tests_properties(${test} PROPERTIES COST ${cost})
endforeach()
