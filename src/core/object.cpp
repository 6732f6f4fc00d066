/*
 * Creates, copies and ends objects, leaving their memory to the current ObjectStore. An ending
 * object runs OnDestroy, then is marked destroyed and buried, and a later sweep frees it.
 */
#include "core/object.h"

#include "core/log.h"
#include "core/object_store.h"

namespace Mirrorling {

void Object::DestroyNow() {
    // The flag is set before OnDestroy runs, so a nested call from there returns at once.
    if (std::exchange(_ending, true)) return;
    Log::Guard([this] { OnDestroy(); });
    MarkDestroyed();
}

void Object::MarkDestroyed() {
    // Buries an object once only; a second entry would dangle after the first was freed.
    if (!std::exchange(GetAnchor()->destroyed, true)) ObjectStore::Current().Bury(*this);
}

void Destroy(Object* object) {
    if (object) ObjectStore::Current().DestroyLater(*object);
}

void CopyFields(Object& copy, const Object& original, const Remap& remap) {
    // Casting to void* yields the address of the complete object, whatever the position of its
    // Object base.
    original.GetType().Copy(dynamic_cast<void*>(&copy), dynamic_cast<const void*>(&original), remap);
    copy.OnCopied(original);
}

Ref<Object> CreateBlank(const TypeInfo& type) {
    if (!type.create) throw std::logic_error(fmt::format("A {} cannot be created", type.fullName));
    std::unique_ptr<Object> object(type.create());
    Ref<Object> handle = object.get();
    Detail::Adopt(std::move(object), type);
    return handle;
}

void Detail::Adopt(std::unique_ptr<Object> object, const TypeInfo& type) {
    ObjectStore::Current().Adopt(std::move(object), type);
}

Ref<DataAsset> Detail::CloneAsset(const DataAsset& original) {
    Ref<DataAsset> copy = CreateBlank(original.GetType()).As<DataAsset>();
    copy->SetName(original.Name());
    CopyFields(*copy, original, {});
    copy->OnEnable();
    return copy;
}

}  // namespace Mirrorling
