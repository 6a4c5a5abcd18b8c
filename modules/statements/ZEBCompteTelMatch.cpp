// The statement module's searches: the operation or the group of operations a bank line
// stands for, the order in which lines are offered, the dates written in labels, the
// operation made from a line, and the card outstanding commands.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "account/ZEBCompte.h"
#include "account/sets/ZEBCompteChequiersSet.h"
#include "account/sets/ZEBCompteLibellesSet.h"
#include "account/sets/ZEBCompteModesSet.h"
#include "core/CPServices.h"
#include "core/text/PString.h"
#include "modules/statements/ZEBCompteTel.h"
#include "records/Chequier.h"
#include "records/LibelleTelematique.h"

namespace {

constexpr double kStrictTolerance = 1e-4;
constexpr double kLooseTolerances[] = {0.1, 1.0};
// A card payment reaches the statement within a month or so (a deferred debit at the
// month's end): a date written in a label earlier than that is a period or a reference.
constexpr SInt64 kLabelDateWindow = 62 * 86400;   // two months, in seconds
constexpr SInt16 kPageTexts = 441;
constexpr SInt16 kNoteSeparator = 2;

std::chrono::milliseconds gSearchBudget{3000};

bool SameNumber(ConstStr255Param a, ConstStr255Param b) { return CPEqualStringsOptions(a, b, false, false); }

// Cut to capacity characters into a length-prefixed field of that capacity.
void CopyText(unsigned char* out, SInt16 capacity, ConstStr255Param text)
{
    const UInt8 n = UInt8(std::min<int>(text[0], capacity));
    out[0] = n;
    std::memcpy(out + 1, text + 1, n);
}

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x80; }

