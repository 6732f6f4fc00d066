target_link_libraries(platform PRIVATE
    PkgConfig::Curl
    PkgConfig::FFmpeg
    PkgConfig::Gles
    PkgConfig::OpenSsl
    PkgConfig::Sdl
    PkgConfig::Stb
    PkgConfig::Zip)

# TensorFlow Lite comes as a prebuilt library. Linking it by its full path puts its folder on the programs' run path.
if(CMAKE_SYSTEM_PROCESSOR MATCHES "aarch64|arm64")
    set(tflite_platform linux_arm64)
else()
    set(tflite_platform linux_amd64)
endif()
target_include_directories(platform SYSTEM PRIVATE ${MIRRORLING_NPM}/tflite/cc_deps/include)
target_link_libraries(platform PRIVATE
    ${MIRRORLING_NPM}/tflite/cc_deps/${tflite_platform}/libtensorflowlite_c.so
    ${CMAKE_DL_LIBS})
