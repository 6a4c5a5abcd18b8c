#include "account/ZEBCompteTransfers.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "account/ZEBCompte.h"
#include "account/ZEBCompteDialogs.h"
#include "account/ZEBCompteGroup.h"
#include "account/ZEBCompteSetsAdapter.h"
#include "account/ZEBContainer.h"
#include "account/actions/ZEBCompteTransferChange.h"
#include "core/CPAlerts.h"
#include "core/CPException.h"
#include "core/files/CPFileOperations.h"
#include "core/streams/CPHandleStream.h"
#include "core/CPMemory.h"
#include "core/streams/CPPtrStream.h"
#include "core/streams/CPTabCrStream.h"
#include "records/descriptors/ZEBOpDataStructure.h"
#include "storage/CMacFileStream.h"
#include "storage/MacResourceStorage.h"

namespace {

constexpr OSType kEventsType = 'VRMT';

DeviseCode ReferenceCurrency(ZEBCompte& account)
{
    ZEBCompteGroup* group = account.GetGroup();
    return group ? group->GetReferenceCurrency() : 0;
}

// The account's currency, 0 read as the reference currency.
DeviseCode CurrencyOf(ZEBCompte& account)
{
    const DeviseCode code = account.GetCurrency();
    return code != 0 ? code : ReferenceCurrency(account);
}

double Convert(ZEBCompte& account, DeviseCode from, DeviseCode to, double amount)
{
    if (from == to || from == 0 || to == 0)
        return amount;
    ZEBCompteGroup* group = account.GetGroup();
    if (!group)
        return amount;
    return group->ConvertFromReferenceCurrency(to, group->ConvertToReferenceCurrency(from, amount));
}

void CopyLabel(const unsigned char* from, unsigned char* to)
{
    const UInt8 length = std::min<UInt8>(from[0], 99);
    to[0] = length;
    std::memcpy(to + 1, from + 1, length);
}

PString Message(SInt16 index, ConstStr255Param label, ConstStr255Param name)
{
    PString text(353, index);
    CPReplacePlaceholders(text, label, name);
    return text;
}

PString LabelOf(const Operation& op) { return PString(op.libelle); }

PString DestinationName(const ZEBTransferDestination& dest)
{
    if (dest.account) {
        Str255 name;
        dest.account->GetName(name);
        return PString(name);
    }
    return dest.name;
}

bool UsesKey(ZEBCompte& account, SInt32 key)
{
    Operation op;
    UInt32 id = 0;
    for (bool more = account.FirstOperation(op, id); more; more = account.NextOperation(op, id))
        if (op.virementKey == key || op.virementTargetKey == key)
            return true;
    return false;
}

// One line of the descriptor's columns; columns the descriptor lacks are empty.
void WriteLine(const ZEBOpFieldsStructure& layout, const void* record, CPTabCrStream& out)
{
    const SInt16 count = ZEBOpFieldsStructure::kFieldCount;
    for (SInt16 n = 1; n <= count; ++n) {
        OSType id = 0, type = 0;
        SInt32 offset = 0;
        UInt32 size = 0;
        layout.FieldInfo(n, id, type, offset, size);
        Str255 text;
        text[0] = 0;
        if (id != 0)
            layout.FieldToText(record, n, text, false);
        out.WriteField(text, n == count);
    }
}

// Reads the fields of one line into the record; an empty field leaves the field as it
// was. With report, a refused value is shown. False at the end of the text.
bool ReadLine(const ZEBOpFieldsStructure& layout, void* record, CPTabCrStream& in, bool report)
{
    if (in.GetPosition() >= in.GetLength())
        return false;
    bool endOfLine = false;
    for (SInt16 n = 1; !endOfLine; ++n) {
        Str255 text;
        text[0] = 0;
        const bool endOfStream = in.ReadField(text, endOfLine);
        if (n <= ZEBOpFieldsStructure::kFieldCount && text[0] != 0) {
            try {
                layout.TextToField(record, n, text);
            } catch (...) {
                if (report) {
                    Str255 column;
                    column[0] = 0;
                    layout.FieldName(n, column);
                    PString message(258, 7);
                    CPReplacePlaceholders(message, text, column);
                    CPAlert(message);
                }
            }
        }
        if (endOfStream)
            break;
    }
    return true;
}

} // namespace

// --- Destination ------------------------------------------------------------------------

bool ZEBFindTransferDestination(ZEBCompte& account, ResID destId, bool interactive, bool mayOpen,
                                ZEBTransferDestination& out)
{
    out = ZEBTransferDestination();
    ZEBCompteTargetsSet* targets = account.GetTargets();
    if (destId == 0 || !targets || !targets->Exists(destId))
        return false;
    CompteTarget target;
    if (!targets->SafeRead(destId, &target, sizeof target))
        return false;
    out.destId = destId;
    Str255 name;
    name[0] = 0;
    targets->GetName(destId, name);
    out.name = name;
    if (!account.ResolveTransferTarget(target, name, out.file, interactive))
        return false;
    // Only an account file is ever opened or written to.
    if (CPGetFileContentType(out.file) != 'CPT3')
        return false;
    ZEBContainer* container = account.GetContainer();
    ZEBCompte* open = nullptr;
    if (container && container->FindOpenAccountByFile(out.file, open) && open)
        out.account = open;
    else if (container && mayOpen && container->OpenAccountFile(out.file, open) && open)
        out.account = open;
    if (out.account == &account)
        return false;
    return true;
}

