// One blocking HTTP request to the maker's web site, for the update check
// (GET) and the feedback form (POST), over libcurl.
//
// What goes out: HTTP/1.0, the header lines "User-Agent: Tavix/1.0 (Browser
// Class - uxxg_browser)" and "Cache-Control: max-age=0" in that order, and
// for a POST the body byte for byte as "application/x-www-form-urlencoded".
// Redirects are never followed (the feedback form takes a 302 as success).
// Only http and https are spoken; https certificates are always verified.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class QObject;
class QWidget;

// p_iResultCode when no complete response arrived: refused or unreachable,
// timed out, certificate not verified, body over the cap, cut off mid-body,
// or abandoned because the owner went away. Never an HTTP status.
inline constexpr int32_t kHTTP_NoResponse = 0;

inline constexpr int32_t kHTTP_ConnectTimeoutMs = 10 * 1000;
inline constexpr int32_t kHTTP_TotalTimeoutMs = 60 * 1000;
inline constexpr std::size_t kHTTP_MaxBody = 16 * 1024 * 1024;

struct THTTPOptions {
  // PEM file of trusted certificates; empty: the system's store.
  std::string saTrustAnchorFile;
  int32_t iConnectTimeoutMs = kHTTP_ConnectTimeoutMs;
  int32_t iTotalTimeoutMs = kHTTP_TotalTimeoutMs;
  std::size_t uMaxBody = kHTTP_MaxBody;  // a longer body is a failed exchange
};

// How an exchange ended.
enum class THTTPEnd {
  Answered,   // a complete response, whatever its status
  Failed,     // refused, unreachable, broken, too large, not verified
  TimedOut,   // the connect or the total time limit ran out
  Cancelled,  // stopped through THTTPWait::Cancel or by the owner going away
};

// A wait the user can end. While its exchange waits, the windows keep
// painting and drop user input, except input to the cancel button, Escape
// inside the button's window and that window's close box: what the window
// needs to stop the wait. Cancel() then ends the transfer at once.
class THTTPWait {
public:
  explicit THTTPWait(QWidget* p_lpCancelButton = nullptr);
  ~THTTPWait();
  THTTPWait(const THTTPWait&) = delete;
  THTTPWait& operator=(const THTTPWait&) = delete;

  // From any thread, before or during the exchange; an exchange not yet
  // started through this wait does not start.
  void Cancel();
  bool bCancelled() const;
  // How the last exchange through this wait ended.
  THTTPEnd End() const;

  // The transfer's side of the wait, known to the client only.
  struct TState;

private:
  friend std::string SaHTTP_Send(const std::string&, const std::string&, bool, const std::string&, int32_t&,
                                 const THTTPOptions&, QObject*, THTTPWait*);
  std::unique_ptr<TState> pvt_lpState;
};

// Requests p_saFile (beginning with "/") from p_saHost (scheme and host, an
// optional port, no path). Returns the whole response body whatever the
// status, with the status in p_iResultCode; on a failed exchange an empty
// string and kHTTP_NoResponse. p_saPostData is ignored for a GET.
//
// Called on the GUI thread, the exchange runs on a worker thread while this
// thread keeps painting; user input that arrives meanwhile is dropped (see
// THTTPWait for what p_lpWait still lets through). The call returns only
// when the exchange has ended. When p_lpOwner is destroyed meanwhile, the
// exchange is abandoned: no response, and the wait says Cancelled.
std::string SaHTTP_Send(const std::string& p_saHost, const std::string& p_saFile, bool p_bPost,
                        const std::string& p_saPostData, int32_t& p_iResultCode);
std::string SaHTTP_Send(const std::string& p_saHost, const std::string& p_saFile, bool p_bPost,
                        const std::string& p_saPostData, int32_t& p_iResultCode,
                        const THTTPOptions& p_Options, QObject* p_lpOwner = nullptr,
                        THTTPWait* p_lpWait = nullptr);
