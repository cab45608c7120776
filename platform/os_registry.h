// The two registry values the editor reads, answered the native way on
// each system: the per-user application-data folder and the command
// registered for opening web addresses.
#pragma once

#include <string>

// Windows: "Local AppData" of the current user's shell folders.
// Linux and others: the XDG config home ($XDG_CONFIG_HOME when set and
// absolute, else $HOME/.config). macOS: ~/Library/Application Support.
// Empty when nothing can be found.
std::string saRegistryLocalAppData();

// Command template for web addresses, "%1" standing for the page.
// Windows: HKCR http\shell\open\command; Linux: xdg-open "%1"; macOS: open "%1".
std::string saRegistryHttpOpenCommand();
