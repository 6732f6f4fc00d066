/*
 * Looks up sprite atlases by tag and puts one region of an atlas on a renderer's material. The
 * lookup keeps one task per tag, answered from the asset library or else by a request handler, and
 * a sprite component awaits that task before it touches its material.
 */
#include "engine/render/sprite_atlas.h"

#include "core/app_run.h"
#include "core/log.h"
#include "core/maths_coding.h"
#include "engine/content/asset_library.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"

namespace Mirrorling {

MIRRORLING_REGISTER(SpriteAtlas);
MIRRORLING_REGISTER(AtlasSprite);

void SpriteAtlas::Describe(Type<SpriteAtlas>& type) {
    type.Field("texture", &SpriteAtlas::texture).Field("sprites", &SpriteAtlas::sprites);
}

Task<Ref<SpriteAtlas>> SpriteAtlases::Get(const std::string& tag) {
    Task<Ref<SpriteAtlas>>& known = _atlases[tag];
    // A running request or a result that isn't null is handed out again. A failed or empty one
    // falls through and is replaced by a new request.
    if (known.IsRunning() || (known.IsDone() && !known.HasFailed() && known.Result())) return known;

    const Completion<Ref<SpriteAtlas>> request;
    // Stored before anything is asked, so that a call for the same tag made from inside the
    // handler finds this task.
    known = request.GetTask();
    if (Ref<SpriteAtlas> own = AssetLibrary::OfApp().Find(tag).As<SpriteAtlas>(); own || onRequest.Empty()) {
        request.Resolve(own);
    } else {
        onRequest(tag, [request](Ref<SpriteAtlas> atlas) { request.Resolve(std::move(atlas)); });
    }
    return request.GetTask();
}

void AtlasSprite::Describe(Type<AtlasSprite>& type) {
    type.Field("atlas", &AtlasSprite::atlas).Field("sprite", &AtlasSprite::sprite);
}

Routine<> AtlasSprite::Show() {
    const Ref<SpriteAtlas> found = co_await AppState<SpriteAtlases>().Get(atlas);
    if (!found) co_return;
    for (const auto& [name, region] : found->sprites) {
        if (name != sprite) continue;
        Material* material = GetComponent<Renderer>()->OwnMaterial();
        if (!material) co_return;
        material->SetTexture("_BaseMap", found->texture);
        // A region holds its offset first, while this vector takes the scale first: {0.5, 0, 0.25,
        // 1} becomes {0.25, 1, 0.5, 0}.
        material->SetVector("_BaseMap_ST", {region.z, region.w, region.x, region.y});
        co_return;
    }
    Log::Error("The atlas {} has no sprite {}", atlas, sprite);
}

}  // namespace Mirrorling
