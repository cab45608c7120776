// Whole-file loading and saving: exact bytes, error codes, and that a failed
// save never costs the old file its bytes nor leaves a stray file behind.
#include "foundation/u01g_fileio.h"

#include "foundation/u01g_common.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#ifdef _WIN32
#include "foundation/u01g_win32.h"
#else
#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

#ifdef _WIN32
// Tests that rest on POSIX-only facts say so when skipped on Windows.
constexpr const char* kPosixModes = "POSIX permission bits and umask: Windows has none";
constexpr const char* kPosixLinks = "symbolic links need a privilege on Windows";
constexpr const char* kPosixChild = "needs fork, setuid, rlimits or mount namespaces";
constexpr const char* kPosixSpecial = "FIFOs, sockets and /dev devices are POSIX";
#else
// User and group id that a forked child drops to, and that files are handed to, when the tests run
// as root; only then do permission bits actually bind the child.
constexpr uid_t kNobody = 65534;
#endif

// The file functions take UTF-8 names; a path object on Windows must be
// told so, since a plain string means the narrow code page there.
fs::path PathOf(const std::string& p_sa) { return fs::path(std::u8string(p_sa.begin(), p_sa.end())); }

// The inverse of PathOf: the path's UTF-8 bytes as a narrow string. Names with non-ASCII
// characters therefore survive a round trip on Windows, whatever the narrow code page is.
std::string saUtf8(const fs::path& p_Path) {
  const std::u8string sa = p_Path.u8string();
  return std::string(sa.begin(), sa.end());
}

// The retry sleep hook of the save functions, replaced for every test so no
// test really sleeps and each can see the attempts.
int g_iSleeps = 0;
// Milliseconds passed to each sleep, in call order. The retry test compares it with a vector of
// equal values, which checks the delay the save hands on after clamping.
std::vector<uint32_t> g_Delays;
// The 1-based sleep count at which CountingSleep creates g_saFolderToMake. A retried open can then
// find its missing folder after exactly that many sleeps.
int g_iMakeFolderAtSleep = 0;  // 0: never
std::string g_saFolderToMake;

// Counts first and compares after. With g_iMakeFolderAtSleep 2, the folder appears during the
// second sleep, and only an attempt after that sleep can succeed. The throwing form of
// create_directory is used, so a folder that cannot be made surfaces as an exception.
void CountingSleep(uint32_t p_u4Milliseconds) {
  ++g_iSleeps;
  g_Delays.push_back(p_u4Milliseconds);
  if (g_iSleeps == g_iMakeFolderAtSleep) fs::create_directory(PathOf(g_saFolderToMake));
}

