#pragma once

#include <string>
#include <vector>

#include "backend/namespaces.h"
#include "core/type.h"

namespace Vorn::ScanSDK {

/// The backend expects these two slots of an outside scanning service. The app leaves them empty.
struct Tg3d {
    static void Describe(Type<Tg3d>& type);

    std::string email, gender, app_id;
};

struct Tg3dUpload {
    static void Describe(Type<Tg3dUpload>& type);

    std::string transaction_id, email;
};

struct Metadata {
    static void Describe(Type<Metadata>& type);

    Tg3d tg3d;
    std::vector<Tg3dUpload> tg3d_upload;
    std::string vendor_name;
};

/// Asks for a new scan.
struct ScanInit {
    static void Describe(Type<ScanInit>& type);

    std::string config_name;
    std::string callback_url;
    std::string storage;
    Metadata metadata;
};

/// Asks for a garment to be baked.
struct BakeInit {
    static void Describe(Type<BakeInit>& type);

    explicit BakeInit(std::string clothesId) : clothes_id(std::move(clothesId)) {}

    std::string config_name = "prod/cloth_pipeline";
    std::string clothes_id;
};

/// Asks for the scan of a garment.
struct ScanFind {
    static void Describe(Type<ScanFind>& type);

    explicit ScanFind(std::string refId) : ref_id(std::move(refId)) {}

    std::string ref_id;
    std::string ref_entity = "clothes";
};

/// A new avatar and its scan.
struct AvatarProperties {
    static void Describe(Type<AvatarProperties>& type);

    std::string id;
    std::string scan_id;
    std::string device_type;
    std::string device_id;
    std::string source;
    std::string purpose;
};

struct ScanProperties {
    static void Describe(Type<ScanProperties>& type);

    std::string id;
    std::string vendor_id;
    std::string status;  ///< See `ScanStatus`.
    int eta_minutes = 0;
    std::string config_name;
    std::string created_at;
    std::string started_at;
    std::string processed_at;
    std::string callback_url;
    std::string etag;
    std::string ref_id;
    std::string ref_entity;
};

struct ModelUrl {
    static void Describe(Type<ModelUrl>& type);

    std::string url;
    int ttl_sec = 0;
    std::string status;
};

}  // namespace Vorn::ScanSDK
