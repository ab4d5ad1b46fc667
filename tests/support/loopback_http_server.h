// A tiny HTTP/1.1 server on 127.0.0.1 for tests of network clients: one thread, one connection
// at a time, an answer chosen by the test for each request.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct HttpAnswer {
  int status = 200;
  std::string body = {};
  std::string etag = {};  // sent as the ETag header when not empty
  /// Read the request and never answer (until the client gives up or the server stops).
  bool hang = false;
};

class LoopbackHttpServer {
 public:
  /// Gets the request line and headers as received ("GET /x HTTP/1.1\r\nIf-None-Match: ...").
  using Handler = std::function<HttpAnswer(const std::string& requestHeaders)>;

  explicit LoopbackHttpServer(Handler handler);
  /// Closes the socket and joins the thread, also while a request hangs.
  ~LoopbackHttpServer();

  /// "http://127.0.0.1:PORT" + path.
  std::string Url(const std::string& path = "/settings.json") const;
  /// The header blocks of the requests served so far.
  std::vector<std::string> Requests() const;

 private:
  void Serve();
  void Answer(int client);

  Handler handler_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;
  std::vector<std::string> requests_;
  std::thread thread_;
};
