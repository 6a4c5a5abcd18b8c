// ZEBOpSelectionMaskDialog: the selection mask editor over a ZEBSelectionHandler, with
// its twelve criteria, the saved selections and the custom mask kept while saved ones are
// browsed. ZEBCompteSelectionMaskDialog and ZEBUserSelectionMaskDialog build the rows.
#pragma once

#include <memory>

#include "editors/ZEBSelectionMaskDialog.h"
#include "records/ZEBSelectionMask.h"

class ZEBSelectionHandler;
class ZEBSelMaskLibelleItem;
class ZEBSelMaskDepRecItem;
class ZEBSelMaskDateItem;
class ZEBSelMaskResItem;
class ZEBSelMaskNoChequeItem;
class ZEBSelMaskMonthItem;
class ZEBSelMaskStatusOpItem;
class ZEBSelMaskReleveItem;
class ZEBSelMaskSearchItem;

template <class Record>
class ZEBSelectionMaskDialog_T : public ZEBSelectionMaskDialog {
public:
    using ZEBSelectionMaskDialog::ZEBSelectionMaskDialog;
};

class ZEBOpSelectionMaskDialog : public ZEBSelectionMaskDialog_T<ZEBSelectionMask> {
public:
    ZEBOpSelectionMaskDialog(ZEBSelectionHandler& handler, bool renameMode, SInt32* position);
    ~ZEBOpSelectionMaskDialog() override;

    void RestoreCustomMask() override;
    void SaveCustomMask() override;
    CPVariablesProvider* GetVariablesProvider() override;
    CPResourceSet* GetDicoSet() override;
    bool MemorizeSelection(StringPtr name) override;
    bool LoadSelection(ResID id) override;

    virtual void SetToDialog(const ZEBSelectionMask& mask, bool forceSubOps);
    virtual void GetFromDialog(ZEBSelectionMask& mask);
    // True on OK, the mask then written; name may be null.
    virtual bool Run(StringPtr name, ZEBSelectionMask& mask, bool listModes, bool subOpsAllowed, bool forceSubOps);

    ZEBSelMaskLibelleItem* GetLibelleItem() const { return mLibelle; }
    ZEBSelMaskDepRecItem* GetMontantItem() const { return mMontant; }
    ZEBSelMaskSearchItem* GetSearchItem() const { return mSearch; }
    bool HasCustomMask() const { return mCustom != nullptr; }

protected:
    // The twelve rows in list order (the subclasses' constructors).
    void MakeCriteria();
    void HandlePopUp();
    void DeleteSelections();
    void SetTitleAndName(ConstStr255Param name, StringPtr callerName);

    CPResourceSet& mSet;
    ZEBSelectionHandler& mHandler;
    std::unique_ptr<ZEBSelectionMask> mCustom;
    PString mName;
    ZEBSelMaskLibelleItem* mLibelle = nullptr;
    ZEBSelMaskDepRecItem* mMontant = nullptr;
    ZEBSelMaskDateItem* mDate = nullptr;
    ZEBSelMaskResItem* mModes = nullptr;
    ZEBSelMaskNoChequeItem* mCheque = nullptr;
    ZEBSelMaskResItem* mCategories = nullptr;
    ZEBSelMaskResItem* mAffectations = nullptr;
    ZEBSelMaskMonthItem* mMonths = nullptr;
    ZEBSelMaskStatusOpItem* mStatus = nullptr;
    ZEBSelMaskDateItem* mDatePointe = nullptr;
    ZEBSelMaskReleveItem* mReleve = nullptr;
    ZEBSelMaskSearchItem* mSearch = nullptr;
};

class ZEBCompteSelectionMaskDialog : public ZEBOpSelectionMaskDialog {
public:
    ZEBCompteSelectionMaskDialog(ZEBSelectionHandler& handler, bool renameMode);
};

class ZEBUserSelectionMaskDialog : public ZEBOpSelectionMaskDialog {
public:
    ZEBUserSelectionMaskDialog(ZEBSelectionHandler& handler, bool renameMode);
};