// --- Keys -------------------------------------------------------------------------------

SInt32 ZEBNewTransferKey(ZEBCompte& account, ZEBCompte* other)
{
    static std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<SInt32> keys(1, 0x7FFFFFFF);
    for (;;) {
        const SInt32 key = keys(generator);
        if (!UsesKey(account, key) && !(other && UsesKey(*other, key)))
            return key;
    }
}

bool ZEBFindOperationByTransferKey(ZEBCompte& account, SInt32 key, UInt32& outId, Operation& out)
{
    if (key == 0)
        return false;
    Operation op;
    UInt32 id = 0;
    for (bool more = account.FirstOperation(op, id); more; more = account.NextOperation(op, id)) {
        if (op.virementTargetKey == key) {
            out = op;
            outId = id;
            return true;
        }
    }
    return false;
}

// --- Counterparts -----------------------------------------------------------------------

void ZEBCopyOperationFromCurrency(ZEBCompte& account, const Operation& from, Operation& out, DeviseCode currency)
{
    const DeviseCode a = currency != 0 ? currency : ReferenceCurrency(account);
    const DeviseCode b = CurrencyOf(account);
    CopyLabel(from.libelle, out.libelle);
    if (from.deviseOrigine != 0 && from.deviseOrigine != b) {
        out.deviseOrigine = from.deviseOrigine;
        out.montantOrigine = from.montantOrigine;
    } else if (from.deviseOrigine == 0 && a != 0 && a != b) {
        out.deviseOrigine = a;
        out.montantOrigine = from.montant;
    } else {
        out.deviseOrigine = 0;
        out.montantOrigine = 0;
    }
    out.montant = Convert(account, a, b, from.montant);
    out.montantTva = Convert(account, a, b, from.montantTva);
    out.date = from.date;
    out.fictive = from.fictive;
    out.mode = from.mode;
    out.categorie = from.categorie;
    out.affectation = from.affectation;
    out.mois = from.mois;
    out.datePointe = from.datePointe;
    if (account.GetAccountType() == kCompteCaisse)
        out.status = from.status == kOpPrevu ? kOpPrevu : kOpPointe;
    else
        out.status = from.status == kOpPointe ? kOpEngage : from.status;
    out.isATitre = false;
    out.automatique = 0;
    out.tva = 0;
    out.tiers = 0;
    out.noPiece[0] = 0;
    out.facture = 0;
}

namespace {

// A sub-operation with the label, amounts and classing of an operation or a sub-operation,
// the amounts turned from currency (the reference one when 0) into the account's.
template <class Line>
void CopyAsSousOp(ZEBCompte& account, const Line& from, SousOperation& out, DeviseCode currency)
{
    const DeviseCode a = currency != 0 ? currency : ReferenceCurrency(account);
    const DeviseCode b = CurrencyOf(account);
    CopyLabel(from.libelle, out.libelle);
    out.montantOrigine = from.montant;
    out.deviseOrigine = a;
    out.montant = Convert(account, a, b, from.montant);
    out.montantTva = Convert(account, a, b, from.montantTva);
    out.categorie = from.categorie;
    out.affectation = from.affectation;
    out.mois = from.mois;
    out.tva = 0;
    out.tiers = 0;
}

} // namespace

void ZEBCopySousOpFromCurrency(ZEBCompte& account, const SousOperation& from, SousOperation& out,
                               DeviseCode currency)
{
    CopyAsSousOp(account, from, out, currency);
}

void ZEBMakeSousOpFromOperation(ZEBCompte& account, const Operation& line, SousOperation& out,
                                DeviseCode currency)
{
    CopyAsSousOp(account, line, out, currency);
    if (out.deviseOrigine == CurrencyOf(account)) {
        out.deviseOrigine = 0;
        out.montantOrigine = 0;
    }
}

namespace {

void CounterpartFields(ZEBCompte& destination, ZEBCompte& source, const Operation& from, Operation& out,
                       bool negate)
{
    ZEBCopyOperationFromCurrency(destination, from, out, CurrencyOf(source));
    if (negate) {
        out.montant = -out.montant;
        out.montantTva = -out.montantTva;
        out.montantOrigine = -out.montantOrigine;
    }
    out.mode = source.CopyModeToAccount(from.mode, &destination, true);
    out.categorie = source.CopyCategorieToAccount(from.categorie, &destination, true);
    out.affectation = source.CopyAffectationToAccount(from.affectation, &destination, true);
    out.tva = 0;
    out.tiers = 0;
}

} // namespace

