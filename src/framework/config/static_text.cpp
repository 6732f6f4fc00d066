#include "framework/config/static_text.h"

#include <map>

namespace Mirrorling {
namespace {

using Fields = std::map<std::string_view, StaticText::Getter>;

std::map<std::string_view, Fields>& Types() {
    static std::map<std::string_view, Fields> types;
    return types;
}

}  // namespace

StaticText::StaticText(const char* type, const char* field, Getter getter) {
    Types()[type][field] = getter;
}

std::optional<std::string> StaticText::Find(std::string_view type, std::string_view field) {
    const auto fields = Types().find(type);
    if (fields == Types().end()) return std::nullopt;
    const auto getter = fields->second.find(field);
    return getter == fields->second.end() ? std::string() : getter->second();
}

}  // namespace Mirrorling
