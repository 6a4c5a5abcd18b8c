#include "editors/ZEBOpLibelleTextItem.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "account/ZEBCompte.h"
#include "editors/ZEBCompteOperationDialog.h"
#include "editors/ZEBCompteSsOperationDialog.h"

namespace {

constexpr SInt16 kMinPrefix = 3;
constexpr CPDate kDay = 86400;

// The label's first characters, as many as the prefix has, equal it ignoring case;
// accents count.
bool Matches(ConstStr255Param label, const PString& prefix)
{
    if (label[0] < prefix.GetLength())
        return false;
    PString head;
    head.SetLength(prefix.GetLength());
    std::memcpy(head.Data() + 1, label + 1, prefix.GetLength());
    return CPEqualStringsOptions(head, prefix, false, true);
}

// Exact labels, case counting: the candidates are kept in this order while they are
// gathered.
bool LabelBefore(const PString& a, const PString& b)
{
    return std::lexicographical_compare(a.Data() + 1, a.Data() + 1 + a.GetLength(), b.Data() + 1,
                                        b.Data() + 1 + b.GetLength());
}

PString Cut(ConstStr255Param label)
{
    PString text(label);
    if (text.GetLength() > 99)
        text.SetLength(99);
    return text;
}

// Counts one record of the label: a new candidate, or one more use of the candidate,
// which takes the record when it is not older. take(item) writes the record's ids.
template <class Item, class Take>
void CountLabel(std::vector<Item>& items, ConstStr255Param label, CPDate date, Take take)
{
    const PString key = Cut(label);
    auto it = std::lower_bound(items.begin(), items.end(), key,
                               [](const Item& item, const PString& k) { return LabelBefore(item.label, k); });
    if (it == items.end() || LabelBefore(key, it->label)) {
        Item item;
        item.label = key;
        item.date = date;
        take(item);
        items.insert(it, item);
        return;
    }
    ++it->count;
    if (date >= it->date) {
        it->date = date;
        take(*it);
    }
}

} // namespace

SInt32 CompareOpLibItems(const ZEBOpLibItem& a, const ZEBOpLibItem& b)
{
    if (a.date / kDay == b.date / kDay) {
        if (a.count != b.count)
            return a.count > b.count ? -1 : 1;
        return 0;
    }
    return a.date > b.date ? -1 : 1;
}

SInt32 CompareSousOpLibItems(const ZEBSousOpLibItem& a, const ZEBSousOpLibItem& b)
{
    if (a.count != b.count)
        return a.count > b.count ? -1 : 1;
    if (a.date != b.date)
        return a.date > b.date ? -1 : 1;
    return 0;
}

// ---------------------------------------------------------------------------------------

ZEBOpLibelleTextItem::ZEBOpLibelleTextItem(ZEBCompteOperationDialog& owner, CPDialog& dialog, SInt16 index,
                                           ConstStr255Param text, bool select, SInt16 maxLength, ZEBCompte& account)
    : CPDialogAutoTextItem(dialog, index, text, select, maxLength), mOwner(owner), mAccount(account)
{
    Operation::Init(mSaved);
}

bool ZEBOpLibelleTextItem::FindCandidates(ConstStr255Param prefix)
{
    mCandidates.clear();
    const PString typed(prefix);
    if (!mCompletion || typed.GetLength() < kMinPrefix)
        return false;
    Operation op;
    UInt32 id = 0;
    for (bool more = mAccount.FirstOperation(op, id); more; more = mAccount.NextOperation(op, id)) {
        if (op.header.deleted || !Matches(op.libelle, typed))
            continue;
        CountLabel(mCandidates, op.libelle, op.date, [id](ZEBOpLibItem& item) { item.operationId = id; });
    }
    std::stable_sort(mCandidates.begin(), mCandidates.end(),
                     [](const ZEBOpLibItem& a, const ZEBOpLibItem& b) { return CompareOpLibItems(a, b) < 0; });
    return !mCandidates.empty();
}

