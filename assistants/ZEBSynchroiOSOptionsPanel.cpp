#include "assistants/ZEBSynchroiOSOptionsPanel.h"

#include "assistants/ZEBSynchroiOSAssistantForm.h"
#include "core/CPAlerts.h"

namespace {
PString Text(const char* utf8) { return PString::FromUTF8(utf8); }
} // namespace

ZEBSynchroiOSAssistantFormSyncList::ZEBSynchroiOSAssistantFormSyncList(ZEBSynchroiOSAssistantForm* form,
                                                                       CPAssistantFormPanel* panel, SInt16 h,
                                                                       SInt16 hOffset, SInt16 width, SInt16 v,
                                                                       SInt16 vOffset, SInt16 height)
    : CPAssistantFormList(panel, h, hOffset, width, v, vOffset, height, Text("Comptes synchronisés")), mForm(form)
{
    mForm->SetSyncList(this);
}

ZEBSynchroiOSAssistantFormSyncList::~ZEBSynchroiOSAssistantFormSyncList()
{
    if (mForm->GetSyncList() == this)
        mForm->SetSyncList(nullptr);
}

bool ZEBSynchroiOSAssistantFormSyncList::HandleLineClick(SInt32 line, Point where, SInt16 kind, UInt32 modifiers)
{
    if (kind == kCPListDoubleClick)
        mForm->DoubleClicked(true, line, modifiers);
    CPAssistantFormList::HandleLineClick(line, where, kind, modifiers);
    return true;
}

void ZEBSynchroiOSAssistantFormSyncList::MoveLine(SInt32 from, SInt32 to)
{
    mForm->MoveSyncAccount(from, to);
    CPAssistantFormList::MoveLine(from, to);
}

ZEBSynchroiOSAssistantFormNoSyncList::ZEBSynchroiOSAssistantFormNoSyncList(ZEBSynchroiOSAssistantForm* form,
                                                                           CPAssistantFormPanel* panel, SInt16 h,
                                                                           SInt16 hOffset, SInt16 width, SInt16 v,
                                                                           SInt16 vOffset, SInt16 height)
    : CPAssistantFormList(panel, h, hOffset, width, v, vOffset, height, Text("Comptes non synchronisés")),
      mForm(form)
{
    mForm->SetNoSyncList(this);
}

ZEBSynchroiOSAssistantFormNoSyncList::~ZEBSynchroiOSAssistantFormNoSyncList()
{
    if (mForm->GetNoSyncList() == this)
        mForm->SetNoSyncList(nullptr);
}

bool ZEBSynchroiOSAssistantFormNoSyncList::HandleLineClick(SInt32 line, Point where, SInt16 kind, UInt32 modifiers)
{
    if (kind == kCPListDoubleClick)
        mForm->DoubleClicked(false, line, modifiers);
    CPAssistantFormList::HandleLineClick(line, where, kind, modifiers);
    return true;
}

ZEBSynchroiOSOptionsPanel::ZEBSynchroiOSOptionsPanel(ZEBSynchroiOSAssistantForm* form)
    : CPAssistantFormPanel(form, 36), mForm(form)
{
    SetTitle(Text("Options de synchronisation du groupe de comptes"));
    SetDescription(Text("Liste des comptes à synchroniser :"));
    mNoSync = new ZEBSynchroiOSAssistantFormNoSyncList(form, this, 3, 0, 190, 10, 0, 110);
    mSync = new ZEBSynchroiOSAssistantFormSyncList(form, this, 14, 15, 190, 19, 0, 110);
    mNote = new CPAssistantFormStaticText(this, 2, 0, 0, 10, 15, 54,
                                          Text("Double-cliquez sur les comptes pour les passer de gauche à droite et "
                                               "vice versa. Maintenez la touche Alt enfoncée pour donner un nom "
                                               "court."));
    mShortNames = new CPAssistantFormCheckBox(this, 2, 0, 0, 10, 5, 20,
                                              Text("Utiliser les noms courts sur l'iPhone / iPad / iPod Touch"),
                                              form->GetUseShortNames());
    mMonthsLabel = new CPAssistantFormStaticText(this, 3, 0, 280, 10, 10, 17,
                                                 Text("Nombre de mois passés à synchroniser ?"));
    form->LoadLists();
    mMonths = new CPAssistantFormLongEditText(this, 14, 5, 35, 12, 1, 22, form->GetMonths(), false);
    mSync->SetDragOut(true);
    form->RefreshLists();
    mShortNames->SetValue(form->GetUseShortNames() ? 1 : 0);
}

void ZEBSynchroiOSOptionsPanel::DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code)
{
    if (item == mShortNames) {
        mForm->SetUseShortNames(mShortNames->GetValue() != 0);
        mForm->RefreshLists();
    } else if (item && item->GetId() == kCPAssistantNextItem) {
        // A change of the settings was confirmed on the panel before.
        if (mForm->IsActive() && mForm->GetAction() != ZEBSynchroiOSAssistantForm::kChange
            && !CPConfirm(Text("La synchronisation va être réinitialisée et les modifications perdues. Continuer ?")))
            return;
        mForm->SetMonths(mMonths->GetValue());
    }
    CPAssistantFormPanel::DataChanged(origin, item, code);
}
