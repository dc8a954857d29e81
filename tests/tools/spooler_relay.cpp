// A relay in front of a print spooler for the end-to-end tests: it listens
// on a Unix socket and passes each connection through to the spooler's own
// socket, both ways, until the client has sent the last chunk of a chunked
// request body (the end of a job's document, "\r\n0\r\n\r\n"). From then on
// that connection's answers are held back, as from a spooler that stops
// answering in the middle of a job; what the client sends still goes
// through, and other connections are not touched.
//
//   kvdemo_spooler_relay LISTEN-SOCKET SPOOLER-SOCKET
//
// It ends with its parent process (the test script), or on SIGTERM.

#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view LastChunk = "\r\n0\r\n\r\n";

bool to_address(const char* path, sockaddr_un& address) {
  address = {};
  address.sun_family = AF_UNIX;
  if (std::strlen(path) >= sizeof address.sun_path) return false;
  std::strcpy(address.sun_path, path);
  return true;
}

struct Pair {
  int client;
  int spooler;
  bool holding = false;     // the document has ended: answers are held back
  std::string client_tail;  // the last bytes the client sent
};

// Passes what `from` has to `to`; false when `from` has closed or either failed.
bool pass(int from, int to, std::string* tail) {
  char buffer[4096];
  const ssize_t n = ::read(from, buffer, sizeof buffer);
  if (n < 0 && errno == EINTR) return true;
  if (n <= 0) return false;
  for (ssize_t done = 0; done < n;) {
    const ssize_t written = ::write(to, buffer + done, static_cast<std::size_t>(n - done));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    done += written;
  }
  if (tail != nullptr) {
    tail->append(buffer, static_cast<std::size_t>(n));
    if (tail->size() > LastChunk.size()) tail->erase(0, tail->size() - LastChunk.size());
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: kvdemo_spooler_relay LISTEN-SOCKET SPOOLER-SOCKET\n");
    return 2;
  }
  ::prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (::getppid() == 1) return 1;  // the parent is gone already
  ::signal(SIGPIPE, SIG_IGN);

  sockaddr_un listen_address{};
  sockaddr_un spooler_address{};
  if (!to_address(argv[1], listen_address) || !to_address(argv[2], spooler_address)) {
    std::fprintf(stderr, "kvdemo_spooler_relay: socket path too long\n");
    return 2;
  }
  ::unlink(argv[1]);
  const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&listen_address), sizeof listen_address) != 0 ||
      ::listen(listener, 16) != 0) {
    std::perror("kvdemo_spooler_relay");
    return 1;
  }

  std::vector<Pair> pairs;
  for (;;) {
    std::vector<pollfd> fds{{listener, POLLIN, 0}};
    for (const Pair& pair : pairs) {
      fds.push_back({pair.client, POLLIN, 0});
      fds.push_back({pair.holding ? -1 : pair.spooler, POLLIN, 0});
    }
    if (::poll(fds.data(), fds.size(), -1) < 0) continue;

    std::vector<Pair> kept;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
      Pair& pair = pairs[i];
      bool open = true;
      if (fds[1 + 2 * i].revents != 0) {
        open = pass(pair.client, pair.spooler, &pair.client_tail);
        if (pair.client_tail == LastChunk) pair.holding = true;
      }
      if (open && fds[2 + 2 * i].revents != 0) open = pass(pair.spooler, pair.client, nullptr);
      if (open) {
        kept.push_back(pair);
      } else {
        ::close(pair.client);
        ::close(pair.spooler);
      }
    }
    pairs = kept;

    if (fds[0].revents & POLLIN) {
      const int client = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) continue;
      const int spooler = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      if (spooler < 0 ||
          ::connect(spooler, reinterpret_cast<sockaddr*>(&spooler_address), sizeof spooler_address) != 0) {
        ::close(client);
        if (spooler >= 0) ::close(spooler);
        continue;
      }
      pairs.push_back(Pair{client, spooler, false, {}});
    }
  }
}