// Reads every byte in binary mode. A missing or unreadable file yields an empty string rather than
// an error, so callers can only compare it with the content they expect.
std::string saReadFile(const std::string& p_saPath) {
  std::ifstream In(PathOf(p_saPath), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

// p_iMode: POSIX permission bits; on Windows a mode without the owner's
// write bit makes the file read-only.
void WriteFile(const std::string& p_saPath, const std::string& p_saData, int p_iMode = 0644) {
  // Binary mode keeps line breaks byte-exact on Windows. Truncation replaces any earlier content
  // of the same name, which the loops that reuse one file name depend on.
  std::ofstream Out(PathOf(p_saPath), std::ios::binary | std::ios::trunc);
  Out.write(p_saData.data(), static_cast<std::streamsize>(p_saData.size()));
  Out.close();
  // Checked after close, so a failed flush also fails. An ASSERT inside a void helper returns only
  // from the helper, not from the calling test.
  ASSERT_TRUE(Out) << p_saPath;
#ifdef _WIN32
  // Windows has only the read-only attribute: removing owner_write sets it, and every other bit of
  // the mode is ignored.
  if ((p_iMode & 0200) == 0) fs::permissions(PathOf(p_saPath), fs::perms::owner_write, fs::perm_options::remove);
#else
  // chmod after writing makes the mode exact. The umask applied when the stream created the file
  // does not matter, and extra bits such as setgid in 02750 are set as well.
  ASSERT_EQ(::chmod(p_saPath.c_str(), static_cast<mode_t>(p_iMode)), 0) << p_saPath;
#endif
}

#ifdef _WIN32
// The \\?\ form of an absolute path: the C++ library's own calls do not
// reach a folder past the classic 260 characters without it.
std::wstring wsLong(const std::string& p_sa) {
  std::wstring ws = PathOf(p_sa).wstring();
  std::replace(ws.begin(), ws.end(), L'/', L'\\');
  // A path that already carries the prefix is returned unchanged, so applying wsLong twice gives
  // the same string.
  return ws.rfind(L"\\\\?\\", 0) == 0 ? ws : L"\\\\?\\" + ws;
}

// Calls p_Visit with each name in the folder, "." and ".." left out.
template <typename TVisit>
bool bForEachName(const std::wstring& p_wsFolder, TVisit p_Visit) {
  WIN32_FIND_DATAW Data;
  // The \* pattern matches every entry. FindFirstFileW fails only when the folder itself cannot be
  // opened; that failure is the only case in which false is returned.
  const HANDLE hFind = ::FindFirstFileW((p_wsFolder + L"\\*").c_str(), &Data);
  if (hFind == INVALID_HANDLE_VALUE) return false;
  do {
    const std::wstring wsName = Data.cFileName;
    // Names are handed over with their attributes from the same find record, so callers can tell
    // folders from files without another system call.
    if (wsName != L"." && wsName != L"..") p_Visit(wsName, Data.dwFileAttributes);
  } while (::FindNextFileW(hFind, &Data));
  ::FindClose(hFind);
  return true;
}

// Deletes a folder with everything in it, read-only files and long paths too.
void RemoveTree(const std::wstring& p_wsFolder) {
  // Depth first: a folder's entries go before the folder, so RemoveDirectoryW finds it empty.
  // Failures are not reported; TearDown only needs as much removed as possible.
  bForEachName(p_wsFolder, [&](const std::wstring& p_wsName, DWORD p_dwAttributes) {
    const std::wstring ws = p_wsFolder + L"\\" + p_wsName;
    if (p_dwAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      RemoveTree(ws);
    } else {
      ::SetFileAttributesW(ws.c_str(), FILE_ATTRIBUTE_NORMAL);
      ::DeleteFileW(ws.c_str());
    }
  });
  ::RemoveDirectoryW(p_wsFolder.c_str());
}
#endif

// Sorted names of a folder's direct entries, helper files included. Tests take it before and after
// a save and compare the two to catch files left behind.
std::vector<std::string> Listing(const std::string& p_saFolder) {
  std::vector<std::string> Names;
#ifdef _WIN32
  const bool bListed = bForEachName(wsLong(p_saFolder), [&](const std::wstring& p_wsName, DWORD) {
    Names.push_back(saUtf8(fs::path(p_wsName)));
  });
  EXPECT_TRUE(bListed) << "cannot list " << p_saFolder;
#else
  // directory_iterator leaves out "." and ".." itself. It throws when the folder cannot be opened,
  // which ends the test.
  for (const auto& Entry : fs::directory_iterator(PathOf(p_saFolder))) Names.push_back(saUtf8(Entry.path().filename()));
#endif
  std::sort(Names.begin(), Names.end());
  return Names;
}

// Each value 0 to 255 once, in order: 256 bytes including NUL, CR, LF and high bytes that are not
// valid UTF-8 on their own.
std::string saAllBytes() {
  std::string sa;
  for (int i = 0; i < 256; ++i) sa += static_cast<char>(i);
  return sa;
}

// A few MB of varied bytes, so a load crosses many read blocks.
std::string saBigBytes() {
  // 3,145,745 bytes. Because the length is odd, it ends part-way through any power-of-two block,
  // so the last read is always a partial one.
  std::string sa(3 * 1024 * 1024 + 17, '\0');
  uint32_t u4 = 12345;
  for (char& ch : sa) {
    // A linear congruential step whose unsigned arithmetic wraps modulo 2^32. The top byte of each
    // state is taken because the low bits of such a generator repeat with short periods.
    u4 = u4 * 1103515245u + 12345u;
    ch = static_cast<char>(u4 >> 24);
  }
  return sa;
}

#ifndef _WIN32
// lstat reads a symlink's own mode, not its target's. The 07777 mask keeps the permission, setuid,
// setgid and sticky bits and drops the file type.
mode_t ModeOf(const std::string& p_saPath) {
  struct stat St{};
  EXPECT_EQ(::lstat(p_saPath.c_str(), &St), 0) << p_saPath;
  return St.st_mode & 07777;
}

bool bIsRoot() { return ::geteuid() == 0; }

// What a forked child reports back through a pipe.
struct TChildReport {
  // All fields are plain values and saWhy is a fixed array. The whole struct can therefore cross
  // the pipe as raw bytes, in one write and one read.
  int iState = 0;  // 0 ran, 1 could not set up (see saWhy)
  bool bOk = false;
  uint16_t u2Code = 0;
  bool bSignalStateClean = false;  // SIGXFSZ neither blocked nor pending afterwards
  char saWhy[160] = {};
};

// Called in the child after the action. A save that blocks SIGXFSZ to survive RLIMIT_FSIZE must
// unblock it again and leave none pending, or this returns false.
bool bSignalStateClean() {
  sigset_t Blocked, Pending;
  sigemptyset(&Blocked);
  sigemptyset(&Pending);
  // A null new set makes pthread_sigmask only read the current mask into Blocked, without changing
  // it.
  pthread_sigmask(SIG_BLOCK, nullptr, &Blocked);
  sigpending(&Pending);
  return !sigismember(&Blocked, SIGXFSZ) && !sigismember(&Pending, SIGXFSZ);
}

// Runs p_Setup (may refuse by returning a reason) and then p_Action in a
// forked child, so process-wide limits and a changed user stay there.
// Returns false (with a failure recorded) when the child did not report.
bool bRunInChild(const std::function<std::string()>& p_Setup,
                 const std::function<bool(uint16_t&)>& p_Action, TChildReport& p_Report) {
  // The pipe carries the child's report to the parent. Its creation must succeed before the fork,
  // since both processes need their own copies of the two ends.
  int aPipe[2];
  if (::pipe(aPipe) != 0) {
    ADD_FAILURE() << "pipe: " << std::strerror(errno);
    return false;
  }
  // The child gets a copy of the test's memory, so p_Setup and p_Action may capture by reference.
  // Nothing they change reaches the parent except through the report.
  const pid_t iPid = ::fork();
  if (iPid < 0) {
    ADD_FAILURE() << "fork: " << std::strerror(errno);
    return false;
  }
  // Child branch. It closes the read end it does not use, runs setup, runs the action only if
  // setup gave no reason, and then writes the report.
  if (iPid == 0) {
    ::close(aPipe[0]);
    TChildReport Report;
    const std::string saWhy = p_Setup();
    if (!saWhy.empty()) {
      Report.iState = 1;
      // Copying at most 159 bytes into the zero-initialised array always leaves the last byte
      // zero, so saWhy stays terminated even when the reason is longer.
      std::strncpy(Report.saWhy, saWhy.c_str(), sizeof Report.saWhy - 1);
    } else {
      Report.bOk = p_Action(Report.u2Code);
      Report.bSignalStateClean = bSignalStateClean();
    }
    // The struct is about 170 bytes, well under PIPE_BUF, so one write delivers it whole. _exit
    // then skips atexit handlers and gtest's cleanup in the forked copy.
    const ssize_t iIgnored = ::write(aPipe[1], &Report, sizeof Report);
    (void)iIgnored;
    ::_exit(0);
  }
  ::close(aPipe[1]);
  ssize_t iGot = 0;
  // The read is retried on EINTR. It returns 0 when the child exits without writing, which works
  // only because the parent closed its own write end first.
  while ((iGot = ::read(aPipe[0], &p_Report, sizeof p_Report)) < 0 && errno == EINTR) {
  }
  ::close(aPipe[0]);
  // waitpid reaps the child, so no zombie is left between cases, and it yields the status that
  // tells a killed child apart.
  int iStatus = 0;
  ::waitpid(iPid, &iStatus, 0);
  // A child ended by a signal, such as SIGALRM from a hung load or SIGXFSZ from a file size limit,
  // is a failure even if it reported.
  if (WIFSIGNALED(iStatus)) {
    ADD_FAILURE() << "child killed by signal " << WTERMSIG(iStatus);
    return false;
  }
  // A short or empty read means the child died before writing. The report's contents are then
  // meaningless, so the caller must skip its checks.
  if (iGot != static_cast<ssize_t>(sizeof p_Report)) {
    ADD_FAILURE() << "child reported nothing";
    return false;
  }
  return true;
}
#endif

class FileIOTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Each test gets a fresh temporary folder, so listings taken before and after a save start
    // from a known set of names.
    saDir = saUtf8(tavix_test::MakeTempFolder("tavix_fileio_"));
#ifndef _WIN32
    // Traversable, so a child running as another user can reach its files.
    ASSERT_EQ(::chmod(saDir.c_str(), 0755), 0);
#endif
    // The old hook is saved so TearDown can restore it. Every save in the tests goes through
    // CountingSleep instead of really sleeping.
    pvt_OldSleep = lpFileIORetrySleep;
    lpFileIORetrySleep = &CountingSleep;
    // The globals outlive a single test, so the counters and the folder-making trigger are reset
    // before each one.
    g_iSleeps = 0;
    g_Delays.clear();
    g_iMakeFolderAtSleep = 0;
    g_saFolderToMake.clear();
  }

  void TearDown() override {
    // The hook is restored before the folder is removed, so nothing later runs with a hook that
    // points at this test's state.
    lpFileIORetrySleep = pvt_OldSleep;
#ifdef _WIN32
    RemoveTree(wsLong(saDir));
#else
    // The error_code forms keep cleanup from throwing when entries vanish or cannot be read.
    std::error_code Ec;
    // Folders are made 0755 again before removal: a test may leave one at 0555, and remove_all
    // could not then delete its entries. symlink_status keeps links to folders from being
    // followed.
    for (const auto& Entry : fs::recursive_directory_iterator(saDir, Ec))
      if (Entry.symlink_status(Ec).type() == fs::file_type::directory) ::chmod(Entry.path().c_str(), 0755);
    fs::remove_all(saDir, Ec);
#endif
  }

  // Joined with a forward slash, which Windows also accepts, so the same names work on both
  // platforms.
  std::string Path(const std::string& p_saName) const { return saDir + "/" + p_saName; }

  // create_directory returns false for a folder that already exists, so calling this twice for one
  // name fails the test.
  void MakeFolder(const std::string& p_saName) { ASSERT_TRUE(fs::create_directory(PathOf(Path(p_saName)))); }

#ifndef _WIN32
  // A folder the child cannot add files to: root's own folder when the
  // child drops to nobody, otherwise mode 0555.
  void MakeFolderReadOnlyForChild(const std::string& p_saName) {
    // Root ignores permission bits for its own checks. When root, the child becomes nobody, and
    // the 0755 root-owned folder already denies nobody any writes.
    if (!bIsRoot()) {
      ASSERT_EQ(::chmod(Path(p_saName).c_str(), 0555), 0);
    }
  }

  // A file or folder the child may write to.
  void GiveToChild(const std::string& p_saName) {
    if (bIsRoot()) {
      // lchown hands over a symlink itself rather than its target. The call is made only as root,
      // because only root can give files to another owner.
      ASSERT_EQ(::lchown(Path(p_saName).c_str(), kNobody, kNobody), 0);
    }
  }

  // Drops to nobody when running as root, so permission bits really apply.
  std::string saBecomeUnprivileged() const {
    if (bIsRoot()) {
      // The order matters: setgroups and setgid need privilege, so they must come before setuid
      // gives it up for good.
      if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
        return std::string("cannot drop root: ") + std::strerror(errno);
      // The child as nobody must still be able to traverse the test folder; otherwise every action
      // would fail for a reason the case does not test.
      if (::access(saDir.c_str(), X_OK) != 0) return "the test folder is not reachable for nobody";
    }
    return {};
  }
#endif

  std::string saDir;

private:
  // The hook that was installed before SetUp replaced it with CountingSleep.
  TFileIORetrySleep pvt_OldSleep = nullptr;
};

// ---------------------------------------------------------------- loading

struct TLoadCase {
  // Shown by SCOPED_TRACE, so a failing case names itself.
  const char* lpName;
  std::string saBytes;
};

TEST_F(FileIOTest, LoadKeepsEveryByte) {
  // The cases cover bytes that a text-mode read, a NUL-terminated copy or a UTF-8 check would
  // change or cut short. The empty file checks that a load of zero bytes still succeeds.
  const std::vector<TLoadCase> Cases = {
      {"empty file", ""},
      {"NUL bytes", std::string("a\0b\0\0c", 6)},
      {"mixed line breaks", "one\r\ntwo\nthree\rfour\r\n\r\n"},
      {"invalid UTF-8", "\xC3\x28 \xFF\xFE \xE2\x82 \x80"},
      {"all 256 byte values", saAllBytes()},
      {"several MB", saBigBytes()},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    const std::string saFile = Path("load.bin");
    WriteFile(saFile, Case.saBytes);
    // Pre-filled so that the test sees the load replace the string rather than append to it.
    std::string saData = "left over from before";
    // 999 is never a valid result here, so a code left unwritten shows up as a mismatch.
    uint16_t u2Code = 999;
    EXPECT_TRUE(bLoadTextFile(saFile, saData, u2Code));
    EXPECT_EQ(u2Code, 0);
    // A plain comparison instead of EXPECT_EQ, so a multi-megabyte mismatch prints only the two
    // sizes, not both strings.
    EXPECT_TRUE(saData == Case.saBytes) << "loaded " << saData.size() << " of " << Case.saBytes.size() << " bytes";
  }
}

