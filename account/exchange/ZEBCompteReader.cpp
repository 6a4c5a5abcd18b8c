#include "account/exchange/ZEBCompteReader.h"

#include "account/sets/ZEBCompteReaderSets.h"

namespace {

void NameOf(CPResourceSet* set, ResID id, StringPtr out)
{
    if (!out)
        return;
    out[0] = 0;
    if (set && id != 0 && set->Exists(id))
        set->GetName(id, out);
}

} // namespace

ZEBCompteReader::~ZEBCompteReader() = default;

bool ZEBCompteReader::FirstSousOperationOfRecord(const Operation& op, SousOperation& out, UInt32& position)
{
    return FirstSousOperation(op.header.dataID, out, position);
}

bool ZEBCompteReader::NextSousOperationOfRecord(const Operation& op, SousOperation& out, UInt32& position)
{
    return NextSousOperation(op.header.dataID, out, position);
}

void ZEBCompteReader::OperationNames(bool found, const Operation& op, StringPtr category, StringPtr affectation,
                                     StringPtr mode, StringPtr titre)
{
    NameOf(found ? GetCategories() : nullptr, op.categorie, category);
    NameOf(found ? GetAffectations() : nullptr, op.affectation, affectation);
    NameOf(found ? GetModes() : nullptr, op.mode, mode);
    NameOf(found ? GetTitres() : nullptr, op.titre, titre);
}

void ZEBCompteReader::SousOperationNames(bool found, const SousOperation& sop, StringPtr category,
                                         StringPtr affectation)
{
    NameOf(found ? GetCategories() : nullptr, sop.categorie, category);
    NameOf(found ? GetAffectations() : nullptr, sop.affectation, affectation);
}

bool ZEBCompteReader::FirstOperationWithNames(Operation& out, StringPtr category, StringPtr affectation,
                                              StringPtr mode, StringPtr titre, UInt32& position)
{
    const bool found = FirstOperation(out, position);
    OperationNames(found, out, category, affectation, mode, titre);
    return found;
}

bool ZEBCompteReader::NextOperationWithNames(Operation& out, StringPtr category, StringPtr affectation,
                                             StringPtr mode, StringPtr titre, UInt32& position)
{
    const bool found = NextOperation(out, position);
    OperationNames(found, out, category, affectation, mode, titre);
    return found;
}

bool ZEBCompteReader::FirstSousOperationWithNames(DataID operationNumber, SousOperation& out, StringPtr category,
                                                  StringPtr affectation, UInt32& position)
{
    const bool found = FirstSousOperation(operationNumber, out, position);
    SousOperationNames(found, out, category, affectation);
    return found;
}

bool ZEBCompteReader::NextSousOperationWithNames(DataID operationNumber, SousOperation& out, StringPtr category,
                                                 StringPtr affectation, UInt32& position)
{
    const bool found = NextSousOperation(operationNumber, out, position);
    SousOperationNames(found, out, category, affectation);
    return found;
}

bool ZEBCompteReader::FirstSousOperationOf(const Operation& op, SousOperation& out, StringPtr category,
                                           StringPtr affectation, UInt32& position)
{
    return FirstSousOperationWithNames(op.header.dataID, out, category, affectation, position);
}

bool ZEBCompteReader::NextSousOperationOf(const Operation& op, SousOperation& out, StringPtr category,
                                          StringPtr affectation, UInt32& position)
{
    return NextSousOperationWithNames(op.header.dataID, out, category, affectation, position);
}
