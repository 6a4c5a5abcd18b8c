#include "account/ZEBCategoryAnalysis.h"

#include <cmath>
#include <string>
#include <vector>

#include "account/ZEBCompte.h"
#include "core/files/CPFilePanels.h"
#include "core/files/CPFileStream.h"
#include "core/text/CPNumberText.h"
#include "core/streams/CPTabCrStream.h"
#include "records/TimeUnit.h"

namespace {

const char* const kEverydayCategories[] = {"Alimentaire", "Cadeaux",  "Essence",  "Loisirs",
                                           "Maison",      "Rivezozud", "Restaurant", "Transport",
                                           "Vacances",    "Voiture",  "Vestimentaire", "Week-end"};
const char* const kEverydayModes[] = {"CB", "Chèque", "Retrait espèces", "Espèces"};

template <size_t N>
bool NameIn(ConstStr255Param name, const char* const (&names)[N])
{
    for (const char* n : names)
        if (CPEqualStrings(name, PString::FromUTF8(n), false))
            return true;
    return false;
}

PString RecordName(CPResourceSet* set, CPResID id)
{
    PString name;
    if (set && id != 0 && set->Exists(id))
        set->GetName(id, name);
    return name;
}

bool IsWeekend(CPDate date)
{
    UInt16 weekday = CPGetWeekday(date);
    return weekday == 6 || weekday == 7;
}

void WriteText(CPFormattedStream* report, const char* utf8, bool endOfLine)
{
    report->WriteField(PString::FromUTF8(utf8), endOfLine);
}

void WriteCount(CPFormattedStream* report, const char* label, UInt32 count, bool endOfLine = false)
{
    WriteText(report, label, false);
    report->WriteField(CPIntToString(SInt32(count)), endOfLine);
}

// Replaces the first occurrence of a month's name (exact comparison) in the label.
void ReplaceMonth(std::string& label, SInt16 month, const char* by)
{
    std::string name = CPGetMonthName(month).ToStdString();
    if (name.empty())
        return;
    size_t at = label.find(name);
    if (at != std::string::npos)
        label.replace(at, name.size(), by);
}

void SetLabel(Operation& op, const std::string& label)
{
    size_t n = label.size() < 99 ? label.size() : 99;
    op.libelle[0] = UInt8(n);
    std::memcpy(op.libelle + 1, label.data(), n);
}

SInt32 CompareItems(const void* key, const TestCategoriesItem* item, UInt32, void*)
{
    auto* k = static_cast<const TestCategoriesItem*>(key);
    if (k->operation.categorie != item->operation.categorie)
        return k->operation.categorie < item->operation.categorie ? -1 : 1;
    return CPCompareStrings(k->operation.libelle, item->operation.libelle);
}

SInt32 CompareScores(const void* key, const TestCategoriesStat* item, UInt32, void*)
{
    auto* k = static_cast<const TestCategoriesStat*>(key);
    if (k->score != item->score)
        return k->score > item->score ? -1 : 1;
    return 0;
}

TestCategoriesStat& Candidate(std::vector<TestCategoriesStat>& stats, CPResID categorie)
{
    auto it = stats.begin();
    while (it != stats.end() && it->categorie < categorie)
        ++it;
    if (it == stats.end() || it->categorie != categorie) {
        TestCategoriesStat stat{};
        stat.categorie = categorie;
        it = stats.insert(it, stat);
    }
    return *it;
}

void WriteNumber(CPFormattedStream& out, double value, bool endOfLine)
{
    out.WriteField(CPNumberToString(2, false, value), endOfLine);
}

}  // namespace