TEST_F(FileIOTest, LoadFailsWithCode) {
  WriteFile(Path("plain.txt"), "x");
  MakeFolder("folder");
  WriteFile(Path("folder/inside.txt"), "x");
  struct TCase {
    const char* lpName;
    std::string saPath;
    uint16_t u2Code;
  };
  // A path through a plain file is expected to give 3, the same as a missing folder; the mapping
  // test below pairs ENOTDIR with 3 as it pairs ENOENT with 2.
  const std::vector<TCase> Cases = {
      {"missing file", Path("nothing.txt"), 2},
      {"missing folder", Path("no_folder/nothing.txt"), 3},
      {"file used as a folder", Path("plain.txt/nothing.txt"), 3},
      {"a folder is no file", Path("folder"), kIOResultFolder},
      {"empty name", "", 2},
#ifdef _WIN32
      {"backslash path to a missing file", saDir + "\\folder\\nothing.txt", 2},
      {"a drive that is not there", "Q:\\no_folder\\nothing.txt", 3},
      {"the null device is no file", "NUL", kIOResultDevice},
      {"a character Windows forbids in names", Path("a|b.txt"),
       static_cast<uint16_t>(kIOResultOSBase + ERROR_INVALID_NAME)},
      {"a name longer than any file system takes", Path(std::string(256, 'n')),
       static_cast<uint16_t>(kIOResultOSBase + ERROR_FILENAME_EXCED_RANGE)},
      {"bytes that are no UTF-8", Path("bad\xFF.txt"),
       static_cast<uint16_t>(kIOResultOSBase + ERROR_NO_UNICODE_TRANSLATION)},
#endif
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    // Every failure must also leave the output empty, as checked below, whatever it held before.
    std::string saData = "left over from before";
    uint16_t u2Code = 0;
    EXPECT_FALSE(bLoadTextFile(Case.saPath, saData, u2Code));
    EXPECT_EQ(u2Code, Case.u2Code);
    EXPECT_EQ(saData, "");
  }
}

TEST_F(FileIOTest, LoadRefusesWhatIsNoRegularFileAtOnce) {
#ifdef _WIN32
  GTEST_SKIP() << kPosixSpecial;
#else
  // FIFOs with no reader or writer of their own; opening one for reading alone would block.
  ASSERT_EQ(::mkfifo(Path("idle_pipe").c_str(), 0644), 0);
  ASSERT_EQ(::mkfifo(Path("busy_pipe").c_str(), 0644), 0);
  // A writer that never writes: reading this pipe would wait for ever.
  const int iWriter = ::open(Path("busy_pipe").c_str(), O_RDWR | O_CLOEXEC);
  // O_RDWR opens a FIFO on Linux without waiting for a peer. This test thus holds a writer that
  // never writes, and the pipe never reaches end of file.
  ASSERT_GE(iWriter, 0) << std::strerror(errno);
  const int iSocket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(iSocket, 0);
  sockaddr_un Address{};
  Address.sun_family = AF_UNIX;
  const std::string saSocket = Path("sock");
  // The path must fit sun_path with room for its terminating NUL, which the zeroed Address
  // supplies.
  ASSERT_LT(saSocket.size(), sizeof Address.sun_path);
  std::strcpy(Address.sun_path, saSocket.c_str());
  ASSERT_EQ(::bind(iSocket, reinterpret_cast<const sockaddr*>(&Address), sizeof Address), 0);
  ASSERT_EQ(::listen(iSocket, 1), 0);
  MakeFolder("folder");
  // A symlink to /dev/zero checks that the type test looks at what the link points to, not at the
  // link.
  ASSERT_EQ(::symlink("/dev/zero", Path("zero_link").c_str()), 0);

  struct TCase {
    const char* lpName;
    std::string saPath;
    uint16_t u2Code;
  };
  // Each case expects a failure with a specific code without the load first trying to read. FIFOs
  // and the socket share kIOResultPipe.
  const std::vector<TCase> Cases = {
      {"pipe without a writer", Path("idle_pipe"), kIOResultPipe},
      {"pipe with a silent writer", Path("busy_pipe"), kIOResultPipe},
      {"socket", saSocket, kIOResultPipe},
      {"endless device", "/dev/zero", kIOResultDevice},
      {"link to an endless device", Path("zero_link"), kIOResultDevice},
      {"empty device", "/dev/null", kIOResultDevice},
      {"folder", Path("folder"), kIOResultFolder},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    TChildReport Report;
    // A load that hangs or reads without end is ended by the alarm.
    const auto Setup = [] {
      ::alarm(60);
      // An empty reason lets the action run. The 60-second alarm set here kills a child whose load
      // hangs or reads forever, and bRunInChild reports that kill as a failure.
      return std::string();
    };
    // Any data read counts as a failure even when the call returns false, so a load that read from
    // /dev/zero before stopping is still caught.
    const auto Action = [&Case](uint16_t& u2) {
      std::string saData;
      return bLoadTextFile(Case.saPath, saData, u2) || !saData.empty();
    };
    // When the child did not report, bRunInChild has already recorded the failure, so the checks
    // of this case are skipped.
    if (!bRunInChild(Setup, Action, Report)) continue;
    EXPECT_FALSE(Report.bOk);
    EXPECT_EQ(Report.u2Code, Case.u2Code);
    EXPECT_EQ(saIOResult(Report.u2Code).find("?????"), std::string::npos) << saIOResult(Report.u2Code);
  }
  ::close(iSocket);
  ::close(iWriter);
#endif
}

// Four nested folders of 90 letters each, a through d, plus /doc.txt, add 371 bytes to the test
// folder's path.
TEST_F(FileIOTest, LoadUsesLongPathsWhole) {
  // Over 255 bytes of path: nothing may cut it short.
  std::string saRel;
  for (int i = 0; i < 4; ++i) {
    // The first folder gets no leading slash. Each later folder is made inside the one before it,
    // so MakeFolder is called on a path one level deeper each time.
    saRel += (i ? "/" : "") + std::string(90, static_cast<char>('a' + i));
    MakeFolder(saRel);
  }
  saRel += "/doc.txt";
  ASSERT_GT(Path(saRel).size(), 300u);
  WriteFile(Path(saRel), "deep");
  std::string saData;
  uint16_t u2Code = 0;
  EXPECT_TRUE(bLoadTextFile(Path(saRel), saData, u2Code));
  EXPECT_EQ(saData, "deep");
}

// ---------------------------------------------------------- error mapping

TEST(FileIOCodes, OperatingSystemErrorsMapToIOResults) {
  // Errors without a table entry come back as kIOResultOSBase plus the errno, so the original
  // error stays recoverable from the code.
  const auto OS = [](int p_iErrno) { return static_cast<uint16_t>(kIOResultOSBase + p_iErrno); };
  // Several errnos share one code: EMFILE and ENFILE give 4, and EACCES, EPERM and EROFS give 5.
  // The unknown value -1 falls back to 100, like EIO.
  const std::vector<std::pair<int, uint16_t>> Cases = {
      {0, 0},         {ENOENT, 2},      {ENOTDIR, 3},      {EMFILE, 4},        {ENFILE, 4},
      {EACCES, 5},    {EPERM, 5},       {EROFS, 5},        {EBADF, 6},         {EXDEV, 17},
      {EIO, 100},     {ENOSPC, 101},    {EFBIG, 101},      {EISDIR, kIOResultFolder},
      {EEXIST, OS(EEXIST)},             {EBUSY, OS(EBUSY)}, {ELOOP, OS(ELOOP)}, {ENAMETOOLONG, OS(ENAMETOOLONG)},
      {ETXTBSY, OS(ETXTBSY)},           {-1, 100},
#ifdef EDQUOT
      {EDQUOT, 101},
#endif
  };
  for (const auto& [iErrno, u2Code] : Cases) EXPECT_EQ(u2IOResultFromErrno(iErrno), u2Code) << "errno " << iErrno;
}

TEST(FileIOCodes, OtherSystemErrorsKeepTheirOwnMessage) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows shows the texts of GetLastError values (WindowsErrorsKeepTheSystemsMessage)";
#else
  // These numbers once fell on the table's own codes 16 and 17.
  for (const int iErrno : {EEXIST, EBUSY, ETXTBSY, ENAMETOOLONG}) {
    // SCOPED_TRACE shows the errno of a failing case, since the loop runs the same checks for
    // each.
    SCOPED_TRACE(iErrno);
    const uint16_t u2Code = u2IOResultFromErrno(iErrno);
    // The message must read exactly as the code, then " OS:", the system's strerror text and a
    // full stop. For example: "<code> OS:File exists.".
    EXPECT_EQ(saIOResult(u2Code), std::to_string(u2Code) + " OS:" + std::strerror(iErrno) + ".");
    // A code past kIOResultOSBase must not be shown with the DOS: prefix of the fixed table's
    // codes.
    EXPECT_EQ(saIOResult(u2Code).find("DOS:"), std::string::npos);
  }
#endif
}

#ifdef _WIN32
TEST(FileIOCodes, WindowsErrorsMapToIOResults) {
  // The same fallback as on POSIX: an error without a table entry is offset by kIOResultOSBase.
  const auto OS = [](DWORD p_dwErr) { return static_cast<uint16_t>(kIOResultOSBase + p_dwErr); };
  const std::vector<std::pair<DWORD, uint16_t>> Cases = {
      {ERROR_SUCCESS, 0},
      {ERROR_FILE_NOT_FOUND, 2},
      {ERROR_PATH_NOT_FOUND, 3},
      {ERROR_INVALID_DRIVE, 3},
      {ERROR_BAD_NETPATH, 3},
      {ERROR_TOO_MANY_OPEN_FILES, 4},
      {ERROR_ACCESS_DENIED, 5},
      {ERROR_SHARING_VIOLATION, 5},
      {ERROR_LOCK_VIOLATION, 5},
      {ERROR_WRITE_PROTECT, 5},
      {ERROR_INVALID_HANDLE, 6},
      {ERROR_NOT_SAME_DEVICE, 17},
      {ERROR_READ_FAULT, 100},
      {ERROR_CRC, 100},
      {ERROR_WRITE_FAULT, 101},
      {ERROR_DISK_FULL, 101},
      {ERROR_HANDLE_DISK_FULL, 101},
      {ERROR_FILE_TOO_LARGE, 101},
      {1295 /* ERROR_DISK_QUOTA_EXCEEDED */, 101},
      {ERROR_FILE_EXISTS, OS(ERROR_FILE_EXISTS)},
      {ERROR_INVALID_NAME, OS(ERROR_INVALID_NAME)},
      {ERROR_FILENAME_EXCED_RANGE, OS(ERROR_FILENAME_EXCED_RANGE)},
      {ERROR_NO_UNICODE_TRANSLATION, OS(ERROR_NO_UNICODE_TRANSLATION)},
      {ERROR_CANT_RESOLVE_FILENAME, OS(ERROR_CANT_RESOLVE_FILENAME)},
      {0xC0000022u, 100},  // beyond the range of codes
  };
  // Each pair is reported with its Windows error number on failure.
  for (const auto& [dwErr, u2Code] : Cases) EXPECT_EQ(u2IOResultFromWinError(dwErr), u2Code) << "error " << dwErr;
}

