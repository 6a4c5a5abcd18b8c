// ZEBCompteSetsOwner: what the account's resource sets ask of the account that owns
// them. The account document implements it; each set keeps its owner from
// construction on and never changes it.
#pragma once

#include "core/files/CPFileSpec.h"
#include "core/CPTypes.h"

class CPResourceSet;
class ZEBCompte;
struct CPRGBColor;

// What the record dialogs receive from the group of accounts.
struct ZEBRecordDialogSettings {
    SInt16 decimals = 2;
    bool thousandsSeparator = false;
    void* colorChooserState = nullptr;   // the group's; the colour chooser reads and updates it
};

class ZEBCompteSetsOwner {
public:
    virtual ~ZEBCompteSetsOwner();

    virtual ZEBCompte* GetCompte() = 0;
    // The account's 'HIER' set, in which the user-ordered sets keep their orders.
    virtual CPResourceSet* GetResIndexes() const = 0;
    // A record was added to the categories (15), allocations (16), payment modes (17)
    // or VAT rates (22): the account broadcasts 'CPTE' with that code and itself as
    // parameter.
    virtual void AnnounceRecordAdded(SInt32 code) = 0;
    // The group's colour of a colour id: true and the colour for the ids it knows,
    // false with the colour untouched for the others.
    virtual bool GetGroupColor(SInt16 colorID, CPRGBColor& outColor) = 0;
    virtual ZEBRecordDialogSettings GetRecordDialogSettings() = 0;

    // --- References to the records of a set (defaults: nothing refers to anything) -------
    // Whether something of the account still names the record of the reference set of
    // that type ('CATE', 'AFFE', 'MODE', 'TITR', 'CHQS', 'DEST'), so that it may not go.
    virtual bool IsRecordUsed(OSType type, ResID id);
    // Every record of the account that names it gets none.
    virtual void ForgetRecord(OSType type, ResID id);
    // Adds to the reconciled part of the carried-forward amounts ('CPTE' 12).
    virtual void AddToReconciledReport(double amount);
    // Removes the record of the loans and investments set, when it exists.
    virtual void RemoveLoanRecord(ResID id);

    // --- The account's file and its references to other files (defaults: none) ------------
    virtual void GetFileSpec(CPFileSpec& out) const;
    virtual bool AddFileReference(const CPFileSpec& file, ResID& outId);
    virtual bool FileReferenceExists(ResID id);
    virtual bool UpdateFileReference(ResID id, const CPFileSpec& file);
    virtual void RemoveFileReference(ResID id);
    // Asks the user to locate a missing file only when ask is set.
    virtual bool ResolveFileReference(ResID id, bool ask, ConstStr255Param prompt, const OSType* types,
                                      SInt16 typeCount, CPFileSpec& outFile);
};
