#pragma once

#include <map>

#include "core/callback_list.h"
#include "core/task.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_component.h"

namespace Vorn::VTO {
namespace Events {

/// Announces the mask of each layer by the name of its shader property, and remembers the last ones.
class LayersTexturesUpdateEvent final : public DataAsset {
public:
    LayersTexturesUpdateEvent() { RememberTextures(); }

    void RemoveTexture(const std::string& name) { OnUpdateLayer(name, nullptr); }
    /// Drops every listener. The remembered masks stay.
    void Clear();

    CallbackList<std::string, Ref<Texture>> OnUpdateLayer;
    std::map<std::string, Ref<Texture>> CurrentTextures;

private:
    void RememberTextures();
};

}  // namespace Events

/// Sets layer masks on the first material below its object.
class LayersUpdater : public SceneComponent {
public:
    /// A mask that hides something waits a frame, for its garment to appear. Clears and "Out" masks apply at once.
    Routine<> UpdateTexture(std::string name, Ref<Texture> texture);
    /// Gives the first active renderer a material of its own, once.
    void DuplicateMaterial();

private:
    bool duplicatedMaterial = false;
    std::map<std::string, Ref<Texture>> _newest;
};

/// A garment's layer and mask.
class LayersTextureContainer final : public LayersUpdater {
public:
    static void Describe(Type<LayersTextureContainer>& type);

    /// Downloads the mask, if it has an address, and keeps the task in `textureLoading`.
    Task<> LoadTexture();
    /// Writes the layer into all of the garment's materials.
    void UpdateShaderLevel();

    int layer = 0;
    std::string textureUrl;
    Ref<Texture> texture;
    Task<> textureLoading;

private:
    Task<> TextureRequest();
};

}  // namespace Vorn::VTO