TEST(FileIOCodes, WindowsErrorsKeepTheSystemsMessage) {
  for (const DWORD dwErr : {ERROR_FILE_EXISTS, ERROR_INVALID_NAME, ERROR_FILENAME_EXCED_RANGE}) {
    SCOPED_TRACE(dwErr);
    const uint16_t u2Code = u2IOResultFromWinError(dwErr);
    const std::string saMessage = saIOResult(u2Code);
    // rfind with position 0 tests only whether the message starts with the code followed by "
    // OS:".
    EXPECT_EQ(saMessage.rfind(std::to_string(u2Code) + " OS:", 0), 0u) << saMessage;
    EXPECT_EQ(saMessage.back(), '.') << saMessage;
    // The code, the 4 characters of " OS:" and the final full stop add up to the code's digits
    // plus 5. Requiring more than digits plus 6 therefore demands at least 2 characters of system
    // text.
    EXPECT_GT(saMessage.size(), std::to_string(u2Code).size() + 6) << "no text: " << saMessage;
    // System message texts can end in a line break, which must not remain inside the one-line
    // message.
    EXPECT_EQ(saMessage.find_first_of("\r\n"), std::string::npos) << saMessage;
    EXPECT_EQ(saMessage.find("DOS:"), std::string::npos);
  }
}
#endif

// ----------------------------------------------------------------- saving

TEST_F(FileIOTest, SaveWritesExactlyTheNewBytes) {
  struct TCase {
    const char* lpName;
    std::string saFile;       // name inside the test folder
    bool bOldExists;
    std::string saNew;
  };
  // 254 bytes, one below the 255 that common file systems allow per name.
  const std::string saLongName = std::string(250, 'n') + ".txt";  // near the longest name allowed
  const std::vector<TCase> Cases = {
      {"new file", "new.txt", false, "fresh\r\ntext"},
      {"shorter than before", "short.txt", true, "ab"},
      {"longer than before", "long.txt", true, saBigBytes()},
      {"emptied", "empty.txt", true, ""},
      {"every byte value", "bytes.bin", true, saAllBytes()},
      {"name near the length limit", saLongName, true, "long name"},
      {"blanks and a leading dash", "-my doc .txt", false, "odd name"},
      {"UTF-8 name", "Gr\xC3\xBC\xC3\x9F" "e \xE6\x97\xA5\xE6\x9C\xAC.txt", true, "wide name"},
      // The helper files' names are cut short inside a character.
      {"long UTF-8 name", std::string(199, 'x') + "\xE6\x97\xA5\xE6\x9C\xAC" + std::string(40, 'y') + ".txt", true, "cut"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    const std::string saFile = Path(Case.saFile);
    // 5000 old bytes, so new content of 2 bytes, of several megabytes or of none all differ from
    // the old file in length.
    if (Case.bOldExists) WriteFile(saFile, std::string(5000, 'o'));
    // Taken after the old file exists, so the expected listing only gains the document's own name,
    // and only when it is new.
    const auto Before = Listing(saDir);
    uint16_t u2Code = 999;
    // The arguments are a retry limit of 0, a delay of 1 ms and no append, matching the parameter
    // order that the retry test varies.
    EXPECT_TRUE(bSaveFile(saFile, Case.saNew, 0, 1, u2Code, false));
    EXPECT_EQ(u2Code, 0);
    EXPECT_TRUE(saReadFile(saFile) == Case.saNew);
    auto Expected = Before;
    if (!Case.bOldExists) Expected.push_back(Case.saFile);
    std::sort(Expected.begin(), Expected.end());
    EXPECT_EQ(Listing(saDir), Expected) << "a helper file was left behind";
    // Removed so the next case starts without this file.
    fs::remove(PathOf(saFile));
  }
  // Sleeps happen only after a failed open, so zero sleeps means every save succeeded on its first
  // attempt.
  EXPECT_EQ(g_iSleeps, 0);
}

TEST_F(FileIOTest, SaveKeepsPermissionBits) {
#ifdef _WIN32
  GTEST_SKIP() << kPosixModes;
#else
  struct TCase {
    mode_t Mode;
    // A second name for the file forces the save to write in place instead of replacing the file
    // by a rename.
    bool bHardLinked;  // saved in place rather than renamed
  };
  // Odd modes such as 0604, where others may read but the group may not, and setgid 02750 show
  // that the saved mode is copied bit for bit rather than rebuilt.
  const std::vector<TCase> Cases = {{0640, false}, {0755, false}, {0600, false}, {0604, false},
                                    {02750, false}, {0640, true}, {02750, true}};
  for (const auto& Case : Cases) {
    // std::oct prints the mode in octal in the trace, as it is written in the cases.
    SCOPED_TRACE(testing::Message() << std::oct << Case.Mode << (Case.bHardLinked ? " hard-linked" : ""));
    const std::string saFile = Path("mode.txt");
    WriteFile(saFile, "old", Case.Mode);
    if (Case.bHardLinked) {
      ASSERT_EQ(::link(saFile.c_str(), Path("mode_link.txt").c_str()), 0);
    }
    // A precondition: WriteFile must have set the mode exactly, or the comparison after the save
    // means nothing.
    ASSERT_EQ(ModeOf(saFile), Case.Mode);
    uint16_t u2Code = 0;
    EXPECT_TRUE(bSaveFile(saFile, "new", 0, 1, u2Code, false));
    EXPECT_EQ(ModeOf(saFile), Case.Mode);
    EXPECT_EQ(saReadFile(saFile), "new");
    fs::remove(saFile);
    fs::remove(Path("mode_link.txt"));
  }
#endif
}

TEST_F(FileIOTest, NewFileModeFollowsUmask) {
#ifdef _WIN32
  GTEST_SKIP() << kPosixModes;
#else
  // A new file is expected to get 0666 with the umask bits cleared: 022 gives 0644, 077 gives 0600
  // and 002 gives 0664.
  for (const auto& [Umask, Mode] : std::vector<std::pair<mode_t, mode_t>>{{022, 0644}, {077, 0600}, {002, 0664}}) {
    SCOPED_TRACE(Umask);
    // The umask is process-wide, so it is restored right after the save and before the mode is
    // checked.
    const mode_t OldUmask = ::umask(Umask);
    const std::string saFile = Path("umask.txt");
    uint16_t u2Code = 0;
    EXPECT_TRUE(bSaveFile(saFile, "x", 0, 1, u2Code, false));
    ::umask(OldUmask);
    EXPECT_EQ(ModeOf(saFile), Mode);
    fs::remove(saFile);
  }
#endif
}

TEST_F(FileIOTest, SaveKeepsOwnerAndGroup) {
#ifdef _WIN32
  GTEST_SKIP() << kPosixModes;
#else
  // chown to another user needs root, so without root the test has nothing to check.
  if (!bIsRoot()) GTEST_SKIP() << "only root can hand a file to another owner";
  const std::string saFile = Path("owned.txt");
  WriteFile(saFile, "old", 0640);
  ASSERT_EQ(::chown(saFile.c_str(), kNobody, kNobody), 0);
  uint16_t u2Code = 0;
  ASSERT_TRUE(bSaveFile(saFile, "new", 0, 1, u2Code, false));
  struct stat St{};
  ASSERT_EQ(::stat(saFile.c_str(), &St), 0);
  EXPECT_EQ(St.st_uid, kNobody);
  EXPECT_EQ(St.st_gid, kNobody);
  // Keeping the owner must not cost the mode either; 0640 is expected to survive alongside the
  // nobody owner and group.
  EXPECT_EQ(St.st_mode & 07777, 0640u);
#endif
}

TEST_F(FileIOTest, SaveThroughSymlinkUpdatesTargetAndKeepsLink) {
#ifdef _WIN32
  GTEST_SKIP() << kPosixLinks;
#else
  MakeFolder("real");
  MakeFolder("links");
  struct TCase {
    const char* lpName;
    std::vector<std::pair<std::string, std::string>> Links;  // link name, what it points to
    std::string saSaveAs;
    std::string saTarget;
    bool bTargetExists;
  };
  // Links are absolute, relative to their own folder, chained, and dangling. A dangling link must
  // make the save create its target in real rather than replace the link.
  const std::vector<TCase> Cases = {
      {"absolute link", {{"links/abs.txt", Path("real/a.txt")}}, "links/abs.txt", "real/a.txt", true},
      {"relative to the link's folder", {{"links/rel.txt", "../real/b.txt"}}, "links/rel.txt", "real/b.txt", true},
      {"chain of links",
       {{"links/first.txt", "second.txt"}, {"links/second.txt", "../real/c.txt"}},
       "links/first.txt",
       "real/c.txt",
       true},
      {"dangling link creates its target", {{"links/dangling.txt", "../real/d.txt"}}, "links/dangling.txt", "real/d.txt",
       false},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    if (Case.bTargetExists) WriteFile(Path(Case.saTarget), "old target", 0640);
    // Link texts are stored as given, so a relative one is resolved from the links folder, not
    // from the current directory.
    for (const auto& [saLink, saTo] : Case.Links) ASSERT_EQ(::symlink(saTo.c_str(), Path(saLink).c_str()), 0);
    const auto LinksBefore = Listing(Path("links"));
    uint16_t u2Code = 0;
    EXPECT_TRUE(bSaveFile(Path(Case.saSaveAs), "via link", 0, 1, u2Code, false));
    EXPECT_EQ(u2Code, 0);
    // The content must arrive at the file the link chain ends at, read here by its real name.
    EXPECT_EQ(saReadFile(Path(Case.saTarget)), "via link");
    if (Case.bTargetExists) {
      EXPECT_EQ(ModeOf(Path(Case.saTarget)), 0640u);
    }
    for (const auto& [saLink, saTo] : Case.Links) {
      EXPECT_TRUE(fs::is_symlink(Path(saLink))) << saLink;
      // The link's own text must be unchanged; a save that replaced the link with a plain file
      // would fail the symlink check above.
      EXPECT_EQ(fs::read_symlink(Path(saLink)).string(), saTo);
    }
    // Nothing may appear or vanish in the links folder; any helper file belongs beside the target.
    EXPECT_EQ(Listing(Path("links")), LinksBefore);
  }
  // After all four cases, real holds exactly the four targets: d.txt was created through its
  // dangling link, and no helper remains.
  EXPECT_EQ(Listing(Path("real")), (std::vector<std::string>{"a.txt", "b.txt", "c.txt", "d.txt"}));
#endif
}

TEST_F(FileIOTest, SaveOfHardLinkedFileKeepsTheLink) {
  const std::string saFile = Path("doc.txt");
  const std::string saOther = Path("other_name.txt");
  WriteFile(saFile, "old content that is rather long");
  fs::create_hard_link(PathOf(saFile), PathOf(saOther));
  // The save can only keep what it is told of.
  if (fs::hard_link_count(PathOf(saFile)) == 1u) GTEST_SKIP() << "this system reports no hard-link counts (Wine)";
  ASSERT_EQ(fs::hard_link_count(PathOf(saFile)), 2u);
  uint16_t u2Code = 0;
  EXPECT_TRUE(bSaveFile(saFile, "new", 0, 1, u2Code, false));
  EXPECT_EQ(u2Code, 0);
  EXPECT_EQ(saReadFile(saFile), "new");
  // The other name sees the new bytes, so the save wrote into the same file rather than giving
  // doc.txt a new one.
  EXPECT_EQ(saReadFile(saOther), "new");
  EXPECT_EQ(fs::hard_link_count(PathOf(saFile)), 2u);
  // The in-place save must not leave a backup beside the file.
  EXPECT_EQ(Listing(saDir), (std::vector<std::string>{"doc.txt", "other_name.txt"})) << "backup left behind";
}

TEST_F(FileIOTest, TempCopyReplacesWhateverStandsAtItsName) {
  struct TCase {
    const char* lpName;
    bool bSymlink;  // else a hard link
  };
  for (const auto& Case : std::vector<TCase>{{"symlink", true}, {"hard link", false}}) {
    SCOPED_TRACE(Case.lpName);
#ifdef _WIN32
    // Creating symbolic links on Windows needs a privilege, so only the hard-link case runs there.
    if (Case.bSymlink) continue;  // symbolic links need a privilege there
#endif
    const std::string saVictim = Path("victim.txt");
    // Something already stands at the temporary copy's name: a link to another file that must not
    // be written through.
    const std::string saTemp = Path("!tavixedit_tempfile.c");
    WriteFile(saVictim, "must stay", 0600);
    if (Case.bSymlink)
      fs::create_symlink(PathOf(saVictim), PathOf(saTemp));
    else
      fs::create_hard_link(PathOf(saVictim), PathOf(saTemp));
    uint16_t u2Code = 0;
    EXPECT_TRUE(bSaveTempCopy(saTemp, "int main(){}", 0, 1, u2Code));
    EXPECT_EQ(u2Code, 0);
    // The name must now hold a plain file of its own, not the symlink.
    EXPECT_FALSE(fs::is_symlink(PathOf(saTemp)));
    EXPECT_EQ(saReadFile(saTemp), "int main(){}");
    EXPECT_EQ(saReadFile(saVictim), "must stay");
    // A count back at 1 shows the temporary name no longer shares the victim's file.
    EXPECT_EQ(fs::hard_link_count(PathOf(saVictim)), 1u);
    EXPECT_EQ(Listing(saDir), (std::vector<std::string>{"!tavixedit_tempfile.c", "victim.txt"}));
    fs::remove(PathOf(saTemp));
    fs::remove(PathOf(saVictim));
  }
}

TEST_F(FileIOTest, SaveRefusesWithCode) {
  WriteFile(Path("plain.txt"), "x");
  MakeFolder("folder");
#ifdef _WIN32
  WriteFile(Path("readonly.txt"), "kept", 0444);
#else
  // Two links pointing at each other, so resolving either never ends; the save is expected to
  // report ELOOP offset by kIOResultOSBase.
  ASSERT_EQ(::symlink("loop_b", Path("loop_a").c_str()), 0);
  ASSERT_EQ(::symlink("loop_a", Path("loop_b").c_str()), 0);
  ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0644), 0);
