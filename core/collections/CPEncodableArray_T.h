// CPEncodableArray_T: a CPArray_T whose items convert themselves to and from a
// data format, so its stream and swapped buffer forms hold each item in the
// store's byte order, character set and date epoch.
//
// X provides ToFormat and FromFormat, either static (X::ToFormat(item, context))
// or as members (item.ToFormat(context)).
#pragma once

#include "core/collections/CPArray_T.h"

template <class X>
class CPEncodableArray_T : public CPArray_T<X> {
public:
    explicit CPEncodableArray_T(UInt32 growBlock = 5) : CPArray_T<X>(growBlock) {}

    using CPArray_T<X>::SwapItemForWrite;
    using CPArray_T<X>::SwapItemAfterRead;

    void SwapItemForWrite(X& item, const CPDataEncoding& context) const override
    {
        if constexpr (requires { X::ToFormat(item, context); })
            X::ToFormat(item, context);
        else
            item.ToFormat(context);
    }
    void SwapItemAfterRead(X& item, const CPDataEncoding& context) const override
    {
        if constexpr (requires { X::FromFormat(item, context); })
            X::FromFormat(item, context);
        else
            item.FromFormat(context);
    }
};
