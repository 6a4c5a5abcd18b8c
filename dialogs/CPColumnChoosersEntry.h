// CPColumnChoosersEntry installs the export chooser (CPExportDialog, dialog 960) and the
// print fields chooser (CPImExPrintDialog, dialog 962) behind the entry points of
// ui/CPColumnChoosers.h for its lifetime.
#pragma once

#include "ui/lists/CPColumnChoosers.h"

// The choosers themselves, as the entry points call them.
bool CPRunExportDialog(const CPDataStructure& structure, const CPExportChoice& choice, CPImExDlgStructure& layout);
bool CPRunImExPrintDialog(CPPrintFieldsChoice& choice);

class CPColumnChoosersEntry {
public:
    CPColumnChoosersEntry();
    ~CPColumnChoosersEntry();
    CPColumnChoosersEntry(const CPColumnChoosersEntry&) = delete;
    CPColumnChoosersEntry& operator=(const CPColumnChoosersEntry&) = delete;
};
