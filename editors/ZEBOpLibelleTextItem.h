// The label items of the operation and sub-operation dialogs: from the third typed
// character they offer the labels already used in the account (one candidate per
// distinct label, with how often and how lately it was used) and fill the rest of the
// dialog from the record that used the shown candidate last.
#pragma once

#include <vector>

#include "core/CPDate.h"
#include "dialogs/CPDialogDateTextItem.h"
#include "records/Operation.h"
#include "records/SousOperation.h"

class ZEBCompte;
class ZEBCompteOperationDialog;
class ZEBCompteSsOperationDialog;

struct ZEBOpLibItem {
    PString label;       // at most 99 characters
    CPDate date = 0;     // of the latest record with this label
    SInt64 count = 0;    // the further records with the same label
    UInt32 operationId = 0;
    static void Clear(ZEBOpLibItem& item) { item = ZEBOpLibItem(); }
};

struct ZEBSousOpLibItem {
    PString label;
    CPDate date = 0;     // of the parent operation
    SInt64 count = 0;
    UInt32 operationId = 0;
    UInt32 sousOperationId = 0;
    static void Clear(ZEBSousOpLibItem& item) { item = ZEBSousOpLibItem(); }
};

// Same day: the more used first; else the later first.
SInt32 CompareOpLibItems(const ZEBOpLibItem& a, const ZEBOpLibItem& b);
// The more used first, then the later first.
SInt32 CompareSousOpLibItems(const ZEBSousOpLibItem& a, const ZEBSousOpLibItem& b);

class ZEBOpLibelleTextItem : public CPDialogAutoTextItem {
public:
    ZEBOpLibelleTextItem(ZEBCompteOperationDialog& owner, CPDialog& dialog, SInt16 index, ConstStr255Param text,
                         bool select, SInt16 maxLength, ZEBCompte& account);

    bool FindCandidates(ConstStr255Param prefix) override;
    SInt16 CountCandidates() override { return SInt16(mCandidates.size()); }
    void GetCandidate(SInt16 number, PString& text) override;
    // Fills the dialog again from the saved operation, then shows the typed prefix.
    void ShowPrefix() override;
    void ShowCandidate(SInt16 number) override;

    void SetSavedOperation(const Operation& op) { mSaved = op; }
    const std::vector<ZEBOpLibItem>& GetCandidates() const { return mCandidates; }

private:
    ZEBCompteOperationDialog& mOwner;
    ZEBCompte& mAccount;
    std::vector<ZEBOpLibItem> mCandidates;
    Operation mSaved;
};

class ZEBSsOpLibelleTextItem : public CPDialogAutoTextItem {
public:
    ZEBSsOpLibelleTextItem(ZEBCompteSsOperationDialog& owner, CPDialog& dialog, SInt16 index, ConstStr255Param text,
                           bool select, SInt16 maxLength, ZEBCompte& account);

    bool FindCandidates(ConstStr255Param prefix) override;
    SInt16 CountCandidates() override { return SInt16(mCandidates.size()); }
    void GetCandidate(SInt16 number, PString& text) override;
    void ShowPrefix() override;
    void ShowCandidate(SInt16 number) override;

    void SetSaved(const Operation& parent, const SousOperation& sop)
    {
        mSavedParent = parent;
        mSaved = sop;
    }
    const std::vector<ZEBSousOpLibItem>& GetCandidates() const { return mCandidates; }

private:
    ZEBCompteSsOperationDialog& mOwner;
    ZEBCompte& mAccount;
    std::vector<ZEBSousOpLibItem> mCandidates;
    Operation mSavedParent;
    SousOperation mSaved;
};
