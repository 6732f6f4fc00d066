// The managers that keep no state. Only content names them, so they have no header.

#include "accounts/analytics/event_manager.h"
#include "avatars/avatar_events.h"
#include "avatars/rig/animation_settings.h"
#include "backend/assets/asset_records.h"
#include "backend/avatars/avatar_configuration.h"
#include "core/log.h"
#include "experiences/sharing/share_events.h"
#include "framework/events/rec_events_base.h"

namespace AnalyticsEventManagers {
namespace {

using Vorn::AssetsSDK::Properties;
using Vorn::AvatarsSDK::Configurations::AvatarConfiguration;

/// Reports what is done with the selected avatar, and nothing while there is none.
class SelectedAvatarManager : public EventManager {
public:
    static void Describe(Type<SelectedAvatarManager>& type) {
        type.Extends<EventManager>().Field("avatarSelectEvent", &SelectedAvatarManager::avatarSelectEvent);
    }

protected:
    // Puts avatar_id after the caller's parameters. The avatar is looked up when the report is
    // made, so it is the one selected at that moment, not the one at subscription.
    void SendWithAvatar(std::string name, EventParameters parameters) {
        const Ref<AvatarConfiguration> avatar = avatarSelectEvent->LastPrimary();
        if (!avatar) return;
        parameters.emplace_back("avatar_id", avatar->id);
        Send(std::move(name), std::move(parameters));
    }

    // The base class doesn't check this reference. Each subclass has to include it in IsWired,
    // because SendWithAvatar dereferences it without a test.
    Ref<Vorn::Avatars::Events::AvatarConfigurationSelectEvent> avatarSelectEvent;
};

// Reports a chosen animation together with the avatar selected at the time.
class AnimationEvents final : public SelectedAvatarManager {
public:
    static void Describe(Type<AnimationEvents>& type) {
        type.Extends<SelectedAvatarManager>().Field("animationEvent", &AnimationEvents::animationEvent);
    }

private:
    bool IsWired() const override { return avatarSelectEvent && animationEvent; }
    void Subscribe() override { animationEvent->OnEvent.Add(this, &AnimationEvents::Report); }
    void Report(const Ref<AnimationSettings>& animation) {
        // The explicit type settles which constructor is meant: a plain int converts equally well
        // to std::int64_t and to double, which would be ambiguous. The braces also reject a
        // narrowing conversion.
        SendWithAvatar("animation_select", {{"animation_id", std::int64_t{animation->id}},
                                            {"animation_type", animation->type},
                                            {"title", animation->engTitle}});
    }

    Ref<ObjectEvent<Ref<AnimationSettings>>> animationEvent;
};

// Takes the avatar from the event it hears and not from the current selection, so it extends
// EventManager directly.
class AvatarEvents final : public EventManager {
public:
    static void Describe(Type<AvatarEvents>& type) {
        type.Extends<EventManager>().Field("avatarConfigurationObjectEvent",
                                           &AvatarEvents::avatarConfigurationObjectEvent);
    }

private:
    bool IsWired() const override { return avatarConfigurationObjectEvent; }
    void Subscribe() override { avatarConfigurationObjectEvent->OnEvent.Add(this, &AvatarEvents::Report); }
    void Report(const Ref<AvatarConfiguration>& avatar) { Send("avatar_selected", {{"avatar_id", avatar->id}}); }

    Ref<ObjectEvent<Ref<AvatarConfiguration>>> avatarConfigurationObjectEvent;
};

// Reports button presses under names set in content: an entry named "menu_press" that hears the id
// "hats" sends menu_press with button_id "hats".
class ButtonEvents final : public EventManager {
public:
    // Pairs a channel with the name its primary events are reported under. Subscribe unpacks the
    // two fields by position, so their order matters.
    struct ButtonEventName {
        static void Describe(Type<ButtonEventName>& type) {
            type.Field("eventName", &ButtonEventName::eventName);
            type.Field("menuAppearanceStateEvents", &ButtonEventName::menuAppearanceStateEvents);
        }