// The cheque number of a text of digits; false for any other text.
bool ChequeValue(ConstStr255Param text, SInt64& out)
{
    if (text[0] == 0)
        return false;
    out = 0;
    for (int i = 1; i <= text[0]; ++i) {
        if (!IsDigit(text[i]))
            return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

// A text date read where the pattern begins (0-based) in the text; monthFirst: its
// first two numbers are the month and the day.
bool ReadDateAt(ConstStr255Param text, int start, int length, CPDate& out, bool monthFirst = false)
{
    Str255 piece = {};
    piece[0] = UInt8(length);
    for (int i = 0; i < length; ++i) {
        unsigned char c = text[1 + start + i];
        piece[1 + i] = (c == '-' || c == '.') ? '/' : c;
    }
    if (monthFirst)
        CPNormalizeDateText(piece);
    CPDate date = 0;
    if (!CPStringToDate(piece, date) || date == 0)
        return false;
    out = date;
    return true;
}

// The mask of a text: digits 'X', the separators '-', '.' and '/' '/', the rest blanks.
std::string DateMask(ConstStr255Param text)
{
    std::string mask(size_t(text[0]), ' ');
    for (int i = 0; i < text[0]; ++i) {
        const unsigned char c = text[1 + i];
        if (IsDigit(c))
            mask[size_t(i)] = 'X';
        else if (c == '-' || c == '.' || c == '/')
            mask[size_t(i)] = '/';
    }
    return mask;
}

constexpr const char* kDatePatterns[] = {"XX/XX/XXXX", "XX/XX/XX", "XX/XX"};

// Whether the pattern stands at at in the mask between blanks (or the text's ends), not
// glued to a letter.
bool PatternAt(ConstStr255Param text, const std::string& mask, size_t at, const char* pattern)
{
    const size_t end = at + std::strlen(pattern);
    if (end > mask.size() || mask.compare(at, end - at, pattern) != 0)
        return false;
    const bool opens = at == 0 || (mask[at - 1] == ' ' && !IsLetter(text[at]));
    const bool closes = end == mask.size() || (mask[end] == ' ' && !IsLetter(text[end + 1]));
    return opens && closes;
}

// Where the text writes a day and a month (and a year), in either order: each piece's
// place and length.
std::vector<std::pair<int, int>> WrittenDates(ConstStr255Param text)
{
    std::vector<std::pair<int, int>> out;
    const std::string mask = DateMask(text);
    for (size_t at = 0; at < mask.size();) {
        bool found = false;
        for (const char* pattern : kDatePatterns) {
            const int length = int(std::strlen(pattern));
            CPDate date = 0;
            if (PatternAt(text, mask, at, pattern) && (ReadDateAt(text, int(at), length, date, false) ||
                                                       ReadDateAt(text, int(at), length, date, true))) {
                out.emplace_back(int(at), length);
                at += size_t(length);
                found = true;
                break;
            }
        }
        if (!found)
            ++at;
    }
    return out;
}

// The one date a text writes, in the order asked for, else in the only one that reads
// it; a text writing two different dates gives none.
bool OneDateInText(ConstStr255Param text, bool monthFirst, CPDate& out)
{
    const std::vector<std::pair<int, int>> pieces = WrittenDates(text);
    if (pieces.empty())
        return ZEBCompteTel::ParseCompactDate(text, out);
    for (const auto& [at, length] : pieces)
        if (length != pieces[0].second || std::memcmp(text + 1 + at, text + 1 + pieces[0].first, size_t(length)) != 0)
            return false;
    const auto [at, length] = pieces[0];
    return ReadDateAt(text, at, length, out, monthFirst) || ReadDateAt(text, at, length, out, !monthFirst);
}

} // namespace

bool ZEBCompteTel::OperationDateOfLine(const ZEBInternetDataItem& line, bool monthFirst, CPDate& out)
{
    CPDate date = 0;
    if (!OneDateInText(line.label, monthFirst, date) && !OneDateInText(line.note, monthFirst, date))
        return false;
    // Never after the bank posted it, nor long before.
    if (CPCompareDates(date, line.date, false) > 0 || SInt64(line.date) - SInt64(date) >= kLabelDateWindow)
        return false;
    out = date;
    return true;
}


// One budget for all the group searches of the outermost search call.
class ZEBCompteTel::SearchScope {
public:
    explicit SearchScope(ZEBCompteTel& module) : mModule(module)
    {
        if (mModule.mSearchDepth++ == 0)
            mModule.mSearchDeadline = std::chrono::steady_clock::now() + gSearchBudget;
    }
    ~SearchScope() { --mModule.mSearchDepth; }
    SearchScope(const SearchScope&) = delete;
    SearchScope& operator=(const SearchScope&) = delete;

private:
    ZEBCompteTel& mModule;
};

void ZEBCompteTel::SetSearchBudget(std::chrono::milliseconds budget) { gSearchBudget = budget; }

std::chrono::milliseconds ZEBCompteTel::GetSearchBudget() { return gSearchBudget; }

bool ZEBCompteTel::SearchTimeOver() const { return std::chrono::steady_clock::now() > mSearchDeadline; }

const std::vector<ZEBCompteTel::Candidate>& ZEBCompteTel::Candidates()
{
    if (mCandidatesStale || mCandidates.size() != mRows.GetCount()) {
        mCandidatesStale = false;
        mCandidates.assign(mRows.GetCount(), Candidate{});
        for (UInt32 i = 1; i <= mRows.GetCount(); ++i) {
            Operation op;
            if (!GetRowOperation(i, op))
                continue;
            Candidate& c = mCandidates[i - 1];
            c.valid = true;
            c.montant = op.montant;
            c.status = op.status;
            c.date = op.date;
            CopyText(c.noCheque, 7, op.noCheque);
        }
    }
    return mCandidates;
}

// --- Selections ------------------------------------------------------------------------------

void ZEBCompteTel::SelectLines(const std::vector<UInt32>& lines)
{
    mSelectedLines = lines;
    if (mLinesList)
        mLinesList->ShowSelected(lines);
    SelectionChanged();
}

void ZEBCompteTel::SelectRows(const RowList& rows)
{
    mSelectedRows = rows;
    if (mRowsList)
        mRowsList->ShowSelected(rows);
    SelectionChanged();
}

void ZEBCompteTel::SelectResult(UInt32 line, const RowList& rows)
{
    SelectLines(line ? std::vector<UInt32>{line} : std::vector<UInt32>{});
    SelectRows(rows);
}

void ZEBCompteTel::LinesSelected(const std::vector<UInt32>& lines)
{
    mSelectedLines = lines;
    SelectionChanged();
}

void ZEBCompteTel::RowsSelected(const RowList& rows)
{
    mSelectedRows = rows;
    SelectionChanged();
}

// --- Matching ------------------------------------------------------------------------------

bool ZEBCompteTel::MatchLine(const ZEBInternetDataItem& line, bool strict, UInt32& row)
{
    SearchScope scope(*this);
    const std::vector<Candidate>& all = Candidates();
    const UInt32 first = std::max<UInt32>(row, 1);
    std::vector<UInt32> found;
    auto collect = [&](double tolerance) {
        found.clear();
        for (UInt32 i = first; i <= all.size(); ++i) {
            const Candidate& c = all[i - 1];
            const double difference = c.montant - line.amount;
            if (c.valid && difference > -tolerance && difference < tolerance)
                found.push_back(i);
        }
    };
    collect(kStrictTolerance);
    if (found.empty() && !strict)
        for (double tolerance : kLooseTolerances) {
            collect(tolerance);
            if (!found.empty())
                break;
        }
    if (found.empty())
        return false;
    if (found.size() > 1) {
        const bool planned = std::any_of(found.begin(), found.end(), [&](UInt32 i) { return all[i - 1].status == 0; });
        const bool committed =
            std::any_of(found.begin(), found.end(), [&](UInt32 i) { return all[i - 1].status == 1; });
        if (planned && committed)
            found.erase(std::remove_if(found.begin(), found.end(), [&](UInt32 i) { return all[i - 1].status != 1; }),
                        found.end());
    }
    if (found.size() == 1) {
        row = found.front();
        return true;
    }
    for (UInt32 i : found)
        if (SameNumber(all[i - 1].noCheque, line.number)) {
            row = i;
            return true;
        }
    UInt32 best = 0;
    SInt64 bestGap = 0;
    for (UInt32 i : found) {
        const SInt64 gap = std::llabs(SInt64(line.date) - SInt64(all[i - 1].date));
        if (best == 0 || gap <= bestGap) {
            best = i;
            bestGap = gap;
        }
    }
    row = best;
    return true;
}

bool ZEBCompteTel::MatchLineWithRun(const ZEBInternetDataItem& line, bool strict, UInt32& row, RowList& rows)
{
    SearchScope scope(*this);
    const std::vector<Candidate>& all = Candidates();
    const UInt32 n = UInt32(all.size());
    const UInt32 first = std::max<UInt32>(row, 1);
    auto adds = [&](double sum) { return std::fabs(sum - line.amount) < kStrictTolerance; };

    for (UInt32 d = first; d <= n; ++d) {
        const Candidate& start = all[d - 1];
        const bool passed = !start.valid || start.noCheque[0] == 0 ||
                            (strict && line.number[0] != 0 && !SameNumber(start.noCheque, line.number));
        if (!passed) {
            RowList group{d};
            double sum = start.montant;
            for (UInt32 k = d + 1; k <= n; ++k)
                if (all[k - 1].valid && SameNumber(all[k - 1].noCheque, start.noCheque)) {
                    group.push_back(k);
                    sum += all[k - 1].montant;
                }
            if (adds(sum)) {
                rows = group;
                row = d;
                return true;
            }
        }
        if (SearchTimeOver())
            return false;
    }
    if (strict)
        return false;

    for (UInt32 e = first; e <= n; ++e) {
        if (!all[e - 1].valid)
            continue;
        for (UInt32 i = e + 1; i <= n; ++i) {
            if (!all[i - 1].valid)
                continue;
            const double pair = all[e - 1].montant + all[i - 1].montant;
            if (adds(pair)) {
                rows = RowList{e, i};
                row = e;
                return true;
            }
            for (UInt32 k = i + 1; k <= n; ++k)
                if (all[k - 1].valid && adds(pair + all[k - 1].montant)) {
                    rows = RowList{e, i, k};
                    row = e;
                    return true;
                }
            if (SearchTimeOver())
                return false;
        }
        if (SearchTimeOver())
            return false;
    }
    return false;
}

bool ZEBCompteTel::CheckLineFrom(UInt32 index, bool strict, UInt32& row, RowList& rows)
{
    SearchScope scope(*this);
    ZEBInternetDataItem line;
    if (!GetDisplayedLine(index, line))
        return false;
    if (MatchLine(line, strict, row)) {
        rows = RowList{row};
        return true;
    }
    return MatchLineWithRun(line, strict, row, rows);
}

bool ZEBCompteTel::CheckLine(UInt32 index, bool strict, UInt32& row, RowList& rows)
{
    rows.clear();
    row = 1;
    return CheckLineFrom(index, strict, row, rows);
}

bool ZEBCompteTel::CheckLineAgain(UInt32 index, bool strict, UInt32& row, RowList& rows)
{
    rows.clear();
    ++row;
    return CheckLineFrom(index, strict, row, rows);
}

bool ZEBCompteTel::FindNextLineToCheck(UInt32& index, bool strict, UInt32& row, RowList& rows)
{
    SearchScope scope(*this);
    // No row to reconcile: no line matches.
    if (Candidates().empty())
        return false;
    for (UInt32 i = index + 1; i <= mDisplayedLines.GetCount(); ++i) {
        ZEBInternetDataItem line;
        if (!GetDisplayedLine(i, line))
            break;
        if (MatchLine(line, strict, row)) {
            rows.push_back(row);
            index = i;
            return true;
        }
        if (MatchLineWithRun(line, strict, row, rows)) {
            index = i;
            return true;
        }
    }
    return false;
}

// The first line from first on, neither set aside nor marked added, that matches.
bool ZEBCompteTel::SelectMatchFrom(UInt32 first, bool strict)
{
    for (UInt32 i = std::max<UInt32>(first, 1); i <= mDisplayedLines.GetCount(); ++i) {
        ZEBInternetDataItem line;
        if (!GetDisplayedLine(i, line))
            break;
        if (line.notToReconcile || line.markedAdded)
            continue;
        UInt32 row = 1;
        RowList rows;
        if (CheckLine(i, strict, row, rows)) {
            SelectResult(i, rows);
            return true;
        }
    }
    return false;
}

bool ZEBCompteTel::SelectNextLineToCheck(bool beep)
{
    SearchScope scope(*this);
    if (SelectMatchFrom(1, true) || SelectMatchFrom(1, false))
        return true;
    if (beep)
        CPBeep();
    return false;
}

bool ZEBCompteTel::SelectNextLineAfterDating(bool beep)
{
    SearchScope scope(*this);
    const UInt32 selected = GetSelectedLine();
    ZEBInternetDataItem line;
    if (selected && GetDisplayedLine(selected, line)) {
        const UInt32 row = GetFirstSelectedRow();
        if (!line.notToReconcile && !line.markedAdded && row && CheckLineAgainAt(selected, row))
            return true;
        if (SelectMatchFrom(selected + 1, true) || SelectMatchFrom(selected + 1, false))
            return true;
    }
    return SelectNextLineToCheck(beep);
}

void ZEBCompteTel::SelectFirstLineToCheck()
{
    SearchScope scope(*this);
    for (bool strict : {true, false}) {
        UInt32 index = 0, row = 1;
        RowList rows;
        if (FindNextLineToCheck(index, strict, row, rows)) {
            SelectResult(index, rows);
            return;
        }
    }
}

bool ZEBCompteTel::CheckLineAt(UInt32 index)
{
    SearchScope scope(*this);
    UInt32 row = 1;
    RowList rows;
    if (CheckLine(index, true, row, rows) || CheckLine(index, false, row, rows)) {
        SelectResult(index, rows);
        return true;
    }
    return false;
}

bool ZEBCompteTel::CheckLineAgainAt(UInt32 index, UInt32 row)
{
    SearchScope scope(*this);
    RowList rows;
    UInt32 strictRow = row;
    if (CheckLineAgain(index, true, strictRow, rows)) {
        SelectResult(index, rows);
        return true;
    }
    UInt32 looseRow = row;
    if (CheckLineAgain(index, false, looseRow, rows)) {
        SelectResult(index, rows);
        return true;
    }
    return false;
}

void ZEBCompteTel::RunLineDoubleClick()
{
    if (!CheckLineAt(GetSelectedLine()))
        AddSelectedLines();
}

void ZEBCompteTel::CheckSelectedLineAgain()
{
    const UInt32 line = GetSelectedLine();
    const UInt32 row = GetFirstSelectedRow();
    if (line == 0 || row == 0 || !CheckLineAgainAt(line, row))
        CPBeep();
}

// --- Dates in labels -----------------------------------------------------------------------

bool ZEBCompteTel::ParseDateInText(ConstStr255Param text, CPDate& out)
{
    const std::string mask = DateMask(text);
    for (const char* pattern : kDatePatterns) {
        const size_t at = mask.find(pattern);
        // A date glued to a word is not one.
        if (at != std::string::npos && PatternAt(text, mask, at, pattern) &&
            ReadDateAt(text, int(at), int(std::strlen(pattern)), out))
            return true;
    }
    return ParseCompactDate(text, out);
}

bool ZEBCompteTel::ParseCompactDate(ConstStr255Param text, CPDate& out)
{
    const int length = text[0];
    if (length < 4)
        return false;
    const CPDate today = CPGetCurrentDate();
    const int firstYear = int(CPGetCurrentYear()) - 1;
    int i = 1;
    while (i <= length) {
        if (!IsDigit(text[i])) {
            ++i;
            continue;
        }
        int runEnd = i;
        while (runEnd <= length && IsDigit(text[runEnd]))
            ++runEnd;
        if (runEnd - i == 7) {
            i = runEnd;
            continue;
        }
        Str255 candidate = {};
        int digits = 0;
        bool overflow = false;
        for (int k = i; k <= length; ++k) {
            const unsigned char c = text[k];
            const bool digit = IsDigit(c);
            if (!digit && c != ' ' && c != '.' && c != '/')
                break;
            if (candidate[0] == 10 || (digit && digits == 8)) {
                overflow = true;
                break;
            }
            candidate[++candidate[0]] = c;
            digits += digit ? 1 : 0;
        }
        while (candidate[0] > 0 && !IsDigit(candidate[candidate[0]]))
            --candidate[0];
        CPDate date = 0;
        if (!overflow && digits >= 4 && CPStringToDate(candidate, date) && date != 0 &&
            int(CPGetYear(date)) >= firstYear && CPCompareDates(date, today, false) <= 0) {
            out = date;
            return true;
        }
        i = runEnd;
    }
    return false;
}

// --- The operation of a line -------------------------------------------------------------------

void ZEBCompteTel::ChequeNumberOfLine(const ZEBInternetDataItem& line, bool cardMode, unsigned char* noCheque)
{
    const UInt8 n = line.number[0];
    if (cardMode && n > 7) {
        noCheque[0] = 7;
        std::memcpy(noCheque + 1, line.number + 1 + (n - 7), 7);
    } else {
        CopyText(noCheque, 7, line.number);
    }
}

void ZEBCompteTel::UseChequeBook(Operation& op)
{
    ZEBCompteModesSet* modes = mAccount.GetModes();
    ZEBCompteChequiersSet* books = mAccount.GetChequiers();
    SInt64 number = 0;
    if (!modes || !books || !ChequeValue(op.noCheque, number))
        return;
    // The mode when the number lies in the book; the book moves on past the cheque
    // it was at.
    auto tryBook = [&](ResID modeId, ResID bookId) {
        Chequier book;
        if (bookId == 0 || !books->SafeReadRecord(bookId, book))
            return false;
        if (number < book.first || number >= SInt64(book.first) + book.number)
            return false;
        op.mode = modeId;
        if (number == SInt64(book.first) + book.next - 1) {
            ++book.next;
            books->WriteRecord(bookId, book);
        }
        return true;
    };
    const SInt16 count = modes->Count();
    for (SInt16 position = 1; position <= count; ++position) {
        Mode mode;
        const ResID id = modes->IdAt(position);
        if (modes->SafeReadRecord(id, mode) && tryBook(id, mode.chequierID))
            return;
    }
    if (books->Count() == 0)
        return;
    const ResID firstBook = books->IdAt(1);
    for (SInt16 position = 1; position <= count; ++position) {
        Mode mode;
        const ResID id = modes->IdAt(position);
        if (modes->SafeReadRecord(id, mode) && mode.askForChequier && tryBook(id, firstBook))
            return;
    }
}

void ZEBCompteTel::ApplyBankLabels(const ZEBInternetDataItem& line, Operation& op)
{
    ZEBCompteLibellesSet* labels = mAccount.GetLibelles();
    LibelleTelematique rule;
    if (!labels || !labels->FindRule(line.label, line.note, nullptr, nullptr, &rule))
        return;
    op.montant = line.amount;
    CPDate date = 0;
    op.date = OperationDateOfLine(line, GetPrefs().americanDates, date) ? date : line.date;
    ZEBCompteLibellesSet::ApplyRule(rule, op);
}

void ZEBCompteTel::MakeOperationFromLine(const ZEBInternetDataItem& line, Operation& op)
{
    const ZEBCompteInternetPrefs prefs = GetPrefs();
    PString label(line.label, 99);
    if (line.note[0] != 0) {
        label += PString(kPageTexts, kNoteSeparator);
        label += PString(line.note);
    }
    CopyText(op.libelle, 99, label);

    ChequeNumberOfLine(line, mCardMode, op.noCheque);
    op.montant = line.amount;
    if (mCardMode)
        op.status = OpStatus(mCardLineMode ? kOpPointe : kOpEngage);
    else
        op.status = OpStatus(prefs.defaultActionPointer ? kOpPointe : kOpEngage);

    CPDate date = 0;
    op.date = OperationDateOfLine(line, prefs.americanDates, date) ? date : line.date;
    op.mois = CPMonth(CPGetMonth(op.date));

    if (mCardMode) {
        op.mode = ResID(prefs.encoursMode);
    } else {
        op.mode = 0;
        if (op.noCheque[0] != 0)
            UseChequeBook(op);
    }
    if (op.tva != 0)
        op.montantTva = mAccount.ComputeVATAmount(op.tva, false, op.montant);
    if (op.status == kOpPointe)
        CopyText(op.releve, 5, PString("@"));
    if (mCardMode && mCardLineMode) {
        op.datePointe = mCardLineDate;
    } else if (mCardMode) {
        CPDate debit = 0;
        op.datePointe = mAccount.GetDeferredDebitDate(line.date, ResID(prefs.encoursMode), line.amount > 0, debit)
                            ? debit
                            : line.date;
    } else {
        op.datePointe = line.date;
    }
    ApplyBankLabels(line, op);
}

// --- Card mode commands ----------------------------------------------------------------------

void ZEBCompteTel::EnterCardMode()
{
    mLineBeforeCard = UInt16(std::min<UInt32>(GetSelectedLine(), 0xFFFF));
    if (BeginCardOutstanding()) {
        SInt16 entered = 2;
        Broadcast(kInternetCardModeChanged, &entered);
        SelectResult(0, {});
        SelectNextLineToCheck(false);
    }
    ZEBModule::NotifyListeners(kZEBCommandStatesMessage, 1, nullptr);
}

void ZEBCompteTel::EnterCardLineMode(UInt32 index)
{
    mLineBeforeCard = UInt16(std::min<UInt32>(GetSelectedLine(), 0xFFFF));
    if (SelectCardLine(index)) {
        SInt16 entered = 2;
        Broadcast(kInternetCardModeChanged, &entered);
        SelectResult(0, {});
        SelectNextLineToCheck(false);
    }
    ZEBModule::NotifyListeners(kZEBCommandStatesMessage, 1, nullptr);
}

void ZEBCompteTel::LeaveCardMode()
{
    SInt16 left = 1;
    Broadcast(kInternetCardModeChanged, &left);
    if (EndCardMode()) {
        SearchScope scope(*this);
        const UInt32 before = mLineBeforeCard <= mDisplayedLines.GetCount() ? mLineBeforeCard : 0;
        SelectResult(before, {});
        SelectMatchFrom(before + 1, true) || SelectMatchFrom(before + 1, false);
    }
    ZEBModule::NotifyListeners(kZEBCommandStatesMessage, 1, nullptr);
}
