#include "modules/list/actions/ZEBCompteListNoteActions.h"

#include <filesystem>

#include "account/ZEBCompte.h"
#include "account/ZEBCompteAttachments.h"
#include "account/ZEBContainer.h"
#include "core/CPAlerts.h"
#include "core/files/CPFileOperations.h"
#include "core/files/CPFilePanels.h"
#include "core/CPServices.h"
#include "modules/list/ZEBCompteList.h"
#include "modules/list/ZEBCompteListHeader.h"
#include "records/prefs/ZEBModuleDisplayPrefs.h"

namespace {

using Owner = ZEBNoteOwner;

// The remembered rows of kinds 1 and 2, in order; other rows are skipped.
std::vector<Owner> OwnersOf(const ZEBCompteListAction& action)
{
    std::vector<Owner> owners;
    const CPArray_T<ListDataItem>& rows = action.GetRememberedRows();
    for (UInt32 i = 1; i <= rows.GetCount(); ++i) {
        const ListDataItem row = rows.GetItem(i);
        if (row.type == kListDataOperation)
            owners.push_back(Owner{row.data.op.op, 0});
        else if (row.type == kListDataSousOperation)
            owners.push_back(Owner{row.data.sousOp.op, row.data.sousOp.sousOp});
    }
    return owners;
}

PString LabelOf(ZEBCompte& account, const Owner& owner)
{
    if (owner.sous != 0) {
        SousOperation sop;
        account.GetSousOperation(owner.sous, sop);
        return PString(sop.libelle);
    }
    Operation op;
    account.GetOperation(owner.op, op);
    return PString(op.libelle);
}

ResID NoteIdOf(ZEBCompte& account, const Owner& owner)
{
    if (owner.sous != 0) {
        SousOperation sop;
        account.GetSousOperation(owner.sous, sop);
        return sop.note;
    }
    Operation op;
    account.GetOperation(owner.op, op);
    return op.note;
}

bool HasEnclosure(ZEBCompte& account, const Owner& owner)
{
    return owner.sous != 0 ? ZEBSousOperationHasEnclosure(account, owner.sous)
                           : ZEBOperationHasEnclosure(account, owner.op);
}

bool Resolve(ZEBCompte& account, const Owner& owner, CPFileSpec& out, bool interactive)
{
    return owner.sous != 0 ? ZEBResolveSousOperationEnclosure(account, owner.sous, out, interactive)
                           : ZEBResolveOperationEnclosure(account, owner.op, out, interactive);
}

void Attach(ZEBCompte& account, const Owner& owner, const CPFileSpec& file)
{
    if (owner.sous != 0)
        ZEBSetSousOperationEnclosure(account, owner.op, owner.sous, file);
    else
        ZEBSetOperationEnclosure(account, owner.op, file);
}

bool ChooseAnyFile(CPFileSpec& out)
{
    return CPChooseFileToSelect(PString::FromUTF8("Select"), nullptr, nullptr, 0, 0, out);
}

} // namespace

ZEBCompteListShowNoteAction::ZEBCompteListShowNoteAction(ZEBCompteList& list)
    : ZEBCompteListAction(0, 0, 0, 0, list)
{
}

bool ZEBShowNoteWindow(ZEBCompte& account, UInt32 operationId, UInt32 sousId)
{
    const Owner owner{operationId, sousId};
    const PString label = LabelOf(account, owner);
    const ResID noteId = NoteIdOf(account, owner);
    Handle text = nullptr, style = nullptr;
    ZEBSmallNoteInfos infos;
    if (noteId != 0) {
        text = NewHandle(0);
        style = NewHandle(0);
        ZEBGetSmallNote(account, owner.op, owner.sous, &text, &style, infos);
    }
    ZEBContainer* container = account.GetContainer();
    const OSType kind = owner.sous != 0 ? kZEBNoteOfSousOperation : kZEBNoteOfOperation;
    const bool shown =
        container && container->OpenSmallNoteWindow(&account, kind, owner.op, owner.sous, noteId, label, text, style);
    if (text)
        DisposeHandle(text);
    if (style)
        DisposeHandle(style);
    if (!shown)
        CPBeep();
    return shown;
}

void ZEBShowNotes(ZEBCompte& account, const std::vector<ZEBNoteOwner>& owners)
{
    for (const Owner& owner : owners)
        ZEBShowNoteWindow(account, owner.op, owner.sous);
}

bool ZEBCompteListShowNoteAction::Do()
{
    ZEBShowNotes(mList.GetCompte(), OwnersOf(*this));
    return false;
}

ZEBCompteListRemoveNoteAction::ZEBCompteListRemoveNoteAction(ZEBCompteList& list)
    : ZEBCompteListAction(0, 0, 0, 0, list)
{
}

void ZEBRemoveNotes(ZEBCompte& account, const std::vector<ZEBNoteOwner>& owners)
{
    bool any = false;
    for (const Owner& owner : owners)
        any = any || NoteIdOf(account, owner) != 0;
    // Removal is beyond undo: ask first.
    if (!any || !CPAskYesNo(CPGetIndString(357, 5)))
        return;
    for (const Owner& owner : owners) {
        if (NoteIdOf(account, owner) == 0)
            continue;
        if (ZEBContainer* container = account.GetContainer())
            container->CloseSmallNoteWindow(&account, owner.sous != 0 ? kZEBNoteOfSousOperation : kZEBNoteOfOperation,
                                            owner.op, owner.sous);
        ZEBDeleteSmallNote(account, owner.op, owner.sous);
    }
}

