#include "account/actions/ZEBCompteTransferChange.h"

#include <cstring>

#include "account/ZEBCompte.h"
#include "account/ZEBContainer.h"
#include "core/CPAlerts.h"
#include "core/CPException.h"

namespace {

PString Question(SInt16 index, const PString& label, const PString& name)
{
    PString text(353, index);
    CPReplacePlaceholders(text, label, name);
    return text;
}

// The creation and the commitment were asked OK or Cancel, the others Yes or No.
bool Ask(SInt16 index, const PString& label, const PString& name)
{
    const PString text = Question(index, label, name);
    return index == 31 || index == 34 ? CPConfirm(text) : CPAskYesNo(text);
}

[[noreturn]] void Refuse(bool undo, const char* why, const PString& label, const PString& name)
{
    PString text = PString::FromUTF8(undo ? "Impossible d'annuler : " : "Impossible de refaire : ");
    PString reason = PString::FromUTF8(why);
    CPReplacePlaceholders(reason, label, name);
    text += reason;
    throw CPException(1, text);
}

// The fields of two records, their heads (store ids and dates) left aside.
bool SameContent(const Operation& a, const Operation& b)
{
    const size_t head = sizeof(CompteDataHeader);
    return std::memcmp(reinterpret_cast<const char*>(&a) + head, reinterpret_cast<const char*>(&b) + head,
                       sizeof(Operation) - head) == 0;
}

std::optional<Operation> CounterpartOf(ZEBCompte& destination, SInt32 key)
{
    UInt32 id = 0;
    Operation op;
    if (!ZEBFindOperationByTransferKey(destination, key, id, op))
        return std::nullopt;
    return op;
}

} // namespace

// The destination's changes, journalled as an action of that account; it is bound
// again to the account open on the file at each replay.
class ZEBCompteTransferChange::Journal : public ZEBCompteAction {
public:
    explicit Journal(ZEBCompte& destination) : ZEBCompteAction(0, 0, 0, 0, destination) {}
    bool Do() override { return false; }
    // The same journal over the destination as it is open now.
    std::unique_ptr<Journal> BoundTo(ZEBCompte& destination)
    {
        auto bound = std::make_unique<Journal>(destination);
        bound->TakeJournal(*this);
        return bound;
    }
    bool Holds(SInt16 kind) const
    {
        for (UInt32 n = 1; n <= CountItems(); ++n)
            if (GetItem(n).kind == kind)
                return true;
        return false;
    }
};

ZEBCompteTransferChange::ZEBCompteTransferChange(ZEBCompte& account, ZEBCompte& destination, const CPFileSpec& file,
                                                 SInt32 key, SInt16 question, const PString& label,
                                                 const PString& name, bool ask, bool mayOpen)
    : ZEBCompteActionExtra(account),
      mFile(file),
      mKey(key),
      mQuestion(question),
      mLabel(label),
      mName(name),
      mAsk(ask),
      mMayOpen(mayOpen),
      mJournal(std::make_unique<Journal>(destination))
{
}

ZEBCompteTransferChange::~ZEBCompteTransferChange() = default;

ZEBCompteAction& ZEBCompteTransferChange::GetJournal() { return *mJournal; }

void ZEBCompteTransferChange::Settle()
{
    mLeft = CounterpartOf(mJournal->GetCompte(), mKey);
    mSettled = true;
}

ZEBCompte* ZEBCompteTransferChange::Reach(bool mayOpen) const
{
    ZEBContainer* container = mAccount.GetContainer();
    ZEBCompte* open = nullptr;
    if (container && container->FindOpenAccountByFile(mFile, open) && open)
        return open;
    if (container && mayOpen && container->OpenAccountFile(mFile, open) && open)
        return open;
    return nullptr;
}

bool ZEBCompteTransferChange::HoldsWhatWasLeft(ZEBCompte& destination) const
{
    if (!mSettled)
        return true;
    const std::optional<Operation> now = CounterpartOf(destination, mKey);
    if (!mLeft || !now)
        return !mLeft && !now;
    return SameContent(*now, *mLeft);
}

