// The group the walks of the started application go over: its accounts made beside it
// and the one they work in opened in the main window.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "account/ZEBCompte.h"
#include "group/ZEBUserAccounts.h"
#include "group/ZEBUserDevisesSet.h"
#include "group/ZEBUserFiltersSet.h"
#include "group/ZEBUserPreferences.h"
#include "records/Categorie.h"
#include "records/Devise.h"
#include "records/ZEBSelectionMask.h"
#include "shell/ZEBCocoaApplication.h"
#include "shell/ZEBMainWindow.h"
#include "tests/core/TempFolder.h"
#include "tests/support/Currencies.h"

namespace walk {

// Each account of names made in folder beside the group open in application, then
// closed and added to the group; made runs on each before it closes. False when one
// could not be made.
inline bool AddAccounts(ZEBCocoaApplication& application, const TempFolder& folder,
                        std::initializer_list<const char*> names,
                        const std::function<void(const std::string&, ZEBCompte&)>& made = {})
{
    for (const char* name : names) {
        ZEBCompte* account = nullptr;
        if (!application.CreateAccountFile(folder.Spec(name), false, false, account))
            return false;
        if (made)
            made(name, *account);
        application.CloseAccount(account);
        application.Group()->GetAccounts().AddAccount(folder.Spec(name), 0);
    }
    return true;
}

// The account file opened, shown by the main window: its document there in document;
// null when it did not open.
inline ZEBCompte* OpenShown(ZEBCocoaApplication& application, ZEBMainWindow& window, const CPFileSpec& file,
                            SInt32& document)
{
    if (!application.OpenDocument(file))
        return nullptr;
    document = window.GetSelectedDocument();
    return window.GetAccountOf(document);
}

// What every walk's group holds beside its accounts: the category "Courses" under the
// budget item "Maison", the dollar as its second currency and the filter "Tout". False
// when the category cannot be moved.
inline bool AddWalkBasics(ZEBUserPreferences& group)
{
    Categorie category;
    Categorie::Init(category);
    PString courses("Courses");
    group.GetCategories()->AddRecord(group.GetCategories()->UniqueID(), courses, category, nullptr);
    if (!group.MoveCategoryToBudgetItem(courses, PString("Maison"), true))
        return false;
    Devise usd = MakeDevise(0.9, 1, "Dollar américain", "US$");
    PString code("USD");
    group.GetDevises()->AddRecord(2, code, usd, nullptr);
    ZEBSelectionMask everything;
    group.GetFilters()->AddMask(1, PString::FromUTF8("Tout").Data(), everything, nullptr);
    return true;
}

} // namespace walk
