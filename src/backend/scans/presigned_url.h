#pragma once

#include <optional>
#include <string>

#include "backend/namespaces.h"
#include "core/ordered_map.h"
#include "core/type.h"
#include "platform/http/http_client.h"

namespace Vorn::ScanSDK {

/// A place in the object store to which one file may be sent. The URL is signed: not for the log.
struct PresignedUrl {
    /// The form fields of a presigned POST, named and ordered as the backend gives them. A signer may add fields
    /// (a session token, say) and write their names in either case; the store checks them all against its policy.
    using Params = OrderedMap<std::string, std::string>;

    /// The result of a call that succeeded. It carries nothing of the backend's replies.
    struct EmptyResponse {
        static void Describe(Type<EmptyResponse>&) {}

        /// Of a form POST: the stored object's ETag without its quotes, when the store's reply names it in a header
        /// or in its XML.
        std::optional<std::string> etag;
    };

    static void Describe(Type<PresignedUrl>& type);

    /// PUTs the bytes, and gives the stored object's ETag without its quotes; nothing when it wasn't stored or the
    /// URL was unfit to send to.
    static Task<std::optional<std::string>> UploadFile(PresignedUrl presignedUrl, Bytes fileData,
                                                       HttpProgress onProgress);
    /// POSTs the bytes as the last section of a form, after every field of `params`. Any success status is a success,
    /// whatever the body: a store asked for 201 answers with XML.
    static Task<std::optional<EmptyResponse>> UploadFile(PresignedUrl presignedUrl, std::string fileName,
                                                         Bytes fileData);

    /// The object's name: the form field "key", whatever the case of its name.
    std::string Key() const;

    std::string url;
    Params params;
};

}  // namespace Vorn::ScanSDK
