// The backend's scans: their upload, their statuses and the bake of garments.
#include "services/scans.h"

#include <nlohmann/json.hpp>

#include "base/archive.h"
#include "base/crypto.h"
#include "router.h"
#include "services/avatars.h"
#include "services/jobs.h"
#include "services/object_store.h"
#include "services/samples.h"
#include "services/services.h"

namespace Sandbox {
namespace {

bool IsComputing(const Scan& scan) {
    return scan.status == Status::Queued || scan.status == Status::Processing;
}

// The key is checked before the lookup, so a caller without it cannot find out which scans exist.
Scan& NamedScan(World& world, const Request& request) {
    world.RequireKey(Key::Scans, request.Bearer());
    return Find(world.state.scans, request.argument);
}

// The common start for Bake, Run and Restart. The old finishing time is cleared and a new job
// begins, so a scan that ran before counts from zero again.
Reply Queue(World& world, Scan& scan) {
    scan.status = Status::Queued;
    scan.processedAt = 0;
    scan.job = StartJob(world);
    return JsonReply(ScanRecord(scan));
}

Reply ListWhere(const World& world, const auto& fits) {
    Json list = Json::array();
    for (const auto& [id, scan] : world.state.scans) {
        if (fits(scan)) list.push_back(ScanRecord(scan));
    }
    return JsonReply(list);
}

Reply Init(World& world, const Request& request) {
    world.RequireKey(Key::Scans, request.Bearer());
    // The body is read before the scan is added, so a malformed one leaves no scan behind.
    const ScanInit init = ReadScanInit(request);
    // The number of scans so far picks the sample in turn: with three samples, the first scan gets
    // number 0 and the fourth 3 % 3 = 0 again.
    Scan& scan = AddScan(world, world.state.scans.size());
    init.ApplyTo(scan);
    return JsonReply(ScanRecord(scan));
}

Reply Bake(World& world, const Request& request) {
    world.RequireKey(Key::Scans, request.Bearer());
    const Json body = request.Object();
    const std::string clothesId = body.at("clothes_id");
    const std::string configName = body.at("config_name");
    if (clothesId.empty()) throw Refusal(422, "No garment is named");
    Scan& scan = AddScan(world, 0);
    // A garment has no sample person, so the one AddScan chose is dropped. The scan has no upload
    // either and is queued at once.
    scan.sample.clear();
    scan.clothesId = clothesId;
    scan.configName = configName;
    return Queue(world, scan);
}

Reply UploadStart(World& world, const Request& request) {
    Scan& scan = NamedScan(world, request);
    // An upload may be begun again while it is waiting, when it is done but not yet run, or after
    // a failed run.
    if (IsComputing(scan) || scan.status == Status::Ready) throw Refusal(409, "The scan has been run");
    const std::string format = request.Query("fmt");
    // The format becomes the file's extension, as in "scans/<id>.zip". A slash would put the
    // object in another folder.
    if (format.empty() || format.find('/') != std::string::npos) throw Refusal(422, "Bad format");
    const std::string key = "scans/" + scan.id + "." + format;
    // Comes before any change, because it refuses a bad key: the scan then keeps its old object
    // and status.
    const Json upload = PresignUpload(world, key);
    // Also forgets the old ETag, so UploadDone cannot take the previous upload for the new one.
    RemoveObject(world, scan.objectKey);
    scan.objectKey = key;
    scan.etag.clear();
    scan.status = Status::UploadStart;
    return JsonReply(upload);
}

Reply UploadDone(World& world, const Request& request) {
    Scan& scan = NamedScan(world, request);
    const auto stored = world.state.etags.find(scan.objectKey);
    // Both are needed: the scan must expect an upload, and the store must have recorded the
    // object. The client then proves with the ETag that it means the same bytes.
    if (scan.status != Status::UploadStart || stored == world.state.etags.end()) {
        throw Refusal(409, "No upload is waiting");
    }
    if (stored->second != request.Query("etag")) throw Refusal(409, "The ETag is not that of the stored object");
    scan.etag = stored->second;
    scan.status = Status::UploadDone;
    return EmptyObjectReply();
}

Reply Run(World& world, const Request& request) {
    Scan& scan = NamedScan(world, request);
    if (scan.status != Status::UploadDone) throw Refusal(409, "The scan is not waiting to be run");
    return Queue(world, scan);
}

Reply Restart(World& world, const Request& request) {
    Scan& scan = NamedScan(world, request);
    // Later statuses are all accepted, so a failed, finished or even running scan can be queued
    // again. A bake passes too, as it was never in either of these.
    if (scan.status == Status::Inited || scan.status == Status::UploadStart) throw Refusal(409, "Nothing is uploaded");
    return Queue(world, scan);
}

Reply List(World& world, const Request& request) {
    world.RequireKey(Key::Scans, request.Bearer());
    const std::string vendor = request.Query("vendor_id");
    // Without a vendor in the query, all scans are listed.
    return ListWhere(world, [&](const Scan& scan) { return vendor.empty() || scan.vendorName == vendor; });
}

Reply FindByGarment(World& world, const Request& request) {
    world.RequireKey(Key::Scans, request.Bearer());
    const std::string id = request.Object().at("ref_id");
    // Here an empty id matches nothing. Ordinary scans have an empty garment id, so they would
    // otherwise all be found.
    return ListWhere(world, [&](const Scan& scan) { return !id.empty() && scan.clothesId == id; });
}

Reply Get(World& world, const Request& request) {
    Scan& scan = NamedScan(world, request);
    // Counted before the record is made, so the poll that finishes the job already reports the
    // final status.
    CountPoll(world, scan.job);
    return JsonReply(ScanRecord(scan));
}

Reply Delete(World& world, const Request& request) {
    const Scan& scan = NamedScan(world, request);
    const auto avatar = std::ranges::find(world.state.avatars, scan.id, &Avatar::scanId);
    const Json avatarIds = avatar == world.state.avatars.end() ? Json::array() : Json::array({avatar->id});
    // Journalled before the removal, while the scan and its avatar can still be looked up.
    world.journal.Append("deletions",
                         {{"kind", "scan"}, {"caller", ""}, {"callerLogins", Json::array()}, {"avatarIds", avatarIds}});
    RemoveScan(world, scan.id);
    return EmptyObjectReply();
}

Reply Model(World& world, const Request& request) {
    const Scan& scan = NamedScan(world, request);
    // ResultUrl refuses unless the scan is ready, so a reply always carries that status. The
    // lifetime given is the least the URL lasts.
    return JsonReply({{"url", ResultUrl(world, scan, request.Query("fmt"))},
                      {"ttl_sec", SignedUrlLifetime},
                      {"status", scan.status}});
}

}  // namespace

void ScanInit::ApplyTo(Scan& scan) const {
    // An empty vendor keeps the default that AddScan has set, whereas the other two fields are
    // overwritten even by empty texts.
    if (!vendorName.empty()) scan.vendorName = vendorName;
    scan.configName = configName;
    scan.callbackUrl = callbackUrl;
}

ScanInit ReadScanInit(const Request& request) {
    const Json body = request.Object();
    // Every field is optional: without "metadata" an empty object steps in, and the vendor comes
    // out empty.
    return {.vendorName = body.value("metadata", Json::object()).value("vendor_name", ""),
            .configName = body.value("config_name", ""),
            .callbackUrl = body.value("callback_url", "")};
}

// Stores a new scan and returns the stored entry, which the caller goes on to fill in. No job is
// started: that is left to Queue.
Scan& AddScan(World& world, size_t turn) {
    const std::vector<std::string> samples = SampleIds(world);
    const std::string id = RandomUuid();
    return world.state.scans[id] = {.id = id,
                                    .sample = samples.empty() ? "" : samples[turn % samples.size()],
                                    .vendorName = DefaultVendor,
                                    .createdAt = world.Now()};
}

Json ScanRecord(const Scan& scan) {
    return {{"id", scan.id},
            {"vendor_id", scan.vendorName},
            {"status", scan.status},
            {"eta_minutes", IsComputing(scan) ? 1 : 0},
            {"config_name", scan.configName},
            {"created_at", Timestamp(scan.createdAt)},
            {"started_at", Timestamp(scan.job.startedAt)},
            {"processed_at", Timestamp(scan.processedAt)},
            {"callback_url", scan.callbackUrl},
            {"etag", scan.etag},
            {"ref_id", scan.clothesId},
            {"ref_entity", scan.clothesId.empty() ? "" : "clothes"},
            {"metadata", {{"vendor_name", scan.vendorName}}}};
}

// Gives the first fault found, or the empty text when the upload will do. The head is examined
// before the body, so when both are bad only the head is reported.
std::string FaultOfUpload(const World& world, const Scan& scan) {
    // Samples and bakes have no recording.
    if (scan.objectKey.empty()) return "";
    const Path zip = ObjectFile(world, scan.objectKey);
    for (const std::string part : {"head", "body"}) {
        const auto video = ReadZipEntry(zip, part + "/rgb.mp4");
        // An MP4 file starts with a four-byte length followed by the type "ftyp". The size is
        // tested first because substr throws when the start lies past the end.
        if (!video || video->size() < 8 || video->substr(4, 4) != "ftyp") return part + "/rgb.mp4 is not an MP4 file";
        const auto camera = ReadZipEntry(zip, part + "/camera_parameters.json");
        // With exceptions off, malformed JSON parses to a discarded value, which is not an object.
        // Broken text and a valid array are thus refused alike.
        if (!camera || !Json::parse(*camera, nullptr, false).is_object()) {
            return part + "/camera_parameters.json is not a JSON object";
        }
    }
    return "";
}

// A recording goes through init, upload_start, the transfer to the object store, upload_done and
// run, in that order, and is then polled with get. The statuses enforce this: a step taken too
// early is refused with 409.
void AddScanRoutes(Router& router) {
    router.Post("/v2/scans/init", Init);
    router.Post("/v2/scans/upload_start/{}", UploadStart);
    router.Post("/v2/scans/upload_done/{}", UploadDone);
    router.Post("/v2/scans/run/{}", Run);
    router.Post("/v2/scans/restart/{}", Restart);
    router.Post("/v2/scans/list", List);
    router.Post("/v2/scans/get/{}", Get);
    router.Post("/v2/scans/find", FindByGarment);
    router.Post("/v2/scans/delete/{}", Delete);
    router.Post("/v2/scans/model/{}", Model);
    router.Post("/v2/assets/clothes/bake", Bake);
}

}  // namespace Sandbox
