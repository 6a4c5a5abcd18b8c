// ZEB3CompteReader: the account file reader of a 'CPT3' file. It is also the resource
// storage of the file's resources, opened for reading, over which its four reader sets
// stand. Nothing is ever written. File errors (a missing file or resource side file,
// a short read) are exceptions of the file layer.
//
// The records are the slots from 512 plus the header's history length on, as the
// account reads them, in whole slots only (a cut last slot is never read); a walk ends
// at the end record, so the persisted totals of a closed file are never taken for
// records.
#pragma once

#include <memory>
#include <vector>

#include "account/exchange/ZEBCompteReader.h"
#include "core/files/CPFileSpec.h"
#include "records/CompteInfos.h"
#include "storage/MacResourceStorage.h"

class CMacFileStream;

class ZEB3CompteReader : public ZEBCompteReader, public MacResourceStorage {
public:
    explicit ZEB3CompteReader(const CPFileSpec& spec);
    ~ZEB3CompteReader() override;
    ZEB3CompteReader(const ZEB3CompteReader&) = delete;
    ZEB3CompteReader& operator=(const ZEB3CompteReader&) = delete;

    // Whether the file holds its records whole, as the account's own opening judges
    // them: no slot cut short or broken at the end of the area, and as many live
    // operations as its header counts (but for a header the account recomputes silently,
    // of a file left open).
    bool HoldsWholeRecords();
    DeviseCode ReadHeader() override;
    void GetReport(MontantSet& out) override;
    void GetTotals(MontantSet& out) override;
    bool FirstOperation(Operation& out, UInt32& position) override;
    bool NextOperation(Operation& out, UInt32& position) override;
    bool FirstSousOperation(DataID operationNumber, SousOperation& out, UInt32& position) override;
    bool NextSousOperation(DataID operationNumber, SousOperation& out, UInt32& position) override;
    ZEBCompteReaderCategoriesSet* GetCategories() override { return mCategories.get(); }
    ZEBCompteReaderAffectationsSet* GetAffectations() override { return mAffectations.get(); }
    ZEBCompteReaderModesSet* GetModes() override { return mModes.get(); }
    ZEBCompteReaderTitresSet* GetTitres() override { return mTitres.get(); }

private:
    void ReadInfos(CompteInfos& out);
    // Scans the loaded slots after position; the position of the next record of the
    // kind asked (and, for sub-operations, of that operation); false at the end.
    bool Scan(UInt32 position, bool sousOperations, DataID number, UInt32& found) const;

    std::unique_ptr<CMacFileStream> mStream;
    std::vector<unsigned char> mRecords;   // whole slots from mFirst on
    UInt32 mFirst = 0;                     // data-fork offset of the first slot loaded
    std::unique_ptr<ZEBCompteReaderCategoriesSet> mCategories;
    std::unique_ptr<ZEBCompteReaderAffectationsSet> mAffectations;
    std::unique_ptr<ZEBCompteReaderModesSet> mModes;
    std::unique_ptr<ZEBCompteReaderTitresSet> mTitres;
};
