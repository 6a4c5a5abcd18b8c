#include "reports/group/ZEBUserEcheancier.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/CPAlerts.h"
#include "core/CPDate.h"
#include "core/CPDateParts.h"
#include "core/CPDateZoneStamp.h"
#include "core/CPException.h"
#include "core/text/CPNumberText.h"
#include "exchange/MacAppleiCalCalendar.h"
#include "group/ZEBGroupAccount.h"
#include "group/ZEBUserComptePassword.h"
#include "group/ZEBUserComptesEventsSet.h"
#include "group/ZEBUserComptesSet.h"
#include "group/ZEBUserPreferences.h"
#include "modules/base/ZEBPrintStrips.h"
#include "records/UserCompte.h"
#include "records/ZEBEcheancierKeys.h"
#include "reports/group/ZEBUserEcheancierView.h"
#include "ui/CPGraphicEnv.h"
#include "ui/controls/CPSegmentedControl.h"
#include "ui/views/CPViewToolbarView.h"
#include "ui/CPWindow.h"

namespace {

constexpr SInt16 kTitlesList = 360;
constexpr SInt16 kScheduleTitle = 16;   // "^1 (Echéancier)"
constexpr OSType kAccountMessage = 'CPTE';
constexpr SInt32 kOperationAdded = 6, kOperationDeleted = 8, kBatchBegins = 20, kBatchEnds = 21;
constexpr SInt32 kInitialBalancesChanged = 12, kScheduleSettingsChanged = 25, kAutomaticOperationsChanged = 27;

PString Text(const char* utf8) { return PString::FromUTF8(utf8); }

// A cached record is a header and whole items, nothing else.
bool WholeCacheRecord(UInt32 size)
{
    return size >= sizeof(ZEBUserEcheancierHeader) &&
           (size - sizeof(ZEBUserEcheancierHeader)) % sizeof(ZEBUserEcheancierItem) == 0;
}

// ItemBefore's order in two words compared in turn, then the item's place.
struct OrderKey {
    UInt64 high;
    UInt64 low;
    UInt32 at;
};

bool KeyBefore(const OrderKey& a, const OrderKey& b)
{
    if (a.high != b.high)
        return a.high < b.high;
    if (a.low != b.low)
        return a.low < b.low;
    return a.at < b.at;
}

constexpr unsigned kDayShift = ZEBEcheancierKeys::kDayShift;

} // namespace

// A rebuild's items are taken account by account, each account's run of items with its
// keys (an account that keeps its items in order gives them so; the others' are ordered
// at the end), and the runs merged once. Otherwise: the keys of all items, the items
// counted out by kind and day, each day's sorted, and the items moved once.
class ZEBEcheancierOrder {
public:
    // expected: about how many items will be taken.
    explicit ZEBEcheancierOrder(size_t expected = 0) { mRunKeys.reserve(expected); }

