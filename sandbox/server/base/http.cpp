/*
 * Holds the helpers that read a request and build a reply, apart from the network code. Request
 * picks the query, token or JSON body out of its stored text when asked, while Object and
 * FileReply throw a Refusal with the status to send. Form text is split first and percent-decoded
 * afterwards, so encoded separators stay part of the values.
 */
#include "base/http.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

namespace Sandbox {

std::string Fields::Get(const std::string& name) const {
    const auto found = find(name);
    return found == end() ? "" : found->second;
}

std::string Request::RawPath() const {
    // Without a query, find gives npos and substr keeps the whole target.
    return target.substr(0, target.find('?'));
}

std::string Request::Query(const std::string& name) const {
    const size_t mark = target.find('?');
    return mark == std::string::npos ? "" : ParseForm(target.substr(mark + 1)).Get(name);
}

std::string Request::Bearer() const {
    constexpr std::string_view scheme = "Bearer ";
    const std::string header = headers.Get("authorization");
    return header.starts_with(scheme) ? header.substr(scheme.size()) : "";
}

Json Request::Object() const {
    // With exceptions off, bad JSON gives a discarded value, which is no object, so both cases
    // meet the same refusal.
    Json value = Json::parse(body, nullptr, false);
    if (!value.is_object()) throw Refusal(400, "The body must be a JSON object");
    return value;
}

Reply JsonReply(const Json& value, int status) {
    // Bytes that are not valid UTF-8 are replaced; the default handler would throw.
    return {.status = status, .body = value.dump(-1, ' ', false, Json::error_handler_t::replace)};
}

Reply EmptyObjectReply() {
    return {.body = "{}"};
}

Reply FileReply(const Path& file) {
    static const Fields types = {{".json", "application/json"}, {".gltf", "model/gltf+json"},
                                 {".glb", "model/gltf-binary"}, {".png", "image/png"},
                                 {".jpg", "image/jpeg"},        {".ktx2", "image/ktx2"},
                                 {".mp4", "video/mp4"},         {".zip", "application/zip"}};
    std::error_code unreadable;
    if (!is_regular_file(file, unreadable)) throw Refusal(404, "No such file");
    const std::string type = types.Get(file.extension());
    return {.contentType = type.empty() ? "application/octet-stream" : type, .file = file};
}

std::string PercentDecode(std::string_view text) {
    std::string decoded;
    for (size_t i = 0; i < text.size(); ++i) {
        const char* digits = text.data() + i + 1;
        unsigned char byte = 0;
        // %41 becomes A. A cut-off or non-hexadecimal escape such as %4 or %zz is kept as it
        // stands.
        if (text[i] == '%' && i + 2 < text.size() && std::from_chars(digits, digits + 2, byte, 16).ptr == digits + 2) {
            decoded += char(byte);
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

Fields ParseForm(std::string_view text) {
    Fields fields;
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find('&', start), text.size());
        std::string pair(text.substr(start, end - start));
        // Done before decoding, so a+b%2Bc reads as a b+c.
        std::ranges::replace(pair, '+', ' ');
        if (const size_t equals = pair.find('='); equals != std::string::npos) {
            // A repeated name keeps its last value; a pair without = is dropped.
            fields[PercentDecode(pair.substr(0, equals))] = PercentDecode(pair.substr(equals + 1));
        }
        start = end + 1;
    }
    return fields;
}

}  // namespace Sandbox
