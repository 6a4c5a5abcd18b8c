// Object-tree nodes for resource records: the name property is the record's name and
// every other property is a descriptor field, by field id. A node owns the descriptor
// the document built for it over the same sets (modes come with the cheque books,
// automatic operations with their seven sets, and so on).
//
// Four constructors, chosen by the selector type: a ResID, a 1-based CPAtPosition, a
// name, or kCPNewRecord for a record not made yet.
#pragma once

#include <memory>

#include "storage/CPResourceModelObject.h"

class ZEBRecordModelObject : public CPResourceModelObject {
public:
    const CPDataStructure& GetRecordStructure() const { return *mDescriptor; }

protected:
    template <class Selector>
    ZEBRecordModelObject(CPModelObject* parent, CPResourceSet& set, std::unique_ptr<CPDataStructure> descriptor,
                         Selector selector, OSType classCode)
        : CPResourceModelObject(parent, set, selector, descriptor.get(), classCode), mDescriptor(std::move(descriptor))
    {
    }

private:
    std::unique_ptr<CPDataStructure> mDescriptor;
};

template <OSType kClass>
class ZEBRecordModelObject_T : public ZEBRecordModelObject {
public:
    static constexpr OSType kClassCode = kClass;

    template <class Selector>
    ZEBRecordModelObject_T(CPModelObject* parent, CPResourceSet& set, std::unique_ptr<CPDataStructure> descriptor,
                           Selector selector)
        : ZEBRecordModelObject(parent, set, std::move(descriptor), selector, kClass)
    {
    }
};

// Account: 'MODE' (descriptor with 'CHQS').
class ZEBModeModelObject : public ZEBRecordModelObject_T<'Mode'> {
public:
    using ZEBRecordModelObject_T::ZEBRecordModelObject_T;
};
// Group: 'MODE'.
class ZEBUserModeModelObject : public ZEBRecordModelObject_T<'Mode'> {
public:
    using ZEBRecordModelObject_T::ZEBRecordModelObject_T;
};
// Account: 'TITR' (all ten fields).
class ZEBTitreModelObject : public ZEBRecordModelObject_T<'Titr'> {
public:
    using ZEBRecordModelObject_T::ZEBRecordModelObject_T;
};
// Account: 'CHQS'.
class ZEBChequierModelObject : public ZEBRecordModelObject_T<'Chq '> {
public:
    using ZEBRecordModelObject_T::ZEBRecordModelObject_T;
};
// Group: 'DEVI'.
class ZEBDeviseModelObject : public ZEBRecordModelObject_T<'Devi'> {
public:
    using ZEBRecordModelObject_T::ZEBRecordModelObject_T;
};
// Account: 'PDEF' (descriptor with its seven sets).
class ZEBOpPredModelObject : public ZEBRecordModelObject_T<'OpeP'> {
public:
    using ZEBRecordModelObject_T::ZEBRecordModelObject_T;
};
// Account: 'AUTO' (descriptor with its seven sets).
class ZEBOpAutoModelObject : public ZEBRecordModelObject_T<'OpeA'> {
public:
    using ZEBRecordModelObject_T::ZEBRecordModelObject_T;
};
// Account: 'SPDF' (descriptor with 'CATE' and 'AFFE').
class ZEBSousOpPredModelObject : public ZEBRecordModelObject_T<'SOpP'> {
public:
    using ZEBRecordModelObject_T::ZEBRecordModelObject_T;
};
