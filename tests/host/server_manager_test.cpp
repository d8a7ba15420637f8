#include <gtest/gtest.h>

#include <sys/wait.h>

#include "engine_fixture.hpp"
#include "lib/bridge/dispatcher.hpp"
#include "lib/engine/server_manager.hpp"

namespace velmora_red_lib {
namespace {

using velmora_test::EnginePortTest;
using velmora_test::fake_engine;
using velmora_test::sha256_abc;
using velmora_test::wait_until;
namespace fs = std::filesystem;

class ServerManager : public EnginePortTest {
protected:
  // Exited and ready to be reaped, checked without reaping it. (A zombie thread-group leader is
  // not enough: the rest of a multi-threaded engine may still be ending.)
  static bool has_ended(std::int64_t pid) {
    // With `WNOHANG`, `waitid` also returns 0 when the child is still running, so success alone
    // proves nothing. The structure starts zeroed and only an ended child puts its pid there.
    // `WNOWAIT` leaves the exit to be collected by the code under test.
    siginfo_t info{};
    return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid;
  }
};

TEST_F(ServerManager, ProbeIsFalseWithNothingListening) { EXPECT_FALSE(probe_health()); }

TEST_F(ServerManager, StatusWithNothingAnywhereIsStopped) {
  // The values are running, healthy, port, adopted and the model's verdict; with no engine the
  // verdict is unchecked.
  EXPECT_EQ(server_status(server), (ServerStatus{false, false, 49331, false, Verdict::unchecked()}));
}

TEST_F(ServerManager, MissingProgramIsReportedBeforeMissingModel) {
  // Neither program nor model is set up here, so the kind of error shows which of the two is
  // looked for first.
  HostEnvironment env{dir.path(), dir / "app" / "velmora-red", std::nullopt, std::string(sha256_abc)};
  const auto result = server_start(server, gate, env);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().kind, StartError::Kind::nobinary);
  EXPECT_EQ(result.error().looked, engine_looked(env));
}

TEST_F(ServerManager, ProgramWithoutModelIsNomodel) {
  const auto result = server_start(server, gate, env_with_engine());
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().kind, StartError::Kind::nomodel);
  EXPECT_EQ(result.error().file, "gemma-4-E2B_q4_0-it.gguf");
  // Three places are searched, and the error lists each full path in order, so the user can be
  // told where to put the file.
  EXPECT_EQ(result.error().searched.size(), 3u);
  EXPECT_EQ(result.error().searched[0], (dir / "Velmora Redact" / "models" / "gemma-4-E2B_q4_0-it.gguf").string());
}

TEST_F(ServerManager, WrongModelIsRefusedAndStartsNoProcess) {
  // The file is in the right place with the wrong contents, so it is found and then fails on its
  // digest.
  make_model("not the pinned weights");
  const auto result = server_start(server, gate, env_with_engine());
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().kind, StartError::Kind::refused);
  EXPECT_EQ(result.error().verdict.state, Verdict::State::mismatch);
  EXPECT_EQ(result.error().message, refusal_message(result.error().verdict, sha256_abc));
  // The message must name both digests, the expected one and the one found.
  EXPECT_NE(result.error().message.find(std::string(sha256_abc)), std::string::npos);
  EXPECT_NE(result.error().message.find(result.error().verdict.found), std::string::npos);
  EXPECT_EQ(server.engine_process_id(), std::nullopt);
  EXPECT_FALSE(server_status(server).running);
}

TEST_F(ServerManager, UnreadableModelIsRefused) {
  // A folder bearing the model's file name: it is found, but there are no contents to hash. The
  // outcome is therefore a refusal, not a missing model.
  fs::create_directories(dir / "Velmora Redact" / "models" / "gemma-4-E2B_q4_0-it.gguf");
  const auto result = server_start(server, gate, env_with_engine());
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().kind, StartError::Kind::refused);
  EXPECT_EQ(result.error().verdict.state, Verdict::State::unreadable);
  EXPECT_EQ(server.engine_process_id(), std::nullopt);
}

TEST_F(ServerManager, ProgramThatCannotStartIsSpawnError) {
  make_model();
  auto env = env_with_engine();
  // The model is valid, so the check passes and spawning is the first step that can fail.
  env.engine_override = dir.path().string();  // a folder
  const auto result = server_start(server, gate, env);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().kind, StartError::Kind::spawn);
  EXPECT_EQ(result.error().error, "Permission denied");
  EXPECT_EQ(server.engine_process_id(), std::nullopt);
}

