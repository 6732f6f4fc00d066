/*
 * Looks up described types by name and moves their fields between objects, values and copies.
 * Registration only stores functions; the descriptions are built when `All` or `TypeOf` first asks
 * for them. Reading, writing and copying walk the chain of bases, turning `self` into the address
 * of each base on the way, and leave each field's value to its codec. Plain fields are reached by
 * offset, properties through a scratch value that the getter fills and the setter takes.
 */
#include "core/type.h"

#include <cxxabi.h>
#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

#include "core/text.h"

namespace Mirrorling {
namespace {

std::vector<const TypeInfo& (*)()>& Registered() {
    // Local to the function, so that it exists whenever a registration in another source file runs
    // during static initialization, whose order across files isn't fixed.
    static std::vector<const TypeInfo& (*)()> types;
    return types;
}

std::string_view LastSegment(std::string_view name, char separator) {
    // Without a separator `rfind` gives `npos`, and adding 1 wraps to 0, so the whole name is
    // returned.
    return name.substr(name.rfind(separator) + 1);
}

void* Address(const FieldInfo& field, const void* self) {
    return static_cast<char*>(const_cast<void*>(self)) + field.offset;
}

std::shared_ptr<void> PropertyValue(const FieldInfo& field, const void* self) {
    auto value = field.codec->create();
    if (self) field.get(self, value.get());
    return value;
}

void ReadField(const FieldInfo& field, void* self, const Value& value, Reader& reader) {
    if (self && !field.set) return field.codec->read(Address(field, self), value, reader);
    // Serves two cases: a property, and a check without an object. A property's scratch starts
    // from its current value, so a record that names only some fields keeps the others. The setter
    // runs only after the read succeeded.
    const auto scratch = PropertyValue(field, self);
    field.codec->read(scratch.get(), value, reader);
    if (self) field.set(self, scratch.get());
}

}  // namespace

std::string ReadableTypeName(const char* mangledName) {
    // The demangler allocates with `malloc`, so the text must go back through `free`. It gives
    // null on failure, and then the mangled name is used.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangledName, nullptr, nullptr, nullptr), &std::free);
    std::string name = demangled ? demangled.get() : mangledName;
    for (const char* hidden : {"(anonymous namespace)::", "Mirrorling::"}) name = ReplaceAll(name, hidden, "");
    return ReplaceAll(name, "::", ".");
}

Object* Reader::Resolve(const Value& reference, const Accepts&, std::string_view) {
    reference.Refuse("only content can refer to objects");
}

int Detail::ReadEnumerator(const Value& name, std::string_view spelling) {
    // Dropping hyphens and ignoring case lets "ease-in" match `EaseIn`.
    const std::string wanted = ReplaceAll(name.AsText(), "-", "");
    const std::size_t start = spelling.find('<') + 1;
    std::vector<std::string> known;
    int number = 0;
    for (const std::string& spelled : Split(spelling.substr(start, spelling.rfind('>') - start), ", ")) {
        // A number without a name is spelled as a cast.
        const std::string_view enumerator = LastSegment(spelled, ':');
        if (enumerator.find(')') == std::string_view::npos && std::isalpha(enumerator.front())) {
            if (EqualsIgnoringCase(enumerator, wanted)) return number;
            known.emplace_back(enumerator);
        }
        // Counts unnamed numbers too, because the position in the list is the result: in "<E::A,
        // (E)1, E::C>", "c" gives 2.
        ++number;
    }
    name.Refuse(fmt::format("expected one of {}", Join(known, ", ")));
}

Value Detail::WriteFloat(float number) {
    // Through its shortest spelling, so that 0.1f is written as 0.1.
    return ParseNumber(fmt::format("{}", number)).value_or(number);
}

bool Detail::RegisterType(const TypeInfo& (*describe)()) {
    Registered().push_back(describe);
    return true;
}

std::vector<const TypeInfo*> TypeInfo::All() {
    std::vector<const TypeInfo*> types;
    for (const auto describe : Registered()) types.push_back(&describe());
    return types;
}

const TypeInfo* TypeInfo::Find(std::string_view name) {
    // Built on the first call and kept, so a type registered after that is not found. The keys are
    // views into the `fullName` of descriptions that live in statics.
    static const auto byShortName = [] {
        std::unordered_multimap<std::string_view, const TypeInfo*> index;
        for (const TypeInfo* type : All()) index.emplace(LastSegment(type->fullName, '.'), type);
        return index;
    }();
    std::vector<const TypeInfo*> matches;
    for (auto [entry, end] = byShortName.equal_range(LastSegment(name, '.')); entry != end; ++entry) {
        // An exact full name wins at once. With types "A.B" and "X.A.B", asking for "A.B" gives
        // the first, while "B" matches both and throws.
        if (entry->second->fullName == name) return entry->second;
        if (entry->second->IsNamed(name)) matches.push_back(entry->second);
    }
    if (matches.size() > 1) {
        throw std::invalid_argument(
            fmt::format("{} may be {} or {}", name, matches[0]->fullName, matches[1]->fullName));
    }
    return matches.empty() ? nullptr : matches.front();
}

bool TypeInfo::IsNamed(std::string_view name) const {
    // The character before the match must be a dot, so "Asset" doesn't name "GltfAsset".
    return fullName.ends_with(name) &&
           (fullName.size() == name.size() || fullName[fullName.size() - name.size() - 1] == '.');
}

bool TypeInfo::IsOrExtends(std::string_view name) const {
    return IsNamed(name) || (base && base->IsOrExtends(name));
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    auto all = base ? base->AllFields() : std::vector<const FieldInfo*>();
    for (const FieldInfo& field : fields) all.push_back(&field);
    return all;
}

Member<FieldInfo> TypeInfo::FindField(void* self, std::string_view name) const {
    for (const FieldInfo& field : fields) {
        if (field.name == name) return {&field, self};
    }
    // A type's own field hides one of the same name in a base. Offsets count from the base's
    // address, hence `toBase`, which leaves a null `self` null.
    return base ? base->FindField(toBase(self), name) : Member<FieldInfo>();
}

std::vector<Member<MethodInfo>> TypeInfo::FindMethods(void* self, std::string_view name) const {
    std::vector<Member<MethodInfo>> found;
    // Collects all overloads, those of the most derived type first, each with the `self` that its
    // `call` expects.
    for (const TypeInfo* type = this; type; type = type->base) {
        for (const MethodInfo& method : type->methods) {
            if (method.name == name) found.push_back({&method, self});
        }
        if (type->base) self = type->toBase(self);
    }
    return found;
}

void TypeInfo::Read(void* self, const Value& values, Reader& reader) const {
    // Null leaves the fields as they are.
    if (values.IsNull()) return;
    if (!values.IsMap()) values.Refuse(fmt::format("expected the fields of a {}", fullName));
    for (std::size_t i = 0; i < values.Keys().size(); ++i) {
        const std::string& key = values.Keys()[i];
        const Value& value = values.Items()[i];
        const auto field = FindField(self, key);
        // Content is strict, so that a misspelled field is reported; other data may hold keys that
        // the type doesn't know.
        if (!field.info) {
            // Keys that begin with '@' are the content format's own.
            if (reader.IsContent() && !key.starts_with('@')) {
                value.Refuse(fmt::format("{} has no field '{}'", fullName, key));
            }
            continue;
        }
        try {
            ReadField(*field.info, field.self, value, reader);
        } catch (const DataError& error) {
            // A value with a line already says where it is. Without one, each enclosing record
            // adds its key on the way out, so the innermost key comes first.
            if (value.place.line > 0) throw;
            throw DataError({}, fmt::format("{} (in \"{}\")", error.what(), key));
        }
    }
}

Value TypeInfo::Write(const void* self) const {
    Value values = base ? base->Write(toBase(const_cast<void*>(self))) : Value::Map();
    for (const FieldInfo& field : fields) {
        if (!field.codec->write) continue;
        // The scratch value of a property lives until the end of this full expression, long enough
        // for `write` to use its address.
        values.Set(field.name, field.codec->write(field.get ? PropertyValue(field, self).get() : Address(field, self)));
    }
    return values;
}

void TypeInfo::Copy(void* target, const void* source, const Remap& remap) const {
    if (base) base->Copy(toBase(target), toBase(const_cast<void*>(source)), remap);
    for (const FieldInfo& field : fields) {
        if (field.set) {
            // The setter gets a remapped copy in a box of its own, never the value read from the
            // source.
            field.set(target, Boxed{field.codec, PropertyValue(field, source)}.Copy(remap).data.get());
        } else {
            field.codec->copy(Address(field, target), Address(field, source), remap);
        }
    }
}

Boxed Boxed::Read(const Codec& codec, const Value& value, Reader& reader) {
    Boxed boxed{&codec, codec.create()};
    codec.read(boxed.data.get(), value, reader);
    return boxed;
}

Boxed Boxed::Copy(const Remap& remap) const {
    // Makes a new value; merely assigning a `Boxed` shares the data.
    Boxed copy{codec, codec->create()};
    codec->copy(copy.data.get(), data.get(), remap);
    return copy;
}

}  // namespace Mirrorling
