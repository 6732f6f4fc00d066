/*
 * Rewrites a server's reply in steps until its keys and brackets match a described record.
 * `FormatJson` runs the steps in a fixed order: wrap a bare string, rename keys, wrap a top-level
 * array, fold pair lists. Renaming and folding both work on the tokens of `SplitJson` and copy the
 * ones they don't change, so values keep their text.
 */
#include "framework/web/tes_json.h"

#include <fmt/core.h>

#include <algorithm>
#include <set>

#include "framework/web/json_tokens.h"

namespace Tessaro::Web {
namespace {

using Role = JsonToken::Role;

// The key comes with its quotes, hence the 2 and the skipped first character. "mask." stands for
// "mask1" and "mask_url", but not for "mask", which is too short for the dot.
bool StandsFor(std::string_view serverName, std::string_view quotedKey) {
    if (quotedKey.size() < serverName.size() + 2) return false;
    return std::equal(serverName.begin(), serverName.end(), quotedKey.begin() + 1,
                      [](char wanted, char found) { return wanted == '.' || wanted == found; });
}

// Turns [["a",1],["b",2]] into {"a":1,"b":2}: the inner brackets vanish and the comma within a
// pair becomes a colon. The comma between pairs has the role `Other` and stays.
std::string_view Folded(const JsonToken& token) {
    switch (token.role) {
        case Role::PairListOpen: return "{";
        case Role::PairListClose: return "}";
        case Role::PairComma: return ":";
        case Role::PairOpen:
        case Role::PairClose: return "";
        case Role::Key:
        case Role::Other: break;
    }
    return token.text;
}

}  // namespace

std::string JsonPropertiesAttribute::TryGetAttributeName(const FieldInfo& field) {
    return field.jsonNames.empty() ? std::string() : field.jsonNames.front();
}

namespace TesJson {

// The original text has to be looked at as well, because preparing turns an array into a map, and
// `prepared` alone can't tell the two apart.
bool HasShape(std::string_view text, const Value& prepared, bool ofArray) {
    const std::size_t start = text.find_first_not_of(" \t\r\n");
    const bool isArray = start != std::string_view::npos && text[start] == '[';
    return prepared.IsMap() && isArray == ofArray;
}

std::string FormatJson(std::string_view text, const TypeInfo* type) {
    if (!type) return std::string(text);
    std::string json = FixOneFieldJson(text, *type);
    for (const FieldInfo* field : GetFieldsRecursively(*type)) {
        // Each pass covers the whole text, so a server name applies to matching keys at any depth
        // and not just within the field's own record.
        if (!field->jsonNames.empty()) json = ReplaceFieldByName(json, *field);
    }
    // Wrapping comes before folding. The other way round, a top-level list of pairs would already
    // be an object and would not get its "list" key.
    return FormatIfArrayInArray(FormatIfJsonArray(json));
}

std::string FixOneFieldJson(std::string_view text, const TypeInfo& type) {
    const auto fields = type.AllFields();
    if (fields.size() != 1 || !(text.starts_with('"') || text.ends_with('"'))) return std::string(text);
    // For a record whose one field is `url`, the reply "x" becomes {"url":"x"}.
    return fmt::format("{{\"{}\":{}}}", fields.front()->name, text);
}

std::vector<const FieldInfo*> GetFieldsRecursively(const TypeInfo& type) {
    std::vector<const FieldInfo*> fields = type.AllFields();
    std::set<const TypeInfo*> entered{&type};
    // Goes by index because the loop appends to the vector it walks, which can invalidate
    // iterators. `entered` makes it end for records that contain themselves.
    for (std::size_t next = 0; next < fields.size(); ++next) {
        if (IsSimple(*fields[next])) continue;
        const TypeInfo& record = fields[next]->codec->record();
        if (entered.insert(&record).second) std::ranges::copy(record.AllFields(), std::back_inserter(fields));
    }
    return fields;
}

// `record` is null for a codec with no record behind it, so this must be asked before `record` is
// called.
bool IsSimple(const FieldInfo& field) {
    return field.codec->record == nullptr;
}

std::string ReplaceFieldByName(std::string_view text, const FieldInfo& field) {
    const std::string quotedName = '"' + field.name + '"';
    std::string result;
    for (const JsonToken& token : SplitJson(text)) {
        const auto standsForToken = [&](const std::string& name) { return StandsFor(name, token.text); };
        const bool renamed = token.role == Role::Key && std::ranges::any_of(field.jsonNames, standsForToken);
        result.append(token.space).append(renamed ? quotedName : token.text);
    }
    return result;
}

std::string FormatIfJsonArray(std::string_view text) {
    return text.starts_with('[') ? fmt::format("{{ \"list\": {}}}", text) : std::string(text);
}

std::string FormatIfArrayInArray(std::string_view text) {
    std::string result;
    Role previous = Role::Other;
    for (const JsonToken& token : SplitJson(text)) {
        // White space next to the folded outer brackets is dropped whole, so [ ["a", 1] ] becomes
        // {"a": 1}. Elsewhere only line breaks go, and those inside a string token are not
        // touched.
        if (previous != Role::PairListOpen && token.role != Role::PairListClose) {
            std::ranges::copy_if(token.space, std::back_inserter(result),
                                 [](char c) { return c != '\r' && c != '\n'; });
        }
        result += Folded(token);
        previous = token.role;
    }
    return result;
}

}  // namespace TesJson
}  // namespace Tessaro::Web
