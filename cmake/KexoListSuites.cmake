# Run by ctest (see KexoTestSuites.cmake): lists the suites of kexo_program and writes one add_test
# per suite into kexo_list_file.
execute_process(COMMAND "${kexo_program}" --gtest_list_tests OUTPUT_VARIABLE listing
                RESULT_VARIABLE result TIMEOUT 60)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${kexo_program} could not list its tests (${result}):\n${listing}")
endif()
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
# Suites are named after their program, as two programs may hold suites of one name.
get_filename_component(kexo_prefix "${kexo_program}" NAME_WE)
string(APPEND kexo_prefix ".")
set(script "")
set(suite "")
# Each suite has the time of one test for each of its tests.
macro(add_suite)
    if(suite)
        math(EXPR timeout "${kexo_timeout} * ${tests}")
        string(APPEND script "add_test([==[${kexo_prefix}${suite}]==] [==[${kexo_program}]==] [==[--gtest_filter=${suite}.*]==] --gtest_brief=1)\n"
               "set_tests_properties([==[${kexo_prefix}${suite}]==] PROPERTIES LABELS [==[${kexo_label}]==] TIMEOUT ${timeout}"
               " ENVIRONMENT [==[${kexo_environment}]==])\n")
    endif()
endmacro()
foreach(line IN LISTS lines)
    # A suite line starts in the first column and ends with a dot; its tests' lines are indented.
    if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
        add_suite()
        set(suite "${CMAKE_MATCH_1}")
        set(tests 0)
    elseif(line MATCHES "^  [^ ]")
        math(EXPR tests "${tests} + 1")
    endif()
endforeach()
add_suite()
file(WRITE "${kexo_list_file}" "${script}")