bool ZEBMakeTransferCounterpart(ZEBCompte& destination, ZEBCompte& source, const Operation& from, Operation& out,
                                bool negate)
{
    CounterpartFields(destination, source, from, out, negate);
    return true;
}

bool ZEBUpdateTransferCounterpart(ZEBCompte& destination, ZEBCompte& source, const Operation& from,
                                  Operation& inOut, bool negate)
{
    const OpStatus former = inOut.status;
    CounterpartFields(destination, source, from, inOut, negate);
    if (former == kOpPointe && from.status != kOpPointe)
        inOut.status = kOpPointe;
    else if (from.status == kOpPointe && former != kOpPointe)
        inOut.status = former;
    return true;
}

bool ZEBMakeTransferCounterpartSousOp(ZEBCompte& destination, ZEBCompte& source, const SousOperation& from,
                                      SousOperation& out, bool negate)
{
    out = from;
    ZEBCopySousOpFromCurrency(destination, from, out, CurrencyOf(source));
    if (negate) {
        out.montant = -out.montant;
        out.montantTva = -out.montantTva;
    }
    out.categorie = source.CopyCategorieToAccount(from.categorie, &destination, true);
    out.affectation = source.CopyAffectationToAccount(from.affectation, &destination, true);
    return true;
}

// --- Propagation ------------------------------------------------------------------------

namespace {

// Both ends of an operation's transfer: its destination, the texts its questions name
// and, when the destination account is open and the operation has a key, the
// counterpart there.
struct TransferEnds {
    ZEBTransferDestination dest;
    PString label;
    PString name;
    bool found = false;
    UInt32 counterpartId = 0;
    Operation counterpart;
};

bool FindTransferEnds(ZEBCompte& account, const Operation& op, bool ask, bool mayOpen, TransferEnds& out)
{
    if (!ZEBFindTransferDestination(account, op.virementId, ask, mayOpen, out.dest))
        return false;
    out.label = LabelOf(op);
    out.name = DestinationName(out.dest);
    out.found = out.dest.account && op.virementKey != 0 &&
                ZEBFindOperationByTransferKey(*out.dest.account, op.virementKey, out.counterpartId, out.counterpart);
    return true;
}

// The changes of the counterpart in the open destination: straight to its store, or,
// for an action, through the journal of that change, which the action keeps with its
// own (and which is told when the changes are made).
class CounterpartChanges {
public:
    CounterpartChanges(ZEBCompte& account, const TransferEnds& ends, SInt32 key, SInt16 question, bool ask,
                       bool mayOpen, ZEBCompteAction* action)
        : mDestination(*ends.dest.account)
    {
        // Inside a whole change of the account, the counterpart's writes are part of it.
        account.JoinWholeChange(mDestination);
        if (action) {
            mChange = new ZEBCompteTransferChange(account, mDestination, ends.dest.file, key, question, ends.label,
                                                  ends.name, ask, mayOpen);
            action->AddExtra(mChange);
        }
    }
    void Add(Operation& op, UInt32& outId)
    {
        if (mChange)
            mChange->GetJournal().AddOperation(op, outId);
        else
            mDestination.AddOperation(op, outId);
    }
    void AddSous(UInt32 id, SousOperation& sop, UInt32& outId)
    {
        if (mChange)
            mChange->GetJournal().AddSousOperation(id, sop, outId, true);
        else
            mDestination.AddSousOperation(id, sop, outId);
    }
    void Modify(UInt32 id, Operation& op)
    {
        if (mChange)
            mChange->GetJournal().ModifyOperation(id, op, false);
        else
            mDestination.ModifyOperation(id, op);
    }
    void Delete(UInt32 id)
    {
        if (mChange)
            mChange->GetJournal().DeleteOperation(id);
        else
            mDestination.DeleteOperation(id);
    }
    void Made()
    {
        if (mChange)
            mChange->Settle();
    }

private:
    ZEBCompte& mDestination;
    ZEBCompteTransferChange* mChange = nullptr;   // owned by the action
};

// An event left in the closed destination's file, kept by the action when there is one.
void PostEvent(ZEBCompte& account, const TransferEnds& ends, char letter, const Operation& op, bool negate,
               SInt16 question, bool ask, ZEBCompteAction* action)
{
    const ResID eventId = ZEBPostTransferEvent(account, ends.dest.file, letter, op, negate);
    if (action)
        action->AddExtra(new ZEBCompteTransferEventChange(account, ends.dest.file, eventId, question, ends.label,
                                                          ends.name, ask));
}

bool Propagate(ZEBCompte& account, Operation& op, bool negate, bool convert, bool ask, bool mayOpen,
               ZEBCompteAction* action)
{
    if (op.virementId == 0)
        return false;
    TransferEnds ends;
    if (!FindTransferEnds(account, op, ask, mayOpen, ends))
        return false;
    const ZEBTransferDestination& dest = ends.dest;
    const PString& label = ends.label;
    const PString& name = ends.name;
    if (ZEBCompte* other = dest.account) {
        const UInt32 counterpartId = ends.counterpartId;
        Operation& counterpart = ends.counterpart;
        if (ends.found) {
            if (convert) {
                if (counterpart.status != kOpPrevu)
                    return false;
                if (ask && !CPConfirm(Message(34, label, name)))
                    return false;
                counterpart.status = kOpEngage;
                CounterpartChanges changes(account, ends, op.virementKey, 34, ask, mayOpen, action);
                changes.Modify(counterpartId, counterpart);
                changes.Made();
                return false;
            }
            if (ask && !CPAskYesNo(Message(32, label, name)))
                return false;
            if (ZEBUpdateTransferCounterpart(*other, account, op, counterpart, negate)) {
                CounterpartChanges changes(account, ends, op.virementKey, 32, ask, mayOpen, action);
                changes.Modify(counterpartId, counterpart);
                changes.Made();
            }
            return false;
        }
        if (ask && !CPConfirm(Message(31, label, name)))
            return false;
        Operation made;
        Operation::Init(made);
        ZEBMakeTransferCounterpart(*other, account, op, made, negate);
        if (op.virementKey == 0)
            op.virementKey = ZEBNewTransferKey(account, other);
        made.virementTargetKey = op.virementKey;
        const DeviseCode currency = CurrencyOf(*other);
        if (made.deviseOrigine == currency) {
            made.deviseOrigine = 0;
            made.montantOrigine = 0;
        }
        ZEBCompteChangesGuard bracket(*other);
        CounterpartChanges changes(account, ends, op.virementKey, 31, ask, mayOpen, action);
        UInt32 madeId = 0;
        changes.Add(made, madeId);
        SousOperation sop;
        UInt32 sousId = 0;
        for (bool more = account.FirstSousOperationOf(op, sop, sousId); more;
             more = account.NextSousOperationOf(op, sop, sousId)) {
            SousOperation twin;
            SousOperation::InitFromOperation(twin, made);
            ZEBMakeTransferCounterpartSousOp(*other, account, sop, twin, negate);
            twin.operation = UInt16(made.header.dataID);
            if (twin.deviseOrigine == currency) {
                twin.deviseOrigine = 0;
                twin.montantOrigine = 0;
            }
            UInt32 twinId = 0;
            changes.AddSous(madeId, twin, twinId);
        }
        changes.Made();
        return true;
    }
    if (op.virementKey != 0) {
        const SInt16 question = convert ? 38 : 36;
        if (ask && !CPAskYesNo(Message(question, label, name)))
            return false;
        PostEvent(account, ends, convert ? 'C' : 'M', op, negate, question, ask, action);
        return false;
    }
    if (ask && !CPAskYesNo(Message(35, label, name)))
        return false;
    op.virementKey = ZEBNewTransferKey(account, nullptr);
    PostEvent(account, ends, 'A', op, negate, 35, ask, action);
    return true;
}

} // namespace

