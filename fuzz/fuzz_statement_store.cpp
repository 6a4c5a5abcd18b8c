// The statement line store: the reading of any bytes into lines, then the rewrite; a
// rewrite, when it is not abandoned, is a store that reads and rewrites again. The
// records of a step left halfway are read and rewritten as each side, a judge choosing
// by the witness.
#include <cstdlib>
#include <string>
#include <vector>

#include "core/CPDate.h"
#include "fuzz/FuzzSupport.h"
#include "statements/ZEBStatementLineStore.h"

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
