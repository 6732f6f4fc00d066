#pragma once

#include <functional>
#include <map>

#include "core/callback_list.h"
#include "core/ordered_map.h"
#include "core/task.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_component.h"

namespace Mirrorling {

/// Several pictures in one texture. The asset's name is its tag.
class SpriteAtlas final : public DataAsset {
public:
    static void Describe(Type<SpriteAtlas>& type);

    Ref<Texture> texture;
    /// Left, bottom, width and height of each picture, from 0 to 1.
    OrderedMap<std::string, Vec4> sprites;
};

/// Finds atlases by tag, and asks for those that are not in the app. It is an `AppState`.
class SpriteAtlases final : public Owner {
public:
    using Answer = std::function<void(Ref<SpriteAtlas>)>;

    /// Empty when it can't be had; the next call then asks again. Callers that overlap share one request.
    Task<Ref<SpriteAtlas>> Get(const std::string& tag);

    /// A handler calls the answer once, with nothing when it has failed.
    CallbackList<std::string, Answer> onRequest;

private:
    std::map<std::string, Task<Ref<SpriteAtlas>>> _atlases;
};

/// Shows one picture of an atlas as the "_BaseMap" of the renderer beside it, once the atlas is there.
class AtlasSprite final : public SceneComponent {
public:
    static void Describe(Type<AtlasSprite>& type);

private:
    void OnCreate() override { Show(); }
    Routine<> Show();

    std::string atlas;  // its tag
    std::string sprite;
};

}  // namespace Mirrorling
