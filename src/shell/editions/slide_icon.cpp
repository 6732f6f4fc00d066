/*
 * Sets up an icon as a plain picture, a clip trigger or a garment selector, and wires its button
 * to match. A garment's preview comes by one of two ways: from the catalogue when the model is
 * already listed, or from the creation event when it appears later. Both end in LoadPreview, which
 * fetches the image without holding up the caller.
 */
#include "shell/editions/slide_icon.h"

#include "framework/web/requests.h"
#include "tryon/garments/catalogue.h"

namespace Mirrorling {

MIRRORLING_REGISTER(SlideIcon);

void SlideIcon::Describe(Type<SlideIcon>& type) {
    using Self = SlideIcon;
    type.Field("server", &Self::server).Field("_clothProperties", &Self::_clothProperties);
    type.Field("_garmentAllSelect", &Self::_garmentAllSelect).Field("_events", &Self::_events);
    type.Field("_garmentAllProgress", &Self::_garmentAllProgress);
    type.Field("icon", &Self::icon).Field("_progress", &Self::_progress).Field("button", &Self::button);
    type.Method("SetSize", &Self::SetSize).Method("ProgressVisible", &Self::ProgressVisible);
}

void SlideIcon::SetPicture(const Sprite& picture) {
    ProgressVisible(false);
    icon->SetSprite(picture);
}

void SlideIcon::SetAnimation(const ContentReference& clip, const Sprite& picture, Color tint) {
    SetPicture(picture);
    icon->SetColor(tint);
    // The clip is captured by value, because the tap comes long after the reference passed in may
    // have ended.
    button->onClick.Add(this, [this, clip] { _events->OnChangeAnim(clip); });
}

void SlideIcon::SetCloth(const std::string& model) {
    ProgressVisible(false);
    _clothId = model;
    for (const auto& [id, item] : server->Assets().Items()) {
        if (item->Properties->model == model) LoadPreview(id);
    }
    // Subscribed even when the catalogue had the model, so a record created later for it loads its
    // preview as well.
    _clothProperties->OnEvent.Add(this, &SlideIcon::OnClothCreated);
    button->onClick.Add(this, [this] { _garmentAllSelect->Invoke(_clothId); });
}

void SlideIcon::SetSize(float width, float height) {
    GetRect().SetWidth(width);
    GetRect().SetHeight(height);
}

void SlideIcon::OnClothCreated(const Vorn::VTO::GarmentRecord& record) {
    if (record->model != _clothId) return;
    // One matching record is enough; after it, the icon stops listening.
    _clothProperties->OnEvent.RemoveAll(this);
    LoadPreview(record->id);
}

// The id is taken by value, since a routine can outlive the caller's string. With no address or no
// texture, the icon keeps the image it has.
Routine<> SlideIcon::LoadPreview(std::string recordId) {
    const auto urls = Vorn::VTO::UrlsOf(*server, recordId);
    const std::string url = urls ? urls->GetPreviewUrl() : "";
    if (url.empty()) co_return;
    const WebRequest request = co_await Requests::Image(url, true);
    if (request.texture) icon->SetTexture(request.texture);
}

}  // namespace Mirrorling
