// CPLifeControler owns a set of CPLifeDependant objects and deletes them when it is
// destroyed (or when asked). A dependant may be deleted first: it leaves its
// controller then.
#pragma once

#include "core/collections/CPObjectArray_T.h"

class CPLifeDependant;

class CPLifeControler {
public:
    CPLifeControler();
    virtual ~CPLifeControler();
    CPLifeControler(const CPLifeControler&) = delete;
    CPLifeControler& operator=(const CPLifeControler&) = delete;

    void AddDependant(CPLifeDependant* dependant);      // once; null ignored
    void RemoveDependant(CPLifeDependant* dependant);   // it then has no controller
    bool HasDependant(const CPLifeDependant* dependant) const;
    UInt32 CountDependants() const { return mDependants.GetCount(); }

    // Takes the first dependant out and deletes it, until none is left (a dependant's
    // destructor may delete or add others).
    void DeleteDependants();

private:
    CPObjectArray_T<CPLifeDependant> mDependants{5};   // registration order, each once
};

class CPLifeDependant {
public:
    explicit CPLifeDependant(CPLifeControler* controler);   // null: no controller
    virtual ~CPLifeDependant();
    CPLifeDependant(const CPLifeDependant&) = delete;
    CPLifeDependant& operator=(const CPLifeDependant&) = delete;

    CPLifeControler* GetControler() const { return mControler; }

private:
    friend class CPLifeControler;
    CPLifeControler* mControler;
};
