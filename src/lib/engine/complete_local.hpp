#pragma once
// One chat completion against the local engine.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "lib/core/result.hpp"
#include "lib/engine/engine_constants.hpp"

namespace velmora_red_lib {

inline constexpr std::int64_t default_max_tokens = 400;
inline constexpr std::chrono::milliseconds completion_time_limit{120'000};
/// Far above any answer of a few thousand tokens; an engine that sends more is not answering.
inline constexpr std::size_t completion_body_limit = std::size_t{4} << 20;

inline constexpr std::string_view cut_off_text = "bad model response: the answer was cut off at the token limit";
inline constexpr std::string_view no_choice_text = "bad model response: the answer holds no choices";

/// The JSON text posted to the engine: `grammar` present whenever given (an empty one included),
/// `max_tokens` the budget unchanged when given, otherwise 400.
std::string completion_request_body(std::string_view system, std::string_view user,
                                    const std::optional<std::string>& grammar,
                                    std::optional<std::int64_t> max_tokens);

/// The standard reason phrase of an HTTP status code, or empty when it has none.
std::string_view reason_phrase(long status);

/// The reply text of an engine's 2xx answer body: `choices[0].message.content`. Fails with
/// "bad model response: …" when the body is not JSON, holds no choice, or was cut off at the
/// token limit (`finish_reason` "length"); a choice without a string `content` is the empty reply.
Result<std::string> read_completion_reply(std::string_view body);

/// The `complete_local` command: the reply text, or "local model unreachable: …",
/// "local model http <code> <reason>" or "bad model response: …" (a body over
/// `completion_body_limit` included).
Result<std::string> complete_local(std::string_view system, std::string_view user,
                                   const std::optional<std::string>& grammar,
                                   std::optional<std::int64_t> max_tokens, std::uint16_t port = engine_port);

}  // namespace velmora_red_lib