// The stand-in refuses any argument list but the engine's nineteen, so reaching "healthy" also
// proves the host passed them intact.
TEST_F(ServerManager, StartsTheEngineOnTheVerifiedModelAndSeesItServe) {
  make_model();
  // Loading takes 800 ms, so the start call can return before the engine serves. That is why only
  // `running` is checked on its result and health is awaited afterwards.
  velmora_test::ScopedEnv loading("VELMO_FAKE_LOAD_MS", "800");
  const auto started = server_start(server, gate, env_with_engine());
  ASSERT_TRUE(started) << to_string(started.error().kind) << " " << started.error().error;
  EXPECT_TRUE(started.value().running);
  EXPECT_FALSE(started.value().adopted);
  EXPECT_EQ(started.value().model, Verdict::verified());

  ASSERT_TRUE(wait_until([&] { return server_status(server).healthy; })) << "the engine never became healthy";
  EXPECT_EQ(server_status(server), (ServerStatus{true, true, 49331, false, Verdict::verified()}));

  server_stop(server);
  // Checked without waiting: by the time `server_stop` returns, the port no longer answers and the
  // slot is empty.
  EXPECT_EQ(server_status(server), (ServerStatus{false, false, 49331, false, Verdict::unchecked()}));
}

TEST_F(ServerManager, SecondStartWhileLoadingStartsNothing) {
  make_model();
  // Ten minutes, far longer than the test, so the engine stays in its loading phase throughout.
  velmora_test::ScopedEnv slow_load("VELMO_FAKE_LOAD_MS", "600000");
  const auto first = server_start(server, gate, env_with_engine());
  ASSERT_TRUE(first);
  const auto pid = server.engine_process_id();
  ASSERT_TRUE(pid);

  const auto second = server_start(server, gate, env_with_engine());
  ASSERT_TRUE(second);
  // The port is not healthy yet, so the filled slot alone must hold back a second process. The
  // unchanged pid below confirms it.
  EXPECT_EQ(second.value(), (ServerStatus{true, false, 49331, false, Verdict::verified()}));
  EXPECT_EQ(server.engine_process_id(), pid);
}

TEST_F(ServerManager, AdoptedEngineWinsOverMissingProgramAndModel) {
  // Started outside `server`, so its slot is empty and the engine can only be found through its
  // port.
  start_fake_directly();
  fs::remove_all(dir / "Velmora Redact");
  const HostEnvironment nothing{dir.path(), std::nullopt, std::nullopt, std::string(sha256_abc)};
  const auto result = server_start(server, gate, nothing);
  ASSERT_TRUE(result);
  // Adopted means healthy but not running, since the host has no process of its own. The verdict
  // stays unchecked because the host did not verify the model this engine loaded.
  EXPECT_EQ(result.value(), (ServerStatus{false, true, 49331, true, Verdict::unchecked()}));
  EXPECT_EQ(server_status(server), (ServerStatus{false, true, 49331, true, Verdict::unchecked()}));

  server_stop(server);  // an adopted engine is never stopped
  EXPECT_TRUE(probe_health());
}

TEST_F(ServerManager, EngineExitingByItselfIsSeenByTheNextStatus) {
  make_model();
  velmora_test::ScopedEnv exits("VELMO_FAKE_EXIT_AFTER_MS", "300");
  ASSERT_TRUE(server_start(server, gate, env_with_engine()));
  const auto pid = server.engine_process_id();
  ASSERT_TRUE(pid);
  // Waits without reaping, so the status call below is the first to notice the exit and must clear
  // the slot itself.
  ASSERT_TRUE(wait_until([&] { return has_ended(*pid); })) << "the stand-in did not exit";

  EXPECT_EQ(server_status(server), (ServerStatus{false, false, 49331, false, Verdict::unchecked()}));
  EXPECT_EQ(server.engine_process_id(), std::nullopt);
}

TEST_F(ServerManager, StartAfterTheEngineExitedStartsAFreshOne) {
  make_model();
  {
    // The variable is gone once this scope ends, so the second engine does not inherit the early
    // exit and can become healthy.
    velmora_test::ScopedEnv exits("VELMO_FAKE_EXIT_AFTER_MS", "300");
    ASSERT_TRUE(server_start(server, gate, env_with_engine()));
  }
  const auto first = server.engine_process_id();
  ASSERT_TRUE(wait_until([&] { return has_ended(*first); }));
  // No status call comes in between, so `server_start` itself must notice that the process in its
  // slot has ended.
  const auto again = server_start(server, gate, env_with_engine());
  ASSERT_TRUE(again);
  EXPECT_TRUE(again.value().running);
  EXPECT_NE(server.engine_process_id(), first);
  EXPECT_TRUE(wait_until([&] { return server_status(server).healthy; }));
}

