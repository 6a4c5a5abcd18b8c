// ZEBRecordSet_T<T, Base>: a typed set Base of T records (a plain CPResourceSet_T<T> by
// default) whose records take T's own defaults and conversions (T::Init, T::ToFormat,
// T::FromFormat); a T without Init keeps Base's defaults.
#pragma once

#include "storage/CPResourceSet_T.h"

template <class T, class Base = CPResourceSet_T<T>>
class ZEBRecordSet_T : public Base {
public:
    using Base::Base;

    void InitRecord(ResID id, T& record) override
    {
        if constexpr (requires { T::Init(record); })
            T::Init(record);
        else
            Base::InitRecord(id, record);
    }
    void RecordToFormat(ResID, T& record, const CPDataEncoding& context) override { T::ToFormat(record, context); }
    void RecordFromFormat(ResID, T& record, const CPDataEncoding& context) override
    {
        T::FromFormat(record, context);
    }
};
