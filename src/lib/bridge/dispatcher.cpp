/*
 * Checks a command's name and JSON arguments against one table, turns the arguments into native
 * values and runs the matching body. The dispatcher finds the table entry, reads its parameters in
 * order through read_arg and passes them on in Args, so a body picks each value by its position in
 * the table. An unknown name, a bad argument or a failing body comes back as a reply with ok
 * false. The bodies share the server, gate, picked paths and import state that Context refers to,
 * and to_reply_json later turns a reply into text.
 */
#include "lib/bridge/dispatcher.hpp"

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <variant>
#include <vector>

#include "lib/bridge/records.hpp"
#include "lib/engine/complete_local.hpp"
#include "lib/engine/server_manager.hpp"
#include "lib/files/file_commands.hpp"
#include "lib/model/model_gate.hpp"

namespace velmora_red_lib {
namespace {

using ojson = nlohmann::ordered_json;

// ---- arguments: JSON is read into these native values before any body runs ----

enum class ArgType { boolean, string, string_or_null, int64_or_null, byte_array };

// The name is both the JSON key looked up in the arguments and the name shown in the error text.
struct Parameter {
  std::string_view name;
  ArgType type;
};

using ArgValue = std::variant<std::monostate, bool, std::string, std::int64_t, std::vector<std::uint8_t>>;

// An index is the parameter's place in the command's table entry. Asking for another type than the
// table declares makes std::get throw, which dispatch turns into a failure reply, so change a body
// and its table row together.
class Args {
public:
  explicit Args(std::vector<ArgValue> values) : values_(std::move(values)) {}
  bool boolean(std::size_t i) const { return std::get<bool>(values_[i]); }
  const std::string& string(std::size_t i) const { return std::get<std::string>(values_[i]); }
  // A null or absent argument is held as monostate, so get_if finds no string and the body sees
  // nullopt.
  std::optional<std::string> optional_string(std::size_t i) const {
    if (const auto* s = std::get_if<std::string>(&values_[i])) return *s;
    return std::nullopt;
  }
  std::optional<std::int64_t> optional_int64(std::size_t i) const {
    if (const auto* n = std::get_if<std::int64_t>(&values_[i])) return *n;
    return std::nullopt;
  }
  const std::vector<std::uint8_t>& bytes(std::size_t i) const { return std::get<std::vector<std::uint8_t>>(values_[i]); }

private:
  std::vector<ArgValue> values_;
};

std::string_view expected_text(ArgType type) {
  switch (type) {
    case ArgType::boolean: return "a boolean";
    case ArgType::string: return "a string";
    case ArgType::string_or_null: return "a string or null";
    case ArgType::int64_or_null: return "a signed 64-bit integer or null";
    case ArgType::byte_array: return "an array of integers from 0 to 255";
  }
  return "";
}

std::string_view json_kind(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return "a boolean";
    case nlohmann::json::value_t::string: return "a string";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: return "an integer";
    case nlohmann::json::value_t::number_float: return "a fraction";
    case nlohmann::json::value_t::array: return "an array";
    case nlohmann::json::value_t::object: return "an object";
    default: return "an unsupported value";
  }
}

// The JSON library also counts unsigned numbers as integers and stores parsed non-negative ones
// that way, so both forms are handled. 9223372036854775807 is accepted; one more does not fit and
// gives none.
std::optional<std::int64_t> as_int64(const nlohmann::json& value) {
  if (value.is_number_integer() && !value.is_number_unsigned()) return value.get<std::int64_t>();
  if (value.is_number_unsigned()) {
    const auto n = value.get<std::uint64_t>();
    if (n <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return static_cast<std::int64_t>(n);
  }
  return std::nullopt;
}

// Reads one argument; answers why it is unusable instead when it is.
Result<ArgValue> read_arg(const nlohmann::json* value, ArgType type) {
  const auto expected = [&](std::string_view got) {
    return fail("expected " + std::string(expected_text(type)) + ", got " + std::string(got));
  };
  // An absent key and an explicit null mean the same to a nullable parameter. For the others both
  // are errors, but with different texts, so the page can tell a forgotten key from a null one.
  if (value == nullptr || value->is_null()) {
    if (type == ArgType::string_or_null || type == ArgType::int64_or_null) return ArgValue{};
    if (value == nullptr) return fail(std::string("missing required key"));
    return expected("null");
  }
  switch (type) {
    case ArgType::boolean:
      if (!value->is_boolean()) return expected(json_kind(*value));
      return ArgValue{value->get<bool>()};
    case ArgType::string:
    case ArgType::string_or_null:
      if (!value->is_string()) return expected(json_kind(*value));
      return ArgValue{value->get<std::string>()};
    case ArgType::int64_or_null: {
      if (!value->is_number()) return expected(json_kind(*value));
      const auto n = as_int64(*value);
      // 1.0 is refused as a fraction although its value is whole, since the library holds it as a
      // float.
      if (!n) return expected(value->is_number_float() ? "a fraction" : "an integer out of range");
      return ArgValue{*n};
    }
    case ArgType::byte_array: {
      if (!value->is_array()) return expected(json_kind(*value));
      std::vector<std::uint8_t> bytes;
      bytes.reserve(value->size());
      for (std::size_t i = 0; i < value->size(); ++i) {
        const auto& element = (*value)[i];
        const auto n = as_int64(element);
        // For [0, 300] the reply says "got 300 at index 1"; one bad element refuses the whole
        // array.
        if (!n || *n < 0 || *n > 255) {
          // Named, never printed: the element is the page's data and may be nested without end.
          const std::string got = n ? std::to_string(*n) : std::string(json_kind(element));
          return expected(got + " at index " + std::to_string(i));
        }
        bytes.push_back(static_cast<std::uint8_t>(*n));
      }
      return ArgValue{std::move(bytes)};
    }
  }
  return expected(json_kind(*value));
}

// ---- the command table ----

struct Context {
  ServerState& server;
  ModelGate& gate;
  PickedPaths& picked;
  ModelImports& imports;
};

using Body = CommandReply (*)(Context&, const Args&);

CommandReply success(ojson value) { return {true, std::move(value)}; }
CommandReply failure(ojson value) { return {false, std::move(value)}; }

// For commands with nothing to return: success carries a JSON null, and failure carries the error
// as it is.
template <class E>
CommandReply done_or(const Result<Done, E>& result) {
  return result ? success(nullptr) : failure(result.error());
}

CommandReply run_model_check(Context& c, const Args& a) {
  return success(to_json(model_check(c.gate, a.boolean(0), HostEnvironment::of_process())));
}

CommandReply run_engine_locations(Context&, const Args&) {
  return success(to_json(engine_locations(HostEnvironment::of_process())));
}

// Its error is a record made by to_json, not a bare string as in the file commands, so the page
// must read it differently.
CommandReply run_server_start(Context& c, const Args&) {
  const auto result = server_start(c.server, c.gate, HostEnvironment::of_process());
  return result ? success(to_json(result.value())) : failure(to_json(result.error()));
}

CommandReply run_server_status(Context& c, const Args&) { return success(to_json(server_status(c.server))); }

CommandReply run_server_stop(Context& c, const Args&) {
  server_stop(c.server);
  return success(nullptr);
}

// Positions follow the table: system, user, grammar, maxTokens. The last two may be null or left
// out.
CommandReply run_complete_local(Context&, const Args& a) {
  const auto reply = complete_local(a.string(0), a.string(1), a.optional_string(2), a.optional_int64(3));
  return reply ? success(reply.value()) : failure(reply.error());
}

constexpr std::string_view not_picked = "not a path chosen in the save dialog";

CommandReply run_read_text_file(Context& c, const Args& a) {
  const auto& path = a.string(0);
  // Checked before the file is touched. The match is on the exact text, so a different spelling of
  // the same path, such as one with "/./" in it, is refused.
  if (!c.picked.allows(path)) return failure("read " + path + ": " + std::string(not_picked));
  const auto text = read_text_file(path);
  return text ? success(text.value()) : failure(text.error());
}

CommandReply run_write_text_file(Context& c, const Args& a) {
  const auto& path = a.string(0);
  if (!c.picked.allows(path)) return failure("write " + path + ": " + std::string(not_picked));
  return done_or(write_text_file(path, a.string(1)));
}

CommandReply run_write_binary_file(Context& c, const Args& a) {
  const auto& path = a.string(0);
  if (!c.picked.allows(path)) return failure("write " + path + ": " + std::string(not_picked));
  return done_or(write_binary_file(path, a.bytes(1)));
}

CommandReply run_model_import(Context& c, const Args& a) {
  const auto& path = a.string(0);
  // Asks the open-model dialog's own list, not the save dialog's, so a path picked for saving
  // cannot be imported. The refusal is a record with a kind and a message.
  if (!c.imports.picked.allows(path)) {
    return failure(ojson{{"kind", "copy"}, {"message", "import " + path + ": not a file chosen in the open-model dialog"}});
  }
  // The progress object is shared with the GUI thread, which can read it while this call blocks
  // the command thread.
  const auto result = import_model(c.gate, HostEnvironment::of_process(), path, c.imports.progress);
  return result ? success(to_json(result.value())) : failure(to_json(result.error()));
}

struct Command {
  std::string_view name;
  Body body;
  std::vector<Parameter> args;  // read in this order; the first bad one stops the call
};

using T = ArgType;

// What the page may ask of the host.
const std::array<Command, 10> commands = {{
//   command              body                    arguments
    {"model_check",       run_model_check,        {{"verify", T::boolean}}},
    {"engine_locations",  run_engine_locations,   {}},
    {"server_start",      run_server_start,       {}},
    {"server_status",     run_server_status,      {}},
    {"server_stop",       run_server_stop,        {}},
    {"complete_local",    run_complete_local,     {{"system", T::string}, {"user", T::string},
                                                   {"grammar", T::string_or_null}, {"maxTokens", T::int64_or_null}}},
    {"read_text_file",    run_read_text_file,     {{"path", T::string}}},
    {"write_text_file",   run_write_text_file,    {{"path", T::string}, {"contents", T::string}}},
    {"write_binary_file", run_write_binary_file,  {{"path", T::string}, {"bytes", T::byte_array}}},
    {"model_import",      run_model_import,       {{"path", T::string}}},
}};

}  // namespace

std::string to_reply_json(const CommandReply& reply) {
  try {
    ojson out;
    out["ok"] = reply.ok;
    out[reply.ok ? "value" : "error"] = reply.value;
    // Writes one compact line and leaves non-ASCII characters unescaped; the replace handler keeps
    // invalid UTF-8 from throwing.
    return out.dump(-1, ' ', false, ojson::error_handler_t::replace);
  } catch (...) {
    // A fixed text, so answering here needs no further JSON encoding that might fail in turn.
    return R"({"ok":false,"error":"the reply could not be encoded"})";
  }
}

// Remembering a path twice keeps one entry, and entries are never removed, so a path stays allowed
// as long as this object lives.
void PickedPaths::remember(std::string path) {
  std::lock_guard lock(mutex_);
  paths_.insert(std::move(path));
}

bool PickedPaths::allows(std::string_view path) const {
  std::lock_guard lock(mutex_);
  // The set's transparent comparison lets a string_view be looked up without building a string.
  return paths_.find(path) != paths_.end();
}

// Keeps references to all three, so they must outlive the dispatcher; the import state is its own
// member.
Dispatcher::Dispatcher(ServerState& server, ModelGate& gate, PickedPaths& picked)
    : server_(server), gate_(gate), picked_(picked) {}

CommandReply Dispatcher::dispatch(std::string_view command, const nlohmann::json& args) {
  try {
    const Command* found = nullptr;
    for (const auto& entry : commands) {
      if (entry.name == command) found = &entry;
    }
    if (found == nullptr) return failure("unknown command `" + std::string(command) + "`");
    // Null counts as no arguments, so a command without required parameters can be sent bare; an
    // array or a string is refused.
    if (!args.is_null() && !args.is_object()) {
      return failure("invalid args for command `" + std::string(command) + "`: expected an object, got " +
                     std::string(json_kind(args)));
    }

    std::vector<ArgValue> values;
    for (const auto& param : found->args) {
      // Stays a null pointer when the key is absent, which is how read_arg tells a missing key
      // from a null value.
      const nlohmann::json* value = nullptr;
      if (args.is_object()) {
        const auto it = args.find(param.name);
        if (it != args.end()) value = &*it;
      }
      auto read = read_arg(value, param.type);
      if (!read) {
        return failure("invalid args `" + std::string(param.name) + "` for command `" + std::string(command) +
                       "`: " + read.error());
      }
      // Appended in table order, which is what makes the indexes in the bodies right. Keys the
      // table does not name are ignored.
      values.push_back(std::move(read).value());
    }
    Context context{server_, gate_, picked_, imports_};
    return found->body(context, Args(std::move(values)));
  } catch (const std::exception& error) {
    // Out of memory and the like: still an answer, never a crash of the command thread.
    return failure("command `" + std::string(command) + "` failed: " + error.what());
  }
}

}  // namespace velmora_red_lib
