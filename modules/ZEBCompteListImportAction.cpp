#include "modules/ZEBCompteListImportAction.h"

#include <cmath>
#include <cstring>

#include "account/ZEBCompte.h"
#include "account/ZEBCompteGroup.h"
#include "account/ZEBCompteSetsAdapter.h"
#include "account/exchange/ZEBCompteReader.h"
#include "core/CPAlerts.h"
#include "core/CPException.h"
#include "core/CPTabCrStream.h"
#include "modules/ZEBCompteList.h"
#include "records/ZEBOpDataStructure.h"
#include "storage/CPImExStructure.h"
#include "storage/CPResourceSet.h"

namespace {

// Reads the fields of the current line into the record: column i's text goes into the
// field its name gives, when the column is imported. A text that does not convert is
// reported ("Impossible d'importer ^1 dans ^2 !") and the next field read.
void ReadLineFields(CPFormattedStream& stream, UInt16 fieldCount, const CPImExStructure& columns,
                    const CPDataStructure& descriptor, void* record)
{
    bool endOfLine = false;
    for (UInt16 i = 1; i <= fieldCount && !endOfLine; ++i) {
        Str255 text = {};
        if (stream.ReadField(text, endOfLine) && text[0] == 0)
            break;
        Str255 name = {};
        bool used = false;
        columns.GetColumnName(SInt16(i), name, used);
        SInt16 n = 0;
        if (name[0] == 0 || !used || !descriptor.FindFieldByName(name, n))
            continue;
        bool failed = false;
        try {
            descriptor.TextToField(record, n, text);
        } catch (const CPException&) {
            failed = true;
        } catch (SInt16) {
            failed = true;
        }
        // An empty column leaves the field as it was.
        if (failed && text[0] != 0) {
            PString message(258, 7);
            CPReplacePlaceholders(message, text, name);
            CPAlert(message);
        }
    }
}

// Goes to the line; false when the text has no such line or nothing is left on it.
bool GoToDataLine(CPFormattedStream& stream, UInt16 line)
{
    if (!stream.GoToLine(line))
        return false;
    return stream.GetPosition() < stream.GetLength();
}

} // namespace

ZEBCompteListImportAction::~ZEBCompteListImportAction() = default;

ResID ZEBCompteListImportAction::IdForName(CPResourceSet* set, ConstStr255Param name, const void* defaults)
{
    if (!set || CPLength(name) == 0)
        return 0;
    if (set->ExistsNamed(name))
        return set->IdByName(name);
    const ResID id = set->UniqueID();
    Str255 unique;
    CPCopyPString(name, unique);
    set->MakeUniqueName(unique);
    set->Add(id, unique, defaults, set->GetRecordSize(), nullptr);
    return id;
}

bool ZEBCompteListImportAction::ImportTabText(CPStream& stream, bool firstLineTitles)
{
    ZEBCompteSetsAdapter sets(mAccount);
    ZEBOpDataStructure descriptor(sets);
    CPImExStructure columns(&descriptor, false);
    CPTabCrStream text(stream);
    return ImportText(columns, text, firstLineTitles);
}

bool ZEBCompteListImportAction::ImportText(const CPImExStructure& columns, CPFormattedStream& stream,
                                           bool firstLineTitles)
{
    CPStackArrayLoad load(mList.GetRows());
    CPBusyCursor cursor;
    ZEBCompteSetsAdapter sets(mAccount);
    ZEBOpDataStructure opDescriptor(sets);
    ZEBSousOpDataStructure sousOpDescriptor(sets);

    stream.SetPosition(0, 1);
    bool endOfStream = false;
    const UInt16 fieldCount = stream.CountFieldsInLine(true, endOfStream);
    const UInt16 lineCount = stream.CountLines(true);
    UInt16 line = firstLineTitles ? 2 : 1;
    if (lineCount < line)
        return false;

    bool result = false;
    while (GoToDataLine(stream, line)) {
        ++line;
        Operation op;
        Operation::InitForCompte(op, mAccount, false);
        ReadLineFields(stream, fieldCount, columns, opDescriptor, &op);
        const SInt16 sousOps = op.sousOpsNbr;
        op.sousOpsNbr = 0;
        op.montantSousOp = 0;
        op.montantTvaSousOp = 0;
        UInt32 id = 0;
        AddOperation(op, id);
        result = true;
        for (SInt16 k = 0; k < sousOps; ++k) {
            if (!GoToDataLine(stream, line))
                break;
            ++line;
            Operation parent;
            mAccount.GetOperation(id, parent);
            SousOperation sop;
            SousOperation::InitFromOperation(sop, parent);
            ReadLineFields(stream, fieldCount, columns, sousOpDescriptor, &sop);
            UInt32 sousId = 0;
            AddSousOperation(id, sop, sousId, true);
        }
    }
    return result;
}