    // --- A rebuild ---------------------------------------------------------------------
    // One key per item of the runs taken (account left out): an account that gives its
    // items in order appends their keys here as it appends the items.
    std::vector<ZEBEcheancierKey>& RunKeys() { return mRunKeys; }
    // items[first, end) the items of account id, in order with their keys appended
    // when ordered; kept: the account's operations' items in order, shared (they come
    // after those of items).
    void TakeRun(std::vector<ZEBUserEcheancierItem>& items, size_t first, ResID id, bool ordered,
                 std::shared_ptr<const ZEBEcheancierRun> kept)
    {
        if (mRunKeys.size() != items.size())
            ordered = false;
        if (kept && kept->keys.size() != kept->items.size()) {
            // Without their keys: taken among the others, then ordered.
            const size_t from = items.size();
            items.insert(items.end(), kept->items.begin(), kept->items.end());
            for (size_t i = from; i < items.size(); ++i)
                items[i].compteID = id;
            ordered = false;
            kept.reset();
        }
        if (kept && kept->items.empty())
            kept.reset();
        mRunKeys.resize(items.size());
        mRuns.push_back({id, items.size() - first, ordered, std::move(kept)});
    }
    // The items of an account gone, with their keys and run.
    void Remove(std::vector<ZEBUserEcheancierItem>& items, ResID id)
    {
        const bool keyed = mRunKeys.size() == items.size();
        size_t kept = 0;
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].compteID != id) {
                items[kept] = items[i];
                if (keyed)
                    mRunKeys[kept] = mRunKeys[i];
                ++kept;
            }
        items.resize(kept);
        mRunKeys.resize(kept);
        mRuns.erase(std::remove_if(mRuns.begin(), mRuns.end(), [id](const Run& r) { return r.id == id; }),
                    mRuns.end());
    }
    // The runs' items in order: the runs not in order are ordered, then all merged
    // into room's memory (room given the list they were in); the keys are spent.
    void Finish(std::vector<ZEBUserEcheancierItem>& items, std::vector<ZEBUserEcheancierItem>& room)
    {
        size_t total = 0, shared = 0;
        for (const Run& r : mRuns) {
            total += r.count;
            shared += r.kept ? r.kept->items.size() : 0;
        }
        if (total != items.size() || mRunKeys.size() != items.size()) {
            // Lost track: every item taken, then all ordered.
            for (const Run& r : mRuns)
                if (r.kept) {
                    const size_t from = items.size();
                    items.insert(items.end(), r.kept->items.begin(), r.kept->items.end());
                    for (size_t i = from; i < items.size(); ++i)
                        items[i].compteID = r.id;
                }
            mRunKeys.clear();
            mRuns.clear();
            Apply(items);
            return;
        }
        CPDateZoneHold zone;
        // Each run's items taken here, then its shared ones.
        struct Cursor {
            const ZEBUserEcheancierItem* items;
            const ZEBEcheancierKey* keys;
            size_t at, end;
            UInt64 account;
            ResID id;
        };
        std::vector<Cursor> cursors;
        cursors.reserve(2 * mRuns.size());
        size_t start = 0;
        for (const Run& r : mRuns) {
            if (!r.ordered && r.count > 0)
                OrderRun(items, start, r.count);
            const UInt64 account = ZEBEcheancierKeys::AccountBits(r.id);
            cursors.push_back({items.data(), mRunKeys.data(), start, start + r.count, account, r.id});
            if (r.kept)
                cursors.push_back({r.kept->items.data(), r.kept->keys.data(), 0, r.kept->items.size(), account, r.id});
            start += r.count;
        }
        // A heap of each run's first item not taken yet, its key in one word; on equal
        // keys the earlier run.
        struct Head {
            unsigned __int128 key;
            UInt32 run;
        };
        const auto before = [](const Head& a, const Head& b) {
            return a.key < b.key || (a.key == b.key && a.run < b.run);
        };
        std::vector<Head> heap;
        heap.reserve(cursors.size());
        const auto headOf = [&](UInt32 run) {
            const Cursor& c = cursors[run];
            return Head{static_cast<unsigned __int128>(c.keys[c.at].high) << 64 | (c.keys[c.at].low | c.account), run};
        };
        const auto down = [&](size_t i) {
            const size_t n = heap.size();
            const Head h = heap[i];
            for (;;) {
                size_t child = 2 * i + 1;
                if (child >= n)
                    break;
                if (child + 1 < n && before(heap[child + 1], heap[child]))
                    ++child;
                if (!before(heap[child], h))
                    break;
                heap[i] = heap[child];
                i = child;
            }
            heap[i] = h;
        };
        for (UInt32 r = 0; r < cursors.size(); ++r)
            if (cursors[r].at < cursors[r].end)
                heap.push_back(headOf(r));
        for (size_t i = heap.size() / 2; i-- > 0;)
            down(i);
        std::vector<ZEBUserEcheancierItem>& merged = room;
        merged.clear();
        merged.reserve(items.size() + shared);
        // The runs are read side by side: each one's items and keys asked for ahead.
        constexpr size_t kAhead = 8;
        while (heap.size() > 1) {
            Head& top = heap[0];
            Cursor& c = cursors[top.run];
            if (c.at + kAhead < c.end) {
                const char* ahead = reinterpret_cast<const char*>(c.items + c.at + kAhead);
                __builtin_prefetch(ahead);
                __builtin_prefetch(ahead + sizeof(ZEBUserEcheancierItem) - 1);
                __builtin_prefetch(c.keys + std::min(c.at + 2 * kAhead, c.end - 1));
            }
            merged.push_back(c.items[c.at]);
            merged.back().compteID = c.id;
            if (++c.at < c.end) {
                top = headOf(top.run);
            } else {
                top = heap.back();
                heap.pop_back();
            }
            down(0);
        }
        if (!heap.empty()) {
            const Cursor& c = cursors[heap[0].run];
            const size_t from = merged.size();
            merged.insert(merged.end(), c.items + c.at, c.items + c.end);
            for (size_t i = from; i < merged.size(); ++i)
                merged[i].compteID = c.id;
        }
        items.swap(merged);
        mRuns.clear();
        mRunKeys.clear();
        mRunKeys.shrink_to_fit();
    }

    // --- One account read again --------------------------------------------------------
    // items[0, first) in order already, the items from first on (in order already when
    // runOrdered) put in their places among them, filled in from the end; the items of
    // the first part are then the others' (on a tie they go first). False, the items in
    // no order, when the first part is found out of order.
    bool Merge(std::vector<ZEBUserEcheancierItem>& items, size_t first, bool runOrdered = false)
    {
        std::vector<ZEBUserEcheancierItem> run(items.begin() + std::ptrdiff_t(first), items.end());
        if (run.empty())
            return true;
        if (!runOrdered) {
            ZEBEcheancierOrder own(run.size());
            own.Apply(run);
        }
        CPDateZoneHold zone;
        const auto before = [](const OrderKey& a, const OrderKey& b) {
            return a.high != b.high ? a.high < b.high : a.low < b.low;
        };
        size_t i = first, j = run.size(), k = items.size();
        OrderKey mine = KeyOf(run[j - 1]);
        OrderKey other = i > 0 ? KeyOf(items[i - 1]) : OrderKey{};
        bool ordered = true;
        while (j > 0) {
            if (i > 0 && before(mine, other)) {
                items[--k] = items[--i];
                if (i > 0) {
                    const OrderKey next = KeyOf(items[i - 1]);
                    if (before(other, next)) {
                        ordered = false;
                        break;
                    }
                    other = next;
                }
            } else {
                items[--k] = run[--j];
                if (j > 0)
                    mine = KeyOf(run[j - 1]);
            }
        }
        // Left off early: the new items not placed yet fill the gap.
        std::copy(run.begin(), run.begin() + std::ptrdiff_t(j), items.begin() + std::ptrdiff_t(i));
        return ordered;
    }
    // The items in order.
    void Apply(std::vector<ZEBUserEcheancierItem>& items)
    {
        const size_t n = items.size();
        if (n < 2)
            return;
        std::vector<OrderKey> keys;
        keys.reserve(n);
        {
            CPDateZoneHold zone;
            for (size_t i = 0; i < n; ++i)
                keys.push_back(KeyOf(items[i]));
        }
        UInt64 first = ~UInt64(0), last = 0;
        for (size_t i = 0; i < n; ++i) {
            keys[i].at = UInt32(i);
            const UInt64 bucket = keys[i].high >> kDayShift;
            first = std::min(first, bucket);
            last = std::max(last, bucket);
        }
        const size_t span = size_t(last - first + 1);
        std::vector<UInt32> starts(span + 1, 0);
        for (const OrderKey& k : keys)
            ++starts[size_t((k.high >> kDayShift) - first) + 1];
        for (size_t b = 1; b < starts.size(); ++b)
            starts[b] += starts[b - 1];
        std::vector<OrderKey> sorted(n);
        {
            std::vector<UInt32> next(starts.begin(), starts.end() - 1);
            for (const OrderKey& k : keys)
                sorted[next[size_t((k.high >> kDayShift) - first)]++] = k;
        }
        for (size_t b = 0; b < span; ++b) {
            OrderKey* from = sorted.data() + starts[b];
            OrderKey* to = sorted.data() + starts[b + 1];
            if (to - from < 2)
                continue;
            if (to - from <= 16) {
                for (OrderKey* i = from + 1; i < to; ++i) {
                    const OrderKey k = *i;
                    OrderKey* j = i;
                    for (; j > from && KeyBefore(k, j[-1]); --j)
                        *j = j[-1];
                    *j = k;
                }
            } else {
                std::sort(from, to, KeyBefore);
            }
        }
        std::vector<ZEBUserEcheancierItem> moved;
        moved.reserve(n);
        for (const OrderKey& k : sorted)
            moved.push_back(items[k.at]);
        items.swap(moved);
    }