#endif
  struct TCase {
    const char* lpName;
    std::string saPath;
    bool bTempCopy;
    uint16_t u2Code;
  };
  const std::vector<TCase> Cases = {
      {"missing folder", Path("no_folder/doc.txt"), false, 3},
      {"missing folder, temporary copy", Path("no_folder/!tavixedit_tempfile"), true, 3},
      {"file used as a folder", Path("plain.txt/doc.txt"), false, 3},
      {"a folder is no file", Path("folder"), false, kIOResultFolder},
      {"a folder is no temporary copy", Path("folder"), true, kIOResultFolder},
      {"name ends in a slash", Path("new_folder/"), false, kIOResultFolder},
      {"empty name", "", false, 2},
#ifdef _WIN32
      {"name ends in a backslash", Path("new_folder\\"), false, kIOResultFolder},
      {"backslash path to a missing folder", saDir + "\\no_folder\\doc.txt", false, 3},
      {"read-only file stays read-only", Path("readonly.txt"), false, 5},
      {"read-only file, temporary copy", Path("readonly.txt"), true, 5},
      {"a device is no document", "NUL", false, kIOResultDevice},
      {"a character Windows forbids in names", Path("a<b>.txt"), false,
       static_cast<uint16_t>(kIOResultOSBase + ERROR_INVALID_NAME)},
      {"a drive that is not there", "Q:\\no_folder\\doc.txt", false, 3},
#else
      {"endless symlinks", Path("loop_a"), false, static_cast<uint16_t>(kIOResultOSBase + ELOOP)},
      {"a pipe is no document", Path("pipe"), false, kIOResultPipe},
      {"a device is no document", "/dev/null", false, kIOResultDevice},
#endif
  };
  // Taken once before all cases: no refused save may add or remove anything in the test folder.
  const auto Before = Listing(saDir);
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    uint16_t u2Code = 0;
    const bool bOk = Case.bTempCopy ? bSaveTempCopy(Case.saPath, "data", 0, 1, u2Code)
                                    : bSaveFile(Case.saPath, "data", 0, 1, u2Code, false);
    EXPECT_FALSE(bOk);
    EXPECT_EQ(u2Code, Case.u2Code);
  }
  EXPECT_EQ(Listing(saDir), Before);
  // The folder cases must not leave a temporary copy or a helper inside the folder.
  EXPECT_TRUE(Listing(Path("folder")).empty());
  EXPECT_EQ(saReadFile(Path("plain.txt")), "x");
#ifdef _WIN32
  EXPECT_EQ(saReadFile(Path("readonly.txt")), "kept");
  // The refused save must leave the read-only attribute set, not clear it and fail afterwards.
  EXPECT_EQ(::GetFileAttributesW(PathOf(Path("readonly.txt")).c_str()) & FILE_ATTRIBUTE_READONLY,
            static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
#endif
}

