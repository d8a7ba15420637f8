#pragma once
// Tests that need the engine port 49331 on 127.0.0.1: they run one at a time (a CTest resource
// lock) and fail at once, without waiting, when something else already listens there.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

#include "lib/engine/server_manager.hpp"
#include "platform/process.hpp"
#include "test_support.hpp"

namespace velmora_test {

inline const char* const fake_engine = VELMO_FAKE_ENGINE;

inline bool engine_port_in_use() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return false;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(velmora_red_lib::engine_port);
  inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
  const bool connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return connected;
}

class EnginePortTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_FALSE(engine_port_in_use())
        << "port 49331 on 127.0.0.1 is already in use: stop the engine or test that holds it and run again";
    port_was_free_ = true;
  }

  void TearDown() override {
    velmora_red_lib::server_stop(server);
    for (auto& child : direct) velmora_red_lib::platform::terminate_and_wait(child);
    direct.clear();
    if (port_was_free_) {
      EXPECT_TRUE(wait_until([] { return !engine_port_in_use(); })) << "the engine port was not released";
    }
  }

  /// A model file whose SHA-256 is `sha256_abc`.
  fs::path make_model(std::string_view content = "abc") {
    const auto path = dir / "Velmora Redact" / "models" / "gemma-4-E2B_q4_0-it.gguf";
    write_file(path, content);
    return path;
  }

  /// Starts the stand-in as the host would, outside the host's state, and waits until it answers.
  void start_fake_directly() {
    auto child = velmora_red_lib::platform::spawn_detached(fake_engine, velmora_red_lib::engine_arguments(make_model()));
    ASSERT_TRUE(child) << child.error();
    direct.push_back(child.value());
    ASSERT_TRUE(wait_until([] { return velmora_red_lib::probe_health(); })) << "the stand-in never became healthy";
    assert_still_running(direct.back());
  }

  /// A stand-in that could not bind the port has exited: whatever answers is not ours.
  static void assert_still_running(velmora_red_lib::platform::ChildProcess& child) {
    const auto exited = velmora_red_lib::platform::has_exited(child);
    ASSERT_TRUE(exited && !exited.value())
        << "the stand-in exited: another process took port 49331 on 127.0.0.1 meanwhile";
  }

  velmora_red_lib::HostEnvironment env_with_engine() const {
    return {dir.path(), std::nullopt, std::string(fake_engine), std::string(sha256_abc)};
  }

  TempDir dir;
  velmora_red_lib::ServerState server;
  velmora_red_lib::ModelGate gate;
  std::vector<velmora_red_lib::platform::ChildProcess> direct;
  ScopedEnv scenario{"VELMO_FAKE_SCENARIO", std::nullopt};
  ScopedEnv load{"VELMO_FAKE_LOAD_MS", std::nullopt};
  ScopedEnv fault{"VELMO_FAKE_FAULT", std::nullopt};
  ScopedEnv exit_after{"VELMO_FAKE_EXIT_AFTER_MS", std::nullopt};

private:
  bool port_was_free_ = false;
};

}  // namespace velmora_test
