/*
 * Answers HTTP requests from a table of prepared replies on a background thread, so web client
 * tests need no outside network. The thread accepts a client, reads its request head, looks up the
 * path, sends the reply and closes, one client after another. Each wait also watches a pipe,
 * through which the destructor stops the thread. On the client side, addresses are rewritten by
 * prefix before they go to curl.
 */
#include "tests/support/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform::testing {
namespace {

// Test set-up failures stop the run at once; a test without its server would only mislead.
void require(bool ok, const char* what) {
    // perror reads errno, so call this straight after the call it checks.
    if (ok) return;
    std::perror(what);
    std::abort();
}

// A TCP socket bound to 127.0.0.1 at a port the system picks; returns the port through out.
int bindLoopback(int& port) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    require(fd >= 0, "socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    require(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0, "bind");
    // Binding to port 0 let the system choose, so the port has to be read back, and turned from
    // network byte order.
    socklen_t length = sizeof address;
    require(getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0, "getsockname");
    port = ntohs(address.sin_port);
    return fd;
}

// The path of "GET /path HTTP/1.1".
std::string requestPath(const std::string& head) {
    // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so this takes 2 characters from 4: "/a". A
    // query string stays part of the path, and a head without a space gives an empty path.
    size_t start = head.find(' ');
    if (start == std::string::npos) return {};
    size_t end = head.find(' ', start + 1);
    return head.substr(start + 1, end == std::string::npos ? end : end - start - 1);
}

void sendAll(int client, const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed
        // connection into an error return; otherwise SIGPIPE could end the test process.
        ssize_t n = send(client, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;  // the client gave up; that is what some tests want
        sent += size_t(n);
    }
}

}  // namespace

LoopbackReply httpReply(int status, const std::string& body, const std::string& headers) {
    // Extra headers must each end in \r\n, since the blank line that ends the head is added right
    // after them.
    return {"HTTP/1.1 " + std::to_string(status) + " Test\r\nContent-Length: " +
                std::to_string(body.size()) + "\r\nConnection: close\r\n" + headers + "\r\n" + body,
            false};
}

LoopbackReply redirectReply(const std::string& location) {
    return httpReply(302, "", "Location: " + location + "\r\n");
}

WebLimits testLimits() {
    WebLimits limits;
    limits.connectTimeout = std::chrono::milliseconds(3000);
    limits.transferTimeout = std::chrono::milliseconds(3000);
    return limits;
}

LoopbackServer::LoopbackServer(std::map<std::string, LoopbackReply> routes)
    : routes_(std::move(routes)) {
    listener_ = bindLoopback(port_);
    require(listen(listener_, 8) == 0, "listen");
    require(pipe(wakePipe_) == 0, "pipe");
    // Started last, because run uses the listener, the pipe and the routes at once. The routes
    // don't change after this, so they need no lock.
    thread_ = std::thread([this] { run(); });
}

LoopbackServer::~LoopbackServer() {
    // Nobody reads this byte, so the pipe stays readable and every later wait returns false too,
    // whether in run or deep in serve.
    require(write(wakePipe_[1], "x", 1) == 1, "write");
    // Join before closing, or the thread could poll descriptors that are already closed.
    thread_.join();
    close(listener_);
    close(wakePipe_[0]);
    close(wakePipe_[1]);
}

std::string LoopbackServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

bool LoopbackServer::waitReadable(int fd) const {
    pollfd watched[2] = {{fd, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
    // Waits without a time limit; an error counts as stopping.
    if (poll(watched, 2, -1) <= 0) return false;
    // Stopping wins even when the client has data as well.
    return watched[1].revents == 0;
}

void LoopbackServer::run() {
    while (waitReadable(listener_)) {
        int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        serve(client);
        close(client);
    }
}

void LoopbackServer::serve(int client) {
    std::string head;
    char buffer[1024];
    // The head may come in pieces, so the search covers all that has been gathered. A client that
    // closes early, or a server that stops, ends this without a reply.
    while (head.find("\r\n\r\n") == std::string::npos) {
        if (!waitReadable(client)) return;
        ssize_t n = recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) return;
        head.append(buffer, size_t(n));
    }
    auto route = routes_.find(requestPath(head));
    LoopbackReply reply = route != routes_.end() ? route->second : httpReply(404, "no route");
    sendAll(client, reply.bytes);
    if (!reply.stall) return;
    // Hold on until the client closes (recv sees the end) or the server stops.
    while (waitReadable(client) && recv(client, buffer, sizeof buffer, 0) > 0) {
    }
}

LoopbackClosedPort::LoopbackClosedPort() : socket_(bindLoopback(port_)) {}

LoopbackClosedPort::~LoopbackClosedPort() {
    close(socket_);
}

LoopbackWebClient::LoopbackWebClient(Rewrites rewrites, WebLimits limits)
    : rewrites_(std::move(rewrites)), curl_(limits) {}

std::shared_ptr<engine::WebRequest> LoopbackWebClient::getText(const std::string& url) {
    return curl_.getText(rewrite(url));
}

std::shared_ptr<engine::WebRequest> LoopbackWebClient::getImage(const std::string& url) {
    return curl_.getImage(rewrite(url));
}

std::string LoopbackWebClient::rewrite(const std::string& url) const {
    // The first match in list order wins, so put a longer prefix before a shorter one that it
    // begins with. With "ab" led to "x", "abcd" becomes "xcd"; an address that matches nothing
    // passes unchanged.
    for (const auto& [prefix, replacement] : rewrites_) {
        if (url.starts_with(prefix)) return replacement + url.substr(prefix.size());
    }
    return url;
}

}  // namespace platform::testing
