// ZEBCompte: VAT amounts, cheque numbers, line colours, the operations text file and the
// account's formula functions and variables; and the base answers of the transfer and
// quotes operations that the opening events call.
#include "account/ZEBCompte.h"
#include "account/ZEBCompteSetsAdapter.h"

#include <algorithm>
#include <cmath>

#include "account/ZEBCompteDialogs.h"
#include "account/ZEBCompteGroup.h"
#include "account/ZEBOperationFunctions.h"
#include "account/ZEBOperationVariables.h"
#include "account/sets/ZEBCompteRecordDialogs.h"
#include "core/CPAlerts.h"
#include "core/files/CPFileStream.h"
#include "core/text/CPNumberText.h"
#include "core/streams/CPTabCrStream.h"
#include "records/descriptors/ZEBOpDataStructure.h"
#include "storage/CPImExStructure.h"

namespace {

constexpr UInt8 kChequeNumberLength = 7;

SInt16 Decimals(ZEBCompte& account)
{
    ZEBCompteGroup* group = account.GetGroup();
    return group ? group->GetDecimals() : 2;
}

bool ReadChequier(ZEBCompte& account, ResID id, Chequier& book, StringPtr name = nullptr)
{
    auto* books = account.GetChequiers();
    if (id == 0 || !books || !books->Exists(id))
        return false;
    books->InitRecord(id, book);
    books->ReadRecord(id, book);
    if (name)
        books->GetName(id, name);
    return true;
}

// The value of the characters after the book's prefix: false when one is not a digit
// or the value is beyond 32 bits. A text no longer than the prefix reads as 0.
bool DigitsAfterPrefix(const Chequier& book, ConstStr255Param number, SInt64& value)
{
    value = 0;
    for (int i = CPLength(book.prefix) + 1; i <= CPLength(number); ++i) {
        const unsigned char c = number[i];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
        if (value > 0x7FFFFFFF)
            return false;
    }
    return true;
}

// One line of a record through the layout's columns and a descriptor; without a record,
// the fields' titles.
void WriteLine(CPFormattedStream& output, const CPImExStructure& layout, const CPDataStructure& descriptor,
               const void* record)
{
    const SInt16 columns = layout.GetColumnCount();
    for (SInt16 column = 1; column <= columns; ++column) {
        Str255 fieldName = {}, text = {};
        bool used = false;
        SInt16 n = 0;
        layout.GetColumnName(column, fieldName, used);
        if (used && fieldName[0] != 0 && descriptor.FindFieldByName(fieldName, n)) {
            if (record)
                descriptor.FieldToText(record, n, text);
            else
                descriptor.FieldName(n, text);
        }
        output.WriteField(text, column == columns);
    }
}

} // namespace

// --- Operations text file -----------------------------------------------------------

void ZEBCompte::WriteTitleLine(const CPImExStructure& layout, CPFormattedStream& output)
{
    ZEBCompteSetsAdapter sets(*this);
    ZEBOpDataStructure ownDescriptor(sets);
    WriteLine(output, layout, layout.GetStructure() ? *layout.GetStructure() : ownDescriptor, nullptr);
}

bool ZEBCompte::WriteOperationLine(const Operation& op, const CPImExStructure& layout, CPFormattedStream& output)
{
    ZEBCompteSetsAdapter sets(*this);
    ZEBOpDataStructure ownDescriptor(sets);
    WriteLine(output, layout, layout.GetStructure() ? *layout.GetStructure() : ownDescriptor, &op);
    SInt16 column = 0;
    bool used = false;
    return layout.FindColumn(PString(ZEBOpFieldsStructure::kNamesList, 18), column, used) && used;
}

void ZEBCompte::WriteSousOperationLine(const SousOperation& sop, const CPImExStructure& layout,
                                       CPFormattedStream& output)
{
    ZEBCompteSetsAdapter sets(*this);
    ZEBSousOpDataStructure descriptor(sets);
    WriteLine(output, layout, descriptor, &sop);
}

void ZEBCompte::ExportOperationsText(const CPImExStructure& layout, CPFormattedStream& output)
{
    if (layout.HasColumnNames())
        WriteTitleLine(layout, output);
    const UInt32 count = CountOperations();
    CPDialDialog progress(PString(353, 26), 0, 0);
    UInt32 written = 0;
    Operation op;
    UInt32 id = 0;
    for (bool more = FirstOperation(op, id); more; more = NextOperation(op, id)) {
        if (WriteOperationLine(op, layout, output)) {
            SousOperation sop;
            UInt32 sousId = 0;
            for (bool sub = FirstSousOperationOf(op, sop, sousId); sub; sub = NextSousOperationOf(op, sop, sousId))
                WriteSousOperationLine(sop, layout, output);
        }
        ++written;
        progress.SetProgress(count ? int(std::min<UInt32>(written * 100 / count, 100)) : 100);
    }
    progress.SetProgress(100);
}

