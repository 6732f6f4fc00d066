#pragma once

#include <optional>

#include "core/task.h"
#include "engine/render/mesh.h"
#include "engine/scene/scene_component.h"
#include "tryon/data_blob.h"
#include "tryon/retargeting/fit_data.h"

namespace Vorn::VTO {

/// Something worn whose mesh is fitted to the body.
class BaseItemData : public SceneComponent {
public:
    /// Answers whether there was a fit to make.
    virtual Task<bool> Retargeting() = 0;

    Ref<Mesh> ClothMesh;
};

/// Fetches one garment's ties, once, and fits its mesh with them.
class Retargeter : public BaseItemData {
public:
    static void Describe(Type<Retargeter>& type);

    void SetUrls(std::string idx, std::string offsets);
    bool Prepared() const { return _ties.has_value(); }

    /// Before the garment's model is there, this only fetches the ties.
    Task<bool> Retargeting() override;
    /// Follows a change of avatar, unless the garment is hidden.
    virtual Task<> UpdateRetargeting() = 0;

protected:
    /// Null while the garment has no model.
    virtual Mesh* FindClothMesh() = 0;

private:
    struct Ties {
        std::vector<TieRow> idx;
        std::vector<Vec3> offsets;
    };

    Task<bool> CheckRetargeter();
    Task<bool> LoadGarmentData();
    void PrepareForCalculate();

    std::string idxUrl, offsetsUrl;
    Ref<DataBlob> idxDataAsset, offsetsDataAsset;

    Ref<DataBlob> _idxData, _offsetsData;  // until they are decoded
    std::optional<Ties> _ties;
    Task<bool> _loadData;
};

class AnimatedRetargeter final : public Retargeter {
public:
    Task<> UpdateRetargeting() override;
    /// Binds the garment to the bones of the avatar.
    void CopyRig();

private:
    Mesh* FindClothMesh() override;
};

class StaticRetargeter final : public Retargeter {
public:
    Task<> UpdateRetargeting() override;

private:
    Mesh* FindClothMesh() override;
};

}  // namespace Vorn::VTO
