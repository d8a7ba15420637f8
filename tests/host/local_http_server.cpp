/*
 * Plays the server side of one HTTP exchange on its own thread. The constructor binds and listens
 * before it starts the thread, so a client may connect as soon as construction returns. The thread
 * takes one connection, waits for the request's head, then sends the answer while counting body
 * bytes in sent_. Reading that count joins the thread first, so the number is final.
 */
#include "local_http_server.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace velmora_test {
namespace {

// Also bounds the join: with no client, body_bytes_sent and the destructor wait about this long at
// most.
constexpr int wait_for_client_ms = 30'000;

// One send may take just part of the data, hence the loop. MSG_NOSIGNAL turns a hung-up client
// into a failed send instead of a SIGPIPE that would end the test program. An empty range succeeds
// at once.
bool send_all(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Reads the request's head and whatever body came with it, without parsing: the answer is fixed.
void read_request(int fd) {
  // Pieces are gathered before searching, because the blank line may be split across two receives.
  std::string seen;
  char buffer[4096];
  while (seen.find("\r\n\r\n") == std::string::npos) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 5'000) <= 0) return;
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) return;
    seen.append(buffer, static_cast<std::size_t>(n));
  }
}

}  // namespace

LocalHttpServer::LocalHttpServer(std::string head, std::string body_start, char filler, std::size_t stop_after) {
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener_ < 0) throw std::runtime_error("socket failed");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = 0;
  inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
  socklen_t length = sizeof address;
  // The destructor does not run when a constructor throws, so the failure path closes the socket
  // itself.
  if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 1) != 0 ||
      ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(listener_);
    throw std::runtime_error("cannot listen on 127.0.0.1");
  }
  port_ = ntohs(address.sin_port);
  // Started last, because the thread uses listener_ straight away.
  thread_ = std::thread(&LocalHttpServer::serve, this, std::move(head), std::move(body_start), filler, stop_after);
}

LocalHttpServer::~LocalHttpServer() {
  // Joins the thread before the close, since serve may still be polling the listener.
  body_bytes_sent();
  ::close(listener_);
}

std::size_t LocalHttpServer::body_bytes_sent() {
  if (thread_.joinable()) thread_.join();
  return sent_.load();
}

void LocalHttpServer::serve(std::string head, std::string body_start, char filler, std::size_t stop_after) {
  pollfd waiting{listener_, POLLIN, 0};
  if (::poll(&waiting, 1, wait_for_client_ms) <= 0) return;
  const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
  if (client < 0) return;
  read_request(client);
  head += "\r\n";
  if (send_all(client, head.data(), head.size()) && send_all(client, body_start.data(), body_start.size())) {
    sent_ += body_start.size();
    const std::vector<char> chunk(64 * 1024, filler);
    while (sent_.load() < stop_after) {
      // Trims the last piece to land exactly on the limit: with 100,000 and an empty start, 65,536
      // bytes go out, then 34,464.
      const std::size_t n = std::min(chunk.size(), stop_after - sent_.load());
      if (!send_all(client, chunk.data(), n)) break;  // the client hung up: the test's point
      sent_ += n;
    }
  }
  ::close(client);
}

}  // namespace velmora_test
