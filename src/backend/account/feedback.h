#pragma once

#include <string>

#include "backend/namespaces.h"
#include "framework/web/requests.h"

namespace Messaging {

/// A short message that is filed with the backend: a user's feedback, or a request for an export.
struct Feedback {
    /// Gives the finished request, successful or not.
    Mirrorling::Task<Tessaro::Web::WebRequest> Send(std::string_view serverUrl, Tessaro::Web::HeaderList header) const;

    /// The address under which to file the message of a user who has given none.
    static std::string PlaceholderEmail(std::string_view userId);

    std::string name;  ///< What kind of message it is.
    std::string email;
    std::string feedback;
};

}  // namespace Messaging
