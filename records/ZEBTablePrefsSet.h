// The settings of the report tables ('CALC'), one record per table id; pages of one
// kind share an id and so one record.
#pragma once

#include "records/CPTableDisplayInfos.h"
#include "storage/CPResourceSet_T.h"

class ZEBTablePrefsSet : public CPResourceSet_T<CPTableDisplayInfos> {
public:
    static constexpr OSType kType = 'CALC';

    explicit ZEBTablePrefsSet(CPResourceStorage* storage) : CPResourceSet_T(storage, kType) {}
    ~ZEBTablePrefsSet() override;

    void InitRecord(ResID, CPTableDisplayInfos& record) override { CPTableDisplayInfos::Init(record); }
    void RecordToFormat(ResID, CPTableDisplayInfos& record, const CPDataEncoding& context) override
    {
        CPTableDisplayInfos::ToFormat(record, context);
    }
    void RecordFromFormat(ResID, CPTableDisplayInfos& record, const CPDataEncoding& context) override
    {
        CPTableDisplayInfos::FromFormat(record, context);
    }

    // The table's stored settings; false, infos untouched, when there are none.
    bool ReadTableDisplay(ResID tableID, CPTableDisplayInfos& infos) { return SafeReadRecord(tableID, infos); }
    // Stores the settings under the table id with an empty name (made unique).
    bool WriteTableDisplay(ResID tableID, const CPTableDisplayInfos& infos);
};
