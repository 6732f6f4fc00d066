/*
 * Writes the stored name, email and feedback as a JSON body and sends it to the feedback endpoint
 * with the caller's headers.
 */
#include "backend/account/feedback.h"

#include "backend/endpoint.h"
#include "core/json.h"
#include "core/settings.h"

namespace Messaging {

using namespace Mirrorling;

Task<WebRequest> Feedback::Send(std::string_view serverUrl, HeaderList header) const {
    const Value body = Value::Map({{"name", name}, {"email", email}, {"feedback", feedback}});
    return Vorn::Endpoint(serverUrl, "/v1/feedback").SendJson(Json::Write(body), std::move(header));
}

std::string Feedback::PlaceholderEmail(std::string_view userId) {
    // The domain comes from the settings at the time of the call; the id goes in front unchanged.
    return std::string(userId) + "@" + Settings::Current().Text("feedback.emailDomain");
}

}  // namespace Messaging
