#include "modules/statements/ZEBInternetAddDataAction.h"

#include "account/ZEBCompte.h"
#include "account/actions/ZEBCompteAddOperationsAction.h"
#include "account/actions/ZEBOperationAttachments.h"
#include "account/actions/ZEBOperationEntry.h"
#include "core/CPAlerts.h"
#include "core/CPException.h"
#include "modules/list/actions/ZEBCompteListActionSupport.h"
#include "modules/statements/ZEBCompteTel.h"

namespace {

constexpr SInt16 kMessages = 353;
constexpr SInt16 kAlreadyAdded = 98;

} // namespace

ZEBInternetAddDataAction::ZEBInternetAddDataAction(ZEBCompteTel& module, bool direct)
    : ZEBCompteTelAction(kZEBTelUndoTexts, 2, kZEBTelUndoTexts, 1, module), mDirect(direct)
{
}

bool ZEBInternetAddDataAction::Do()
{
    if (!mDirect)
        return DoSteps([this] { return Steps(); });
    bool done = false;
    {
        ZEBCompteWholeChange whole(mAccount);
        done = DoSteps([this] { return ZEBStepsAsOneChange(mAccount, [this] { return DirectSteps(); }); }, false);
    }
    // The store's step ends once the account's change is whole: until then a kill finds
    // the lines as the account holds them.
    if (done)
        mModule.EndStep();
    return done;
}

void ZEBInternetAddDataAction::Prepare(const ZEBInternetDataItem& line, Operation& op)
{
    const ZEBCompteInternetPrefs prefs = mModule.GetPrefs();
    mModule.MakeOperationFromLine(line, op);
    UInt16 card = 0;
    if (!mModule.IsCardMode()) {
        op.datePointe = line.date;
        if (prefs.defaultActionPointer)
            op.status = kOpPointe;
    } else if (mModule.IsCardReconciliation()) {
        op.datePointe = mModule.GetCardLineDate();
        op.status = kOpPointe;
        if (mModule.GetCardMode(card))
            op.mode = ResID(card);
    } else {
        if (line.markedAdded) {
            PString message(kMessages, kAlreadyAdded);
            CPReplacePlaceholders(message, line.label);
            CPAlert(message);
        }
        CPDate debit = 0;
        op.datePointe =
            mAccount.GetDeferredDebitDate(line.date, ResID(prefs.encoursMode), false, debit) ? debit : line.date;
        if (mModule.GetCardMode(card))
            op.mode = ResID(card);
    }
}

void ZEBInternetAddDataAction::DealWithLine(const ZEBInternetDataItem& line, const Operation& op)
{
    if (!mModule.IsCardMode()) {
        if (op.status == kOpPointe || mModule.GetPrefs().deleteAfterDater)
            TakeLine(line);
    } else if (mModule.IsCardReconciliation()) {
        SubtractCardDone(op.montant);
        TakeLine(line);
    } else {
        Mode card;
        if (mModule.GetCardModeRecord(card) && !card.releveSepare)
            TakeLine(line);
        else
            MarkLineAdded(line);
    }
}

bool ZEBInternetAddDataAction::LineDealtWith(const ZEBInternetDataItem& line, const Operation& op,
                                             ZEBInternetDataItem& after)
{
    if (!mModule.IsCardMode()) {
        if (!(op.status == kOpPointe || mModule.GetPrefs().deleteAfterDater))
            return false;
        after = TakenLine(line);
        return true;
    }
    Mode card;
    if (mModule.IsCardReconciliation() || (mModule.GetCardModeRecord(card) && !card.releveSepare))
        after = TakenLine(line);
    else
        after = MarkedLine(line);
    return true;
}