bool ZEBPropagateTransfer(ZEBCompte& account, UInt32, Operation& op, bool negate, bool convert, bool ask,
                          bool mayOpen, ZEBCompteAction* action)
{
    const VirementKey formerKey = op.virementKey;
    bool changed = false;
    try {
        changed = Propagate(account, op, negate, convert, ask, mayOpen, action);
    } catch (...) {
        op.virementKey = formerKey;
        throw;
    }
    if (!changed)
        op.virementKey = formerKey;
    return changed;
}

bool ZEBDeleteTransferCounterpart(ZEBCompte& account, const Operation& op, bool ask, bool mayOpen,
                                  ZEBCompteAction* action)
{
    if (op.virementId == 0 || op.virementKey == 0)
        return false;
    TransferEnds ends;
    if (!FindTransferEnds(account, op, ask, mayOpen, ends))
        return false;
    if (ends.dest.account) {
        if (!ends.found || ends.counterpart.status == kOpPointe)
            return false;
        if (ask && !CPAskYesNo(Message(33, ends.label, ends.name)))
            return false;
        ZEBCompteChangesGuard bracket(*ends.dest.account);
        CounterpartChanges changes(account, ends, op.virementKey, 33, ask, mayOpen, action);
        changes.Delete(ends.counterpartId);
        changes.Made();
        return true;
    }
    if (ask && !CPAskYesNo(Message(37, ends.label, ends.name)))
        return false;
    PostEvent(account, ends, 'D', op, false, 37, ask, action);
    return true;
}

void ZEBDeleteTransferCounterpartIfOpen(ZEBCompte& account, const Operation& op, bool ask)
{
    if (op.virementId == 0 || op.virementKey == 0)
        return;
    TransferEnds ends;
    if (!FindTransferEnds(account, op, false, false, ends))
        return;
    if (ZEBCompte* other = ends.dest.account) {
        // A reconciled counterpart stays, as with a direct deletion.
        if (!ends.found || ends.counterpart.status == kOpPointe)
            return;
        if (ask && !CPConfirm(Message(33, ends.label, ends.name)))
            return;
        other->DeleteOperation(ends.counterpartId);
        return;
    }
    if (ask && !CPAskYesNo(Message(37, ends.label, ends.name)))
        return;
    ZEBPostTransferEvent(account, ends.dest.file, 'D', op, false);
}

