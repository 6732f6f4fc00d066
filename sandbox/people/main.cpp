// Builds the sample people and garments: build-people OUTPUT_FOLDER NPM_FOLDER

#include <fmt/format.h>

#include "avatar_files.h"
#include "body_shape.h"
#include "garment_files.h"

namespace People {
namespace {

#ifdef __aarch64__
// Picks the encoder's folder for the machine this program is compiled for.
constexpr const char* Architecture = "arm64";
#else
constexpr const char* Architecture = "x64";
#endif

// The stages depend on each other: the template needs the shapes of all the people, and both
// people and garments need the template. Work within a stage runs in parallel.
void Build(const Path& output, const Path& packages) {
    const SourceData data(packages / "people");

    // The default person must stay first: index 0 selects its writer below, and WriteGarment takes
    // the first sample body for its own.
    std::vector<PersonRecipe> recipes = {DefaultPerson()};
    recipes.insert(recipes.end(), ServedPeople().begin(), ServedPeople().end());
    // Sized beforehand so that each task writes its own element and the vector never moves.
    std::vector<Points> shapes(recipes.size());
    InParallel(recipes.size(), [&](size_t index) { shapes[index] = ShapeBody(data, recipes[index]); });

    const BodyTemplate bodyTemplate(data, shapes);
    WriteFile(output / "app/centroid/smplx_to_flame_smooth_glb.dat", BytesOf(bodyTemplate.CentroidTable()));
    WriteFile(output / "app/people/template_faces.dat", BytesOf(bodyTemplate.FaceUvs()));

    InParallel(recipes.size(), [&](size_t index) {
        const Person person(data, bodyTemplate, recipes[index], shapes[index]);
        if (index == 0) {
            WriteDefaultPerson(output, data, bodyTemplate, person);
        } else {
            WriteServedPerson(output, data, bodyTemplate, recipes[index], person);
        }
    });
    WritePeopleIndex(output);

    const Path encoder = packages / "basisu/bin/linux" / Architecture / "basisu";
    InParallel(Wardrobe().size(),
               [&](size_t index) { WriteGarment(output, encoder, data, bodyTemplate, Wardrobe()[index]); });
    WriteCatalogue(output);
    WriteBuiltInOutfit(output, data, bodyTemplate);
}

}  // namespace
}  // namespace People

int main(int argc, char** argv) {
    // Wrong usage returns 2 and a failed build returns 1; reaching the end of main returns 0.
    if (argc != 3) {
        fmt::print(stderr, "Usage: build-people OUTPUT_FOLDER NPM_FOLDER\n");
        return 2;
    }
    try {
        People::Build(argv[1], argv[2]);
    } catch (const std::exception& error) {
        fmt::print(stderr, "build-people: {}\n", error.what());
        return 1;
    }
}