        std::string eventName;
        Ref<TwoStateEvents<std::string>> menuAppearanceStateEvents;
    };

    static void Describe(Type<ButtonEvents>& type) {
        type.Extends<EventManager>().Field("buttonEvents", &ButtonEvents::buttonEvents);
    }

private:
    // The entries are checked one by one in Subscribe instead. An empty list is accepted and
    // reports nothing.
    bool IsWired() const override { return true; }
    void Subscribe() override {
        for (const auto& [name, channel] : buttonEvents) {
            // An incomplete entry ends the loop: the entries before it stay subscribed, and those
            // after it aren't reached.
            if (name.empty() || !channel) return Log::Error("Variable is not set. Please check ButtonEvents");
            // The lambda outlives the loop, so it keeps its own copy of the name instead of a
            // reference to the entry.
            channel->OnPrimaryEvent.Add(this, [this, name](const std::string& id) { Send(name, {{"button_id", id}}); });
        }
    }

    std::vector<ButtonEventName> buttonEvents;
};

// Reports the ids from the secondary side of sceneLoadingEvent, except those that content has
// excluded.
class ExperiencesEvents final : public EventManager {
public:
    static void Describe(Type<ExperiencesEvents>& type) {
        type.Extends<EventManager>().Field("sceneLoadingEvent", &ExperiencesEvents::sceneLoadingEvent);
        type.Field("ignoreScene", &ExperiencesEvents::ignoreScene);
    }

private:
    bool IsWired() const override { return sceneLoadingEvent; }
    void Subscribe() override { sceneLoadingEvent->OnSecondaryEvent.Add(this, &ExperiencesEvents::Report); }
    void Report(const std::string& id) {
        // With ignoreScene holding "lobby", the id "lobby" is counted once and dropped, while
        // "arena" is counted zero times and sent. An empty id is dropped whatever the list holds.
        if (!id.empty() && std::ranges::count(ignoreScene, id) == 0)
            Send("experiences_select", {{"experience_id", id}});
    }

    Ref<StringTwoStateEvent> sceneLoadingEvent;
    std::vector<std::string> ignoreScene;
};

// Reports purchases for two games but downloads for "gta" alone, in both cases with the selected
// avatar's id.
class GamesExportEvents final : public SelectedAvatarManager {
public:
    static void Describe(Type<GamesExportEvents>& type) {
        using Self = GamesExportEvents;
        type.Extends<SelectedAvatarManager>().Field("gtaCreateExportEvent", &Self::gtaCreateExportEvent);
        type.Field("vrChatCreateExportEvent", &Self::vrChatCreateExportEvent);
        type.Field("gtaDownloadEvent", &Self::gtaDownloadEvent);
    }

private:
    bool IsWired() const override {
        // Subscribe dereferences the three export channels and the reports need the selection, so
        // one missing reference keeps the whole manager idle.
        return avatarSelectEvent && gtaCreateExportEvent && vrChatCreateExportEvent && gtaDownloadEvent;
    }
    void Subscribe() override {
        ReportRequests(*gtaCreateExportEvent, "gta");
        ReportRequests(*vrChatCreateExportEvent, "vrchat");
        // The text that the channel carries isn't part of the report, so the lambda takes no
        // argument.
        gtaDownloadEvent->OnEvent.Add(this, [this] { SendWithAvatar("games_export_download", {{"game", "gta"}}); });
    }
    // Serves both purchase channels, which differ only in the game reported. The lambda keeps the
    // bare pointer, so the text must outlive the subscription, as the string literals passed by
    // Subscribe do.
    void ReportRequests(StringTwoStateEvent& channel, const char* game) {
        channel.OnPrimaryEvent.Add(this, [this, game](const std::string& action) {
            // Other actions on the same channel are ignored.
            if (action == "create") SendWithAvatar("games_export_purchase", {{"game", game}});
        });
    }

