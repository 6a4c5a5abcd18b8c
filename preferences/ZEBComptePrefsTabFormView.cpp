#include "preferences/ZEBComptePrefsTabFormView.h"

#include "account/ZEBCompte.h"
#include "preferences/ZEBComptePrefsBanqueFormView.h"
#include "preferences/ZEBComptePrefsCompteFormView.h"
#include "preferences/ZEBComptePrefsEcheancierFormView.h"
#include "preferences/ZEBComptePrefsIdentityFormView.h"
#include "preferences/ZEBComptePrefsInternetFormView.h"
#include "preferences/ZEBComptePrefsListeFormView.h"
#include "preferences/ZEBPrefsFlatBoxes.h"

ZEBComptePrefsTabFormView::ZEBComptePrefsTabFormView(ZEBCompte* account, bool resize, CPWindow* window,
                                                     CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top,
                                                     SInt32 width, SInt32 height, UInt32 autoresize,
                                                     CPFormView* parentForm)
    : ZEBPrefsTabFormView(resize,
                          {{1, kZEBCompteAccountSection},
                           {2, kZEBCompteBankSection},
                           {3, kZEBCompteIdentitySection},
                           {4, kZEBCompteListSection},
                           {5, kZEBCompteInternetSection},
                           {6, kZEBCompteScheduleSection}},
                          kZEBCompteAccountSection, window, container, id, left, top, width, height, autoresize,
                          parentForm),
      mAccount(account)
{
    AddSection<ZEBCompte, ZEBComptePrefsCompteFormView>(account, 1, ZEBPrefsText("Compte"));
    AddSection<ZEBCompte, ZEBComptePrefsBanqueWithTabsFormView>(account, 2, ZEBPrefsText("Banque"));
    AddSection<ZEBCompte, ZEBComptePrefsIdentityFormView>(account, 3, ZEBPrefsText("Identité"));
    AddSection<ZEBCompte, ZEBComptePrefsListeFormView>(account, 4, ZEBPrefsText("Liste"));
    AddSection<ZEBCompte, ZEBComptePrefsInternetFormView>(account, 5, ZEBPrefsText("Relevé Internet"));
    AddSection<ZEBCompte, ZEBComptePrefsEcheancierFormView>(account, 6, ZEBPrefsText("Echéancier"));
    GetTabItem()->SelectTab(1);
    FitTabToPages(15);
}

ZEBComptePrefsTabForWindowFormView::ZEBComptePrefsTabForWindowFormView(ZEBCompte* account, CPWindow* window,
                                                                       CPPaneContainer* container, SInt32 id,
                                                                       SInt32 left, SInt32 top, SInt32 width,
                                                                       SInt32 height, UInt32 autoresize,
                                                                       CPFormView* parentForm)
    : ZEBPrefsTabForWindow_T<ZEBComptePrefsTabFormView>(account, window, container, id, left, top, width, height,
                                                        autoresize, parentForm)
{
    AdjustToPage(GetPage(1));
}

ZEBComptePrefsTabForDialogFormView::ZEBComptePrefsTabForDialogFormView(ZEBCompte* account, CPCommandHandler* target,
                                                                       CPWindow* window, CPPaneContainer* container,
                                                                       SInt32 id, SInt32 left, SInt32 top,
                                                                       SInt32 width, SInt32 height,
                                                                       UInt32 autoresize, CPFormView* parentForm)
    : ZEBPrefsTabForDialog_T<ZEBComptePrefsTabFormView>(account, target, window, container, id, left, top, width,
                                                        height, autoresize, parentForm)
{
}

ZEBComptePrefsFlatFormView::ZEBComptePrefsFlatFormView(ZEBCompte* account, CPWindow* window,
                                                       CPPaneContainer* container, SInt32 id, SInt32 left,
                                                       SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize,
                                                       CPFormView* parentForm)
    : CPFormView(window, container, id, left, top, width, height, autoresize, parentForm)
{
    ZEBPrefsFlatBoxes boxes(this);
    mBoxes[0] = boxes.Add<ZEBCompte, ZEBComptePrefsCompteFormView>(account, "Compte");
    mBoxes[1] = boxes.Add<ZEBCompte, ZEBComptePrefsBanqueFlatFormView>(account, "Banque");
    mBoxes[2] = boxes.Add<ZEBCompte, ZEBComptePrefsIdentityFormView>(account, "Identité");
    mBoxes[3] = boxes.Add<ZEBCompte, ZEBComptePrefsListeFormView>(account, "Liste");
    mBoxes[4] = boxes.Add<ZEBCompte, ZEBComptePrefsInternetFormView>(account, "Relevé Internet");
    mBoxes[5] = boxes.Add<ZEBCompte, ZEBComptePrefsEcheancierFormView>(account, "Echéancier");
    FitToItems(true);
}
