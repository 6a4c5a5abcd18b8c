#include "modules/list/actions/ZEBCompteListChequeAnnuleAction.h"

#include <vector>

#include "account/sets/ZEBCompteModesSet.h"
#include "core/CPAlerts.h"
#include "core/CPServices.h"
#include "modules/list/ZEBCompteList.h"
#include "modules/list/actions/ZEBCompteListActionSupport.h"
#include "modules/list/ZEBModeWithChequierSet.h"

ZEBCompteListChequeAnnuleAction::ZEBCompteListChequeAnnuleAction(ZEBCompteList& list)
    : ZEBCompteAction(409, 43, 409, 42, list.GetCompte())
{
}

ZEBCompteListChequeAnnuleAction::~ZEBCompteListChequeAnnuleAction() = default;

bool ZEBCompteListChequeAnnuleAction::Do()
{
    Operation op;
    Operation::InitForCompte(op, mAccount, false);
    ZEBCompteModesSet* modes = mAccount.GetModes();
    if (!modes)
        return false;
    ZEBModeWithChequierSet withBooks(modes);
    const SInt16 count = withBooks.Count();
    ResID modeId = 0;
    if (count == 0) {
        CPAlertFromList(437, 14);
        return false;
    }
    if (count == 1) {
        modeId = withBooks.IdAt(1);
    } else {
        std::vector<PString> names;
        for (SInt16 i = 1; i <= count; ++i) {
            Str255 name = {};
            withBooks.NameAt(i, name);
            names.emplace_back(name);
        }
        int choice = 0;
        if (!CPGetServices().ChooseItem(PString(437, 15), names, choice) || choice < 1 || choice > count)
            return false;
        modeId = withBooks.IdAt(SInt16(choice));
    }
    Mode mode;
    modes->InitRecord(modeId, mode);
    if (modeId == 0 || !modes->SafeReadRecord(modeId, mode) || !ZEBModeWithChequierSet::Accepts(mode)) {
        CPAlertFromList(351, 28);
        return false;
    }
    ResID book = 0;
    Str255 number = {};
    if (!mAccount.GetModeNextChequeNumber(modeId, book, number, 0) || number[0] == 0)
        return false;
    // A used-up book gives no number of its own ("???????"), which nothing may record.
    if (!mAccount.UseChequeNumber(book, number, false))
        return false;
    ZEBSetLabel(op.libelle, PString(375, 76));
    op.fictive = 1;
    op.mode = modeId;
    PString(number, 7).CopyTo(op.noCheque);
    op.status = kOpPointe;
    op.montant = 0;
    op.datePointe = op.date;
    op.categorie = 0;
    op.affectation = 0;
    return ZEBDoJournalled(*this, [&] {
        UInt32 id = 0;
        AddOperation(op, id);
        return true;
    });
}