void ZEBCompte::ExportOperationsFile(const CPFileSpec& file)
{
    CPFileStream stream(file);
    if (stream.Exists())
        stream.Delete();
    stream.Create('ttxt', 'TEXT', true, false);
    stream.Open(kCPWritePermission);
    CPTabCrStream text(stream, true);
    ZEBCompteSetsAdapter sets(*this);
    ZEBOpDataStructure descriptor(sets);
    CPImExStructure layout(&descriptor, true);
    ExportOperationsText(layout, text);
    stream.Close();
}

// --- VAT -----------------------------------------------------------------------------

double ZEBCompte::ComputeVATAmount(ResID rateId, bool added, double amount)
{
    auto* rates = GetTauxTVA();
    if (rateId == 0 || !rates || !rates->Exists(rateId))
        return 0;
    TauxTVA rate;
    rates->InitRecord(rateId, rate);
    rates->ReadRecord(rateId, rate);
    const double r = TauxTVA::EffectiveRate(rate);
    const SInt16 decimals = Decimals(*this);
    if (added)
        return CPRoundToDecimals(decimals, amount * r / 100);
    if (r + 100 == 0)
        return 0;
    return CPRoundToDecimals(decimals, amount - CPRoundToDecimals(decimals, amount * 100 / (r + 100)));
}

// --- Cheque numbers ----------------------------------------------------------------------

bool ZEBCompte::GetModeNextChequeNumber(ResID modeId, ResID& outChequierId, StringPtr outNumber, SInt32 value)
{
    auto* modes = GetModes();
    if (modeId == 0 || !modes || !modes->Exists(modeId))
        return false;
    Mode mode;
    modes->InitRecord(modeId, mode);
    modes->ReadRecord(modeId, mode);
    ResID book = mode.chequierID;
    if (book == 0) {
        if (!mode.askForChequier || !ZEBChooseChequier(this, book, value))
            return false;
    }
    outChequierId = book;
    return GetNextChequeNumber(book, outNumber);
}

bool ZEBCompte::GetNextChequeNumber(ResID chequierId, StringPtr outNumber)
{
    Chequier book;
    if (!ReadChequier(*this, chequierId, book))
        return false;
    if (book.next > book.number) {
        CPGetIndString(430, 40, outNumber);   // "???????"
        return true;
    }
    PString text = CPIntToString(SInt32(SInt64(book.first) + book.next - 1));
    while (text.GetLength() < kChequeNumberLength) {
        PString padded("0");
        padded += text;
        text = padded;
    }
    for (int i = 1; i <= CPLength(book.prefix) && i <= text.GetLength(); ++i)
        text[i] = book.prefix[i];
    if (text.GetLength() > kChequeNumberLength)
        text.SetLength(kChequeNumberLength);
    text.CopyTo(outNumber);
    return true;
}

bool ZEBCompte::UseChequeNumber(ResID chequierId, ConstStr255Param number, bool reuse)
{
    Chequier book;
    Str255 name = {};
    SInt16 position = 0;
    if (!ReadChequier(*this, chequierId, book, name) || !ParseChequeNumber(chequierId, number, &position))
        return false;
    book.next = reuse ? position : SInt16(position + 1);
    bool renamed = false;
    if (book.number < book.next) {
        PString question(353, 5);
        CPReplacePlaceholders(question, name);
        if (CPAskYesNo(question))
            renamed = ZEBEditChequier(name, book);
    }
    GetChequiers()->WriteRecord(chequierId, book);
    if (renamed)
        GetChequiers()->Rename(chequierId, name);
    return true;
}

bool ZEBCompte::ParseChequeNumber(ResID chequierId, ConstStr255Param number, SInt16* outPosition)
{
    Chequier book;
    SInt64 value = 0;
    if (!ReadChequier(*this, chequierId, book) || !DigitsAfterPrefix(book, number, value))
        return false;
    if (value < book.first || value >= SInt64(book.first) + book.number)
        return false;
    if (outPosition)
        *outPosition = SInt16(value - book.first + 1);
    return true;
}

bool ZEBCompte::RestartChequier(ResID chequierId, ConstStr255Param number)
{
    Chequier book;
    Str255 name = {};
    SInt64 value = 0;
    if (!ReadChequier(*this, chequierId, book, name) || !DigitsAfterPrefix(book, number, value))
        return false;
    book.first = SInt32(value);
    book.next = 2;   // the cheque being entered is the first of the new book
    Str255 edited = {};
    CPCopyPString(name, edited);
    if (!ZEBEditChequier(edited, book))
        return false;
    GetChequiers()->WriteRecord(chequierId, book);
    if (!CPEqualStrings(name, edited, true))
        GetChequiers()->Rename(chequierId, edited);
    return true;
}

bool ZEBCompte::FindOperationByChequeNumber(ConstStr255Param number, UInt32& outId, UInt32 skipId)
{
    Operation op;
    UInt32 id = 0;
    for (bool more = FirstOperation(op, id); more; more = NextOperation(op, id)) {
        if (id != skipId && CPEqualStrings(op.noCheque, number, true)) {
            outId = id;
            return true;
        }
    }
    return false;
}

