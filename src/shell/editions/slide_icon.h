#pragma once

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "shell/editions/slide_settings.h"
#include "tryon/garment_events.h"

namespace Mirrorling {

/// One icon of a slide: a picture, which may play a clip or put on a garment when tapped. It is set up once.
class SlideIcon final : public UiComponent {
public:
    static void Describe(Type<SlideIcon>& type);

    void SetPicture(const Sprite& picture);
    void SetAnimation(const ContentReference& clip, const Sprite& picture, Color tint);
    /// Shows the preview of that model, as soon as the catalogue has it.
    void SetCloth(const std::string& model);

    void SetSize(float width, float height);
    void ProgressVisible(bool visible) { _progress->SetActive(visible); }

    Button& GetButton() const { return *button; }
    Image& GetImage() const { return *icon; }

private:
    void OnClothCreated(const Vorn::VTO::GarmentRecord& record);
    Routine<> LoadPreview(std::string recordId);

    Ref<Vorn::VTO::AssetsServer> server;
    Ref<Vorn::VTO::ClothPropertiesCreatedEvent> _clothProperties;
    Ref<StringObjectEvent> _garmentAllSelect;
    Ref<FloatObjectEvent> _garmentAllProgress;  // content may name it; nothing listens
    Ref<Image> icon;
    Ref<OSTRELEvents> _events;
    Ref<SceneObject> _progress;
    Ref<Button> button;

    std::string _clothId;
};

}  // namespace Mirrorling
