// The sets through which the account file reader (account/exchange/ZEB3CompteReader.h)
// reads the categories, allocations, payment modes and securities of an account file
// that is not open: typed sets over the reader's storage, with no owning account, no
// ordering and no side effects. Records come in the storage's order, converted from the
// file's format by their structure's own conversion; a record stored shorter than its
// structure reads with the missing fields at the structure's defaults.
#pragma once

#include "records/Affectation.h"
#include "records/Categorie.h"
#include "records/Mode.h"
#include "records/Titre.h"
#include "storage/CPResourceSet_T.h"

template <class T, OSType Type>
class ZEBCompteReaderSet_T : public CPResourceSet_T<T> {
public:
    explicit ZEBCompteReaderSet_T(CPResourceStorage* storage) : CPResourceSet_T<T>(storage, Type) {}

    void InitRecord(ResID, T& record) override { T::Init(record); }
    void RecordToFormat(ResID, T& record, const CPDataEncoding& context) override { T::ToFormat(record, context); }
    void RecordFromFormat(ResID, T& record, const CPDataEncoding& context) override
    {
        T::FromFormat(record, context);
    }
    // The record with T's defaults under what the file holds.
    void ReadRecord(ResID id, T& record) override
    {
        InitRecord(id, record);
        CPResourceSet_T<T>::ReadRecord(id, record);
    }
};

class ZEBCompteReaderCategoriesSet : public ZEBCompteReaderSet_T<Categorie, 'CATE'> {
public:
    using ZEBCompteReaderSet_T::ZEBCompteReaderSet_T;
};

class ZEBCompteReaderAffectationsSet : public ZEBCompteReaderSet_T<Affectation, 'AFFE'> {
public:
    using ZEBCompteReaderSet_T::ZEBCompteReaderSet_T;
};

class ZEBCompteReaderModesSet : public ZEBCompteReaderSet_T<Mode, 'MODE'> {
public:
    using ZEBCompteReaderSet_T::ZEBCompteReaderSet_T;
};

class ZEBCompteReaderTitresSet : public ZEBCompteReaderSet_T<Titre, 'TITR'> {
public:
    using ZEBCompteReaderSet_T::ZEBCompteReaderSet_T;
};
