target_link_libraries(engine PRIVATE
    PkgConfig::Gles
    PkgConfig::OpenSsl
    PkgConfig::Stb
    PkgConfig::Type)

find_path(MIRRORLING_TEXT_FONTS Inter-Regular.otf PATHS /usr/share/fonts/opentype/inter REQUIRED)
find_path(MIRRORLING_FALLBACK_FONTS DejaVuSans.ttf PATHS /usr/share/fonts/truetype/dejavu REQUIRED)
find_path(MIRRORLING_ICON_FONTS MaterialIcons-Regular.ttf
          PATHS /usr/share/fonts/truetype/material-design-icons-iconfont REQUIRED)
set_property(SOURCE engine/ui/text/font.cpp PROPERTY COMPILE_DEFINITIONS
    MIRRORLING_TEXT_FONTS="${MIRRORLING_TEXT_FONTS}"
    MIRRORLING_FALLBACK_FONTS="${MIRRORLING_FALLBACK_FONTS}"
    MIRRORLING_ICON_FONTS="${MIRRORLING_ICON_FONTS}")