// --- Event text -------------------------------------------------------------------------

bool ZEBWriteTransferEventData(ZEBCompte& account, const Operation& op, bool negate, CPStream& stream)
{
    ZEBCompteSetsAdapter sets(account);
    ZEBOpDataStructure opLayout(sets);
    ZEBSousOpDataStructure sousLayout(sets);
    CPTabCrStream out(stream, true);
    const DeviseCode currency = CurrencyOf(account);
    const DeviseCode reference = ReferenceCurrency(account);
    const double sign = negate ? -1 : 1;
    Operation line = op;
    line.montant = sign * Convert(account, currency, reference, op.montant);
    line.montantTva = sign * Convert(account, currency, reference, op.montantTva);
    WriteLine(opLayout, &line, out);
    SousOperation sop;
    UInt32 sousId = 0;
    for (bool more = account.FirstSousOperationOf(op, sop, sousId); more;
         more = account.NextSousOperationOf(op, sop, sousId)) {
        SousOperation sousLine = sop;
        sousLine.montant = sign * Convert(account, currency, reference, sop.montant);
        sousLine.montantTva = sign * Convert(account, currency, reference, sop.montantTva);
        WriteLine(sousLayout, &sousLine, out);
    }
    return true;
}

namespace {

// The first line as written (raw) and taken into op.
bool ReadOperationText(ZEBCompte& account, CPStream& stream, Operation& op, Operation& raw)
{
    ZEBCompteSetsAdapter sets(account);
    ZEBOpDataStructure layout(sets);
    CPTabCrStream in(stream, true);
    Operation::InitForCompte(raw, account, false);
    if (!ReadLine(layout, &raw, in, false))
        return false;
    ZEBCopyOperationFromCurrency(account, raw, op, ReferenceCurrency(account));
    return true;
}

} // namespace

bool ZEBReadOperationText(ZEBCompte& account, CPStream& stream, Operation& op)
{
    Operation raw;
    return ReadOperationText(account, stream, op, raw);
}

ResID ZEBPostTransferEvent(ZEBCompte& account, const CPFileSpec& destination, char letter, const Operation& op,
                           bool negate)
{
    if (CPGetFileContentType(destination) != 'CPT3')
        throw CPException(1, PString::FromUTF8("Ce fichier n'est pas un compte"));
    CPHandleStream text;
    ZEBWriteTransferEventData(account, op, negate, text);
    ZEBTransferEventRecord record;
    const UInt32 size = text.GetLength();
    record.data.resize(size);
    if (size)
        std::memcpy(record.data.data(), *text.GetHandle(), size);
    record.name = PString(static_cast<unsigned char>(letter));
    record.name += CPIntToString(op.virementKey);
    return ZEBAddTransferEventRecord(account, destination, record);
}

namespace {

// The events set of the destination when it is open, else none.
CPResourceSet* OpenEvents(ZEBCompte& account, const CPFileSpec& destination)
{
    ZEBContainer* container = account.GetContainer();
    ZEBCompte* open = nullptr;
    if (container && container->FindOpenAccountByFile(destination, open) && open)
        return open->GetEvents();
    return nullptr;
}

// The events of the closed destination's file, for the time of f(storage, key).
template <class F>
auto WithFileEvents(const CPFileSpec& destination, F&& f)
{
    CMacFileStream file(destination);
    MacResourceStorage storage(file.OpenResourceFork(kCPReadWritePermission));
    const CPResTypeKey key = storage.OpenType(kEventsType);
    struct Close {
        MacResourceStorage& storage;
        CPResTypeKey key;
        ~Close() { storage.CloseType(key); }
    } close{storage, key};
    return f(storage, key);
}

} // namespace

ResID ZEBAddTransferEventRecord(ZEBCompte& account, const CPFileSpec& destination, ZEBTransferEventRecord& record)
{
    std::vector<unsigned char> bytes(record.data);
    bytes.resize(std::max<size_t>(bytes.size(), 1));
    const SInt32 size = SInt32(record.data.size());
    if (CPResourceSet* events = OpenEvents(account, destination)) {
        record.id = events->UniqueID();
        account.NoteWholeChangeEvent(destination, record.id, record.name);
        Str255 name;
        record.name.CopyTo(name);
        events->Add(record.id, name, bytes.data(), size, nullptr);
        return record.id;
    }
    return record.id = WithFileEvents(destination, [&](MacResourceStorage& storage, CPResTypeKey key) {
        CPDataEncoding context;
        storage.GetFormat(context);
        const ResID id = storage.UniqueID(key);
        // Named in the source's change before it is in the file.
        account.NoteWholeChangeEvent(destination, id, record.name);
        storage.Add(key, id, context, record.name, bytes.data(), UInt32(size), nullptr);
        return id;
    });
}

