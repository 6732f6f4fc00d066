#include "backend/avatars/avatar_records.h"

namespace Vorn::AvatarsSDK {

void Metadata::Describe(Type<Metadata>& type) {
    type.Field("vendor_name", &Metadata::vendor_name);
}

void ScanMetaData::Describe(Type<ScanMetaData>& type) {
    using Self = ScanMetaData;
    type.Field("id", &Self::id).Field("vendor_id", &Self::vendor_id).Field("status", &Self::status);
    type.Field("eta_minutes", &Self::eta_minutes).Field("config_name", &Self::config_name);
    type.Field("created_at", &Self::created_at).Field("started_at", &Self::started_at);
    type.Field("processed_at", &Self::processed_at).Field("callback_url", &Self::callback_url);
    type.Field("etag", &Self::etag).Field("metadata", &Self::metadata);
}

void AvatarMetaData::Describe(Type<AvatarMetaData>& type) {
    using Self = AvatarMetaData;
    type.Field("id", &Self::id).Field("user_id", &Self::user_id).Field("scan_id", &Self::scan_id);
    type.Field("device_type", &Self::device_type).Field("device_id", &Self::device_id);
    type.Field("source", &Self::source).Field("metadata", &Self::metadata);
}

void ScansAndAvatarsData::Describe(Type<ScansAndAvatarsData>& type) {
    type.Field("scan", &ScansAndAvatarsData::scan).Field("avatar", &ScansAndAvatarsData::avatar);
}

void GltfUrls::Describe(Type<GltfUrls>& type) {
    type.Field("channels", &GltfUrls::channels).JsonName("channels.");
    type.Field("diffuse", &GltfUrls::diffuse).JsonName("diffuse.");
    type.Field("normals", &GltfUrls::normals).JsonName("normals.");
    type.Field("scene", &GltfUrls::scene).JsonName("model.gltf");
    type.Field("mesh", &GltfUrls::mesh).JsonName("model.bin");
    type.Field("mask", &GltfUrls::mask).JsonName("mask.");
    type.Field("indexes", &GltfUrls::indexes).JsonName("idx.dat");
    type.Field("offsets", &GltfUrls::offsets).JsonName("offsets.dat");
    type.Field("annotation", &GltfUrls::annotation).JsonName("annotation.json");
    type.Field("displacements", &GltfUrls::displacements).JsonName("support_displacements.json");
}

void UrlParts::Describe(Type<UrlParts>& type) {
    type.Field("origin", &UrlParts::origin).Field("avatar_path", &UrlParts::avatar_path);
    type.Field("avatar_clothes_path", &UrlParts::avatar_clothes_path).Field("clothes_path", &UrlParts::clothes_path);
}

}  // namespace Vorn::AvatarsSDK
