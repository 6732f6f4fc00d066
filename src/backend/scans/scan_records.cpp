/*
 * Gives the records of the scan endpoints their JSON keys. Each `Describe` pairs a key with a
 * member, and the calls in `ScansApi` hand these records to the JSON code, which writes the
 * requests and reads the replies. The keys are therefore the backend's contract: a member may be
 * renamed freely, its string may not.
 */
#include "backend/scans/scan_records.h"

namespace Vorn::ScanSDK {

void Tg3d::Describe(Type<Tg3d>& type) {
    type.Field("email", &Tg3d::email).Field("gender", &Tg3d::gender).Field("app_id", &Tg3d::app_id);
}

void Tg3dUpload::Describe(Type<Tg3dUpload>& type) {
    type.Field("transaction_id", &Tg3dUpload::transaction_id).Field("email", &Tg3dUpload::email);
}

// The one record here that nests others: an object under "tg3d" and a list under "tg3d_upload".
void Metadata::Describe(Type<Metadata>& type) {
    type.Field("tg3d", &Metadata::tg3d).Field("tg3d_upload", &Metadata::tg3d_upload);
    type.Field("vendor_name", &Metadata::vendor_name);
}

void ScanInit::Describe(Type<ScanInit>& type) {
    type.Field("config_name", &ScanInit::config_name).Field("callback_url", &ScanInit::callback_url);
    type.Field("storage", &ScanInit::storage).Field("metadata", &ScanInit::metadata);
}

// The constructor takes only the garment's id, so "config_name" keeps its default unless the
// caller changes it.
void BakeInit::Describe(Type<BakeInit>& type) {
    type.Field("config_name", &BakeInit::config_name).Field("clothes_id", &BakeInit::clothes_id);
}

void ScanFind::Describe(Type<ScanFind>& type) {
    type.Field("ref_id", &ScanFind::ref_id).Field("ref_entity", &ScanFind::ref_entity);
}

// `WithIds` tests both "id" and "scan_id" of a new avatar, so a wrong key for either would turn
// every new avatar into nothing.
void AvatarProperties::Describe(Type<AvatarProperties>& type) {
    using Self = AvatarProperties;
    type.Field("id", &Self::id).Field("scan_id", &Self::scan_id).Field("device_type", &Self::device_type);
    type.Field("device_id", &Self::device_id).Field("source", &Self::source).Field("purpose", &Self::purpose);
}

// "ref_id" is compared again on our side when a scan is looked up by `ScanFind`.
void ScanProperties::Describe(Type<ScanProperties>& type) {
    using Self = ScanProperties;
    type.Field("id", &Self::id).Field("vendor_id", &Self::vendor_id).Field("status", &Self::status);
    type.Field("eta_minutes", &Self::eta_minutes).Field("config_name", &Self::config_name);
    type.Field("created_at", &Self::created_at).Field("started_at", &Self::started_at);
    type.Field("processed_at", &Self::processed_at).Field("callback_url", &Self::callback_url);
    type.Field("etag", &Self::etag).Field("ref_id", &Self::ref_id).Field("ref_entity", &Self::ref_entity);
}

void ModelUrl::Describe(Type<ModelUrl>& type) {
    type.Field("url", &ModelUrl::url).Field("ttl_sec", &ModelUrl::ttl_sec).Field("status", &ModelUrl::status);
}

}  // namespace Vorn::ScanSDK
