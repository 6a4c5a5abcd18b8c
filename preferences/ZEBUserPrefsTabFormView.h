// The group's preference sets: four sections, as tabs in a window (the preference page)
// or in the preferences dialog, or flat, each in a titled box. Tab titles are items 1,
// 2, 12 and 11 of string list 373.
//
// | tab | title         | code | section                     |
// | 1   | "Identité"    | 1    | ZEBUserPrefsIdentityFormView |
// | 2   | "Nombres"     | 2    | ZEBUserPrefsGroupeFormView   |
// | 3   | "Listes"      | 12   | ZEBUserPrefsListsFormView    |
// | 4   | "Sauvegardes" | 11   | ZEBUserPrefsBackupFormView   |
#pragma once

#include "preferences/ZEBPrefsTabFormView.h"

class ZEBUserPreferences;

// Section codes of the group (positions in string list 373).
constexpr SInt16 kZEBUserIdentitySection = 1;
constexpr SInt16 kZEBUserNumbersSection = 2;
constexpr SInt16 kZEBUserBackupSection = 11;
constexpr SInt16 kZEBUserListsSection = 12;

class ZEBUserPrefsTabFormView : public ZEBPrefsTabFormView {
public:
    ZEBUserPrefsTabFormView(ZEBUserPreferences* group, bool resize, CPWindow* window, CPPaneContainer* container,
                            SInt32 id, SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize,
                            CPFormView* parentForm);

    ZEBUserPreferences* GetGroup() const { return mGroup; }
    // The sections' values into the group, stored at once: refused (the user told why),
    // the group keeps what it had and the form what was typed (the bare code 0 thrown, so
    // that "OK" keeps the dialog and "Enregistrer" the page as they are).
    void WriteData() override;

private:
    ZEBUserPreferences* mGroup;
};

// Keeps the height of the largest page until the first change of tab.
class ZEBUserPrefsTabForWindowFormView : public ZEBPrefsTabForWindow_T<ZEBUserPrefsTabFormView> {
public:
    using ZEBPrefsTabForWindow_T<ZEBUserPrefsTabFormView>::ZEBPrefsTabForWindow_T;
};

class ZEBUserPrefsTabForDialogFormView : public ZEBPrefsTabForDialog_T<ZEBUserPrefsTabFormView> {
public:
    using ZEBPrefsTabForDialog_T<ZEBUserPrefsTabFormView>::ZEBPrefsTabForDialog_T;
};

class ZEBUserPrefsFlatFormView : public CPFormView {
public:
    ZEBUserPrefsFlatFormView(ZEBUserPreferences* group, CPWindow* window, CPPaneContainer* container, SInt32 id,
                             SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize,
                             CPFormView* parentForm);

    CPFormViewBox* GetBox(int n) const { return n >= 1 && n <= 4 ? mBoxes[n - 1] : nullptr; }

private:
    CPFormViewBox* mBoxes[4] = {};
};
