// What the program remembers beyond tavixeditor.cfg: the state file
// "state.ini" in the state folder ($XDG_STATE_HOME/tavixedit, else
// ~/.local/state/tavixedit).
//
// The file is text, one "key=value" a line, written whole and atomically.
// A key is everything before the first "=", the value everything after it to
// the end of the line, taken as bytes, so a path with "=", blanks or any
// bytes but a line break is kept whole. Blank lines and lines starting with
// "#" are comments. A missing or unreadable file, a line without "=" or a
// value that does not parse only means the default; such lines are dropped
// on the next write. Keys this program does not know (written by a newer
// one) are kept as they stand and written back after the known ones.
//
// "window.*" hold the last window's client area as it was when not
// maximized (its corner and size); a width or height of 0 means none yet.
//
// "file.fallback_encoding" names the encoding of text that is neither
// marked nor UTF-8 ("windows-1252", "iso-8859-1").
//
// "file.large_file_bytes": files of more bytes open in large-file mode (no
// highlighting or folding, no style buffer); 0 or less never.
//
// "recent=LINE PATH" lines hold the recent files, newest first: the caret's
// 1-based line when the document was last closed, one blank, the path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The scalar keys: type (bool, std::int32_t or std::string), field of
// TAppStateValues, name in the file, default. Adding a key is one row here.
#define TAVIX_APP_STATE_KEYS(X)                        \
  X(bool, bWordWrap, "view.word_wrap", false)          \
  X(bool, bRunInTerminal, "run.in_terminal", true)    \
  X(std::int32_t, i4WindowLeft, "window.left", 200)    \
  X(std::int32_t, i4WindowTop, "window.top", 200)      \
  X(std::int32_t, i4WindowWidth, "window.width", 0)    \
  X(std::int32_t, i4WindowHeight, "window.height", 0)  \
  X(bool, bWindowMaximized, "window.maximized", false) \
  X(bool, bPrintBlackOnWhite, "print.black_on_white", false) \
  X(std::string, saFallbackEncoding, "file.fallback_encoding", "windows-1252") \
  X(std::int32_t, i4LargeFileBytes, "file.large_file_bytes", 64 * 1024 * 1024)

struct TRecentFile {
  std::string saPath;
  std::int32_t i4Line = 1;  // the caret's line when the document was last closed
  bool operator==(const TRecentFile&) const = default;
};

struct TAppStateValues {
#define TAVIX_STATE_FIELD(p_Type, p_Field, p_saName, p_Default) p_Type p_Field = p_Default;
  TAVIX_APP_STATE_KEYS(TAVIX_STATE_FIELD)
#undef TAVIX_STATE_FIELD
  std::vector<TRecentFile> aRecentFiles;  // newest first, at most kRecentFileLimit
  std::vector<std::string> asaUnknownLines;
  bool operator==(const TAppStateValues&) const = default;
};

inline constexpr std::size_t kRecentFileLimit = 10;

// The text of a state file and back; no I/O.
TAppStateValues ParseAppState(std::string_view p_svText);
std::string saFormatAppState(const TAppStateValues& p_Values);

// "state.ini" in the state folder.
std::string saAppStateFilePath();

// Puts a path first in the list (keeping the line it had), dropping the
// oldest beyond the limit. A path with a line break cannot be stored: it is
// left out.
void NoteRecentFile(std::vector<TRecentFile>& p_aList, const std::string& p_saPath);
// The line remembered for a path in the list; false when it is not there.
bool bSetRecentLine(std::vector<TRecentFile>& p_aList, const std::string& p_saPath, std::int32_t p_i4Line);
const TRecentFile* lpFindRecentFile(const std::vector<TRecentFile>& p_aList, const std::string& p_saPath);

// The state of one window, read from its file when made.
class TAppState {
public:
  explicit TAppState(std::string p_saFile);

  const std::string& saFile() const { return pvt_saFile; }
  const TAppStateValues& Values() const { return pvt_Values; }

  // Reads the file again (another window or instance may have written it
  // since), applies the change and writes the whole file atomically. False
  // with a reason when it could not be written; the change holds in memory
  // all the same, and later changes build on memory until a write succeeds.
  bool bChange(const std::function<void(TAppStateValues&)>& p_Change, std::string& p_saError);

private:
  std::string pvt_saFile;
  TAppStateValues pvt_Values;
  bool pvt_bFileCurrent = true;  // the file holds pvt_Values, or what another writer put there since
};
