/*
 * Keeps two kinds of record: files of JSON lines on disk, one per topic, and a bounded queue of
 * recent requests in memory. Append and Entries work on the files, the request methods on the
 * queue, and one mutex guards both. Entries are turned into text when they come in and parsed
 * again when somebody asks for them.
 */
#include "journal.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace Sandbox {
namespace {

constexpr size_t RequestsKept = 20'000;
constexpr size_t BodyBytesKept = 16 * 1024;

std::string Line(const Json& entry) {
    // An indent of -1 leaves out line breaks, so an entry takes exactly one line. Invalid UTF-8 is
    // replaced instead of throwing, as the cut at BodyBytesKept can split a character.
    return entry.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

void Journal::Append(const std::string& topic, const Json& entry) {
    const std::lock_guard lock(_mutex);
    create_directories(_folder);
    std::ofstream file(_folder / (topic + ".jsonl"), std::ios::app);
    // The flush makes a failed write show in the stream's state here, before the file is closed.
    if (!(file << Line(entry) << std::endl)) throw std::runtime_error("Cannot write the journal " + topic);
}

Json Journal::Entries(const std::string& topic) const {
    const auto path = Below(_folder, topic + ".jsonl");
    if (!path) throw Refusal(404, "No such journal");
    const std::lock_guard lock(_mutex);
    Json entries = Json::array();
    // A topic without a file gives an empty array, as the first getline fails.
    std::ifstream file(*path);
    for (std::string line; std::getline(file, line);) {
        // A run that was killed may have left half a line.
        if (Json entry = Json::parse(line, nullptr, false); entry.is_object()) entries.push_back(std::move(entry));
    }
    return entries;
}

void Journal::NoteRequest(const Request& request, const Reply& reply) {
    Json formFields = Json::array();
    for (const FormPart& part : request.parts) formFields.push_back(part.name);
    // Built before the lock is taken, so that long bodies don't hold up other threads.
    std::string line = Line({{"method", request.method},
                             {"target", request.target},
                             {"headers", std::map<std::string, std::string>(request.headers)},
                             {"body", request.body.substr(0, BodyBytesKept)},
                             {"formFields", formFields},
                             {"status", reply.status},
                             {"reply", reply.body.substr(0, BodyBytesKept)}});
    const std::lock_guard lock(_mutex);
    _requests.push_back(std::move(line));
    if (_requests.size() > RequestsKept) _requests.pop_front();
}

Json Journal::Requests() const {
    const std::lock_guard lock(_mutex);
    Json requests = Json::array();
    for (const std::string& line : _requests) requests.push_back(Json::parse(line));
    return requests;
}

void Journal::ForgetRequests() {
    const std::lock_guard lock(_mutex);
    _requests.clear();
}

}  // namespace Sandbox
