// The modal file panels on CPFileSpec values, over the services' panels.
// A chosen path that does not fit a CPFileSpec is refused with an alert; the panel then
// answers false.
#pragma once

#include "core/files/CPFileSpec.h"

// One file to open (button "Ouvrir"); the prompt is not shown. With types (count above
// 0) only files of those types are offered. True with out filled on OK.
bool CPChooseOpenFile(ConstStr255Param prompt, const CPFileSpec* startFolder, const OSType* types,
                      SInt16 typeCount, UInt32 options, CPFileSpec& out);
// The same with the button "Choisir"; the message is not shown.
bool CPChooseFileToSelect(ConstStr255Param message, const CPFileSpec* startFolder, const OSType* types,
                          SInt16 typeCount, UInt32 options, CPFileSpec& out);
// The save panel with the message and the default name; the chosen path goes to the log
// as "File : <path>". replacing tells that an existing file was chosen to be replaced.
// The file carries its kind's extension (extension, without the dot, or the type's, see
// CPFileTypeExtension): added to a chosen name that lacks it, and when that names an
// existing file, the user is asked before it is replaced.
bool CPChooseSaveFile(ConstStr255Param message, ConstStr255Param defaultName, const CPFileSpec* startFolder,
                      OSType fileType, CPFileSpec& out, bool& replacing, const char* extension = nullptr);
// The extension of the files of a type: "zebcompte" 'CPT3', "pdf" 'PDF ', "xmd" 'XMDF';
// null for the others (a group's panel names a folder as often as a file, and the text
// exports add the extension of the format chosen after the panel).
const char* CPFileTypeExtension(OSType type);
// The file of a document open for writing (in this program or another), or one of its
// side files: the save panel refuses it with an alert and answers false.
bool CPIsOpenDocumentFile(const CPFileSpec& file);
// One folder (button "Choisir"), starting in startFolder when given.
bool CPChooseFolder(const CPFileSpec* startFolder, CPFileSpec& out);
