#pragma once
// A blocking HTTP/1.1 client for plain HTTP to the loopback address; one fresh client per request.

#include <chrono>
#include <cstdint>
#include <string>

#include "lib/core/result.hpp"
#include "lib/engine/engine_constants.hpp"

namespace velmora_red_lib {

struct HttpAnswer {
  long status = 0;
  std::string body;
};

struct HttpFailure {
  enum class Kind { client, transport };
  Kind kind;         // client: no client could be made; transport: the request got no answer
  std::string text;  // the client's own description
};

struct HttpRequest {
  bool post = false;               // POST with `body` as application/json, else GET
  std::string path;                // e.g. "/health"
  std::string body;
  std::chrono::milliseconds time_limit{0};  // the whole request: connect, send, receive
  std::uint16_t port = engine_port;
};

/// Sends one request to 127.0.0.1 and answers its status and body. Proxy settings of the
/// environment are ignored: the loopback address is never proxied.
Result<HttpAnswer, HttpFailure> http_request(const HttpRequest& request);

}  // namespace velmora_red_lib