private:
    OrderKey KeyOf(const ZEBUserEcheancierItem& item)
    {
        const ZEBEcheancierKey k = mMaker.Of(item);
        return {k.high, k.low, 0};
    }
    // The run items[start, start + count) put in order, its keys made.
    void OrderRun(std::vector<ZEBUserEcheancierItem>& items, size_t start, size_t count)
    {
        std::vector<UInt32> order;
        std::vector<ZEBEcheancierKey> keys;
        mMaker.Order(items.data() + start, count, order, keys);
        std::vector<ZEBUserEcheancierItem> run;
        run.reserve(count);
        for (UInt32 at : order)
            run.push_back(items[start + at]);
        std::copy(run.begin(), run.end(), items.begin() + std::ptrdiff_t(start));
        std::copy(keys.begin(), keys.end(), mRunKeys.begin() + std::ptrdiff_t(start));
    }

    struct Run {
        ResID id;
        size_t count;   // of the items taken in the list
        bool ordered;
        std::shared_ptr<const ZEBEcheancierRun> kept;
    };
    ZEBEcheancierKeys mMaker;
    std::vector<ZEBEcheancierKey> mRunKeys;
    std::vector<Run> mRuns;
};

namespace {

// The items in ItemBefore's order, ties kept in their order.
void OrderScheduleItems(std::vector<ZEBUserEcheancierItem>& items)
{
    if (items.size() < 2)
        return;
    ZEBEcheancierOrder order;
    order.Apply(items);
}

} // namespace

ZEBUserEcheancier::ZEBUserEcheancier(ZEBUserPreferences* group, bool main)
    : ZEBUserModule(group, kZEBEcheancierModuleNumber, kZEBEcheancierModuleID), mMain(main)
{
    if (mMain && group)
        group->SetWindowSlot(ZEBUserWindowSlot::kEcheancier, this);
}

ZEBUserEcheancier::~ZEBUserEcheancier()
{
    ZEBUserPreferences* group = GetGroup();
    if (group) {
        ZEBUserEcheancierPrefs prefs;
        group->GetEcheancierPrefs(prefs);
        if (prefs.synchronize)
            ExportToCalendar();
        if (mMain && group->GetWindowSlot(ZEBUserWindowSlot::kEcheancier) == this)
            group->SetWindowSlot(ZEBUserWindowSlot::kEcheancier, nullptr);
    }
    mOwnView.reset();
    mOwnToolbar.reset();
    if (mView)
        mView->SetModuleGone();
}

// --- Order -------------------------------------------------------------------------------

bool ZEBUserEcheancier::ItemBefore(const ZEBUserEcheancierItem& a, const ZEBUserEcheancierItem& b)
{
    const bool aBalance = a.type == 2, bBalance = b.type == 2;
    if (aBalance != bBalance)
        return aBalance;
    const SInt32 byDate = CPCompareDates(a.date, b.date, false);
    if (byDate != 0)
        return byDate < 0;
    const double aAmount = std::fabs(double(a.montant)), bAmount = std::fabs(double(b.montant));
    if (aAmount != bAmount)
        return aAmount > bAmount;
    if (a.compteID != b.compteID)
        return a.compteID < b.compteID;
    return UInt32(a.dataID) < UInt32(b.dataID);
}