void PrintBucket(ZEBCompte& account, TestCategoriesItems& bucket, CPFormattedStream* report)
{
    bucket.Sort(nullptr, &CompareItems);
    for (UInt32 i = 1; i <= bucket.GetCount(); ++i) {
        TestCategoriesItem item = bucket.GetItem(i);
        std::string label(reinterpret_cast<const char*>(item.operation.libelle + 1), item.operation.libelle[0]);
        SInt16 month = SInt16(item.operation.mois);
        ReplaceMonth(label, month, "MOIS");
        ReplaceMonth(label, SInt16(month == 12 ? 1 : month + 1), "MOIS+");
        ReplaceMonth(label, SInt16(month == 1 ? 12 : month - 1), "MOIS-");
        SetLabel(item.operation, label);
        bucket.SetItem(i, item);
    }
    for (UInt32 i = 1; i < bucket.GetCount();) {
        TestCategoriesItem first = bucket.GetItem(i);
        TestCategoriesItem next = bucket.GetItem(i + 1);
        if (first.operation.categorie == next.operation.categorie &&
            CPEqualStrings(first.operation.libelle, next.operation.libelle, false)) {
            first.count = UInt8(first.count + next.count);
            bucket.SetItem(i, first);
            bucket.RemoveItemAt(i + 1);
        } else {
            ++i;
        }
    }
    if (!report)
        return;
    CPResID current = 0;
    for (UInt32 i = 1; i <= bucket.GetCount(); ++i) {
        TestCategoriesItem item = bucket.GetItem(i);
        if (i == 1 || item.operation.categorie != current) {
            current = item.operation.categorie;
            report->WriteField(RecordName(account.GetCategories(), current), true);
        }
        report->WriteField(item.operation.libelle, false);
        report->WriteField(CPIntToString(item.count), true);
    }
}

void GuessCategories(ZEBCompte& account, bool expense, CPDate date, TestCategoriesStats& candidates,
                     CPFormattedStream* report, const double weights[5])
{
    candidates.RemoveAll();
    CPDate start = AddTimeUnits(CPGetCurrentDate(), -1, kTimeYears);
    bool weekend = IsWeekend(date);
    TestCategoriesItems buckets[4];
    ZEBCompteCategoriesSet* categories = account.GetCategories();
    Operation op;
    UInt32 id = 0;
    for (bool more = account.FirstOperation(op, id); more; more = account.NextOperation(op, id)) {
        if (op.date < start || op.categorie == 0 || op.mode == 0)
            continue;
        if (!NameIn(RecordName(categories, op.categorie), kEverydayCategories) ||
            !NameIn(RecordName(account.GetModes(), op.mode), kEverydayModes))
            continue;
        if (op.montant < -150 || op.montant > 150)
            continue;
        Categorie cat;
        categories->ReadRecord(op.categorie, cat);
        if (cat.type != (expense ? 1 : 2))
            continue;
        TestCategoriesItem item{};
        item.id = id;
        item.operation = op;
        item.count = 1;
        if (CPGetDay(op.date) == CPGetDay(date))
            buckets[0].AddItem(item);
        if (CPGetWeekday(op.date) == CPGetWeekday(date))
            buckets[1].AddItem(item);
        if (IsWeekend(op.date) == weekend)
            buckets[2].AddItem(item);
        if (CPGetMonth(op.date) == CPGetMonth(date))
            buckets[3].AddItem(item);
    }

    static const char* const kTitles[] = {"Catégories du même jour du mois", "Catégories du même jour de la semaine",
                                          "Catégories du même type semaine/week-end", "Catégories du même mois"};
    std::vector<TestCategoriesStat> stats;
    for (int b = 0; b < 4; ++b) {
        if (report) {
            report->WriteField(PString(), true);
            WriteText(report, kTitles[b], true);
            PrintBucket(account, buckets[b], report);
        }
        for (UInt32 i = 1; i <= buckets[b].GetCount(); ++i) {
            TestCategoriesItem item = buckets[b].GetItem(i);
            TestCategoriesStat& stat = Candidate(stats, item.operation.categorie);
            // The counters are packed: no pointers to them.
            switch (b) {
                case 0: stat.sameDayOfMonth += item.count; break;
                case 1: stat.sameDayOfWeek += item.count; break;
                case 2: stat.sameKindOfDay += item.count; break;
                default: stat.sameMonth += item.count; break;
            }
        }
    }

    UInt16 month = CPGetMonth(date);
    bool special = month == 12 || month == 7 || month == 8;
    for (TestCategoriesStat& s : stats) {
        s.score = std::min(UInt32{s.sameDayOfMonth}, UInt32{12}) * weights[0] / 12 +
                  std::min(UInt32{s.sameDayOfWeek}, UInt32{10}) * weights[1] / 10 +
                  std::min(UInt32{s.sameKindOfDay}, UInt32{10}) * weights[2] / 10;
        if (special)
            s.score += std::min(UInt32{s.sameMonth}, UInt32{10}) * weights[4] / 10;
        else
            s.score += std::min(UInt32{s.sameMonth}, UInt32{15}) * weights[3] / 15;
        candidates.AddItem(s);
    }
    candidates.Sort(nullptr, &CompareScores);

    if (report) {
        for (UInt32 i = 1; i <= candidates.GetCount(); ++i) {
            TestCategoriesStat s = candidates.GetItem(i);
            report->WriteField(RecordName(categories, s.categorie), false);
            WriteCount(report, "Même jour du mois", s.sameDayOfMonth);
            WriteCount(report, "Même jour de la semaine", s.sameDayOfWeek);
            WriteCount(report, "Même semaine/week-end", s.sameKindOfDay);
            WriteCount(report, "Même mois", s.sameMonth);
            WriteText(report, "Résultat", false);
            WriteNumber(*report, s.score, true);
        }
    }
}

