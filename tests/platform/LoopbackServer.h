#pragma once

#include <map>
#include <string>
#include <thread>

namespace platform::testing {

// What the server sends for one path: the raw bytes of the answer, status line and headers
// included, so a test can also send broken answers. With stall set, it keeps the connection open
// afterwards, sending nothing more, until the client gives up.
struct LoopbackReply {
    std::string bytes;
    bool stall = false;
};

// A well-formed answer with its Content-Length; the connection closes after it.
LoopbackReply httpReply(int status, const std::string& body, const std::string& headers = "");
// A 302 to the given address.
LoopbackReply redirectReply(const std::string& location);

// An HTTP server on 127.0.0.1 at a free port, answering one connection at a time on its own
// thread. Unknown paths get a 404.
class LoopbackServer {
  public:
    explicit LoopbackServer(std::map<std::string, LoopbackReply> routes);
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;
    ~LoopbackServer();

    int port() const { return port_; }
    std::string url(const std::string& path) const;

  private:
    void run();
    void serve(int client);
    // Waits for the client's socket to have something; false when the server is stopping.
    bool waitReadable(int client) const;

    std::map<std::string, LoopbackReply> routes_;
    int listener_ = -1;
    int wakePipe_[2] = {-1, -1};
    int port_ = 0;
    std::thread thread_;
};

// A port on 127.0.0.1 that refuses connections: bound, so nothing else takes it, but not
// listening.
class LoopbackClosedPort {
  public:
    LoopbackClosedPort();
    LoopbackClosedPort(const LoopbackClosedPort&) = delete;
    LoopbackClosedPort& operator=(const LoopbackClosedPort&) = delete;
    ~LoopbackClosedPort();
    int port() const { return port_; }

  private:
    int socket_ = -1;
    int port_ = 0;
};

}  // namespace platform::testing