TEST_F(FileIOTest, AppendNeedsAnExistingFile) {
  MakeFolder("sub");
  struct TCase {
    const char* lpName;
    std::string saFile;
    // Null means the file is not created beforehand; an empty string means an existing file of
    // zero bytes.
    const char* lpOld;  // null: no such file
    bool bOk;
    uint16_t u2Code;
  };
  const std::vector<TCase> Cases = {
      {"adds to the end", "sub/log.txt", "line 1\r\n", true, 0},
      {"adds to an empty file", "sub/empty.txt", "", true, 0},
      {"missing file is not created", "sub/none.txt", nullptr, false, 2},
      {"missing folder", "nowhere/none.txt", nullptr, false, 3},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    if (Case.lpOld != nullptr) WriteFile(Path(Case.saFile), Case.lpOld);
    uint16_t u2Code = 999;
    // Ten bytes with a NUL in the middle, so an append that stopped at the NUL would be caught.
    EXPECT_EQ(bSaveFile(Path(Case.saFile), std::string("more\0bytes", 10), 0, 1, u2Code, true), Case.bOk);
    EXPECT_EQ(u2Code, Case.u2Code);
    if (Case.lpOld != nullptr)
      EXPECT_EQ(saReadFile(Path(Case.saFile)), Case.lpOld + std::string("more\0bytes", 10));
    else
      EXPECT_FALSE(fs::exists(Path(Case.saFile)));
  }
  // Only the two files that existed before remain; the missing file was not created by the append.
  EXPECT_EQ(Listing(Path("sub")), (std::vector<std::string>{"empty.txt", "log.txt"}));
}

TEST_F(FileIOTest, OpenIsRetriedUpToTheLimit) {
  // The folder appears during sleep number iMakeFolderAtSleep: an attempt
  // after that sleep succeeds, so the file tells whether one was made.
  struct TCase {
    const char* lpName;
    int32_t iRetryLimit;
    int32_t iDelay;
    bool bAppend;
    // -1 makes the folder before the call, so the first attempt can succeed; 0 never makes it.
    int iMakeFolderAtSleep;  // 0 never, -1 before the call
    bool bOk;
    uint16_t u2Code;
    int iSleeps;
  };
  // The limit counts retries, and a sleep follows every failed attempt, the last one included.
  // Limit 3 makes four attempts and four sleeps; with the folder made at sleep 2, the third
  // attempt succeeds after two sleeps. An append to a missing file in an existing folder fails
  // with 2 after three attempts.
  const std::vector<TCase> Cases = {
      {"limit 0: one attempt, one sleep", 0, 7, false, 1, false, 3, 1},
      {"limit 3: four attempts, four sleeps", 3, 2, false, 4, false, 3, 4},
      {"retry succeeds once the folder is there", 3, 2, false, 2, true, 0, 2},
      {"negative limit still tries once", -1, 5, false, 1, false, 3, 1},
      {"negative delay sleeps 0 ms", 0, -5, false, 0, false, 3, 1},
      {"success needs no sleep", 5, 9, false, -1, true, 0, 0},
      {"append retries too", 2, 4, true, -1, false, 2, 3},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    const std::string saFolder = Path("later");
    const std::string saFile = saFolder + "/doc.txt";
    // Each case starts with no folder, so a folder from an earlier case cannot make an attempt
    // succeed.
    fs::remove_all(saFolder);
    g_iSleeps = 0;
    g_Delays.clear();
    g_saFolderToMake = saFolder;
    g_iMakeFolderAtSleep = Case.iMakeFolderAtSleep;
    if (Case.iMakeFolderAtSleep < 0) MakeFolder("later");
    uint16_t u2Code = 999;
    EXPECT_EQ(bSaveFile(saFile, "data", Case.iRetryLimit, Case.iDelay, u2Code, Case.bAppend), Case.bOk);
    EXPECT_EQ(u2Code, Case.u2Code);
    EXPECT_EQ(g_iSleeps, Case.iSleeps);
    // Every sleep must receive the delay clamped at zero: -5 becomes 0 ms, and 7 stays 7.
    EXPECT_EQ(g_Delays, std::vector<uint32_t>(static_cast<std::size_t>(Case.iSleeps),
                                             static_cast<uint32_t>(std::max(Case.iDelay, 0))));
    // The file exists exactly when the save succeeded; a failed open must not create it.
    EXPECT_EQ(fs::exists(saFile), Case.bOk);
  }
}

// ------------------------------------------- saving where writes are refused

TEST_F(FileIOTest, SaveWhereTheFolderOrFileIsReadOnly) {
#ifdef _WIN32
  GTEST_SKIP() << kPosixChild;
#else
  MakeFolder("ro");
  MakeFolder("rw");
  MakeFolder("tmp");
  WriteFile(Path("ro/doc.txt"), "old bytes of a writable file");
  // Mode 0444 denies writing even to the owner, so the child cannot open it for writing in either
  // folder.
  WriteFile(Path("ro/locked.txt"), "old locked", 0444);
  WriteFile(Path("ro/secret.txt"), "hidden", 0600);
  WriteFile(Path("rw/locked.txt"), "old locked", 0444);
  // When root, these become nobody's so the child can write them; ro itself stays root's and
  // thereby denies the child new names.
  GiveToChild("ro/doc.txt");
  GiveToChild("rw");
  GiveToChild("rw/locked.txt");
  GiveToChild("tmp");
  MakeFolderReadOnlyForChild("ro");
  // Without root, the owner is the child, so mode 0 is what makes the file unreadable. As root,
  // 0600 owned by root already hides it from nobody.
  if (!bIsRoot()) {
    ASSERT_EQ(::chmod(Path("ro/secret.txt").c_str(), 0), 0);
  }

  struct TCase {
    const char* lpName;
    std::function<bool(uint16_t&)> Action;
    bool bOk;
    uint16_t u2Code;
    std::string saFile;
    std::string saExpected;  // the file's bytes afterwards
  };
  // The ro folder allows no new names, so the writable doc.txt can only be rewritten in place,
  // with its backup in TMPDIR. That case must succeed and keep its embedded NUL.
  const std::vector<TCase> Cases = {
      {"new file in a read-only folder",
       [this](uint16_t& u2) { return bSaveFile(Path("ro/new.txt"), "new", 0, 1, u2, false); }, false, 5, "", ""},
      {"writable file in a read-only folder is saved in place",
       [this](uint16_t& u2) { return bSaveFile(Path("ro/doc.txt"), std::string("replaced\0!", 10), 0, 1, u2, false); }, true, 0,
       "ro/doc.txt", std::string("replaced\0!", 10)},
      {"read-only file in a read-only folder",
       [this](uint16_t& u2) { return bSaveFile(Path("ro/locked.txt"), "new", 0, 1, u2, false); }, false, 5,
       "ro/locked.txt", "old locked"},
      {"read-only file in a writable folder",
       [this](uint16_t& u2) { return bSaveFile(Path("rw/locked.txt"), "new", 0, 1, u2, false); }, false, 5,
       "rw/locked.txt", "old locked"},
      {"temporary copy in a read-only folder",
       [this](uint16_t& u2) { return bSaveTempCopy(Path("ro/!tavixedit_tempfile"), "new", 0, 1, u2); }, false, 5, "",
       ""},
      {"unreadable file does not load",
       [this](uint16_t& u2) {
         std::string saData;
         return bLoadTextFile(Path("ro/secret.txt"), saData, u2);
       },
       false, 5, "", ""},
  };
  const auto RoBefore = Listing(Path("ro"));
  const auto RwBefore = Listing(Path("rw"));
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    TChildReport Report;
    const auto Setup = [this] {
      const std::string saWhy = saBecomeUnprivileged();
      // The backup of an in-place save goes here when its own folder is read-only.
      if (saWhy.empty()) ::setenv("TMPDIR", Path("tmp").c_str(), 1);
      return saWhy;
    };
    if (!bRunInChild(Setup, Case.Action, Report)) continue;
    // GTEST_SKIP returns from the test, so the remaining cases are skipped with it.
    if (Report.iState == 1) GTEST_SKIP() << Report.saWhy;
    EXPECT_EQ(Report.bOk, Case.bOk);
    EXPECT_EQ(Report.u2Code, Case.u2Code);
    if (!Case.saFile.empty()) {
      // The case's file must hold the new bytes after a success and still the old ones after a
      // refusal.
      EXPECT_TRUE(saReadFile(Path(Case.saFile)) == Case.saExpected);
    }
  }
  EXPECT_EQ(Listing(Path("ro")), RoBefore);
  EXPECT_EQ(Listing(Path("rw")), RwBefore);
  // The backup of the in-place save must be gone again from TMPDIR.
  EXPECT_TRUE(Listing(Path("tmp")).empty()) << "backup left behind";
#endif
}

