#include "assistants/ZEBComptesSetupAssistantChequeLinkPanel.h"

#include "account/ZEBCompte.h"
#include "account/sets/ZEBCompteChequiersSet.h"
#include "account/sets/ZEBCompteModesSet.h"
#include "core/CPAlerts.h"
#include "records/Mode.h"
#include "ui/CPPlatform.h"
#include "ui/forms/CPAssistantFormItems.h"

namespace {

PString Text(SInt16 index) { return CPGetIndString(kZEBSetupStrings, index); }

// The names of the set in its own order; the line of that name selected when present.
void Fill(CPAssistantFormList& list, CPResourceSet* set, ConstStr255Param selected)
{
    list.SetSingleSelection(true);
    if (!set)
        return;
    const PString wanted(selected);
    for (SInt16 i = 1, n = set->Count(); i <= n; ++i) {
        Str255 name = {};
        set->GetName(set->IdAt(i), name);
        list.AddLine(name, false);
    }
    for (SInt32 line = 0; line < list.CountLines(); ++line) {
        Str255 text = {};
        list.GetLine(line, text);
        if (PString(text) == wanted) {
            list.SelectLine(line, true);
            break;
        }
    }
}

// The id at the selected line's position in the set (0 when none is selected).
ResID SelectedId(CPAssistantFormList& list, CPResourceSet* set, PString& name)
{
    SInt32 line = -1;
    if (!set || !list.GetFirstSelectedLine(line) || line < 0 || line >= set->Count())
        return 0;
    const ResID id = set->IdAt(SInt16(line + 1));
    Str255 text = {};
    set->GetName(id, text);
    name = PString(text);
    return id;
}

} // namespace

ZEBComptesSetupAssistantChequeLinkPanel::ZEBComptesSetupAssistantChequeLinkPanel(ZEBCompte& account,
                                                                                 ZEBCompteSetupAssistantForm* form,
                                                                                 SInt16 step, SInt16 total)
    : ZEBComptesSetupAssistantStepPanel(account, form, step, total, 36, kZEBSetupStrings, 78, 79),
      mChequiers(account.GetChequiers()),
      mModes(account.GetModes())
{
    mModesList = new CPAssistantFormList(this, 3, 0, 190, 10, 0, 106, Text(84));
    mChequiersList = new CPAssistantFormList(this, 14, 20, 190, 19, 0, 106, Text(82));
    new CPAssistantFormStaticText(this, 3, 0, 260, 10, 20, 36, Text(86));
    mLink = new CPAssistantFormButton(this, 4, 10, 120, 19, 5, 24, Text(80));
    new CPAssistantFormStaticText(this, 3, 0, 260, 10, 10, 54, Text(87));
    mAsk = new CPAssistantFormButton(this, 4, 10, 120, 19, 5, 24, Text(81));
    Fill(*mModesList, mModes, Text(85));
    Fill(*mChequiersList, mChequiers, Text(83));
}

bool ZEBComptesSetupAssistantChequeLinkPanel::WriteMode(bool askForChequier, ResID chequier, PString& modeName)
{
    const ResID id = SelectedId(*mModesList, mModes, modeName);
    if (id == 0)
        return false;
    Mode mode;
    Mode::Init(mode);
    mModes->Read(id, &mode, sizeof mode);
    mode.askForChequier = askForChequier;
    mode.chequierID = chequier;
    mModes->Write(id, &mode, sizeof mode);
    return true;
}

void ZEBComptesSetupAssistantChequeLinkPanel::DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code)
{
    if (item == mLink) {
        PString chequierName, modeName;
        const ResID chequier = SelectedId(*mChequiersList, mChequiers, chequierName);
        if (chequier != 0 && WriteMode(false, chequier, modeName)) {
            CPSetCursor(1);
            PString note = Text(88);
            CPReplacePlaceholders(note, modeName, chequierName);
            CPNote(note);
        }
    } else if (item == mAsk) {
        PString modeName;
        if (WriteMode(true, 0, modeName)) {
            CPSetCursor(1);
            PString note = Text(89);
            CPReplacePlaceholders(note, modeName);
            CPNote(note);
        }
    }
    SInt32 line = -1;
    const bool mode = mModesList->GetFirstSelectedLine(line);
    line = -1;
    const bool chequier = mChequiersList->GetFirstSelectedLine(line);
    mLink->SetEnabled(mode && chequier);
    mAsk->SetEnabled(mode);
    CPAssistantFormPanel::DataChanged(origin, item, code);
}
