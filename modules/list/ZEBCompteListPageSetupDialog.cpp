#include "modules/list/ZEBCompteListPageSetupDialog.h"

#include "modules/list/ZEBCompteList.h"

namespace {

constexpr SInt16 kKeyNames = 399;

// The sort key's name (list 399, entry key + 1).
PString KeyName(Classement key)
{
    PString name(kKeyNames, SInt16(key + 1));
    if (name.GetLength() == 0 && key == 10)
        name = PString::FromUTF8("Taux de TVA");
    return name;
}

PString BreakTitle(Classement key)
{
    PString title = PString::FromUTF8("Nouvelle page à chaque changement de : ");
    title += KeyName(key);
    return title;
}

} // namespace

ZEBCompteListPageSetupDialog::ZEBCompteListPageSetupDialog(CPPrintFormat& format, ZEBCompteListPrefs& prefs)
    : CPPageSetupDialog(format, kDialogID), mPrefs(prefs)
{
    AddItem(PString::FromUTF8("Imprimer une page des totaux"), prefs.printTotaux != 0);
    AddItem(BreakTitle(prefs.classement1), prefs.rupture1 != 0, ZEBCompteList::IsPrintBreakKey(prefs.classement1));
    AddItem(BreakTitle(prefs.classement2), prefs.rupture2 != 0, ZEBCompteList::IsPrintBreakKey(prefs.classement2),
            kRupture1Item);
}

void ZEBCompteListPageSetupDialog::AfterRun()
{
    const auto& items = GetAddedItems();
    mPrefs.printTotaux = items[kTotauxItem - 1].value;
    mPrefs.rupture1 = items[kRupture1Item - 1].value;
    mPrefs.rupture2 = items[kRupture2Item - 1].value;
}

bool ZEBCompteListPageSetupDialog::RunFor(ZEBCompteList& list, CPWindow* window)
{
    ZEBCompteListPrefs copy = *list.GetListPrefs();
    ZEBCompteListPageSetupDialog dialog(list, copy);
    if (!dialog.Run(window))
        return false;
    list.SetPrintOptions(copy);
    return true;
}
