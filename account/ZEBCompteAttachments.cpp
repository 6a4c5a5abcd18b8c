#include "account/ZEBCompteAttachments.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include <stdlib.h>
#include <unistd.h>

#include "account/ZEBCompte.h"
#include "account/ZEBContainer.h"
#include "account/actions/ZEBOperationAttachments.h"
#include "core/CPException.h"
#include "core/files/CPFileOperations.h"
#include "records/prefs/ZEBSmallNotesInfosSet.h"

namespace {

enum class Kind { Note, Picture, Sound };

const char* Extension(Kind kind)
{
    switch (kind) {
    case Kind::Note: return ".plist";
    case Kind::Picture: return ".png";
    case Kind::Sound: return ".caf";
    }
    return "";
}

// N.plist, N.png or N.caf: made from the number alone.
PString AttachmentName(DataID number, Kind kind)
{
    PString name = CPIntToString(SInt32(number));
    name += PString::FromUTF8(Extension(kind));
    return name;
}

bool Existing(const CPFileSpec& folder, DataID number, Kind kind, CPFileSpec& out)
{
    return CPMakeFileSpec(folder, AttachmentName(number, kind), out);
}

bool SameFile(const CPFileSpec& a, const CPFileSpec& b) { return PString(a) == PString(b); }

// Copies source into the folder under name, replacing a former file only once the copy
// is complete.
bool CopyInto(const CPFileSpec& source, const CPFileSpec& folder, ConstStr255Param name)
{
    CPFileSpec target;
    const bool exists = CPMakeFileSpec(folder, name, target);
    if (exists && SameFile(source, target))
        return true;
    if (!exists)
        return CPCopyFile(source, folder, name);
    PString temporary(name);
    temporary += PString::FromUTF8(".tmp");
    CPFileSpec temp;
    if (CPMakeFileSpec(folder, temporary, temp))
        CPDeleteFile(temp);
    if (!CPCopyFile(source, folder, temporary))
        return false;
    if (!CPReplaceFile(target, temp)) {
        CPDeleteFile(temp);
        return false;
    }
    return true;
}

PString CutName(ConstStr255Param name, SInt16 listID, SInt16 index)
{
    PString entry(listID, index);
    const SInt16 room = std::max<SInt16>(0, SInt16(33 - entry.GetLength()));
    PString cut(name, 1, std::min<SInt16>(name[0], room));
    CPReplacePlaceholders(entry, cut);
    if (entry.GetLength() > 31)
        entry.SetLength(31);
    return entry;
}

} // namespace

void ZEBAttachmentsFolderName(ConstStr255Param fileName, StringPtr out)
{
    const PString suffix(425, 93);
    SInt16 length = fileName[0];
    if (length + suffix.GetLength() > 31)
        length = SInt16(std::max(0, 30 - suffix.GetLength()));
    PString name(fileName, 1, length);
    name.SetCapacity(255);
    name += suffix;
    name.CopyTo(out);
}

bool ZEBGetAttachmentsFolder(ZEBCompte& account, CPFileSpec& out, bool create)
{
    CPFileSpec file, parent;
    account.GetFileSpec(file);
    if (!CPGetParentFolder(file, parent) || !CPFolderExists(parent))
        return false;
    Str255 fileName, folderName;
    CPGetFileName(file, fileName, true);
    ZEBAttachmentsFolderName(fileName, folderName);
    if (CPGetSubfolder(parent, folderName, out))
        return true;
    if (!create)
        return false;
    return CPGetOrCreateSubfolder(parent, folderName, out);
}

bool ZEBGetAttachmentCacheFile(const CPFileSpec& file, CPFileSpec& outFolder, CPFileSpec& out)
{
    if (!CPGetCachesFolder(outFolder))
        return false;
    if (!CPFolderExists(outFolder) && !CPCreateFolder(outFolder))
        return false;
    Str255 name;
    CPGetFileName(file, name, true);
    if (name[0] == 0)
        return false;
    if (CPMakeFileSpec(outFolder, name, out))
        return CPDeleteFile(out);
    return true;
}

