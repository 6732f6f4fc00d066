#pragma once

#include <memory>
#include <string>

#include "core/ref.h"
#include "core/type.h"

namespace Mirrorling {

/// The base of scene objects, components and data assets. The running app owns their memory; everybody else keeps a
/// `Ref`.
class Object : public Owner {
public:
    virtual const std::string& Name() const { return _name; }
    virtual void SetName(std::string name) { _name = std::move(name); }
    const TypeInfo& GetType() const { return *_type; }

    /// Destroys the object before returning. Prefer `Destroy`, which is safe in the middle of any walk.
    virtual void DestroyNow();

protected:
    /// The last step, while handles still reach the object.
    virtual void OnDestroy() {}
    /// Runs on a copy once its described fields are in place, for state that isn't described.
    virtual void OnCopied(const Object& /*original*/) {}

    /// Turns every handle empty. The memory goes at the end of the frame, or when the last member coroutine ends.
    void MarkDestroyed();

private:
    friend class ObjectStore;
    friend void CopyFields(Object& copy, const Object& original, const Remap& remap);

    const TypeInfo* _type = nullptr;
    std::string _name;
    bool _ending = false;
};

/// Shared state that lives outside the scenes: channels, settings, meshes, textures. One that comes from content lives
/// for the app run; one made at run time lives as long as a `Ref` holds it.
class DataAsset : public Object {
public:
    /// Runs once, when the asset and everything it refers to have their fields.
    virtual void OnEnable() {}
};

/// Destroys the object at the end of the frame. Null is allowed.
void Destroy(Object* object);

/// Copies the described fields, pointing references to remapped objects at their counterparts.
void CopyFields(Object& copy, const Object& original, const Remap& remap);

/// A new object with default fields, none of whose steps has run. Throws for an abstract type.
Ref<Object> CreateBlank(const TypeInfo& type);

namespace Detail {
void Adopt(std::unique_ptr<Object> object, const TypeInfo& type);
Ref<DataAsset> CloneAsset(const DataAsset& original);
}  // namespace Detail

/// Makes a data asset at run time.
template <std::derived_from<DataAsset> T, class... Args>
Ref<T> Create(Args&&... args) {
    auto asset = std::make_unique<T>(std::forward<Args>(args)...);
    Ref<T> handle = asset.get();
    Detail::Adopt(std::move(asset), TypeOf<T>());
    static_cast<DataAsset&>(*handle).OnEnable();
    return handle;
}

/// A new asset of the same class, name and field values. Assets that the fields refer to are shared, not copied.
template <std::derived_from<DataAsset> T>
Ref<T> Clone(const T& original) {
    return Detail::CloneAsset(original).template As<T>();
}

}  // namespace Mirrorling
