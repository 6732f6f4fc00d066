// Components that show or hide objects, once, by platform, build or edition. Only content refers to them.

#include "engine/scene/scene_object.h"
#include "framework/editions/customization_pre_build_settings.h"
#include "platform/preferences/preferences.h"

namespace Mirrorling {
namespace {

enum class Platform { Android, IOS };

// Fixed at compile time, so the comparisons below always take the Android side, whatever the
// content names.
constexpr Platform kRunningPlatform = Platform::Android;

class DisableOnPlatform final : public SceneComponent {
public:
    static void Describe(Type<DisableOnPlatform>& type) { type.Field("platform", &DisableOnPlatform::platform); }

private:
    // A comparison decides both ways: with platform set to IOS the object is switched on, not
    // merely left as it was.
    void OnCreate() override { GetObject().SetActive(platform != kRunningPlatform); }

    // Content that sets no platform gets this value, and so hides its object.
    Platform platform = Platform::Android;
};

class DisableOnProd final : public SceneComponent {
    void OnCreate() override { GetObject().SetActive(false); }
};

class ProdDeactivate final : public SceneComponent {
    void OnCreate() override {
        GetObject().SetActive(false);
        // Takes the component itself, not its object, which stays in the scene, inactive.
        Destroy(this);
    }
};

class SwitchIOSAndroidObj final : public SceneComponent {
public:
    static void Describe(Type<SwitchIOSAndroidObj>& type) {
        type.Field("_androidObj", &SwitchIOSAndroidObj::_androidObj).Field("_iosObj", &SwitchIOSAndroidObj::_iosObj);
    }

private:
    void OnStart() override {
        // An unset reference is skipped, so content may name just one of the two objects.
        if (_androidObj) _androidObj->SetActive(kRunningPlatform == Platform::Android);
        if (_iosObj) _iosObj->SetActive(kRunningPlatform == Platform::IOS);
    }

    Ref<SceneObject> _androidObj, _iosObj;
};

class SwitchProObj : public SceneComponent {
public:
    static void Describe(Type<SwitchProObj>& type) {
        type.Field("proObj", &SwitchProObj::proObj).Field("funObj", &SwitchProObj::funObj);
    }

private:
    // The one point where the subclass differs; OnStart and both lists are shared. Here the answer
    // is constant, so proObj is shown and funObj hidden.
    virtual bool IsPro() const { return true; }

    void OnStart() override {
        // Entries are used without a check, so neither list may hold an empty reference.
        for (const Ref<SceneObject>& object : proObj) object->SetActive(IsPro());
        for (const Ref<SceneObject>& object : funObj) object->SetActive(!IsPro());
    }

    std::vector<Ref<SceneObject>> proObj, funObj;
};

class SwitchCustomizedProObj final : public SwitchProObj {
    // Compares exactly: "Pro" or any other version shows funObj instead.
    bool IsPro() const override { return CustomizationPreBuildSettings::AppVersion() == "pro"; }
};

/// Keeps its object active only when the named preference is 1.
class SwitchPrefsObj final : public SceneComponent {
public:
    static void Describe(Type<SwitchPrefsObj>& type) { type.Field("checkFor", &SwitchPrefsObj::checkFor); }

private:
    // Read once, at the start, so a later change of the preference isn't followed. A value of 0 or
    // 2 hides the object.
    void OnStart() override { GetObject().SetActive(Preferences::Current().GetInt(checkFor) == 1); }

    std::string checkFor;
};

}  // namespace

MIRRORLING_REGISTER(DisableOnPlatform);
MIRRORLING_REGISTER(DisableOnProd);
MIRRORLING_REGISTER(ProdDeactivate);
MIRRORLING_REGISTER(SwitchIOSAndroidObj);
MIRRORLING_REGISTER(SwitchProObj);
MIRRORLING_REGISTER(SwitchCustomizedProObj);
MIRRORLING_REGISTER(SwitchPrefsObj);

}  // namespace Mirrorling
