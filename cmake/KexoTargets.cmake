include_guard(GLOBAL)

# Collects the .cpp files of the given folders (relative to the project root) for this build:
# *_win.cpp only on Windows, *_host.cpp only on the host. The long tests (*_long.cpp, host only) are
# collected apart, by kexo_collect_long_sources.
function(kexo_collect_sources out)
    set(sources)
    foreach(dir ${ARGN})
        file(GLOB found CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${dir}/*.cpp")
        list(APPEND sources ${found})
    endforeach()
    list(FILTER sources EXCLUDE REGEX "_long\\.cpp$")
    if(WIN32)
        list(FILTER sources EXCLUDE REGEX "_host\\.cpp$")
    else()
        list(FILTER sources EXCLUDE REGEX "_win\\.cpp$")
    endif()
    set(${out} ${sources} PARENT_SCOPE)
endfunction()

# The long tests of the given folders (*_long.cpp): none on Windows.
function(kexo_collect_long_sources out)
    set(sources)
    if(NOT WIN32)
        foreach(dir ${ARGN})
            file(GLOB found CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${dir}/*_long.cpp")
            list(APPEND sources ${found})
        endforeach()
    endif()
    set(${out} ${sources} PARENT_SCOPE)
endfunction()

# Settings shared by every library and program of the game.
function(kexo_game_target target)
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC kexo_sanitizers PRIVATE kexo_warnings)
    if(WIN32)
        target_compile_definitions(${target} PUBLIC WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
    endif()
endfunction()

# The game's libraries compile as unity files of a few sources each: most of a file's compile time
# goes to the standard headers it includes, which a unity file reads once. So names private to a
# file (anonymous namespaces, statics) must differ from those of the files beside it in its folder.
option(KEXO_UNITY_BUILD "Compile the game's libraries and test programs as unity files" ON)
function(kexo_unity_build target)
    if(KEXO_UNITY_BUILD)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    endif()
endfunction()

# One of the game's libraries: the code the programs, tests, benchmarks and fuzz targets share.
function(kexo_game_library target)
    kexo_game_target(${target})
    kexo_unity_build(${target})
    target_link_libraries(${target} PRIVATE kexo_fuzz_coverage)
endfunction()

# One of the four Windows programs: the program entry over a game library.
function(kexo_add_program name game_library controls)
    add_executable(${name} WIN32 ${PROJECT_SOURCE_DIR}/entry/ProgramEntry_win.cpp)
    kexo_game_target(${name})
    target_compile_definitions(${name} PRIVATE KEXO_CONTROLS_${controls}=1)
    target_link_libraries(${name} PRIVATE ${game_library})
    set_property(GLOBAL APPEND PROPERTY KEXO_PROGRAMS ${name})
endfunction()

# The game folder the programs run in: the four programs and data\ (the repository's data and
# the assets the content program generated into KEXO_CONTENT_DIR).
set(KEXO_CONTENT_DIR "${PROJECT_SOURCE_DIR}/build/content/data" CACHE PATH "Generated game assets")

function(kexo_add_stage_target)
    get_property(programs GLOBAL PROPERTY KEXO_PROGRAMS)
    set(game_dir ${CMAKE_BINARY_DIR}/game)
    set(commands)
    foreach(program ${programs})
        list(APPEND commands COMMAND ${CMAKE_COMMAND} -E copy_if_different
             $<TARGET_FILE:${program}> ${game_dir}/${program}.exe)
    endforeach()
    add_custom_target(stage ALL
        COMMAND ${CMAKE_COMMAND} -E make_directory ${game_dir}/data
        COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/data ${game_dir}/data
        COMMAND ${CMAKE_COMMAND} -E make_directory ${KEXO_CONTENT_DIR}
        COMMAND ${CMAKE_COMMAND} -E copy_directory ${KEXO_CONTENT_DIR} ${game_dir}/data
        ${commands}
        DEPENDS ${programs}
        COMMENT "Staging the game folder ${game_dir}"
        VERBATIM)
endfunction()
