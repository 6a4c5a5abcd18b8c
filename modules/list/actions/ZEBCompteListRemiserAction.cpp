#include "modules/list/actions/ZEBCompteListRemiserAction.h"

#include <vector>

#include "account/ZEBContainer.h"
#include "account/ZEBTemplateService.h"
#include "core/CPAlerts.h"
#include "core/files/CPFileOperations.h"
#include "core/files/CPFilePanels.h"
#include "core/CPServices.h"
#include "modules/list/actions/ZEBCompteListActionSupport.h"
#include "modules/list/ZEBCompteListDialogs.h"
#include "modules/list/ZEBRemiseVariables.h"
#include "records/OperationOrdering.h"

namespace {

constexpr SInt16 kRemisesFolder = 7;

// The last digits of the number go up by one, carrying leftwards.
void IncrementNumber(StringPtr number)
{
    bool carry = true;
    for (UInt8 i = number[0]; i >= 1 && carry; --i) {
        const unsigned char c = number[i];
        if (c < '0' || c > '9')
            break;
        if (c == '9') {
            number[i] = '0';
        } else {
            number[i] = static_cast<unsigned char>(c + 1);
            carry = false;
        }
    }
}

// A template of the remittances folder, then where its filled copy goes.
bool ChooseDocument(ZEBCompte& account, ConstStr255Param label, CPFileSpec& templateFile, CPFileSpec& output)
{
    ZEBContainer* container = account.GetContainer();
    CPFileSpec folder;
    if (!container || !container->GetFolder(kRemisesFolder, folder))
        return false;
    const std::vector<CPFileSpec> entries = CPListFolderEntries(folder, true, true);
    std::vector<PString> names;
    for (const CPFileSpec& entry : entries)
        names.push_back(PString::FromUTF8(CPFileSpecLastComponent(entry)));
    int choice = 0;
    if (names.empty() || !CPGetServices().ChooseItem(PString(437, 1), names, choice) || choice < 1 ||
        size_t(choice) > entries.size())
        return false;
    templateFile = entries[size_t(choice) - 1];
    const bool package = CPFolderExists(templateFile);
    if (!package && !CPFileExists(templateFile))
        return false;
    bool replacing = false;
    // The document is of its template's kind, and carries its extension.
    Str255 extension = {};
    CPGetFileExtension(templateFile, extension);
    const std::string kind = PString(extension).ToUTF8();
    if (!CPChooseSaveFile(label, label, nullptr, package ? 0 : CPGetFileTypeOrKind(templateFile), output,
                          replacing, kind.empty() ? nullptr : kind.c_str()))
        return false;
    if (replacing)
        CPDeleteFile(output);
    return true;
}

}  // namespace

ZEBCompteListRemiserAction::ZEBCompteListRemiserAction(ZEBCompteList& list)
    : ZEBCompteListAction(409, 7, 409, 6, list)
{
}

ZEBCompteListRemiserAction::~ZEBCompteListRemiserAction() = default;

bool ZEBCompteListRemiserAction::Do()
{
    std::vector<UInt32> ids;
    double total = 0;
    double totalTva = 0;
    SInt32 months = 0;
    bool reconciled = false;
    bool expense = false;
    ZEBForEachOperationRow(mAccount, mRows, [&](UInt32 id, const Operation& op) {
        ids.push_back(id);
        total += op.montant;
        totalTva += op.montantTva;
        months += SInt32(YearOfOperationMonth(op.mois, op.date)) * 12 + op.mois;
        reconciled = reconciled || op.status == kOpPointe;
        expense = expense || op.montant < 0;
        return true;
    });
    if (ids.empty())
        return false;
    if (reconciled) {
        CPAlertFromList(353, 39);
        return false;
    }
    if (expense && !CPAskYesNoFromList(353, 40))
        return false;
    RemiseInfos infos;
    mAccount.GetRemiseInfos(infos);
    IncrementNumber(infos.no);
    Operation remise;
    Operation::InitForCompte(remise, mAccount, false);
    PString label(353, 41);
    PString today;
    CPDateToString(CPGetCurrentDate(), today);
    CPReplacePlaceholders(label, today);
    CPDate date = remise.date;
    CPResID mode = remise.mode;
    if (!ZEBRemiseDialog(mAccount, total, infos, label, date, mode))
        return false;
    return ZEBDoJournalled(*this, [&] {
        ZEBCompteChangesGuard bracket(mAccount);
        CPFileSpec templateFile, document;
        if (infos.edit && !ChooseDocument(mAccount, label, templateFile, document))
            return false;
        bool changed = false;
        const CPDate now = CPGetCurrentDate();
        for (UInt32 id : ids) {
            Operation op;
            mAccount.GetOperation(id, op);
            if (op.status != kOpPrevu)
                continue;
            op.status = kOpEngage;
            if (op.datePointe == 0)
                op.datePointe = now;
            ModifyOperation(id, op, false);
            changed = true;
        }
        bool filled = false;
        if (infos.edit) {
            ZEBTemplateService* service = ZEBGetTemplateService();
            if (service) {
                ZEBRemiseContext context;
                context.account = &mAccount;
                context.infos = infos;
                context.date = date;
                context.total = total;
                context.operations = ids;
                const ZEBTemplateMarkup markup = service->GetMarkup(templateFile);
                ZEBTemplateVariables variables = [&](const std::string& name, std::string& value) {
                    PString text;
                    ZEBRemiseVariables(PString::FromUTF8(name), text, context);
                    value = ZEBEscapeTemplateValue(markup, text.ToUTF8());
                    return true;
                };
                filled = service->FillTemplate(templateFile, document, variables);
            }
            infos.edit = filled;
        }
        if (infos.copyNoPiece) {
            for (UInt32 id : ids) {
                Operation op;
                mAccount.GetOperation(id, op);
                if (op.noCheque[0] == 0)
                    continue;
                PString text(437, 10);
                text += op.noCheque;
                text += PString(437, 11);
                text += op.libelle;
                ZEBSetLabel(op.libelle, text);
                ModifyOperation(id, op, false);
                changed = true;
            }
        }
        if (infos.group) {
            ZEBSetLabel(remise.libelle, label);
            remise.date = date;
            remise.mode = mode;
            remise.montant = total;
            remise.montantTva = totalTva;
            remise.status = kOpEngage;
            remise.mois = CPMonth((months / SInt32(ids.size()) - 1) % 12 + 1);
            if (infos.copyNoRemise)
                std::memcpy(remise.noCheque, infos.no, sizeof(NoCheque));
            if (remise.datePointe == 0)
                remise.datePointe = now;
            UInt32 remiseId = 0;
            AddOperation(remise, remiseId);
            for (UInt32 id : ids) {
                Operation op;
                mAccount.GetOperation(id, op);
                ZEBAddPartsAsSousOperations(*this, remiseId, op, PString(437, 12), true);
            }
            for (UInt32 id : ids)
                DeleteOperation(id);
            changed = true;
        } else if (infos.copyNoRemise) {
            for (UInt32 id : ids) {
                Operation op;
                mAccount.GetOperation(id, op);
                std::memcpy(op.noCheque, infos.no, sizeof(NoCheque));
                ModifyOperation(id, op, false);
                changed = true;
            }
        }
        if (changed)
            AddRemiseChange(infos);
        if (filled)
            ZEBOpenFilledDocument(document);
        return changed;
    });
}
