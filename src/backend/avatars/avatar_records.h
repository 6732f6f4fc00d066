#pragma once

#include <string>
#include <string_view>

#include "backend/namespaces.h"
#include "core/type.h"

namespace Vorn::AvatarsSDK {

namespace ScanStatus {

inline constexpr std::string_view UploadStart = "upload_start";
inline constexpr std::string_view UploadDone = "upload_done";
inline constexpr std::string_view CalcQueued = "calc_queued";
inline constexpr std::string_view CalcProcessing = "calc_processing";
inline constexpr std::string_view CalcOk = "calc_ok";

/// Another user's avatar that has been opened with a shared token, and the same once it has been listed.
inline constexpr std::string_view LinkOk = "link_ok";
inline constexpr std::string_view LinkDone = "link_done";
/// Set by the app for an upload that was interrupted.
inline constexpr std::string_view UploadFailure = "upload_failure";
/// Set by the app for its built-in avatar.
inline constexpr std::string_view Embedded = "embedded";

}  // namespace ScanStatus

struct Metadata {
    static void Describe(Type<Metadata>& type);

    std::string vendor_name;
};

/// The state of an avatar's scan. Times are as the backend writes them.
struct ScanMetaData {
    static void Describe(Type<ScanMetaData>& type);

    std::string id;
    std::string vendor_id;
    std::string status;
    int eta_minutes = 0;
    std::string config_name;
    std::string created_at;
    std::string started_at;
    std::string processed_at;
    std::string callback_url;
    std::string etag;
    Metadata metadata;
};

struct AvatarMetaData {
    static void Describe(Type<AvatarMetaData>& type);

    std::string id;
    std::string user_id;
    std::string scan_id;
    std::string device_type;
    std::string device_id;
    std::string source;
    Metadata metadata;
};

/// One entry of a user's avatar list.
struct ScansAndAvatarsData {
    static void Describe(Type<ScansAndAvatarsData>& type);

    ScanMetaData scan;
    AvatarMetaData avatar;
};

/// The files of a glTF garment or avatar, read from an object that is keyed by file name.
struct GltfUrls {
    static void Describe(Type<GltfUrls>& type);

    std::string channels, diffuse, normals, scene, mesh, mask, indexes, offsets, annotation, displacements;
};

struct UrlParts {
    static void Describe(Type<UrlParts>& type);

    std::string origin, avatar_path, avatar_clothes_path, clothes_path;
};

}  // namespace Vorn::AvatarsSDK