// The host never stops its engine when it ends: the next run finds it and adopts it.
TEST_F(ServerManager, EngineOutlivesTheStateThatStartedItAndIsAdoptedNextRun) {
  make_model();
  // Kept outside the scope, because the state that knows the pid is destroyed with it.
  std::optional<std::int64_t> pid;
  {
    ServerState first_run;
    ASSERT_TRUE(server_start(first_run, gate, env_with_engine()));
    pid = first_run.engine_process_id();
  }
  ASSERT_TRUE(pid);
  direct.push_back(platform::ChildProcess{*pid});  // still ours to reap when the test ends
  ASSERT_TRUE(wait_until([] { return probe_health(); })) << "the engine did not survive its state";

  // A program is configured this time, yet the engine already answering is adopted and no second
  // one is launched.
  const HostEnvironment next_run{dir.path(), std::nullopt, std::string(fake_engine), std::string(sha256_abc)};
  const auto result = server_start(server, gate, next_run);
  ASSERT_TRUE(result);
  EXPECT_EQ(result.value(), (ServerStatus{false, true, 49331, true, Verdict::unchecked()}));
}

TEST_F(ServerManager, StopWithEmptySlotChangesNothing) {
  // Stopping with no process in the slot must neither fail nor alter the status.
  server_stop(server);
  EXPECT_EQ(server_status(server), (ServerStatus{false, false, 49331, false, Verdict::unchecked()}));
}

TEST_F(ServerManager, ProbeFollowsLoading) {
  velmora_test::ScopedEnv slow_load("VELMO_FAKE_LOAD_MS", "600000");
  auto child = platform::spawn_detached(fake_engine, engine_arguments(make_model()));
  ASSERT_TRUE(child);
  direct.push_back(child.value());
  // The port must be taken before probing, or a false answer would only mean that nothing is
  // listening yet.
  ASSERT_TRUE(wait_until(velmora_test::engine_port_in_use));
  EXPECT_FALSE(probe_health());  // 503 while loading
}

// Through the bridge: the environment of the process, the failure as a tagged record.
TEST_F(ServerManager, BridgeAnswersStartErrorRecordAndStatus) {
  // Commands carry no environment, so the program and the data folder are read from the process's
  // variables. Both are set before the first command.
  velmora_test::ScopedEnv engine("VELMO_LLAMA_SERVER", std::string(fake_engine));
  velmora_test::ScopedEnv data("XDG_DATA_HOME", dir.path().string());
  PickedPaths picked;
  // Works on the fixture's own state and gate, so commands and direct calls see the same engine.
  Dispatcher dispatcher(server, gate, picked);

  const auto start = dispatcher.dispatch("server_start", nlohmann::json::object());
  ASSERT_FALSE(start.ok);
  const auto model = [&](std::string_view folder) {
    return (dir / folder / "models" / "gemma-4-E2B_q4_0-it.gguf").string();
  };
  nlohmann::ordered_json expected;
  expected["kind"] = "nomodel";
  expected["file"] = "gemma-4-E2B_q4_0-it.gguf";
  // The order is the search order, and comparing dumped text makes it count along with the order
  // of the keys.
  expected["searched"] = {model("Velmora Redact"), model("Velmora Red"), model("Velmora AI")};
  EXPECT_EQ(start.value.dump(), expected.dump());

  const auto status = dispatcher.dispatch("server_status", nlohmann::json::object());
  ASSERT_TRUE(status.ok);
  EXPECT_EQ(status.value.dump(), R"({"running":false,"healthy":false,"port":49331,"adopted":false,"model":{"state":"unchecked"}})");

  const auto stop = dispatcher.dispatch("server_stop", nlohmann::json::object());
  EXPECT_TRUE(stop.ok);
  // Stopping has nothing to report: it succeeds with null, even though no engine was running.
  EXPECT_TRUE(stop.value.is_null());

  const auto locations = dispatcher.dispatch("engine_locations", nlohmann::json::object());
  ASSERT_TRUE(locations.ok);
  // The program is located even though the start failed, since that failure concerned only the
  // model.
  EXPECT_EQ(locations.value["found"], fake_engine);
}

}  // namespace
}  // namespace velmora_red_lib
