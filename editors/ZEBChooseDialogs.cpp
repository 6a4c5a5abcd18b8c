#include "editors/ZEBChooseDialogs.h"

#include "account/ZEBCompte.h"
#include "core/files/CPFileOperations.h"
#include "dialogs/CPChooseItemDialog.h"
#include "dialogs/CPChooseResourceSetDialog.h"
#include "dialogs/CPDialogListItem.h"
#include "editors/ZEBEditorsSupport.h"
#include "group/ZEBUserColorsSet.h"
#include "group/ZEBUserPreferences.h"

namespace {

constexpr SInt16 kColorTitleList = 353;
constexpr SInt16 kColorTitleEntry = 2;   // "Nom de la couleur ?"

} // namespace

bool ZEBChooseOpenAccount(const std::vector<ZEBCompte*>& accounts, ZEBCompte*& account, bool exclude)
{
    std::vector<ZEBCompte*> listed;
    std::vector<PString> names;
    for (ZEBCompte* open : accounts) {
        if (!open || (exclude && open == account))
            continue;
        PString name;
        open->GetName(name);
        listed.push_back(open);
        names.push_back(name);
    }
    int choice = 1;
    if (!CPChooseItemInList(nullptr, names, choice) || choice < 1 || size_t(choice) > listed.size())
        return false;
    account = listed[size_t(choice - 1)];
    return true;
}

bool ZEBGetGroupColor(ResID colorID, CPRGBColor& color, PString& name)
{
    ZEBUserPreferences* group = ZEBEditorsGroup();
    if (!group || colorID <= 0)
        return false;
    PString text;
    if (!group->GetColor(colorID, color, text))
        return false;
    name = text;
    return true;
}

bool ZEBChooseColor(ResID& colorID, CPRGBColor& color, PString& name, SInt16& key, UInt16& modifiers,
                    SInt32& position)
{
    ZEBUserPreferences* group = ZEBEditorsGroup();
    ZEBUserColorsSet* colors = group ? group->GetColors() : nullptr;
    if (!colors)
        return false;
    const PString title(kColorTitleList, kColorTitleEntry);
    CPChooseResourceSetDialog dialog(title, nullptr, *colors, 0, nullptr, false);
    SInt16 item = colorID;
    if (!dialog.RunChoice(item, key, modifiers, position))
        return false;
    colorID = item;
    PString text;
    CPRGBColor value{0, 0, 0};
    if (group->GetColor(colorID, value, text)) {
        color = value;
        name = text;
    }
    return true;
}

namespace ZEBEditors {

bool ZEBChooseComptes(const std::vector<CPFileSpec>& files, std::vector<CPFileSpec>& chosen)
{
    CPChooseItemListDialog dialog(PString(359, 26), nullptr, false);   // "Comptes"
    for (const CPFileSpec& file : files) {
        Str255 name = {};
        CPGetFileName(file, name, true);
        dialog.GetTextList().AddString(name, false);
    }
    std::vector<SInt16> rows;
    for (size_t i = 0; i < files.size(); ++i)
        rows.push_back(SInt16(i));
    SInt32 position = -1;
    if (!dialog.ChooseManyInto(rows, false, true, position))
        return false;
    chosen.clear();
    for (SInt16 row : rows)
        if (row >= 0 && size_t(row) < files.size())
            chosen.push_back(files[size_t(row)]);
    return true;
}

} // namespace ZEBEditors
