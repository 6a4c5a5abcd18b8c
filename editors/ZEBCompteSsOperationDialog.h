// The sub-operation dialog (1202): one split of an operation over a category, a month
// and an allocation. It reads the parent operation and writes only the sub-operation
// it is given, on OK.
#pragma once

#include <memory>

#include "account/actions/ZEBOperationEntry.h"
#include "dialogs/CPDialog.h"

class CPDialogTextItem;
class CPMonthsComboItem;
class CPResourceSetComboItem;
class CPResourceSetPopUpItem;
class ZEBDepRecComboItem;
class ZEBSsOpLibelleTextItem;
class ZEBVariablesButtonItem;
struct SousOpPredefinie;

class ZEBCompteSsOperationDialog : public ZEBSsOperationEntry {
public:
    ZEBCompteSsOperationDialog(ZEBCompteGroup* group, ZEBCompte& account, SInt32* position = nullptr);
    ~ZEBCompteSsOperationDialog() override;

    bool Run(ZEBEntryMode mode, const Operation& op, SousOperation& sop, CPResID predefinedId = 0) override;

    // Fills the items from the sub-operation (from completion: the month stays).
    void SetSousOperation(const Operation& parent, const SousOperation& sop, bool fromCompletion);
    // False when the amount prompt was cancelled (nothing applied).
    bool ApplySousOpPredefinie(const Operation& parent, const SousOpPredefinie& record);

    CPDialog& GetDialog() { return *mDialog; }

private:
    void SwitchCompletionOff();

    ZEBCompteGroup* mGroup;
    ZEBCompte& mAccount;
    SInt32 mOwnPosition = -1;
    SInt32* mPosition;
    std::unique_ptr<CPDialog> mDialog;
    std::unique_ptr<ZEBSsOpLibelleTextItem> mLabel;
    std::unique_ptr<ZEBDepRecComboItem> mSide;
    std::unique_ptr<CPDialogTextItem> mAmount;
    std::unique_ptr<CPResourceSetComboItem> mCategory;
    std::unique_ptr<CPMonthsComboItem> mMonth;
    std::unique_ptr<CPResourceSetComboItem> mAffectation;
    std::unique_ptr<CPResourceSetPopUpItem> mPredefined;
    double mAbsAmount = 0;
    CPResID mTva = 0;
};

// The account's predefined sub-operations to choose from; true with the chosen id.
bool ZEBChooseSousOpPredefinie(ZEBCompte& account, ResID& outId, SInt32& position);
