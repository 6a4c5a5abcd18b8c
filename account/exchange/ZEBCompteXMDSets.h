// The resource sets of an account that its XMD text carries, in the writer's order,
// each with its record descriptor over the account's sets, and the account's sets as
// the operation descriptors resolve names in them.
#pragma once

#include <memory>
#include <vector>

#include "core/text/PString.h"
#include "account/ZEBCompteSetsAdapter.h"
#include "storage/CPResourceStructure.h"

class ZEBCompte;

class ZEBCompteXMDSets {
public:
    static constexpr int kCount = 15;

    // The account must be open.
    explicit ZEBCompteXMDSets(ZEBCompte& account);
    ~ZEBCompteXMDSets();
    ZEBCompteXMDSets(const ZEBCompteXMDSets&) = delete;
    ZEBCompteXMDSets& operator=(const ZEBCompteXMDSets&) = delete;

    // 0-based, in the writer's order: TIER, CATE, AFFE, DEST, CHQS, MODE, SPDF, AUTO,
    // PDEF, TITR, LIBM, SIMU, 'SEL ', FLTS, FLTR.
    OSType TypeAt(int index) const { return mSets[size_t(index)].type; }
    const CPResourceStructure& DescriptorAt(int index) const { return *mSets[size_t(index)].descriptor; }
    // The index of the set whose type's four characters are the name (exactly); -1.
    int Find(ConstStr255Param name) const;

private:
    struct Entry {
        OSType type;
        std::unique_ptr<CPResourceStructure> descriptor;
    };
    std::vector<Entry> mSets;
};
