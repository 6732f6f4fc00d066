// The files of a downloadable package and its catalog. The first part of an input is the file's kind, and the second
// the file. Scenes and templates are not only built but also run.

#include "core/files.h"
#include "core/settings.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/score_parser.h"
#include "engine/content/asset_library.h"
#include "engine/remote/resource_locator.h"
#include "engine/scene/scene_manager.h"
#include "fuzz/targets/small_run.h"
#include "support/test_skeleton.h"

namespace Mirrorling::Fuzz {
namespace {

constexpr int kSceneFrames = 3;

/// The file as the only one of a package.
AssetLibrary PackageOf(const std::string& name, std::string_view text) {
    const std::string path = Folders::Current().data + "/" + name;
    WriteFile(path, text);
    return AssetLibrary({{name, path}}, &AssetLibrary::OfApp());
}

void RunScene(SmallRun& run, std::string_view text) {
    AssetLibrary package = PackageOf("fuzzed.scene", text);
    SceneManager::Current().LoadNow("fuzzed", LoadMode::Additive, &package);
    run.Step(kSceneFrames);
}

void MakeAssets(SmallRun& run, std::string_view text) {
    AssetLibrary package = PackageOf("fuzzed.assets", text);
    for (const std::string& address : package.Addresses()) package.Find(address);
    run.Step(1);
}

void PlayClip(SmallRun&, std::string_view text) {
    static const HumanRig rig(MakeTestSkeleton());
    const Motion motion(ParseScore(text, "fuzzed.clip"));
    for (const float time : {0.0f, motion.PosterTime(), motion.Length() / 3, motion.Length(), 60.0f}) {
        for (const HumanRig::LocalPose& bone : rig.Retarget(motion.SamplePose(time))) {
            Require(std::isfinite(glm::length(bone.position) + glm::length(bone.rotation)), "a pose holds numbers");
        }
        motion.RootTravel(time - 0.1f, time);
        for (int shape = 0; shape < motion.ShapeCount(); ++shape) motion.SampleShape(shape, time);
    }
}

void LocateAll(SmallRun&, std::string_view text) {
    const Catalog catalog = Catalog::Parse(text, "catalog.json");
    const ResourceLocator locator("https://host.example/catalog.json", catalog);
    for (const CatalogPackage& package : catalog.packages) {
        for (const CatalogAsset& asset : package.assets) {
            Require(locator.Locate(asset.address).has_value(), "a listed asset is found");
            locator.Locate<AnimationClip>(asset.address + "/nested");
        }
        for (const std::string& scene : package.scenes)
            Require(bool(locator.LocateScene(scene)), "a listed scene is found");
        for (const CatalogFile& file : package.files)
            Require(bool(SafePathComponent(file.sha256)), "a hash is a file name");
    }
}

struct Kind {
    std::string_view extension;
    void (*use)(SmallRun& run, std::string_view text);
};

constexpr Kind kKinds[] = {{".scene", RunScene}, {".assets", MakeAssets}, {".clip", PlayClip}, {".json", LocateAll}};

bool Run(std::string_view input) {
    const Kind* kind = std::ranges::find(kKinds, TakePart(input), &Kind::extension);
    if (kind == std::end(kKinds)) return false;
    SmallRun run;
    try {
        kind->use(run, input);
    } catch (const std::runtime_error&) {
        Log::Exception();
        return false;
    }
    return true;
}

/// Every type that content can name, with none of its fields set.
void AddBareTypes(std::vector<std::string>& seeds) {
    for (const TypeInfo* type : TypeInfo::All()) {
        for (const std::string& seed :
             {JoinParts({".scene", fmt::format("object Bare {{\n{} {{\n}}\n}}", type->fullName)}),
              JoinParts({".assets", fmt::format("{} bare {{\n}}", type->fullName)})}) {
            if (Run(seed)) seeds.push_back(seed);
        }
    }
}

std::vector<std::string> Seeds() {
    std::vector<std::string> seeds;
    for (const ContentFile& file : AssetLibrary::ListFolder(InstallFolder() + "/data/content")) {
        for (const Kind& kind : kKinds) {
            if (file.name.ends_with(kind.extension)) seeds.push_back(JoinParts({kind.extension, ReadText(file.path)}));
        }
    }
    for (const ContentFile& file : AssetLibrary::ListFolder(InstallFolder() + "/served/content")) {
        const std::string text = ReadText(file.path);
        if (file.name.ends_with(".json") && text.find("\"packages\"") != text.npos) {
            seeds.push_back(JoinParts({".json", text}));
        } else if (text.find("\ntempo ") != text.npos) {
            seeds.push_back(JoinParts({".clip", text}));
        }
    }
    AddBareTypes(seeds);
    return seeds;
}

}  // namespace

const Target kContent{"content", Seeds, Run};

}  // namespace Mirrorling::Fuzz
