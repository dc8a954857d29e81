// A network printer for the end-to-end tests: it listens on a free port of
// the loopback address, as a printer taking the raw protocol does, and keeps
// what each connection sends in a file of its own.
//
//   kvdemo_raw_printer DIR
//
// Writes the port it listens on to DIR/port, then saves the bytes of the
// n-th connection in DIR/job-n (as DIR/job-n.part until the sender closes).
// It ends with its parent process (the test script), or on SIGTERM.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kvdemo_raw_printer DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  ::prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (::getppid() == 1) return 1;  // the parent is gone already

  const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;  // any free port
  socklen_t length = sizeof address;
  if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener, 8) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    std::perror("kvdemo_raw_printer");
    return 1;
  }
  {
    std::ofstream port(dir + "/port.part");
    port << ntohs(address.sin_port) << "\n";
  }
  std::rename((dir + "/port.part").c_str(), (dir + "/port").c_str());

  for (int job = 1;; ++job) {
    const int connection = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) {
      --job;
      continue;
    }
    const std::string name = dir + "/job-" + std::to_string(job);
    {
      std::ofstream out(name + ".part", std::ios::binary);
      char buffer[4096];
      for (;;) {
        const ssize_t n = ::read(connection, buffer, sizeof buffer);
        if (n > 0) {
          out.write(buffer, n);
        } else if (n == 0 || errno != EINTR) {
          break;
        }
      }
    }
    ::close(connection);
    std::rename((name + ".part").c_str(), name.c_str());
  }
}
