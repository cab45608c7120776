/*
 * Checks how the program finds and starts a web browser: the config folder taken from
 * XDG_CONFIG_HOME, HOME or the account entry, the open command split into words, and bRunBrowser
 * starting a command template with the page put in for %1. TEnvGuard records the named variables
 * when it is built and puts them back when it is destroyed, so any test may change the
 * environment. RunBrowserTest points the open command at a script through
 * SetHttpOpenCommandForTesting and reads back the words that script received. TearDown undoes that
 * override.
 */
#include "platform/browser_launch.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <pwd.h>
#include <unistd.h>

#include "platform/os_registry.h"
#include "platform/process_launch.h"
#include "tests/support/fake_browser.h"
#include "tests/support/modal_answer.h"

namespace {

using TWords = std::vector<std::string>;

// Sets environment variables for one test and puts them back afterwards.
class TEnvGuard {
public:
  // Stores each name's current value, or nullopt when it is unset, in the same order as the names,
  // so the destructor can pair them by index.
  explicit TEnvGuard(std::vector<std::string> p_asaNames) : pvt_asaNames(std::move(p_asaNames)) {
    for (const std::string& saName : pvt_asaNames) {
      const char* lpValue = std::getenv(saName.c_str());
      pvt_asaOld.push_back(lpValue ? std::optional<std::string>(lpValue) : std::nullopt);
    }
  }
  ~TEnvGuard() {
    for (size_t i = 0; i < pvt_asaNames.size(); ++i) Set(pvt_asaNames[i], pvt_asaOld[i]);
  }
  // Tests also call this to apply a case. A value overwrites the variable and nullopt removes it,
  // so an empty value and an unset variable stay separate cases.
  static void Set(const std::string& p_saName, const std::optional<std::string>& p_saValue) {
    if (p_saValue) setenv(p_saName.c_str(), p_saValue->c_str(), 1);
    else unsetenv(p_saName.c_str());
  }

private:
  std::vector<std::string> pvt_asaNames;
  std::vector<std::optional<std::string>> pvt_asaOld;
};

// An absolute XDG_CONFIG_HOME is returned as given, trailing slash included. An unset, empty or
// relative one falls back to HOME plus .config, with one slash between them even when HOME already
// ends in one.
TEST(RegistryLocalAppData, IsTheXdgConfigHome) {
  struct TCase {
    const char* lpName;
    std::optional<std::string> saXdg;
    std::optional<std::string> saHome;
    std::string saExpected;
  };
  const std::vector<TCase> Cases = {
      {"XdgSet", "/tmp/cfg home", "/home/u", "/tmp/cfg home"},
      {"XdgWithTrailingSlashKept", "/tmp/cfg/", "/home/u", "/tmp/cfg/"},
      {"XdgUnset", std::nullopt, "/home/u", "/home/u/.config"},
      {"XdgEmpty", "", "/home/u", "/home/u/.config"},
      {"XdgRelativeIgnored", "rel/cfg", "/home/u", "/home/u/.config"},
      {"HomeWithTrailingSlash", std::nullopt, "/home/u/", "/home/u/.config"},
  };
  // One guard restores both variables after the last case. Each case sets both, so nothing carries
  // over from the case before.
  TEnvGuard Guard({"XDG_CONFIG_HOME", "HOME"});
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    TEnvGuard::Set("XDG_CONFIG_HOME", Case.saXdg);
    TEnvGuard::Set("HOME", Case.saHome);
    EXPECT_EQ(saRegistryLocalAppData(), Case.saExpected);
  }
}

TEST(RegistryLocalAppData, WithoutHomeFallsBackToTheAccountsHomeFolder) {
  TEnvGuard Guard({"XDG_CONFIG_HOME", "HOME"});
  unsetenv("XDG_CONFIG_HOME");
  unsetenv("HOME");
  // The expected folder is built the same way from the account database: pw_dir, a slash added
  // when missing, then .config.
  const passwd* lpEntry = getpwuid(getuid());
  ASSERT_NE(lpEntry, nullptr);
  std::string saExpected = lpEntry->pw_dir;
  if (saExpected.empty() || saExpected.back() != '/') saExpected += '/';
  EXPECT_EQ(saRegistryLocalAppData(), saExpected + ".config");
}

// A page path with blanks has to come out as one word after xdg-open once the command is split and
// %1 is expanded.
TEST(RegistryHttpOpenCommand, KeepsAPageWithBlanksAsOneArgument) {
  bool bOk = false;
  const TWords asaWords = SplitCommandLine(saRegistryHttpOpenCommand(), &bOk);
  ASSERT_TRUE(bOk);
  EXPECT_EQ(ExpandPlaceholder(asaWords, "/tmp/my docs/a b.html"), TWords({"xdg-open", "/tmp/my docs/a b.html"}));
}

