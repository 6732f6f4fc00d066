#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/json.h"
#include "framework/namespaces.h"

namespace Tessaro::Web {

/// The record into which a reply is read whose top level is an array.
template <class T>
struct JsonArray {
    static void Describe(Type<JsonArray>& type) { type.Field("list", &JsonArray::list); }

    std::vector<T> list;
};

/// A field gets its server name where it is described: `type.Field("mask", &Urls::mask).JsonName("mask.")`. The name
/// stands for every key that begins with it, and a "." in it for any character.
namespace JsonPropertiesAttribute {
/// Empty for a field that has no server name.
std::string TryGetAttributeName(const FieldInfo& field);
}  // namespace JsonPropertiesAttribute

/// Rewrites a server's reply so that the field-name reader can fill a record from it. Only keys and brackets change;
/// values pass through untouched. It never fails: malformed text is left for the reader to refuse.
namespace TesJson {

/// All the steps below, in order. Without a type the text is left as it is.
std::string FormatJson(std::string_view text, const TypeInfo* type);
inline std::string FormatJsonText(std::string_view text, const TypeInfo* type) {
    return FormatJson(text, type);
}

template <class Record>
std::string FormatJsonText(std::string_view text) {
    return FormatJson(text, &TypeOf<Record>());
}

/// Prepares a reply and reads it. Throws `DataError` when the reader refuses it.
template <class Record>
Record Read(std::string_view text) {
    return Json::Read<Record>(FormatJsonText<Record>(text), "The server's reply");
}

template <class T>
struct IsJsonArray : std::false_type {};
template <class T>
struct IsJsonArray<JsonArray<T>> : std::true_type {};

/// Whether a reply, as it came and as prepared, has the shape of its record: an array for a `JsonArray`, and an object
/// (or a bare string, for a record of one field) for any other.
bool HasShape(std::string_view text, const Value& prepared, bool ofArray);

/// Prepares a reply and reads it, or nothing when it can't be read: no JSON at all (a gateway's page, an empty body),
/// `null`, or not the record's shape (`{}` where an array is due). Such a reply is one more way for a request to fail,
/// and its caller takes it as it takes a failed request.
template <class Record>
std::optional<Record> TryRead(std::string_view text) {
    try {
        const Value prepared = Json::Parse(FormatJsonText<Record>(text), "The server's reply");
        if (!HasShape(text, prepared, IsJsonArray<Record>::value)) return std::nullopt;
        Record record{};
        Reader reader;
        Coding<Record>::Read(record, prepared, reader);
        return record;
    } catch (const DataError&) {
        return std::nullopt;
    }
}

/// Wraps a bare string into an object, for a record of one field.
std::string FixOneFieldJson(std::string_view text, const TypeInfo& type);
/// Breadth first, through records and lists of records; each record type is entered once.
std::vector<const FieldInfo*> GetFieldsRecursively(const TypeInfo& type);
/// Whether the walk ends at this field.
bool IsSimple(const FieldInfo& field);
/// Gives the field's own name to the keys that its server names stand for, the first elements of pairs included.
std::string ReplaceFieldByName(std::string_view text, const FieldInfo& field);
/// Wraps a top-level array into the object of a `JsonArray`.
std::string FormatIfJsonArray(std::string_view text);
/// Folds every array of [text, value] pairs into an object, and drops the line breaks.
std::string FormatIfArrayInArray(std::string_view text);

}  // namespace TesJson
}  // namespace Tessaro::Web
