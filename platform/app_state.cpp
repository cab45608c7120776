/*
 * Reads and writes the key=value state file and keeps its recent-file list. The scalar keys come
 * from one macro table expanded into both a reader (bReadKey) and a writer (saFormatAppState), so
 * both always cover the same keys; recent lines and lines with unknown keys are handled apart.
 * ParseAppState and saFormatAppState do no I/O, while TAppState wraps them in a read, change and
 * whole-file write on every change. The recent-file helpers keep the list newest first without
 * adding a path twice.
 */
#include "platform/app_state.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <type_traits>
#include <utility>

#include "foundation/u01g_common.h"
#include "foundation/u01g_fileio.h"
#include "platform/recovery_files.h"

namespace {

// Not in the macro table, since this key repeats: one line per recent file.
constexpr char kRecentKey[] = "recent";
// Written first on every save; as a "#" line it is skipped on read and never lands among the
// unknown lines.
constexpr char kHeader[] = "# Tavix Edit state, rewritten by the program: one key=value a line.\n";
// A state file is a few kilobytes; anything far larger is not one.
constexpr std::size_t kMaxStateBytes = 1u << 20;

// The value types a key may have: bool ("1"/"0", also "true"/"false"),
// std::int32_t (decimal) and std::string (the bytes as they stand).
template <class T>
bool bParseValue(std::string_view p_sv, T& p_Value) {
  // Only these four spellings are accepted; "yes" or "2" returns false and the caller falls back
  // to the key's default.
  if constexpr (std::is_same_v<T, bool>) {
    if (p_sv == "1" || p_sv == "true") p_Value = true;
    else if (p_sv == "0" || p_sv == "false") p_Value = false;
    else return false;
    return true;
  } else if constexpr (std::is_same_v<T, std::int32_t>) {
    T Value = 0;
    // A leading minus is accepted, a plus or blank is not; "3000000000" is beyond the int32 range,
    // gives an error, and the default is used.
    const auto [lpEnd, Ec] = std::from_chars(p_sv.data(), p_sv.data() + p_sv.size(), Value);
    // Trailing bytes reject the value, so "12px" is not read as 12.
    if (p_sv.empty() || Ec != std::errc() || lpEnd != p_sv.data() + p_sv.size()) return false;
    p_Value = Value;
    return true;
  } else {
    // Any other field type fails to compile, so the macro table can use only these three types.
    static_assert(std::is_same_v<T, std::string>, "a state key is bool, std::int32_t or std::string");
    p_Value.assign(p_sv);
    return true;
  }
}

template <class T>
std::string saFormatValue(const T& p_Value) {
  // Writes only "1" or "0", both of which the reader accepts.
  if constexpr (std::is_same_v<T, bool>) return p_Value ? "1" : "0";
  else if constexpr (std::is_same_v<T, std::int32_t>) return std::to_string(p_Value);
  else return p_Value;
}

// A known scalar key read into its field; false for a key not in the table.
bool bReadKey(std::string_view p_svKey, std::string_view p_svValue, TAppStateValues& p_Values) {
// Each row becomes a test on the key's name. A bad value resets the field to its default, even
// when an earlier line of the same file had set it.
#define TAVIX_STATE_READ(p_Type, p_Field, p_saName, p_Default)                          \
  if (p_svKey == p_saName) {                                                           \
    if (!bParseValue(p_svValue, p_Values.p_Field)) p_Values.p_Field = p_Default;       \
    return true;                                                                       \
  }
  TAVIX_APP_STATE_KEYS(TAVIX_STATE_READ)
#undef TAVIX_STATE_READ
  return false;
}

// "LINE PATH" with a line of 1 or more and a path that is not empty.
bool bParseRecent(std::string_view p_svValue, TRecentFile& p_File) {
  const std::size_t uBlank = p_svValue.find(' ');
  // No blank, or a blank as the last byte, leaves no path.
  if (uBlank == std::string_view::npos || uBlank + 1 >= p_svValue.size()) return false;
  std::int32_t i4Line = 0;
  // A line below 1, as in "0 /x", rejects the whole entry.
  if (!bParseValue(p_svValue.substr(0, uBlank), i4Line) || i4Line < 1) return false;
  p_File.i4Line = i4Line;
  p_File.saPath.assign(p_svValue.substr(uBlank + 1));
  return true;
}

}  // namespace

TAppStateValues ParseAppState(std::string_view p_svText) {
  TAppStateValues Values;
  // Lines are split at LF only; a CR before it stays part of the value.
  while (!p_svText.empty()) {
    const std::size_t uEnd = p_svText.find('\n');
    const std::string_view svLine = p_svText.substr(0, uEnd);
    // A last line without LF runs to the end of the text and ends the loop.
    p_svText.remove_prefix(uEnd == std::string_view::npos ? p_svText.size() : uEnd + 1);
    if (svLine.empty() || svLine.front() == '#') continue;
    const std::size_t uEq = svLine.find('=');
    // A line starting with "=" has an empty key and is dropped, not kept as unknown.
    if (uEq == std::string_view::npos || uEq == 0) continue;  // not a key=value line
    const std::string_view svKey = svLine.substr(0, uEq);
    const std::string_view svValue = svLine.substr(uEq + 1);
    // A known key counts as handled even when its value fails to parse, so it is never kept among
    // the unknown lines.
    if (bReadKey(svKey, svValue, Values)) continue;
    if (svKey == kRecentKey) {
      TRecentFile File;
      // Entries past the tenth, bad entries and repeats of an earlier path are dropped; the first
      // occurrence wins, as the file lists newest first.
      if (Values.aRecentFiles.size() < kRecentFileLimit && bParseRecent(svValue, File) &&
          !lpFindRecentFile(Values.aRecentFiles, File.saPath))
        Values.aRecentFiles.push_back(std::move(File));
      continue;
    }
    // Kept whole, key and value, so keys written by a newer program survive a write by this one.
    Values.asaUnknownLines.emplace_back(svLine);
  }
  return Values;
}