void ZEBOpLibelleTextItem::GetCandidate(SInt16 number, PString& text)
{
    text = PString();
    if (number < 1 || number > CountCandidates())
        return;
    Operation op;
    mAccount.GetOperation(mCandidates[size_t(number - 1)].operationId, op);
    text = PString(op.libelle);
}

void ZEBOpLibelleTextItem::ShowPrefix()
{
    mOwner.SetOperation(mSaved, true, false, nullptr);
    CPDialogAutoTextItem::ShowPrefix();
}

void ZEBOpLibelleTextItem::ShowCandidate(SInt16 number)
{
    if (number < 1 || number > CountCandidates())
        return;
    Operation op;
    mAccount.GetOperation(mCandidates[size_t(number - 1)].operationId, op);
    op.status = 1;
    op.datePointe = 0;
    op.releve[0] = 0;
    op.virementId = 0;
    op.virementKey = 0;
    op.virementTargetKey = 0;
    op.noCheque[0] = 0;
    mOwner.SetOperation(op, true, false, nullptr);
    CPDialogAutoTextItem::ShowCandidate(number);
}

// ---------------------------------------------------------------------------------------

ZEBSsOpLibelleTextItem::ZEBSsOpLibelleTextItem(ZEBCompteSsOperationDialog& owner, CPDialog& dialog, SInt16 index,
                                               ConstStr255Param text, bool select, SInt16 maxLength,
                                               ZEBCompte& account)
    : CPDialogAutoTextItem(dialog, index, text, select, maxLength), mOwner(owner), mAccount(account)
{
    Operation::Init(mSavedParent);
    SousOperation::Init(mSaved);
}

bool ZEBSsOpLibelleTextItem::FindCandidates(ConstStr255Param prefix)
{
    mCandidates.clear();
    const PString typed(prefix);
    if (!mCompletion || typed.GetLength() < kMinPrefix)
        return false;
    Operation op;
    UInt32 id = 0;
    for (bool more = mAccount.FirstOperation(op, id); more; more = mAccount.NextOperation(op, id)) {
        if (op.header.deleted || op.sousOpsNbr <= 0)
            continue;
        SousOperation sop;
        UInt32 sid = 0;
        for (bool sub = mAccount.FirstSousOperationOf(op, sop, sid); sub;
             sub = mAccount.NextSousOperationOf(op, sop, sid)) {
            if (sop.header.deleted || !Matches(sop.libelle, typed))
                continue;
            CountLabel(mCandidates, sop.libelle, op.date, [id, sid](ZEBSousOpLibItem& item) {
                item.operationId = id;
                item.sousOperationId = sid;
            });
        }
    }
    std::stable_sort(mCandidates.begin(), mCandidates.end(), [](const ZEBSousOpLibItem& a, const ZEBSousOpLibItem& b) {
        return CompareSousOpLibItems(a, b) < 0;
    });
    return !mCandidates.empty();
}

void ZEBSsOpLibelleTextItem::GetCandidate(SInt16 number, PString& text)
{
    text = PString();
    if (number < 1 || number > CountCandidates())
        return;
    SousOperation sop;
    mAccount.GetSousOperation(mCandidates[size_t(number - 1)].sousOperationId, sop);
    text = PString(sop.libelle);
}

void ZEBSsOpLibelleTextItem::ShowPrefix()
{
    mOwner.SetSousOperation(mSavedParent, mSaved, true);
    CPDialogAutoTextItem::ShowPrefix();
}

void ZEBSsOpLibelleTextItem::ShowCandidate(SInt16 number)
{
    if (number < 1 || number > CountCandidates())
        return;
    const ZEBSousOpLibItem& item = mCandidates[size_t(number - 1)];
    Operation op;
    mAccount.GetOperation(item.operationId, op);
    SousOperation sop;
    mAccount.GetSousOperation(item.sousOperationId, sop);
    mOwner.SetSousOperation(op, sop, true);
    CPDialogAutoTextItem::ShowCandidate(number);
}
