/*
 * Builds the configuration file's path by joining a folder and kConfigFileName with the platform's
 * separator.
 */
#include "platform/config_file.h"

#include "platform/os_registry.h"

namespace {

// Called only for non-empty folders; on Windows a drive such as "C:" also counts as ending in a
// separator.
bool pvt_bEndsInSeparator(const std::string& p_saFolder) {
  const char ch = p_saFolder.back();
#ifdef _WIN32
  return ch == '\\' || ch == '/' || ch == ':';
#else
  return ch == '/';
#endif
}

}  // namespace

std::string saConfigFileIn(const std::string& p_saFolder) {
  std::string saPath = p_saFolder;
#ifdef _WIN32
  constexpr char chSeparator = '\\';
#else
  constexpr char chSeparator = '/';
#endif
  if (!saPath.empty() && !pvt_bEndsInSeparator(saPath)) saPath += chSeparator;
  return saPath + kConfigFileName;
}

std::string saConfigFilePath() { return saConfigFileIn(saRegistryLocalAppData()); }
