// What an action changed in another account for one of its transfers, kept in the
// action's journal so that its undo and redo take the other account along and the
// group's books stay balanced:
// - ZEBCompteTransferChange: the counterpart's changes in the destination account,
//   journalled there by an action of their own and replayed with this one;
// - ZEBCompteTransferEventChange: an event left in a closed destination's file, taken
//   back while it is still pending and left again.
// Before a replay, each reaches the destination (opening it when the action could),
// checks that it holds what the action or the last replay left there (else the replay is
// refused, before anything changes), and asks the question of the change it is about to
// make when the action asked one; "Non" leaves the destination as it is.
#pragma once

#include <memory>
#include <optional>

#include "account/ZEBCompteTransfers.h"
#include "account/actions/ZEBCompteAction.h"
#include "core/files/CPFileSpec.h"

class ZEBCompteTransferChange : public ZEBCompteActionExtra {
public:
    // account: the action's own; destination: the open destination of the file; key:
    // the transfer's; question: the entry of list 353 the action asked (31 create, 32
    // update, 33 delete, 34 commit) when ask is set, with the source's label and the
    // destination's name; mayOpen: whether the action could open the destination.
    ZEBCompteTransferChange(ZEBCompte& account, ZEBCompte& destination, const CPFileSpec& file, SInt32 key,
                            SInt16 question, const PString& label, const PString& name, bool ask, bool mayOpen);
    ~ZEBCompteTransferChange() override;

    // The journal the destination's changes go through while the action runs.
    ZEBCompteAction& GetJournal();
    // The changes are made: the counterpart as they leave it.
    void Settle();

    void BeforeReplay(bool undo, bool interactive) override;
    void Undo() override;
    void Redo() override;

private:
    class Journal;

    ZEBCompte* Reach(bool mayOpen) const;
    bool HoldsWhatWasLeft(ZEBCompte& destination) const;
    void Replay(bool undo);

    CPFileSpec mFile;
    SInt32 mKey;
    SInt16 mQuestion;
    PString mLabel;
    PString mName;
    bool mAsk;
    bool mMayOpen;
    std::unique_ptr<Journal> mJournal;
    // The counterpart as the action or the last replay left it; none when there was none.
    bool mSettled = false;
    std::optional<Operation> mLeft;
    // The destination holds the action's change (a "Non" to a replay's question leaves
    // it as it was).
    bool mApplied = true;
    // The destination the coming replay changes; none when it leaves it alone.
    ZEBCompte* mTarget = nullptr;
    bool mRollback = false;   // the coming replay takes back a failed action's change
};

class ZEBCompteTransferEventChange : public ZEBCompteActionExtra {
public:
    // The event record eventId just posted into the file; question: the entry of list
    // 353 the action asked (35 to 38) when ask is set.
    ZEBCompteTransferEventChange(ZEBCompte& account, const CPFileSpec& file, ResID eventId, SInt16 question,
                                 const PString& label, const PString& name, bool ask);
    ~ZEBCompteTransferEventChange() override;

    void BeforeReplay(bool undo, bool interactive) override;
    void Undo() override;   // the event, still pending, is taken back
    void Redo() override;   // and left again

private:
    CPFileSpec mFile;
    ZEBTransferEventRecord mRecord;
    SInt16 mQuestion;
    PString mLabel;
    PString mName;
    bool mAsk;
    bool mPosted = true;
    bool mReplay = false;
};
