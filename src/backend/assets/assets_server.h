#pragma once

#include "backend/assets/assets_api.h"
#include "core/object.h"

namespace Vorn::AssetsSDK {

/// Which garment catalogue to list. A change takes effect with the next request and leaves the tables alone.
class AssetsServer final : public DataAsset {
public:
    enum class ModelType { Static, Animated };

    static void Describe(Type<AssetsServer>& type);

    std::string Vendor() const;
    /// Without a trailing slash.
    std::string Url() const;
    std::string Append() const;
    /// The body of the catalogue request.
    std::string Params() const;
    std::string ToJson() const;
    IAssetsApi& Assets();

    std::string appKey;  ///< Never sent.
    std::string vendor;  ///< An id or a name.
    ModelType modelType = ModelType::Static;
    int modelVersion = 0;    ///< 0 asks for no particular type or version.
    std::string visibility;  ///< "all", "web" or "mobile".
    bool staging = false;

private:
    std::shared_ptr<IAssetsApi> _assets;
};

}  // namespace Vorn::AssetsSDK
