#pragma once
// How every answer from the app's own scheme is made: a status, a body, its type, and the headers
// every response carries (the content-security policy, no type sniffing).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <webkit2/webkit2.h>

namespace velmora_red_lib::platform {

enum class Caching { allowed, none };

/// Finishes `request` with `body` (`length` bytes, or -1 when unknown). Takes no reference of `body`'s own.
void respond(WebKitURISchemeRequest* request, guint status, const char* reason, GInputStream* body, gint64 length,
             std::string_view mime, Caching caching);

/// The same with a body held in memory.
void respond(WebKitURISchemeRequest* request, guint status, const char* reason, std::string body,
             std::string_view mime, Caching caching);

/// The body of a posted request, read whole; none when it runs past `max_bytes`. WebKit hands the
/// body over already held in memory, so reading it does not wait on anything. Takes no reference.
std::optional<std::vector<std::uint8_t>> read_request_body(GInputStream* body, std::size_t max_bytes);

}  // namespace velmora_red_lib::platform
