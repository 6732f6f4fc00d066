#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/namespaces.h"

namespace Mirrorling {

/// Percent-encodes a path segment or a query value; ordinary ids pass unchanged. Refuses "." and "..", which would
/// change the path however they are written.
std::optional<std::string> EncodeUrlComponent(std::string_view text);

/// Leaves a malformed escape as it stands.
std::string DecodeUrlComponent(std::string_view text);

/// The URL without its query and fragment: the form in which a signed URL may be logged.
std::string WithoutQuery(std::string_view url);

/// A link to hand over to another app. A "mailto:" link keeps only its one address and its first subject and body, so
/// that it can't have the mail program attach a file or write to anybody else; one whose address is not a plain
/// address is refused. Any other link passes as it stands.
std::optional<std::string> LinkToOpen(std::string_view url);

}  // namespace Mirrorling
