// ZEBCompteReader: reads a closed account file without opening it as a document: header
// amounts and currency, live operations and their splits, and the names of the records
// they point at.
//
// Positions are byte offsets in the data file. Walks begin after the history slots and
// return the position found, which the caller passes back to continue. FirstOperation
// loads the file; the other walks reuse that load.
#pragma once

#include "core/text/PString.h"
#include "records/Montant.h"
#include "records/Operation.h"
#include "records/SousOperation.h"

class ZEBCompteReaderAffectationsSet;
class ZEBCompteReaderCategoriesSet;
class ZEBCompteReaderModesSet;
class ZEBCompteReaderTitresSet;

class ZEBCompteReader {
public:
    virtual ~ZEBCompteReader();

    // The file's currency (0 when it names none).
    virtual DeviseCode ReadHeader() = 0;
    virtual void GetReport(MontantSet& out) = 0;
    // The header's totals (of the operations after the history slots).
    virtual void GetTotals(MontantSet& out) = 0;
    virtual bool FirstOperation(Operation& out, UInt32& position) = 0;
    virtual bool NextOperation(Operation& out, UInt32& position) = 0;
    virtual bool FirstSousOperation(DataID operationNumber, SousOperation& out, UInt32& position) = 0;
    virtual bool NextSousOperation(DataID operationNumber, SousOperation& out, UInt32& position) = 0;
    virtual bool FirstSousOperationOfRecord(const Operation& op, SousOperation& out, UInt32& position);
    virtual bool NextSousOperationOfRecord(const Operation& op, SousOperation& out, UInt32& position);
    virtual ZEBCompteReaderCategoriesSet* GetCategories() = 0;
    virtual ZEBCompteReaderAffectationsSet* GetAffectations() = 0;
    virtual ZEBCompteReaderModesSet* GetModes() = 0;
    virtual ZEBCompteReaderTitresSet* GetTitres() = 0;

    // The walks with the names of the records referred to: empty for an id the file's
    // set lacks, and every name empty when the walk ends.
    bool FirstOperationWithNames(Operation& out, StringPtr category, StringPtr affectation, StringPtr mode,
                                 StringPtr titre, UInt32& position);
    bool NextOperationWithNames(Operation& out, StringPtr category, StringPtr affectation, StringPtr mode,
                                StringPtr titre, UInt32& position);
    bool FirstSousOperationWithNames(DataID operationNumber, SousOperation& out, StringPtr category,
                                     StringPtr affectation, UInt32& position);
    bool NextSousOperationWithNames(DataID operationNumber, SousOperation& out, StringPtr category,
                                    StringPtr affectation, UInt32& position);
    bool FirstSousOperationOf(const Operation& op, SousOperation& out, StringPtr category, StringPtr affectation,
                              UInt32& position);
    bool NextSousOperationOf(const Operation& op, SousOperation& out, StringPtr category, StringPtr affectation,
                             UInt32& position);

private:
    void OperationNames(bool found, const Operation& op, StringPtr category, StringPtr affectation, StringPtr mode,
                        StringPtr titre);
    void SousOperationNames(bool found, const SousOperation& sop, StringPtr category, StringPtr affectation);
};
