// Find in Files without a window: walks a folder tree, keeps the files whose
// names pass a filter, skips binary files, version-control folders and
// symbolic links (a link to a folder above would never end), and writes one
// line per match, "path:line:column: text", line and column 1-based, the
// column in characters. Paths are the searched folder made absolute joined
// with the path found below it, so they mean the same from any working
// folder. The search has the find dialog's rules: a literal with ASCII case
// folding unless Match case; regular expression, whole word and their
// Unicode case folding through TPatternSearch.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/compile_run.h"
#include "tools/pattern_search.h"

// Output lines kept within the bound of a tool's output in the pane: the
// first and the latest lines up to the given sizes, and a line saying how
// much was left out between them. Lines are kept or dropped whole.
class TBoundedLines {
public:
  explicit TBoundedLines(std::size_t p_uHeadBytes = TCompileRun::kOutputHeadBytes,
                         std::size_t p_uTailBytes = TCompileRun::kOutputTailBytes);

  // One line with its line break.
  void Add(std::string_view p_svLine);
  // The bytes left out so far.
  std::uint64_t u8LeftOut() const { return pvt_u8LeftOut; }
  // The first lines, the left-out line when something was, the latest lines.
  std::string saText() const;

private:
  void pvt_DropFront(std::size_t p_uBytes);

  std::size_t pvt_uHeadBytes, pvt_uTailBytes;
  std::string pvt_saHead;
  bool pvt_bHeadFull = false;
  std::string pvt_saTail;
  std::uint64_t pvt_u8LeftOut = 0;
};

struct TFindInFilesRequest {
  std::string saFolder;  // empty: the current folder
  std::string saFind;
  TSearchOptions Options;  // bWrap means nothing here
  // File-name patterns separated by ";" with "*" and "?"; empty or "*" takes every file.
  std::string saFilter;
};

struct TFindInFilesProgress {
  std::uint64_t u8Files = 0;    // files searched so far
  std::uint64_t u8Matches = 0;  // lines written so far
};

struct TFindInFilesResult {
  bool bValid = true;       // false: an invalid pattern, saError says why; nothing searched
  std::string saError;
  std::string saFolder;     // the searched folder, absolute
  bool bCancelled = false;
  std::uint64_t u8Files = 0;          // text files searched
  std::uint64_t u8FilesMatched = 0;
  std::uint64_t u8Matches = 0;
  std::uint64_t u8Binary = 0;         // skipped as binary
  std::uint64_t u8Unreadable = 0;     // files and folders that could not be read
};

class TFindInFiles {
public:
  // Called after each file from the searching thread; it may set the cancel flag.
  using TOnProgress = std::function<void(const TFindInFilesProgress &)>;

  // How much of a file's start is looked at for a NUL byte.
  static constexpr std::size_t kBinaryProbeBytes = 32 * 1024;
  // The text shown after a match's place is cut there, so a file of one long
  // line with many matches cannot cost its length once per match.
  static constexpr std::size_t kShownLineBytes = 4096;

  // Searches the tree; matches go to p_Out. p_lpCancel (may be null) is read
  // between files and now and then between matches.
  static TFindInFilesResult Run(const TFindInFilesRequest &p_Request, TBoundedLines &p_Out,
                                const TOnProgress &p_OnProgress = {},
                                const std::atomic<bool> *p_lpCancel = nullptr);

  // The file-name filter: patterns split at ";", blanks around them dropped.
  static std::vector<std::string> asaFilterPatterns(std::string_view p_svFilter);
  // Whether a file name passes (an empty pattern list takes every name).
  static bool bNamePasses(std::string_view p_svName, const std::vector<std::string> &p_asaPatterns);
  // "*" any run of bytes, "?" one character; everything else as itself.
  static bool bGlobMatches(std::string_view p_svPattern, std::string_view p_svName);
  // Folders of version-control systems, never searched.
  static bool bVersionControlFolder(std::string_view p_svName);
  // A NUL byte in the first kBinaryProbeBytes.
  static bool bLooksBinary(std::string_view p_svBytes);

  // The line before the matches and the summary after them.
  static std::string saHeadingLine(const TFindInFilesRequest &p_Request, const std::string &p_saFolder);
  static std::string saSummaryLine(const TFindInFilesResult &p_Result);
};
