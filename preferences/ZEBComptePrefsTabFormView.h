// The account's preference sets: six sections, as tabs in a window (the preference
// page) or in the preferences dialog, or flat, each in a titled box.
//
// | tab | title             | code | section                              |
// | 1   | "Compte"          | 2    | ZEBComptePrefsCompteFormView         |
// | 2   | "Banque"          | 3    | ZEBComptePrefsBanqueWithTabsFormView |
// | 3   | "Identité"        | 1    | ZEBComptePrefsIdentityFormView       |
// | 4   | "Liste"           | 13   | ZEBComptePrefsListeFormView          |
// | 5   | "Relevé Internet" | 14   | ZEBComptePrefsInternetFormView       |
// | 6   | "Echéancier"      | 18   | ZEBComptePrefsEcheancierFormView     |
#pragma once

#include "preferences/ZEBPrefsTabFormView.h"

class ZEBCompte;

// Section codes of the account (positions in string list 371).
constexpr SInt16 kZEBCompteIdentitySection = 1;
constexpr SInt16 kZEBCompteAccountSection = 2;
constexpr SInt16 kZEBCompteBankSection = 3;
constexpr SInt16 kZEBCompteListSection = 13;
constexpr SInt16 kZEBCompteInternetSection = 14;
constexpr SInt16 kZEBCompteScheduleSection = 18;

class ZEBComptePrefsTabFormView : public ZEBPrefsTabFormView {
public:
    ZEBComptePrefsTabFormView(ZEBCompte* account, bool resize, CPWindow* window, CPPaneContainer* container,
                              SInt32 id, SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize,
                              CPFormView* parentForm);

    ZEBCompte* GetAccount() const { return mAccount; }

private:
    ZEBCompte* mAccount;
};

// Starts at the height of "Compte".
class ZEBComptePrefsTabForWindowFormView : public ZEBPrefsTabForWindow_T<ZEBComptePrefsTabFormView> {
public:
    ZEBComptePrefsTabForWindowFormView(ZEBCompte* account, CPWindow* window, CPPaneContainer* container, SInt32 id,
                                       SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize,
                                       CPFormView* parentForm);
};

class ZEBComptePrefsTabForDialogFormView : public ZEBPrefsTabForDialog_T<ZEBComptePrefsTabFormView> {
public:
    ZEBComptePrefsTabForDialogFormView(ZEBCompte* account, CPCommandHandler* target, CPWindow* window,
                                       CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top, SInt32 width,
                                       SInt32 height, UInt32 autoresize, CPFormView* parentForm);
};

// Every section in a box, one under the other; the bank's contacts in boxes too.
class ZEBComptePrefsFlatFormView : public CPFormView {
public:
    ZEBComptePrefsFlatFormView(ZEBCompte* account, CPWindow* window, CPPaneContainer* container, SInt32 id,
                               SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize,
                               CPFormView* parentForm);

    // The box of a section, 1 to 6 in tab order.
    CPFormViewBox* GetBox(int n) const { return n >= 1 && n <= 6 ? mBoxes[n - 1] : nullptr; }

private:
    CPFormViewBox* mBoxes[6] = {};
};
