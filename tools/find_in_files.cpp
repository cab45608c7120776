/*
 * Walks a folder tree depth-first in name order and writes one "path:line:column: text" line per
 * match into a TBoundedLines, which keeps the first and the latest output within byte bounds. Run
 * fixes the folder, refuses blank find text, a bad pattern or a missing folder, then hands a
 * TTreeSearch to Walk. Walk lists each folder, recurses into subfolders and gives each file to
 * pvt_SearchFile, which reads it whole into one reused buffer and sends each match start to
 * pvt_Emit. pvt_Emit turns offsets into line and column incrementally, so starts must arrive in
 * rising order within a file.
 */
#include "tools/find_in_files.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <system_error>

#include "tools/text_search.h"

namespace fs = std::filesystem;

// ------------------------------------------------------------ TBoundedLines

TBoundedLines::TBoundedLines(std::size_t p_uHeadBytes, std::size_t p_uTailBytes)
    : pvt_uHeadBytes(p_uHeadBytes), pvt_uTailBytes(p_uTailBytes) {}

// Lines go to the head while they fit; the first line that does not fit closes the head for good,
// even if a later shorter line would fit, so the head stays the output's unbroken start and every
// later line goes to the tail.
void TBoundedLines::Add(std::string_view p_svLine) {
  if (!pvt_bHeadFull) {
    if (pvt_saHead.size() + p_svLine.size() <= pvt_uHeadBytes) {
      pvt_saHead.append(p_svLine);
      return;
    }
    pvt_bHeadFull = true;
  }
  // The tail may grow to twice its bound before a trim: with a 100-byte bound, a 201-byte tail
  // loses at least 101 bytes, and saText trims any remaining excess when read.
  pvt_saTail.append(p_svLine);
  // Dropped in large steps, so each byte is moved about once.
  if (pvt_saTail.size() >= 2 * pvt_uTailBytes + 1) pvt_DropFront(pvt_saTail.size() - pvt_uTailBytes);
}

// Drops at least p_uBytes from the tail's front, up to the end of a line.
void TBoundedLines::pvt_DropFront(std::size_t p_uBytes) {
  // Zero would start the break search at npos and drop the whole tail.
  if (p_uBytes == 0) return;
  // The search starts at the last byte that must go: if that byte is a line break the drop ends
  // there, otherwise it runs on to the next break, so the tail always starts a line; with no break
  // left, the whole tail goes and is counted.
  const std::size_t uBreak = pvt_saTail.find('\n', p_uBytes - 1);
  const std::size_t uDrop = uBreak == std::string::npos ? pvt_saTail.size() : uBreak + 1;
  pvt_saTail.erase(0, uDrop);
  pvt_u8LeftOut += uDrop;
}

// Between trims the tail can hold nearly twice its bound; this trims it to the bound on reading
// without changing it. Example: bound 100, tail 150 bytes: the break search starts at index 49,
// and a break there skips 50 bytes, leaving exactly 100.
std::string TBoundedLines::saText() const {
  std::size_t uSkip = 0;
  if (pvt_saTail.size() > pvt_uTailBytes) {
    const std::size_t uBreak = pvt_saTail.find('\n', pvt_saTail.size() - pvt_uTailBytes - 1);
    uSkip = uBreak == std::string::npos ? pvt_saTail.size() : uBreak + 1;
  }
  // Bytes skipped here join the left-out count shown, though the stored count is unchanged.
  const std::uint64_t u8LeftOut = pvt_u8LeftOut + uSkip;
  std::string sa;
  // The 64 spare bytes are room for the left-out line.
  sa.reserve(pvt_saHead.size() + pvt_saTail.size() - uSkip + 64);
  sa = pvt_saHead;
  // The note stands between head and tail only when something was dropped or skipped.
  if (u8LeftOut > 0) sa += TCompileRun::saLeftOutLine(u8LeftOut) + "\n";
  sa.append(pvt_saTail, uSkip);
  return sa;
}

// ------------------------------------------------------------- file names

