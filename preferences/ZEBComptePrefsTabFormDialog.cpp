#include "preferences/ZEBComptePrefsTabFormDialog.h"

#include "account/ZEBCompte.h"
#include "group/ZEBUserPreferences.h"
#include "ui/CPWindow.h"

PString ZEBPreferencesDialogTitle(ConstStr255Param name)
{
    PString title = ZEBPrefsText("Préférences de ^1");
    PString result;
    for (int i = 1; i <= title.GetLength(); ++i) {
        if (title[i] == '^' && i < title.GetLength() && title[i + 1] == '1') {
            result += name;
            result += PString(title, SInt16(i + 2), SInt16(title.GetLength() - i - 1));
            return result;
        }
        result += title[i];
    }
    return result;
}

namespace {
PString AccountTitle(ZEBCompte& account)
{
    Str255 name = {};
    account.GetName(name);
    return ZEBPreferencesDialogTitle(name);
}

PString GroupTitle(ZEBUserPreferences& group)
{
    Str255 name = {};
    group.GetFileName(name);
    return ZEBPreferencesDialogTitle(name);
}

template <class Dialog>
Dialog* ShowOn(Dialog* dialog, SInt16 section)
{
    dialog->GetTypedForm()->SelectSection(section);
    if (CPWindow* window = dialog->GetWindow())
        window->Center();
    dialog->Run();
    return dialog;
}
} // namespace

ZEBComptePrefsTabFormDialog::ZEBComptePrefsTabFormDialog(ZEBCompte& account)
    : CPFormViewDialogWithDataOwner_T<ZEBCompte, ZEBComptePrefsTabForDialogFormView>(&account, &account,
                                                                                     AccountTitle(account), nullptr),
      mAccount(account)
{
}

ZEBComptePrefsTabFormDialog* ZEBComptePrefsTabFormDialog::Open(ZEBCompte& account)
{
    return ShowOn(new ZEBComptePrefsTabFormDialog(account), account.GetPrefsTab());
}

void ZEBComptePrefsTabFormDialog::Confirm()
{
    mAccount.SetPreferencesTab(GetTypedForm()->GetSection());
    CPFormViewDialogWithDataOwner_T::Confirm();
}

ZEBUserPrefsTabFormDialog::ZEBUserPrefsTabFormDialog(ZEBUserPreferences& group)
    : CPFormViewDialogWithDataOwner_T<ZEBUserPreferences, ZEBUserPrefsTabForDialogFormView>(&group, &group,
                                                                                            GroupTitle(group), nullptr),
      mGroup(group)
{
}

ZEBUserPrefsTabFormDialog* ZEBUserPrefsTabFormDialog::Open(ZEBUserPreferences& group)
{
    return ShowOn(new ZEBUserPrefsTabFormDialog(group), group.GetPreferencesTab());
}

void ZEBUserPrefsTabFormDialog::Confirm()
{
    mGroup.SetPreferencesTab(GetTypedForm()->GetSection());
    CPFormViewDialogWithDataOwner_T::Confirm();
}
