#pragma once

#include <span>

#include "engine/gltf/gltf_json.h"

namespace Mirrorling {

/// Reads a model's binary data with every range checked, and bounds the memory that a small file can ask for.
class GltfAccessors {
public:
    using Bytes = std::span<const std::uint8_t>;
    using Json = GltfJson::Json;

    GltfAccessors(const Json& root, std::vector<Bytes> buffers) : _root(root), _buffers(std::move(buffers)) {}

    /// The bytes of the buffer view that `owner` names.
    Bytes View(const Json& owner) const;
    /// The number of components in each element of the accessor that `owner[key]` names.
    int Width(const Json& owner, const char* key) const;

    /// The elements of the accessor that `owner[key]` names; none when the key is absent. `Element` is a float
    /// vector or matrix, or is made of 32-bit indices.
    template <class Element, class Component = float>
    std::vector<Element> Read(const Json& owner, const char* key) {
        if (!owner.contains(key)) return {};
        constexpr int kWidth = sizeof(Element) / sizeof(Component);
        if (Width(owner, key) != kWidth) GltfJson::Refuse("The accessor of \"{}\" has the wrong type", key);
        const Json& accessor = Accessor(owner, key);
        const std::size_t count = GltfJson::SizeAt(accessor, "count");
        Reserve(count * sizeof(Element));
        std::vector<Element> elements(count);
        Fill(accessor, kWidth, std::span(reinterpret_cast<Component*>(elements.data()), count * kWidth));
        return elements;
    }

    /// Counts memory against the model's limit.
    void Reserve(std::size_t bytes);

private:
    const Json& Accessor(const Json& owner, const char* key) const;
    template <class Component>
    void Fill(const Json& accessor, int width, std::span<Component> out) const;

    const Json& _root;
    std::vector<Bytes> _buffers;
    std::size_t _reserved = 0;
};

}  // namespace Mirrorling
