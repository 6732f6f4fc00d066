// Fitting a garment, normals and tangents included, against a bare loop of the weighted sums; how the cost grows;
// and a frame of the scrolling picker with 500 garments against one with 20.
#include <benchmark/benchmark.h>

#include <cstring>

#include "core/app_run.h"
#include "engine/ui/scroll_list.h"
#include "figure.h"
#include "support/fitting_room.h"
#include "tryon/retargeting/cloth_retargeting.h"

using namespace Mirrorling;
using namespace Vorn::VTO;

namespace {

constexpr int kColumns = 100;
constexpr int kRounds = 200;

/// A sheet of cloth whose neighbouring vertices are tied to neighbouring parts of the template, as real ones are.
struct Garment {
    // Lays the vertices out in rows of 100, so 20,000 of them make 200 rows.
    explicit Garment(int vertexCount) {
        MeshData sheet;
        for (int vertex = 0; vertex < vertexCount; ++vertex) {
            const Vec2 place(vertex % kColumns, vertex / kColumns);
            sheet.positions.emplace_back(place, 0);
            sheet.uv.push_back(place / float(kColumns));
            offsets.emplace_back(place * 0.001f, 0.01f);
            TieRow& row = ties.emplace_back();
            // Two vertices in a row share their ties: 10 and 11 both get 5, 42, 79 and so on up to
            // 264, before the remainder keeps the index inside the template.
            for (int tie = 0; tie < 8; ++tie) row[tie] = (vertex / 2 + tie * 37) % kTemplateVertexCount;
            // The first row and column have no neighbour above or to the left. Each other vertex
            // closes one square with two triangles: 101 adds (101, 100, 1) and (100, 0, 1).
            if (place.x == 0 || place.y == 0) continue;
            const std::uint32_t corner = vertex, above = vertex - kColumns;
            sheet.triangles.insert(sheet.triangles.end(), {corner, corner - 1, above, corner - 1, above - 1, above});
        }
        mesh = Create<Mesh>(sheet);
    }

    void Fit() { ClothRetargeting::Retargeting(*mesh, ties, offsets); }

    Ref<Mesh> mesh;
    std::vector<TieRow> ties;
    std::vector<Vec3> offsets;
};

// Sets up a made-up body in the app's state, then times the fit against the bare loop and against
// a garment of half the size.
void CompareFits() {
    TestApp app;
    std::vector<Vec3> avatar;
    std::vector<std::int64_t> centroids;
    for (std::size_t vertex = 0; vertex < kTemplateVertexCount; ++vertex) {
        avatar.emplace_back(std::sin(float(vertex)), float(vertex) / kTemplateVertexCount, std::cos(float(vertex)));
        centroids.push_back(vertex * 7 % kTemplateVertexCount);
    }
    FittingBody& body = AppState<FittingBody>();
    body.AvatarMesh = Create<Mesh>(MeshData{.positions = avatar});
    // The table is held as raw bytes of 64-bit integers, hence the size in bytes and the memcpy.
    body.ConvertIdxData.emplace(centroids.size() * sizeof(centroids[0]));
    std::memcpy(body.ConvertIdxData->data(), centroids.data(), body.ConvertIdxData->size());

    Garment garment(20000), half(10000);
    std::vector<Vec3> sums(garment.ties.size());
    // The least work that a fit needs: the mirrored offset plus eight weighted avatar positions,
    // each found through the centroid table. It reads the same garment and body as our side.
    const auto bareLoop = [&] {
        constexpr auto weights = ComputeCentroidWeights();
        for (std::size_t vertex = 0; vertex < sums.size(); ++vertex) {
            Vec3 sum = MirrorX(garment.offsets[vertex]);
            for (int tie = 0; tie < 8; ++tie) sum += avatar[centroids[garment.ties[vertex][tie]]] * weights[tie];
            sums[vertex] = sum;
        }
        benchmark::DoNotOptimize(sums.data());
    };
    Bench::Compare("garment-fit", kRounds, [&] { garment.Fit(); }, bareLoop);
    // Here the reference is the same fit on 10,000 vertices, so a ratio near 2 means that the cost
    // grows in step with the vertices.
    Bench::Compare("garment-fit-twice-the-vertices", kRounds, [&] { garment.Fit(); }, [&] { half.Fit(); });
}

// Builds its own room for each call, and returns the median over 1000 frames.
double ScrollingFrameMilliseconds(int garments) {
    FittingRoom room;
    std::string records;
    for (int index = 0; index < garments; ++index) {
        records += fmt::format(R"({0}{{"id": "g{1}", "model": "g{1}", "placement": "all"}})", index ? "," : "", index);
    }
    room.sandbox.Answer("/clothes/list", {200, "[" + records + "]"});
    const std::string preview = ReadText(InstallFolder() + "/served/cdn/clothes/coral-tee/preview.png");
    // The garments share the picture's bytes but not its URL.
    for (int index = 0; index < garments; ++index)
        room.sandbox.ServeFile(fmt::format("/clothes/g{}/preview.png", index), preview);
    room.OpenMainScreen();
    room.OpenTryOn();

    const Ref<ScrollList> list = room.app.Component<ScrollList>("Outfits list");
    std::vector<double> times;
    // Every 50 frames a new jump starts, which lasts 50 frames at 60 a second, so the list keeps
    // moving. With 500 garments the targets alternate between 242 and 258, with 20 between 2 and
    // 18, so both lists travel equally far.
    for (int frame = 0; frame < 1000; ++frame) {
        if (frame % 50 == 0)
            list->JumpTo(garments / 2 + (frame % 100 ? 8 : -8), ScrollTween::EaseInOutQuad, 50.0f / 60);
        times.push_back(Bench::Seconds([&] { room.app.Step(); }) * 1000);
    }
    return Bench::Median(times);
}

}  // namespace

int main() {
    CompareFits();
    Bench::PrintFigure("garment-picker", ScrollingFrameMilliseconds(500), ScrollingFrameMilliseconds(20), "ms");
}