bool ZEBUserEcheancier::IsOccurrence(const ZEBUserEcheancierItem& item)
{
    return item.type == 1 && item.dataID == 0 && item.extra > 0;
}

bool ZEBUserEcheancier::IsOverdue(const ZEBUserEcheancierItem& item, CPDate today)
{
    return item.type == 1 && item.status == 0 && CPCompareDates(item.date, today, false) < 0;
}

CPDate ZEBUserEcheancier::DisplayDate(const ZEBUserEcheancierItem& item, CPDate today)
{
    return IsOverdue(item, today) ? today : CPDate(item.date);
}

void ZEBUserEcheancier::DescribeItem(const ZEBUserEcheancierItem& item, PString& out)
{
    const double amount = item.montant;
    const char* text = "";
    if (item.type == 1) {
        if (item.status == 1)
            text = amount >= 0 ? "Recette engagée" : "Dépense engagée";
        else if (item.status == 0)
            text = IsOverdue(item, CPGetCurrentDate()) ? "Opération prévue avec date de règlement passée"
                   : amount >= 0                      ? "Recette prévue"
                                                      : "Dépense prévue";
    } else if (item.type == 2) {
        if (item.extra > 0)
            text = item.status == 1 ? "Le solde réel a dépassé le seuil positif"
                                    : "Le solde final a dépassé le seuil positif";
        else if (item.extra < 0)
            text = item.status == 1 ? "Le solde réel a dépassé le seuil négatif"
                                    : "Le solde final a dépassé le seuil négatif";
    }
    out = Text(text);
}

// --- Accounts ----------------------------------------------------------------------------

ZEBEcheancierCompteInfos* ZEBUserEcheancier::State(ResID id, bool add)
{
    for (ZEBEcheancierCompteInfos& s : mStates)
        if (s.compteID == id)
            return &s;
    if (!add)
        return nullptr;
    mStates.push_back({id, false});
    return &mStates.back();
}

void ZEBUserEcheancier::RemoveItemsOf(ResID id)
{
    std::vector<ZEBUserEcheancierItem>& items = OwnItems();
    if (mOrder) {
        mOrder->Remove(items, id);
        return;
    }
    items.erase(std::remove_if(items.begin(), items.end(),
                               [id](const ZEBUserEcheancierItem& item) { return item.compteID == id; }),
                items.end());
}

void ZEBUserEcheancier::ItemsOrdered()
{
    mOrderZone = CPDateZoneStamp();
    mPlanned.clear();
    mPlannedDay = 0;
}

void ZEBUserEcheancier::GetDayItems(CPDate day, CPDate today, size_t limit, std::vector<UInt32>& out)
{
    out.clear();
    if (limit == 0 || day == 0)
        return;
    CPDateZoneHold zone;
    const unsigned stamp = CPDateZoneStamp();
    if (stamp == 0 || stamp != mOrderZone) {
        // Put in order in another zone: their days are taken in this one.
        if (!GetItems().empty())
            OrderScheduleItems(OwnItems());
        ItemsOrdered();
    }
    const std::vector<ZEBUserEcheancierItem>& items = GetItems();
    const size_t count = items.size();
    const auto firstFrom = [&](size_t from, size_t to, auto&& before) {
        while (from < to) {
            const size_t middle = from + (to - from) / 2;
            if (before(items[middle]))
                from = middle + 1;
            else
                to = middle;
        }
        return from;
    };
    // Balance items first, then the operations', each run in the order of its days.
    const size_t balances = firstFrom(0, count, [](const ZEBUserEcheancierItem& item) { return item.type == 2; });
    const auto dayRange = [&](size_t from, size_t to) {
        const size_t first = firstFrom(from, to, [&](const ZEBUserEcheancierItem& item) {
            return CPCompareDates(item.date, day, false) < 0;
        });
        const size_t last = firstFrom(first, to, [&](const ZEBUserEcheancierItem& item) {
            return CPCompareDates(item.date, day, false) <= 0;
        });
        return std::pair{first, last};
    };
    const auto [balanceFirst, balanceEnd] = dayRange(0, balances);
    for (size_t i = balanceFirst; i < balanceEnd && out.size() < limit; ++i)
        out.push_back(UInt32(i));
    const auto [first, end] = dayRange(balances, count);
    const SInt32 fromToday = CPCompareDates(day, today, false);
    if (fromToday == 0) {
        // Today's cell: the planned operations already due (dated before today, so
        // before the day's), then the day's.
        if (mPlannedDay == 0 || !CPSameDate(mPlannedDay, today, false)) {
            mPlanned.clear();
            for (size_t i = balances; i < first; ++i)
                if (items[i].status == kOpPrevu)
                    mPlanned.push_back(UInt32(i));
            mPlannedDay = today;
        }
        for (auto at = std::lower_bound(mPlanned.begin(), mPlanned.end(), UInt32(balances));
             at != mPlanned.end() && *at < first && out.size() < limit; ++at)
            out.push_back(*at);
    }
    for (size_t i = first; i < end && out.size() < limit; ++i)
        if (fromToday >= 0 || !IsOverdue(items[i], today))
            out.push_back(UInt32(i));
}

std::vector<ZEBUserEcheancierItem>& ZEBUserEcheancier::OwnItems()
{
    mPlanned.clear();
    mPlannedDay = 0;
    if (mShared) {
        if (mShared.use_count() == 1)
            mItems.swap(const_cast<std::vector<ZEBUserEcheancierItem>&>(*mShared));   // made non-const
        else
            mItems.assign(mShared->begin(), mShared->end());
        mShared.reset();
    }
    return mItems;
}

