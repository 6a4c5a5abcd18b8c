// The dialog-resource converter: turns the classic dialog resources of a resource file
// ('DLOG' window, 'DITL' item list, 'CNTL' controls) into a C++ fragment of built-in
// dialog descriptions (builtin/dialogs/): a head of includes and three macros, then one
// "case" of a switch on theDialogID per item list, each returning its description.
// The switch is left open for the developer to close and place in a family source.
//
// Line ends are CR LF. Texts are written as UTF-8 literals with '"', '\' and control
// bytes escaped, so any item text gives valid C++. Each item also goes to the log.
#pragma once

#include <string>

#include "core/CPTypes.h"

inline constexpr const char* kDialogFragmentExtension = ".cpp";

// The fragment of the resource file open under refNum. An item of a kind the table
// lacks (or that runs past the end of its list) ends its dialog, after the alert
// "Type de DialogItem inconnu !" (or a log line); the other dialogs go on.
std::string ConvertDialogResourceText(SInt16 refNum);

// Reads the resource file at resourcePath (a resource file, or a document whose
// resources are in its ".rsrc" side file) and writes the fragment to outputPath,
// replacing it whole (a temporary renamed over it). A file that is not a valid resource
// file (a damaged map) is refused with a CPException naming it; nothing is written.
void ConvertDialogResourceFile(const std::string& resourcePath, const std::string& outputPath);

// The resource file from the open panel, the fragment's name from the save panel
// (the file's name followed by ".cpp"); a cancelled panel ends the tool.
void ConvertDialogResources();
