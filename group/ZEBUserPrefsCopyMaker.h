// ZEBUserPrefsCopyMaker: one-shot copy of a group into another group: display settings,
// preference records, sets with their orders, the accounts' file links, and optionally
// a change of reference currency. Build it on the source, call Copy once, drop it.
//
// Beyond the usual sets it also carries payees ('TIER'), module display settings
// ('MODD') and small notes ('NotT', 'NotS', 'NotI').
#pragma once

#include "core/CPDate.h"
#include "core/text/PString.h"
#include "records/RecordTypes.h"

class CPDialDialog;
class CPResourceSet;
class ZEBUserPreferences;

class ZEBUserPrefsCopyMaker {
public:
    ZEBUserPrefsCopyMaker(ZEBUserPreferences& source, CPDialDialog* progress);
    virtual ~ZEBUserPrefsCopyMaker();
    ZEBUserPrefsCopyMaker(const ZEBUserPrefsCopyMaker&) = delete;
    ZEBUserPrefsCopyMaker& operator=(const ZEBUserPrefsCopyMaker&) = delete;

    // The four steps into the destination; target 0 converts nothing. A failure shows
    // "Problème rencontré lors de la copie du compte !" and goes on as code 0.
    virtual void Copy(ZEBUserPreferences& destination, DeviseCode target, SInt32 reserved = 0);
    virtual void CopyDisplayPrefs();
    virtual void CopyPrefRecords();
    virtual void CopySets();
    virtual void CopyExtras() {}

    // What copies, backups and imports of the group cut short left (their hidden folders
    // beside the group and in the backups folder) removed; documents an import had put
    // beside the group stay only when an entry of the group names them.
    static void RemoveLeftovers(ZEBUserPreferences& group);

    // An amount of the source's reference currency in the target currency.
    double ConvertAmount(double amount) const;

    // "YYYY-MM-DD <file name>", the file name whole with its extension (cut before it
    // only where the file system would refuse the name).
    static PString DatedFolderName(ConstStr255Param fileName, CPDate date);
    // The file name without a former "[XXX]" currency suffix, then " [<code>]", the
    // extension of a group file kept at the end ("Famille [USD].zebgroupe").
    static PString CurrencyCopyName(ConstStr255Param fileName, DeviseCode code);

protected:
    ZEBUserPreferences& mSource;
    ZEBUserPreferences* mDestination = nullptr;
    DeviseCode mTarget = 0;
    CPDialDialog* mProgress;

private:
    void Progress(int percent);
    void ConvertCurrencies();
};
