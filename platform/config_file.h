// Where the configuration file lives: "tavixeditor.cfg" in the per-user
// application-data folder. Start-up reads it there and the options dialog
// saves it there.
#pragma once

#include <string>

inline constexpr char kConfigFileName[] = "tavixeditor.cfg";

// The file in a given folder: a separator is added unless the folder ends in
// one; an empty folder gives the bare file name.
std::string saConfigFileIn(const std::string& p_saFolder);
// The file in the application-data folder (saRegistryLocalAppData).
std::string saConfigFilePath();
