// The preference panes over an account's categories and allocations: resource-set panes
// (dialogs/CPResourceSetPane.h) over the account's set, with the set's descriptor,
// which each pane owns. Nothing in the program opens them yet.
#pragma once

#include "dialogs/CPResourceSetPane.h"
#include "records/descriptors/ZEBAffectationDataStructure.h"
#include "records/descriptors/ZEBCategorieDataStructure.h"

class ZEBCompte;

// The descriptors are built before the pane that points at them.
struct ZEBCompteCatPaneDescriptor {
    explicit ZEBCompteCatPaneDescriptor(CPResourceSet* set) : categories(set) {}
    ZEBCategorieDataStructure categories;
};
struct ZEBCompteAffPaneDescriptor {
    explicit ZEBCompteAffPaneDescriptor(CPResourceSet* set) : allocations(set) {}
    ZEBAffectationDataStructure allocations;
};

class ZEBCompteCatResourceSetPane : private ZEBCompteCatPaneDescriptor, public CPResourceSetPane {
public:
    ZEBCompteCatResourceSetPane(CPPrefsDialog& dialog, ZEBCompte& account, SInt16 paneID, ConstStr255Param title,
                                SInt16 secondID, ConstStr255Param name);
    ZEBCompteCatResourceSetPane(CPPrefsDialog& dialog, ZEBCompte& account, SInt16 paneID, SInt16 titleList,
                                SInt16 titleIndex, SInt16 secondID, SInt16 nameList, SInt16 nameIndex);
    ~ZEBCompteCatResourceSetPane() override;
};

class ZEBCompteAffResourceSetPane : private ZEBCompteAffPaneDescriptor, public CPResourceSetPane {
public:
    ZEBCompteAffResourceSetPane(CPPrefsDialog& dialog, ZEBCompte& account, SInt16 paneID, ConstStr255Param title,
                                SInt16 secondID, ConstStr255Param name);
    ZEBCompteAffResourceSetPane(CPPrefsDialog& dialog, ZEBCompte& account, SInt16 paneID, SInt16 titleList,
                                SInt16 titleIndex, SInt16 secondID, SInt16 nameList, SInt16 nameIndex);
    ~ZEBCompteAffResourceSetPane() override;
};
