#include "preferences/ZEBComptePrefsIdentityFormView.h"

#include "account/ZEBCompte.h"
#include "group/ZEBUserPreferences.h"
#include "preferences/ZEBPrefsFormItems.h"

ZEBComptePrefsIdentityFormView::ZEBComptePrefsIdentityFormView(ZEBCompte* account, CPWindow* window,
                                                               CPPaneContainer* container, SInt32 id, SInt32 left,
                                                               SInt32 top, SInt32 width, SInt32 height,
                                                               UInt32 autoresize, CPFormView* parentForm)
    : CPFormViewWithDataOwner_T<ZEBCompte, ZEBUserAddress>(account, window, container, id, left, top, width,
                                                           height, autoresize, parentForm)
{
    account->GetUserAddress(mRecord);
    mItems.Build(this, 401);
    mFromGroup = ZEBPrefsButton(this, this, "Copier à partir du groupe", 421, 120, kCPFormNextLine, 250);
    mToGroup = ZEBPrefsButton(this, this, "Copier vers le groupe", 422, kCPFormAfterPrevious, kCPFormSameLine, 250);
    FitToItems(true);
}

void ZEBComptePrefsIdentityFormView::ShowRecord(const ZEBUserAddress& address)
{
    mItems.Show(address);
    mItems.GetLastName()->SelectAll();
}

void ZEBComptePrefsIdentityFormView::GetRecord(ZEBUserAddress& address)
{
    mItems.Read(address);
    mOwner->SetUserAddress(address);
}

void ZEBComptePrefsIdentityFormView::DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code)
{
    ZEBUserPreferences* group = ZEBUserPreferences::GetCurrent();
    if (item == mFromGroup) {
        ZEBUserAddress address;
        if (group)
            group->GetAddress(address);
        ShowRecord(address);
    } else if (item == mToGroup) {
        // The company and its numbers stay those of each side.
        ZEBUserAddress address = mRecord;
        GetRecord(address);
        if (group) {
            ZEBUserAddress groupAddress;
            group->GetAddress(groupAddress);
            mItems.Read(groupAddress);
            group->SetAddress(groupAddress);
        }
    }
    CPFormViewWithDataOwner_T<ZEBCompte, ZEBUserAddress>::DataChanged(origin, item, code);
}