bool ZEBCompteListImportAction::ImportFromAccount(ZEBCompteReader& reader)
{
    CPStackArrayLoad load(mList.GetRows());
    CPBusyCursor cursor;
    ZEBCompteGroup* group = mAccount.GetGroup();
    const DeviseCode reference = group ? group->GetReferenceCurrency() : 0;
    DeviseCode own = mAccount.GetCurrency();
    if (own == 0)
        own = reference;
    const DeviseCode theirs = reader.ReadHeader();
    const bool convert = group && theirs != 0 && theirs != own;
    auto Convert = [&](double amount) {
        return convert ? group->ConvertFromReferenceCurrency(own, group->ConvertToReferenceCurrency(theirs, amount))
                       : amount;
    };

    Categorie categorie;
    Affectation affectation;
    std::memset(static_cast<void*>(&affectation), 0, sizeof affectation);
    Mode mode;
    Titre titre;

    bool result = false;
    Operation source;
    Str255 category = {}, allocation = {}, modeName = {}, security = {};
    UInt32 position = 0;
    for (bool more = reader.FirstOperationWithNames(source, category, allocation, modeName, security, position);
         more; more = reader.NextOperationWithNames(source, category, allocation, modeName, security, position)) {
        Operation op = source;
        op.categorie = IdForName(mAccount.GetCategories(), category, &categorie);
        op.affectation = IdForName(mAccount.GetAffectations(), allocation, &affectation);
        op.mode = IdForName(mAccount.GetModes(), modeName, &mode);
        op.titre = op.isATitre ? IdForName(mAccount.GetTitres(), security, &titre) : 0;
        // What names records of the other file only.
        op.note = 0;
        op.pj = 0;
        op.virementId = 0;
        op.virementKey = 0;
        op.virementTargetKey = 0;
        op.automatique = 0;
        op.tva = 0;
        op.tiers = 0;
        op.sousOpsNbr = 0;
        op.montantSousOp = 0;
        op.montantTvaSousOp = 0;
        op.montant = Convert(op.montant);
        op.montantTva = Convert(op.montantTva);
        UInt32 id = 0;
        AddOperation(op, id);
        result = true;

        SousOperation sop;
        Str255 sousCategory = {}, sousAllocation = {};
        UInt32 sousPosition = 0;
        for (bool sub = reader.FirstSousOperationOf(source, sop, sousCategory, sousAllocation, sousPosition); sub;
             sub = reader.NextSousOperationOf(source, sop, sousCategory, sousAllocation, sousPosition)) {
            SousOperation copy = sop;
            copy.categorie = IdForName(mAccount.GetCategories(), sousCategory, &categorie);
            copy.affectation = IdForName(mAccount.GetAffectations(), sousAllocation, &affectation);
            copy.note = 0;
            copy.pj = 0;
            copy.tva = 0;
            copy.montant = Convert(copy.montant);
            copy.montantTva = Convert(copy.montantTva);
            UInt32 sousId = 0;
            AddSousOperation(id, copy, sousId, true);
        }
    }
    return result;
}

bool ZEBCompteListImportAction::ImportQIF(CPFormattedStream&, bool) { return false; }
