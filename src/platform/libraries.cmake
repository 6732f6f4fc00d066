target_link_libraries(platform PRIVATE
    PkgConfig::Curl
    PkgConfig::FFmpeg
    PkgConfig::Gles
    PkgConfig::OpenSsl
    PkgConfig::Sdl
    PkgConfig::Stb
    PkgConfig::Zip)
