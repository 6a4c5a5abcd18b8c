// The settings of the report tables ('CALC'), one record per table id; pages of one
// kind share an id and so one record.
#pragma once

#include "records/prefs/CPTableDisplayInfos.h"
#include "records/ZEBRecordSet_T.h"

class ZEBTablePrefsSet : public ZEBRecordSet_T<CPTableDisplayInfos> {
public:
    static constexpr OSType kType = 'CALC';

    explicit ZEBTablePrefsSet(CPResourceStorage* storage) : ZEBRecordSet_T(storage, kType) {}
    ~ZEBTablePrefsSet() override;


    // The table's stored settings; false, infos untouched, when there are none.
    bool ReadTableDisplay(ResID tableID, CPTableDisplayInfos& infos) { return SafeReadRecord(tableID, infos); }
    // Stores the settings under the table id with an empty name (made unique).
    bool WriteTableDisplay(ResID tableID, const CPTableDisplayInfos& infos);
};