TEST_F(FileIOTest, WriteCutShortByFileSizeLimitKeepsOldFile) {
#ifdef _WIN32
  GTEST_SKIP() << kPosixChild;
#else
  // RLIMIT_FSIZE is process-wide, so each save runs in a child process. The
  // limit makes the write fail part-way, as a full disk would.
  constexpr rlim_t kLimit = 64 * 1024;
  const std::string saOld(100, 'o');
  const std::string saNew(256 * 1024, 'n');
  struct TCase {
    const char* lpName;
    bool bOldExists;
    bool bHardLink;
    bool bAppend;
    bool bTempCopy;
  };
  const std::vector<TCase> Cases = {
      {"replace", true, false, false, false},
      {"new file", false, false, false, false},
      {"hard-linked file rewritten in place", true, true, false, false},
      {"append", true, false, true, false},
      {"temporary copy", true, false, false, true},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    const std::string saFolder = Path("limit");
    const std::string saFile = saFolder + "/doc.txt";
    const std::string saLink = saFolder + "/second_name.txt";
    // Each case starts from an empty folder, so the listing before the save contains only the
    // case's own files.
    fs::remove_all(saFolder);
    MakeFolder("limit");
    if (Case.bOldExists) WriteFile(saFile, saOld);
    if (Case.bHardLink) {
      ASSERT_EQ(::link(saFile.c_str(), saLink.c_str()), 0);
    }
    const auto Before = Listing(saFolder);

    TChildReport Report;
    const auto Setup = [&]() -> std::string {
      // Lowering both the soft and hard limits needs no privilege. A write past the limit raises
      // SIGXFSZ, which kills the child unless the save deals with it.
      const rlimit Limit{kLimit, kLimit};
      return ::setrlimit(RLIMIT_FSIZE, &Limit) == 0 ? "" : std::string("setrlimit: ") + std::strerror(errno);
    };
    const auto Action = [&](uint16_t& u2) {
      return Case.bTempCopy ? bSaveTempCopy(saFile, saNew, 0, 1, u2) : bSaveFile(saFile, saNew, 0, 1, u2, Case.bAppend);
    };
    if (!bRunInChild(Setup, Action, Report)) continue;
    // The setup is expected to succeed whenever the child runs, so a reason here is an error
    // rather than a skip.
    ASSERT_EQ(Report.iState, 0) << Report.saWhy;
    EXPECT_FALSE(Report.bOk);
    // 101, the code the mapping test gives ENOSPC and EFBIG.
    EXPECT_EQ(Report.u2Code, 101);
    EXPECT_TRUE(Report.bSignalStateClean) << "SIGXFSZ left blocked or pending";
    if (Case.bOldExists) {
      EXPECT_TRUE(saReadFile(saFile) == saOld) << "old bytes lost";
    }
    if (Case.bHardLink) {
      EXPECT_TRUE(saReadFile(saLink) == saOld);
      // The in-place rewrite of the hard-linked file must still leave both names on one file.
      EXPECT_EQ(fs::hard_link_count(saFile), 2u);
    }
    // No temporary file and no backup may remain beside the document.
    EXPECT_EQ(Listing(saFolder), Before) << "a temporary file or backup was left behind";
  }
#endif
}

#ifndef _WIN32
// Mounts a tmpfs of p_uBytes over p_saFolder in a mount namespace of the
// calling process (a forked child), so it can be filled without filling the
// machine's disk. Returns why it could not.
std::string saMountSmallDisk(const std::string& p_saFolder, std::size_t p_uBytes) {
  // The ids are read before unshare: inside a new user namespace with no mapping yet, they read
  // back as the overflow id, not the caller's.
  const uid_t iUid = ::geteuid();
  const gid_t iGid = ::getegid();
  // Root can make a mount namespace directly. Otherwise a new user namespace makes the caller its
  // root, which allows the mount.
  if (::unshare(CLONE_NEWNS) != 0) {
    // Not root: become root of a user namespace of our own first.
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return std::string("unshare: ") + std::strerror(errno);
    const auto bWrite = [](const char* p_lpFile, const std::string& p_sa) {
      std::ofstream Out(p_lpFile);
      Out << p_sa;
      Out.close();
      return static_cast<bool>(Out);
    };
    // setgroups must be denied before gid_map can be written by an unprivileged process. Each map
    // makes id 0 inside stand for the caller's own id outside.
    if (!bWrite("/proc/self/setgroups", "deny") ||
        !bWrite("/proc/self/uid_map", "0 " + std::to_string(iUid) + " 1") ||
        !bWrite("/proc/self/gid_map", "0 " + std::to_string(iGid) + " 1"))
      return "cannot map the user namespace";
  }
  // Making every mount private keeps the tmpfs from propagating to the parent namespace and the
  // rest of the machine.
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    return std::string("private mounts: ") + std::strerror(errno);
  // The tmpfs size option is in bytes; the caller asks for 256 KiB.
  const std::string saOptions = "size=" + std::to_string(p_uBytes);
  if (::mount("tmpfs", p_saFolder.c_str(), "tmpfs", 0, saOptions.c_str()) != 0)
    return std::string("mount tmpfs: ") + std::strerror(errno);
  return {};
}
#endif

TEST_F(FileIOTest, InPlaceSaveOnAFullDiskKeepsItsBackupInTheTemporaryFolder) {
#ifdef _WIN32
  GTEST_SKIP() << kPosixChild;
#else
  // The hard link forces an in-place save, whose backup beside the file does
  // not fit on the full disk; the temporary folder still has room.
  const std::string saOld(64 * 1024, 'o');
  // 65,533 n's plus "end" make 65,536 bytes, as long as the old content. Only a complete write
  // ends in "end".
  const std::string saNew = std::string(64 * 1024 - 3, 'n') + "end";
  // The child sets this code when its own checks fail, because the parent cannot see the tmpfs.
  constexpr uint16_t kCheckFailed = 65535;  // the child saw wrong bytes or stray files
  struct TCase {
    const char* lpName;
    const char* lpTmpDir;
    bool bOk;
    uint16_t u2Code;
  };
  // A missing temporary folder leaves the backup no place at all, so the save must refuse with 101
  // and keep the old bytes.
  const std::vector<TCase> Cases = {
      {"backup in the temporary folder", "tmp", true, 0},
      {"no room anywhere", "no_such_folder", false, 101},
  };
  // tmp lies on the real disk outside the small one, visible to both processes.
  MakeFolder("tmp");
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    const std::string saDisk = Path("disk");
    // The mount lived only in the last child's namespace, so the parent sees the plain folder
    // again and clears it.
    fs::remove_all(saDisk);
    MakeFolder("disk");
    const std::string saFile = saDisk + "/doc.txt";
    const std::string saLink = saDisk + "/second_name.txt";
    const auto Setup = [&]() -> std::string {
      if (std::string saWhy = saMountSmallDisk(saDisk, 256 * 1024); !saWhy.empty()) return saWhy;
      ::setenv("TMPDIR", Path(Case.lpTmpDir).c_str(), 1);
      {
        std::ofstream Out(saFile, std::ios::binary);
        Out << saOld;
      }
      // A second name forces an in-place save, whose backup beside the file cannot fit on the full
      // disk.
      if (::link(saFile.c_str(), saLink.c_str()) != 0) return "link failed";
      // Fill the disk to the last byte.
      const int iFd = ::open((saDisk + "/filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
      // Whole blocks are written until they are refused, then single bytes until those are refused
      // too, so no byte of room is left.
      const std::string saBlock(4096, 'f');
      while (::write(iFd, saBlock.data(), saBlock.size()) > 0) {
      }
      while (::write(iFd, saBlock.data(), 1) > 0) {
      }
      ::close(iFd);
      return {};
    };
    // All checks run in the child, since the bytes and names on the tmpfs vanish with its
    // namespace when it exits.
    const auto Action = [&](uint16_t& u2) {
      const bool bOk = bSaveFile(saFile, saNew, 0, 1, u2, false);
      const std::string& saWant = bOk ? saNew : saOld;
      const bool bBytesRight = saReadFile(saFile) == saWant && saReadFile(saLink) == saWant;
      // Exactly the document, its second name and the filler: no backup or temporary file on the
      // full disk.
      const bool bNoStray = Listing(saDisk) == std::vector<std::string>{"doc.txt", "filler", "second_name.txt"};
      if (!bBytesRight || !bNoStray) u2 = kCheckFailed;
      return bOk;
    };
    TChildReport Report;
    if (!bRunInChild(Setup, Action, Report)) continue;
    if (Report.iState == 1) GTEST_SKIP() << Report.saWhy;
    EXPECT_EQ(Report.bOk, Case.bOk);
    EXPECT_EQ(Report.u2Code, Case.u2Code) << (Report.u2Code == kCheckFailed ? "wrong bytes or stray files" : "");
    // The backup in the temporary folder must have been removed after the save, whether it
    // succeeded or failed.
    EXPECT_TRUE(Listing(Path("tmp")).empty()) << "backup left behind";
  }
#endif
}

#ifdef _WIN32
// ------------------------------------------------------------- Windows only

// The same file reached by every way a Windows user or program spells it.
TEST_F(FileIOTest, WindowsPathFormsReachTheSameFile) {
  MakeFolder("sub");
  std::string saBackslashed = saDir;
  // The test folder with backslashes, as Windows programs usually write it.
  std::replace(saBackslashed.begin(), saBackslashed.end(), '/', '\\');
  // Deep enough that the whole path is past the classic 260 characters.
  std::string saDeep = "sub";
  // sub plus three folders of 90 letters each, so the whole path is past 260 characters, as
  // checked below.
  for (int i = 0; i < 3; ++i) {
    saDeep += "/" + std::string(90, static_cast<char>('a' + i));
    MakeFolder(saDeep);
  }
  struct TCase {
    const char* lpName;
    std::string saGiven;  // the name handed to the save and the load
    std::string saFile;   // the same file inside the test folder
  };
  // Each case names one file in several spellings: given to the functions, and plainly inside the
  // test folder for reading it back.
  const std::vector<TCase> Cases = {
      {"backslashes", saBackslashed + "\\sub\\doc.txt", "sub/doc.txt"},
      {"mixed separators", saBackslashed + "/sub\\mixed.txt", "sub/mixed.txt"},
      {"dot-dot part", saBackslashed + "\\sub\\..\\sub\\dots.txt", "sub/dots.txt"},
      {"drive-letter path with the \\\\?\\ prefix", "\\\\?\\" + saBackslashed + "\\sub\\prefixed.txt", "sub/prefixed.txt"},
      {"longer than 260 characters", Path(saDeep + "/deep.txt"), saDeep + "/deep.txt"},
  };
  // The prefixed case needs an absolute path that starts with a drive letter and a colon.
  ASSERT_EQ(saDir.substr(1, 2), ":\\") << "the temporary folder has no drive letter: " << saDir;
  ASSERT_GT(Path(saDeep + "/deep.txt").size(), 300u);
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    // The folder part of the case's file, taken before saving, so only the file's own name may be
    // added.
    const auto Before = Listing(Path(Case.saFile.substr(0, Case.saFile.rfind('/'))));
    uint16_t u2Code = 999;
    // The first save creates the file; the next one replaces it, and the append adds to it, all
    // through the same spelling.
    ASSERT_TRUE(bSaveFile(Case.saGiven, "line\r\n", 0, 1, u2Code, false)) << u2Code;
    EXPECT_EQ(saReadFile(Path(Case.saFile)), "line\r\n");
    // Saved again over the old file: the replace path.
    EXPECT_TRUE(bSaveFile(Case.saGiven, "second\r\n", 0, 1, u2Code, false)) << u2Code;
    EXPECT_TRUE(bSaveFile(Case.saGiven, "+tail", 0, 1, u2Code, true)) << u2Code;
    std::string saData;
    EXPECT_TRUE(bLoadTextFile(Case.saGiven, saData, u2Code)) << u2Code;
    // Only the second save's bytes plus the appended tail, so the replace overwrote the first
    // content completely.
    EXPECT_EQ(saData, "second\r\n+tail");
    auto Expected = Before;
    Expected.push_back(Case.saFile.substr(Case.saFile.rfind('/') + 1));
    std::sort(Expected.begin(), Expected.end());
    EXPECT_EQ(Listing(Path(Case.saFile.substr(0, Case.saFile.rfind('/')))), Expected) << "a helper file was left behind";
  }
}

