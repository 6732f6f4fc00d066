#pragma once

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/files.h"

namespace Sandbox {

using Json = nlohmann::ordered_json;

/// Texts by name. A name that is not there reads as the empty text.
struct Fields : std::map<std::string, std::string> {
    using map::map;
    std::string Get(const std::string& name) const;
};

struct FormPart {
    std::string name;
    std::string content;
};

struct Request {
    std::string method;
    std::string target;  // path and query, as sent
    Fields headers;      // by lower-case name
    std::string body;
    std::vector<FormPart> parts;  // of a multipart form, in order
    std::string argument;         // the decoded end of the path, where the route leaves it open

    std::string RawPath() const;
    std::string Query(const std::string& name) const;
    /// The token of the Authorization header, or the empty text.
    std::string Bearer() const;
    /// The body as a JSON object; any other body is refused.
    Json Object() const;
};

struct Reply {
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
    Path file;  // sent in place of the body when set
    Fields headers;
    bool cutShort = false;  // the connection closes halfway through
};

/// Ends a request with an error status.
struct Refusal : std::runtime_error {
    Refusal(int status, const std::string& reason) : std::runtime_error(reason), status(status) {}
    int status;
};

Reply JsonReply(const Json& value, int status = 200);
Reply EmptyObjectReply();
/// Refuses with 404 when there is no such file.
Reply FileReply(const Path& file);

std::string PercentDecode(std::string_view text);
Fields ParseForm(std::string_view text);

}  // namespace Sandbox