void ZEBUserEcheancier::Listen(ZEBGroupAccount* account)
{
    CPBroadcaster* broadcaster = account ? account->GetAccountBroadcaster() : nullptr;
    if (!broadcaster)
        return;
    if (!IsListeningTo(broadcaster))
        broadcaster->AttachListener(this);
    if (std::find(mListened.begin(), mListened.end(), account) == mListened.end())
        mListened.push_back(account);
}

SInt32& ZEBUserEcheancier::BatchDepth(ZEBGroupAccount* account)
{
    for (auto& [of, depth] : mBatches)
        if (of == account)
            return depth;
    return mBatches.emplace_back(account, 0).second;
}

bool ZEBUserEcheancier::InBatch() const
{
    return std::any_of(mBatches.begin(), mBatches.end(), [](const auto& b) { return b.second > 0; });
}

void ZEBUserEcheancier::StopListening(ZEBGroupAccount* account)
{
    // A batch of an account no longer heard holds nothing back.
    mBatches.erase(std::remove_if(mBatches.begin(), mBatches.end(), [account](const auto& b) { return b.first == account; }),
                   mBatches.end());
    auto at = std::find(mListened.begin(), mListened.end(), account);
    if (at == mListened.end())
        return;
    mListened.erase(at);
    if (CPBroadcaster* broadcaster = account->GetAccountBroadcaster())
        if (IsListeningTo(broadcaster))
            DetachFromBroadcaster(broadcaster);
}

ZEBGroupAccount* ZEBUserEcheancier::OpenAccountOf(ResID id)
{
    ZEBUserPreferences* group = GetGroup();
    SInt16 position = 0;
    ZEBGroupAccount* account = nullptr;
    if (group && group->GetAccountPosition(id, position) && group->FindOpenAccount(position, account, false) &&
        account && account->IsOpened() && !account->IsClosing())
        return account;
    return nullptr;
}

std::vector<UInt64> ZEBUserEcheancier::ScheduleStamps(const std::vector<ResID>& ids)
{
    std::vector<UInt64> stamps;
    stamps.reserve(ids.size());
    for (ResID id : ids) {
        ZEBGroupAccount* account = OpenAccountOf(id);
        stamps.push_back(account ? account->GetScheduleStamp() : 0);
    }
    return stamps;
}

bool ZEBUserEcheancier::GetAccountName(ResID id, PString& out)
{
    ZEBUserPreferences* group = GetGroup();
    if (!group || !group->GetComptes() || !group->GetComptes()->Exists(id))
        return false;
    Str255 name = {};
    group->GetComptes()->GetName(id, name);
    out = ZEBDocumentDisplayName(name);
    return true;
}

void ZEBUserEcheancier::LoadAccountItems(ResID id, bool openIfNeeded)
{
    ZEBUserPreferences* group = GetGroup();
    if (!group)
        return;
    OwnItems();
    // Only an account loaded before has items here.
    if (State(id, false))
        RemoveItemsOf(id);
    // The account's items go straight to the end of the list, then take their place.
    size_t first = mItems.size();
    bool loaded = false, ordered = false;
    // An account may give its items in their order, with their keys.
    std::vector<ZEBEcheancierKey> ownKeys;
    // While rebuilding, the operations' items an account keeps in order are shared.
    std::shared_ptr<const ZEBEcheancierRun> shared;
    const auto append = [&](ZEBGroupAccount& account) {
        std::vector<ZEBEcheancierKey>& keys = mOrder ? mOrder->RunKeys() : ownKeys;
        const size_t keyed = keys.size();
        ordered = account.AppendOrderedScheduleItems(mItems, keys, mOrder ? &shared : nullptr) &&
                  keys.size() - keyed == mItems.size() - first;
    };
    if (ZEBGroupAccount* account = OpenAccountOf(id)) {
        append(*account);
        Listen(account);
        loaded = true;
    }
    SInt16 position = 0;
    UserCompte entry;
    const bool known = group->GetAccountPosition(id, position) && group->ReadAccountEntry(position, entry);
    ZEBUserComptesEventsSet* cache = group->GetComptesEvents();
    if (!loaded && known && !ZEBUserComptePassword::HasPassword(entry) && cache && cache->Exists(id) &&
        WholeCacheRecord(cache->GetSize(id))) {
        ZEBUserEcheancierHeader header;
        CPArray_T<ZEBUserEcheancierItem> cached;
        if (group->GetComptesEvents()->SafeReadWithItems(id, header, cached) &&
            header.version == kZEBComptesEventsVersion) {
            for (UInt32 i = 1; i <= cached.GetCount(); ++i)
                mItems.push_back(cached.GetItem(i));
            loaded = true;
        }
    }
    if (!loaded && known && openIfNeeded) {
        if (ZEBGroupAccount* account = group->OpenAccount(position)) {
            // Opening may have had this schedule load the account already.
            RemoveItemsOf(id);
            first = mItems.size();
            append(*account);
            Listen(account);
            loaded = true;
        }
    }
    if (!loaded)
        ++mUnread;
    for (size_t i = first; i < mItems.size(); ++i)
        mItems[i].compteID = id;
    // A rebuild orders every account's items once, at its end.
    if (mOrder) {
        mOrder->TakeRun(mItems, first, id, ordered, std::move(shared));
    } else if (!mRebuilding) {
        // The others' items were put in order in the zone in force then.
        ZEBEcheancierOrder order;
        if (mOrderZone != CPDateZoneStamp() || !order.Merge(mItems, first, ordered))
            OrderScheduleItems(mItems);
        ItemsOrdered();
    }
    if (ZEBEcheancierCompteInfos* state = State(id, true))
        state->dirty = false;
    Redraw();
}

