/*
 * Asks the local engine for one chat completion and reduces every outcome to the reply text or a
 * one-line error. The request is built as JSON, posted, and its transport result and HTTP status
 * are judged before the body is parsed. Building and parsing are separate functions that do no
 * network work.
 */
#include "lib/engine/complete_local.hpp"

#include <nlohmann/json.hpp>

#include "lib/engine/http_client.hpp"

namespace velmora_red_lib {

std::string completion_request_body(std::string_view system, std::string_view user,
                                    const std::optional<std::string>& grammar,
                                    std::optional<std::int64_t> max_tokens) {
  // The ordered variant keeps the keys in the order they are set here, so equal arguments give the
  // same text.
  nlohmann::ordered_json body;
  body["messages"] = nlohmann::ordered_json::array({
      {{"role", "system"}, {"content", system}},
      {{"role", "user"}, {"content", user}},
  });
  body["temperature"] = 0;
  body["max_tokens"] = max_tokens.value_or(default_max_tokens);
  // The reply is parsed as one JSON document, which a streamed answer, arriving in pieces, would
  // not be.
  body["stream"] = false;
  // Left out altogether when not given, rather than sent as null.
  if (grammar) body["grammar"] = *grammar;
  // Compact output, with ill-formed UTF-8 in the prompts replaced by U+FFFD; the library's default
  // handler would throw on it instead.
  return body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// An unlisted code gives the empty text, and the caller then adds no trailing space: 503 reads
// "local model http 503 Service Unavailable", 599 just "local model http 599".
std::string_view reason_phrase(long status) {
  switch (status) {
    case 100: return "Continue";
    case 101: return "Switching Protocols";
    case 200: return "OK";
    case 201: return "Created";
    case 202: return "Accepted";
    case 203: return "Non-Authoritative Information";
    case 204: return "No Content";
    case 205: return "Reset Content";
    case 206: return "Partial Content";
    case 300: return "Multiple Choices";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 304: return "Not Modified";
    case 307: return "Temporary Redirect";
    case 308: return "Permanent Redirect";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 402: return "Payment Required";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 406: return "Not Acceptable";
    case 407: return "Proxy Authentication Required";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 410: return "Gone";
    case 411: return "Length Required";
    case 412: return "Precondition Failed";
    case 413: return "Payload Too Large";
    case 414: return "URI Too Long";
    case 415: return "Unsupported Media Type";
    case 416: return "Range Not Satisfiable";
    case 417: return "Expectation Failed";
    case 421: return "Misdirected Request";
    case 422: return "Unprocessable Entity";
    case 425: return "Too Early";
    case 426: return "Upgrade Required";
    case 428: return "Precondition Required";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 451: return "Unavailable For Legal Reasons";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    case 505: return "HTTP Version Not Supported";
    case 506: return "Variant Also Negotiates";
    case 507: return "Insufficient Storage";
    case 508: return "Loop Detected";
    case 510: return "Not Extended";
    case 511: return "Network Authentication Required";
    default: return "";
  }
}

Result<std::string> read_completion_reply(std::string_view body) {
  nlohmann::json reply;
  try {
    reply = nlohmann::json::parse(body);
  } catch (const nlohmann::json::parse_error& error) {
    // The library's text quotes what it last read, which is the model's answer and may be the
    // document itself: say where it broke off, never what was there.
    return fail("bad model response: the answer is not JSON (it breaks off at byte " + std::to_string(error.byte) + ")");
  } catch (const nlohmann::json::exception&) {
    // Reached by failures other than syntax, such as a number too large for a double (1e999),
    // which the library reports as out of range. Its text is withheld here too.
    return fail(std::string("bad model response: the answer is not JSON"));
  }
  // choices[0].message.content. No choice at all is not "nothing found": the engine said nothing.
  if (!reply.is_object()) return fail(std::string(no_choice_text));
  const auto choices = reply.find("choices");
  // The order matters: the first element is looked at only once `choices` is known to be a
  // non-empty array.
  if (choices == reply.end() || !choices->is_array() || choices->empty() || !(*choices)[0].is_object()) {
    return fail(std::string(no_choice_text));
  }
  const auto& first = (*choices)[0];
  // An answer stopped by the token budget may end inside a name: using it would pass the rest as clean.
  if (const auto finish = first.find("finish_reason"); finish != first.end() && *finish == "length") {
    // Decided before the content is looked at, so a partial text is never returned. A
    // `finish_reason` that is absent, null or anything but "length" lets the reading go on.
    return fail(std::string(cut_off_text));
  }
  const auto message = first.find("message");
  // From here on a choice exists, so a gap counts as an empty reply and not as an error:
  // {"choices":[{"message":{"content":null}}]} succeeds with "".
  if (message == first.end() || !message->is_object()) return std::string();
  const auto content = message->find("content");
  if (content == message->end() || !content->is_string()) return std::string();
  return content->get<std::string>();
}

Result<std::string> complete_local(std::string_view system, std::string_view user,
                                   const std::optional<std::string>& grammar,
                                   std::optional<std::int64_t> max_tokens, std::uint16_t port) {
  // The fields are filled by position, so this list must follow the order of the members of
  // HttpRequest.
  HttpRequest request{true, "/v1/chat/completions", completion_request_body(system, user, grammar, max_tokens),
                      completion_time_limit, port, completion_body_limit};
  auto answer = http_request(request);
  if (!answer) {
    const HttpFailure& failure = answer.error();
    // An oversized body is reported as a bad response, not as an unreachable engine, because the
    // engine did answer. Each kind must return here: one that fell out of the switch would go on
    // to read a value from an answer that holds an error.
    switch (failure.kind) {
      case HttpFailure::Kind::client: return fail(failure.text);
      case HttpFailure::Kind::too_large: return fail("bad model response: " + failure.text);
      case HttpFailure::Kind::transport: return fail("local model unreachable: " + failure.text);
    }
  }
  const long status = answer.value().status;
  // Redirects count as failures too. The message is made from the status alone; the body of such
  // an answer is not quoted.
  if (status < 200 || status > 299) {
    std::string text = "local model http " + std::to_string(status);
    if (const auto reason = reason_phrase(status); !reason.empty()) {
      text += ' ';
      text += reason;
    }
    return fail(std::move(text));
  }
  return read_completion_reply(answer.value().body);
}

}  // namespace velmora_red_lib
