#include "lib/model/model_import.hpp"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <random>
#include <system_error>
#include <vector>

#include "lib/core/utf8.hpp"
#include "lib/model/sha256.hpp"

namespace velmora_red_lib {
namespace {

namespace fs = std::filesystem;

using Failure = Unexpected<ImportFailure>;

Failure failure(ImportFailure::Kind kind, std::string message, std::string found = {}) {
  return fail(ImportFailure{kind, std::move(message), std::move(found)});
}

std::string system_text(int code) { return std::error_code(code, std::generic_category()).message(); }

std::string gigabytes(std::uint64_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f GB", static_cast<double>(bytes) / 1e9);
  return text;
}

// A name in the destination folder that nothing else uses; hidden, so no tool mistakes it for a model.
fs::path temporary_beside(const fs::path& destination) {
  std::random_device random;
  char suffix[17];
  std::snprintf(suffix, sizeof suffix, "%08x%08x", random(), random());
  std::string name(1, '.');
  name.append(destination.filename().string()).append(".part-").append(suffix);
  return destination.parent_path() / name;
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Removes the temporary file unless it was renamed into place.
struct TemporaryFile {
  fs::path path;
  bool kept = false;
  ~TemporaryFile() {
    std::error_code ignored;
    if (!kept) fs::remove(path, ignored);
  }
};

// Copies `source` to `target` (created, never overwritten) and answers the digest of what was written.
Result<std::string> copy_hashing(const fs::path& source, const fs::path& target, ImportProgress& progress) {
  errno = 0;
  File in(std::fopen(source.c_str(), "rb"));
  if (!in) return fail("open " + display_form(source) + ": " + system_text(errno != 0 ? errno : EIO));
  errno = 0;
  File out(std::fopen(target.c_str(), "wbx"));
  if (!out) return fail("create " + display_form(target) + ": " + system_text(errno != 0 ? errno : EIO));
  std::setvbuf(in.get(), nullptr, _IONBF, 0);

  Sha256 sha;
  std::vector<unsigned char> buffer(hash_read_size);
  std::uint64_t written = 0;
  for (;;) {
    errno = 0;
    const std::size_t count = std::fread(buffer.data(), 1, buffer.size(), in.get());
    if (count > 0) {
      errno = 0;
      if (std::fwrite(buffer.data(), 1, count, out.get()) != count)
        return fail("write " + display_form(target) + ": " + system_text(errno != 0 ? errno : EIO));
      sha.update(buffer.data(), count);
      written += count;
      progress.advance(written);
    }
    if (count < buffer.size()) {
      if (std::ferror(in.get())) return fail("read " + display_form(source) + ": " + system_text(errno != 0 ? errno : EIO));
      if (std::feof(in.get()) || count == 0) break;
    }
  }
  errno = 0;
  if (std::fclose(out.release()) != 0)
    return fail("write " + display_form(target) + ": " + system_text(errno != 0 ? errno : EIO));
  auto digest = sha.finish();
  if (!digest) return fail(std::string("read: SHA-256 is not available"));
  return *std::move(digest);
}

bool same_content_key(const ModelFileKey& a, const ModelFileKey& b) { return a.size == b.size && a.modified == b.modified; }

}  // namespace

void ImportProgress::begin(Phase phase, std::uint64_t total) {
  done_.store(0, std::memory_order_relaxed);
  total_.store(total, std::memory_order_relaxed);
  phase_.store(static_cast<int>(phase), std::memory_order_release);
}

ImportProgress::Snapshot ImportProgress::snapshot() const {
  const auto phase = static_cast<Phase>(phase_.load(std::memory_order_acquire));
  return {phase, done_.load(std::memory_order_relaxed), total_.load(std::memory_order_relaxed)};
}

std::string_view to_string(ImportProgress::Phase phase) {
  switch (phase) {
    case ImportProgress::Phase::idle: return "idle";
    case ImportProgress::Phase::hashing: return "hashing";
    case ImportProgress::Phase::copying: return "copying";
  }
  return "idle";
}

std::string_view to_string(ImportFailure::Kind kind) {
  switch (kind) {
    case ImportFailure::Kind::nopin: return "nopin";
    case ImportFailure::Kind::mismatch: return "mismatch";
    case ImportFailure::Kind::unreadable: return "unreadable";
    case ImportFailure::Kind::space: return "space";
    case ImportFailure::Kind::copy: return "copy";
  }
  return "copy";
}

std::optional<fs::path> import_destination(const HostEnvironment& env) {
  const auto candidates = find_model_candidates(env.roaming);
  if (candidates.empty()) return std::nullopt;
  return candidates.front();
}

Result<ImportDone, ImportFailure> import_model(ModelGate& gate, const HostEnvironment& env, const fs::path& source,
                                               ImportProgress& progress) {
  struct Idle {
    ImportProgress& progress;
    ~Idle() { progress.begin(ImportProgress::Phase::idle, 0); }
  } idle{progress};

  if (pin_is_placeholder(env.pin)) {
    return failure(ImportFailure::Kind::nopin,
                   "this build has no model pin \u2014 its pin is still the placeholder, not the digest published "
                   "with the model file, so no file can be verified");
  }
  const auto destination = import_destination(env);
  if (!destination) {
    return failure(ImportFailure::Kind::copy, "no models folder: the user's data folder cannot be found");
  }

  // Hash first: nothing is put anywhere unless the chosen file is the pinned model.
  const ModelFileKey before = ModelFileKey::of(source);
  progress.begin(ImportProgress::Phase::hashing, before.size);
  const auto digest = hash_model_file(source, [&](std::uint64_t done) { progress.advance(done); });
  if (!digest) {
    const Verdict verdict = Verdict::unreadable(digest.error());
    return failure(ImportFailure::Kind::unreadable, refusal_message(verdict, env.pin));
  }
  if (digest.value() != env.pin) {
    const Verdict verdict = Verdict::mismatch(digest.value());
    return failure(ImportFailure::Kind::mismatch, refusal_message(verdict, env.pin), digest.value());
  }

  const auto in_place = [&](bool linked) -> Result<ImportDone, ImportFailure> {
    gate.store(ModelFileKey::of(*destination), Verdict::verified());
    return ImportDone{display_form(*destination), linked};
  };

  std::error_code error;
  if (fs::equivalent(source, *destination, error)) return in_place(true);
  fs::create_directories(destination->parent_path(), error);
  if (error) {
    return failure(ImportFailure::Kind::copy,
                   "create " + display_form(destination->parent_path()) + ": " + error.message());
  }

  // A hard link costs no space and no time; it is the very file that was hashed, unless the file
  // changed since (then its size or time differs, and it is copied and checked again instead).
  TemporaryFile temporary{temporary_beside(*destination)};
  const fs::path resolved = fs::canonical(source, error);
  if (!error) fs::create_hard_link(resolved, temporary.path, error);
  if (!error && same_content_key(ModelFileKey::of(temporary.path), before)) {
    fs::rename(temporary.path, *destination, error);
    if (error) return failure(ImportFailure::Kind::copy, "rename " + display_form(*destination) + ": " + error.message());
    temporary.kept = true;
    return in_place(true);
  }
  if (!error) fs::remove(temporary.path, error);

  const auto space = fs::space(destination->parent_path(), error);
  if (!error && space.available < before.size) {
    return failure(ImportFailure::Kind::space, "not enough free space in " + display_form(destination->parent_path()) +
                                                   ": the model needs " + gigabytes(before.size) + ", " +
                                                   gigabytes(space.available) + " is free");
  }

  progress.begin(ImportProgress::Phase::copying, before.size);
  const auto copied = copy_hashing(source, temporary.path, progress);
  if (!copied) return failure(ImportFailure::Kind::copy, copied.error());
  if (copied.value() != env.pin) {
    return failure(ImportFailure::Kind::copy, "the chosen file changed while it was copied");
  }
  fs::rename(temporary.path, *destination, error);
  if (error) return failure(ImportFailure::Kind::copy, "rename " + display_form(*destination) + ": " + error.message());
  temporary.kept = true;
  return in_place(false);
}

}  // namespace velmora_red_lib
