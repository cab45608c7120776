// HTTP servers on 127.0.0.1 for the tests that talk to the maker's web site.
//
// TLoopbackServer runs a cpp-httplib server (plain or TLS) on a free port in
// its own thread. TRawHttpServer answers each connection with fixed bytes (or
// not at all) and keeps what it received byte for byte, for the tests that
// check the exact request or need a misbehaving peer. Both stop and join in
// their destructors; every wait is bounded.
#pragma once

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tavix_test {

// Proxies from the environment would take the loopback requests elsewhere.
inline void ClearProxyEnvironment() {
  for (const char* lpName : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"})
    unsetenv(lpName);
}

class TLoopbackServer {
public:
  explicit TLoopbackServer(std::unique_ptr<httplib::Server> p_lpServer = std::make_unique<httplib::Server>())
      : pvt_lpServer(std::move(p_lpServer)) {
    ClearProxyEnvironment();
    pvt_lpServer->set_read_timeout(5, 0);
    pvt_lpServer->set_write_timeout(5, 0);
  }
  ~TLoopbackServer() { Stop(); }

  httplib::Server& Server() { return *pvt_lpServer; }

  // Binds a free port and serves from a thread; false when the port could not
  // be bound or the server did not come up within 10 s.
  bool bStart() {
    pvt_iPort = pvt_lpServer->bind_to_any_port("127.0.0.1");
    if (pvt_iPort <= 0) return false;
    pvt_Thread = std::thread([this] { pvt_lpServer->listen_after_bind(); });
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!pvt_lpServer->is_running() && std::chrono::steady_clock::now() < Deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return pvt_lpServer->is_running();
  }

  void Stop() {
    if (!pvt_Thread.joinable()) return;
    pvt_lpServer->stop();
    pvt_Thread.join();
  }

  int iPort() const { return pvt_iPort; }
  std::string saBase(const char* p_lpScheme = "http") const {
    return std::string(p_lpScheme) + "://127.0.0.1:" + std::to_string(pvt_iPort);
  }

private:
  std::unique_ptr<httplib::Server> pvt_lpServer;
  std::thread pvt_Thread;
  int pvt_iPort = 0;
};

// A port on 127.0.0.1 that nobody listens on: bound, then released.
inline int iClosedLoopbackPort() {
  const int iSocket = socket(AF_INET, SOCK_STREAM, 0);
  if (iSocket < 0) return 0;
  sockaddr_in Addr{};
  Addr.sin_family = AF_INET;
  Addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  Addr.sin_port = 0;
  socklen_t iLen = sizeof(Addr);
  int iPort = 0;
  if (bind(iSocket, reinterpret_cast<sockaddr*>(&Addr), sizeof(Addr)) == 0 &&
      getsockname(iSocket, reinterpret_cast<sockaddr*>(&Addr), &iLen) == 0)
    iPort = ntohs(Addr.sin_port);
  close(iSocket);
  return iPort;
}

class TRawHttpServer {
public:
  // p_saReply goes out after the request has been read; with p_bHold nothing
  // is sent and the connection stays open until the server stops.
  explicit TRawHttpServer(std::string p_saReply, bool p_bHold = false)
      : pvt_saReply(std::move(p_saReply)), pvt_bHold(p_bHold) {
    ClearProxyEnvironment();
  }
  ~TRawHttpServer() { Stop(); }

  bool bStart() {
    pvt_iListen = socket(AF_INET, SOCK_STREAM, 0);
    if (pvt_iListen < 0) return false;
    const int iOn = 1;
    setsockopt(pvt_iListen, SOL_SOCKET, SO_REUSEADDR, &iOn, sizeof(iOn));
    sockaddr_in Addr{};
    Addr.sin_family = AF_INET;
    Addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t iLen = sizeof(Addr);
    if (bind(pvt_iListen, reinterpret_cast<sockaddr*>(&Addr), sizeof(Addr)) != 0 ||
        listen(pvt_iListen, 8) != 0 ||
        getsockname(pvt_iListen, reinterpret_cast<sockaddr*>(&Addr), &iLen) != 0)
      return false;
    pvt_iPort = ntohs(Addr.sin_port);
    pvt_Thread = std::thread([this] { pvt_Serve(); });
    return true;
  }

  void Stop() {
    pvt_bStop = true;
    if (pvt_Thread.joinable()) pvt_Thread.join();
    if (pvt_iListen >= 0) close(pvt_iListen);
    pvt_iListen = -1;
  }

  int iPort() const { return pvt_iPort; }
  std::string saBase() const { return "http://127.0.0.1:" + std::to_string(pvt_iPort); }

  // Every request received so far, byte for byte, in order of arrival.
  std::vector<std::string> asaRequests() {
    std::lock_guard<std::mutex> Lock(pvt_Mutex);
    return pvt_asaRequests;
  }

private:
  static constexpr int kMaxConnections = 16;
  static constexpr auto kReadLimit = std::chrono::seconds(10);

  bool bStopping() const { return pvt_bStop.load(); }

  void pvt_Serve() {
    for (int iServed = 0; iServed < kMaxConnections && !bStopping();) {
      pollfd Poll{pvt_iListen, POLLIN, 0};
      if (poll(&Poll, 1, 50) <= 0) continue;
      const int iClient = accept(pvt_iListen, nullptr, nullptr);
      if (iClient < 0) continue;
      ++iServed;
      std::string saRequest = pvt_saReadRequest(iClient);
      {
        std::lock_guard<std::mutex> Lock(pvt_Mutex);
        pvt_asaRequests.push_back(saRequest);
      }
      if (pvt_bHold) {
        while (!bStopping()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      } else {
        pvt_SendAll(iClient, pvt_saReply);
        shutdown(iClient, SHUT_WR);
      }
      close(iClient);
    }
  }

  // Reads the head and as many body bytes as Content-Length announces.
  std::string pvt_saReadRequest(int p_iClient) {
    std::string saData;
    const auto Deadline = std::chrono::steady_clock::now() + kReadLimit;
    size_t uWanted = std::string::npos;
    while (!bStopping() && std::chrono::steady_clock::now() < Deadline) {
      if (uWanted == std::string::npos) {
        const size_t uEnd = saData.find("\r\n\r\n");
        if (uEnd != std::string::npos) {
          uWanted = uEnd + 4 + pvt_uContentLength(saData.substr(0, uEnd));
        }
      }
      if (uWanted != std::string::npos && saData.size() >= uWanted) break;
      pollfd Poll{p_iClient, POLLIN, 0};
      if (poll(&Poll, 1, 50) <= 0) continue;
      char achBuffer[65536];
      const ssize_t iRead = recv(p_iClient, achBuffer, sizeof(achBuffer), 0);
      if (iRead <= 0) break;
      saData.append(achBuffer, static_cast<size_t>(iRead));
    }
    return saData;
  }

  static size_t pvt_uContentLength(const std::string& p_saHead) {
    std::string saLower;
    for (char ch : p_saHead) saLower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    const size_t uAt = saLower.find("\r\ncontent-length:");
    if (uAt == std::string::npos) return 0;
    return static_cast<size_t>(std::strtoull(saLower.c_str() + uAt + 17, nullptr, 10));
  }

  void pvt_SendAll(int p_iClient, const std::string& p_saBytes) {
    size_t uSent = 0;
    const auto Deadline = std::chrono::steady_clock::now() + kReadLimit;
    while (uSent < p_saBytes.size() && !bStopping() && std::chrono::steady_clock::now() < Deadline) {
      pollfd Poll{p_iClient, POLLOUT, 0};
      if (poll(&Poll, 1, 50) <= 0) continue;
      const ssize_t iSent = send(p_iClient, p_saBytes.data() + uSent, p_saBytes.size() - uSent, MSG_NOSIGNAL);
      if (iSent <= 0) return;
      uSent += static_cast<size_t>(iSent);
    }
  }

  std::string pvt_saReply;
  bool pvt_bHold;
  std::atomic<bool> pvt_bStop{false};
  int pvt_iListen = -1;
  int pvt_iPort = 0;
  std::thread pvt_Thread;
  std::mutex pvt_Mutex;
  std::vector<std::string> pvt_asaRequests;
};

}  // namespace tavix_test
