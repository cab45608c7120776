#include "app/doc_names.h"

#include <filesystem>
#include <system_error>

bool bIsPathDelimiter(char p_ch) {
#ifdef _WIN32
  return p_ch == '\\' || p_ch == '/' || p_ch == ':';
#else
  return p_ch == '/';
#endif
}

namespace {

std::size_t pvt_uNameStart(const std::string& p_saPath) {
  for (std::size_t u = p_saPath.size(); u > 0; --u)
    if (bIsPathDelimiter(p_saPath[u - 1])) return u;
  return 0;
}

}  // namespace

std::string saExtractFileName(const std::string& p_saPath) { return p_saPath.substr(pvt_uNameStart(p_saPath)); }

std::string saExtractFilePath(const std::string& p_saPath) { return p_saPath.substr(0, pvt_uNameStart(p_saPath)); }

std::string saLookupExtension(const std::string& p_saPath) {
  const std::string saName = saExtractFileName(p_saPath);
  const std::size_t uDot = saName.rfind('.');
  if (uDot == std::string::npos) return {};
  std::string saExt = saName.substr(uDot + 1);
  for (char& ch : saExt)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return saExt;
}

bool bFileThere(const std::string& p_saPath) {
  if (p_saPath.empty()) return false;
  std::error_code Ec;
  const auto Status = std::filesystem::status(p_saPath, Ec);
  return !Ec && std::filesystem::exists(Status) && !std::filesystem::is_directory(Status);
}

std::string saAbsolutePath(const std::string& p_saPath) {
  if (p_saPath.empty()) return p_saPath;
  std::error_code Ec;
  const std::filesystem::path Absolute = std::filesystem::absolute(p_saPath, Ec);
  return Ec ? p_saPath : Absolute.lexically_normal().string();
}
