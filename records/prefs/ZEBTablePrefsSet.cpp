#include "records/prefs/ZEBTablePrefsSet.h"

ZEBTablePrefsSet::~ZEBTablePrefsSet() = default;

bool ZEBTablePrefsSet::WriteTableDisplay(ResID tableID, const CPTableDisplayInfos& infos)
{
    const unsigned char empty[1] = {0};
    return WriteOrAddRecord(tableID, empty, infos);
}