bool ZEBReadTransferEventRecord(ZEBCompte& account, const CPFileSpec& destination, ResID id,
                                ZEBTransferEventRecord& out)
{
    out.id = id;
    Str255 name;
    name[0] = 0;
    if (CPResourceSet* events = OpenEvents(account, destination)) {
        if (!events->Exists(id))
            return false;
        events->GetName(id, name);
        out.name = name;
        out.data.assign(events->GetSize(id) + 1, 0);
        out.data.resize(out.data.size() - 1);
        if (!out.data.empty())
            events->Read(id, out.data.data(), SInt32(out.data.size()));
        return true;
    }
    if (CPGetFileContentType(destination) != 'CPT3')
        return false;
    return WithFileEvents(destination, [&](MacResourceStorage& storage, CPResTypeKey key) {
        if (!storage.Exists(key, id))
            return false;
        storage.GetName(key, id, name);
        out.name = name;
        out.data.assign(storage.Size(key, id) + 1, 0);
        CPDataEncoding context;
        const UInt32 size = storage.Read(key, id, context, out.data.data(), UInt32(out.data.size()));
        out.data.resize(std::min<size_t>(size, out.data.size() - 1));
        return true;
    });
}

void ZEBRemoveTransferEventRecord(ZEBCompte& account, const CPFileSpec& destination, ResID id)
{
    if (CPResourceSet* events = OpenEvents(account, destination)) {
        if (events->Exists(id))
            events->Remove(id);
        return;
    }
    WithFileEvents(destination, [&](MacResourceStorage& storage, CPResTypeKey key) {
        if (storage.Exists(key, id))
            storage.Remove(key, id);
        return true;
    });
}

// --- Pending events ---------------------------------------------------------------------

namespace {

SInt16 SubkindOf(unsigned char letter)
{
    switch (letter) {
    case 'A': return kZEBTransferEventCreate;
    case 'M': return kZEBTransferEventModify;
    case 'C': return kZEBTransferEventCommit;
    case 'D': return kZEBTransferEventDelete;
    default: return 0;
    }
}

bool EventRecord(CPResourceSet& events, ResID eventId, SInt16& subkind, SInt32& key, std::vector<unsigned char>& data)
{
    Str255 name;
    name[0] = 0;
    events.GetName(eventId, name);
    if (name[0] == 0)
        return false;
    subkind = SubkindOf(name[1]);
    PString digits(name, 2, SInt16(name[0] - 1));
    key = CPStringToInt(digits);
    const UInt32 size = events.GetSize(eventId);
    data.assign(std::max<UInt32>(size, 1), 0);
    data.resize(size);
    if (size)
        events.Read(eventId, data.data(), SInt32(size));
    return subkind != 0;
}

} // namespace

bool ZEBReadTransferEvent(ZEBCompte& account, ResID eventId, SInt16& outSubkind, SInt32& outKey, Operation& out)
{
    CPResourceSet* events = account.GetEvents();
    std::vector<unsigned char> data;
    if (!events || !events->Exists(eventId) || !EventRecord(*events, eventId, outSubkind, outKey, data))
        return false;
    Operation::InitForCompte(out, account, false);
    CPPtrStream stream(data.data(), UInt32(data.size()));
    return ZEBReadOperationText(account, stream, out);
}

void ZEBApplyTransferEvent(ZEBCompte& account, ResID eventId)
{
    CPResourceSet* events = account.GetEvents();
    if (!events || !events->Exists(eventId))
        return;
    SInt16 subkind = 0;
    SInt32 key = 0;
    std::vector<unsigned char> data;
    const bool known = EventRecord(*events, eventId, subkind, key, data);
    if (known) {
        ZEBCompteChangesGuard changes(account);
        CPPtrStream stream(data.data(), UInt32(data.size()));
        UInt32 id = 0;
        Operation op;
        switch (subkind) {
        case kZEBTransferEventCreate: {
            Operation::InitForCompte(op, account, false);
            if (!ZEBReadOperationText(account, stream, op))
                break;
            op.virementTargetKey = key;
            account.AddOperation(op, id);
            ZEBCompteSetsAdapter sets(account);
            ZEBOpDataStructure layout(sets);
            CPTabCrStream in(stream, true);
            Operation line = op;
            while (ReadLine(layout, &line, in, true)) {
                SousOperation sop;
                SousOperation::InitFromOperation(sop, op);
                ZEBMakeSousOpFromOperation(account, line, sop, ReferenceCurrency(account));
                UInt32 sousId = 0;
                account.AddSousOperation(id, sop, sousId);
            }
            break;
        }
        case kZEBTransferEventModify: {
            Operation raw;
            if (!ZEBFindOperationByTransferKey(account, key, id, op))
                break;
            const OpStatus former = op.status;
            if (ReadOperationText(account, stream, op, raw)) {
                // The status follows as for a direct update: a reconciliation made
                // here is kept.
                if (former == kOpPointe && raw.status != kOpPointe)
                    op.status = kOpPointe;
                else if (raw.status == kOpPointe && former != kOpPointe)
                    op.status = former;
                account.ModifyOperation(id, op);
                if (ZEBPropagateTransfer(account, id, op, true, false, true, true))
                    account.ModifyOperation(id, op);
            }
            break;
        }
        case kZEBTransferEventCommit:
            if (ZEBFindOperationByTransferKey(account, key, id, op) && op.status == kOpPrevu) {
                op.status = kOpEngage;
                account.ModifyOperation(id, op);
                if (ZEBPropagateTransfer(account, id, op, true, true, true, true))
                    account.ModifyOperation(id, op);
            }
            break;
        case kZEBTransferEventDelete:
            // A reconciled counterpart stays, as with a direct deletion.
            if (ZEBFindOperationByTransferKey(account, key, id, op) && op.status != kOpPointe) {
                account.DeleteOperation(id);
                ZEBDeleteTransferCounterpartIfOpen(account, op, true);
            }
            break;
        default:
            break;
        }
    }
    if (events->Exists(eventId))
        events->Remove(eventId);
}