void AnalyseCategories(ZEBCompte& account)
{
    CPFileSpec file;
    bool replacing = false;
    if (!CPChooseSaveFile(PString(), PString::FromUTF8("Analyse des catégories"), nullptr, 'TEXT', file, replacing))
        return;
    CPFileStream stream(file);
    stream.Create('ttxt', 'TEXT', true, false);
    stream.Open(kCPReadWritePermission);
    CPTabCrStream out(stream, true);

    CPDate start = AddTimeUnits(CPGetCurrentDate(), -1, kTimeYears);
    std::vector<TestCategoriesTotal> rows;
    double values[5];
    int steps = 0;
    for (double v = 0.1; v <= 2.0; v += 0.4)
        values[steps++] = v;
    double w[5];
    for (int a = 0; a < steps; ++a)
        for (int b = 0; b < steps; ++b)
            for (int c = 0; c < steps; ++c)
                for (int d = 0; d < steps; ++d)
                    for (int e = 0; e < steps; ++e) {
                        w[0] = values[a], w[1] = values[b], w[2] = values[c], w[3] = values[d], w[4] = values[e];
                        TestCategoriesTotal total{};
                        std::copy(w, w + 5, total.weights);
                        double sumPositions = 0, sumSquares = 0;
                        Operation op;
                        UInt32 id = 0;
                        for (bool more = account.FirstOperation(op, id); more;
                             more = account.NextOperation(op, id)) {
                            if (op.date < start || op.categorie == 0)
                                continue;
                            TestCategoriesStats candidates;
                            GuessCategories(account, true, op.date, candidates, nullptr, w);
                            for (UInt32 p = 1; p <= candidates.GetCount(); ++p) {
                                TestCategoriesStat s = candidates.GetItem(p);
                                if (s.categorie != op.categorie)
                                    continue;
                                sumPositions += p;
                                ++total.answers;
                                if (p == 1)
                                    ++total.goodAnswers;
                                if (p <= 3)
                                    ++total.goodAnswersWithinThree;
                                if (p >= 2) {
                                    double gap = s.score - candidates.GetItem(1).score;
                                    sumSquares += gap * gap;
                                    if (p > total.maximumPosition)
                                        total.maximumPosition = p;
                                }
                                break;
                            }
                        }
                        if (total.answers > 0) {
                            total.meanPosition = sumPositions / total.answers;
                            total.standardDeviation = std::sqrt(sumSquares / total.answers);
                        }
                        rows.push_back(total);
                    }

    static const char* const kHeader[] = {"sameDayOfMonth", "sameDayOfWeek", "sameDayKindOfWeek", "sameMonth",
                                          "sameSpecialMonth", "ecart type", "pos moyenne", "pos maximum",
                                          "good answers", "good 3 answers", "answers"};
    for (int i = 0; i < 11; ++i)
        WriteText(&out, kHeader[i], i == 10);
    for (const TestCategoriesTotal& t : rows) {
        for (double weight : t.weights)
            WriteNumber(out, weight, false);
        WriteNumber(out, t.standardDeviation, false);
        WriteNumber(out, t.meanPosition, false);
        WriteNumber(out, t.maximumPosition, false);
        WriteNumber(out, t.goodAnswers, false);
        WriteNumber(out, t.goodAnswersWithinThree, false);
        out.WriteField(CPIntToString(SInt32(t.answers)), true);
    }
    stream.Close();
}
