// The models folder's ready-made lists: installed with the program (share/zebmoney/
// Modèles), copied into the user's models folder at first use.
#pragma once

#include <filesystem>

// The installed copy: beside the program (../share/zebmoney/Modèles), else where the
// build installs it, else the source tree's (a program run from its build folder).
std::filesystem::path ZEBInstalledModelsFolder();
// Copies every regular file of source (subfolders included) that target lacks; links
// are never followed and a file already there is never replaced. The number copied.
int ZEBFillModelsFolder(const std::filesystem::path& target, const std::filesystem::path& source);