// --- Linked automatic operations --------------------------------------------------------

namespace {

// What the destination's own automatic operations give an operation of that status;
// NaN when the amount cannot be worked out (its formula fails), so nothing is rewritten.
double GeneratedAutoAmount(ZEBCompte& destination, ResID autoId, const OperationAuto& record, OpStatus status)
{
    Operation op;
    Operation::InitForCompte(op, destination, false);
    if (!destination.MakeOperationFromAuto(record, autoId, op, status, false))
        return std::numeric_limits<double>::quiet_NaN();
    return op.montant;
}

ZEBLinkedAutoAmount gLinkedAutoAmount = GeneratedAutoAmount;

PString LinkedMessage(const char* text, ConstStr255Param name, ConstStr255Param account)
{
    PString message = PString::FromUTF8(text);
    CPReplacePlaceholders(message, name, account);
    return message;
}

void CopySchedule(const OperationAuto& from, OperationAuto& out)
{
    out.periode = from.periode;
    out.periodeUnit = from.periodeUnit;
    out.monthFilter = from.monthFilter;
    out.hasDateLimit = from.hasDateLimit;
    out.dateLimit = from.dateLimit;
    out.hasNbrLimit = from.hasNbrLimit;
    out.numberLimit = from.numberLimit;
    out.number = from.number;
    out.createBefore = from.createBefore;
    out.before = from.before;
    out.beforeUnit = from.beforeUnit;
    out.mois = from.mois;
    out.fictive = from.fictive;
    std::memcpy(out.montant, from.montant, sizeof out.montant);
    out.debCred = from.debCred != 1 ? 1 : 0;
}

} // namespace

void ZEBSetLinkedAutoAmount(ZEBLinkedAutoAmount function)
{
    gLinkedAutoAmount = function ? function : GeneratedAutoAmount;
}

void ZEBMakeLinkedAutoOperation(ZEBCompte& destination, ZEBCompte& source, const OperationAuto& from,
                                OperationAuto& out)
{
    out.next = from.next;
    out.nextDay = from.nextDay;
    CopySchedule(from, out);
    std::memcpy(out.libelle, from.libelle, sizeof out.libelle);
    out.mode = source.CopyModeToAccount(from.mode, &destination, true);
    out.categorie = source.CopyCategorieToAccount(from.categorie, &destination, true);
    out.affectation = source.CopyAffectationToAccount(from.affectation, &destination, true);
    out.tva = 0;
    out.tiers = 0;
}

void ZEBUpdateLinkedAutoFields(ZEBCompte& destination, ZEBCompte& source, const OperationAuto& former,
                               const OperationAuto& now, OperationAuto& linked)
{
    if (now.nextDay != former.nextDay || !CPSameDate(now.next, former.next, false)) {
        linked.next = now.next;
        linked.nextDay = now.nextDay;
    }
    CopySchedule(now, linked);
    if (PString(linked.libelle) == PString(former.libelle))
        std::memcpy(linked.libelle, now.libelle, sizeof linked.libelle);
    // Each reference follows only while the linked record still holds the former one.
    if (linked.mode == source.CopyModeToAccount(former.mode, &destination, false))
        linked.mode = source.CopyModeToAccount(now.mode, &destination, true);
    if (linked.categorie == source.CopyCategorieToAccount(former.categorie, &destination, false))
        linked.categorie = source.CopyCategorieToAccount(now.categorie, &destination, true);
    if (linked.affectation == source.CopyAffectationToAccount(former.affectation, &destination, false))
        linked.affectation = source.CopyAffectationToAccount(now.affectation, &destination, true);
    linked.tva = 0;
    linked.tiers = 0;
}

