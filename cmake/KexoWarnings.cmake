# One warning set for every target of the project; third-party code is never compiled with it.
add_library(kexo_warnings INTERFACE)
target_compile_options(kexo_warnings INTERFACE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor)
# GCC's form of the option; clang (the fuzz build) does not know it.
target_compile_options(kexo_warnings INTERFACE $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>)
if(KEXO_WERROR)
    target_compile_options(kexo_warnings INTERFACE -Werror)
endif()

# ThreadSanitizer cannot share a build with AddressSanitizer: the threaded tests get a build of
# their own (the tsan preset).
option(KEXO_SANITIZE_THREAD "Build the host tree with ThreadSanitizer in place of KEXO_SANITIZE" OFF)
if(KEXO_SANITIZE AND KEXO_SANITIZE_THREAD)
    message(FATAL_ERROR "KEXO_SANITIZE and KEXO_SANITIZE_THREAD exclude each other")
endif()
# UndefinedBehaviorSanitizer alone, for the optimised tree of the long tests (the long preset).
option(KEXO_SANITIZE_UNDEFINED "Build the host tree with UndefinedBehaviorSanitizer alone" OFF)

# The game's libraries instrumented for libFuzzer's coverage (clang), so that the sanitizer tree
# that runs the unit tests also links the fuzz targets. Only the libraries' own code: the fuzz
# targets instrument themselves, and the tests and benchmarks are never fuzzed (instrumenting
# them cost a sixth of their compile time).
option(KEXO_FUZZ_COVERAGE "Instrument the game's libraries for libFuzzer (clang only)" OFF)
add_library(kexo_fuzz_coverage INTERFACE)
if(KEXO_FUZZ_COVERAGE AND NOT WIN32)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "KEXO_FUZZ_COVERAGE needs clang")
    endif()
    target_compile_options(kexo_fuzz_coverage INTERFACE -fsanitize=fuzzer-no-link)
endif()

add_library(kexo_sanitizers INTERFACE)
if(KEXO_SANITIZE AND NOT WIN32)
    target_compile_options(kexo_sanitizers INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_link_options(kexo_sanitizers INTERFACE -fsanitize=address,undefined)
endif()
if(KEXO_SANITIZE_UNDEFINED AND NOT KEXO_SANITIZE AND NOT WIN32)
    target_compile_options(kexo_sanitizers INTERFACE -fsanitize=undefined -fno-sanitize-recover=undefined)
    target_link_options(kexo_sanitizers INTERFACE -fsanitize=undefined)
endif()
if(KEXO_SANITIZE_THREAD AND NOT WIN32)
    target_compile_options(kexo_sanitizers INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(kexo_sanitizers INTERFACE -fsanitize=thread)
endif()
