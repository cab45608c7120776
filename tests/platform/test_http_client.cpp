/*
 * Runs SaHTTP_Send against local loopback servers and checks, case by case, both what reaches the
 * wire and what the caller gets back. TRawHttpServer sends fixed reply bytes and records each raw
 * request. TLoopbackServer routes requests through httplib handlers, over plain HTTP or TLS. The
 * checks cover exact request bytes, bodies and status codes passed through unchanged, an empty
 * body with kHTTP_NoResponse on every failed exchange, the body size cap, the allowed schemes and
 * certificate checks. The later tests run the Qt event loop during the call: timers fire while
 * user input is dropped, and a THTTPWait reports how the exchange ended and can cancel it before
 * or during the send.
 */
#include "platform/http_client.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QObject>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/loopback_server.h"
#include "tests/support/self_signed_cert.h"

namespace {

using tavix_test::TLoopbackServer;
using tavix_test::TRawHttpServer;

// A minimal HTTP/1.0 reply whose Content-Length of 2 matches its two-byte body, so the client
// reads a complete "ok" with status 200.
const std::string kOkReply = "HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nok";

// The request split into its request line, its header lines in order and the body.
struct TParsedRequest {
  std::string saRequestLine;
  std::vector<std::string> asaHeaders;
  std::string saBody;
};

// Splits at the first blank line. The head keeps the CRLF of its last header (uHeadEnd + 2), so
// every line in it has a terminator for the loop to find, and the body starts after the four
// separator bytes. With no blank line, the result stays empty. Example: "GET / HTTP/1.0\r\nA:
// b\r\n\r\nxy" gives the request line "GET / HTTP/1.0", the headers {"A: b"} and the body "xy".
TParsedRequest ParseRequest(const std::string& p_saRaw) {
  TParsedRequest Parsed;
  const size_t uHeadEnd = p_saRaw.find("\r\n\r\n");
  if (uHeadEnd == std::string::npos) return Parsed;
  const std::string saHead = p_saRaw.substr(0, uHeadEnd + 2);
  Parsed.saBody = p_saRaw.substr(uHeadEnd + 4);
  size_t uStart = 0;
  // Each pass takes the text between uStart and the next CRLF, then moves uStart past that CRLF;
  // the loop ends when no terminator remains.
  for (size_t uEnd = saHead.find("\r\n"); uEnd != std::string::npos; uEnd = saHead.find("\r\n", uStart)) {
    const std::string saLine = saHead.substr(uStart, uEnd - uStart);
    if (Parsed.saRequestLine.empty()) Parsed.saRequestLine = saLine;
    else Parsed.asaHeaders.push_back(saLine);
    uStart = uEnd + 2;
  }
  return Parsed;
}

// Gives the position of the first exact match or -1 when absent, so callers can test both whether
// a header is present and where it sits relative to another.
long iIndexOf(const std::vector<std::string>& p_asa, const std::string& p_sa) {
  for (size_t i = 0; i < p_asa.size(); ++i)
    if (p_asa[i] == p_sa) return static_cast<long>(i);
  return -1;
}

// Counts entries that start with the prefix, ignoring case, because HTTP header names are
// case-insensitive: "user-agent: x" and "User-Agent: x" both count. Entries shorter than the
// prefix cannot match and are skipped.
size_t uCountWithPrefix(const std::vector<std::string>& p_asa, const std::string& p_saPrefix) {
  size_t uCount = 0;
  for (const std::string& sa : p_asa) {
    if (sa.size() < p_saPrefix.size()) continue;
    bool bSame = true;
    // The loop stops at the first mismatching character because bSame is part of its condition.
    for (size_t i = 0; i < p_saPrefix.size() && bSame; ++i)
      bSame = std::tolower(static_cast<unsigned char>(sa[i])) == std::tolower(static_cast<unsigned char>(p_saPrefix[i]));
    if (bSame) ++uCount;
  }
  return uCount;
}

// Each case gets a fresh raw server, so exactly one recorded request belongs to it and can be
// checked header by header.
TEST(HttpSend, TheServerReceivesExactlyTheRequest) {
  struct TCase {
    const char* lpName;
    std::string saFile;
    bool bPost;
    std::string saData;
    std::string saRequestLine;
  };
  // The GET case still passes form data, to show that a GET sends none of it: no Content- header
  // and an empty body. The raw-bytes case builds its string with an explicit length of 8 because
  // the literal holds a NUL.
  const std::vector<TCase> Cases = {
      {"Get", "/tavixsoftwareupdates.xml", false, "ignored=1", "GET /tavixsoftwareupdates.xml HTTP/1.0"},
      {"PostFormBody", "/contact.php", true, "iname=Ann+B&tamessage=%26%3D",
       "POST /contact.php HTTP/1.0"},
      // Byte for byte: NUL, high bytes and line breaks travel untouched.
      {"PostRawBytes", "/contact.php", true, std::string("a\0b\xff\xfe\r\nz", 8), "POST /contact.php HTTP/1.0"},
      {"PostEmptyBody", "/contact.php", true, "", "POST /contact.php HTTP/1.0"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    TRawHttpServer Server(kOkReply);
    ASSERT_TRUE(Server.bStart());
    int32_t iCode = -1;
    EXPECT_EQ(SaHTTP_Send(Server.saBase(), Case.saFile, Case.bPost, Case.saData, iCode), "ok");
    EXPECT_EQ(iCode, 200);
    const std::vector<std::string> asaRequests = Server.asaRequests();
    ASSERT_EQ(asaRequests.size(), 1u);
    const TParsedRequest Request = ParseRequest(asaRequests[0]);
    EXPECT_EQ(Request.saRequestLine, Case.saRequestLine);
    // Header lines are matched in full, so any change to the text, spacing or case of these lines
    // fails the test.
    const long iAgent = iIndexOf(Request.asaHeaders, "User-Agent: Tavix/1.0 (Browser Class - uxxg_browser)");
    const long iCache = iIndexOf(Request.asaHeaders, "Cache-Control: max-age=0");
    ASSERT_GE(iAgent, 0);
    // Cache-Control must come directly after User-Agent, not just somewhere in the request.
    EXPECT_EQ(iCache, iAgent + 1);
    // A case-insensitive count of 1 shows that no second User-Agent line is added alongside the
    // client's own.
    EXPECT_EQ(uCountWithPrefix(Request.asaHeaders, "User-Agent:"), 1u);
    // The Host header must carry the server's port as well as the address.
    EXPECT_EQ(iIndexOf(Request.asaHeaders, "Host: 127.0.0.1:" + std::to_string(Server.iPort())) >= 0, true);
    if (Case.bPost) {
      EXPECT_GE(iIndexOf(Request.asaHeaders, "Content-Type: application/x-www-form-urlencoded"), 0);
      // Content-Length must equal the body's byte count: 0 for the empty-body case and 8 for the
      // raw bytes, NUL included.
      EXPECT_GE(iIndexOf(Request.asaHeaders, "Content-Length: " + std::to_string(Case.saData.size())), 0);
      EXPECT_EQ(Request.saBody, Case.saData);
    } else {
      EXPECT_EQ(uCountWithPrefix(Request.asaHeaders, "Content-"), 0u);
      EXPECT_EQ(Request.saBody, "");
    }
  }
}

// The handlers cover a plain success, a 404 with a body, a 302 redirect from the POST route, and a
// 500 with an empty body. In every case the body is returned as sent, and the status comes back in
// iCode.
TEST(HttpSend, ReturnsTheBodyWhateverTheStatusAndNeverFollowsRedirects) {
  TLoopbackServer Server;
  std::atomic<int> iTargetHits{0};
  Server.Server().Get("/ok", [](const httplib::Request&, httplib::Response& p_Res) {
    p_Res.set_content("<xml>fine</xml>", "text/xml");
  });
  Server.Server().Get("/missing", [](const httplib::Request&, httplib::Response& p_Res) {
    p_Res.status = 404;
    p_Res.set_content("<html>not here</html>", "text/html");
  });
  Server.Server().Post("/contact.php", [](const httplib::Request&, httplib::Response& p_Res) {
    p_Res.status = 302;
    p_Res.set_header("Location", "/thanks");
    p_Res.set_content("moved", "text/plain");
  });
  // Counts requests that reach the redirect target. It is atomic because the handler runs on the
  // server's thread.
  Server.Server().Get("/thanks", [&iTargetHits](const httplib::Request&, httplib::Response& p_Res) {
    ++iTargetHits;
    p_Res.set_content("thanks page", "text/plain");
  });
  Server.Server().Get("/broken", [](const httplib::Request&, httplib::Response& p_Res) {
    p_Res.status = 500;
    p_Res.set_content("", "text/plain");
  });
  ASSERT_TRUE(Server.bStart());

  struct TCase {
    const char* lpName;
    std::string saFile;
    bool bPost;
    int32_t iCode;
    std::string saBody;
  };
  const std::vector<TCase> Cases = {
      {"Ok", "/ok", false, 200, "<xml>fine</xml>"},
      {"NotFoundWithBody", "/missing", false, 404, "<html>not here</html>"},
      {"RedirectNotFollowed", "/contact.php", true, 302, "moved"},
      {"ServerErrorEmptyBody", "/broken", false, 500, ""},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    int32_t iCode = -1;
    // All cases pass the same form data; only the POST case sends it.
    EXPECT_EQ(SaHTTP_Send(Server.saBase(), Case.saFile, Case.bPost, "x=1", iCode), Case.saBody);
    EXPECT_EQ(iCode, Case.iCode);
  }
  // A count of zero shows that the 302 was returned to the caller instead of being followed.
  EXPECT_EQ(iTargetHits.load(), 0);
}

// Each case breaks the exchange in a different way: a refused port, a server that never answers, a
// reply that stops after 50 of 100 announced bytes, a body over kHTTP_MaxBody with or without a
// Content-Length, and a reply that is not HTTP. Every case must give an empty body and
// kHTTP_NoResponse.
TEST(HttpSend, AFailedExchangeGivesNoBodyAndTheNoResponseCode) {
  const std::string saHead = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n";
  struct TCase {
    const char* lpName;
    std::string saReply;
    bool bHold;
    bool bRefused;
  };
  const std::vector<TCase> Cases = {
      {"ConnectionRefused", "", false, true},
      {"NeverAnswers", "", true, false},
      {"ClosesMidBody", saHead + "Content-Length: 100\r\n\r\n" + std::string(50, 'a'), false, false},
      {"AnnouncedBodyOverTheCap",
       saHead + "Content-Length: " + std::to_string(kHTTP_MaxBody + 1) + "\r\n\r\n" + std::string(kHTTP_MaxBody + 1, 'b'),
       false, false},
      {"UnannouncedBodyOverTheCap", saHead + "\r\n" + std::string(kHTTP_MaxBody + 1, 'c'), false, false},
      {"NotHttpAtAll", "hello there\r\n\r\n", false, false},
  };
  // Timeouts of two seconds keep the case that never answers short; the 30-second bound checked
  // below is generous on top of them.
  THTTPOptions Options;
  Options.iConnectTimeoutMs = 2000;
  Options.iTotalTimeoutMs = 2000;
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    // The server is built in every case but only started when a connection should succeed.
    TRawHttpServer Server(Case.saReply, Case.bHold);
    std::string saBase;
    if (Case.bRefused) {
      // iClosedLoopbackPort supplies a port that nothing listens on, so the connection is refused.
      saBase = "http://127.0.0.1:" + std::to_string(tavix_test::iClosedLoopbackPort());
    } else {
      ASSERT_TRUE(Server.bStart());
      saBase = Server.saBase();
    }
    QElapsedTimer Clock;
    Clock.start();
    int32_t iCode = -1;
    EXPECT_EQ(SaHTTP_Send(saBase, "/tavixsoftwareupdates.xml", false, "", iCode, Options), "");
    EXPECT_EQ(iCode, kHTTP_NoResponse);
    EXPECT_LT(Clock.elapsed(), 30000);
  }
}

// The boundary for the over-cap cases: a body of exactly kHTTP_MaxBody bytes, with no
// Content-Length and ended by the close, is returned whole with status 200.
TEST(HttpSend, ABodyOfExactlyTheCapArrivesWhole) {
  TRawHttpServer Server("HTTP/1.0 200 OK\r\n\r\n" + std::string(kHTTP_MaxBody, 'd'));
  ASSERT_TRUE(Server.bStart());
  int32_t iCode = -1;
  const std::string saBody = SaHTTP_Send(Server.saBase(), "/big", false, "", iCode);
  EXPECT_EQ(iCode, 200);
  EXPECT_EQ(saBody.size(), kHTTP_MaxBody);
}

// Any other scheme is refused before a connection is made; the check at the end shows that the
// server never received a request.
TEST(HttpSend, OnlyHttpAndHttpsAreSpoken) {
  TRawHttpServer Server(kOkReply);
  ASSERT_TRUE(Server.bStart());
  for (const char* lpScheme : {"ftp", "file", "gopher"}) {
    SCOPED_TRACE(lpScheme);
    int32_t iCode = -1;
    EXPECT_EQ(SaHTTP_Send(std::string(lpScheme) + "://127.0.0.1:" + std::to_string(Server.iPort()), "/x", false,
                          "", iCode),
              "");
    EXPECT_EQ(iCode, kHTTP_NoResponse);
  }
  EXPECT_TRUE(Server.asaRequests().empty());
}

// The certificate is checked: a self-signed one is refused unless the client
// is told to trust exactly that certificate.
TEST(HttpSend, HttpsVerifiesTheServersCertificate) {
  // Two separate self-signed certificates: the server presents Cert, and OtherCert serves as a
  // trust anchor that must not match.
  tavix_test::TSelfSignedCert Cert;
  ASSERT_TRUE(Cert.bOk());
  tavix_test::TSelfSignedCert OtherCert;
  ASSERT_TRUE(OtherCert.bOk());
  // is_valid fails if the certificate or key could not be loaded, which would make every case
  // below fail for the wrong reason.
  TLoopbackServer Server(std::make_unique<httplib::SSLServer>(Cert.lpCert(), Cert.lpKey()));
  ASSERT_TRUE(Server.Server().is_valid());
  std::atomic<int> iHandled{0};
  Server.Server().Get("/tavixsoftwareupdates.xml", [&iHandled](const httplib::Request&, httplib::Response& p_Res) {
    ++iHandled;
    p_Res.set_content("secret", "text/plain");
  });
  ASSERT_TRUE(Server.bStart());

  QTemporaryDir Dir;
  ASSERT_TRUE(Dir.isValid());
  const std::string saTrusted = Dir.filePath("trusted.pem").toStdString();
  const std::string saOther = Dir.filePath("other.pem").toStdString();
  // Each PEM file is written by a temporary stream that closes at the end of its statement, so the
  // file is complete before any send reads it.
  std::ofstream(saTrusted, std::ios::binary) << Cert.saPem();
  std::ofstream(saOther, std::ios::binary) << OtherCert.saPem();

  struct TCase {
    const char* lpName;
    std::string saTrustAnchor;
    int32_t iCode;
    std::string saBody;
  };
  // An empty anchor means the system store, which does not hold the self-signed certificate. Only
  // the anchor file holding exactly the server's certificate lets the request through.
  const std::vector<TCase> Cases = {
      {"SystemStore", "", kHTTP_NoResponse, ""},
      {"AnotherCertificate", saOther, kHTTP_NoResponse, ""},
      {"ThatCertificate", saTrusted, 200, "secret"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    THTTPOptions Options;
    Options.saTrustAnchorFile = Case.saTrustAnchor;
    Options.iTotalTimeoutMs = 10000;
    int32_t iCode = -1;
    EXPECT_EQ(SaHTTP_Send(Server.saBase("https"), "/tavixsoftwareupdates.xml", false, "", iCode, Options),
              Case.saBody);
    EXPECT_EQ(iCode, Case.iCode);
  }
  // Only the verified connection got as far as a request.
  EXPECT_EQ(iHandled.load(), 1);

  // The same name under the wrong address does not verify either.
  THTTPOptions Options;
  Options.saTrustAnchorFile = saTrusted;
  int32_t iCode = -1;
  // The trusted anchor is the same as in the passing case; only the host part of the URL differs
  // from saBase, and the exchange still fails.
  EXPECT_EQ(SaHTTP_Send("https://localhost:" + std::to_string(Server.iPort()), "/tavixsoftwareupdates.xml", false,
                        "", iCode, Options),
            "");
  EXPECT_EQ(iCode, kHTTP_NoResponse);
}

// While waiting, timers and painting go on; what the user clicks or types is
// dropped, not delivered once the exchange is over.
TEST(HttpSend, WhileWaitingTheGuiRunsButTakesNoInput) {
  TLoopbackServer Server;
  Server.Server().Get("/slow", [](const httplib::Request&, httplib::Response& p_Res) {
    // The handler sleeps 600 ms, so the send is still waiting when the 100 ms single shot fires.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    p_Res.set_content("late", "text/plain");
  });
  ASSERT_TRUE(Server.bStart());
  QWidget Window;
  // The button and line edit are children of Window, which owns and deletes them.
  auto* lpButton = new QPushButton("Press", &Window);
  auto* lpEdit = new QLineEdit(&Window);
  lpEdit->move(0, 40);
  Window.show();
  int iClicks = 0;
  QObject::connect(lpButton, &QPushButton::clicked, [&iClicks] { ++iClicks; });
  int iTicks = 0;
  QTimer Ticker;
  QObject::connect(&Ticker, &QTimer::timeout, [&iTicks] { ++iTicks; });
  // A 20 ms ticker: a nonzero iTicks afterwards shows that timers kept running during the send.
  Ticker.start(20);
  bool bTried = false;
  // Sends a real-looking click and typed keys while the send waits; bTried confirms that this
  // lambda ran.
  QTimer::singleShot(100, &Window, [&] {
    bTried = true;
    QTest::mouseClick(lpButton, Qt::LeftButton);
    QTest::keyClicks(lpEdit, "typed");
  });
  int32_t iCode = -1;
  EXPECT_EQ(SaHTTP_Send(Server.saBase(), "/slow", false, "", iCode), "late");
  EXPECT_EQ(iCode, 200);
  EXPECT_GT(iTicks, 0);
  ASSERT_TRUE(bTried);
  // Lets any input that was only postponed arrive now, so zero clicks and empty text mean the
  // input was dropped.
  QTest::qWait(50);
  EXPECT_EQ(iClicks, 0);
  EXPECT_EQ(lpEdit->text(), "");
  // Input counts again afterwards.
  QTest::mouseClick(lpButton, Qt::LeftButton);
  EXPECT_EQ(iClicks, 1);
}

// The server never answers. The owner is deleted by a timer that runs inside the send's wait,
// which must end the exchange with kHTTP_NoResponse and an empty body instead of waiting for a
// reply.
TEST(HttpSend, AnExchangeEndsWithItsOwner) {
  TRawHttpServer Server("", true);
  ASSERT_TRUE(Server.bStart());
  auto* lpOwner = new QObject;
  // Torn down from a timer while the exchange waits for a reply that never comes.
  QTimer::singleShot(300, [lpOwner] { delete lpOwner; });
  QElapsedTimer Clock;
  Clock.start();
  int32_t iCode = -1;
  // The seventh argument ties the exchange to lpOwner; THTTPOptions{} keeps the default options.
  EXPECT_EQ(SaHTTP_Send(Server.saBase(), "/slow", false, "", iCode, THTTPOptions{}, lpOwner), "");
  EXPECT_EQ(iCode, kHTTP_NoResponse);
  EXPECT_LT(Clock.elapsed(), 30000);
}

}  // namespace

namespace {

// Each way an exchange ends, as the caller learns it from its wait.
TEST(HttpSend, TheWaitTellsHowTheExchangeEnded) {
  struct TCase {
    const char* lpName;
    std::string saReply;  // empty with bHold: the site never answers
    bool bHold;
    bool bRefused;
    // The end the wait is expected to report for this case.
    THTTPEnd End;
    int32_t iCode;
  };
  const std::vector<TCase> Cases = {
      {"Answered", kOkReply, false, false, THTTPEnd::Answered, 200},
      {"AnsweredNotFound", "HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n", false, false, THTTPEnd::Answered,
       404},
      {"NeverAnswers", "", true, false, THTTPEnd::TimedOut, kHTTP_NoResponse},
      {"Refused", "", false, true, THTTPEnd::Failed, kHTTP_NoResponse},
      {"NotHttp", "hello there\r\n\r\n", false, false, THTTPEnd::Failed, kHTTP_NoResponse},
  };
  THTTPOptions Options;
  // A 400 ms total limit turns the server that never answers into THTTPEnd::TimedOut quickly.
  Options.iTotalTimeoutMs = 400;
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    TRawHttpServer Server(Case.saReply, Case.bHold);
    // Defaults to a port nothing listens on and switches to the started server unless the case is
    // Refused.
    std::string saBase = "http://127.0.0.1:" + std::to_string(tavix_test::iClosedLoopbackPort());
    if (!Case.bRefused) {
      ASSERT_TRUE(Server.bStart());
      saBase = Server.saBase();
    }
    THTTPWait Wait;
    int32_t iCode = -1;
    // The wait goes in as the eighth argument; the body is not checked here.
    SaHTTP_Send(saBase, "/tavixsoftwareupdates.xml", false, "", iCode, Options, nullptr, &Wait);
    EXPECT_EQ(Wait.End(), Case.End);
    EXPECT_EQ(iCode, Case.iCode);
    // No case cancels, so bCancelled must stay false even for timeouts and failures.
    EXPECT_FALSE(Wait.bCancelled());
  }
}

// A site that takes the request and never answers: Cancel ends the wait at
// once (the default time limit would hold it for a minute), from the GUI
// thread while it waits or from another thread.
TEST(HttpSend, CancelEndsAWaitForASiteThatNeverAnswers) {
  struct TCase {
    const char* lpName;
    bool bPost;
    bool bFromThread;
  };
  const std::vector<TCase> Cases = {
      {"GetCancelledFromTheGui", false, false},
      {"PostCancelledFromTheGui", true, false},
      {"GetCancelledFromAnotherThread", false, true},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    // A server that takes the request and never replies, so only Cancel can end the wait quickly.
    TRawHttpServer Server("", true);
    ASSERT_TRUE(Server.bStart());
    THTTPWait Wait;
    QElapsedTimer SinceCancel;
    std::thread Canceller;
    // Lets the helper thread stop polling once the send has returned, even if no request ever
    // arrived.
    std::atomic<bool> bStop{false};
    // Used by the thread case: it polls every 10 ms until the request has been recorded, the send
    // has returned or ten seconds have passed, then starts the clock and cancels.
    auto Cancel = [&] {
      // Only once the request has arrived: the wait is for the answer.
      const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (Server.asaRequests().empty() && !bStop && std::chrono::steady_clock::now() < Deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      SinceCancel.start();
      Wait.Cancel();
    };
    QTimer Poll;
    if (Case.bFromThread) {
      Canceller = std::thread(Cancel);
    } else {
      Poll.setInterval(10);
      // The GUI case polls from a QTimer, which can only fire inside the send's event loop; it
      // stops itself so it cancels only once.
      QObject::connect(&Poll, &QTimer::timeout, [&] {
        if (Server.asaRequests().empty()) return;
        Poll.stop();
        SinceCancel.start();
        Wait.Cancel();
      });
      Poll.start();
    }
    int32_t iCode = -1;
    const std::string saBody =
        SaHTTP_Send(Server.saBase(), "/contact.php", Case.bPost, "iname=A", iCode, THTTPOptions{}, nullptr, &Wait);
    // Set before join, so the helper thread never runs on toward its ten-second deadline.
    bStop = true;
    if (Canceller.joinable()) Canceller.join();
    // Fails if Cancel never ran, which would make the timing below meaningless.
    ASSERT_TRUE(SinceCancel.isValid());
    // The clock starts right before Cancel, so this measures how long the send took to return
    // after it.
    EXPECT_LT(SinceCancel.elapsed(), 1000);
    EXPECT_EQ(saBody, "");
    EXPECT_EQ(iCode, kHTTP_NoResponse);
    EXPECT_EQ(Wait.End(), THTTPEnd::Cancelled);
    // Exactly one request shows that the cancel came while the request was already in flight.
    EXPECT_EQ(Server.asaRequests().size(), 1u);
  }
}

// A wait cancelled before the call makes the send return at once with THTTPEnd::Cancelled, and no
// connection reaches the server.
TEST(HttpSend, AWaitCancelledBeforehandSendsNothing) {
  TRawHttpServer Server(kOkReply);
  ASSERT_TRUE(Server.bStart());
  THTTPWait Wait;
  Wait.Cancel();
  int32_t iCode = -1;
  EXPECT_EQ(SaHTTP_Send(Server.saBase(), "/x", false, "", iCode, THTTPOptions{}, nullptr, &Wait), "");
  EXPECT_EQ(Wait.End(), THTTPEnd::Cancelled);
  EXPECT_EQ(iCode, kHTTP_NoResponse);
  // Gives a late request time to show up before checking that none arrived.
  QTest::qWait(100);
  EXPECT_TRUE(Server.asaRequests().empty());
}

// While waiting with a cancel button, that button, Escape in its window and
// the window's close box still reach it; everything else is dropped as before.
TEST(HttpSend, WhileWaitingOnlyTheWayOutTakesInput) {
  struct TCase {
    const char* lpName;
    // Performs one way out of the wait, given the window and its cancel button.
    std::function<void(QWidget* p_lpWindow, QPushButton* p_lpCancel)> Act;
  };
  // The access-key case presses Alt+S, which matches the "&s" in the cancel button's label
  // "Cancel&s".
  const std::vector<TCase> Cases = {
      {"CancelClicked", [](QWidget*, QPushButton* p_lpCancel) { QTest::mouseClick(p_lpCancel, Qt::LeftButton); }},
      {"CancelsAccessKey", [](QWidget* p_lpWindow, QPushButton*) { QTest::keyClick(p_lpWindow, Qt::Key_S, Qt::AltModifier); }},
      {"Escape", [](QWidget* p_lpWindow, QPushButton*) { QTest::keyClick(p_lpWindow, Qt::Key_Escape); }},
      {"CloseBox", [](QWidget* p_lpWindow, QPushButton*) { p_lpWindow->windowHandle()->close(); }},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    TRawHttpServer Server("", true);
    ASSERT_TRUE(Server.bStart());
    // A window that stops the wait on its button, on Escape and on its close box.
    class TWaitWindow : public QWidget {
    public:
      // Stays null outside the wait, so Escape and the close box do nothing then.
      THTTPWait* lpWait = nullptr;

    protected:
      void keyPressEvent(QKeyEvent* p_lpEvent) override {
        // Keys other than Escape go on to the base handler.
        if (p_lpEvent->key() != Qt::Key_Escape) return QWidget::keyPressEvent(p_lpEvent);
        if (lpWait) lpWait->Cancel();
      }
      void closeEvent(QCloseEvent* p_lpEvent) override {
        if (lpWait) lpWait->Cancel();
        // The close is refused, so the window stays open and the close box only cancels the wait.
        p_lpEvent->ignore();
      }
    } Window;
    auto* lpOther = new QPushButton("Other", &Window);
    auto* lpEdit = new QLineEdit(&Window);
    auto* lpCancel = new QPushButton("Cancel&s", &Window);
    lpEdit->move(0, 40);
    lpCancel->move(0, 80);
    Window.show();
    // Waits until the window is shown on screen, so windowHandle exists and the synthetic input
    // reaches the window.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
    // The button passed here is the control through which input still gets to the window during
    // the wait.
    THTTPWait Wait(lpCancel);
    Window.lpWait = &Wait;
    int iOtherClicks = 0;
    QObject::connect(lpOther, &QPushButton::clicked, [&iOtherClicks] { ++iOtherClicks; });
    QObject::connect(lpCancel, &QPushButton::clicked, [&Wait] { Wait.Cancel(); });
    // First tries the other button and typing, which must be dropped, then takes the case's way
    // out.
    QTimer::singleShot(100, &Window, [&] {
      QTest::mouseClick(lpOther, Qt::LeftButton);
      lpEdit->setFocus();
      QTest::keyClicks(lpEdit, "typed");
      Case.Act(&Window, lpCancel);
    });
    QElapsedTimer Clock;
    Clock.start();
    int32_t iCode = -1;
    SaHTTP_Send(Server.saBase(), "/x", false, "", iCode, THTTPOptions{}, nullptr, &Wait);
    EXPECT_LT(Clock.elapsed(), 5000);
    EXPECT_EQ(Wait.End(), THTTPEnd::Cancelled);
    EXPECT_EQ(iOtherClicks, 0);
    EXPECT_EQ(lpEdit->text(), "");
    // Wait is destroyed before Window at the end of each pass, so the window's pointer to it is
    // cleared first.
    Window.lpWait = nullptr;
  }
}

}  // namespace
