/*
 * Finds the object or component that a written path means, searching outwards from the object it
 * is written on. LookUpInScene splits the text into a Query; SearchOutwards widens the area step
 * by step, Search goes through one area level by level, and Pick tests a single candidate. The
 * Query holds views of the reference's text, which must stay unchanged during the lookup.
 */
#include "engine/content/object_lookup.h"

#include <fmt/core.h>

namespace Mirrorling {
namespace {

struct Query {
    const Value& reference;
    const Reader::Accepts& accepts;
    std::string_view first, rest, typeName;
    // Tells the two errors apart: the path exists but nothing there fits, or there is no such
    // object.
    mutable bool sawObject = false;

    Object* Pick(const Transform* start) const {
        const Transform* found = !start || rest.empty() ? start : start->Find(rest);
        if (!found) return nullptr;
        sawObject = true;
        SceneObject& object = found->GetObject();
        // The object itself goes before its components, and is not offered when a type is named.
        if (typeName.empty() && accepts(object)) return &object;
        for (SceneComponent* component : object.Components()) {
            const bool named = typeName.empty() || component->GetType().IsOrExtends(typeName);
            if (named && accepts(*component)) return component;
        }
        return nullptr;
    }

    /// The shallowest match in these trees, leaving out one that was searched already.
    Object* Search(std::vector<const Transform*> level, const Transform* searched) const {
        while (!level.empty()) {
            Object* match = nullptr;
            std::vector<const Transform*> below;
            for (const Transform* transform : level) {
                if (transform == searched) continue;
                below.insert(below.end(), transform->Children().begin(), transform->Children().end());
                Object* picked = transform->Name() == first ? Pick(transform) : nullptr;
                // A level is searched to its end before a match counts, so that two equally near
                // ones are noticed.
                if (picked && match) reference.Refuse(fmt::format("two objects answer to '{}'", reference.AsText()));
                if (picked) match = picked;
            }
            if (match) return match;
            level = std::move(below);
        }
        return nullptr;
    }

    Object* SearchOutwards(const Transform& from, std::span<const Ref<SceneObject>> roots) const {
        if (first == "self") return Pick(&from);
        if (first == "parent") return Pick(from.Parent());
        const Transform* searched = nullptr;
        // Each step moves to the parent and leaves out the subtree just searched, so nearer
        // objects win and none is visited twice.
        for (const Transform* scope = &from; scope; searched = std::exchange(scope, scope->Parent())) {
            if (Object* match = Search({scope}, searched)) return match;
        }
        std::vector<const Transform*> tops;
        for (const auto& root : roots) tops.push_back(&root->GetTransform());
        return Search(std::move(tops), searched);
    }
};

/// Cuts `text` at the separator and gives what came after it.
std::string_view CutAt(std::string_view& text, std::size_t separator) {
    if (separator == text.npos) return {};
    return std::exchange(text, text.substr(0, separator)).substr(separator + 1);
}

}  // namespace

Object& LookUpInScene(const Value& reference, SceneObject& from, std::span<const Ref<SceneObject>> roots,
                      const Reader::Accepts& accepts, std::string_view wanted) {
    Query query{reference, accepts, reference.AsText()};
    // The dot is looked for after the last slash: "Panel/Title.Label" gives first "Panel", rest
    // "Title" and typeName "Label".
    query.typeName = CutAt(query.first, query.first.find('.', query.first.rfind('/') + 1));
    query.rest = CutAt(query.first, query.first.find('/'));
    if (Object* match = query.SearchOutwards(from.GetTransform(), roots)) return *match;
    reference.Refuse(query.sawObject ? fmt::format("'{}' has no {}", reference.AsText(), wanted)
                                     : fmt::format("there is no object '{}'", reference.AsText()));
}

}  // namespace Mirrorling
