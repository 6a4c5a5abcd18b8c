// ZEBCompteSetsAccess: the resource sets of an account document that the descriptors
// of its operations and sub-operations resolve names in. The account document
// implements it (its getters may answer the typed sets). The sets are owned by the
// account and valid while it is open.
#pragma once

class CPResourceSet;

class ZEBCompteSetsAccess {
public:
    virtual ~ZEBCompteSetsAccess() = default;

    virtual CPResourceSet* GetCategories() const = 0;     // 'CATE'
    virtual CPResourceSet* GetAffectations() const = 0;   // 'AFFE'
    virtual CPResourceSet* GetModes() const = 0;          // 'MODE'
    virtual CPResourceSet* GetTitres() const = 0;         // 'TITR'
};
