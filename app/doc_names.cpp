/*
 * Path helpers for the main window: the extension upper-cased for lookup, whether a non-folder
 * exists at a path, and an absolute normalized path, each falling back quietly on empty input or a
 * filesystem error.
 */
#include "app/doc_names.h"

#include <filesystem>
#include <system_error>

std::string saLookupExtension(const std::string& p_saPath) {
  std::string saExt = saExtractFileExt(p_saPath);
  if (saExt.empty()) return {};
  // Drops the leading ".", so "main.cpp" looks up as "CPP".
  saExt.erase(0, 1);
  for (char& ch : saExt)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return saExt;
}

bool bFileThere(const std::string& p_saPath) {
  if (p_saPath.empty()) return false;
  std::error_code Ec;
  // The error_code form does not throw, and status follows links, so a dangling link counts as not
  // there.
  const auto Status = std::filesystem::status(p_saPath, Ec);
  return !Ec && std::filesystem::exists(Status) && !std::filesystem::is_directory(Status);
}

std::string saAbsolutePath(const std::string& p_saPath) {
  if (p_saPath.empty()) return p_saPath;
  std::error_code Ec;
  const std::filesystem::path Absolute = std::filesystem::absolute(p_saPath, Ec);
  // On failure the path comes back as given.
  return Ec ? p_saPath : Absolute.lexically_normal().string();
}
