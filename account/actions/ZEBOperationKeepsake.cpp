#include "account/actions/ZEBOperationKeepsake.h"

#include <cstring>
#include <initializer_list>

#include "account/ZEBCompte.h"
#include "records/prefs/ZEBSmallNotesInfosSet.h"
#include "storage/CPAliasResourceSet.h"
#include "storage/CPFileReference.h"
#include "storage/CPResourceSet.h"

namespace {

// An id free in every set, from the first set's own choice upward.
ResID FreshID(std::initializer_list<CPResourceSet*> sets)
{
    ResID id = (*sets.begin())->UniqueID();
    for (int tries = 0; tries < 32767; ++tries) {
        bool taken = false;
        for (CPResourceSet* set : sets)
            taken = taken || set->Exists(id);
        if (!taken)
            return id;
        id = ResID(id >= 32767 ? 128 : id + 1);
    }
    throw SInt16(kCPAlreadyExistsError);
}

CPResourceSet* Find(const std::vector<CPResourceSet*>& sets, OSType type)
{
    for (CPResourceSet* set : sets)
        if (set->GetType() == type)
            return set;
    return nullptr;
}

} // namespace

bool ZEBOperationKeepsake::Keep(CPResourceSet& set, ResID id, std::vector<KeptRecord>& into)
{
    if (id == 0 || !set.Exists(id))
        return false;
    KeptRecord record;
    record.type = set.GetType();
    record.id = id;
    const UInt32 size = set.GetSize(id);
    record.bytes.resize(size);
    const UInt32 n = set.ReadRaw(id, record.context, record.bytes.data(), SInt32(size));
    record.bytes.resize(n);
    set.GetName(id, record.name);
    into.push_back(std::move(record));
    return true;
}

bool ZEBOperationKeepsake::FreeFor(CPResourceSet& set, ResID id, const KeptRecord& record)
{
    if (!set.Exists(id))
        return true;
    if (set.GetSize(id) != record.bytes.size())
        return false;
    std::vector<UInt8> bytes(record.bytes.size());
    CPDataEncoding context;
    const UInt32 n = set.ReadRaw(id, context, bytes.data(), SInt32(bytes.size()));
    return n == bytes.size() && std::memcmp(&context, &record.context, sizeof context) == 0 &&
           bytes == record.bytes;
}

void ZEBOperationKeepsake::Put(CPResourceSet& set, ResID id, const KeptRecord& record)
{
    if (set.Exists(id))
        return;
    PString name(record.name);
    set.AddRaw(id, record.context, name, record.bytes.data(), SInt32(record.bytes.size()), nullptr);
}

void ZEBOperationKeepsake::Take(ZEBCompte& account, CPResID note, CPResID pj)
{
    mNote.clear();
    mEnclosure.clear();
    mNoteId = note;
    mPjId = pj;
    mVersion = account.GetFileReferenceVersion();
    if (note != 0) {
        for (CPResourceSet* set : {static_cast<CPResourceSet*>(account.GetSmallNotesText()),
                                   static_cast<CPResourceSet*>(account.GetSmallNotesStyle()),
                                   static_cast<CPResourceSet*>(account.GetSmallNotesInfos())})
            if (set)
                Keep(*set, note, mNote);
    }
    CPResourceStorage* storage = account.GetFileReferenceStorage();
    if (pj != 0 && storage) {
        if (mVersion == kCPFileReferenceURL) {
            CPResourceSet references(storage, kCPFileURLType, -1);
            Keep(references, pj, mEnclosure);
        } else {
            CPAliasResourceSet references(storage);
            CPResourceSet aliases(storage, kCPAliasDataType, -1);
            CPAliasResource record;
            if (Keep(references, pj, mEnclosure) && references.SafeReadRecord(pj, record) && record.hasAlias)
                Keep(aliases, record.aliasId, mEnclosure);
        }
    }
}

void ZEBOperationKeepsake::Restore(ZEBCompte& account, CPResID& note, CPResID& pj) const
{
    RestoreNote(account, note, false);
    RestoreEnclosure(account, pj, false);
}

void ZEBOperationKeepsake::Duplicate(ZEBCompte& account, CPResID& note, CPResID& pj)
{
    ZEBOperationKeepsake copy;
    copy.Take(account, note, pj);
    copy.RestoreNote(account, note, true);
    copy.RestoreEnclosure(account, pj, true);
}

void ZEBOperationKeepsake::RestoreNote(ZEBCompte& account, CPResID& note, bool fresh) const
{
    if (mNote.empty())
        return;
    CPResourceSet* text = account.GetSmallNotesText();
    CPResourceSet* style = account.GetSmallNotesStyle();
    CPResourceSet* infos = account.GetSmallNotesInfos();
    if (!text || !style || !infos)
        return;
    std::vector<CPResourceSet*> sets{text, style, infos};
    ResID id = fresh ? 0 : mNoteId;
    for (const KeptRecord& record : mNote)
        if (id != 0 && !FreeFor(*Find(sets, record.type), id, record))
            id = 0;
    if (id == 0)
        id = FreshID({text, style, infos});
    for (const KeptRecord& record : mNote)
        Put(*Find(sets, record.type), id, record);
    note = id;
}

void ZEBOperationKeepsake::RestoreEnclosure(ZEBCompte& account, CPResID& pj, bool fresh) const
{
    CPResourceStorage* storage = account.GetFileReferenceStorage();
    if (mEnclosure.empty() || !storage)
        return;
    const KeptRecord& reference = mEnclosure.front();
    if (mVersion == kCPFileReferenceURL) {
        CPResourceSet references(storage, kCPFileURLType, -1);
        const ResID id = !fresh && FreeFor(references, mPjId, reference) ? mPjId : FreshID({&references});
        Put(references, id, reference);
        pj = id;
        return;
    }
    CPAliasResourceSet references(storage);
    CPResourceSet aliases(storage, kCPAliasDataType, -1);
    const ResID id = !fresh && FreeFor(references, mPjId, reference) ? mPjId : FreshID({&references});
    const bool existed = references.Exists(id);
    Put(references, id, reference);
    pj = id;
    if (existed || mEnclosure.size() < 2)
        return;
    // The reference's stored form, under its own id when that is free.
    const KeptRecord& alias = mEnclosure[1];
    const ResID aliasId = !fresh && FreeFor(aliases, alias.id, alias) ? alias.id : FreshID({&aliases});
    Put(aliases, aliasId, alias);
    if (aliasId != alias.id) {
        CPAliasResource record;
        references.ReadRecord(id, record);
        record.aliasId = aliasId;
        references.WriteRecord(id, record);
    }
}
