// Bank lines of any bytes through the statement module: the dates read in their label
// and note, the operation made from the line (cheque books, bank-label rules) and the
// search of its operation among a few rows.
#include <cstring>
#include <memory>
#include <string>

#include "account/sets/ZEBCompteChequiersSet.h"
#include "account/sets/ZEBCompteLibellesSet.h"
#include "account/sets/ZEBCompteModesSet.h"
#include "fuzz/FuzzAccounts.h"
#include "modules/statements/ZEBCompteTel.h"
#include "records/Chequier.h"
#include "records/LibelleTelematique.h"

namespace {

class FuzzTel : public ZEBCompteTel {
public:
    using ZEBCompteTel::ZEBCompteTel;
    CPPopUpButton* GetCardPopup() override { return nullptr; }
    CPPopUpButton* GetColorPopup() override { return nullptr; }
};

struct Page {
    std::unique_ptr<ZEB3Compte> account;
    std::unique_ptr<FuzzTel> module;
};

Page& ThePage()
{
    static Page page = [] {
        Page p;
        const std::string path = FuzzScratch() + "/labels.zebcompte";
        FuzzWriteEmptyAccount(path);
        p.account = FuzzOpenAccount(path);
        if (!p.account)
            __builtin_trap();
        Chequier book;
        book.first = 1000;
        book.number = 25;
        book.next = 3;
        const ResID bookId = p.account->GetChequiers()->UniqueID();
        p.account->GetChequiers()->AddRecord(bookId, PString("Carnet"), book, nullptr);
        Mode mode;
        Mode::Init(mode);
        mode.chequierID = bookId;
        p.account->GetModes()->AddRecord(p.account->GetModes()->UniqueID(), PString("Ch\x8Fque"), mode, nullptr);
        for (const char* pattern : {"PRLV\\EDF", "CB", "\\", ""}) {
            LibelleTelematique rule;
            rule.mois = LibMinitelMonth(-2);
            p.account->GetLibelles()->AddRecord(p.account->GetLibelles()->UniqueID(), PString(pattern), rule, nullptr);
        }
        for (double amount : {-50.0, -20.0, -30.0, 100.0}) {
            Operation op;
            Operation::Init(op);
            op.montant = amount;
            op.status = kOpEngage;
            UInt32 id = 0;
            p.account->AddOperation(op, id);
        }
        p.module = std::make_unique<FuzzTel>(*p.account);
        p.module->RebuildRows();
        return p;
    }();
    return page;
}

// The next field of the input, up to a tab, cut to capacity.
void Field(const uint8_t*& data, const uint8_t* end, unsigned char* out, size_t capacity)
{
    size_t n = 0;
    while (data < end && *data != '\t') {
        if (n < capacity)
            out[1 + n++] = *data;
        ++data;
    }
    if (data < end)
        ++data;
    out[0] = UInt8(n);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit();
    Page& page = ThePage();
    const uint8_t* at = data;
    const uint8_t* end = data + size;
    ZEBInternetDataItem line;
    line.kind = kZEBLineMainStatement;
    Field(at, end, line.label, kZEBLineTextSize);
    Field(at, end, line.number, kZEBLineNumberSize);
    Field(at, end, line.note, kZEBLineTextSize);
    line.date = CPMakeDate(15, 3, 2024);
    line.amount = double(size % 200) - 100;

    // The whole input as one text of 255 bytes at most.
    Str255 text = {};
    text[0] = UInt8(std::min<size_t>(size, 255));
    std::memcpy(text + 1, data, text[0]);
    CPDate date = 0;
    ZEBCompteTel::ParseDateInText(text, date);
    ZEBCompteTel::ParseCompactDate(text, date);
    for (const bool monthFirst : {false, true})
        if (ZEBCompteTel::OperationDateOfLine(line, monthFirst, date) &&
            (CPCompareDates(date, line.date, false) > 0 || SInt64(line.date) - SInt64(date) >= 62 * 86400))
            __builtin_trap();   // a date the posting date contradicts

    Operation op;
    Operation::Init(op);
    page.module->MakeOperationFromLine(line, op);
    if (op.libelle[0] > 99 || op.noCheque[0] > 7 || op.releve[0] > 5 || op.mois < 1 || op.mois > 12)
        __builtin_trap();
    UInt32 row = 1;
    page.module->MatchLine(line, false, row);
    row = 1;
    ZEBCompteTel::RowList rows;
    page.module->MatchLineWithRun(line, false, row, rows);
    return 0;
}
