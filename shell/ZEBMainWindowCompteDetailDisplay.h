// ZEBMainWindowCompteDetailDisplay: the "Détail" page of an account (page 2300): the
// account's detail module (ZEBCompteDetail) under a strip of its buttons (criteria,
// new window, notes and attachments pull-downs, currency, "Présentation d'origine"),
// its status text in the window's bottom strip. The page opens on no criteria: its
// first showing asks for them; the history keeps the criteria, the lines, the scroll
// and the selection. "Détail" (9000) is in the menu bar and "Édition" reads 9001 while
// the page is current. "Voir dans la Liste" shows the operation in its account's list.
#pragma once

#include <memory>

#include "modules/details/ZEBCompteDetail.h"
#include "shell/ZEBDetailPage.h"
#include "shell/ZEBMainWindowCompteDisplay.h"

class ZEBMainWindowCompteDetailDisplay
    : public ZEBDetailPage<ZEBMainWindowCompteDisplay, ZEBMainWindowCompteDetailDisplay, ZEBCompteDetail> {
public:
    explicit ZEBMainWindowCompteDetailDisplay(const ZEBPageRequest& request);
    ~ZEBMainWindowCompteDetailDisplay() override;

    void FillToolbar() override;
    void InitState() override;

    ZEBCompteDetail* GetDetail() const;
    // The lines kept without criteria: the operations' ids.
    void SaveItems(ZEBCompteDetail& detail, std::vector<SInt32>& items);
    void RestoreItems(ZEBCompteDetail& detail, const std::vector<SInt32>& items);

    // The jump of "Voir dans la Liste": the account's document selected in the tree, its
    // operations list shown with the operation selected (a beep when the list has no
    // module); nothing for an account the group's list or the tree does not hold.
    static void ShowOperationInList(ZEBMainWindow& window, ZEBCompte& account, UInt32 operationId);

    // Registers the page for account documents (2300).
    static void Register();

private:
    class PageDetail;
    bool DetailAlive() const;

    ZEBCompte* mAccount;
    PageDetail* mDetail;
};

constexpr SInt32 kZEBAccountDetailPage = 2300;