std::vector<std::string> TFindInFiles::asaFilterPatterns(std::string_view p_svFilter) {
  // Blanks are any byte up to a space, control characters included. Example: " *.cpp ; *.h;" gives
  // {"*.cpp", "*.h"}; empty pieces from doubled or trailing ";" are dropped.
  std::vector<std::string> asa;
  while (!p_svFilter.empty()) {
    const std::size_t uSep = p_svFilter.find(';');
    std::string_view sv = p_svFilter.substr(0, uSep);
    while (!sv.empty() && static_cast<unsigned char>(sv.front()) <= ' ') sv.remove_prefix(1);
    while (!sv.empty() && static_cast<unsigned char>(sv.back()) <= ' ') sv.remove_suffix(1);
    if (sv == "*") return {};  // every file, whatever else is listed
    if (!sv.empty()) asa.emplace_back(sv);
    if (uSep == std::string_view::npos) break;
    p_svFilter.remove_prefix(uSep + 1);
  }
  return asa;
}

// Bytes compare exactly, so matching is case-sensitive. Example: "*.h" against "a.hh": the star
// takes "a", ".h" matches, then the name's last "h" meets a spent pattern; each retry lets the
// star take one byte more, none leaves ".h" at the end, and the result is false.
bool TFindInFiles::bGlobMatches(std::string_view p_svPattern, std::string_view p_svName) {
  // Greedy with one back-track point: the last "*" takes one more byte on a mismatch.
  std::size_t p = 0, n = 0;
  std::size_t uStar = std::string_view::npos, uStarName = 0;
  while (n < p_svName.size()) {
    if (p < p_svPattern.size() && p_svPattern[p] == '*') {
      uStar = p++;
      uStarName = n;
    } else if (p < p_svPattern.size() && (p_svPattern[p] == p_svName[n] || p_svPattern[p] == '?')) {
      // "?" takes a whole UTF-8 character.
      if (p_svPattern[p] == '?')
        while (n + 1 < p_svName.size() && (static_cast<unsigned char>(p_svName[n + 1]) & 0xC0) == 0x80) ++n;
      ++p;
      ++n;
    } else if (uStar != std::string_view::npos) {
      // Back to just after the last star, which now takes one byte more of the name than before.
      p = uStar + 1;
      n = ++uStarName;
    } else {
      return false;
    }
  }
  while (p < p_svPattern.size() && p_svPattern[p] == '*') ++p;
  // Trailing stars match the empty rest, so "a*" passes "a".
  return p == p_svPattern.size();
}

bool TFindInFiles::bNamePasses(std::string_view p_svName, const std::vector<std::string> &p_asaPatterns) {
  // No patterns means the filter was empty, blank or held "*".
  if (p_asaPatterns.empty()) return true;
  return std::any_of(p_asaPatterns.begin(), p_asaPatterns.end(),
                     [&](const std::string &p_saPattern) { return bGlobMatches(p_saPattern, p_svName); });
}

bool TFindInFiles::bVersionControlFolder(std::string_view p_svName) {
  // Names compare exactly; Walk applies the file filter to files only, so these five are the only
  // folders left out.
  return p_svName == ".git" || p_svName == ".svn" || p_svName == ".hg" || p_svName == ".bzr" || p_svName == "CVS";
}

bool TFindInFiles::bLooksBinary(std::string_view p_svBytes) {
  // Only the first kBinaryProbeBytes are examined, so a NUL further on leaves the file treated as
  // text.
  return std::memchr(p_svBytes.data(), 0, std::min(p_svBytes.size(), kBinaryProbeBytes)) != nullptr;
}

std::string TFindInFiles::saHeadingLine(const TFindInFilesRequest &p_Request, const std::string &p_saFolder) {
  std::string sa = "Find in Files: \"" + p_Request.saFind + "\" in " + p_saFolder;
  // The filter is shown only when it limits the files; a blank filter or one holding "*" adds
  // nothing.
  if (!asaFilterPatterns(p_Request.saFilter).empty()) sa += " (" + p_Request.saFilter + ")";
  return sa;
}