// Another program holds the document open. How far the save gets depends on
// what that program lets others do; the old bytes are never lost and no
// helper file stays behind.
TEST_F(FileIOTest, SaveWhileAnotherHandleHoldsTheFile) {
  struct TCase {
    const char* lpName;
    DWORD dwShare;  // what the other handle allows
    bool bOk;
    uint16_t u2Code;
  };
  // Sharing write access is enough for the save to succeed, even without delete sharing, while
  // sharing only reading or nothing makes it fail with 5.
  const std::vector<TCase> Cases = {
      {"reader that allows everything", FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, true, 0},
      {"reader that allows writing but no renaming", FILE_SHARE_READ | FILE_SHARE_WRITE, true, 0},
      {"reader that allows only reading", FILE_SHARE_READ, false, 5},
      {"exclusive handle", 0, false, 5},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    const std::string saFile = Path("held.txt");
    WriteFile(saFile, "old bytes, longer than the new ones");
    const auto Before = Listing(saDir);
    // A second handle opened only for reading, with the share mode of the case.
    const HANDLE hOther = ::CreateFileW(PathOf(saFile).c_str(), GENERIC_READ, Case.dwShare, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(hOther, INVALID_HANDLE_VALUE) << ::GetLastError();
    uint16_t u2Code = 999;
    const bool bOk = bSaveFile(saFile, "new", 0, 1, u2Code, false);
    // What the other program reads through its handle now.
    char aBuffer[64] = {};
    // The other handle is still at offset 0, so ReadFile shows what it sees at the start of the
    // file after the save.
    DWORD dwGot = 0;
    ::ReadFile(hOther, aBuffer, sizeof aBuffer, &dwGot, nullptr);
    ::CloseHandle(hOther);
    EXPECT_EQ(bOk, Case.bOk);
    EXPECT_EQ(u2Code, Case.u2Code);
    EXPECT_EQ(saReadFile(saFile), Case.bOk ? "new" : "old bytes, longer than the new ones");
    if (!Case.bOk) {
      // After a refused save, the other program still reads the old bytes through its handle.
      EXPECT_EQ(std::string(aBuffer, dwGot), "old bytes, longer than the new ones");
    }
    // However far the save got, it must leave no temporary file or backup.
    EXPECT_EQ(Listing(saDir), Before) << "a temporary file or backup was left behind";
    fs::remove(PathOf(saFile));
  }
}

TEST_F(FileIOTest, LoadRefusesPipesAndDevicesAtOnce) {
  // A pipe with a server that never writes: reading it would wait for ever.
  const std::string saPipe = "\\\\.\\pipe\\tavix_fileio_" + std::to_string(::GetCurrentProcessId());
  // A single-instance byte pipe in non-blocking mode whose server never writes; the process id in
  // its name keeps concurrent runs apart.
  const HANDLE hServer = ::CreateNamedPipeW(PathOf(saPipe).c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_NOWAIT, 1,
                                            4096, 4096, 0, nullptr);
  ASSERT_NE(hServer, INVALID_HANDLE_VALUE) << ::GetLastError();
  MakeFolder("folder");
  struct TCase {
    const char* lpName;
    std::string saPath;
    uint16_t u2Code;
  };
  // NUL both by its plain name and by its device path, and a folder by a backslash path, each
  // expecting its own code.
  const std::vector<TCase> Cases = {
      {"named pipe", saPipe, kIOResultPipe},
      {"null device", "NUL", kIOResultDevice},
      {"null device by its device path", "\\\\.\\NUL", kIOResultDevice},
      {"folder by a backslash path", saDir + "\\folder", kIOResultFolder},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    std::string saData;
    uint16_t u2Code = 0;
    EXPECT_FALSE(bLoadTextFile(Case.saPath, saData, u2Code));
    EXPECT_EQ(u2Code, Case.u2Code);
    // A refused load must leave the output empty.
    EXPECT_EQ(saData, "");
  }
  ::CloseHandle(hServer);
}
// A save that runs out of room part-way, on a small disk that
// scripts/test-windows.sh mounts for the run (Wine shows it under Z:), as
// the Linux test does with a file size limit.
TEST_F(FileIOTest, WriteCutShortByAFullDiskKeepsOldFile) {
  // The test needs a small disk named by this variable and is skipped without one.
  const char* lpDisk = std::getenv("TAVIX_TEST_SMALL_DISK");
  if (lpDisk == nullptr || *lpDisk == '\0') GTEST_SKIP() << "no small disk given (scripts/test-windows.sh mounts one as root)";
  std::string saDisk = lpDisk;
  // A path that starts with a slash is a POSIX path; it is reached through drive Z: here.
  if (saDisk.front() == '/') saDisk = "Z:" + saDisk;  // a Linux path, as Wine sees it
  std::replace(saDisk.begin(), saDisk.end(), '/', '\\');
  const std::string saOld(100, 'o');
  const std::string saNew(256 * 1024, 'n');
  struct TCase {
    const char* lpName;
    bool bOldExists;
    bool bAppend;
    bool bTempCopy;
  };
  const std::vector<TCase> Cases = {
      {"replace", true, false, false},
      {"new file", false, false, false},
      {"append", true, true, false},
      {"temporary copy", true, false, true},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    const std::wstring wsDisk = PathOf(saDisk).wstring();
    // The disk is cleared of files before each case; only files are deleted, as the test makes no
    // folders on it.
    bForEachName(wsDisk, [&](const std::wstring& p_wsName, DWORD) { ::DeleteFileW((wsDisk + L"\\" + p_wsName).c_str()); });
    const std::string saFile = saDisk + "\\doc.txt";
    if (Case.bOldExists) WriteFile(saFile, saOld);
    // Fill the disk to the last byte.
    const HANDLE hFiller = ::CreateFileW((wsDisk + L"\\filler").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                         FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(hFiller, INVALID_HANDLE_VALUE) << ::GetLastError();
    const std::string saBlock(4096, 'f');
    DWORD dwWritten = 0;
    // Whole blocks until refused, then single bytes, so the disk has no byte of room left.
    while (::WriteFile(hFiller, saBlock.data(), static_cast<DWORD>(saBlock.size()), &dwWritten, nullptr) && dwWritten > 0) {
    }
    while (::WriteFile(hFiller, saBlock.data(), 1, &dwWritten, nullptr) && dwWritten > 0) {
    }
    ::CloseHandle(hFiller);
    // Taken after filling, so the filler is part of the expected listing.
    const auto Before = Listing(saDisk);

    uint16_t u2Code = 0;
    const bool bOk = Case.bTempCopy ? bSaveTempCopy(saFile, saNew, 0, 1, u2Code)
                                    : bSaveFile(saFile, saNew, 0, 1, u2Code, Case.bAppend);
    EXPECT_FALSE(bOk);
    // 101 is expected even for the append and the temporary copy, the same as for the Linux file
    // size limit.
    EXPECT_EQ(u2Code, 101);
    if (Case.bOldExists) {
      EXPECT_TRUE(saReadFile(saFile) == saOld) << "old bytes lost";
    }
    EXPECT_EQ(Listing(saDisk), Before) << "a temporary file was left behind";
  }
  // The disk is emptied at the end too, so the filler does not stay on it for later runs.
  bForEachName(PathOf(saDisk).wstring(), [&](const std::wstring& p_wsName, DWORD) {
    ::DeleteFileW((PathOf(saDisk).wstring() + L"\\" + p_wsName).c_str());
  });
}
#endif

}  // namespace