std::string saFormatAppState(const TAppStateValues& p_Values) {
  std::string saText = kHeader;
  // Every known key is written each time, even at its default.
  auto Add = [&saText](std::string_view p_svKey, std::string_view p_svValue) {
    // A line break in a value would start a line of its own: such a value
    // is not written, and reads back as the default.
    if (p_svValue.find('\n') != std::string_view::npos) return;
    saText.append(p_svKey).append("=").append(p_svValue).append("\n");
  };
#define TAVIX_STATE_WRITE(p_Type, p_Field, p_saName, p_Default) Add(p_saName, saFormatValue(p_Values.p_Field));
  TAVIX_APP_STATE_KEYS(TAVIX_STATE_WRITE)
#undef TAVIX_STATE_WRITE
  for (const TRecentFile& File : p_Values.aRecentFiles)
    if (!File.saPath.empty()) Add(kRecentKey, std::to_string(std::max(File.i4Line, 1)) + " " + File.saPath);
  // Recent lines come before the unknown lines; each recent line is written with a line of at
  // least 1 and only when its path is not empty, as bParseRecent needs.
  for (const std::string& saLine : p_Values.asaUnknownLines) saText.append(saLine).append("\n");
  return saText;
}

std::string saAppStateFilePath() { return saStateFolder() + "/state.ini"; }

void NoteRecentFile(std::vector<TRecentFile>& p_aList, const std::string& p_saPath) {
  // Such a path could not be written as one line, so the list is left as it is.
  if (p_saPath.empty() || p_saPath.find('\n') != std::string::npos) return;
  TRecentFile File{p_saPath, 1};
  const auto It = std::find_if(p_aList.begin(), p_aList.end(),
                               [&](const TRecentFile& p_File) { return p_File.saPath == p_saPath; });
  if (It != p_aList.end()) {
    File = *It;
    p_aList.erase(It);
  }
  p_aList.insert(p_aList.begin(), std::move(File));
  // At most one entry was added, so this drops only the oldest: 10 entries plus a new path gives
  // 11, cut back to 10.
  if (p_aList.size() > kRecentFileLimit) p_aList.resize(kRecentFileLimit);
}

bool bSetRecentLine(std::vector<TRecentFile>& p_aList, const std::string& p_saPath, std::int32_t p_i4Line) {
  for (TRecentFile& File : p_aList)
    if (File.saPath == p_saPath) {
      // A line below 1 is stored as 1, the least value the file accepts.
      File.i4Line = std::max(p_i4Line, 1);
      return true;
    }
  return false;
}

const TRecentFile* lpFindRecentFile(const std::vector<TRecentFile>& p_aList, const std::string& p_saPath) {
  for (const TRecentFile& File : p_aList)
    if (File.saPath == p_saPath) return &File;
  return nullptr;
}

namespace {

TAppStateValues LoadAppStateFile(const std::string& p_saFile) {
  std::string saText;
  std::uint16_t u2IOResult = 0;
  // An unreadable or oversized file gives every default and an empty recent list.
  if (!bLoadTextFile(p_saFile, saText, u2IOResult) || saText.size() > kMaxStateBytes) return {};
  return ParseAppState(saText);
}

}  // namespace

TAppState::TAppState(std::string p_saFile) : pvt_saFile(std::move(p_saFile)) {
  pvt_Values = LoadAppStateFile(pvt_saFile);
}

bool TAppState::bChange(const std::function<void(TAppStateValues&)>& p_Change, std::string& p_saError) {
  // After a failed write the file is behind: what is in memory goes on.
  if (pvt_bFileCurrent) pvt_Values = LoadAppStateFile(pvt_saFile);
  // Cleared before the change so any failure below leaves it false, and the next call builds on
  // memory.
  pvt_bFileCurrent = false;
  p_Change(pvt_Values);
  const std::size_t uSlash = pvt_saFile.rfind('/');
  int i4Errno = 0;
  // Folders are made only when the path has a parent part; "state.ini" alone or "/state.ini" skips
  // this step.
  if (uSlash != std::string::npos && uSlash > 0 && !bMakeStateFolders(pvt_saFile.substr(0, uSlash), i4Errno)) {
    p_saError = pvt_saFile + ": " + std::strerror(i4Errno);
    return false;
  }
  std::uint16_t u2IOResult = 0;
  // The whole text is rebuilt from memory, so recent entries and unknown lines are written back
  // along with the changed keys.
  if (!bSaveFile(pvt_saFile, saFormatAppState(pvt_Values), kSaveRetryLimit, kSaveRetryDelayMs, u2IOResult, false)) {
    p_saError = pvt_saFile + ": " + saIOResult(u2IOResult);
    return false;
  }
  pvt_bFileCurrent = true;
  return true;
}