std::string TFindInFiles::saSummaryLine(const TFindInFilesResult &p_Result) {
  auto Count = [](std::uint64_t p_u8, const char *p_lpOne, const char *p_lpMany) {
    return std::to_string(p_u8) + " " + (p_u8 == 1 ? p_lpOne : p_lpMany);
  };
  // Example: 3 matches in 1 of 10 searched files with 2 binary files skipped gives "3 matches in 1
  // file (10 files searched, 2 binary files skipped)."
  std::string sa = Count(p_Result.u8Matches, "match", "matches") + " in " +
                   Count(p_Result.u8FilesMatched, "file", "files") + " (" +
                   Count(p_Result.u8Files, "file", "files") + " searched";
  if (p_Result.u8Binary > 0) sa += ", " + Count(p_Result.u8Binary, "binary file", "binary files") + " skipped";
  // The unreadable count takes no noun, so it needs no plural form.
  if (p_Result.u8Unreadable > 0) sa += ", " + std::to_string(p_Result.u8Unreadable) + " could not be read";
  sa += ").";
  if (p_Result.bCancelled) sa += "\n*** Search cancelled.";
  return sa;
}

// ------------------------------------------------------------ the search

namespace {

// Within a file, the cancel flag is read at every 1024th match.
constexpr std::uint64_t kMatchesBetweenCancelChecks = 1024;
// Pattern searches run on pieces of about one mebibyte, extended to the next line break.
constexpr std::size_t kRegexPieceBytes = std::size_t{1} << 20;

// One search over a tree: the pattern compiled once, one read buffer for all files.
class TTreeSearch {
public:
  // Keeps references to the request, output, callback and result, which must outlive the search;
  // the filter is split once here for every folder.
  TTreeSearch(const TFindInFilesRequest &p_Request, TBoundedLines &p_Out, const TFindInFiles::TOnProgress &p_OnProgress,
              const std::atomic<bool> *p_lpCancel, TFindInFilesResult &p_Result)
      : pvt_Request(p_Request),
        pvt_Out(p_Out),
        pvt_OnProgress(p_OnProgress),
        pvt_lpCancel(p_lpCancel),
        pvt_Result(p_Result),
        pvt_asaPatterns(TFindInFiles::asaFilterPatterns(p_Request.saFilter)) {}

  // False when the pattern is invalid.
  bool bPrepare() {
    // Only regular expressions and whole-word searches compile a pattern; a plain literal leaves
    // pvt_lpPattern null, and pvt_SearchFile then uses uFindFirst.
    if (pvt_Request.Options.bRegex || pvt_Request.Options.bWholeWord) {
      pvt_lpPattern = std::make_unique<TPatternSearch>(pvt_Request.saFind, pvt_Request.Options);
      if (!pvt_lpPattern->bValid()) {
        pvt_Result.bValid = false;
        pvt_Result.saError = pvt_lpPattern->saError();
        return false;
      }
    }
    return true;
  }

  void Walk(const std::string &p_saFolder);

private:
  // Ordered by raw name bytes alone, so files and folders interleave by name and the output order
  // does not depend on how the system lists a folder.
  struct TEntry {
    std::string saName;
    bool bFolder;
    bool operator<(const TEntry &p_Other) const { return saName < p_Other.saName; }
  };

  // Once set, bCancelled stays set even if the flag is cleared again, so every level of the
  // recursion stops.
  bool pvt_bCancelled() {
    if (pvt_lpCancel && pvt_lpCancel->load(std::memory_order_relaxed)) pvt_Result.bCancelled = true;
    return pvt_Result.bCancelled;
  }
  enum class TRead { Text, Binary, Failed };
  // The whole file into the buffer, unless its first block shows it binary.
  TRead pvt_Read(const std::string &p_saPath, std::string_view &p_svText);
  void pvt_SearchFile(const std::string &p_saPath);
  // Called after every file, binary and unreadable ones included, with the text-file and match
  // counts so far.
  void pvt_Report() {
    if (pvt_OnProgress) pvt_OnProgress({pvt_Result.u8Files, pvt_Result.u8Matches});
  }

  // Line and column of each match, counted on from the previous match.
  void pvt_StartFile(std::string_view p_svText);
  void pvt_Emit(std::int64_t p_i8Start);

