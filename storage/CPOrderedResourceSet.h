// CPOrderedResourceSet: a resource set that owns its ordering. The ordering is built
// and attached by AttachIndex once the whole set object exists (so that it sees the
// derived set's answers, its plural name among them), and is saved and dropped by
// DetachIndex before the set goes. A set destroyed while still attached saves its
// order itself, under the name it last saw.
//
// Base is the set class it orders: CPResourceSet, or a typed CPResourceSet_T<T> (see
// storage/CPOrderedResourceSet_T.h).
//
// CPMakeOrderedSet builds a set and attaches its ordering in one step.
#pragma once

#include <memory>
#include <utility>

#include "storage/CPResourceSet.h"

template <class Index, class Base = CPResourceSet>
class CPOrderedResourceSet : public Base {
public:
    using Base::Base;
    ~CPOrderedResourceSet() override
    {
        if (!mOrdering)
            return;
        if constexpr (requires(Index& i) { i.SetGoing(); })
            mOrdering->SetGoing();
        try {
            CPOrderedResourceSet::DetachIndex();
        } catch (...) {
        }
    }

    // Builds the ordering over this set and attaches it (once).
    virtual void AttachIndex()
    {
        if (mOrdering)
            return;
        mOrdering = MakeOrdering();
        this->SetIndex(mOrdering.get());
    }
    // Saves the order (stored orderings) and detaches the ordering.
    virtual void DetachIndex()
    {
        if (!mOrdering)
            return;
        std::unique_ptr<Index> ordering = std::move(mOrdering);
        this->SetIndex(nullptr);
        if constexpr (requires(Index& i) { i.Close(); })
            ordering->Close();
    }
    bool IsIndexAttached() const { return mOrdering != nullptr; }
    Index* GetOrdering() const { return mOrdering.get(); }

protected:
    virtual std::unique_ptr<Index> MakeOrdering() = 0;

private:
    std::unique_ptr<Index> mOrdering;
};

template <class Set, class... Args>
std::unique_ptr<Set> CPMakeOrderedSet(Args&&... args)
{
    auto set = std::make_unique<Set>(std::forward<Args>(args)...);
    set->AttachIndex();
    return set;
}
