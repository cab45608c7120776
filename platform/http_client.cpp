#include "platform/http_client.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QMetaObject>
#include <QKeyEvent>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <curl/curl.h>
#include <dlfcn.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

struct THTTPWait::TState {
  QPointer<QWidget> lpCancelButton;
  std::atomic<bool> bCancel{false};
  // The transfer's open sockets: shutting them down wakes a transfer that
  // sleeps in poll() for the site, which the progress callback alone would
  // notice only about a second later.
  std::mutex Mutex;
  std::vector<int> aiSockets;
  THTTPEnd End = THTTPEnd::Failed;

  void Cancel() {
    std::lock_guard<std::mutex> Lock(Mutex);
    bCancel = true;
    for (int iSocket : aiSockets) ::shutdown(iSocket, SHUT_RDWR);
  }
};

THTTPWait::THTTPWait(QWidget* p_lpCancelButton) : pvt_lpState(std::make_unique<TState>()) {
  pvt_lpState->lpCancelButton = p_lpCancelButton;
}

THTTPWait::~THTTPWait() = default;

void THTTPWait::Cancel() { pvt_lpState->Cancel(); }

bool THTTPWait::bCancelled() const { return pvt_lpState->bCancel.load(); }

THTTPEnd THTTPWait::End() const { return pvt_lpState->End; }

namespace {

constexpr const char* kUserAgentLine = "User-Agent: Tavix/1.0 (Browser Class - uxxg_browser)";
constexpr const char* kCacheControlLine = "Cache-Control: max-age=0";
constexpr const char* kCurlLibrary = "libcurl.so.4";

struct TBodySink {
  std::string saBody;
  std::size_t uMax = 0;
};

size_t pvt_WriteBody(char* p_lpData, size_t p_uSize, size_t p_uCount, void* p_lpUser) {
  auto* lpSink = static_cast<TBodySink*>(p_lpUser);
  const size_t uBytes = p_uSize * p_uCount;
  // Returning less than was handed in ends the transfer with a write error.
  if (uBytes > lpSink->uMax - lpSink->saBody.size()) return 0;
  try {
    lpSink->saBody.append(p_lpData, uBytes);
  } catch (const std::exception&) {
    return 0;
  }
  return uBytes;
}

int pvt_Progress(void* p_lpUser, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<const THTTPWait::TState*>(p_lpUser)->bCancel.load() ? 1 : 0;
}

curl_socket_t pvt_OpenSocket(void* p_lpUser, curlsocktype, curl_sockaddr* p_lpAddress) {
  auto* lpState = static_cast<THTTPWait::TState*>(p_lpUser);
  std::lock_guard<std::mutex> Lock(lpState->Mutex);
  if (lpState->bCancel) return CURL_SOCKET_BAD;
  // Not handed on to the tools the editor starts.
  const int iSocket = ::socket(p_lpAddress->family, p_lpAddress->socktype | SOCK_CLOEXEC, p_lpAddress->protocol);
  if (iSocket < 0) return CURL_SOCKET_BAD;
  try {
    lpState->aiSockets.push_back(iSocket);
  } catch (const std::exception&) {
    ::close(iSocket);
    return CURL_SOCKET_BAD;
  }
  return iSocket;
}

int pvt_CloseSocket(void* p_lpUser, curl_socket_t p_iSocket) {
  auto* lpState = static_cast<THTTPWait::TState*>(p_lpUser);
  std::lock_guard<std::mutex> Lock(lpState->Mutex);
  auto& ai = lpState->aiSockets;
  ai.erase(std::remove(ai.begin(), ai.end(), p_iSocket), ai.end());
  return ::close(p_iSocket);
}

bool pvt_bUserInput(QEvent::Type p_Type) {
  switch (p_Type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::InputMethod:
    case QEvent::Drop:
    case QEvent::Close:
      return true;
    default:
      return false;
  }
}

// While an exchange waits the windows keep painting, but what the user
// does meanwhile is dropped, not queued up for afterwards: a second click on
// a button must not start the same exchange again once the first has ended.
// Only the way out of the wait stays open: the cancel button, Escape in its
// window and that window's close box.
class TUserInputBlocker : public QObject {
public:
  explicit TUserInputBlocker(QWidget* p_lpCancelButton) : pvt_lpCancelButton(p_lpCancelButton) {}

protected:
  bool eventFilter(QObject* p_lpWatched, QEvent* p_lpEvent) override {
    if (!p_lpEvent->spontaneous() || !pvt_bUserInput(p_lpEvent->type()) || pvt_bAllowed(p_lpWatched, p_lpEvent))
      return QObject::eventFilter(p_lpWatched, p_lpEvent);
    // An ignored key travels on to the parents (dropped there too) and
    // leaves the shortcut map free to find the cancel button's access key.
    const QEvent::Type Type = p_lpEvent->type();
    if (Type == QEvent::KeyPress || Type == QEvent::KeyRelease || Type == QEvent::ShortcutOverride)
      p_lpEvent->ignore();
    return true;
  }

private:
  bool pvt_bAllowed(QObject* p_lpTarget, QEvent* p_lpEvent) const {
    QWidget* lpButton = pvt_lpCancelButton.data();
    if (!lpButton) return false;
    QWidget* lpWindow = lpButton->window();
    // The window system hands input to the window first, which passes it on
    // to one of its widgets, where it is looked at again.
    if (p_lpTarget->isWindowType()) return p_lpTarget == lpWindow->windowHandle();
    if (!p_lpTarget->isWidgetType()) return false;
    auto* lpTarget = static_cast<QWidget*>(p_lpTarget);
    if (lpTarget == lpButton || lpButton->isAncestorOf(lpTarget)) return true;
    if (lpTarget->window() != lpWindow) return false;
    switch (p_lpEvent->type()) {
      case QEvent::Close:
        return true;
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::ShortcutOverride:
        return static_cast<QKeyEvent*>(p_lpEvent)->key() == Qt::Key_Escape;
      default:
        return false;
    }
  }

