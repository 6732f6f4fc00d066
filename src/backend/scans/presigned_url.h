#pragma once

#include <optional>
#include <string>

#include "backend/namespaces.h"
#include "core/type.h"
#include "platform/http/http_client.h"

namespace Vorn::ScanSDK {

/// A place in the object store to which one file may be sent. The URL is signed: not for the log.
struct PresignedUrl {
    /// The form fields of a presigned POST.
    struct Params {
        static void Describe(Type<Params>& type);

        std::string key;  ///< The object's name.
        std::string xAmzAlgorithm;
        std::string xAmzCredential;
        std::string xAmzDate;
        std::string policy;
        std::string xAmzSignature;
    };

    /// The result of a call that succeeded and has nothing to tell.
    struct EmptyResponse {
        static void Describe(Type<EmptyResponse>&) {}
    };

    static void Describe(Type<PresignedUrl>& type);

    /// PUTs the bytes, and gives the stored object's ETag without its quotes; nothing when it wasn't stored.
    static Task<std::optional<std::string>> UploadFile(PresignedUrl presignedUrl, Bytes fileData,
                                                       HttpProgress onProgress);
    /// POSTs the bytes as the last section of a form.
    static Task<std::optional<EmptyResponse>> UploadFile(PresignedUrl presignedUrl, std::string fileName,
                                                         Bytes fileData);

    std::string url;
    Params params;
};

}  // namespace Vorn::ScanSDK
