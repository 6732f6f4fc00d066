// The files that fit a garment or a pair of glasses to a body. The parts of an input are the ties, the offsets, the
// annotation, the support displacements, and the beginning of a parametric file or else of the centroid file.

#include "engine/scene/scene_object.h"
#include "fuzz/targets/small_run.h"
#include "tryon/retargeting/cloth_retargeting.h"
#include "tryon/retargeting/glasses.h"

namespace Mirrorling::Fuzz {
namespace {

using namespace Vorn::VTO;

constexpr std::size_t kVertexCount = 4;

std::string SampleFile(std::string_view name, std::size_t rowSize, std::size_t rows) {
    return ReadText(fmt::format("{}/served/{}", InstallFolder(), name)).substr(0, rowSize * rows);
}

std::vector<std::string> Seeds() {
    const std::string ties = SampleFile("cdn/clothes/coral-tee/idx.dat", sizeof(TieRow), kVertexCount);
    const std::string offsets = SampleFile("cdn/clothes/coral-tee/offsets.dat", sizeof(Vec3), kVertexCount);
    const char* annotation = R"({"main_ids": [0, 1], "nose_support_ids": [2, 3], "left_temple_base": [1]})";
    const std::string supports =
        ReadText(InstallFolder() + "/served/cdn/clothes/sunglasses/support_displacements.json");
    return {JoinParts({ties, offsets, annotation, supports, offsets}),
            JoinParts({ties, offsets, annotation, supports, "", std::string(2 * sizeof(std::int64_t), '\0')})};
}

Ref<Mesh> Square() {
    return Create<Mesh>(MeshData{.positions = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}},
                                 .uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}},
                                 .triangles = {0, 1, 2, 0, 2, 3}});
}

/// A body's file has too many rows for a fuzzer to keep whole, so its beginning is repeated. What is left over beyond
/// whole rows stays, and spoils the length.
Bytes Repeated(std::string_view beginning, std::size_t rowSize) {
    Bytes file(beginning.begin(), beginning.end());
    const std::size_t size = kTemplateVertexCount * rowSize + beginning.size() % rowSize;
    while (!file.empty() && file.size() < size) {
        const Bytes half = file;
        file.insert(file.end(), half.begin(), half.end());
    }
    file.resize(std::min(file.size(), size));
    return file;
}

void RequireFinite(const Mesh& mesh) {
    const auto isFinite = [](Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
    Require(mesh.Data().positions.size() == kVertexCount, "a fit keeps the vertices");
    Require(std::ranges::all_of(mesh.Data().positions, isFinite), "a fitted vertex is a point");
}

bool Run(std::string_view input) {
    const std::string_view ties = TakePart(input), offsets = TakePart(input);
    const std::string_view annotation = TakePart(input), supports = TakePart(input);

    SmallRun run;
    FittingBody& body = AppState<FittingBody>();
    body.AvatarMesh = Square();
    if (const std::string_view parametric = TakePart(input); !parametric.empty()) {
        body.AvatarParam = Repeated(parametric, sizeof(Vec3));
    } else {
        body.ConvertIdxData = Repeated(input, sizeof(std::int64_t));
    }

    const Ref<Mesh> cloth = Square();
    Log::Guard([&] {
        ClothRetargeting::Retargeting(*cloth, DecodeRows<TieRow>(AsBytes(ties), "idx.dat"),
                                      DecodeRows<Vec3>(AsBytes(offsets), "offsets.dat"));
    });
    RequireFinite(*cloth);

    const Ref<SceneObject> frame = SceneObject::Create("Glasses");
    frame->AddComponent<MeshFilter>()->SetSharedMesh(Square());
    const Ref<GlassesItemData> glasses = frame->AddComponent<GlassesItemData>();
    Log::Guard([&] {
        glasses->PrepareForCalculate(annotation, supports);
        run.Await(glasses->Retargeting());
        RequireFinite(*glasses->ClothMesh);
    });
    return !run.LoggedError();
}

}  // namespace

const Target kGarments{"garments", Seeds, Run};

}  // namespace Mirrorling::Fuzz
