// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for download tests: each path answers with a list of
// replies (the nth request gets the nth, the last repeats). A reply can be slow, stop half
// way, hold back parts of its body until the test releases them, or never answer.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace lawha::test {

// Lets a download test script a server's answers. One thread accepts connections and starts a
// thread for each; that one reads the request's head, notes its path, picks the reply for this
// path and request number, sends it and closes the connection. The test sets replies with route(),
// sends its client to url() and lets held parts through with release(). mu_ guards the routes,
// requests, permits and connection threads; stop_ ends the waiting loops.
struct Reply {
  int status = 200;
  std::vector<std::string> parts{""};  // the body; before each later part the server waits for release()
  bool length = true;                  // send Content-Length; otherwise the body ends when the connection closes
  std::size_t dropAfter = std::string::npos;  // close after this many body bytes
  int delayMs = 0;                     // before the answer starts
  bool hold = false;                   // never answer
  std::string location;                // a redirect's target

  static Reply body(std::string b) { return Reply{.parts = {std::move(b)}}; }
  static Reply status_(int s) { return Reply{.status = s, .parts = {"error page"}}; }
};

class TestHttpServer {
 public:
  TestHttpServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 has the system pick a free port, read back below, so several servers can run side by
    // side.
    a.sin_port = 0;
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd_, 64);
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    acceptor_ = std::thread([this] { acceptLoop(); });
  }
  ~TestHttpServer() {
    stop_ = true;
    gate_.notify_all();
    // The acceptor ends first; after that no thread can add to connections_.
    acceptor_.join();
    std::vector<std::thread> conns;
    {
      std::lock_guard lock(mu_);
      // Taken out under the lock but joined without it: a connection thread may still need mu_ to
      // finish.
      conns.swap(connections_);
    }
    for (auto& t : conns) t.join();
    ::close(fd_);
  }
  TestHttpServer(const TestHttpServer&) = delete;
  TestHttpServer& operator=(const TestHttpServer&) = delete;

  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

  void route(const std::string& path, std::vector<Reply> replies) {
    std::lock_guard lock(mu_);
    // Replaces the list but not the request count: after two requests to a path, a new list starts
    // at its third reply.
    routes_[path] = std::move(replies);
  }
  // Lets one held-back body part through.
  void release() {
    {
      std::lock_guard lock(mu_);
      // Permits add up, so a release that comes before the server waits still counts. They are
      // shared by all connections.
      ++permits_;
    }
    gate_.notify_all();
  }
  std::vector<std::string> requests() const {
    std::lock_guard lock(mu_);
    return requests_;
  }
  int count(const std::string& path) const {
    std::lock_guard lock(mu_);
    int n = 0;
    for (const auto& r : requests_) n += r == path;
    return n;
  }

 private:
  void acceptLoop() {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      // The short timeout brings the loop back to look at stop_.
      if (::poll(&p, 1, 20) <= 0) continue;
      int c = ::accept(fd_, nullptr, nullptr);
      if (c < 0) continue;
      std::lock_guard lock(mu_);
      connections_.emplace_back([this, c] { serve(c); });
    }
  }

  // Sleeps up to ms, waking early when the server stops.
  void pause(int ms) {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!stop_ && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }

  bool send(int c, const std::string& s) {
    std::size_t off = 0;
    while (off < s.size()) {
      // send may take part of the data, so the loop goes on from off. MSG_NOSIGNAL turns a client
      // that has hung up into an error return, where SIGPIPE would end the test process.
      auto n = ::send(c, s.data() + off, s.size() - off, MSG_NOSIGNAL);
      if (n <= 0) return false;
      off += static_cast<std::size_t>(n);
    }
    return true;
  }

  void serve(int c) {
    std::string req;
    char buf[4096];
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (req.find("\r\n\r\n") == std::string::npos && !stop_ && std::chrono::steady_clock::now() < deadline) {
      pollfd p{c, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      auto n = ::recv(c, buf, sizeof buf, 0);
      if (n <= 0) break;
      req.append(buf, static_cast<std::size_t>(n));
    }
    std::string path;
    // "GET /a.png HTTP/1.1" has spaces at 3 and 10, so the path is the 6 characters from 4.
    if (auto sp = req.find(' '); sp != std::string::npos) path = req.substr(sp + 1, req.find(' ', sp + 1) - sp - 1);
    Reply reply = Reply::status_(404);
    {
      std::lock_guard lock(mu_);
      // Recorded before counting, so nth is at least 1. With two replies, requests 1, 2 and 3 get
      // entries 0, 1 and 1.
      requests_.push_back(path);
      int nth = 0;
      for (const auto& r : requests_) nth += r == path;
      if (auto it = routes_.find(path); it != routes_.end() && !it->second.empty())
        reply = it->second[std::min<std::size_t>(static_cast<std::size_t>(nth - 1), it->second.size() - 1)];
    }
    // Works on a copy outside the lock, as a slow or held answer would otherwise block route(),
    // release() and other connections.
    answer(c, reply);
    ::shutdown(c, SHUT_RDWR);
    ::close(c);
  }

  void answer(int c, const Reply& r) {
    if (r.hold) return pause(60000);
    pause(r.delayMs);
    // The announced length is that of the whole body even when dropAfter cuts it, so the client
    // can tell it is short.
    std::size_t total = 0;
    for (const auto& p : r.parts) total += p.size();
    std::string head = "HTTP/1.1 " + std::to_string(r.status) + (r.status < 400 ? " OK" : " Error") + "\r\n";
    if (!r.location.empty()) head += "Location: " + r.location + "\r\n";
    if (r.length) head += "Content-Length: " + std::to_string(total) + "\r\n";
    head += "Connection: close\r\n\r\n";
    if (!send(c, head)) return;
    std::size_t sent = 0;
    for (std::size_t i = 0; i < r.parts.size() && !stop_; ++i) {
      if (i > 0) {
        std::unique_lock lock(mu_);
        if (!gate_.wait_for(lock, std::chrono::seconds(10), [&] { return permits_ > 0 || stop_; })) return;
        if (stop_) return;
        --permits_;
      }
      std::string part = r.parts[i];
      // With parts "abc" and "defg" and dropAfter 5, the first goes out whole; 3 + 4 passes 5, so
      // "de" follows and the connection closes.
      if (r.dropAfter != std::string::npos && sent + part.size() > r.dropAfter) {
        send(c, part.substr(0, r.dropAfter - sent));
        return;
      }
      if (!send(c, part)) return;
      sent += part.size();
    }
  }

  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread acceptor_;
  mutable std::mutex mu_;
  std::condition_variable gate_;
  int permits_ = 0;
  std::vector<std::thread> connections_;
  std::map<std::string, std::vector<Reply>> routes_;
  std::vector<std::string> requests_;
};

}  // namespace lawha::test
