target_link_libraries(accounts PRIVATE PkgConfig::Pcre)