    Ref<StringTwoStateEvent> gtaCreateExportEvent, vrChatCreateExportEvent;
    Ref<StringObjectEvent> gtaDownloadEvent;
};

// Reports the garment picked on one of several channels. They share one handler, so the event
// tells garments apart by placement and not by channel.
class GarmentEvents final : public SelectedAvatarManager {
public:
    static void Describe(Type<GarmentEvents>& type) {
        type.Extends<SelectedAvatarManager>().Field("garmentEvents", &GarmentEvents::garmentEvents);
    }

private:
    bool IsWired() const override { return avatarSelectEvent && !garmentEvents.empty(); }
    void Subscribe() override {
        for (const auto& channel : garmentEvents) channel->OnPrimaryEvent.Add(this, &GarmentEvents::Report);
    }
    void Report(const std::shared_ptr<Properties>& garment) {
        // The null test has to come first, since the second test reads the garment. A garment of
        // type "empty" is not reported as a selection.
        if (!garment || garment->type == "empty") return;
        SendWithAvatar("garment_select",
                       {{"garment_id", garment->id}, {"title", garment->title.eng}, {"placement", garment->placement}});
    }

    std::vector<Ref<TwoStateEvents<std::shared_ptr<Properties>>>> garmentEvents;
};

// Reports screenshots and the start of a recording, without parameters. The end of a recording
// isn't reported.
class RecordingEvents final : public EventManager {
public:
    static void Describe(Type<RecordingEvents>& type) {
        type.Extends<EventManager>().Field("screenCaptureEvents", &RecordingEvents::screenCaptureEvents);
    }

private:
    bool IsWired() const override { return screenCaptureEvents; }
    void Subscribe() override {
        screenCaptureEvents->OnScreenshot.Observe(this, &RecordingEvents::ReportScreenshot);
        screenCaptureEvents->OnStartRecord.Add(this, [this] { Send("recording_video"); });
    }
    void ReportScreenshot() { Send("make_screenshot"); }

    Ref<Vorn::Recorder::RecEventsBase> screenCaptureEvents;
};

// Reports finished head and body scans under separate names. Both channels have to be set: with
// one missing, neither scan is reported.
class ScanEvents final : public EventManager {
public:
    static void Describe(Type<ScanEvents>& type) {
        type.Extends<EventManager>().Field("faceAssistantDone", &ScanEvents::faceAssistantDone);
        type.Field("bodyAssistantDone", &ScanEvents::bodyAssistantDone);
    }

private:
    bool IsWired() const override { return faceAssistantDone && bodyAssistantDone; }
    void Subscribe() override {
        // Only the fact that the scan is done is reported; the channel's text is left out.
        faceAssistantDone->OnEvent.Add(this, [this] { Send("head_scan_completed"); });
        bodyAssistantDone->OnEvent.Add(this, [this] { Send("body_scan_completed"); });
    }

    Ref<StringObjectEvent> faceAssistantDone, bodyAssistantDone;
};

// Reports the press, on OnSharing, and doesn't wait for OnSharingDone, so a share counts whether
// or not it is completed.
class SharingEvents final : public EventManager {
public:
    static void Describe(Type<SharingEvents>& type) {
        type.Extends<EventManager>().Field("shareEvents", &SharingEvents::shareEvents);
    }

private:
    bool IsWired() const override { return shareEvents; }
    void Subscribe() override {
        shareEvents->OnSharing.Add(this, [this] { Send("share_press"); });
    }

    Ref<Vorn::Recorder::ShareEvents> shareEvents;
};

// The registrations stand inside the unnamed namespace because the classes can't be named from
// another source file.
MIRRORLING_REGISTER(AnimationEvents);
MIRRORLING_REGISTER(AvatarEvents);
MIRRORLING_REGISTER(ButtonEvents);
MIRRORLING_REGISTER(ExperiencesEvents);
MIRRORLING_REGISTER(GamesExportEvents);
MIRRORLING_REGISTER(GarmentEvents);
MIRRORLING_REGISTER(RecordingEvents);
MIRRORLING_REGISTER(ScanEvents);
MIRRORLING_REGISTER(SharingEvents);

}  // namespace
}  // namespace AnalyticsEventManagers
