#include "group/ZEBUserExchange.h"

#include <memory>

#include "core/CPXMLWriter.h"
#include "group/ZEBGroupAccount.h"
#include "group/ZEBUserAffectationsSet.h"
#include "group/ZEBUserCategoriesSet.h"
#include "group/ZEBUserColorsSet.h"
#include "group/ZEBUserComptesSet.h"
#include "group/ZEBUserDevisesSet.h"
#include "group/ZEBUserDicoSet.h"
#include "group/ZEBUserFiltersSet.h"
#include "group/ZEBUserFiltersSetsSet.h"
#include "group/ZEBUserModesSet.h"
#include "group/ZEBUserOpSelectionsSet.h"
#include "group/ZEBUserPreferences.h"
#include "group/ZEBUserTitresSet.h"
#include "records/ZEBAffectationDataStructure.h"
#include "records/ZEBCategorieDataStructure.h"
#include "records/ZEBColorDataStructure.h"
#include "records/ZEBDeviseDataStructure.h"
#include "records/ZEBDicoDataStructure.h"
#include "records/ZEBModeDataStructure.h"
#include "records/ZEBSelectionDataStructure.h"
#include "records/ZEBTitreDataStructure.h"
#include "records/ZEBUserCompteDataStructure.h"
#include "storage/CPXMLRecords.h"

PString ZEBUserExchange::CodeText(DeviseCode code)
{
    PString text;
    for (int i = 0; i < 4; ++i)
        text += static_cast<unsigned char>(code >> (8 * i));
    return text;
}

DeviseCode ZEBUserExchange::TextCode(ConstStr255Param text)
{
    DeviseCode code = 0;
    for (int i = 0; i < 4; ++i) {
        const unsigned char c = i < text[0] ? text[1 + i] : ' ';
        code |= DeviseCode(c) << (8 * i);
    }
    return code;
}

namespace {

void Value(CPXMLWriterNode& parent, const char* name, ConstStr255Param text)
{
    CPXMLWriterValue value(&parent, PString(name), text, true, false);
    value.WriteElement();
}

// The ten master lists, in their order, each with its descriptor.
template <class Write>
void ForEachList(ZEBUserPreferences& g, Write write)
{
    write('DEVI', std::make_unique<ZEBDeviseDataStructure>(g.GetDevises()));
    write('CATE', std::make_unique<ZEBCategorieDataStructure>(g.GetCategories()));
    write('AFFE', std::make_unique<ZEBAffectationDataStructure>(g.GetAffectations()));
    write('MODE', std::make_unique<ZEBUserModeDataStructure>(g.GetModes()));
    write('TITR', std::make_unique<ZEBTitreDataStructure>(g.GetTitres(), false));
    write('COLO', std::make_unique<ZEBColorDataStructure>(g.GetColors()));
    write('TIER', std::make_unique<ZEBDicoDataStructure>(g.GetDico()));
    write('SEL ', std::make_unique<ZEBSelectionDataStructure>(g.GetSelections(), g.GetCategories(),
                                                               g.GetAffectations(), g.GetModes()));
    write('FLTS', std::make_unique<ZEBFilterSetDataStructure>(g.GetFiltersSets()));
    write('FLTR', std::make_unique<ZEBFilterDataStructure>(g.GetFilters(), g.GetFiltersSets(), g.GetCategories(),
                                                           g.GetAffectations(), g.GetModes()));
}

} // namespace

void ZEBUserExchange::WriteXML(ZEBUserPreferences& group, CPXMLWriterNode& root)
{
    CPXMLWriterNode groupe(&root, PString("GROUPE"), true, false);
    groupe.Build();
    Str255 fileName = {};
    group.GetFileName(fileName);
    Value(groupe, "NOM", fileName);
    ZEBUserComptesPrefs comptes;
    group.GetComptesPrefs(comptes);
    Value(groupe, "COMPTES_DEVISE", CodeText(comptes.devise));
    Value(groupe, "COMPTES_SORTBY", CPIntToString(SInt32(comptes.sortOrder)));
    ZEBUserAddress a;
    group.GetAddress(a);
    Value(groupe, "ADRESSE_SOCIETE", a.company);
    Value(groupe, "ADRESSE_NOM", a.lastName);
    Value(groupe, "ADRESSE_PRENOM", a.firstName);
    Value(groupe, "ADRESSE_ADRESSE1", a.address1);
    Value(groupe, "ADRESSE_ADRESSE2", a.address2);
    Value(groupe, "ADRESSE_CP", a.cp);
    Value(groupe, "ADRESSE_VILLE", a.town);
    Value(groupe, "ADRESSE_PAYS", a.country);
    Value(groupe, "ADRESSE_TEL", a.phone);
    Value(groupe, "ADRESSE_FAX", a.fax);
    Value(groupe, "ADRESSE_EMAIL", a.email);
    // 'SEL ' is written as the XML name "SEL".
    ForEachList(group, [&](OSType type, auto descriptor) { CPXMLWriteResources(groupe, type, *descriptor); });

    CPXMLWriterNode comptesNode(&root, PString("COMPTES"), true, false);
    comptesNode.Build();
    ZEBUserComptesSet* set = group.GetComptes();
    ZEBUserCompteDataStructure entryDescriptor(set);
    const SInt16 count = group.CountAccounts();
    for (SInt16 position = 1; position <= count; ++position) {
        ZEBGroupAccount* account = nullptr;
        if (!group.FindOpenAccount(position, account, true) || !account)
            account = group.OpenAccount(position);
        if (!account)
            continue;
        ResID id = 0;
        if (!group.GetAccountIdAt(position, id))
            continue;
        CPXMLWriterNode compte(&comptesNode, PString("COMPTE"), true, false);
        compte.Build();
        CPXMLWriterValue idValue(&compte, PString("ID"), SInt32(id), true, false);
        idValue.WriteElement();
        Str255 name = {};
        set->GetName(id, name);
        Value(compte, "NAME", name);
        CPXMLWriteRecord(compte, &id, entryDescriptor, true);
        account->WriteXML(compte);
    }
}
