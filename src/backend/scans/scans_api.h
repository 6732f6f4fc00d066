#pragma once

#include "backend/account/user_config.h"
#include "backend/avatars/model_format.h"
#include "backend/scans/presigned_url.h"
#include "backend/scans/scan_records.h"

namespace Vorn::ScanSDK {

/// The road from a recording to an avatar: `ScanInit` with the account, `ScanUploadFile`, `ScanRun`. Nothing is cached
/// or retried. A failed request, and a reply that can't be read as the record (a page, an empty body, `null`, a new
/// scan or avatar without its id), give nothing.
class IScansApi {
public:
    template <class Record>
    using Result = Task<std::optional<Record>>;

    virtual ~IScansApi() = default;

    /// A scan that belongs to nobody.
    virtual Result<ScanProperties> ScanInit(const ScanSDK::ScanInit& scanInit) = 0;
    /// A new avatar of the user, with its scan.
    virtual Result<AvatarProperties> ScanInit(const ScanSDK::ScanInit& scanInit, const IUserConfig& user) = 0;
    virtual Result<ScanProperties> BakeInit(const ScanSDK::BakeInit& bakeInit) = 0;
    /// The file name's extension tells the backend the format. Warns of the step that failed.
    virtual Result<PresignedUrl::EmptyResponse> ScanUploadFile(std::string scanId, std::string fileName, Bytes data,
                                                               HttpProgress onProgress) = 0;
    virtual Result<ScanProperties> ScanRun(std::string_view scanId) = 0;
    virtual Result<ScanProperties> ScanRestart(std::string_view scanId) = 0;
    /// The scans of the configured vendor.
    virtual Result<std::vector<ScanProperties>> ScanGetList() = 0;
    virtual Result<ScanProperties> ScanGet(std::string_view scanId) = 0;
    virtual Result<ScanProperties> ScanGet(ScanFind scanFind) = 0;
    virtual Result<ScanProperties> ScanGet(std::string_view avatarId, const IUserConfig& user) = 0;
    virtual Result<PresignedUrl::EmptyResponse> ScanDelete(std::string_view scanId) = 0;
    virtual Result<ModelUrl> ScanGetModel(std::string_view scanId, ModelFormat format) = 0;
};

namespace Configurations {
class ScanServer;
}

class ScansApi final : public IScansApi, public std::enable_shared_from_this<ScansApi> {
public:
    explicit ScansApi(ScanServer* server);

    Result<ScanProperties> ScanInit(const ScanSDK::ScanInit& scanInit) override;
    Result<AvatarProperties> ScanInit(const ScanSDK::ScanInit& scanInit, const IUserConfig& user) override;
    Result<ScanProperties> BakeInit(const ScanSDK::BakeInit& bakeInit) override;
    Result<PresignedUrl::EmptyResponse> ScanUploadFile(std::string scanId, std::string fileName, Bytes data,
                                                       HttpProgress onProgress) override;
    Result<ScanProperties> ScanRun(std::string_view scanId) override;
    Result<ScanProperties> ScanRestart(std::string_view scanId) override;
    Result<std::vector<ScanProperties>> ScanGetList() override;
    Result<ScanProperties> ScanGet(std::string_view scanId) override;
    Result<ScanProperties> ScanGet(ScanFind scanFind) override;
    Result<ScanProperties> ScanGet(std::string_view avatarId, const IUserConfig& user) override;
    Result<PresignedUrl::EmptyResponse> ScanDelete(std::string_view scanId) override;
    Result<ModelUrl> ScanGetModel(std::string_view scanId, ModelFormat format) override;

    Result<PresignedUrl> ScanUploadStart(std::string_view scanId, std::string_view format);
    Result<PresignedUrl::EmptyResponse> ScanUploadDone(std::string_view scanId, std::string_view etag);

private:
    /// Posts an empty form to "/v2/scans/ACTION/ID" with the scan bearer.
    template <class Record>
    Result<Record> ActOnScan(std::string_view action, std::string_view scanId, std::string_view query = {});
    Task<std::optional<std::string>> PostJson(std::string_view path, std::string_view json);

    WeakRef<ScanServer> _server;
};

}  // namespace Vorn::ScanSDK
