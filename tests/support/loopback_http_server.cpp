/*
 * Serves the answers a test chooses over a loopback port, from one background thread. The
 * constructor opens the socket and starts Serve, which accepts clients in turn and hands each to
 * Answer. That reads the headers, records them and sends what the handler returns. The record is
 * shared with the test's thread under mutex_, and stopping_ ends the loops.
 */
#include "support/loopback_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace {

// Waits up to 50 ms for `fd` to be readable, so the loops notice a stop promptly.
bool Readable(int fd) {
  pollfd p{fd, POLLIN, 0};
  // A timeout (0) and an error (-1) both count as not readable, so callers loop and look at
  // stopping_ again.
  return poll(&p, 1, 50) > 0;
}

const char* Reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 304:
      return "Not Modified";
    case 404:
      return "Not Found";
    default:
      return "Status";
  }
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer(Handler handler) : handler_(std::move(handler)) {
  listener_ = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  // The port was left at 0, so bind picks a free one and getsockname then reads back which.
  if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      listen(listener_, 8) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    throw std::runtime_error("loopback server: cannot listen");
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { Serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  // The flag must be set before the join, or Serve would not end; the socket closes last because
  // the thread still polls it.
  stopping_ = true;
  thread_.join();
  close(listener_);
}

std::string LoopbackHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<std::string> LoopbackHttpServer::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

void LoopbackHttpServer::Serve() {
  while (!stopping_) {
    if (!Readable(listener_)) continue;
    const int client = accept(listener_, nullptr, nullptr);
    if (client < 0) continue;
    Answer(client);
    close(client);
  }
}

void LoopbackHttpServer::Answer(int client) {
  std::string request;
  char buffer[1024];
  while (!stopping_ && request.find("\r\n\r\n") == std::string::npos) {
    if (!Readable(client)) continue;
    const ssize_t n = recv(client, buffer, sizeof(buffer), 0);
    if (n <= 0) return;
    request.append(buffer, static_cast<size_t>(n));
  }
  {
    // The lock ends before the handler runs, so a handler may call Requests() without deadlock.
    // Hanging requests are recorded too.
    std::lock_guard lock(mutex_);
    requests_.push_back(request);
  }
  const HttpAnswer answer = handler_(request);
  if (answer.hang) {
    // Hold the connection open without a byte of answer until the client leaves or we stop.
    while (!stopping_)
      if (Readable(client) && recv(client, buffer, sizeof(buffer), 0) <= 0) return;
    return;
  }
  std::string reply = "HTTP/1.1 " + std::to_string(answer.status) + " " + Reason(answer.status) +
                      "\r\nConnection: close\r\nContent-Type: application/json\r\n";
  if (!answer.etag.empty()) reply += "ETag: " + answer.etag + "\r\n";
  if (answer.status != 304)
    reply += "Content-Length: " + std::to_string(answer.body.size()) + "\r\n";
  reply += "\r\n";
  if (answer.status != 304) reply += answer.body;
  // MSG_NOSIGNAL keeps a client that has already left from ending the process with SIGPIPE.
  send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
}