void ZEBUserEcheancier::RemoveAccount(ResID id)
{
    if (ZEBGroupAccount* account = OpenAccountOf(id))
        StopListening(account);
    RemoveItemsOf(id);
    mStates.erase(std::remove_if(mStates.begin(), mStates.end(),
                                 [id](const ZEBEcheancierCompteInfos& s) { return s.compteID == id; }),
                  mStates.end());
    Redraw();
}

void ZEBUserEcheancier::MarkDirty(ZEBGroupAccount* account)
{
    ZEBUserPreferences* group = GetGroup();
    SInt16 position = 0;
    ResID id = 0;
    if (!group || !account || !group->FindAccountPosition(account, position) || !group->GetAccountIdAt(position, id))
        return;
    if (ZEBEcheancierCompteInfos* state = State(id, true))
        state->dirty = true;
}

void ZEBUserEcheancier::RefreshDirty()
{
    std::vector<ResID> dirty;
    for (ZEBEcheancierCompteInfos& s : mStates)
        if (s.dirty) {
            s.dirty = false;
            dirty.push_back(s.compteID);
        }
    for (ResID id : dirty) {
        RemoveItemsOf(id);
        LoadAccountItems(id, false);
    }
}

void ZEBUserEcheancier::Rebuild()
{
    mShared.reset();
    mItems.clear();
    mStates.clear();
    ItemsOrdered();
    ZEBUserPreferences* group = GetGroup();
    std::vector<ResID> ids;
    // The included accounts found in one walk of the list, not one walk each.
    if (group)
        for (SInt16 position : group->GetModuleAccountPositions(kZEBEcheancierModuleNumber)) {
            ResID id = 0;
            if (group->GetAccountIdAt(position, id))
                ids.push_back(id);
        }
    const CPDate today = CPGetCurrentDate();
    if (group && group->GetScheduleCache().Find(ids, ScheduleStamps(ids), today, OpensClosedAccounts(), mShared)) {
        // Nothing reached the schedule since it was last built: its items are read where
        // the group keeps them, and the open accounts listened to as a build would.
        for (ResID id : ids) {
            if (ZEBGroupAccount* account = OpenAccountOf(id))
                Listen(account);
            State(id, true);
        }
    } else {
        mRebuilding = true;
        mUnread = 0;
        // The items the accounts keep in order are shared, not copied, until the merge.
        mOrder = std::make_unique<ZEBEcheancierOrder>();
        struct Rebuilding {
            ZEBUserEcheancier& schedule;
            ~Rebuilding()
            {
                schedule.mRebuilding = false;
                schedule.mOrder.reset();
            }
        } rebuilding{*this};
        for (ResID id : ids)
            LoadAccountItems(id, true);
        mRebuilding = false;
        // The items merged into the memory the group's last kept list had, when no
        // schedule reads it any more.
        std::vector<ZEBUserEcheancierItem> room;
        if (group)
            room = group->GetScheduleCache().TakeRoom();
        if (mOrder)
            mOrder->Finish(mItems, room);
        else
            OrderScheduleItems(mItems);
        mOrder.reset();
        const bool fresh = std::none_of(mStates.begin(), mStates.end(),
                                        [](const ZEBEcheancierCompteInfos& s) { return s.dirty; });
        if (group && fresh) {
            // Handed to the group as they are; this schedule reads them there too.
            mShared = std::make_shared<std::vector<ZEBUserEcheancierItem>>(std::move(mItems));
            mItems.clear();
            group->GetScheduleCache().Store(ids, ScheduleStamps(ids), today, mUnread == 0, mShared);
        }
    }
    // Those kept by the group were put in order in the zone in force (it keeps them no longer).
    ItemsOrdered();
    NotifyListeners(kZEBUserModuleMessage, kUserModuleAccountsDone, nullptr);
    Redraw();
}

void ZEBUserEcheancier::NotifyModuleChanged()
{
    ZEBUserModule::NotifyModuleChanged();
    mShared.reset();
    mItems.clear();
    mStates.clear();
    ItemsOrdered();
    Redraw();
}

void ZEBUserEcheancier::ForEachOpenAccount() { Rebuild(); }

void ZEBUserEcheancier::AccountOpened(ZEBGroupAccount* account)
{
    ZEBUserModule::AccountOpened(account);
    // Announced while its file is still being opened: its items may come from the cache
    // for now, but what it changes from then on (a generation of its automatic
    // operations) is heard.
    Listen(account);
    MarkDirty(account);
    if (!InBatch())
        RefreshDirty();
}

void ZEBUserEcheancier::AccountClosing(ZEBGroupAccount* account)
{
    StopListening(account);
    ZEBUserModule::AccountClosing(account);
}

void ZEBUserEcheancier::Redraw()
{
    if (mView)
        mView->Invalidate();
}

