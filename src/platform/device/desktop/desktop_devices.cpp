#include "platform/device/desktop/desktop_devices.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <memory>

namespace Mirrorling {

std::string SdlClipboard::Text() const {
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
    return text ? text.get() : "";
}

void SdlClipboard::SetText(const std::string& text) {
    SDL_SetClipboardText(text.c_str());
}

bool SdlUrlOpener::Open(const std::string& url) {
    // The desktop's opener would also take local files and options, and it has no store for a market link.
    constexpr std::array<std::string_view, 3> kSchemes{"https://", "http://", "mailto:"};
    const bool allowed = std::ranges::any_of(kSchemes, [&](std::string_view scheme) {
        return SDL_strncasecmp(url.c_str(), scheme.data(), scheme.size()) == 0;
    });
    return allowed && SDL_OpenURL(url.c_str()) == 0;
}

}  // namespace Mirrorling
