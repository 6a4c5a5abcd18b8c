// ZEBRecordSet_T<T>: a plain typed set whose records take T's own defaults and
// conversions (T::Init, T::ToFormat, T::FromFormat).
#pragma once

#include "storage/CPResourceSet_T.h"

template <class T>
class ZEBRecordSet_T : public CPResourceSet_T<T> {
public:
    using CPResourceSet_T<T>::CPResourceSet_T;

    void InitRecord(ResID, T& record) override { T::Init(record); }
    void RecordToFormat(ResID, T& record, const CPDataEncoding& context) override { T::ToFormat(record, context); }
    void RecordFromFormat(ResID, T& record, const CPDataEncoding& context) override
    {
        T::FromFormat(record, context);
    }
};
