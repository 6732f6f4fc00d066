#pragma once

#include <string>
#include <string_view>

#include "core/object.h"
#include "core/value.h"

/// JSON text to and from values, and to and from records and assets by the names of their described fields. Present
/// keys set their fields, absent keys leave them, unknown keys are ignored. Malformed or wrongly typed text throws a
/// `DataError` that begins with `source` and never quotes the text, which may hold a secret.
namespace Mirrorling::Json {

Value Parse(std::string_view text, std::string_view source = "JSON");
std::string Write(const Value& value, bool pretty = false);

/// Changes nothing when it throws.
void Overwrite(Object& object, std::string_view text);
std::string WriteObject(const Object& object, bool pretty = false);

template <class Record>
Record Read(std::string_view text, std::string_view source = "JSON") {
    Record record{};
    Reader reader;
    Coding<Record>::Read(record, Parse(text, source), reader);
    return record;
}

template <class Record>
std::string WriteRecord(const Record& record, bool pretty = false) {
    return Write(Coding<Record>::Write(record), pretty);
}

}  // namespace Mirrorling::Json
