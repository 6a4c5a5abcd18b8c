// ZEBOperationKeepsake: what an operation or sub-operation takes with it when the
// account deletes it: its small note (text, style and window records) and its
// enclosure (the stored file reference). Taken before a journalled deletion and put
// back when undo or redo adds the record again, so that the record's note and pj ids
// lead somewhere again.
#pragma once

#include <vector>

#include "core/text/CPDataEncoding.h"
#include "core/text/PString.h"
#include "records/RecordTypes.h"

class CPResourceSet;
class ZEBCompte;

class ZEBOperationKeepsake {
public:
    // Copies the records the account keeps under the note and enclosure ids (0: none).
    void Take(ZEBCompte& account, CPResID note, CPResID pj);
    // Puts back the records the account no longer has. note and pj receive the ids
    // they stand under: their own ids, or new ones when other records took them
    // meanwhile. Ids with nothing kept are left as they are.
    void Restore(ZEBCompte& account, CPResID& note, CPResID& pj) const;
    // The same records again under new ids, which note and pj receive: the note and
    // enclosure of a record copied into another (each record keeps its own).
    static void Duplicate(ZEBCompte& account, CPResID& note, CPResID& pj);
    bool IsEmpty() const { return mNote.empty() && mEnclosure.empty(); }

private:
    struct KeptRecord {
        OSType type = 0;
        ResID id = 0;
        PString name;
        CPDataEncoding context;
        std::vector<UInt8> bytes;
    };

    static bool Keep(CPResourceSet& set, ResID id, std::vector<KeptRecord>& into);
    // The id is free for the record: nothing stands under it, or the record itself.
    static bool FreeFor(CPResourceSet& set, ResID id, const KeptRecord& record);
    static void Put(CPResourceSet& set, ResID id, const KeptRecord& record);

    // fresh: under new ids even when the own ids are free.
    void RestoreNote(ZEBCompte& account, CPResID& note, bool fresh) const;
    void RestoreEnclosure(ZEBCompte& account, CPResID& pj, bool fresh) const;

    CPResID mNoteId = 0;
    CPResID mPjId = 0;
    SInt32 mVersion = 0;
    std::vector<KeptRecord> mNote;        // 'NotT', 'NotS', 'NotI' under mNoteId
    std::vector<KeptRecord> mEnclosure;   // 'FILR' and its 'alis', or 'FSPC'
};
