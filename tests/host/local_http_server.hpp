#pragma once
// A one-connection HTTP server on 127.0.0.1 (a port of the system's choosing) that answers with a
// fixed head and then a body that may never end. It stops by itself: when the client goes away,
// when `stop_after` body bytes are out, or when no client comes.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>

namespace velmora_test {

class LocalHttpServer {
public:
  /// `head`: the status line and headers, each ending "\r\n", without the blank line.
  /// `body_start`: sent first; then `filler` repeated until `stop_after` body bytes in all.
  LocalHttpServer(std::string head, std::string body_start, char filler, std::size_t stop_after);
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  std::uint16_t port() const { return port_; }
  /// Waits for the server to end; answers how many body bytes it handed to the connection.
  std::size_t body_bytes_sent();

private:
  void serve(std::string head, std::string body_start, char filler, std::size_t stop_after);

  int listener_ = -1;
  std::uint16_t port_ = 0;
  std::atomic<std::size_t> sent_{0};
  std::thread thread_;
};

}  // namespace velmora_test
