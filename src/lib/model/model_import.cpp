#include "lib/model/model_import.hpp"

#include <cstdio>
#include <memory>
#include <random>
#include <system_error>
#include <vector>

#include "lib/core/utf8.hpp"
#include "lib/model/sha256.hpp"
#include "platform/file.hpp"

namespace velmora_red_lib {
namespace {

namespace fs = std::filesystem;

using Failure = Unexpected<ImportFailure>;

Failure failure(ImportFailure::Kind kind, std::string message, std::string found = {}) {
  return fail(ImportFailure{kind, std::move(message), std::move(found)});
}

// A size as people read it on a disk: gigabytes or megabytes with one decimal, bytes below that.
std::string readable_size(std::uint64_t bytes) {
  char text[32];
  if (bytes >= 1'000'000'000) {
    std::snprintf(text, sizeof text, "%.1f GB", static_cast<double>(bytes) / 1e9);
  } else if (bytes >= 1'000'000) {
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / 1e6);
  } else {
    std::snprintf(text, sizeof text, "%llu bytes", static_cast<unsigned long long>(bytes));
  }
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

// The import's own file under a temporary name in the models folder. Each path that ends without
// renaming it into place removes it and learns whether it is gone; the destructor only catches a
// path that forgot to.
class TemporaryFile {
public:
  TemporaryFile(fs::path path, const ImportFileSystem& files) : path_(std::move(path)), files_(files) {}
  ~TemporaryFile() {
    if (!settled_) (void)files_.remove(path_);
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  const fs::path& path() const { return path_; }
  // It is in place under the destination's name now: nothing to remove.
  void keep() { settled_ = true; }
  // Removes it now, once; answers why it is still there, or nothing when it is gone.
  std::optional<std::string> remove() {
    settled_ = true;
    const auto error = files_.remove(path_);
    if (!error) return std::nullopt;
    // A removal that reported an error counts as done only when the file is seen to be gone.
    std::error_code looked;
    const bool gone = !fs::exists(path_, looked) && !looked;
    if (gone) return std::nullopt;
    return error.message();
  }

private:
  fs::path path_;
  const ImportFileSystem& files_;
  bool settled_ = false;
};

// A failure that leaves `path` in the models folder: named in the words and carried as a fact.
Failure leaving(std::string what, const fs::path& path, std::string_view left_as, const std::string& reason) {
  const auto shown = display_form(path);
  what.append(" \u2014 the ").append(left_as).append(" ").append(shown).append(" could not be removed: ").append(reason);
  auto left = failure(ImportFailure::Kind::copy, std::move(what));
  left.error.left_behind = shown;
  return left;
}

// A failure after the temporary file was written: `what` went wrong, then the file is removed.
// `tell_removed` adds the words for a removal that worked, where the user may wonder about a
// half-written file.
Failure failure_after_writing(std::string what, TemporaryFile& temporary, std::string_view left_as,
                              bool tell_removed) {
  const auto still_there = temporary.remove();
  if (still_there) return leaving(std::move(what), temporary.path(), left_as, *still_there);
  if (tell_removed) what += " \u2014 the partial copy was removed";
  return failure(ImportFailure::Kind::copy, std::move(what));
}

// Copies `source` to `target` and answers the digest of what was written.
Result<std::string> copy_hashing(const fs::path& source, const fs::path& target, ImportProgress& progress) {
  auto in = platform::open_regular_for_reading(source);
  if (!in) return fail("open " + display_form(source) + ": " + in.error().message());
  auto out = platform::open_for_writing(target);
  if (!out) return fail("create " + display_form(target) + ": " + out.error().message());

  Sha256 sha;
  std::vector<unsigned char> buffer(hash_read_size);
  std::uint64_t written = 0;
  for (;;) {
    const auto count = in.value().read(buffer.data(), buffer.size());
    if (!count) return fail("read " + display_form(source) + ": " + count.error().message());
    if (count.value() == 0) break;
    if (const auto wrote = out.value().write_all(buffer.data(), count.value()); !wrote)
      return fail("write " + display_form(target) + ": " + wrote.error().message());
    sha.update(buffer.data(), count.value());
    written += count.value();
    progress.advance(written);
  }
  if (const auto closed = out.value().close(); !closed)
    return fail("write " + display_form(target) + ": " + closed.error().message());
  auto digest = sha.finish();
  if (!digest) return fail(std::string("read: SHA-256 is not available"));
  return *std::move(digest);
}

// The same bytes as when they were hashed: the same file, its size and modification time unchanged.
// (Making a link moves the status-change time, so that is not compared here.)
bool same_content(const std::optional<platform::FileIdentity>& a, const std::optional<platform::FileIdentity>& b) {
  return a && b && a->device == b->device && a->inode == b->inode && a->size == b->size &&
         a->modified_ns == b->modified_ns;
}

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

ImportFileSystem ImportFileSystem::real() {
  return {
      [](const fs::path& folder) -> std::optional<std::uint64_t> {
        std::error_code error;
        const auto space = fs::space(folder, error);
        if (error) return std::nullopt;
        return space.available;
      },
      [](const fs::path& target, const fs::path& link) {
        std::error_code error;
        fs::create_hard_link(target, link, error);
        return error;
      },
      [](const fs::path& path) {
        std::error_code error;
        fs::remove(path, error);
        return error;
      },
  };
}

std::optional<fs::path> import_destination(const HostEnvironment& env) {
  const auto candidates = find_model_candidates(env.roaming);
  if (candidates.empty()) return std::nullopt;
  return candidates.front();
}

Result<ImportDone, ImportFailure> import_model(ModelGate& gate, const HostEnvironment& env, const fs::path& source,
                                               ImportProgress& progress, const ImportFileSystem& files) {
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
  const auto before = platform::file_identity(source);
  const std::uint64_t size = before ? before->size : 0;
  progress.begin(ImportProgress::Phase::hashing, size);
  const auto digest = hash_model_file(source, [&](std::uint64_t done) { progress.advance(done); });
  if (!digest) {
    const Verdict verdict = Verdict::unreadable(digest.error());
    return failure(ImportFailure::Kind::unreadable, refusal_message(verdict, env.pin));
  }
  if (digest.value() != env.pin) {
    const Verdict verdict = Verdict::mismatch(digest.value());
    return failure(ImportFailure::Kind::mismatch, refusal_message(verdict, env.pin), digest.value());
  }

  const auto in_place = [&](bool linked, bool remember = true) -> Result<ImportDone, ImportFailure> {
    if (remember) gate.store(ModelFileKey::of(*destination), Verdict::verified());
    return ImportDone{display_form(*destination), linked};
  };

  std::error_code error;
  if (fs::equivalent(source, *destination, error)) return in_place(true);
  fs::create_directories(destination->parent_path(), error);
  if (error) {
    return failure(ImportFailure::Kind::copy,
                   "create " + display_form(destination->parent_path()) + ": " + error.message());
  }

  // A hard link costs no space and no time; it is the very file that was hashed, unless it changed
  // since (then it is copied and checked again as it is written instead).
  const bool untouched = platform::file_identity(source) == before;
  const fs::path resolved = fs::canonical(source, error);
  if (untouched && !error) {
    TemporaryFile link{temporary_beside(*destination), files};
    error = files.hard_link(resolved, link.path());
    if (!error && same_content(platform::file_identity(link.path()), before)) {
      fs::rename(link.path(), *destination, error);
      if (error) {
        return failure_after_writing("rename " + display_form(*destination) + ": " + error.message(), link,
                                     "temporary file", false);
      }
      link.keep();
      // Changed while it was linked: it is in place, but the engine's start will hash it again.
      return in_place(true, same_content(platform::file_identity(*destination), before));
    }
    // A second name of the user's own file must be gone before anything is written: writing
    // through it would overwrite their file.
    if (!error) {
      if (const auto still_there = link.remove()) {
        return leaving("the chosen file changed while it was linked", link.path(), "temporary link", *still_there);
      }
    }
  }

  // Checked before a byte is written, so that a disk too small is told at once, not after minutes
  // of copying; the copy still stops cleanly if the disk fills after this (another program writing).
  const auto available = files.free_space(destination->parent_path());
  if (available && *available < size) {
    return failure(ImportFailure::Kind::space, "not enough free space in " + display_form(destination->parent_path()) +
                                                   ": the model needs " + readable_size(size) + ", with " +
                                                   readable_size(*available) + " free");
  }

  TemporaryFile temporary{temporary_beside(*destination), files};
  progress.begin(ImportProgress::Phase::copying, size);
  const auto copied = copy_hashing(source, temporary.path(), progress);
  if (!copied) {
    return failure_after_writing("the copy stopped part way (" + copied.error() + ")", temporary, "partial copy", true);
  }
  if (copied.value() != env.pin) {
    return failure_after_writing("the chosen file changed while it was copied", temporary, "partial copy", true);
  }
  fs::rename(temporary.path(), *destination, error);
  if (error) {
    return failure_after_writing("rename " + display_form(*destination) + ": " + error.message(), temporary,
                                 "temporary file", false);
  }
  temporary.keep();
  return in_place(false);
}

}  // namespace velmora_red_lib