  QPointer<QWidget> pvt_lpCancelButton;
};

// libcurl and the two dozen libraries it brings (TLS, Kerberos, LDAP, SSH)
// are loaded on the first exchange, not at every start of the editor.
struct TCurlApi {
  decltype(&curl_global_init) GlobalInit = nullptr;
  decltype(&curl_easy_init) EasyInit = nullptr;
  decltype(&curl_easy_setopt) EasySetOpt = nullptr;
  decltype(&curl_easy_perform) EasyPerform = nullptr;
  decltype(&curl_easy_getinfo) EasyGetInfo = nullptr;
  decltype(&curl_easy_cleanup) EasyCleanup = nullptr;
  decltype(&curl_slist_append) SListAppend = nullptr;
  decltype(&curl_slist_free_all) SListFreeAll = nullptr;
};

template <typename T>
bool pvt_bSymbol(void* p_lpLibrary, const char* p_lpName, T& p_Function) {
  p_Function = reinterpret_cast<T>(dlsym(p_lpLibrary, p_lpName));
  return p_Function != nullptr;
}

// Null when the library cannot be loaded: every exchange then fails.
const TCurlApi* pvt_lpCurl() {
  static const TCurlApi* lpApi = [] () -> const TCurlApi* {
    void* lpLibrary = dlopen(kCurlLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!lpLibrary) return nullptr;
    static TCurlApi Api;
    const bool bAll = pvt_bSymbol(lpLibrary, "curl_global_init", Api.GlobalInit) &&
                      pvt_bSymbol(lpLibrary, "curl_easy_init", Api.EasyInit) &&
                      pvt_bSymbol(lpLibrary, "curl_easy_setopt", Api.EasySetOpt) &&
                      pvt_bSymbol(lpLibrary, "curl_easy_perform", Api.EasyPerform) &&
                      pvt_bSymbol(lpLibrary, "curl_easy_getinfo", Api.EasyGetInfo) &&
                      pvt_bSymbol(lpLibrary, "curl_easy_cleanup", Api.EasyCleanup) &&
                      pvt_bSymbol(lpLibrary, "curl_slist_append", Api.SListAppend) &&
                      pvt_bSymbol(lpLibrary, "curl_slist_free_all", Api.SListFreeAll);
    // Kept loaded for the rest of the run: its global state lives as long.
    if (!bAll || Api.GlobalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) return nullptr;
    return &Api;
  }();
  return lpApi;
}

struct TCurlDeleter {
  const TCurlApi* lpApi;
  void operator()(CURL* p_lp) const { lpApi->EasyCleanup(p_lp); }
};
struct TSListDeleter {
  const TCurlApi* lpApi;
  void operator()(curl_slist* p_lp) const { lpApi->SListFreeAll(p_lp); }
};

// The exchange itself, on the calling thread.
std::string pvt_saExchange(const std::string& p_saUrl, bool p_bPost, const std::string& p_saPostData,
                           int32_t& p_iResultCode, const THTTPOptions& p_Options, THTTPWait::TState& p_State) {
  p_iResultCode = kHTTP_NoResponse;
  p_State.End = THTTPEnd::Failed;
  const TCurlApi* lpApi = pvt_lpCurl();
  if (!lpApi) return {};
  const TCurlApi& Api = *lpApi;
  std::unique_ptr<CURL, TCurlDeleter> lpCurl(Api.EasyInit(), TCurlDeleter{lpApi});
  if (!lpCurl) return {};
  CURL* lp = lpCurl.get();

  curl_slist* lpList = Api.SListAppend(nullptr, kUserAgentLine);
  std::unique_ptr<curl_slist, TSListDeleter> lpHeaders(lpList, TSListDeleter{lpApi});
  if (!lpList) return {};
  for (const char* lpLine : {kCacheControlLine, "Expect:"}) {
    lpList = Api.SListAppend(lpHeaders.get(), lpLine);
    if (!lpList) return {};
  }

  TBodySink Sink;
  Sink.uMax = p_Options.uMaxBody;

  bool bOk = Api.EasySetOpt(lp, CURLOPT_URL, p_saUrl.c_str()) == CURLE_OK;
  bOk = bOk && Api.EasySetOpt(lp, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
  bOk = bOk && Api.EasySetOpt(lp, CURLOPT_FOLLOWLOCATION, 0L) == CURLE_OK;
  bOk = bOk && Api.EasySetOpt(lp, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_0)) == CURLE_OK;
  bOk = bOk && Api.EasySetOpt(lp, CURLOPT_HTTPHEADER, lpHeaders.get()) == CURLE_OK;
  bOk = bOk && Api.EasySetOpt(lp, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
  bOk = bOk && Api.EasySetOpt(lp, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(p_Options.iConnectTimeoutMs)) == CURLE_OK;
  bOk = bOk && Api.EasySetOpt(lp, CURLOPT_TIMEOUT_MS, static_cast<long>(p_Options.iTotalTimeoutMs)) == CURLE_OK;
  bOk = bOk && Api.EasySetOpt(lp, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
  bOk = bOk && Api.EasySetOpt(lp, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
  if (!p_Options.saTrustAnchorFile.empty())
    bOk = bOk && Api.EasySetOpt(lp, CURLOPT_CAINFO, p_Options.saTrustAnchorFile.c_str()) == CURLE_OK;
  bOk = bOk && Api.EasySetOpt(lp, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(p_Options.uMaxBody)) == CURLE_OK;
  bOk = bOk && Api.EasySetOpt(lp, CURLOPT_WRITEFUNCTION, &pvt_WriteBody) == CURLE_OK;
  bOk = bOk && Api.EasySetOpt(lp, CURLOPT_WRITEDATA, &Sink) == CURLE_OK;
  bOk = bOk && Api.EasySetOpt(lp, CURLOPT_XFERINFOFUNCTION, &pvt_Progress) == CURLE_OK;
  bOk = bOk && Api.EasySetOpt(lp, CURLOPT_XFERINFODATA, &p_State) == CURLE_OK;
  bOk = bOk && Api.EasySetOpt(lp, CURLOPT_NOPROGRESS, 0L) == CURLE_OK;
  bOk = bOk && Api.EasySetOpt(lp, CURLOPT_OPENSOCKETFUNCTION, &pvt_OpenSocket) == CURLE_OK;
  bOk = bOk && Api.EasySetOpt(lp, CURLOPT_OPENSOCKETDATA, &p_State) == CURLE_OK;
  bOk = bOk && Api.EasySetOpt(lp, CURLOPT_CLOSESOCKETFUNCTION, &pvt_CloseSocket) == CURLE_OK;
  bOk = bOk && Api.EasySetOpt(lp, CURLOPT_CLOSESOCKETDATA, &p_State) == CURLE_OK;
  if (p_bPost) {
    // curl sends "Content-Type: application/x-www-form-urlencoded" for these.
    bOk = bOk && Api.EasySetOpt(lp, CURLOPT_POST, 1L) == CURLE_OK;
    bOk = bOk && Api.EasySetOpt(lp, CURLOPT_POSTFIELDSIZE_LARGE,
                                  static_cast<curl_off_t>(p_saPostData.size())) == CURLE_OK;
    bOk = bOk && Api.EasySetOpt(lp, CURLOPT_POSTFIELDS, p_saPostData.data()) == CURLE_OK;
  } else {
    bOk = bOk && Api.EasySetOpt(lp, CURLOPT_HTTPGET, 1L) == CURLE_OK;
  }
  if (!bOk) return {};
  if (p_State.bCancel) {
    p_State.End = THTTPEnd::Cancelled;
    return {};
  }

  const CURLcode Code = Api.EasyPerform(lp);
  // A cancelled transfer ends in whatever error the shut socket gave.
  if (p_State.bCancel) {
    p_State.End = THTTPEnd::Cancelled;
    return {};
  }
  if (Code == CURLE_OPERATION_TIMEDOUT) p_State.End = THTTPEnd::TimedOut;
  if (Code != CURLE_OK) return {};
  long iStatus = 0;
  if (Api.EasyGetInfo(lp, CURLINFO_RESPONSE_CODE, &iStatus) != CURLE_OK || iStatus <= 0) return {};
  p_iResultCode = static_cast<int32_t>(iStatus);
  p_State.End = THTTPEnd::Answered;
  return std::move(Sink.saBody);
}

}  // namespace

std::string SaHTTP_Send(const std::string& p_saHost, const std::string& p_saFile, bool p_bPost,
                        const std::string& p_saPostData, int32_t& p_iResultCode) {
  return SaHTTP_Send(p_saHost, p_saFile, p_bPost, p_saPostData, p_iResultCode, THTTPOptions{}, nullptr);
}

std::string SaHTTP_Send(const std::string& p_saHost, const std::string& p_saFile, bool p_bPost,
                        const std::string& p_saPostData, int32_t& p_iResultCode,
                        const THTTPOptions& p_Options, QObject* p_lpOwner, THTTPWait* p_lpWait) {
  p_iResultCode = kHTTP_NoResponse;
  THTTPWait OwnWait;
  THTTPWait::TState& State = *(p_lpWait ? p_lpWait : &OwnWait)->pvt_lpState;
  State.End = THTTPEnd::Failed;
  // Loaded and set up here, before an exchange thread can need it.
  pvt_lpCurl();
  const std::string saUrl = p_saHost + p_saFile;

  QCoreApplication* lpApp = QCoreApplication::instance();
  if (!lpApp || QThread::currentThread() != lpApp->thread()) {
    try {
      return pvt_saExchange(saUrl, p_bPost, p_saPostData, p_iResultCode, p_Options, State);
    } catch (const std::exception&) {
      p_iResultCode = kHTTP_NoResponse;
      State.End = THTTPEnd::Failed;
      return {};
    }
  }

  std::string saBody;
  int32_t iCode = kHTTP_NoResponse;
  std::atomic<bool> bDone{false};
  QEventLoop Loop;
  if (p_lpOwner)
    QObject::connect(p_lpOwner, &QObject::destroyed, &Loop, [&State] { State.Cancel(); });
  std::thread Worker;
  try {
    Worker = std::thread([&] {
      try {
        saBody = pvt_saExchange(saUrl, p_bPost, p_saPostData, iCode, p_Options, State);
      } catch (const std::exception&) {
        saBody.clear();
        iCode = kHTTP_NoResponse;
        State.End = THTTPEnd::Failed;
      }
      bDone = true;
      QMetaObject::invokeMethod(&Loop, [&Loop] { Loop.quit(); }, Qt::QueuedConnection);
    });
  } catch (const std::exception&) {
    return {};  // no thread to be had: nothing was sent
  }
  {
    TUserInputBlocker Blocker(State.lpCancelButton.data());
    lpApp->installEventFilter(&Blocker);
    Loop.exec();
    lpApp->removeEventFilter(&Blocker);
  }
  // The application may end every event loop while this one waits; the
  // exchange is then given up rather than waited out.
  if (!bDone) State.Cancel();
  Worker.join();
  if (State.bCancel) {
    State.End = THTTPEnd::Cancelled;
    return {};
  }
  p_iResultCode = iCode;
  return saBody;
}
