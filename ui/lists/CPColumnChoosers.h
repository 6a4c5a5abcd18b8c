// The column choosers of exports and copies (dialog 960) and of resource-set printing
// (dialog 962), reached through entry points that the dialog layer installs. While none
// is installed a chooser answers cancel.
#pragma once

#include <functional>
#include <vector>

#include "core/text/PString.h"
#include "exchange/CPImExDlgStructure.h"

class CPDataStructure;

struct CPExportChoice {
    PString title;
    std::vector<PString> usedColumns;    // field names, in order
    bool setColumnNames = false;         // else the dialog's own choice stays
    bool columnNames = false;
    PString okText;                      // empty: the dialog's own
    bool layoutFiles = true;             // false hides "Charger" and "Enregistrer"
    SInt16* format = nullptr;            // when given, receives the format on OK (1 tab, 2 CSV)
};

struct CPPrintFieldsChoice {
    std::vector<PString> fields;         // field names offered
    std::vector<PString> chosen;         // filled on OK, in order
};

using CPExportChooser = std::function<bool(const CPDataStructure&, const CPExportChoice&, CPImExDlgStructure&)>;
using CPPrintFieldsChooser = std::function<bool(CPPrintFieldsChoice&)>;

// An empty function removes the chooser.
void CPSetExportChooser(CPExportChooser chooser);
void CPSetPrintFieldsChooser(CPPrintFieldsChooser chooser);
// True on OK with the layout (or the chosen fields) filled.
bool CPRunExportChooser(const CPDataStructure& structure, const CPExportChoice& choice, CPImExDlgStructure& layout);
bool CPRunPrintFieldsChooser(CPPrintFieldsChoice& choice);
