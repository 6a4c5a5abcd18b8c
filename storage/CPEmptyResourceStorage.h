// CPEmptyResourceStorage: a storage that holds nothing: every operation does nothing
// and answers 0, false or an empty name. A set whose operations are all redefined
// (records kept elsewhere) stands on it.
#pragma once

#include "storage/CPResourceStorage.h"

class CPEmptyResourceStorage : public CPResourceStorage {
public:
    ResID UniqueID(CPResTypeKey) override { return 0; }
    bool Exists(CPResTypeKey, ResID) override { return false; }
    bool ExistsNamed(CPResTypeKey, ConstStr255Param) override { return false; }
    void Add(CPResTypeKey, ResID, const CPDataEncoding&, ConstStr255Param, const void*, UInt32, SInt16* outPosition) override
    {
        if (outPosition)
            *outPosition = 0;
    }
    void Remove(CPResTypeKey, ResID) override {}
    SInt16 Count(CPResTypeKey) override { return 0; }
    UInt32 Size(CPResTypeKey, ResID) override { return 0; }
    UInt32 Read(CPResTypeKey, ResID, CPDataEncoding&, void*, UInt32) override { return 0; }
    StringPtr GetName(CPResTypeKey, ResID, StringPtr outName) override
    {
        if (outName)
            outName[0] = 0;
        return outName;
    }
    ResID IdByName(CPResTypeKey, ConstStr255Param) override { return 0; }
    ResID IdAt(CPResTypeKey, SInt16) override { return 0; }
    void Replace(CPResTypeKey, ResID, const CPDataEncoding&, const void*, UInt32) override {}
    void Rename(CPResTypeKey, ResID, ConstStr255Param) override {}
};
