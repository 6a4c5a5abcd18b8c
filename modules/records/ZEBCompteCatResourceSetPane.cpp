#include "modules/records/ZEBCompteCatResourceSetPane.h"

#include "account/ZEBCompte.h"

ZEBCompteCatResourceSetPane::ZEBCompteCatResourceSetPane(CPPrefsDialog& dialog, ZEBCompte& account, SInt16 paneID,
                                                         ConstStr255Param title, SInt16 secondID,
                                                         ConstStr255Param name)
    : ZEBCompteCatPaneDescriptor(account.GetCategories()),
      CPResourceSetPane(dialog, *account.GetCategories(), &categories, paneID, title, secondID, name)
{
}

ZEBCompteCatResourceSetPane::ZEBCompteCatResourceSetPane(CPPrefsDialog& dialog, ZEBCompte& account, SInt16 paneID,
                                                         SInt16 titleList, SInt16 titleIndex, SInt16 secondID,
                                                         SInt16 nameList, SInt16 nameIndex)
    : ZEBCompteCatPaneDescriptor(account.GetCategories()),
      CPResourceSetPane(dialog, *account.GetCategories(), &categories, paneID, titleList, titleIndex, secondID,
                        nameList, nameIndex)
{
}

ZEBCompteCatResourceSetPane::~ZEBCompteCatResourceSetPane() = default;

ZEBCompteAffResourceSetPane::ZEBCompteAffResourceSetPane(CPPrefsDialog& dialog, ZEBCompte& account, SInt16 paneID,
                                                         ConstStr255Param title, SInt16 secondID,
                                                         ConstStr255Param name)
    : ZEBCompteAffPaneDescriptor(account.GetAffectations()),
      CPResourceSetPane(dialog, *account.GetAffectations(), &allocations, paneID, title, secondID, name)
{
}

ZEBCompteAffResourceSetPane::ZEBCompteAffResourceSetPane(CPPrefsDialog& dialog, ZEBCompte& account, SInt16 paneID,
                                                         SInt16 titleList, SInt16 titleIndex, SInt16 secondID,
                                                         SInt16 nameList, SInt16 nameIndex)
    : ZEBCompteAffPaneDescriptor(account.GetAffectations()),
      CPResourceSetPane(dialog, *account.GetAffectations(), &allocations, paneID, titleList, titleIndex, secondID,
                        nameList, nameIndex)
{
}

ZEBCompteAffResourceSetPane::~ZEBCompteAffResourceSetPane() = default;
