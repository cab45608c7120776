// u01g_filename - the pieces of a path, by this system's rules.
#include "foundation/u01g_filename.h"

bool bIsPathDelimiter(char p_ch) {
#ifdef _WIN32
  return p_ch == '\\' || p_ch == '/' || p_ch == ':';
#else
  return p_ch == '/';
#endif
}

// Scans back from the end and returns the index just after the last delimiter: "dir/b.txt" gives
// 4, a bare "b.txt" gives 0, and a path ending in a delimiter gives its own size, so the file-name
// part is empty.
std::size_t uFileNameStart(std::string_view p_svPath) {
  for (std::size_t u = p_svPath.size(); u > 0; --u)
    if (bIsPathDelimiter(p_svPath[u - 1])) return u;
  return 0;
}

std::string saExtractFileName(const std::string& p_saPath) { return p_saPath.substr(uFileNameStart(p_saPath)); }

std::string saExtractFilePath(const std::string& p_saPath) { return p_saPath.substr(0, uFileNameStart(p_saPath)); }

std::string saExtractFileExt(const std::string& p_saPath) {
  const std::size_t uDot = p_saPath.rfind('.');
  // The last dot of the whole path is taken and then dropped when it lies before the file-name
  // part, so "dir.x/name" has no extension.
  return uDot == std::string::npos || uDot < uFileNameStart(p_saPath) ? std::string() : p_saPath.substr(uDot);
}

std::string saFolderOf(const std::string& p_saPath) {
#ifdef _WIN32
  const std::size_t uPos = p_saPath.find_last_of("/\\");
  if (uPos == std::string::npos) {
    if (p_saPath.size() >= 2 && p_saPath[1] == ':') return p_saPath.substr(0, 2);
    return ".";
  }
  if (uPos == 0) return p_saPath.substr(0, 1);
  // For "C:\a" the separator is at 2, and "C:\" keeps the root; a bare "C:" would name the drive's
  // current folder instead.
  if (uPos == 2 && p_saPath[1] == ':') return p_saPath.substr(0, 3);  // "C:\"
  return p_saPath.substr(0, uPos);
#else
  const std::size_t uPos = p_saPath.rfind('/');
  if (uPos == std::string::npos) return ".";
  if (uPos == 0) return "/";
  return p_saPath.substr(0, uPos);
#endif
}
