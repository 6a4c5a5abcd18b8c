// ZEBCompteModuleLink: what the account knows of a module window open on it (operations
// list, reports, statements...). The account deletes the modules still open when it is
// destroyed.
#pragma once

#include "core/files/CPFileSpec.h"
#include "core/CPTypes.h"

struct ZEBCompteBilanPrefs;
struct ZEBCompteListPrefs;

class ZEBCompteModuleLink {
public:
    virtual ~ZEBCompteModuleLink();
    // Selects and scrolls to the row of an operation; the operations list answers.
    virtual bool RevealOperation(UInt32 id, bool flag);
    // The settings an operations list or a balance report shows now, which may differ
    // from the account's stored ones; false for the other modules.
    virtual bool GetLiveListPrefs(ZEBCompteListPrefs& out);
    virtual bool GetLiveBilanPrefs(ZEBCompteBilanPrefs& out);
    // Imports a statement file into the account (the operations list answers); the
    // flag also updates the securities' prices. False for the other modules.
    virtual bool ImportFile(const CPFileSpec& file, bool flag);
    // Whether the last import failed with an error (a refused write), said to the user,
    // rather than finding nothing to import.
    virtual bool ImportFailed() { return false; }
    // Whether the last ImportFile refused its file, the user told why (a file holding
    // nothing to import, or an import cancelled, is no refusal).
    virtual bool LastImportRefused() const;
    // Shows the page of the balances strip that holds a figure (1 carried forward, 2 sum,
    // 3 capital gains, 4 total, 5 balances); the operations list answers.
    virtual bool ShowFigure(SInt16) { return false; }
};

// The kinds of module the account keeps one typed pointer for.
enum class ZEBCompteModuleKind : UInt8 {
    List,
    Bilan,          // 4 of them: all, expenses, income, savings
    Affectations,
    BilanCroise,
    Tresor,
    Filtres,
    Titres,
    Tel,
    Notes,
    Releves,
    Web,
};
