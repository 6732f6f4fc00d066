#pragma once

#include "platform/device/clipboard.h"
#include "platform/device/gyroscope.h"
#include "platform/device/haptics.h"
#include "platform/device/url_opener.h"

namespace Mirrorling {

/// Works while an `SdlWindow` is open.
class SdlClipboard final : public Clipboard {
public:
    std::string Text() const override;
    void SetText(const std::string& text) override;
};

/// Opens web, mail and store links with the desktop's default programs.
class SdlUrlOpener final : public UrlOpener {
public:
    bool Open(const std::string& url) override;
    bool OpenAppSettings() override { return false; }
};

class AbsentHaptics final : public Haptics {
public:
    bool IsAvailable() const override { return false; }
    void SelectionTick() override {}
};

class AbsentGyroscope final : public Gyroscope {
public:
    bool IsAvailable() const override { return false; }
    void SetEnabled(bool) override {}
    Quat Attitude() const override { return {1, 0, 0, 0}; }
};

}  // namespace Mirrorling
