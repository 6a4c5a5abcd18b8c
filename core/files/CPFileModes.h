// The permissions of what the program makes: files holding the user's money or mail are
// read and written by their owner alone (0600), in folders only the owner enters (0700).
#pragma once

#include <string>

#include <sys/types.h>

// The process's file mode creation mask, read without changing it (other threads may
// create files meanwhile).
mode_t CPCurrentUmask();
// The mode a file written in place of path takes: the mode of the file there, or 0600
// for a new one.
mode_t CPModeForReplacing(const std::string& path);
// The folder and every missing folder above it made, each 0700 (less the umask); true
// when the folder is there.
bool CPMakePrivateFolders(const std::string& path);