void ZEBUserEcheancier::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param)
{
    if (kind == kAccountMessage) {
        for (ZEBGroupAccount* account : mListened)
            if (account->GetAccountBroadcaster() == broadcaster) {
                SInt32& depth = BatchDepth(account);
                if (code == kBatchBegins) {
                    ++depth;
                } else if (code == kBatchEnds) {
                    depth = std::max<SInt32>(0, depth - 1);
                    if (!InBatch())
                        RefreshDirty();
                } else if ((code >= kOperationAdded && code <= kOperationDeleted) ||
                           code == kInitialBalancesChanged || code == kScheduleSettingsChanged ||
                           code == kAutomaticOperationsChanged) {
                    MarkDirty(account);
                    // Read again once, now, and drawn at the next paint.
                    if (!InBatch())
                        RefreshDirty();
                    Redraw();
                }
                break;
            }
    } else if (kind == kZEBUserMessage && GetGroup() && broadcaster == static_cast<CPBroadcaster*>(GetGroup())) {
        if (code == kUserAccountClosing) {
            Redraw();
        } else if (code == kUserModuleFlagChanged && param) {
            const auto* bytes = static_cast<const UInt8*>(param);
            SInt16 position = 0;
            std::memcpy(&position, bytes, sizeof position);
            const UInt8 module = bytes[2], value = bytes[3];
            ResID id = 0;
            if (module == kZEBEcheancierModuleNumber && GetGroup()->GetAccountIdAt(position, id)) {
                if (value)
                    LoadAccountItems(id, false);
                else
                    RemoveAccount(id);
            }
        }
    }
    ZEBUserModule::ReceiveMessage(broadcaster, kind, code, param);
}

// --- Window and title ---------------------------------------------------------------------

PString ZEBUserEcheancier::GroupName()
{
    Str255 name = {};
    if (ZEBUserPreferences* group = GetGroup())
        group->GetShownName(name);
    return PString(name);
}

void ZEBUserEcheancier::SetUpWindow(CPWindow* host)
{
    const bool own = !host && !GetWindow();
    OpenWindow(host);
    if (own)
        MakeOwnPanes();
    if (own && GetWindow()) {
        UpdateTitle();
        GetWindow()->Show();
    }
}

void ZEBUserEcheancier::MakeOwnPanes()
{
    CPWindow* window = GetWindow();
    if (!window || mOwnView)
        return;
    const Rect area = window->GetContainerRect();
    const SInt32 width = CPRectWidth(area) > 0 ? CPRectWidth(area) : kZEBModuleWindowMinWidth;
    const SInt32 height = CPRectHeight(area) > 0 ? CPRectHeight(area) : kZEBModuleWindowMinHeight;
    constexpr SInt32 kToolbarHeight = 34;
    CPCommandHandler* target = static_cast<CPWindowOwner*>(this);
    mOwnToolbar = std::make_unique<CPViewToolbarView>(window, window, 1, 0, 0, width, kToolbarHeight,
                                                      kCPFlexibleWidth | kCPFlexibleBottomMargin, false);
    auto* months = new CPSegmentedControl(target, nullptr, window, mOwnToolbar.get(), 1, 0, 6, 270, 22, 0, 0, 0);
    // Three segments of a third each: sized to fit, the text would share the arrows' width.
    months->AddImageSegment(Text("vtb_nav_previous.png"), kEcheancierCmdPreviousMonth, false);
    months->AddLabelSegment(Text("Aujourd'hui"), kEcheancierCmdThisMonth, false);
    months->AddImageSegment(Text("vtb_nav_next.png"), kEcheancierCmdNextMonth, false);
    mOwnToolbar->AddSegmentedControl(months, kCPToolbarLeft);
    mOwnView = std::make_unique<ZEBUserEcheancierView>(this, window, window, 2, 0, kToolbarHeight, width,
                                                       height - kToolbarHeight, kCPFlexibleWidth | kCPFlexibleHeight);
}

PString ZEBUserEcheancier::GetScheduleTitle()
{
    PString title(kTitlesList, kScheduleTitle);
    CPReplacePlaceholders(title, GroupName());
    const CPDate month = mView ? mView->GetMonth() : CPGetCurrentDate();
    title += Text(" - ");
    title += CPGetMonthName(SInt16(CPGetMonth(month)));
    title += Text(" ");
    title += CPIntToString(CPGetYear(month));
    return title;
}

void ZEBUserEcheancier::UpdateTitle()
{
    if (CPWindow* window = GetWindow())
        window->SetTitle(GetScheduleTitle());
}

void ZEBUserEcheancier::GetPageCount(const Rect&, SInt16& across, SInt16& down, bool& acrossFirst)
{
    across = down = 1;
    acrossFirst = true;
}

bool ZEBUserEcheancier::DrawPrintPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect)
{
    Rect header, footer;
    ZEBPrintHeaderRect(rect, header);
    ZEBPrintFooterRect(rect, footer);
    ZEBDrawPrintHeader(doc, page, env, header, GetScheduleTitle(), nullptr);
    ZEBDrawPrintFooter(doc, page, env, footer);
    if (mView) {
        const Rect body{SInt16(rect.top + 21), rect.left, SInt16(rect.bottom - 20), rect.right};
        env.SaveState();
        env.ClipTo(body);
        mView->Draw(env, body);
        env.RestoreState();
    }
    return true;
}

// --- Commands ----------------------------------------------------------------------------

