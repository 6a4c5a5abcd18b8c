// CPSubResourceSet_T<T>: a filtered view (CPSubResourceSet) over a set of fixed-size
// records T, with the typed operations of CPResourceSet_T: its test is on the record,
// and its reads, writes and additions go to the base set with sizeof(T).
#pragma once

#include <cstring>
#include <type_traits>

#include "storage/CPSubResourceSet.h"

template <class T>
class CPSubResourceSet_T : public CPSubResourceSet {
    static_assert(std::is_trivially_copyable_v<T>, "records are copied as bytes");

public:
    static constexpr SInt32 kSize = SInt32(sizeof(T));

    explicit CPSubResourceSet_T(CPResourceSet* base) : CPSubResourceSet(base) {}

    // The test on one record of the base set.
    virtual bool MatchesRecord(ConstStr255Param name, const T& record) = 0;

    bool Matches(ConstStr255Param name, const void* bytes, SInt32 size) override
    {
        T record;
        std::memset(static_cast<void*>(&record), 0, sizeof(T));
        if (size > 0)
            std::memcpy(static_cast<void*>(&record), bytes, size_t(size < kSize ? size : kSize));
        return MatchesRecord(name, record);
    }

    // The base set's typed operations.
    void InitRecord(ResID id, T& record) { InitNewRecord(id, &record); }
    void ReadRecord(ResID id, T& record) { Read(id, &record, kSize); }
    bool SafeReadRecord(ResID id, T& record) { return SafeRead(id, &record, kSize); }
    void WriteRecord(ResID id, const T& record) { Write(id, &record, kSize); }
    bool WriteOrAddRecord(ResID id, ConstStr255Param name, const T& record)
    {
        return WriteOrAdd(id, name, &record, kSize);
    }
    void AddRecord(ResID id, StringPtr name, const T& record, SInt16* outPosition)
    {
        Add(id, name, &record, kSize, outPosition);
    }
    void AddRecordFor(ResID copiedId, ResID id, StringPtr name, const T& record, SInt16* outPosition)
    {
        AddFor(copiedId, id, name, &record, kSize, outPosition);
    }
};
