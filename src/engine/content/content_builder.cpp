/*
 * Turns parsed content into live assets and scene objects. A request runs inside RunAttempt, which
 * destroys the recorded objects if it fails and enables the assets built from blocks once the
 * outermost request has succeeded. Building goes in two passes: expanded blocks are created first,
 * with an Unread entry noted for each, and then ReadFields fills in the fields, so they can refer
 * to things written further down. Reading calls back into Resolve, which may build an inline
 * asset, ask the library for another or look up a scene object.
 */
#include "engine/content/content_builder.h"

#include <fmt/core.h>

#include "core/app_run.h"
#include "core/log.h"
#include "engine/content/expansion.h"
#include "engine/content/object_lookup.h"
#include "engine/scene/object_template.h"

namespace Mirrorling {
namespace {

using Syntax::kItems;
using Syntax::kName;
using Syntax::kObjectTag;

constexpr int kLongestReferenceChain = 100;
constexpr std::string_view kNestedField = "nested";

/// What the request in progress has made so far. File loaders may ask for assets, so requests nest.
struct Attempt {
    int depth = 0;
    std::vector<Ref<Object>> made;
    std::vector<Ref<DataAsset>> toEnable;
};

template <class Build>
auto RunAttempt(Build build) {
    Attempt& attempt = AppState<Attempt>();
    if (attempt.depth == kLongestReferenceChain) throw DataError({}, "Assets refer to each other too deeply");
    const std::size_t madeBefore = attempt.made.size();
    decltype(build()) result;
    ++attempt.depth;
    try {
        result = build();
    } catch (...) {
        // Newest first, and back to this request's own start: with 5 objects before it and 8 at
        // the failure, the last 3 go and the outer request keeps its 5.
        for (; attempt.made.size() > madeBefore; attempt.made.pop_back()) {
            if (attempt.made.back()) attempt.made.back()->DestroyNow();
        }
        // Clearing the state at the outermost level also drops toEnable, so no asset of a failed
        // request is enabled later.
        if (--attempt.depth == 0) attempt = {};
        throw;
    }
    // An inner request leaves its objects and assets in the shared state, because the outer one
    // may still fail.
    if (--attempt.depth > 0) return result;
    // The state is emptied before the first OnEnable runs, so a handler that asks for an asset
    // starts a fresh attempt at depth 0.
    for (const auto& asset : std::exchange(attempt, {}).toEnable) {
        if (asset) Log::Guard([&] { asset->OnEnable(); });
    }
    return result;
}

template <class T>
Ref<T> Made(Ref<T> object) {
    AppState<Attempt>().made.emplace_back(object);
    return object;
}

/// Gives a failure that has no place of its own the place of the value being read.
template <class Step>
auto At(const Value& value, Step step) {
    try {
        return step();
    } catch (const DataError&) {
        throw;
    } catch (const std::exception& error) {
        value.Refuse(error.what());
    }
}

const TypeInfo& TypeOfBlock(const Value& block) {
    const TypeInfo* type = At(block, [&] { return TypeInfo::Find(block.tag); });
    if (!type) block.Refuse(fmt::format("there is no type '{}'", block.tag));
    return *type;
}

}  // namespace

std::map<std::string, FileLoader, std::less<>>& ContentBuilder::Loaders() {
    static std::map<std::string, FileLoader, std::less<>> loaders;
    return loaders;
}

FileLoader ContentBuilder::LoaderFor(std::string_view fileName) {
    // The extension starts at the last dot: "icons/a.b.png" gives ".png". Without a dot, min turns
    // npos into the length, so an empty extension is looked up and substr does not throw.
    const auto found = Loaders().find(fileName.substr(std::min(fileName.rfind('.'), fileName.size())));
    return found == Loaders().end() ? nullptr : found->second;
}

Ref<DataAsset> ContentBuilder::FindAsset(AssetLibrary& library, std::string_view address) {
    return RunAttempt([&] { return ContentBuilder(library, nullptr).Asset(address); });
}

std::vector<Ref<SceneObject>> ContentBuilder::BuildScene(AssetLibrary& library, const Syntax::Document& scene) {
    return RunAttempt([&] {
        ContentBuilder builder(library, &scene);
        for (const Value& preload : scene.preloads) {
            builder.Resolve(builder.Expand(preload), [](Object&) { return true; }, "asset");
        }
        // Has to outlive unread, whose entries point into these blocks. Expanded as one list, they
        // share one size limit.
        const Value blocks = builder.Expand(Value::List(scene.blocks));
        std::vector<Unread> unread;
        for (const Value& block : blocks.Items()) {
            if (block.tag != kObjectTag) block.Refuse("a scene holds objects; assets go in a .assets file");
            builder._roots.push_back(builder.CreateObject(block, unread));
        }
        for (const Unread& entry : unread) builder.ReadFields(entry);
        return builder._roots;
    });
}

const Syntax::Definition* ContentBuilder::FindDefinition(std::string_view name) const {
    if (_scene) {
        for (const Syntax::Definition& definition : _scene->definitions) {
            if (definition.name == name) return &definition;
        }
    }
    return _library.FindDefinition(name);
}

Value ContentBuilder::Expand(const Value& value) const {
    return Syntax::Expand(value, [this](std::string_view name) { return FindDefinition(name); });
}

void ContentBuilder::Keep(const std::string& address, Ref<DataAsset> asset) {
    // Inline assets come with an empty address and are not kept, so each reference builds its own.
    if (!address.empty()) _library._assets[address] = std::move(asset);
}

// Tries what is kept, then a file with a loader, a top-level asset, a template, and at last the
// parent. The builders store their result through Keep, which is why kept() is asked again.
Ref<DataAsset> ContentBuilder::Asset(std::string_view address) {
    const auto kept = [&]() -> Ref<DataAsset> {
        const auto found = _library._assets.find(address);
        return found == _library._assets.end() ? nullptr : found->second;
    };
    if (Ref<DataAsset> asset = kept()) return asset;

    const std::string rootName(address.substr(0, address.find('/')));
    if (const auto file = _library._files.find(address); file != _library._files.end() && LoaderFor(address)) {
        const Ref<DataAsset> asset = LoaderFor(address)(file->second, _library);
        if (asset->Name().empty()) asset->SetName(file->first);
        Keep(file->first, asset);
    } else if (const auto root = _library._declarations.find(rootName); root != _library._declarations.end()) {
        // "Theme/Accent" builds all of "Theme", and CreateAsset keeps the nested asset under its
        // full address. A root that is already there, even half built, is not built again.
        if (!_library._assets[rootName]) BuildAsset(Expand(root->second), rootName);
    } else if (const auto found = _library._definitions.find(address); found != _library._definitions.end()) {
        BuildNamedTemplate(found->second, found->first);
    }
    if (Ref<DataAsset> asset = kept()) return asset;
    return _library._parent ? _library._parent->Find(address) : nullptr;
}

Ref<DataAsset> ContentBuilder::CreateAsset(const Value& block, const std::string& address,
                                           std::vector<Unread>& unread) {
    const Ref<DataAsset> asset = Made(At(block, [&] { return CreateBlank(TypeOfBlock(block)); })).As<DataAsset>();
    if (!asset) block.Refuse(fmt::format("{} is not an asset", block.tag));
    asset->SetName(block[kName].TextOr(block.tag));
    // Kept before its nested assets and fields are done, so a reference back to this address finds
    // this asset instead of building it again without end.
    Keep(address, asset);

    std::vector<Ref<DataAsset>> nested;
    for (const Value& item : block[kItems].Items()) {
        const std::string name = item[kName].TextOr();
        // Address "Theme" and name "Accent" give "Theme/Accent". Without a name, or inside an
        // asset that has no address, the item cannot be referred to by address.
        const std::string inner = address.empty() || name.empty() ? "" : address + "/" + name;
        if (!inner.empty() && _library._assets[inner]) item.Refuse(fmt::format("'{}' is defined twice", inner));
        nested.push_back(CreateAsset(item, inner, unread));
    }
    // Added after the nested assets, so they are read and enabled before the one that holds them.
    // The owner is set for an asset written in an object's field, and null for a library asset.
    unread.push_back({asset, &block, _owner});
    if (nested.empty()) return asset;

    // The nested assets exist before any field is read, so that fields can refer to them in any order.
    struct Listed final : Reader {
        bool IsContent() const override { return true; }
        Object* Resolve(const Value& item, const Accepts& accepts, std::string_view wanted) override {
            // Items are matched by order alone: the first call gets the first nested asset. The
            // item itself serves just to place an error.
            Object& next = *assets->at(count++);
            if (!accepts(next)) item.Refuse(fmt::format("expected a {}", wanted));
            return &next;
        }
        const std::vector<Ref<DataAsset>>* assets = nullptr;
        std::size_t count = 0;
    } listed;
    listed.assets = &nested;
    if (block.Find(kNestedField)) block.Refuse("give the nested assets as blocks or as a list, not both");
    // Hands the blocks to the type as if they were written in a field of that name, so its own
    // reader checks and stores them.
    asset->GetType().Read(dynamic_cast<void*>(asset.Get()), Value::Map({{kNestedField, block[kItems]}}), listed);
    return asset;
}

Ref<DataAsset> ContentBuilder::BuildAsset(const Value& block, const std::string& address) {
    std::vector<Unread> unread;
    Ref<DataAsset> asset = CreateAsset(block, address, unread);
    for (const Unread& entry : unread) ReadFields(entry);
    // Assets built while the fields were read are in the list already, so what an asset refers to
    // is enabled before it, except in a circle of references.
    for (const Unread& entry : unread) AppState<Attempt>().toEnable.emplace_back(static_cast<DataAsset*>(entry.object));
    return asset;
}

Ref<DataAsset> ContentBuilder::BuildNamedTemplate(const Syntax::Definition& definition, const std::string& address) {
    if (definition.body.tag != kObjectTag) return nullptr;
    // Acts like a written use without arguments, so defaults are filled in and a parameter without
    // one is refused.
    Value use = Value::Map({{kName, definition.name}});
    use.tag = Syntax::kUseTag;
    use.place = definition.body.place;
    return BuildTemplate(Expand(use), address);
}

Ref<DataAsset> ContentBuilder::BuildTemplate(const Value& block, const std::string& address) {
    // A builder of its own: a template's references stay inside the template.
    ContentBuilder builder(_library, _scene);
    std::vector<Unread> unread;
    builder._roots.push_back(builder.CreateObject(block, unread));
    const Ref<ObjectTemplate> stored = Made(Create<ObjectTemplate>(builder._roots.front()));
    stored->SetName(stored->Root().Name());
    Keep(address, stored);
    for (const Unread& entry : unread) builder.ReadFields(entry);
    return stored;
}

Ref<SceneObject> ContentBuilder::CreateObject(const Value& block, std::vector<Unread>& unread) {
    if (!block.Find(kName)) block.Refuse("an object needs a name");
    const Ref<SceneObject> object = Made(SceneObject::CreateDetached(block[kName].AsText()));
    unread.push_back({object, &block, object});
    for (const Value& item : block[kItems].Items()) {
        if (item.tag == kObjectTag) {
            CreateObject(item, unread)->GetTransform().SetParent(&object->GetTransform());
            continue;
        }
        if (!item[kItems].Items().empty()) item[kItems].Refuse("a component holds fields only");
        unread.push_back({At(item, [&] { return object->AddComponent(TypeOfBlock(item)); }), &item, object});
    }
    return object;
}

void ContentBuilder::ReadFields(const Unread& unread) {
    // Resolve looks names up from _owner. An inline asset is read in the middle of its object's
    // fields, so the outer owner is put back afterwards.
    SceneObject* outer = std::exchange(_owner, unread.owner);
    At(*unread.block, [&] { unread.object->GetType().Read(dynamic_cast<void*>(unread.object), *unread.block, *this); });
    _owner = outer;
}

// An object block becomes a template, another tagged block an inline asset, text with '@' an asset
// address, and other text the path of a scene object.
Object* ContentBuilder::Resolve(const Value& reference, const Accepts& accepts, std::string_view wanted) {
    Ref<DataAsset> asset;
    if (reference.tag == kObjectTag) {
        asset = RunAttempt([&] { return BuildTemplate(reference, ""); });
    } else if (reference.IsMap() && !reference.tag.empty()) {
        asset = BuildAsset(reference, "");
    } else if (const std::string& name = reference.AsText(); name.starts_with('@')) {
        const std::string_view address = std::string_view(name).substr(1);
        const Syntax::Definition* definition = FindDefinition(address);
        const bool local = definition != _library.FindDefinition(address);
        asset = At(reference, [&] {
            // A local template has no address to be kept under, so it is built for each reference.
            // RunAttempt counts the nesting, which stops one that refers to itself.
            return local ? RunAttempt([&] { return BuildNamedTemplate(*definition, ""); }) : _library.Find(address);
        });
        if (!asset) reference.Refuse(fmt::format("there is no asset '{}'", address));
    } else {
        if (!_owner) reference.Refuse(fmt::format("expected an asset, such as @{}", name));
        return &LookUpInScene(reference, *_owner, _roots, accepts, wanted);
    }

    if (accepts(*asset)) return asset;
    // A template also stands for its top object and that object's components.
    if (const auto stored = asset.As<ObjectTemplate>()) {
        if (!_library.Find(stored->Name())) reference.Refuse("this field needs a template from a .assets file");
        Value self = "self";
        self.place = reference.place;
        return &LookUpInScene(self, stored->Root(), {}, accepts, wanted);
    }
    reference.Refuse(
        fmt::format("'{}' is a {}, which is or has no {}", asset->Name(), asset->GetType().fullName, wanted));
}

}  // namespace Mirrorling