// A stand-in browser: a script in a folder with a blank in its name that
// writes its argument count and arguments, NUL-separated, to $TAVIX_TEST_OUT.
class RunBrowserTest : public ::testing::Test {
protected:
  // The script writes a .part file and then renames it, so ReadArguments, which waits only for the
  // final name, never reads a half-written file.
  void SetUp() override {
    ASSERT_TRUE(pvt_Dir.isValid());
    ASSERT_TRUE(QDir(pvt_Dir.path()).mkdir("web browser"));
    pvt_saScript = pvt_Dir.path().toStdString() + "/web browser/fake web";
    QFile Script(QString::fromStdString(pvt_saScript));
    ASSERT_TRUE(Script.open(QIODevice::WriteOnly));
    Script.write("#!/bin/sh\n"
                 "printf '%s\\0' \"$#\" \"$@\" > \"$TAVIX_TEST_OUT.part\" && mv \"$TAVIX_TEST_OUT.part\" \"$TAVIX_TEST_OUT\"\n");
    Script.close();
    Script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  void TearDown() override { ClearHttpOpenCommandForTesting(); }

  // Where the next started script writes.
  std::string NewOutput() {
    // A counter gives each run its own file (out1, out2, …), so a late write from one case cannot
    // be read as the next case's result.
    const std::string saOut = pvt_Dir.path().toStdString() + "/out" + std::to_string(++pvt_iRun);
    setenv("TAVIX_TEST_OUT", saOut.c_str(), 1);
    return saOut;
  }

  // Waits (bounded) for the detached script to finish, then reads its arguments.
  static std::optional<TWords> ReadArguments(const std::string& p_saOut) {
    QFile File(QString::fromStdString(p_saOut));
    // bRunBrowser starts the program detached and returns before it has run. This polls every 10
    // ms, up to 1000 times (about ten seconds), and gives nullopt if the file never appears.
    for (int i = 0; i < 1000 && !File.exists(); ++i) QThread::msleep(10);
    if (!File.open(QIODevice::ReadOnly)) return std::nullopt;
    return TFakeBrowser::ParseArguments(File.readAll());
  }

  QTemporaryDir pvt_Dir;
  std::string pvt_saScript;
  TEnvGuard pvt_Env{{"TAVIX_TEST_OUT"}};
  int pvt_iRun = 0;
};

TEST_F(RunBrowserTest, PutsThePageIntoTheCommandUnchanged) {
  struct TCase {
    const char* lpName;
    std::string saArguments;  // template after the quoted program path
    std::string saPage;
    TWords asaExpected;
  };
  const std::string saSpaced = "/tmp/my docs/index one.html";
  // The page has to reach the program as one unchanged word in every case: quoted or not, used
  // twice, containing %1 itself (not expanded again), with quotes and shell characters, or not
  // valid UTF-8. A template without %1 starts the program without the page.
  const std::vector<TCase> Cases = {
      {"QuotedMarkAfterQuotedProgram", R"(-new "%1")", saSpaced, {"-new", saSpaced}},
      {"MarkTwice", R"("%1" --again=%1)", saSpaced, {saSpaced, "--again=" + saSpaced}},
      {"PageHoldingTheMark", R"("%1")", "/srv/100%1/a b.html", {"/srv/100%1/a b.html"}},
      {"PageWithQuotesAndShellCharacters", R"('%1')", R"(a "b" 'c' $HOME `id` \x; rm)",
       {R"(a "b" 'c' $HOME `id` \x; rm)"}},
      {"PageNotValidUtf8", R"("%1")", "/tmp/\xFF\xFE page.html", {"/tmp/\xFF\xFE page.html"}},
      {"UrlWithQuery", R"(%1)", "http://example.org/?a=1&b=2", {"http://example.org/?a=1&b=2"}},
      {"NoMarkStartsWithoutThePage", R"(--home)", saSpaced, {"--home"}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    SetHttpOpenCommandForTesting("\"" + pvt_saScript + "\" " + Case.saArguments);
    const std::string saOut = NewOutput();
    // Filled in first so the test shows that success empties the error text.
    std::string saError = "stale";
    ASSERT_TRUE(bRunBrowser(Case.saPage, saError)) << saError;
    EXPECT_TRUE(saError.empty());
    EXPECT_EQ(ReadArguments(saOut), std::optional<TWords>(Case.asaExpected));
  }
}

TEST_F(RunBrowserTest, NothingStartableIsReportedNamingTheCommand) {
  struct TCase {
    const char* lpName;
    std::string saTemplate;
    std::string saInError;
  };
  // Empty or blank templates give a general message containing "web addresses". Templates that
  // cannot be split or started are quoted in full in the error.
  const std::vector<TCase> Cases = {
      {"Empty", "", "web addresses"},
      {"Blank", " \t ", "web addresses"},
      {"EmptyProgramWord", R"('' "%1")", R"('' "%1")"},
      {"UnterminatedQuote", R"("/usr/bin/web "%1")", R"("/usr/bin/web "%1")"},
      {"MissingProgram", R"(/nonexistent/web-browser "%1")", R"(/nonexistent/web-browser "%1")"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    SetHttpOpenCommandForTesting(Case.saTemplate);
    std::string saError;
    EXPECT_FALSE(bRunBrowser("http://example.org/", saError));
    EXPECT_NE(saError.find(Case.saInError), std::string::npos) << saError;
  }
}

TEST_F(RunBrowserTest, FailedStartShowsTheErrorBox) {
  SetHttpOpenCommandForTesting(R"(/nonexistent/web-browser "%1")");
  QWidget Owner;
  QMessageBox::Icon Icon = QMessageBox::NoIcon;
  // Answers the next modal dialog by noting the box's icon and clicking OK, so the modal loop
  // inside RunBrowser returns.
  auto Seen = AnswerNextModal([&Icon](QWidget* p_lpBox) {
    if (auto* lpBox = qobject_cast<QMessageBox*>(p_lpBox)) Icon = lpBox->icon();
    ClickButtonNamed(p_lpBox, "OK");
  });
  RunBrowser("/tmp/a <b>.html", &Owner);
  ASSERT_TRUE(Seen->bShown);
  EXPECT_EQ(Seen->sClass, "QMessageBox");
  EXPECT_EQ(Icon, QMessageBox::Critical);
  EXPECT_TRUE(Seen->sText.contains(R"(/nonexistent/web-browser "%1")")) << Seen->sText.toStdString();
}

}  // namespace
