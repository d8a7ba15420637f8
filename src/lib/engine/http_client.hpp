#pragma once
// A blocking HTTP/1.1 client for plain HTTP to the loopback address; one fresh client per request.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include "lib/core/result.hpp"
#include "lib/engine/engine_constants.hpp"

namespace velmora_red_lib {

/// An answer. The body of a status outside 200–299 is never read: `body` is then empty.
struct HttpAnswer {
  long status = 0;
  std::string body;
};

struct HttpFailure {
  // client: no client could be made; transport: the request got no answer;
  // too_large: a 2xx body passed the request's `max_body`, or memory ran out holding it
  enum class Kind { client, transport, too_large };
  Kind kind;
  std::string text;           // the client's own description, or what was too large
  std::size_t received = 0;   // body bytes held when reading stopped
};

struct HttpRequest {
  bool post = false;               // POST with `body` as application/json, else GET
  std::string path;                // e.g. "/health"
  std::string body;
  std::chrono::milliseconds time_limit{0};  // the whole request: connect, send, receive
  std::uint16_t port = engine_port;
  std::size_t max_body = 64 * 1024;  // a 2xx body longer than this fails as too_large
};

/// Sends one request to 127.0.0.1 and answers its status and body. Proxy settings of the
/// environment are ignored: the loopback address is never proxied. Reading stops as soon as
/// the status is known to be outside 200–299, and when a 2xx body passes `max_body`, so a
/// server that never ends its answer costs neither the time limit nor unbounded memory.
Result<HttpAnswer, HttpFailure> http_request(const HttpRequest& request);

}  // namespace velmora_red_lib