void ZEBCompteTransferChange::BeforeReplay(bool undo, bool interactive)
{
    mTarget = nullptr;
    mRollback = undo && !interactive;
    // An undo takes the change back, a redo makes it again; a "Non" earlier left
    // nothing to replay.
    if (undo != mApplied)
        return;
    ZEBCompte* destination = Reach(interactive && mMayOpen);
    if (!destination) {
        if (!interactive)
            return;
        Refuse(undo, "le compte ^2 n'a pu être ouvert.", mLabel, mName);
    }
    if (interactive) {
        if (!HoldsWhatWasLeft(*destination))
            Refuse(undo, "l'opération “^1” a changé dans le compte ^2.", mLabel, mName);
        if (mAsk) {
            // The question of the change about to be made.
            SInt16 question = mQuestion;
            if (undo)
                question = mJournal->Holds(kZEBActionOperationAdded)     ? 33
                           : mJournal->Holds(kZEBActionOperationDeleted) ? 31
                                                                          : 32;
            if (!Ask(question, mLabel, mName))
                return;
        }
    }
    mTarget = destination;
}

void ZEBCompteTransferChange::Replay(bool undo)
{
    ZEBCompte* destination = mTarget;
    mTarget = nullptr;
    if (!destination)
        return;
    // The account open on the file now, which may not be the one of the last replay;
    // its writes belong to the replay's whole change of this account.
    mJournal = mJournal->BoundTo(*destination);
    mAccount.JoinWholeChange(*destination);
    if (mRollback)
        mJournal->Rollback();   // a failed action's: in place where it can, as its own
    else if (undo)
        mJournal->Undo();
    else
        mJournal->Redo();
    mApplied = !undo;
    mLeft = CounterpartOf(*destination, mKey);
}

void ZEBCompteTransferChange::Undo() { Replay(true); }

void ZEBCompteTransferChange::Redo() { Replay(false); }

// --- An event left in the file ----------------------------------------------------------

ZEBCompteTransferEventChange::ZEBCompteTransferEventChange(ZEBCompte& account, const CPFileSpec& file,
                                                           ResID eventId, SInt16 question, const PString& label,
                                                           const PString& name, bool ask)
    : ZEBCompteActionExtra(account), mFile(file), mQuestion(question), mLabel(label), mName(name), mAsk(ask)
{
    if (!ZEBReadTransferEventRecord(account, file, eventId, mRecord))
        mPosted = false;
}

ZEBCompteTransferEventChange::~ZEBCompteTransferEventChange() = default;

void ZEBCompteTransferEventChange::BeforeReplay(bool undo, bool interactive)
{
    mReplay = false;
    if (undo != mPosted)
        return;
    if (undo) {
        // Only an event still waiting is taken back: once its account has applied it,
        // the counterpart is that account's.
        ZEBTransferEventRecord now;
        const bool pending = ZEBReadTransferEventRecord(mAccount, mFile, mRecord.id, now) &&
                             now.name == mRecord.name && now.data == mRecord.data;
        if (!pending) {
            if (!interactive)
                return;
            Refuse(undo, "le compte ^2 a déjà pris en compte l'opération “^1”.", mLabel, mName);
        }
    } else if (interactive && mAsk && !Ask(mQuestion, mLabel, mName)) {
        return;
    }
    mReplay = true;
}

void ZEBCompteTransferEventChange::Undo()
{
    if (!mReplay)
        return;
    mReplay = false;
    ZEBRemoveTransferEventRecord(mAccount, mFile, mRecord.id);
    mPosted = false;
}

void ZEBCompteTransferEventChange::Redo()
{
    if (!mReplay)
        return;
    mReplay = false;
    ZEBAddTransferEventRecord(mAccount, mFile, mRecord);
    mPosted = true;
}