bool ZEBUserEcheancier::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    if (mView && mView->GetCommandState(command, enabled, marked))
        return true;
    if (command == kEcheancierCmdExport) {
        enabled = true;
        return true;
    }
    if (command == kEcheancierCmdAutoExport) {
        enabled = true;
        ZEBUserEcheancierPrefs prefs;
        if (GetGroup())
            GetGroup()->GetEcheancierPrefs(prefs);
        marked = prefs.synchronize != 0;
        return true;
    }
    return ZEBUserModule::GetCommandState(command, enabled, marked);
}

bool ZEBUserEcheancier::RunCommand(CPCommand command)
{
    if (mView && mView->RunCommand(command))
        return true;
    if (command == kEcheancierCmdExport) {
        ExportToCalendar();
        return true;
    }
    if (command == kEcheancierCmdAutoExport) {
        if (ZEBUserPreferences* group = GetGroup()) {
            ZEBUserEcheancierPrefs prefs;
            group->GetEcheancierPrefs(prefs);
            prefs.synchronize = !prefs.synchronize;
            group->SetEcheancierPrefs(prefs);
            NotifyListeners('CMDN', 1, nullptr);
        }
        return true;
    }
    return ZEBUserModule::RunCommand(command);
}

// --- The calendar ------------------------------------------------------------------------

std::unique_ptr<CPCalendar> ZEBUserEcheancier::MakeCalendarWriter()
{
    return std::make_unique<MacAppleiCalCalendar>(GroupName(), Text("X-ZEBID"));
}

void ZEBUserEcheancier::ExportToCalendar()
{
    // A calendar that cannot be written is the error alert; its old file stays.
    CPCatchAndAlert([&] {
        std::unique_ptr<CPCalendar> calendar = MakeCalendarWriter();
        if (calendar)
            ExportToCalendar(*calendar);
    });
}

std::string ZEBUserEcheancier::CalendarID(ConstStr255Param groupName, const ZEBUserEcheancierItem& item)
{
    // FNV-1a of the group's name keeps the id ASCII and apart from other groups'.
    UInt32 hash = 2166136261u;
    for (UInt8 i = 1; i <= CPLength(groupName); ++i)
        hash = (hash ^ groupName[i]) * 16777619u;
    char group[9];
    std::snprintf(group, sizeof group, "%08x", unsigned(hash));
    std::string id = "zeb-" + std::string(group) + "-" + std::to_string(item.compteID);
    const auto day = [&] {
        const CPDate when = item.date;
        char date[16];
        std::snprintf(date, sizeof date, "%04d%02d%02d", int(CPGetYear(when)), int(CPGetMonth(when)),
                      int(CPGetDay(when)));
        return std::string(date);
    };
    if (item.type == 2)
        id += std::string("-solde") + (item.status == 1 ? "-reel" : "-final") + (item.extra < 0 ? "-bas-" : "-haut-") +
              day();
    else if (IsOccurrence(item))
        id += "-auto-" + std::to_string(SInt32(item.extra)) + "-" + day();
    else
        id += "-op-" + std::to_string(UInt32(item.dataID));
    return id;
}

bool ZEBUserEcheancier::ExportToCalendar(CPCalendar& calendar)
{
    if (!calendar.Open())
        return false;
    ZEBUserPreferences* group = GetGroup();
    const SInt16 decimals = group ? group->GetDecimals() : 2;
    const bool thousands = group && group->GetThousandsSeparator();
    const CPDate today = CPGetCurrentDate();
    const PString cr(UInt8('\r'));
    // A failure on the way leaves the calendar as it was: nothing is written before Close.
    {
        // Only the events this program wrote (they carry its id) make way.
        for (SInt32 n = calendar.CountEvents(); n >= 1; --n) {
            std::unique_ptr<CPCalendarEvent> event;
            if (!calendar.GetEvent(n, event) || !event)
                continue;
            PString id;
            event->GetID(id);
            if (!id.IsEmpty())
                calendar.DeleteEvent(n);
        }
        const PString groupName = GroupName();
        std::vector<std::string> ids;
        for (const ZEBUserEcheancierItem& item : GetItems()) {
            std::unique_ptr<CPCalendarEvent> event;
            if (!calendar.NewEvent(event) || !event)
                continue;
            // Its id of the exports before, so that a calendar taking the file again
            // replaces the event instead of adding it twice.
            std::string id = CalendarID(groupName, item);
            const size_t same = size_t(std::count(ids.begin(), ids.end(), id));
            ids.push_back(id);
            if (same > 0)
                id += "~" + std::to_string(same + 1);
            PString eventID;
            CPSetPString(eventID.Data(), id);
            event->SetID(eventID);
            const CPDate day = DisplayDate(item, today);
            event->SetAllDay(true);
            event->SetDates(day, day);
            PString label(item.libelle);
            event->SetTitle(label);
            PString notes, name;
            if (GetAccountName(item.compteID, name)) {
                notes += Text("Compte : ");
                notes += name;
                notes += cr;
            }
            if (item.type == 1) {
                notes += Text("Libellé : ");
                notes += label;
                notes += cr;
            }
            notes += Text(item.type == 2 ? "Solde : " : "Montant : ");
            notes += CPNumberToString(decimals, thousands, double(item.montant));
            notes += cr;
            notes += cr;
            PString description;
            DescribeItem(item, description);
            notes += description;
            notes += Text(".");
            event->SetNotes(notes);
            event->Save();
        }
    }
    calendar.Close();
    return true;
}