bool ZEBCompte::IsChequeNumberOfChequier(ResID chequierId, ConstStr255Param number)
{
    return ParseChequeNumber(chequierId, number, nullptr);
}

// --- Line colours ------------------------------------------------------------------------

void ZEBCompte::GetOperationColor(SInt16 colorMode, OpStatus status, ResID categorie, ResID modeId,
                                  SInt16 fallbackMode, double amount, CPRGBColor& outColor)
{
    SInt16 mode = colorMode;
    if ((mode == 3 && categorie == 0) || (mode == 4 && modeId == 0))
        mode = fallbackMode;
    SInt16 index = 0;
    switch (mode) {
    case 0:
        index = 0;
        break;
    case 1:
        index = amount < 0 ? 1 : 2;
        break;
    case 2:
        if (status > 2)
            return;
        index = SInt16(3 + status);
        break;
    case 3: {
        auto* set = GetCategories();
        if (categorie == 0 || !set || !set->Exists(categorie))
            return;
        Categorie record;
        set->InitRecord(categorie, record);
        set->ReadRecord(categorie, record);
        index = record.colorID;
        break;
    }
    case 4: {
        auto* set = GetModes();
        if (modeId == 0 || !set || !set->Exists(modeId))
            return;
        Mode record;
        set->InitRecord(modeId, record);
        set->ReadRecord(modeId, record);
        index = record.colorID;
        break;
    }
    default:
        return;
    }
    if (ZEBCompteGroup* group = GetGroup())
        group->GetColor(index, outColor);
}

// --- Formula functions and variables ----------------------------------------------------

bool ZEBCompte::GetFunctionValue(ConstStr255Param name, const CPFunctionArguments& arguments, double& result,
                                 bool& accepted)
{
    auto is = [&](SInt16 item) { return CPFunctionNameMatches(name, kZEBFunctionsList, item); };
    if (is(2) || is(3) || is(4) || is(5)) {
        const MontantSet balances = GetBalances();
        result = is(2) ? double(CountOperations()) : is(3) ? balances.pointe : is(4) ? balances.engage
                                                                                    : balances.prevu;
        accepted = true;
        return true;
    }
    ZEBCompteGroup* group = GetGroup();
    if (group) {
        const SInt16 count = group->CountCurrencies();
        for (SInt16 p = 1; p <= count; ++p) {
            DeviseCode code = 0;
            Str255 symbol = {}, functionName = {};
            if (!group->GetCurrencyAt(p, code, symbol, functionName))
                continue;
            const bool byName = CPEqualStrings(name, functionName, false);
            const bool bySymbol = arguments.count == 1 && CPLength(symbol) > 0 && CPEqualStrings(name, symbol, false);
            if (!byName && !bySymbol)
                continue;
            accepted = arguments.count == 1;
            if (accepted)
                result = group->ConvertToReferenceCurrency(
                    code, group->ConvertFromReferenceCurrency(GetCurrency(), arguments.values[0]));
            return true;
        }
    }
    CPFunctionsProvider* next = group ? group->GetFunctionsProvider() : nullptr;
    if (!next)
        next = &ZEBStandardFunctions();
    return next->EvaluateFunction(name, arguments, result, accepted);
}

bool ZEBCompte::GetVariableValue(ConstStr255Param name, bool mayAsk, StringPtr value)
{
    if (CPMatchListName(name, kZEBVariablesList, 1) || CPMatchListName(name, kZEBVariablesList, 3)) {
        ZEBCompteBanqueInfos bank;
        GetBankRecord(bank);
        CPCopyPString(CPMatchListName(name, kZEBVariablesList, 1) ? bank.banque : bank.numeroCompte, value);
        return true;
    }
    if (CPMatchListName(name, kZEBVariablesList, 2)) {
        GetName(value);
        return true;
    }
    ZEBCompteGroup* group = GetGroup();
    CPVariablesProvider* next = group ? group->GetVariablesProvider() : nullptr;
    if (!next)
        next = &ZEBStandardVariables();
    return next->GetValue(name, mayAsk, value);
}

// --- Base answers of the transfer operations ---------------------------------

bool ZEBCompte::GetModeTransferTarget(ResID, ResID&, SInt32, bool) { return false; }

bool ZEBCompte::PropagateTransfer(UInt32, Operation&, bool, bool, bool, bool, ZEBCompteAction*) { return false; }

bool ZEBCompte::UpdateLinkedAutoOperation(ConstStr255Param, const OperationAuto*, OperationAuto&, bool, bool)
{
    return false;
}

bool ZEBCompte::DeleteLinkedAutoOperation(ConstStr255Param, ResID, ResID, bool, bool) { return false; }

void ZEBCompte::DescribeTransferEvent(ResID id, ZEBOpenEvent& event)
{
    event.date = CPGetCurrentDate();
    event.status = kOpEngage;
    if (CPResourceSet* events = GetEvents())
        events->GetName(id, event.label);
}

void ZEBCompte::ApplyTransferEvent(const ZEBOpenEvent&) {}
