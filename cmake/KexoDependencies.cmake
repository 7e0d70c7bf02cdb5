# Libraries of both builds behind the same target names:
#   kexo_platform_libs  Windows interfaces (win) or the host stand-ins' libraries, plus Ogg Vorbis and Lua
#   kexo_d3d9_libs      Direct3D 9 and D3DX 9 (win only)
#   kexo_gl_libs        opengl32 (win) or EGL with libOpenGL (host)
#   kexo_gtest          GoogleTest with its main
#   kexo_vorbisenc      the Vorbis encoder, for tools and tests that make Ogg files
add_library(kexo_platform_libs INTERFACE)
add_library(kexo_gl_libs INTERFACE)
add_library(kexo_gtest INTERFACE)
add_library(kexo_vorbisenc INTERFACE)

if(WIN32)
    # Ogg, Vorbis, Lua 5.1 and GoogleTest are cross-built by scripts/setup into this prefix.
    set(KEXO_MINGW_DEPS "$ENV{HOME}/.cache/kexo/mingw" CACHE PATH "Prefix of the cross-built libraries")
    foreach(lib ogg vorbis vorbisfile vorbisenc lua5.1 gtest gtest_main)
        if(NOT EXISTS "${KEXO_MINGW_DEPS}/lib/lib${lib}.a")
            message(FATAL_ERROR "${KEXO_MINGW_DEPS}/lib/lib${lib}.a is missing: run scripts/setup first")
        endif()
    endforeach()

    target_include_directories(kexo_platform_libs SYSTEM INTERFACE "${KEXO_MINGW_DEPS}/include")
    target_link_libraries(kexo_platform_libs INTERFACE
        "${KEXO_MINGW_DEPS}/lib/libvorbisfile.a" "${KEXO_MINGW_DEPS}/lib/libvorbis.a"
        "${KEXO_MINGW_DEPS}/lib/libogg.a" "${KEXO_MINGW_DEPS}/lib/liblua5.1.a"
        dinput8 dxguid dsound gdiplus gdi32 winmm shell32 comdlg32 ole32 user32 kernel32)
    # One self-contained executable per program: no mingw runtime DLLs beside it.
    target_link_options(kexo_platform_libs INTERFACE -static -static-libgcc -static-libstdc++)

    add_library(kexo_d3d9_libs INTERFACE)
    target_link_libraries(kexo_d3d9_libs INTERFACE d3dx9_43 d3d9)
    target_link_libraries(kexo_gl_libs INTERFACE opengl32)

    target_include_directories(kexo_gtest SYSTEM INTERFACE "${KEXO_MINGW_DEPS}/include")
    target_link_libraries(kexo_gtest INTERFACE
        "${KEXO_MINGW_DEPS}/lib/libgtest_main.a" "${KEXO_MINGW_DEPS}/lib/libgtest.a")
    target_link_libraries(kexo_vorbisenc INTERFACE
        "${KEXO_MINGW_DEPS}/lib/libvorbisenc.a" "${KEXO_MINGW_DEPS}/lib/libvorbis.a" "${KEXO_MINGW_DEPS}/lib/libogg.a")
else()
    find_package(PkgConfig REQUIRED)
    find_package(Threads REQUIRED)
    pkg_check_modules(KEXO_HOST_DEPS REQUIRED IMPORTED_TARGET
        vorbisfile vorbis ogg lua5.1 freetype2 libpng)
    target_link_libraries(kexo_platform_libs INTERFACE PkgConfig::KEXO_HOST_DEPS Threads::Threads)

    pkg_check_modules(KEXO_HOST_GL REQUIRED IMPORTED_TARGET egl opengl)
    target_link_libraries(kexo_gl_libs INTERFACE PkgConfig::KEXO_HOST_GL)

    find_package(GTest REQUIRED)
    target_link_libraries(kexo_gtest INTERFACE GTest::gtest_main)

    pkg_check_modules(KEXO_HOST_VORBISENC REQUIRED IMPORTED_TARGET vorbisenc)
    target_link_libraries(kexo_vorbisenc INTERFACE PkgConfig::KEXO_HOST_VORBISENC)
endif()
