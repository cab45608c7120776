// Showing a started program in the desktop's terminal, so that what it
// prints and reads reaches the user instead of the editor's own stdout.
#pragma once

#include <string>
#include <vector>

// The terminal to use: x-terminal-emulator, else $TERMINAL, else the first
// of xterm, gnome-terminal, konsole and xfce4-terminal found on PATH; empty
// when there is none or no display (DISPLAY or WAYLAND_DISPLAY) to show it on.
std::string saFindTerminal();

// The words that start p_asaArgv inside p_saTerminal, in p_saWorkDir ("" for
// ours), keeping the window open after the program ended until Enter is
// pressed. The program and its arguments go over as positional arguments of
// a fixed shell script, never as part of its text, so no file name can
// change the command. argv[0] is resolved here as bStartDetached resolves it;
// empty when it cannot be.
std::vector<std::string> TerminalCommand(const std::string& p_saTerminal, const std::vector<std::string>& p_asaArgv,
                                         const std::string& p_saWorkDir);
