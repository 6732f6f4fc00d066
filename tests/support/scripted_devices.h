/*
 * Replaces device services with plain records: a test sets the public fields that the app will
 * read, and reads back those that the app has changed.
 */
#pragma once

#include <vector>

#include "platform/device/clipboard.h"
#include "platform/device/gyroscope.h"
#include "platform/device/haptics.h"
#include "platform/device/url_opener.h"

namespace Mirrorling::Testing {

struct ScriptedClipboard final : Clipboard {
    std::string Text() const override { return contents; }
    void SetText(const std::string& text) override { contents = text; }

    std::string contents;
};

// Both calls report success, so the app always takes the path on which the link or the settings
// did open.
struct ScriptedUrlOpener final : UrlOpener {
    bool Open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    bool OpenAppSettings() override {
        ++settingsOpened;
        return true;
    }

    std::vector<std::string> opened;
    int settingsOpened = 0;
};

struct ScriptedHaptics final : Haptics {
    bool IsAvailable() const override { return true; }
    void SelectionTick() override { ++ticks; }

    int ticks = 0;
};

// Absent until a test sets `available`, which `enabled` doesn't depend on.
struct ScriptedGyroscope final : Gyroscope {
    bool IsAvailable() const override { return available; }
    void SetEnabled(bool value) override { enabled = value; }
    // While disabled it reports no rotation, whatever attitude the test has set.
    Quat Attitude() const override { return enabled ? attitude : Quat(1, 0, 0, 0); }

    bool available = false;
    bool enabled = false;
    Quat attitude{1, 0, 0, 0};
};

}  // namespace Mirrorling::Testing