  const TFindInFilesRequest &pvt_Request;
  TBoundedLines &pvt_Out;
  const TFindInFiles::TOnProgress &pvt_OnProgress;
  const std::atomic<bool> *pvt_lpCancel;
  TFindInFilesResult &pvt_Result;
  std::vector<std::string> pvt_asaPatterns;
  std::unique_ptr<TPatternSearch> pvt_lpPattern;
  // One buffer for all files; it only grows, so its size follows the largest file read.
  std::unique_ptr<char[]> pvt_lpBuffer;
  std::size_t pvt_uBufferSize = 0;

  // The file being searched.
  const std::string *pvt_lpPath = nullptr;
  std::string_view pvt_svText;
  // Set on the file's first match only; files without a match are never scanned for CR.
  bool pvt_bHasCR = false;
  std::int64_t pvt_i8Counted = 0;    // line breaks are counted up to here
  std::int64_t pvt_i8Line = 1;
  std::int64_t pvt_i8LineStart = 0;
  std::int64_t pvt_i8LineEnd = -1;   // of the line at pvt_i8LineStart, once known
  std::int64_t pvt_i8ColumnAt = 0;   // characters are counted up to here on the line
  std::int64_t pvt_i8Column = 1;
  // Reused for each output line so no string is allocated per match.
  std::string pvt_saLine;
};

// A folder is listed whole and sorted before any entry is searched; a folder that cannot be opened
// counts once as unreadable and adds nothing.
void TTreeSearch::Walk(const std::string &p_saFolder) {
  std::vector<TEntry> aEntries;
  std::error_code Ec;
  fs::directory_iterator It(p_saFolder, Ec);
  if (Ec) {
    ++pvt_Result.u8Unreadable;
    return;
  }
  // An error in mid-listing ends the listing; the entries gathered so far are still searched.
  for (; It != fs::directory_iterator(); It.increment(Ec)) {
    if (Ec) break;
    const fs::directory_entry &Entry = *It;
    // Links are not followed: a link to a folder above would never end.
    std::error_code EcType;
    const fs::file_status Status = Entry.symlink_status(EcType);
    // An entry whose status cannot be read is skipped without being counted.
    if (EcType) continue;
    std::string saName = Entry.path().filename().string();
    // Under symlink_status a link is neither a folder nor a regular file, so it falls through both
    // branches, as do sockets, devices and other special files.
    if (fs::is_directory(Status)) {
      if (!TFindInFiles::bVersionControlFolder(saName)) aEntries.push_back({std::move(saName), true});
    } else if (fs::is_regular_file(Status) && TFindInFiles::bNamePasses(saName, pvt_asaPatterns)) {
      aEntries.push_back({std::move(saName), false});
    }
  }
  if (Ec) ++pvt_Result.u8Unreadable;
  std::sort(aEntries.begin(), aEntries.end());
  // Avoids a doubled slash when the folder is the root "/", the only folder Run leaves ending in a
  // slash.
  const std::string saPrefix = p_saFolder.back() == '/' ? p_saFolder : p_saFolder + "/";
  for (const TEntry &Entry : aEntries) {
    // Checked before every entry, so a cancel takes effect between files at any depth.
    if (pvt_bCancelled()) return;
    const std::string saPath = saPrefix + Entry.saName;
    if (Entry.bFolder) {
      Walk(saPath);
    } else {
      pvt_SearchFile(saPath);
      pvt_Report();
    }
  }
}

TTreeSearch::TRead TTreeSearch::pvt_Read(const std::string &p_saPath, std::string_view &p_svText) {
  // Example: for a 102400-byte file the first read takes 32768 bytes; the next asks for 102400 -
  // 32768 + 1 = 69633, gets 69632, and the short read ends the loop with every byte held.
  std::FILE *lpFile = std::fopen(p_saPath.c_str(), "rb");
  if (!lpFile) return TRead::Failed;
  std::unique_ptr<std::FILE, int (*)(std::FILE *)> File(lpFile, &std::fclose);
  // Straight into our buffer, not through the stream's own.
  std::setvbuf(lpFile, nullptr, _IONBF, 0);
  std::error_code Ec;
  // A failed size leaves Ec set; later reads then ask for the bytes held so far, at least 64 KiB.
  const std::uintmax_t u8Size = fs::file_size(p_saPath, Ec);
  // The first block alone, so a large binary file is not read whole; then
  // the rest and one byte more, to see the end in the same read. A file
  // that grew meanwhile is read on.
  std::size_t uWant = TFindInFiles::kBinaryProbeBytes;
  std::size_t uHave = 0;
  for (;;) {
    // Growth at least doubles the buffer, so a file read in many steps costs linear copying.
    if (uHave + uWant > pvt_uBufferSize) {
      const std::size_t uNew = std::max(uHave + uWant, pvt_uBufferSize * 2);
      std::unique_ptr<char[]> lpNew(new (std::nothrow) char[uNew]);
      // A buffer too large to allocate makes the file unreadable instead of throwing.
      if (!lpNew) return TRead::Failed;
      if (uHave > 0) std::memcpy(lpNew.get(), pvt_lpBuffer.get(), uHave);
      pvt_lpBuffer = std::move(lpNew);
      pvt_uBufferSize = uNew;
    }
    const std::size_t uGot = std::fread(pvt_lpBuffer.get() + uHave, 1, uWant, lpFile);
    // Only the first read is probed for binary content.
    if (uHave == 0 && TFindInFiles::bLooksBinary(std::string_view(pvt_lpBuffer.get(), uGot))) return TRead::Binary;
    uHave += uGot;
    // A short read means end of file or an error; ferror tells them apart, and an error drops the
    // whole file even if part was read.
    if (uGot < uWant) break;
    // A file longer than its size said is read on: once the held bytes pass the stale size, each
    // step asks for as much again as is held.
    uWant = !Ec && u8Size >= uHave ? static_cast<std::size_t>(u8Size - uHave) + 1 : std::max<std::size_t>(uHave, 64 * 1024);
  }
  if (std::ferror(lpFile)) return TRead::Failed;
  p_svText = std::string_view(pvt_lpBuffer.get(), uHave);
  return TRead::Text;
}

// Resets the line and column counters for a new file; pvt_bHasCR is set later, on the file's first
// match.
void TTreeSearch::pvt_StartFile(std::string_view p_svText) {
  pvt_svText = p_svText;
  pvt_bHasCR = false;
  pvt_i8Counted = 0;
  pvt_i8Line = 1;
  pvt_i8LineStart = 0;
  pvt_i8LineEnd = -1;
  pvt_i8ColumnAt = 0;
  pvt_i8Column = 1;
}

// Counting resumes from the previous match, so each file is scanned about once however many
// matches it has; this needs starts in rising order.
void TTreeSearch::pvt_Emit(std::int64_t p_i8Start) {
  const char *lpText = pvt_svText.data();
  const auto n = static_cast<std::int64_t>(pvt_svText.size());
  // Line breaks between the previous match and this one. A lone CR ends a
  // line as in the editor; files without CR take the fast way.
  if (p_i8Start > pvt_i8Counted) {
    const char *lpFrom = lpText + pvt_i8Counted, *lpTo = lpText + p_i8Start;
    std::int64_t i8LineStart = -1;
    if (!pvt_bHasCR) {
      const auto i8Breaks = std::count(lpFrom, lpTo, '\n');
      if (i8Breaks > 0) {
        pvt_i8Line += i8Breaks;
        // At least one break lies between lpFrom and lpTo, so the walk back stops inside that
        // range.
        const char *lp = lpTo;
        while (lp[-1] != '\n') --lp;
        i8LineStart = lp - lpText;
      }
    } else {
      for (const char *lp = lpFrom; lp < lpTo; ++lp) {
        // A CRLF counts once, at its LF; the CR before an LF is passed over.
        if (*lp == '\n' || (*lp == '\r' && !(lp + 1 < lpText + n && lp[1] == '\n'))) {
          ++pvt_i8Line;
          i8LineStart = lp + 1 - lpText;
        }
      }
    }
    // A new line resets the column base and forgets the previous line's end.
    if (i8LineStart >= 0) {
      pvt_i8LineStart = i8LineStart;
      pvt_i8LineEnd = -1;
      pvt_i8ColumnAt = i8LineStart;
      pvt_i8Column = 1;
    }
    pvt_i8Counted = p_i8Start;
  }
  // Characters from the previous match on this line: every byte that is not
  // a UTF-8 continuation byte.
  if (p_i8Start > pvt_i8ColumnAt) {
    // Example: on a line starting "é=x", a match at x (byte 3) counts the two lead bytes but not
    // the continuation byte, giving column 3.
    pvt_i8Column += std::count_if(lpText + pvt_i8ColumnAt, lpText + p_i8Start,
                                  [](char p_ch) { return (static_cast<unsigned char>(p_ch) & 0xC0) != 0x80; });
    pvt_i8ColumnAt = p_i8Start;
  }
  // Found once per line and reused by later matches on it; a CR before the LF, or a lone CR, ends
  // the line earlier, so no CR is shown.
  if (pvt_i8LineEnd < 0) {
    const std::int64_t i8From = std::max(p_i8Start, pvt_i8LineStart);
    const void *lpBreak = std::memchr(lpText + i8From, '\n', static_cast<std::size_t>(n - i8From));
    pvt_i8LineEnd = lpBreak ? static_cast<const char *>(lpBreak) - lpText : n;
    if (pvt_bHasCR) {
      const void *lpCR = std::memchr(lpText + i8From, '\r', static_cast<std::size_t>(pvt_i8LineEnd - i8From));
      if (lpCR) pvt_i8LineEnd = static_cast<const char *>(lpCR) - lpText;
    }
  }
  // The shown text is the whole line from its start, not from the match.
  std::string_view svShown(lpText + pvt_i8LineStart, static_cast<std::size_t>(pvt_i8LineEnd - pvt_i8LineStart));
  bool bCut = false;
  if (svShown.size() > TFindInFiles::kShownLineBytes) {
    // Steps back while the first byte cut off continues a UTF-8 character, so the cut never splits
    // one.
    std::size_t uCut = TFindInFiles::kShownLineBytes;
    while (uCut > 0 && (static_cast<unsigned char>(svShown[uCut]) & 0xC0) == 0x80) --uCut;
    svShown = svShown.substr(0, uCut);
    bCut = true;
  }
  std::string &sa = pvt_saLine;
  sa.assign(*pvt_lpPath);
  sa += ':';
  sa += std::to_string(pvt_i8Line);
  sa += ':';
  sa += std::to_string(pvt_i8Column);
  sa += ": ";
  sa.append(svShown);
  if (bCut) sa += " ...";
  sa += '\n';
  // The path is the one Walk built from the absolute folder, so it reads the same from any working
  // folder.
  pvt_Out.Add(sa);
  ++pvt_Result.u8Matches;
}

void TTreeSearch::pvt_SearchFile(const std::string &p_saPath) {
  std::string_view svText;
  switch (pvt_Read(p_saPath, svText)) {
    case TRead::Failed:
      ++pvt_Result.u8Unreadable;
      return;
    case TRead::Binary:
      ++pvt_Result.u8Binary;
      return;
    case TRead::Text:
      break;
  }
  // Only text files count as searched; binary and unreadable ones have counts of their own.
  ++pvt_Result.u8Files;
  const std::uint64_t u8Before = pvt_Result.u8Matches;
  pvt_lpPath = &p_saPath;
  pvt_StartFile(svText);
  bool bCRChecked = false;
  // Returns false to end this file's search; the cancel flag is read only when the file's match
  // count reaches a multiple of 1024, such as its 1024th or 2048th match.
  auto OnMatch = [&](std::int64_t p_i8Start) {
    // Looked for once, and only in files that match.
    if (!bCRChecked) {
      pvt_bHasCR = std::memchr(svText.data(), '\r', svText.size()) != nullptr;
      bCRChecked = true;
    }
    pvt_Emit(p_i8Start);
    return (pvt_Result.u8Matches - u8Before) % kMatchesBetweenCancelChecks != 0 || !pvt_bCancelled();
  };
  if (pvt_lpPattern) {
    // Whole lines about a megabyte at a time, so a cancel is seen between
    // them even in a large file with no match.
    std::size_t uFrom = 0;
    // Cancel is read before each piece, so even a large file without matches stops within about a
    // mebibyte.
    while (uFrom < svText.size() && !pvt_bCancelled()) {
      // A piece ends just after the first line break at or past the mebibyte mark, or at the
      // file's end, so every piece holds whole lines.
      std::size_t uTo = std::min(svText.size(), uFrom + kRegexPieceBytes);
      if (uTo < svText.size()) {
        const void *lpBreak = std::memchr(svText.data() + uTo, '\n', svText.size() - uTo);
        uTo = lpBreak ? static_cast<std::size_t>(static_cast<const char *>(lpBreak) - svText.data()) + 1 : svText.size();
      }
      const std::string_view svPiece = svText.substr(uFrom, uTo - uFrom);
      const auto i8Piece = static_cast<std::int64_t>(svPiece.size());
      // uFrom is below the text size, so the piece is never empty.
      const bool bEndsWithBreak = svPiece.back() == '\n' || svPiece.back() == '\r';
      bool bGoOn = true;
      pvt_lpPattern->ForEachForward(svPiece, 0, [&](const TPatternMatch &p_Match) {
        // An empty match after a piece's last line break stands on no line
        // (or on the next piece's first).
        if (p_Match.i8Start == i8Piece && bEndsWithBreak) return true;
        // Piece offsets become file offsets by adding the piece's start.
        bGoOn = OnMatch(static_cast<std::int64_t>(uFrom) + p_Match.i8Start);
        return bGoOn;
      });
      if (!bGoOn) break;
      uFrom = uTo;
    }
  } else {
    const std::string &saFind = pvt_Request.saFind;
    const bool bMatchCase = pvt_Request.Options.bMatchCase;
    std::size_t uFrom = 0;
    while (uFrom < svText.size()) {
      // uFindFirst's offset is relative to the remaining text, so uFrom is added back.
      const std::size_t uHit = uFindFirst(svText.substr(uFrom), saFind, bMatchCase);
      if (uHit == uNoMatch) break;
      if (!OnMatch(static_cast<std::int64_t>(uFrom + uHit))) break;
      // The search resumes after the whole match, so matches never overlap: "aa" is found once in
      // "aaa".
      uFrom += uHit + saFind.size();
    }
  }
  // A file counts as matched once, however many matches it has.
  if (pvt_Result.u8Matches > u8Before) ++pvt_Result.u8FilesMatched;
}

}  // namespace

