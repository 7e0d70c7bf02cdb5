# Registers one ctest test per GoogleTest suite of a test program, listed when ctest starts (so a
# rebuilt program is listed again). A sanitised test program takes about a third of a second of CPU
# to start; a process per suite instead of per test saves that over eight hundred times a run.
set(KEXO_LIST_SUITES_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/KexoListSuites.cmake")

function(kexo_add_test_suites target)
    cmake_parse_arguments(arg "" "TIMEOUT;ENVIRONMENT" "LABELS" ${ARGN})
    set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake")
    set(list_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
    file(GENERATE OUTPUT "${include_file}" CONTENT
"set(kexo_program [==[$<TARGET_FILE:${target}>]==])
set(kexo_list_file [==[${list_file}]==])
# A tree that builds only some test programs (the ThreadSanitizer one) has no tests of the others.
if(EXISTS \"\${kexo_program}\")
    if(NOT EXISTS \"\${kexo_list_file}\" OR \"\${kexo_program}\" IS_NEWER_THAN \"\${kexo_list_file}\"
       OR [==[${KEXO_LIST_SUITES_SCRIPT}]==] IS_NEWER_THAN \"\${kexo_list_file}\")
        set(kexo_label [==[${arg_LABELS}]==])
        set(kexo_timeout [==[${arg_TIMEOUT}]==])
        set(kexo_environment [==[${arg_ENVIRONMENT}]==])
        include([==[${KEXO_LIST_SUITES_SCRIPT}]==])
    endif()
    include(\"\${kexo_list_file}\")
endif()
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
