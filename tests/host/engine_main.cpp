// Entry of the engine tests. Where the system allows it (root, or a user namespace), the tests
// run in a network namespace of their own, so that their 127.0.0.1:49331 is not the one that a
// running engine, a window test or a browser test on the same machine may hold. Otherwise they
// share the machine's loopback and fail at once when the port is busy.
// VELMO_TEST_SHARED_NETWORK=1 keeps the machine's loopback.

#include <gtest/gtest.h>

#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool enter_private_loopback() {
  if (unshare(CLONE_NEWNET) != 0) return false;
  const int fd = socket(AF_INET, SOCK_DGRAM, 0);
  if (fd < 0) return false;
  ifreq request{};
  std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
  bool up = ioctl(fd, SIOCGIFFLAGS, &request) == 0;
  if (up) {
    request.ifr_flags = static_cast<short>(request.ifr_flags | IFF_UP | IFF_RUNNING);
    up = ioctl(fd, SIOCSIFFLAGS, &request) == 0;
  }
  close(fd);
  return up;
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const char* shared = std::getenv("VELMO_TEST_SHARED_NETWORK");
  if ((shared == nullptr || std::strcmp(shared, "1") != 0) && !enter_private_loopback()) {
    std::fprintf(stderr, "note: no private network namespace; using the machine's 127.0.0.1:49331\n");
  }
  return RUN_ALL_TESTS();
}
