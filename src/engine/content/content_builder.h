#pragma once

#include "engine/content/asset_library.h"

namespace Mirrorling {

/// Turns parsed content into objects, for `AssetLibrary`. One request is one attempt: when any of it fails, all that it
/// made is destroyed; when all succeeds, its assets are enabled, the ones referred to first.
class ContentBuilder final : public Reader {
public:
    static Ref<DataAsset> FindAsset(AssetLibrary& library, std::string_view address);
    static std::vector<Ref<SceneObject>> BuildScene(AssetLibrary& library, const Syntax::Document& scene);

    static std::map<std::string, FileLoader, std::less<>>& Loaders();
    static FileLoader LoaderFor(std::string_view fileName);

    bool IsContent() const override { return true; }
    Object* Resolve(const Value& reference, const Accepts& accepts, std::string_view wanted) override;

private:
    struct Unread {
        Object* object;
        const Value* block;
        SceneObject* owner;
    };

    ContentBuilder(AssetLibrary& library, const Syntax::Document* scene) : _library(library), _scene(scene) {}

    const Syntax::Definition* FindDefinition(std::string_view name) const;
    Value Expand(const Value& value) const;

    Ref<DataAsset> Asset(std::string_view address);
    Ref<DataAsset> CreateAsset(const Value& block, const std::string& address, std::vector<Unread>& unread);
    Ref<DataAsset> BuildAsset(const Value& block, const std::string& address);
    Ref<DataAsset> BuildTemplate(const Value& block, const std::string& address);
    Ref<DataAsset> BuildNamedTemplate(const Syntax::Definition& definition, const std::string& address);
    void Keep(const std::string& address, Ref<DataAsset> asset);

    Ref<SceneObject> CreateObject(const Value& block, std::vector<Unread>& unread);
    void ReadFields(const Unread& unread);

    AssetLibrary& _library;
    const Syntax::Document* _scene;
    std::vector<Ref<SceneObject>> _roots;
    SceneObject* _owner = nullptr;
};

}  // namespace Mirrorling
