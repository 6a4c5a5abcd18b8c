#include "records/ZEBSelectionMask.h"

#include <cstring>

#include "core/CPHandle.h"

namespace {

constexpr Handle ZEBSelectionMask::* kLists[] = {
    &ZEBSelectionMask::modes,  &ZEBSelectionMask::categories, &ZEBSelectionMask::affectations,
    &ZEBSelectionMask::tauxTVA, &ZEBSelectionMask::tiers,     &ZEBSelectionMask::affaires,
};

} // namespace

void ZEBSelectionMask::Reset()
{
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    libelleMode = 4;
    libelleOperator = 1;
    montantMode = 1;
    montantType = 1;
    montantMin = 0;
    montantMax = 0;
    dateMode = 1;
    prevu = engage = pointe = 1;
    chequeMode = 1;
    for (Boolean& month : mois)
        month = 1;
    tvaMode = 1;
    tvaType = 1;
    tvaMin = 0;
    tvaMax = 0;
    datePointeMode = 1;
    releveMode = 1;
    selectionMode = 1;
    sousOps = 1;
    noPieceMode = 1;
    for (auto list : kLists)
        this->*list = nullptr;
}

void ZEBSelectionMask::Free()
{
    for (auto list : kLists) {
        Handle h = this->*list;
        CPDisposeHandle(&h);
        this->*list = nullptr;
    }
}

void ZEBSelectionMask::Copy(const ZEBSelectionMask& other)
{
    if (&other == this)
        return;
    // The copies are made before anything changes, so a failure leaves the record as it was.
    Handle copies[std::size(kLists)] = {};
    try {
        for (size_t i = 0; i < std::size(kLists); ++i)
            if (Handle h = other.*kLists[i])
                copies[i] = CPCopyHandle(h);
    } catch (...) {
        for (Handle& h : copies)
            CPDisposeHandle(&h);
        throw;
    }
    Free();
    std::memcpy(static_cast<void*>(this), static_cast<const void*>(&other), sizeof *this);
    for (size_t i = 0; i < std::size(kLists); ++i)
        this->*kLists[i] = copies[i];
}

ZEBSelectionMask::ZEBSelectionMask(const ZEBSelectionMask& other)
{
    Reset();
    Copy(other);
}

ZEBSelectionMask& ZEBSelectionMask::operator=(const ZEBSelectionMask& other)
{
    Copy(other);
    return *this;
}

void ZEBSelectionMask::GetIdList(Handle list, CPArray& ids)
{
    ids.RemoveAll();
    ids.AppendFromHandle(list);
}

void ZEBSelectionMask::SetIdList(Handle& list, const CPArray& ids)
{
    if (ids.GetCount() == 0) {
        CPDisposeHandle(&list);
        return;
    }
    ids.ToHandle(&list, 1);
}
