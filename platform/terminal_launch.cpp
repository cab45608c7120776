#include "platform/terminal_launch.h"

#include <cstdlib>
#include <string_view>

#include "platform/process_launch.h"

namespace {

// $1 is the folder, the rest the program and its arguments. The status is
// shown because the window is all the user sees of the run.
constexpr char kHoldScript[] =
    "cd -- \"$1\" || exit; shift; \"$@\"; "
    "printf '\\n[exit status %d] Press Enter to close this window.' \"$?\"; read -r _";

bool bSet(const char* p_lpName) {
  const char* lpValue = std::getenv(p_lpName);
  return lpValue != nullptr && *lpValue != '\0';
}

std::string_view svBaseName(std::string_view p_sv) {
  const std::size_t uSlash = p_sv.rfind('/');
  return uSlash == std::string_view::npos ? p_sv : p_sv.substr(uSlash + 1);
}

// The option after which a terminal takes the program and its arguments as
// separate words: "-e" for most (and for x-terminal-emulator by Debian's
// rule); these two take a single command string after "-e".
const char* lpExecuteOption(std::string_view p_svTerminal) {
  const std::string_view svName = svBaseName(p_svTerminal);
  if (svName == "gnome-terminal") return "--";
  if (svName == "xfce4-terminal") return "-x";
  return "-e";
}

}  // namespace

std::string saFindTerminal() {
  if (!bSet("DISPLAY") && !bSet("WAYLAND_DISPLAY")) return {};
  std::string saPath;
  if (bFindProgram("x-terminal-emulator", {}, saPath)) return saPath;
  if (const char* lpTerminal = std::getenv("TERMINAL"); lpTerminal && bFindProgram(lpTerminal, {}, saPath))
    return saPath;
  for (const char* lpKnown : {"xterm", "gnome-terminal", "konsole", "xfce4-terminal"})
    if (bFindProgram(lpKnown, {}, saPath)) return saPath;
  return {};
}

std::vector<std::string> TerminalCommand(const std::string& p_saTerminal, const std::vector<std::string>& p_asaArgv,
                                         const std::string& p_saWorkDir) {
  std::string saProgram;
  if (p_saTerminal.empty() || p_asaArgv.empty() || !bFindProgram(p_asaArgv.front(), p_saWorkDir, saProgram))
    return {};
  // A bare name runs as the file PATH gave (the shell must not look it up
  // again, perhaps in the current folder); a name with a slash is taken
  // from the folder the script changes to, as bStartDetached takes it.
  if (p_asaArgv.front().find('/') != std::string::npos) saProgram = p_asaArgv.front();
  std::vector<std::string> asaWords = {p_saTerminal, lpExecuteOption(p_saTerminal), "/bin/sh", "-c", kHoldScript,
                                       "sh", p_saWorkDir.empty() ? std::string(".") : p_saWorkDir, saProgram};
  asaWords.insert(asaWords.end(), p_asaArgv.begin() + 1, p_asaArgv.end());
  return asaWords;
}
