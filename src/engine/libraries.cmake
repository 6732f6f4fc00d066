target_link_libraries(engine PRIVATE
    PkgConfig::Gles
    PkgConfig::OpenSsl
    PkgConfig::Stb
    PkgConfig::Type)
