// The statement line store: the reading of any bytes into lines, then the rewrite; a
// rewrite, when it is not abandoned, is a store that reads and rewrites again. The
// records of a step left halfway are read and rewritten as each side, a judge choosing
// by the witness. Lines an import writes, given as its record writer answered them,
// read as the whole text reads, wherever they fall in it.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/CPDate.h"
#include "fuzz/FuzzSupport.h"
#include "statements/ZEBStatementLineStore.h"

namespace {

bool SameText(const unsigned char* a, const unsigned char* b) { return a[0] == b[0] && !std::memcmp(a + 1, b + 1, a[0]); }

bool SameLine(const ZEBInternetDataItem& a, const ZEBInternetDataItem& b)
{
    return a.taken == b.taken && a.takenInCard == b.takenInCard && a.notToReconcile == b.notToReconcile &&
           a.markedAdded == b.markedAdded && a.position == b.position && a.kind == b.kind && a.date == b.date &&
           std::memcmp(&a.amount, &b.amount, sizeof a.amount) == 0 && SameText(a.number, b.number) &&
           SameText(a.label, b.label) && SameText(a.note, b.note);
}

// The lines read written again after the first half of the text (at a line's end), then
// read with the text around them: as given and as read whole.
void CompareWritten(const std::string& bytes, const ZEBInternetLines& read, CPDate now)
{
    ZEBLineRecordWriter writer(2);
    std::string records;
    std::vector<ZEBInternetDataItem> given;
    for (UInt32 i = 1; i <= read.GetCount(); ++i) {
        const UInt32 at = UInt32(records.size());
        writer.Append(read.GetItem(i), records, &given.emplace_back());
        given.back().position = at;
    }
    size_t from = bytes.find_first_of("\r\n", bytes.size() / 2);
    from = from == std::string::npos ? bytes.size() : from + 1;
    const std::string text = bytes.substr(0, from) + records + bytes.substr(from);
    ZEBInternetLines whole, written;
    std::vector<std::string> calls[2];
    for (int k = 0; k < 2; ++k) {
        ZEBStatementPurgeList purge;
        ZEBInternetDataItem card;
        card.kind = kZEBLineCard;
        purge.AddItem(ZEBStatementLineStore::PurgeEntryOf(card));
        const auto balance = [&calls, k](CPDate d, double a) {
            calls[k].push_back("SOLD " + std::to_string(d) + " " + std::to_string(a));
        };
        const auto filter = [&calls, k](CPDate d) { calls[k].push_back("FILT " + std::to_string(d)); };
        const auto judge = [&calls, k](const std::vector<std::string>& witness) {
            calls[k].push_back("ENCO " + std::to_string(witness.size()));
            return witness.size() % 2 ? ZEBIntentSide::After : ZEBIntentSide::Before;
        };
        const bool complete = k == 0 ? ZEBStatementLineStore::Read(text, whole, purge, now, balance, filter, judge)
                                     : ZEBStatementLineStore::ReadWritten(text, from, records.size(), given, written,
                                                                          purge, now, balance, filter, judge);
        calls[k].push_back(std::to_string(complete) + " " + std::to_string(purge.GetCount()));
    }
    if (calls[0] != calls[1] || whole.GetCount() != written.GetCount())
        std::abort();
    for (UInt32 i = 1; i <= whole.GetCount(); ++i)
        if (!SameLine(whole.GetItem(i), written.GetItem(i)))
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const CPDate now = CPMakeDate(15, 5, 2024);
    ZEBInternetLines lines;
    ZEBStatementPurgeList purge;
    ZEBInternetDataItem chosen;
    chosen.kind = kZEBLineCard;
    purge.AddItem(ZEBStatementLineStore::PurgeEntryOf(chosen));
    int balances = 0;
    int filterDates = 0;
    ZEBStatementLineStore::Read(bytes, lines, purge, now, [&](CPDate, double) { ++balances; },
                                [&](CPDate) { ++filterDates; });
    CompareWritten(bytes, lines, now);
    // Every flag set on every other line, as the page's actions do.
    for (UInt32 i = 1; i <= lines.GetCount(); i += 2) {
        ZEBInternetDataItem line = lines.GetItem(i);
        line.notToReconcile = !line.notToReconcile;
        line.markedAdded = !line.markedAdded;
        line.takenInCard = true;
        lines.SetItem(i, line);
    }
    std::string out;
    ZEBStatementLineStore::Moves moved;
    if (!ZEBStatementLineStore::Rewrite(bytes, lines, 2, out, &moved))
        return 0;
    // Every record kept starts where the rewrite says.
    for (const auto& [from, to] : moved)
        if (to + 4 > out.size() || (out.compare(to, 4, "OPER") != 0 && out.compare(to, 4, "ECCB") != 0))
            std::abort();
    ZEBStatementLineStore::Read(out, lines, purge, now, nullptr);
    std::string again;
    if (!ZEBStatementLineStore::Rewrite(out, lines, 2, again))
        std::abort();   // a rewritten store is always well formed

    // A step's sides: the one judged is read, then becomes the store's lines.
    const ZEBStatementLineStore::IntentJudge judge = [](const std::vector<std::string>& witness) {
        return witness.size() % 3 == 0   ? ZEBIntentSide::Before
               : witness.size() % 3 == 1 ? ZEBIntentSide::After
                                         : ZEBIntentSide::Neither;
    };
    // Settled as an opening does, the text holds no step any more.
    std::string settled, twice;
    ZEBStatementLineStore::Settle(bytes, judge, settled);
    if (ZEBStatementLineStore::Settle(settled, judge, twice) || twice != settled)
        std::abort();
    ZEBStatementLineStore::Read(bytes, lines, purge, now, nullptr, {}, judge);
    moved.clear();
    if (!ZEBStatementLineStore::Rewrite(bytes, lines, 2, out, &moved, judge))
        return 0;
    for (const auto& [from, to] : moved)
        if (to + 4 > out.size() || (out.compare(to, 4, "OPER") != 0 && out.compare(to, 4, "ECCB") != 0))
            std::abort();
    ZEBStatementLineStore::Read(out, lines, purge, now, nullptr, {}, judge);
    if (!ZEBStatementLineStore::Rewrite(out, lines, 2, again, nullptr, judge))
        std::abort();
    return 0;
}
