// The push service, and the backend's binding of its devices to accounts.
#include "services/push.h"

#include <nlohmann/json.hpp>

#include "base/crypto.h"
#include "router.h"
#include "services/services.h"
#include "services/users.h"

namespace Sandbox {
namespace {

// A client that sends a token known here keeps it; an empty body or an unknown token gets a new
// one. The state holds only the token's hash, so the client has to remember the token itself.
Reply Register(World& world, const Request& request) {
    std::string token = request.body.empty() ? "" : request.Object().value("token", "");
    if (!world.state.devices.contains(Sha256(token))) {
        token = RandomHex(24);
        // The device starts with no account, and Push passes it over until BindDevice names one.
        world.state.devices[Sha256(token)] = {};
    }
    return JsonReply({{"token", token}});
}

Reply TakeMessages(World& world, const Request& request) {
    const auto device = world.state.devices.find(Sha256(request.Bearer()));
    if (device == world.state.devices.end()) throw Refusal(401, "Unknown registration token");
    Json messages = Json::array();
    // Taking the inbox out leaves an empty one behind, so each message is handed out once.
    for (const PushMessage& message : std::exchange(device->second.inbox, {})) {
        Json& entry = messages.emplace_back(Json::object());
        // A message may have data, a notification or both, and an empty half is left out of the
        // entry.
        if (!message.data.empty()) entry["data"] = message.data;
        if (!message.title.empty() || !message.body.empty()) {
            entry["notification"] = {{"title", message.title}, {"body", message.body}};
        }
    }
    return JsonReply({{"messages", messages}});
}

Reply BindDevice(World& world, const Request& request) {
    const Account& account = Authenticate(world, request);
    // A device has one account at a time: binding it again moves it to the new one, while messages
    // already in its inbox stay.
    Find(world.state.devices, Sha256(request.Query("firebase_id"))).accountId = account.id;
    return EmptyObjectReply();
}

}  // namespace

void Push(World& world, const std::string& accountId, const PushMessage& message) {
    // Only devices bound at this moment get the message; one that is bound later does not receive
    // it afterwards.
    for (auto& [hash, device] : world.state.devices) {
        if (device.accountId == accountId) device.inbox.push_back(message);
    }
}

void AddPushRoutes(Router& router) {
    router.Post("/push/register", Register);
    router.Get("/push/messages", TakeMessages);
    router.Add("PUT", "/v1/bind_device", BindDevice);
}

}  // namespace Sandbox
