// The "Appliquer à" family: chosen values written into every selected operation and
// sub-operation. ZEBCompteListApplyAction is the common core, the dialog action takes
// the values from the apply-to dialog, the record action from a record given to it.
#pragma once

#include "modules/list/ZEBApplyToInfos.h"
#include "modules/list/actions/ZEBCompteListAction.h"

class ZEBCompteListApplyAction : public ZEBCompteListAction {
public:
    explicit ZEBCompteListApplyAction(ZEBCompteList& list);
    ~ZEBCompteListApplyAction() override;

    // True when a record was modified.
    virtual bool Apply(const ZEBApplyToInfos& infos);
    // The values every remembered row shares, with their flags set; false without rows.
    bool CollectInfos(ZEBApplyToInfos& infos);
};

class ZEBCompteListApplyDialogAction : public ZEBCompteListApplyAction {
public:
    explicit ZEBCompteListApplyDialogAction(ZEBCompteList& list);
    ~ZEBCompteListApplyDialogAction() override;

    bool Do() override;
};

class ZEBCompteListApplyRecordAction : public ZEBCompteListApplyAction {
public:
    ZEBCompteListApplyRecordAction(ZEBCompteList& list, const ZEBApplyToInfos& infos);
    ~ZEBCompteListApplyRecordAction() override;

    bool Do() override;

private:
    ZEBApplyToInfos mInfos;
};