bool ZEBInternetAddDataAction::Steps()
{
    if (GetSelectedLines().empty())
        return false;
    std::unique_ptr<ZEBOperationEntry> dialog;
    if (!mDirect) {
        dialog = ZEBOperationEntry::Make(mAccount.GetGroup(), mAccount, false);
        if (!dialog)
            return false;
    }
    bool added = false;
    ZEBOperationAttachments attachments;
    CPArray_T<ZEBTVAMultipleItem> vatLines;
    for (const ZEBInternetDataItem& line : GetSelectedLines()) {
        Operation op;
        Operation::InitForCompte(op, mAccount, false);
        attachments.Clear();
        vatLines.RemoveAll();
        Prepare(line, op);
        bool keepEditing = false, enterSousOperations = false;
        CPResID chosen = 0;
        PString text;
        if (dialog) {
            keepEditing = true;
            if (!dialog->Run(ZEBEntryMode::kNew, 0, op, keepEditing, enterSousOperations, chosen, attachments,
                             kZEBEntryImported, vatLines, text, nullptr))
                return added;
        }
        if (mModule.IsCardMode())
            op.status = mModule.IsCardReconciliation() ? kOpPointe : kOpEngage;
        // The line's fate reaches the store just before the operation reaches the account.
        ZEBInternetDataItem after;
        const bool dealt = LineDealtWith(line, op, after);
        if (dealt)
            ExpectLines({after});
        UInt32 id = 0;
        AddOperation(op, id);
        if (dialog) {
            ZEBCompleteNewOperation(*this, *dialog, id, op, keepEditing, enterSousOperations, chosen, attachments,
                                    vatLines, text);
        } else {
            mAccount.GetOperation(id, op);
            if (PropagateTransfer(id, op, true, false, true, true))
                ModifyOperation(id, op, true);
        }
        added = true;
        ZEBInternetDataItem now;
        const bool dealtNow = LineDealtWith(line, op, now);
        if (dealtNow != dealt || (dealt && (now.taken != after.taken || now.takenInCard != after.takenInCard ||
                                            now.markedAdded != after.markedAdded))) {
            // The operation changed after its entry: the step tells what the lines become.
            const std::vector<std::string> witness = mModule.GetStepWitness();
            if (!witness.empty())
                mModule.BeginStep({dealtNow ? now : line}, witness);
        }
        DealWithLine(line, op);
        mModule.EndStep();
    }
    return added;
}

bool ZEBInternetAddDataAction::DirectSteps()
{
    const std::vector<ZEBInternetDataItem>& lines = GetSelectedLines();
    if (lines.empty())
        return false;
    std::vector<Operation> ops(lines.size());
    std::vector<ZEBInternetDataItem> afters;
    std::vector<int> expected(lines.size(), -1);   // each line's place in afters
    for (size_t i = 0; i < lines.size(); ++i) {
        Operation::InitForCompte(ops[i], mAccount, false);
        Prepare(lines[i], ops[i]);
        if (mModule.IsCardMode())
            ops[i].status = mModule.IsCardReconciliation() ? kOpPointe : kOpEngage;
        ZEBInternetDataItem after;
        if (LineDealtWith(lines[i], ops[i], after)) {
            expected[i] = int(afters.size());
            afters.push_back(after);
        }
    }
    // The lines' fates, with the witness of the first addition: the change goes whole, so
    // the first operation is in the account after a kill exactly when all are.
    const std::vector<std::string> witness = mModule.AdditionWitness(ops.front());
    if (!afters.empty() && !mModule.BeginStep(afters, witness)) {
        // The lines' file refused (a full disk): nothing is added, and the user is told.
        if (const SInt16 error = mModule.LastStoreWriteError())
            throw CPException(error);
        return false;
    }
    struct Held {
        ZEBInternetAddDataAction& action;
        ~Held() { action.HoldStoreWrites(false); }
    } held{*this};
    HoldStoreWrites(true);
    std::vector<ZEBInternetDataItem> finals;
    bool changed = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        Operation& op = ops[i];
        UInt32 id = 0;
        AddOperation(op, id);
        mAccount.GetOperation(id, op);
        if (PropagateTransfer(id, op, true, false, true, true))
            ModifyOperation(id, op, true);
        ZEBInternetDataItem now;
        const bool dealt = LineDealtWith(lines[i], op, now);
        if (dealt)
            finals.push_back(now);
        const ZEBInternetDataItem* was = expected[i] >= 0 ? &afters[size_t(expected[i])] : nullptr;
        changed = changed || dealt != (was != nullptr) ||
                  (was && (now.taken != was->taken || now.takenInCard != was->takenInCard ||
                           now.markedAdded != was->markedAdded));
        DealWithLine(lines[i], op);
    }
    // An operation changed after its entry: the step tells what the lines became.
    if (changed && !finals.empty())
        mModule.BeginStep(finals, witness);
    return true;
}
