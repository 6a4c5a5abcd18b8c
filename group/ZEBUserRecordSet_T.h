// ZEBUserRecordSet_T<T, Base>: a set of the group over a typed set Base of T records,
// stored with T's own defaults and conversions (T::Init, T::ToFormat, T::FromFormat),
// named from the list of set names (359). It keeps its group.
#pragma once

#include <utility>

#include "core/text/PString.h"
#include "records/ZEBRecordSet_T.h"
#include "storage/CPResourceSet.h"

class ZEBUserPreferences;

// The list of the sets' display names and new-record names.
constexpr SInt16 kZEBSetNamesList = 359;

// A set of the group over Base, with its labels, for records of any size kept as stored
// (no conversion here).
template <class Base>
class ZEBUserRawSet_T : public Base {
public:
    // label, newName: items of list 359; 0 keeps the framework's text.
    template <class... Args>
    ZEBUserRawSet_T(ZEBUserPreferences* group, SInt16 label, SInt16 newName, Args&&... args)
        : Base(std::forward<Args>(args)...), mGroup(group), mLabel(label), mNewName(newName)
    {
    }

    ZEBUserPreferences* GetGroup() const { return mGroup; }

    void GetPluralName(StringPtr out) override
    {
        if (mLabel)
            CPGetIndString(kZEBSetNamesList, mLabel, out);
        else
            Base::GetPluralName(out);
    }
    void GetDefaultName(StringPtr out) override
    {
        if (mNewName)
            CPGetIndString(kZEBSetNamesList, mNewName, out);
        else
            Base::GetDefaultName(out);
    }

private:
    ZEBUserPreferences* mGroup;
    SInt16 mLabel;
    SInt16 mNewName;
};

// The same over a typed Base of T records, with T's defaults and conversions.
template <class T, class Base>
class ZEBUserRecordSet_T : public ZEBRecordSet_T<T, ZEBUserRawSet_T<Base>> {
public:
    using ZEBRecordSet_T<T, ZEBUserRawSet_T<Base>>::ZEBRecordSet_T;
};