TFindInFilesResult TFindInFiles::Run(const TFindInFilesRequest &p_Request, TBoundedLines &p_Out,
                                     const TOnProgress &p_OnProgress, const std::atomic<bool> *p_lpCancel) {
  TFindInFilesResult Result;
  std::error_code Ec;
  // An empty folder means the current folder; any path error leaves Ec set and is reported below
  // as a missing folder.
  fs::path Folder = p_Request.saFolder.empty() ? fs::current_path(Ec) : fs::absolute(p_Request.saFolder, Ec);
  // Normalized, then trailing slashes are dropped, except the one of "/", so Walk joins paths with
  // a single slash.
  std::string saFolder = Folder.lexically_normal().string();
  while (saFolder.size() > 1 && saFolder.back() == '/') saFolder.pop_back();
  // Recorded even when the search is refused.
  Result.saFolder = saFolder;
  // Checks run in order: blank text, then an invalid pattern, then a missing folder; the first
  // that fails is the error reported.
  if (bBlankFindText(p_Request.saFind)) {
    Result.bValid = false;
    Result.saError = "Enter the text to find.";
    return Result;
  }
  TTreeSearch Search(p_Request, p_Out, p_OnProgress, p_lpCancel, Result);
  if (!Search.bPrepare()) return Result;
  if (Ec || !fs::is_directory(saFolder, Ec)) {
    Result.bValid = false;
    Result.saError = "The folder \"" + saFolder + "\" does not exist.";
    return Result;
  }
  Search.Walk(saFolder);
  return Result;
}
