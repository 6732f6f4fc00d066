#pragma once

#include "engine/gltf/gltf_import.h"
#include "engine/scene/scene_component.h"

namespace Mirrorling {

/// Shows an imported model under its scene object. An importer that content gives it is shown on creation.
class GltfAsset : public SceneComponent {
public:
    static void Describe(Type<GltfAsset>& type);

    /// Imports the address with a plain importer, and shows it in place of what was shown.
    virtual Task<bool> Load(std::string url);

    GltfImport* GetImporter() const { return importer; }
    void SetImporter(GltfImport* value) { importer = value; }
    /// Whether the importer has finished, well or not.
    bool IsDone() const { return importer && importer->LoadingDone(); }

    /// The object that holds the instantiated scene; null while there is none.
    SceneObject* CurrentScene() const;
    void InstantiateMainScene();
    virtual void ClearScenes();

protected:
    void OnCreate() override;

private:
    Ref<GltfImport> importer;
    Ref<SceneObject> currentScene;  // described, so that a copy of the object finds its own
};

}  // namespace Mirrorling
