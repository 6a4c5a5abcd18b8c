#include "account/exchange/ZEBCompteSmallNotes.h"

#include "account/ZEBCompte.h"
#include "core/CPHandle.h"
#include "records/prefs/ZEBSmallNotesInfosSet.h"

std::string ZEBReadSmallNoteText(ZEBCompte& account, ResID noteId)
{
    ZEBSmallNotesTextSet* texts = account.GetSmallNotesText();
    if (noteId == 0 || texts == nullptr || !texts->Exists(noteId))
        return {};
    Handle h = nullptr;
    if (!texts->ReadHandle(noteId, &h))
        return {};
    CPStackHandle owner(h);
    const UInt32 size = CPGetHandleSize(h);
    return size ? std::string(*h, size) : std::string();
}

void ZEBAddSmallNote(ZEBCompte& account, UInt32 operationId, UInt32 sopId, const std::string& text)
{
    if (text.empty() || !account.GetSmallNotesText() || !account.GetSmallNotesStyle() ||
        !account.GetSmallNotesInfos())
        return;
    ZEBSmallNotes notes(*account.GetSmallNotesText(), *account.GetSmallNotesStyle(), *account.GetSmallNotesInfos());
    ZEBSmallNoteInfos infos;
    ZEBSmallNoteInfos::Init(infos);
    CPStackHandle bytes(text.data(), UInt32(text.size()));

    if (sopId == 0) {
        Operation op;
        account.GetOperation(operationId, op);
        const ResID id = op.note != 0 ? op.note : notes.NewID();
        if (!notes.Store(id, op.libelle, bytes.GetHandle(), nullptr, infos))
            return;
        if (op.note != id) {
            op.note = id;
            account.ModifyOperation(operationId, op);
        }
    } else {
        SousOperation sop;
        account.GetSousOperation(sopId, sop);
        const ResID id = sop.note != 0 ? sop.note : notes.NewID();
        if (!notes.Store(id, sop.libelle, bytes.GetHandle(), nullptr, infos))
            return;
        if (sop.note != id) {
            sop.note = id;
            account.ModifySousOperation(operationId, sop, sopId);
        }
    }
}

void ZEBCopySmallNote(ZEBCompte& source, ZEBCompte& destination, ResID noteId)
{
    if (noteId == 0)
        return;
    CPResourceSet* from[] = {source.GetSmallNotesText(), source.GetSmallNotesStyle(), source.GetSmallNotesInfos()};
    CPResourceSet* to[] = {destination.GetSmallNotesText(), destination.GetSmallNotesStyle(),
                           destination.GetSmallNotesInfos()};
    for (int i = 0; i < 3; ++i)
        if (from[i] && to[i])
            from[i]->CopyRecordTo(noteId, *to[i]);
}
