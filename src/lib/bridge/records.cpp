/*
 * Turns the engine's and the model's result structs into JSON, with one overload of to_json per
 * struct. ordered_json keeps keys in the order they are first assigned, so the order of the
 * statements is the order of the fields in the output. Records that contain a Verdict call its
 * overload, which gives it the same shape wherever it appears. A field that does not apply is
 * either null or left out, depending on the record.
 */
#include "lib/bridge/records.hpp"

namespace velmora_red_lib {

using ojson = nlohmann::ordered_json;

ojson to_json(const Verdict& verdict) {
  ojson out;
  out["state"] = to_string(verdict.state);
  if (verdict.state == Verdict::State::mismatch) out["found"] = verdict.found;
  if (verdict.state == Verdict::State::unreadable) out["error"] = verdict.error;
  return out;
}

ojson to_json(const ModelCheck& check) {
  ojson out;
  out["found"] = check.found;
  // Both branches are wrapped in ojson because the conditional needs one common type; without a
  // path the key stays and holds null.
  out["path"] = check.path ? ojson(*check.path) : ojson(nullptr);
  out["verdict"] = to_json(check.verdict);
  out["searched"] = check.searched;
  return out;
}

ojson to_json(const ServerStatus& status) {
  ojson out;
  out["running"] = status.running;
  out["healthy"] = status.healthy;
  out["port"] = status.port;
  out["adopted"] = status.adopted;
  out["model"] = to_json(status.model);
  return out;
}

ojson to_json(const StartError& error) {
  ojson out;
  out["kind"] = to_string(error.kind);
  // Each kind adds just the fields that explain it: nomodel gives kind, file and searched, while
  // spawn gives kind and error.
  switch (error.kind) {
    case StartError::Kind::nobinary:
      out["looked"] = error.looked;
      break;
    case StartError::Kind::nomodel:
      out["file"] = error.file;
      out["searched"] = error.searched;
      break;
    case StartError::Kind::refused:
      out["verdict"] = to_json(error.verdict);
      out["message"] = error.message;
      break;
    case StartError::Kind::spawn:
      out["error"] = error.error;
      break;
  }
  return out;
}

ojson to_json(const EngineLocations& locations) {
  ojson out;
  out["port"] = locations.port;
  out["found"] = locations.found ? ojson(*locations.found) : ojson(nullptr);
  out["looked"] = locations.looked;
  return out;
}

ojson to_json(const ImportDone& done) {
  ojson out;
  out["path"] = done.path;
  out["linked"] = done.linked;
  return out;
}

ojson to_json(const ImportFailure& failure) {
  ojson out;
  out["kind"] = to_string(failure.kind);
  out["message"] = failure.message;
  if (failure.kind == ImportFailure::Kind::mismatch) out["found"] = failure.found;
  // Only when a file stays: its absence is what lets the screen say nothing was copied.
  if (failure.left_behind) out["leftBehind"] = *failure.left_behind;
  return out;
}

ojson to_json(const ImportProgress::Snapshot& progress) {
  ojson out;
  out["phase"] = to_string(progress.phase);
  out["done"] = progress.done;
  out["total"] = progress.total;
  return out;
}

}  // namespace velmora_red_lib
