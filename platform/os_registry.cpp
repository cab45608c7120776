/*
 * On Windows both answers are registry string reads converted from UTF-16 to UTF-8. Elsewhere the
 * data folder is built from environment variables or the password database, and the open command
 * is a fixed template.
 */
#include "platform/os_registry.h"

#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#else
#include <pwd.h>
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
// The rest of the program keeps text as UTF-8 bytes.
std::string pvt_saFromWide(const wchar_t* p_lpText, int p_iChars) {
  // A negative count would make the conversion scan up to a NUL, so only positive lengths are
  // converted.
  if (p_iChars <= 0) return {};
  // The first call, with no buffer, returns only the needed byte count; the second fills the
  // string, which has no terminator counted because an explicit length is passed.
  int iBytes = WideCharToMultiByte(CP_UTF8, 0, p_lpText, p_iChars, nullptr, 0, nullptr, nullptr);
  if (iBytes <= 0) return {};
  std::string saResult(static_cast<size_t>(iBytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, p_lpText, p_iChars, saResult.data(), iBytes, nullptr, nullptr);
  return saResult;
}

// Reads a string value without creating the key; empty when key or value is missing.
std::string pvt_saReadRegistryString(HKEY p_Root, const wchar_t* p_lpKey, const wchar_t* p_lpValue) {
  HKEY hKey = nullptr;
  if (RegOpenKeyExW(p_Root, p_lpKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS) return {};
  std::string saResult;
  DWORD dwType = 0;
  DWORD dwBytes = 0;
  // This query passes no buffer and only fetches the value's type and its size in bytes.
  if (RegQueryValueExW(hKey, p_lpValue, nullptr, &dwType, nullptr, &dwBytes) == ERROR_SUCCESS &&
      (dwType == REG_SZ || dwType == REG_EXPAND_SZ) && dwBytes > 0) {
    // One spare character of room: 10 bytes give 5 + 1 = 6 characters.
    std::wstring waBuffer(dwBytes / sizeof(wchar_t) + 1, L'\0');
    // In, dwRead is the buffer's capacity in bytes; out, the number of bytes written.
    DWORD dwRead = static_cast<DWORD>(waBuffer.size() * sizeof(wchar_t));
    if (RegQueryValueExW(hKey, p_lpValue, nullptr, &dwType, reinterpret_cast<LPBYTE>(waBuffer.data()),
                         &dwRead) == ERROR_SUCCESS) {
      // The stored value may or may not carry its terminating NUL.
      size_t uChars = dwRead / sizeof(wchar_t);
      while (uChars > 0 && waBuffer[uChars - 1] == L'\0') --uChars;
      saResult = pvt_saFromWide(waBuffer.data(), static_cast<int>(uChars));
    }
  }
  // Reached on every path after a successful open, so the key is always closed.
  RegCloseKey(hKey);
  return saResult;
}
#else
std::string pvt_saEnv(const char* p_lpName) {
  const char* lpValue = std::getenv(p_lpName);
  return lpValue ? std::string(lpValue) : std::string();
}

// $HOME, or the password database when HOME is not set.
std::string pvt_saHomeFolder() {
  std::string saHome = pvt_saEnv("HOME");
  if (!saHome.empty()) return saHome;
  // sysconf returns -1 when there is no fixed limit, hence the 16384-byte fallback.
  long iSize = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::string saBuffer(iSize > 0 ? static_cast<size_t>(iSize) : 16384, '\0');
  struct passwd Entry {};
  struct passwd* lpEntry = nullptr;
  // A zero result with a null entry means the user has no password entry.
  if (getpwuid_r(getuid(), &Entry, saBuffer.data(), saBuffer.size(), &lpEntry) == 0 && lpEntry &&
      lpEntry->pw_dir)
    return lpEntry->pw_dir;
  return {};
}
#endif

}  // namespace

std::string saRegistryLocalAppData() {
#ifdef _WIN32
  return pvt_saReadRegistryString(HKEY_CURRENT_USER,
                                  L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders\\",
                                  L"Local AppData");
#elif defined(__APPLE__)
  std::string saHome = pvt_saHomeFolder();
  if (saHome.empty()) return {};
  // Adds one separator only when needed: "/home/u" becomes "/home/u/Library/Application Support".
  if (saHome.back() != '/') saHome += '/';
  return saHome + "Library/Application Support";
#else
  // A relative XDG_CONFIG_HOME is invalid and must be ignored.
  std::string saConfig = pvt_saEnv("XDG_CONFIG_HOME");
  // An absolute value is returned as it stands, trailing slash included.
  if (!saConfig.empty() && saConfig.front() == '/') return saConfig;
  std::string saHome = pvt_saHomeFolder();
  if (saHome.empty()) return {};
  if (saHome.back() != '/') saHome += '/';
  return saHome + ".config";
#endif
}

std::string saRegistryHttpOpenCommand() {
#ifdef _WIN32
  // The empty value name reads the key's default value.
  return pvt_saReadRegistryString(HKEY_CLASSES_ROOT, L"http\\shell\\open\\command", L"");
#elif defined(__APPLE__)
  return "open \"%1\"";
#else
  return "xdg-open \"%1\"";
#endif
}