bool ZEBUpdateLinkedAutoOperation(ZEBCompte& account, ConstStr255Param name, const OperationAuto* former,
                                  OperationAuto& now, bool ask, bool mayOpen)
{
    if (now.virement == 0)
        return false;
    ZEBTransferDestination dest;
    if (!ZEBFindTransferDestination(account, now.virement, ask, mayOpen, dest) || !dest.account)
        return false;
    ZEBCompte& other = *dest.account;
    auto* autos = other.GetOpAutos();
    if (!autos)
        return false;
    const PString otherName = DestinationName(dest);
    if (now.virementDestID != 0 && autos->Exists(now.virementDestID)) {
        if (!former)
            return false;
        if (ask && !CPAskYesNo(LinkedMessage("Mettre à jour l'opération automatique “^1” dans le compte ^2 ?", name,
                                             otherName)))
            return false;
        const ResID linkedId = now.virementDestID;
        OperationAuto linked;
        autos->Read(linkedId, &linked, sizeof linked);
        ZEBUpdateLinkedAutoFields(other, account, *former, now, linked);
        autos->Write(linkedId, &linked, sizeof linked);
        const bool amountChanged = former->debCred != now.debCred || PString(former->montant) != PString(now.montant);
        if (amountChanged && gLinkedAutoAmount) {
            std::vector<std::pair<UInt32, Operation>> generated;
            Operation op;
            UInt32 id = 0;
            for (bool more = other.FirstOperation(op, id); more; more = other.NextOperation(op, id))
                if (op.automatique == linkedId && op.status != kOpPointe && op.date >= now.next)
                    generated.emplace_back(id, op);
            if (!generated.empty()
                && CPAskYesNo(PString::FromUTF8(
                    "Mettre à jour le montant des opérations générées dans le compte de destination ?"))) {
                ZEBCompteChangesGuard changes(other);
                for (auto& [opId, each] : generated) {
                    const double amount = gLinkedAutoAmount(other, linkedId, linked, each.status);
                    if (std::isnan(amount))
                        continue;  // the formula failed and said so: the operation keeps its amount
                    each.montant = amount;
                    other.ModifyOperation(opId, each);
                }
            }
        }
        return true;
    }
    if (ask && !CPAskYesNo(LinkedMessage("Créer l'opération automatique “^1” dans le compte ^2 ?", name, otherName)))
        return false;
    OperationAuto linked;
    OperationAuto::Init(linked, 0);
    ZEBMakeLinkedAutoOperation(other, account, now, linked);
    const ResID linkedId = autos->UniqueID();
    PString recordName(name);
    autos->Add(linkedId, recordName, &linked, sizeof linked, nullptr);
    now.virementDestID = linkedId;
    return true;
}

bool ZEBDeleteLinkedAutoOperation(ZEBCompte& account, ConstStr255Param name, ResID destId, ResID linkedId,
                                  bool ask, bool mayOpen)
{
    if (destId == 0 || linkedId == 0)
        return false;
    ZEBTransferDestination dest;
    if (!ZEBFindTransferDestination(account, destId, ask, mayOpen, dest) || !dest.account)
        return false;
    auto* autos = dest.account->GetOpAutos();
    if (!autos || !autos->Exists(linkedId))
        return false;
    if (ask && !CPAskYesNo(LinkedMessage("Supprimer l'opération automatique “^1” dans le compte ^2 ?", name,
                                         DestinationName(dest))))
        return false;
    autos->Remove(linkedId);
    return true;
}

// --- Destinations -----------------------------------------------------------------------

bool ZEBGetModeTransferTarget(ZEBCompte& account, ResID modeId, ResID& outDestId, bool interactive)
{
    ZEBCompteModesSet* modes = account.GetModes();
    ZEBCompteTargetsSet* targets = account.GetTargets();
    if (modeId == 0 || !modes || !targets || !modes->Exists(modeId))
        return false;
    Mode mode;
    if (!modes->SafeRead(modeId, &mode, sizeof mode))
        return false;
    if (mode.askForVirement) {
        const auto& chooser = ZEBGetCompteDialogs().chooseDestination;
        return interactive && chooser && chooser(&account, false, outDestId);
    }
    if (mode.virementID == 0 || !targets->Exists(mode.virementID))
        return false;
    outDestId = mode.virementID;
    return true;
}

bool ZEBAddTransferTarget(ZEBCompte& account, const CPFileSpec& file, ConstStr255Param name, ResID& outDestId)
{
    ZEBCompteTargetsSet* targets = account.GetTargets();
    if (!targets || CPGetFileContentType(file) != 'CPT3')
        return false;
    CompteTarget target;
    ResID alias = 0;
    if (!account.AddFileReference(file, alias))
        return false;
    target.aliasID = alias;
    PString unique(name);
    targets->MakeUniqueName(unique);
    outDestId = targets->UniqueID();
    targets->Add(outDestId, unique, &target, sizeof target, nullptr);
    return true;
}