bool ZEBCompteListRemoveNoteAction::Do()
{
    ZEBRemoveNotes(mList.GetCompte(), OwnersOf(*this));
    return false;
}

ZEBCompteListSetEnclosureAction::ZEBCompteListSetEnclosureAction(ZEBCompteList& list)
    : ZEBCompteListAction(0, 0, 0, 0, list)
{
}

bool ZEBSetEnclosures(ZEBCompte& account, const std::vector<ZEBNoteOwner>& owners)
{
    CPFileSpec file;
    if (!ChooseAnyFile(file))
        return false;
    for (const Owner& owner : owners)
        Attach(account, owner, file);
    return !owners.empty();
}

bool ZEBCompteListSetEnclosureAction::Do()
{
    // The clip of an attached line is drawn in the attachment column, which a new column
    // set hides: the line just given its file shows it.
    if (ZEBSetEnclosures(mList.GetCompte(), OwnersOf(*this)) && !mList.GetHeader().IsShown(kListColPJ))
        mList.GetHeader().ToggleColumn(kListColPJ, true);
    return false;
}

ZEBCompteListShowEnclosureAction::ZEBCompteListShowEnclosureAction(ZEBCompteList& list)
    : ZEBCompteListAction(0, 0, 0, 0, list)
{
}

void ZEBShowEnclosures(ZEBCompte& account, const std::vector<ZEBNoteOwner>& owners)
{
    for (const Owner& owner : owners) {
        CPFileSpec file;
        if (Resolve(account, owner, file, false)) {
            CPRevealInFinder(file);
            continue;
        }
        PString question = CPGetIndString(353, 96);
        CPReplacePlaceholders(question, LabelOf(account, owner));
        if (!CPAskYesNo(question))
            continue;
        if (ChooseAnyFile(file))
            Attach(account, owner, file);
    }
}

bool ZEBCompteListShowEnclosureAction::Do()
{
    ZEBShowEnclosures(mList.GetCompte(), OwnersOf(*this));
    return false;
}

ZEBCompteListOpenEnclosureAction::ZEBCompteListOpenEnclosureAction(ZEBCompteList& list)
    : ZEBCompteListAction(0, 0, 0, 0, list)
{
}

void ZEBOpenEnclosures(ZEBCompte& account, const std::vector<ZEBNoteOwner>& owners)
{
    for (const Owner& owner : owners) {
        CPFileSpec file;
        if (HasEnclosure(account, owner) && Resolve(account, owner, file, true))
            ZEBOpenFileSafely(file);
    }
}

bool ZEBCompteListOpenEnclosureAction::Do()
{
    ZEBOpenEnclosures(mList.GetCompte(), OwnersOf(*this));
    return false;
}

ZEBCompteListRemoveEnclosureAction::ZEBCompteListRemoveEnclosureAction(ZEBCompteList& list)
    : ZEBCompteListAction(0, 0, 0, 0, list)
{
}

void ZEBRemoveEnclosures(ZEBCompte& account, const std::vector<ZEBNoteOwner>& owners)
{
    for (const Owner& owner : owners) {
        if (owner.sous != 0)
            ZEBDeleteSousOperationEnclosure(account, owner.op, owner.sous);
        else
            ZEBDeleteOperationEnclosure(account, owner.op);
    }
}

bool ZEBAnyHasEnclosure(ZEBCompte& account, const std::vector<ZEBNoteOwner>& owners)
{
    for (const Owner& owner : owners)
        if (HasEnclosure(account, owner))
            return true;
    return false;
}

bool ZEBAnyHasNote(ZEBCompte& account, const std::vector<ZEBNoteOwner>& owners)
{
    for (const Owner& owner : owners)
        if (NoteIdOf(account, owner) != 0)
            return true;
    return false;
}

bool ZEBCompteListRemoveEnclosureAction::Do()
{
    ZEBRemoveEnclosures(mList.GetCompte(), OwnersOf(*this));
    return false;
}

bool ZEBIsProgramFile(const CPFileSpec& file)
{
    namespace fs = std::filesystem;
    const fs::path path = fs::u8path(StringWithFileSpec(file));
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (ec || !fs::is_regular_file(status))
        return false;
    if (CPFileHasExtensionPString(file, PString::FromUTF8("desktop")))
        return true;
    const fs::perms exec = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    return (status.permissions() & exec) != fs::perms::none;
}

bool ZEBOpenFileSafely(const CPFileSpec& file)
{
    if (ZEBIsProgramFile(file) &&
        !CPAskYesNo(PString::FromUTF8("Ce fichier est un programme. L'ouvrir quand même ?")))
        return false;
    if (CPOpenFile(file))
        return true;
    // No program took it: said, and the file can be shown in its folder instead.
    Str255 name = {};
    CPGetFileName(file, name, true);
    PString message = PString::FromUTF8("Aucun programme n'a pu ouvrir « ");
    message += PString(name);
    message += PString::FromUTF8(" ». Voulez-vous afficher le fichier dans son dossier ?");
    if (CPAskYesNo(message))
        CPRevealInFinder(file);
    return false;
}
