/*
 * Keeps layer masks and writes them into materials. The event's own listener records the last mask
 * announced under each name, so that a later subscriber can be given the current state. Updaters
 * write masks into a renderer's material, and a garment's container also downloads that garment's
 * mask.
 */
#include "tryon/overlay/layers.h"

#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "framework/web/requests.h"

namespace Vorn::VTO {

MIRRORLING_REGISTER(Events::LayersTexturesUpdateEvent);
MIRRORLING_REGISTER(LayersUpdater);
MIRRORLING_REGISTER(LayersTextureContainer);

void Events::LayersTexturesUpdateEvent::Clear() {
    // This drops the recorder along with the other listeners, so it is added again at once.
    // Without it, `CurrentTextures` would stop following the announcements.
    OnUpdateLayer.Clear();
    RememberTextures();
}

void Events::LayersTexturesUpdateEvent::RememberTextures() {
    OnUpdateLayer.Add(nullptr,
                      [this](const std::string& name, const Ref<Texture>& mask) { CurrentTextures[name] = mask; });
}

Routine<> LayersUpdater::UpdateTexture(std::string name, Ref<Texture> texture) {
    // Noted before the wait, so that an older call can tell it has been overtaken. If a mask and
    // then a clear arrive in one frame, the mask's call wakes, finds null here and stops.
    _newest[name] = texture;
    if (texture && !name.ends_with("Out")) co_await NextFrame();
    // A clear that came during the wait must not be undone.
    if (_newest[name] != texture.Get()) co_return;

    const Ref<Renderer> renderer = GetObject().GetComponentInChildren<Renderer>(Search::All);
    if (renderer && renderer->SharedMaterial()) renderer->SharedMaterial()->SetTexture(name, texture);
}

void LayersUpdater::DuplicateMaterial() {
    const Ref<Renderer> renderer = GetObject().GetComponentInChildren<Renderer>();
    if (duplicatedMaterial || !renderer || !renderer->SharedMaterial()) return;
    renderer->SetSharedMaterial(Clone(*renderer->SharedMaterial()));
    duplicatedMaterial = true;
}

void LayersTextureContainer::Describe(Type<LayersTextureContainer>& type) {
    type.Field("texture", &LayersTextureContainer::texture);
}

Task<> LayersTextureContainer::LoadTexture() {
    if (!textureUrl.empty()) textureLoading = TextureRequest();
    return textureLoading;
}

Task<> LayersTextureContainer::TextureRequest() {
    const WebRequest request = co_await Requests::Image(textureUrl, true);
    if (!Requests::Success(request) || !request.texture) co_return;
    texture = request.texture;
    // Point filtering returns texels unblended, so no in-between values appear along the mask's
    // edges.
    texture->SetFilter(FilterMode::Point);
}

void LayersTextureContainer::UpdateShaderLevel() {
    for (const Ref<Renderer>& renderer : GetObject().GetComponentsInChildren<Renderer>(Search::All)) {
        for (const Ref<Material>& material : renderer->SharedMaterials()) {
            if (material) material->SetFloat("_Layer", static_cast<float>(layer));
        }
    }
}

}  // namespace Vorn::VTO
