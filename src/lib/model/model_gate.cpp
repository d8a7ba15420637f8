/*
 * Decides whether a model file may be loaded, by comparing its SHA-256 with a pin, and words the
 * refusal if not. check_model does the work, and verify_model and model_check go through it. The
 * gate they share remembers one key with its verdict, which spares hashing an unchanged file
 * again. The opened file is returned with the verdict so that a caller can load the same file that
 * was hashed.
 */
#include "lib/model/model_gate.hpp"

#include "lib/core/utf8.hpp"

namespace velmora_red_lib {

std::string_view to_string(Verdict::State state) {
  switch (state) {
    case Verdict::State::unchecked: return "unchecked";
    case Verdict::State::verified: return "verified";
    case Verdict::State::mismatch: return "mismatch";
    case Verdict::State::unreadable: return "unreadable";
  }
  return "unchecked";
}

// Takes the identity by name, for a file that could not be opened; check_model otherwise builds
// the key from the open file.
ModelFileKey ModelFileKey::of(const std::filesystem::path& path) { return {path, platform::file_identity(path)}; }

std::optional<Verdict> ModelGate::lookup(const ModelFileKey& key) const {
  std::lock_guard lock(mutex_);
  if (key_ && *key_ == key) return verdict_;
  return std::nullopt;
}

void ModelGate::store(ModelFileKey key, Verdict verdict) {
  std::lock_guard lock(mutex_);
  // There is a single entry, so checking two files in turn hashes both each time. Key and verdict
  // change under one lock, so lookup cannot pair one file's key with another's verdict.
  key_ = std::move(key);
  verdict_ = std::move(verdict);
}

std::vector<std::filesystem::path> find_model_candidates(const std::optional<std::filesystem::path>& roaming) {
  std::vector<std::filesystem::path> candidates;
  if (!roaming) return candidates;
  for (const auto name : model_folder_names) {
    candidates.push_back(*roaming / name / "models" / model_file);
  }
  return candidates;
}

std::optional<std::filesystem::path> find_model_file(const std::vector<std::filesystem::path>& candidates) {
  for (const auto& candidate : candidates) {
    std::error_code error;
    // The first existing candidate wins, whatever its content: a mismatching file in an earlier
    // folder hides a good one in a later folder.
    if (std::filesystem::exists(candidate, error) && !error) return candidate;
  }
  return std::nullopt;
}

CheckedModel check_model(ModelGate& gate, const std::filesystem::path& path, std::string_view pin) {
  auto opened = platform::open_regular_for_reading(path);
  if (!opened) {
    Verdict verdict = Verdict::unreadable("open " + display_form(path) + ": " + opened.error().message());
    gate.store(ModelFileKey::of(path), verdict);
    return {std::move(verdict), std::nullopt};
  }
  platform::OpenFile file = std::move(opened.value());
  // Asked of the open file, not the path, so the cache key describes the file that is hashed and
  // handed out.
  const auto identity = file.identity();
  if (!identity) {
    Verdict verdict = Verdict::unreadable("open " + display_form(path) + ": " + identity.error().message());
    // Nothing is stored here, because without an identity there is no key to store it under.
    return {std::move(verdict), std::nullopt};
  }
  ModelFileKey key{path, identity.value()};
  // A cached mismatch also comes back with an open file, so callers must judge by the verdict and
  // not by whether a file is present.
  if (auto cached = gate.lookup(key)) return {*std::move(cached), std::move(file)};

  // The gate is not locked while hashing, so two threads checking the same new file may both hash
  // it.
  const auto digest = hash_model_file(file);
  Verdict verdict;
  if (!digest) {
    verdict = Verdict::unreadable(digest.error());
  } else if (digest.value().size() != 64 || digest.value() != pin) {
    verdict = Verdict::mismatch(digest.value());
  } else {
    verdict = Verdict::verified();
  }
  gate.store(std::move(key), verdict);
  return {std::move(verdict), std::move(file)};
}

Verdict verify_model(ModelGate& gate, const std::filesystem::path& path, std::string_view pin) {
  // Drops the opened file, so this serves reporting; loading needs check_model.
  return check_model(gate, path, pin).verdict;
}

std::string refusal_message(const Verdict& verdict, std::string_view pin) {
  switch (verdict.state) {
    case Verdict::State::unchecked:
      return "the model was never verified against the pin \u2014 refusing to load it";
    case Verdict::State::verified:
      return "";
    case Verdict::State::mismatch:
      // Tested first, because the message below would name the placeholder as the expected digest
      // and advise a download that could not help.
      if (pin_is_placeholder(pin))
        return "this build has no model pin \u2014 its pin is still the placeholder, not the digest published with "
               "the model file, so no file can be verified and none is loaded. This file's sha256 is " +
               verdict.found + ".";
      return "this file is not the pinned model \u2014 refusing to load it. Expected sha256 " + std::string(pin) +
             ", found " + verdict.found + ". Delete it and download the pinned weights again.";
    case Verdict::State::unreadable:
      return "the model file could not be read all the way through, so it cannot be verified \u2014 refusing to "
             "load it (" +
             verdict.error + ")";
  }
  return "";
}

ModelCheck model_check(ModelGate& gate, bool verify, const HostEnvironment& env) {
  const auto candidates = find_model_candidates(env.roaming);
  ModelCheck check;
  for (const auto& candidate : candidates) check.searched.push_back(display_form(candidate));
  const auto file = find_model_file(candidates);
  if (!file) return check;
  check.found = true;
  check.path = display_form(*file);
  // Without `verify` the file is only located, which avoids reading it through.
  if (verify) check.verdict = verify_model(gate, *file, env.pin);
  return check;
}

}  // namespace velmora_red_lib
