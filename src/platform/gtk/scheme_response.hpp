#pragma once
// How every answer from the app's own scheme is made: a status, a body, its type, and the headers
// every response carries (the content-security policy, no type sniffing).

#include <string>
#include <string_view>

#include <webkit2/webkit2.h>

namespace velmora_red_lib::platform {

enum class Caching { allowed, none };

/// Finishes `request` with `body` (`length` bytes, or -1 when unknown). Takes no reference of `body`'s own.
void respond(WebKitURISchemeRequest* request, guint status, const char* reason, GInputStream* body, gint64 length,
             std::string_view mime, Caching caching);

/// The same with a body held in memory.
void respond(WebKitURISchemeRequest* request, guint status, const char* reason, std::string body,
             std::string_view mime, Caching caching);

}  // namespace velmora_red_lib::platform
