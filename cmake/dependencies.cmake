# Everything here is installed by scripts/setup.
set(MIRRORLING_NPM ${PROJECT_SOURCE_DIR}/.cache/npm)
if(NOT EXISTS ${MIRRORLING_NPM})
    message(FATAL_ERROR "The pinned archives are missing. Run scripts/setup.")
endif()

find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(fmt REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

pkg_check_modules(Assimp REQUIRED IMPORTED_TARGET assimp)
pkg_check_modules(Curl REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(FFmpeg REQUIRED IMPORTED_TARGET
                  libavcodec libavformat libavdevice libavutil libswscale libswresample)
pkg_check_modules(Gles REQUIRED IMPORTED_TARGET glesv2 egl)
pkg_check_modules(Httplib REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(OpenSsl REQUIRED IMPORTED_TARGET openssl)
pkg_check_modules(Pcre REQUIRED IMPORTED_TARGET libpcre2-8)
pkg_check_modules(Sdl REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(Stb REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(Type REQUIRED IMPORTED_TARGET freetype2 harfbuzz fribidi)
pkg_check_modules(Zip REQUIRED IMPORTED_TARGET libzip)