bool ZEBSaveAttachments(ZEBCompte& account, DataID number, const ZEBOperationAttachments& attachments)
{
    if (number == 0 || !attachments.any)
        return false;
    CPFileSpec folder;
    if (!ZEBGetAttachmentsFolder(account, folder, true))
        return false;
    const struct {
        bool present;
        const CPFileSpec* file;
        Kind kind;
    } kinds[] = {
        {attachments.hasNote, &attachments.note, Kind::Note},
        {attachments.hasPicture, &attachments.picture, Kind::Picture},
        {attachments.hasSound, &attachments.sound, Kind::Sound},
    };
    for (const auto& each : kinds) {
        if (!each.present || !CPFileExists(*each.file))
            continue;
        if (!CopyInto(*each.file, folder, AttachmentName(number, each.kind)))
            return false;
    }
    return true;
}

namespace {
constexpr const char* kTicketCopiesPrefix = "tickets-";
} // namespace

std::string ZEBMakeTicketCopiesFolder()
{
    CPFileSpec temporary;
    if (!CPGetTemporaryFolder(temporary))
        return std::string();
    std::string pattern = StringWithFileSpec(temporary) + "/" + kTicketCopiesPrefix + "XXXXXX";
    return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

void ZEBDeleteAttachmentTempFiles(const ZEBOperationAttachments& attachments)
{
    if (!attachments.any)
        return;
    std::string folder;
    for (const auto& [present, file] : {std::pair{attachments.hasNote, &attachments.note},
                                        std::pair{attachments.hasPicture, &attachments.picture},
                                        std::pair{attachments.hasSound, &attachments.sound}}) {
        if (!present || !CPFileExists(*file))
            continue;
        const std::filesystem::path path(StringWithFileSpec(*file));
        if (path.parent_path().filename().string().rfind(kTicketCopiesPrefix, 0) == 0)
            folder = path.parent_path().string();
        CPDeleteFile(*file);
    }
    // The tickets' folder goes with its last copy.
    if (!folder.empty())
        ::rmdir(folder.c_str());
}

bool ZEBLoadAttachments(ZEBCompte& account, DataID number, ZEBOperationAttachments& out)
{
    CPFileSpec folder;
    if (number == 0 || !ZEBGetAttachmentsFolder(account, folder, false))
        return false;
    out.hasNote = Existing(folder, number, Kind::Note, out.note);
    out.hasPicture = Existing(folder, number, Kind::Picture, out.picture);
    out.hasSound = Existing(folder, number, Kind::Sound, out.sound);
    out.any = out.hasPicture || out.hasSound;
    return out.any;
}

void ZEBDeleteAttachments(ZEBCompte& account, DataID number)
{
    CPFileSpec folder;
    if (number == 0 || !ZEBGetAttachmentsFolder(account, folder, false))
        return;
    for (Kind kind : {Kind::Note, Kind::Picture, Kind::Sound}) {
        CPFileSpec file;
        if (Existing(folder, number, kind, file))
            CPDeleteFile(file);
    }
}

void ZEBMoveAttachments(ZEBCompte& account, DataID from, DataID to)
{
    CPFileSpec folder;
    if (from == 0 || to == 0 || from == to || !ZEBGetAttachmentsFolder(account, folder, false))
        return;
    for (Kind kind : {Kind::Note, Kind::Picture, Kind::Sound}) {
        CPFileSpec file, target;
        if (Existing(folder, from, kind, file) && !Existing(folder, to, kind, target))
            CPRenameFile(file, AttachmentName(to, kind));
    }
}

// --- Enclosures -------------------------------------------------------------------------

namespace {

// Points the line's enclosure at file: its stored reference updated, or a new one given
// to the line, which save then stores.
template <class Line, class Save>
bool SetEnclosure(ZEBCompte& account, Line& line, const CPFileSpec& file, Save save)
{
    if (line.pj != 0)
        return account.UpdateFileReference(line.pj, file);
    ResID id = 0;
    if (!account.AddFileReference(file, id))
        return false;
    line.pj = id;
    save(line);
    return true;
}

template <class Line>
bool ResolveEnclosure(ZEBCompte& account, const Line& line, CPFileSpec& out, bool interactive)
{
    if (line.pj == 0)
        return false;
    PString prompt = PString::FromUTF8("Impossible de trouver le ficher ^1, cliquez sur OK et indiquez où il se trouve.");
    CPReplacePlaceholders(prompt, PString(line.libelle));
    return account.ResolveFileReference(line.pj, interactive, prompt, nullptr, 0, out);
}

template <class Line, class Save>
void DeleteEnclosure(ZEBCompte& account, Line& line, Save save)
{
    if (line.pj == 0)
        return;
    account.RemoveFileReference(line.pj);
    line.pj = 0;
    save(line);
}

} // namespace

bool ZEBSetOperationEnclosure(ZEBCompte& account, UInt32 operationId, const CPFileSpec& file)
{
    Operation op;
    account.GetOperation(operationId, op);
    return SetEnclosure(account, op, file, [&](Operation& line) { account.ModifyOperation(operationId, line); });
}

bool ZEBResolveOperationEnclosure(ZEBCompte& account, UInt32 operationId, CPFileSpec& out, bool interactive)
{
    Operation op;
    account.GetOperation(operationId, op);
    return ResolveEnclosure(account, op, out, interactive);
}

bool ZEBOperationHasEnclosure(ZEBCompte& account, UInt32 operationId)
{
    Operation op;
    account.GetOperation(operationId, op);
    return op.pj != 0;
}

void ZEBDeleteOperationEnclosure(ZEBCompte& account, UInt32 operationId)
{
    Operation op;
    account.GetOperation(operationId, op);
    DeleteEnclosure(account, op, [&](Operation& line) { account.ModifyOperation(operationId, line); });
}

bool ZEBSetSousOperationEnclosure(ZEBCompte& account, UInt32 operationId, UInt32 sousId, const CPFileSpec& file)
{
    SousOperation sop;
    account.GetSousOperation(sousId, sop);
    return SetEnclosure(account, sop, file,
                        [&](SousOperation& line) { account.ModifySousOperation(operationId, line, sousId); });
}

bool ZEBResolveSousOperationEnclosure(ZEBCompte& account, UInt32 sousId, CPFileSpec& out, bool interactive)
{
    SousOperation sop;
    account.GetSousOperation(sousId, sop);
    return ResolveEnclosure(account, sop, out, interactive);
}

bool ZEBSousOperationHasEnclosure(ZEBCompte& account, UInt32 sousId)
{
    SousOperation sop;
    account.GetSousOperation(sousId, sop);
    return sop.pj != 0;
}

void ZEBDeleteSousOperationEnclosure(ZEBCompte& account, UInt32 operationId, UInt32 sousId)
{
    SousOperation sop;
    account.GetSousOperation(sousId, sop);
    DeleteEnclosure(account, sop,
                    [&](SousOperation& line) { account.ModifySousOperation(operationId, line, sousId); });
}

// --- Small notes ------------------------------------------------------------------------

namespace {

bool NotesOf(ZEBCompte& account, ZEBSmallNotes*& out, std::unique_ptr<ZEBSmallNotes>& holder)
{
    if (!account.GetSmallNotesText() || !account.GetSmallNotesStyle() || !account.GetSmallNotesInfos())
        return false;
    holder = std::make_unique<ZEBSmallNotes>(*account.GetSmallNotesText(), *account.GetSmallNotesStyle(),
                                             *account.GetSmallNotesInfos());
    out = holder.get();
    return true;
}

// The note id and label of an operation or a sub-operation.
CPResID NoteOf(ZEBCompte& account, UInt32 operationId, UInt32 sousId, Operation& op, SousOperation& sop)
{
    if (sousId != 0) {
        account.GetSousOperation(sousId, sop);
        return sop.note;
    }
    account.GetOperation(operationId, op);
    return op.note;
}

void StoreNoteId(ZEBCompte& account, UInt32 operationId, UInt32 sousId, Operation& op, SousOperation& sop,
                 CPResID id)
{
    if (sousId != 0) {
        sop.note = id;
        account.ModifySousOperation(operationId, sop, sousId);
    } else {
        op.note = id;
        account.ModifyOperation(operationId, op);
    }
}

} // namespace

void ZEBSetSmallNote(ZEBCompte& account, UInt32 operationId, UInt32 sousId, Handle text, Handle style,
                     const ZEBSmallNoteInfos& infos)
{
    ZEBSmallNotes* notes = nullptr;
    std::unique_ptr<ZEBSmallNotes> holder;
    if (!NotesOf(account, notes, holder))
        return;
    Operation op;
    SousOperation sop;
    const CPResID former = NoteOf(account, operationId, sousId, op, sop);
    CPResID id = former;
    if (text && GetHandleSize(text) > 0) {
        if (id == 0)
            id = notes->NewID();
        const PString label(sousId != 0 ? sop.libelle : op.libelle);
        notes->Store(id, label, text, style, infos);
    } else if (id != 0) {
        notes->Remove(id);
        id = 0;
    }
    if (id != former)
        StoreNoteId(account, operationId, sousId, op, sop, id);
}

bool ZEBGetSmallNote(ZEBCompte& account, UInt32 operationId, UInt32 sousId, Handle* text, Handle* style,
                     ZEBSmallNoteInfos& infos)
{
    ZEBSmallNotes* notes = nullptr;
    std::unique_ptr<ZEBSmallNotes> holder;
    Operation op;
    SousOperation sop;
    const CPResID id = NoteOf(account, operationId, sousId, op, sop);
    if (id == 0 || !NotesOf(account, notes, holder))
        return false;
    notes->Read(id, text, style, infos);
    return true;
}

void ZEBDeleteSmallNote(ZEBCompte& account, UInt32 operationId, UInt32 sousId)
{
    Operation op;
    SousOperation sop;
    const CPResID id = NoteOf(account, operationId, sousId, op, sop);
    if (id == 0)
        return;
    ZEBRemoveSmallNote(account, id);
    StoreNoteId(account, operationId, sousId, op, sop, 0);
}

void ZEBRemoveSmallNote(ZEBCompte& account, ResID noteId)
{
    ZEBSmallNotes* notes = nullptr;
    std::unique_ptr<ZEBSmallNotes> holder;
    if (noteId != 0 && NotesOf(account, notes, holder))
        notes->Remove(noteId);
}

namespace {

void ForgetNoteAndEnclosure(ZEBCompte& account, OSType kind, UInt32 operationId, UInt32 sousId, ResID note,
                            ResID pj)
{
    if (note != 0) {
        ZEBRemoveSmallNote(account, note);
        if (ZEBContainer* container = account.GetContainer())
            container->CloseSmallNoteWindow(&account, kind, operationId, sousId);
    }
    if (pj != 0)
        account.RemoveFileReference(pj);
}

} // namespace

void ZEBCompte::ForgetOperationNotes(UInt32 id, const Operation& op)
{
    ForgetNoteAndEnclosure(*this, kZEBNoteOfOperation, id, 0, op.note, op.pj);
}

void ZEBCompte::ForgetSousOperationNotes(UInt32 operationId, UInt32 id, const SousOperation& sop)
{
    ForgetNoteAndEnclosure(*this, kZEBNoteOfSousOperation, operationId, id, sop.note, sop.pj);
}

// --- Statement-line store ---------------------------------------------------------------

void ZEBGetStatementStoreFile(ZEBCompte& account, CPFileSpec& out)
{
    CPFileSpec file, parent;
    account.GetFileSpec(file);
    Str255 name;
    CPGetFileName(file, name, true);
    if (!CPGetParentFolder(file, parent))
        throw CPException(fnfErr);
    const PString current = CutName(name, 361, 3);
    if (CPMakeFileSpec(parent, current, out))
        return;
    const PString former = CutName(name, 361, 2);
    CPFileSpec old;
    if (CPMakeFileSpec(parent, former, old) && !CPRenameFile(old, current))
        throw CPException(dupFNErr);
}
