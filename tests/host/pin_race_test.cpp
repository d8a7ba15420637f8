// The pin must hold while the model's name is being swapped: what is cached as verified, and what
// the engine is started on, is the file whose bytes were hashed, never what the name pointed at
// a moment before or after.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>

#include "engine_fixture.hpp"
#include "lib/engine/server_manager.hpp"
#include "lib/model/model_gate.hpp"
#include "platform/file.hpp"

namespace velmora_red_lib {
namespace {

using velmora_test::EnginePortTest;
using velmora_test::TempDir;
using velmora_test::wait_until;
using velmora_test::write_file;
namespace fs = std::filesystem;

// Points `link` at one file, then the other, as fast as it can, until stopped; each switch is one
// atomic rename, so the name always resolves to one of the two.
class LinkFlipper {
public:
  LinkFlipper(fs::path link, fs::path first, fs::path second)
      : link_(std::move(link)), first_(std::move(first)), second_(std::move(second)) {
    point_at(first_);
    thread_ = std::thread([this] {
      for (bool flip = false; !stop_; flip = !flip) point_at(flip ? second_ : first_);
    });
  }
  ~LinkFlipper() { stop(); }

  /// Stops flipping and leaves the link pointing at `target`.
  void stop_at(const fs::path& target) {
    stop();
    point_at(target);
  }

private:
  void stop() {
    if (!thread_.joinable()) return;
    stop_ = true;
    thread_.join();
  }

  void point_at(const fs::path& target) {
    const fs::path staged = link_.string() + ".next";
    ::unlink(staged.c_str());
    if (::symlink(target.c_str(), staged.c_str()) == 0) std::rename(staged.c_str(), link_.c_str());
  }

  fs::path link_, first_, second_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

std::string identity_text(const fs::path& path) {
  const auto id = platform::file_identity(path);
  return id ? std::to_string(id->device) + " " + std::to_string(id->inode) : "none";
}

// Two files of one size; only the first hashes to the pin.
struct PinnedAndOther {
  explicit PinnedAndOther(const fs::path& folder)
      : pinned(folder / "pinned.gguf"), other(folder / "other.gguf") {
    write_file(pinned, std::string(64 * 1024, 'p'));
    write_file(other, std::string(64 * 1024, 'o'));
    pin = hash_model_file(pinned).value();
  }
  fs::path pinned, other;
  std::string pin;
};

TEST(PinRace, TheOtherFileIsNeverCachedAsVerified) {
  TempDir dir;
  const PinnedAndOther files(dir.path());
  const fs::path link = dir / "model.gguf";
  const ModelFileKey other_key{link, platform::file_identity(files.other)};
  ModelGate gate;
  int verified = 0;
  {
    LinkFlipper flipper(link, files.pinned, files.other);
    for (int i = 0; i < 20000; ++i) {
      if (verify_model(gate, link, files.pin).state == Verdict::State::verified) ++verified;
      const auto cached = gate.lookup(other_key);
      ASSERT_FALSE(cached && cached->state == Verdict::State::verified) << "after call " << i;
    }
    flipper.stop_at(files.other);
  }
  EXPECT_GT(verified, 0) << "the race never reached the pinned file: the test proved nothing";
  // Pointing at the other file for good, the name is not answered from a verdict of the pinned one.
  EXPECT_EQ(verify_model(gate, link, files.pin).state, Verdict::State::mismatch);
}

class PinRaceEngine : public EnginePortTest {
protected:
  // An engine stand-in that waits for the test's word, then writes down which file its model
  // argument names at that moment, and idles until stopped.
  fs::path make_recording_engine() {
    const fs::path script = dir / "bin" / "record-model";
    write_file(script,
               "#!/bin/sh\n"
               "here=$(dirname \"$0\")\n"
               "while [ ! -e \"$here/go\" ]; do sleep 0.01; done\n"
               "stat -L -c '%d %i' \"$2\" > \"$here/seen.part\" && mv \"$here/seen.part\" \"$here/seen\"\n"
               "exec sleep 60\n");
    fs::permissions(script, fs::perms::owner_all);
    return script;
  }
};

TEST_F(PinRaceEngine, TheEngineRunsOnTheFileThatWasHashed) {
  const PinnedAndOther files(dir.path());
  const fs::path link = dir / "Velmora Redact" / "models" / "gemma-4-E2B_q4_0-it.gguf";
  fs::create_directories(link.parent_path());
  const fs::path engine = make_recording_engine();
  HostEnvironment env{dir.path(), std::nullopt, engine.string(), files.pin};

  int started = 0;
  for (int round = 0; round < 40 && started < 5; ++round) {
    ModelGate fresh;
    LinkFlipper flipper(link, files.pinned, files.other);
    const auto result = server_start(server, fresh, env);
    // Once the engine is started the name points elsewhere for good: it must not matter.
    flipper.stop_at(files.other);
    if (!result) {
      ASSERT_EQ(result.error().kind, StartError::Kind::refused) << to_string(result.error().kind);
      continue;
    }
    ++started;
    ASSERT_EQ(result.value().model, Verdict::verified());
    write_file(engine.parent_path() / "go", "");
    ASSERT_TRUE(wait_until([&] { return fs::exists(engine.parent_path() / "seen"); })) << "the stand-in never looked";
    EXPECT_EQ(velmora_test::slurp(engine.parent_path() / "seen").value(), identity_text(files.pinned) + "\n")
        << "round " << round << ": the engine was handed a file other than the one hashed";
    server_stop(server);
    fs::remove(engine.parent_path() / "go");
    fs::remove(engine.parent_path() / "seen");
  }
  EXPECT_GT(started, 0) << "no round verified the pinned file: the test proved nothing";
}

}  // namespace
}  // namespace velmora_red_lib
