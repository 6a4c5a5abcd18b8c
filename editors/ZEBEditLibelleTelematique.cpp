#include "editors/ZEBEditLibelleTelematique.h"

#include <cmath>
#include <string>

#include "account/ZEBCompte.h"
#include "dialogs/CPDialog.h"
#include "dialogs/CPDialogComboItem.h"
#include "dialogs/CPDialogTextItem.h"
#include "editors/ZEBEditOperationAuto.h"
#include "editors/ZEBOpAutoMonthComboItem.h"

namespace {

enum : SInt16 {
    kOK = 1,
    kCancel = 2,
    kStart = 4,
    kWord = 6,
    kLibelle = 9,
    kMode = 11,
    kMois = 14,
    kCategorie = 17,
    kAffectation = 20,
    kFirstHidden = 22,
    kLastHidden = 30,
};

} // namespace

bool ZEBEditors::ZEBEditLibelleTelematique(ZEBCompte* account, StringPtr name, LibelleTelematique& record)
{
    if (!account || !name)
        return false;
    // "start\word": without a backslash the whole name is the start.
    const std::string whole = PString(name).ToStdString();
    const size_t slash = whole.find('\\');
    PString start, word;
    CPSetPString(start, whole.substr(0, slash));
    if (slash != std::string::npos)
        CPSetPString(word, whole.substr(slash + 1));

    SInt32 position = -1;
    CPDialog d(kZEBLibelleTelematiqueDialog, nullptr, kOK, kCancel);
    CPDialogTextItem startItem(d, kStart, start, true, true, 255);
    CPDialogTextItem wordItem(d, kWord, word, false, false, 255);
    CPDialogTextItem libelle(d, kLibelle, PString(record.libelle), false, false, 255);
    ZEBCompteTelLibMonthItem mois(d, kMois, kMois + 1, ZEBMonthCode(record.mois), &position);
    ZEBRecordCombos combos(d, *account, &position, {kMode, record.mode}, {0, 0}, {kCategorie, record.categorie},
                           {kAffectation, record.affectation});
    d.SetItemRangeVisible(kFirstHidden, kLastHidden, false);
    const SInt16 shift = SInt16(std::floor(1.3 * d.GetItemVDistance(19, 25)));
    d.MoveItemBy(kOK, 0, SInt16(-shift));
    d.MoveItemBy(kCancel, 0, SInt16(-shift));
    d.ResizeBy(0, SInt16(-shift));
    d.Show();
    for (;;) {
        const SInt16 item = d.WaitForAction();
        if (!d.HandleItemHit(item))
            continue;
        if (item != kOK)
            return false;
        PString first, w;
        startItem.GetText(first);
        wordItem.GetText(w);
        std::string out = first.ToStdString();
        if (out.size() < 255)
            out += '\\';
        out += w.ToStdString();
        CPSetPString(name, out);   // cut to 255
        PString text;
        libelle.GetText(text);
        text.CopyTo(record.libelle);
        record.mode = ZEBRecordCombos::Value(combos.mode);
        record.mois = LibMinitelMonth(SInt16(mois.GetValue()));
        record.categorie = ZEBRecordCombos::Value(combos.categorie);
        record.affectation = ZEBRecordCombos::Value(combos.affectation);
        return true;
    }
}
