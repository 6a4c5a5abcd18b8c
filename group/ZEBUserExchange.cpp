#include "group/ZEBUserExchange.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/CPAlerts.h"
#include "core/CPException.h"
#include "core/files/CPFileOperations.h"
#include "core/files/CPTemporaryFolder.h"
#include "core/text/CPNumberText.h"
#include "core/streams/CPStream.h"
#include "core/formats/CPXMD.h"
#include "group/ZEBGroupContainer.h"
#include "group/ZEBUserBudgetNotes.h"
#include "group/ZEBUserPostesSet.h"
#include "storage/CPXMDRecords.h"
#include "records/UserCompte.h"

#include "core/formats/CPXMLWriter.h"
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
#include "group/ZEBUserStoreBatch.h"
#include "group/ZEBUserTitresSet.h"
#include "records/descriptors/ZEBAffectationDataStructure.h"
#include "records/descriptors/ZEBCategorieDataStructure.h"
#include "records/descriptors/ZEBColorDataStructure.h"
#include "records/descriptors/ZEBDeviseDataStructure.h"
#include "records/descriptors/ZEBDicoDataStructure.h"
#include "records/descriptors/ZEBModeDataStructure.h"
#include "records/descriptors/ZEBSelectionDataStructure.h"
#include "records/descriptors/ZEBTitreDataStructure.h"
#include "records/descriptors/ZEBUserCompteDataStructure.h"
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
        if (!group.FindOpenAccount(position, account, false) || !account)
            account = group.OpenAccount(position);   // the user may locate a moved file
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

// XMD -------------------------------------------------------------------------------------

namespace {

struct OpenedAccount {
    SInt16 position;
    ResID id;
    ZEBGroupAccount* account;
    bool wasOpen;
};

void Text(CPStream& s, SInt16 level, const char* name, ConstStr255Param value, UInt8 cs)
{
    XMDWriteTextElement(s, level, PString(name), value, cs);
}
void Flag(CPStream& s, SInt16 level, const char* name, bool value, UInt8 cs)
{
    XMDWriteBoolElement(s, level, PString(name), value, cs);
}
void Int(CPStream& s, SInt16 level, const char* name, SInt32 value, UInt8 cs)
{
    XMDWriteIntElement(s, level, PString(name), value, cs);
}
void Date(CPStream& s, SInt16 level, const char* name, CPDate value, UInt8 cs)
{
    Str255 text = {};
    CPDateToString(value, text);
    XMDWriteTextElement(s, level, PString(name), text, cs);
}

// The month's budget note in pieces: CR, LF and TAB written as their escapes, a piece
// closed once it holds 200 characters or more.
std::vector<std::string> NotePieces(ZEBUserPreferences& group, ResID item, UInt16 month, UInt16 year)
{
    ZEBSmallNote note;
    ZEBSmallNoteInfos frame;
    std::vector<std::string> pieces;
    if (!ZEBUserBudgetNotes(group).GetSmallNote(kZEBBudgetNoteKind, item, ZEBBudgetNoteKey(month, year), note,
                                                frame))
        return pieces;
    std::string piece;
    for (char c : note.text) {
        if (c == '\r')
            piece += "<CR>";
        else if (c == '\n')
            piece += "<LF>";
        else if (c == '\t')
            piece += "<TAB>";
        else
            piece += c;
        if (piece.size() >= 200) {
            pieces.push_back(piece);
            piece.clear();
        }
    }
    if (!piece.empty())
        pieces.push_back(piece);
    return pieces;
}

std::string JoinNotePieces(const std::vector<std::string>& pieces)
{
    std::string text;
    for (const std::string& p : pieces)
        text += p;
    const std::pair<const char*, char> escapes[] = {{"<CR>", '\r'}, {"<LF>", '\n'}, {"<TAB>", '\t'}};
    for (const auto& [escape, c] : escapes) {
        const std::string e(escape);
        for (size_t at = text.find(e); at != std::string::npos; at = text.find(e, at + 1))
            text.replace(at, e.size(), 1, c);
    }
    return text;
}

void WritePostes(ZEBUserPreferences& group, CPStream& s, SInt16& level, UInt8 cs)
{
    ZEBUserPostesSet* postes = group.GetPostes();
    std::vector<ResID> ids;
    for (SInt16 p = 1; p <= postes->Count(); ++p) {
        const ResID id = postes->IdAt(p, false);
        if (id != 0)
            ids.push_back(id);
    }
    XMDWriteOpenTagWithCount(s, level, PString("PBDG"), UInt32(ids.size()), cs);
    for (ResID id : ids) {
        Poste header;
        CPArray_T<BudgetItem> items;
        postes->SafeReadWithItems(id, header, items);
        Str255 name = {};
        postes->GetName(id, name);
        XMDWriteOpenTag(s, level, PString("POSTE"), cs);
        Int(s, level, "ID", id, cs);
        XMDWriteOpenTag(s, level, PString("DATA"), cs);
        XMDWriteTextElement(s, level, PString(383, 1), name, cs);
        XMDWriteIntElement(s, level, PString(383, 2), SInt16(header.colorID), cs);
        XMDWriteCloseTag(s, level, PString("DATA"), cs);
        XMDWriteOpenTagWithCount(s, level, PString("BUDGET"), items.GetCount(), cs);
        for (UInt32 i = 1; i <= items.GetCount(); ++i) {
            BudgetItem item;
            items.GetItem(i, item);
            XMDWriteOpenTag(s, level, PString("DATA"), cs);
            Int(s, level, "MOIS", item.month, cs);
            Int(s, level, "ANNEE", item.year, cs);
            XMDWriteNumberElement(s, level, PString("MONTANT"), group.GetDecimals(), cs, item.montant);
            const std::vector<std::string> pieces = NotePieces(group, id, item.month, item.year);
            XMDWriteOpenTagWithCount(s, level, PString("NOTE"), UInt32(pieces.size()), cs);
            for (const std::string& piece : pieces)
                XMDWriteTextElement(s, level, PString("TEXT"), PString(piece.c_str()), cs);
            XMDWriteCloseTag(s, level, PString("NOTE"), cs);
            XMDWriteCloseTag(s, level, PString("DATA"), cs);
        }
        XMDWriteCloseTag(s, level, PString("BUDGET"), cs);
        XMDWriteCloseTag(s, level, PString("POSTE"), cs);
    }
    XMDWriteCloseTag(s, level, PString("PBDG"), cs);
}

} // namespace

void ZEBUserExchange::WriteXMD(ZEBUserPreferences& group, CPStream& s, SInt16& level, UInt8 cs, bool withAccounts,
                               bool olderEdition)
{
    XMDWriteOpenTag(s, level, PString("GROUPE"), cs);
    Str255 fileName = {};
    group.GetFileName(fileName);
    Text(s, level, "NOM", fileName, cs);
    ZEBUserComptesPrefs comptes;
    group.GetComptesPrefs(comptes);
    Text(s, level, "COMPTES_DEVISE", CodeText(comptes.devise), cs);
    Int(s, level, "COMPTES_SORTBY", SInt32(comptes.sortOrder), cs);
    ZEBUserAddress a;
    group.GetAddress(a);
    Text(s, level, "ADRESSE_SOCIETE", a.company, cs);
    Text(s, level, "ADRESSE_NOM", a.lastName, cs);
    Text(s, level, "ADRESSE_PRENOM", a.firstName, cs);
    Text(s, level, "ADRESSE_ADRESSE1", a.address1, cs);
    Text(s, level, "ADRESSE_ADRESSE2", a.address2, cs);
    Text(s, level, "ADRESSE_CP", a.cp, cs);
    Text(s, level, "ADRESSE_VILLE", a.town, cs);
    Text(s, level, "ADRESSE_PAYS", a.country, cs);
    Text(s, level, "ADRESSE_TEL", a.phone, cs);
    Text(s, level, "ADRESSE_FAX", a.fax, cs);
    Text(s, level, "ADRESSE_EMAIL", a.email, cs);
    if (!olderEdition) {
        Text(s, level, "ADRESSE_SIREN", a.siren, cs);
        Text(s, level, "ADRESSE_ETABLISSEMENT", a.etablissement, cs);
        Text(s, level, "ADRESSE_CODEAPE", a.codeAPE, cs);
    }
    ZEBUserBackupPrefs backup;
    group.GetBackupPrefs(backup);
    Flag(s, level, "BACKUP_ACTIF", backup.enabled, cs);
    Date(s, level, "BACKUP_DATE", backup.nextDate, cs);
    Int(s, level, "BACKUP_INTERVAL", backup.delay, cs);
    ZEBUserSendSoldesPrefs send;
    group.GetSendBalancesPrefs(send);
    Int(s, level, "ENVOISOLDES_METHODE", SInt32(send.sendMethod), cs);
    Text(s, level, "ENVOISOLDES_EMAIL_EMAIL", send.email, cs);
    Text(s, level, "ENVOISOLDES_EMAIL_SMTP", send.emailSMTP, cs);
    Flag(s, level, "ENVOISOLDES_EMAIL_AUTO", send.emailAuto, cs);
    Date(s, level, "ENVOISOLDES_EMAIL_DATE", send.emailNextDate, cs);
    Int(s, level, "ENVOISOLDES_EMAIL_INTERVAL", send.emailDelay, cs);
    Text(s, level, "ENVOISOLDES_ADDRESS_ID", send.addressID, cs);
    Flag(s, level, "ENVOISOLDES_ADDRESS_AUTO", send.addressUpdateAuto, cs);
    Text(s, level, "ENVOISOLDES_CAL_ID", send.taskID, cs);
    Flag(s, level, "ENVOISOLDES_CAL_AUTO", send.taskUpdateAuto, cs);
    if (!olderEdition) {
        // The phone key is a secret of this machine's group: it never leaves in a file.
        Text(s, level, "ENVOISOLDES_IPHONE_KEY", PString(), cs);
        Flag(s, level, "ENVOISOLDES_IPHONE_AUTO", send.flag1293, cs);
    }
    ZEBUserEcheancierPrefs schedule;
    group.GetEcheancierPrefs(schedule);
    Flag(s, level, "ECHEANCIER_AUTO", schedule.synchronize, cs);
    WritePostes(group, s, level, cs);
    ForEachList(group, [&](OSType type, auto descriptor) { XMDWriteResources(s, level, type, *descriptor, cs, 0); });

    if (withAccounts) {
        std::vector<OpenedAccount> accounts;
        const SInt16 count = group.CountAccounts();
        for (SInt16 position = 1; position <= count; ++position) {
            ZEBGroupAccount* account = nullptr;
            const bool wasOpen = group.FindOpenAccount(position, account, false) && account;
            if (!wasOpen)
                account = group.OpenAccount(position);   // the user may locate a moved file
            ResID id = 0;
            if (account && group.GetAccountIdAt(position, id))
                accounts.push_back({position, id, account, wasOpen});
        }
        ZEBUserComptesSet* set = group.GetComptes();
        ZEBUserCompteDataStructure entryDescriptor(set);
        XMDWriteOpenTagWithCount(s, level, PString("COMPTES"), UInt32(accounts.size()), cs);
        for (const OpenedAccount& o : accounts) {
            XMDWriteOpenTag(s, level, PString("COMPTE"), cs);
            Int(s, level, "ID", o.id, cs);
            Str255 name = {};
            set->GetName(o.id, name);
            Text(s, level, "NAME", name, cs);
            ResID id = o.id;
            XMDWriteData(s, level, &id, entryDescriptor, cs, 0);
            o.account->WriteXMD(s, level, cs, olderEdition);
            XMDWriteCloseTag(s, level, PString("COMPTE"), cs);
        }
        XMDWriteCloseTag(s, level, PString("COMPTES"), cs);
        for (const OpenedAccount& o : accounts)
            if (!o.wasOpen && group.GetContainer())
                group.GetContainer()->CloseAccountDocument(o.account);
    }
    XMDWriteCloseTag(s, level, PString("GROUPE"), cs);
}

PString ZEBUserExchange::SafeFileName(ConstStr255Param name)
{
    PString out;
    for (int i = 1; i <= name[0]; ++i) {
        unsigned char c = name[i];
        if (c < 0x20 || c == 0x7F || c == '/' || c == ':')
            c = '_';
        out += c;
    }
    int start = 1;
    while (start <= out.GetLength() && (out[start] == '.' || out[start] == ' '))
        ++start;
    PString trimmed(out, SInt16(start), SInt16(out.GetLength() - start + 1));
    if (trimmed.IsEmpty())
        return PString("Compte");
    return PString(trimmed.Data());
}

namespace {

class GroupReader {
public:
    GroupReader(ZEBUserPreferences& g, CPStream& s, UInt8 cs, const std::vector<PString>& out = {})
        : group(g), stream(s), charSet(cs), leftOut(out)
    {
    }

    bool Read();
    // The accounts read whole moved beside the group, their entries naming them there;
    // false (their entries gone) when they could not be.
    bool PublishAccounts();
    // The group's write that names them done: they stay.
    void KeepAccounts()
    {
        if (aside)
            aside->Keep();
    }

private:
    struct Tag {
        PString name, value;
        bool bare = false, close = false;
    };
    bool Next(Tag& t)
    {
        t = Tag();
        return XMDReadTag(stream, charSet, &t.name, &t.bare, &t.close, &t.value, &end);
    }
    static bool Is(const PString& name, const char* text) { return name == PString(text); }
    bool ExpectOpen(const char* name)
    {
        Tag t;
        return Next(t) && t.bare && !t.close && Is(t.name, name);
    }
    bool ExpectClose(const char* name)
    {
        Tag t;
        return Next(t) && t.bare && t.close && Is(t.name, name);
    }
    bool ExpectValue(const char* name, PString& value)
    {
        Tag t;
        if (!Next(t) || t.bare || !Is(t.name, name))
            return false;
        value = t.value;
        return true;
    }
    bool Count(UInt32& count) { return XMDReadCount(stream, charSet, &count, &end); }
    void TakeValue(const Tag& t);
    bool ReadPostes();
    bool ReadComptes();
    void ForgetAccount(ResID id, const CPFileSpec& built);
    // Reads the content of the account being read, up to its entry's closing tag
    // (consumed), keeping nothing of it.
    bool SkipAccount();
    bool IsLeftOut(ConstStr255Param name) const
    {
        for (const PString& n : leftOut)
            if (CPEqualStrings(n, name, true))
                return true;
        return false;
    }
    bool ReadSet(const PString& type);
    bool ReadColors(const CPDataStructure& descriptor);

    ZEBUserPreferences& group;
    CPStream& stream;
    UInt8 charSet;
    std::vector<PString> leftOut;
    bool end = false;
    ZEBUserComptesPrefs comptes;
    ZEBUserAddress address;
    ZEBUserBackupPrefs backup;
    ZEBUserSendSoldesPrefs send;
    ZEBUserEcheancierPrefs schedule;
    // The accounts read are made in a hidden folder beside the group, each named for its
    // place there, until the import ends.
    struct Made {
        ResID id;
        CPFileSpec file;
    };
    std::unique_ptr<CPTemporaryFolder> aside;
    std::vector<Made> made;
};

void GroupReader::TakeValue(const Tag& t)
{
    const PString& n = t.name;
    const PString& v = t.value;
    auto flag = [&] { return v == PString("YES"); };
    auto date = [&] {
        CPDate d = 0;
        CPStringToDate(v, d, false);
        return d;
    };
    struct TextField {
        const char* name;
        unsigned char* field;
        size_t capacity;
    };
    const TextField texts[] = {
        {"ADRESSE_SOCIETE", address.company, 31},   {"ADRESSE_NOM", address.lastName, 31},
        {"ADRESSE_PRENOM", address.firstName, 31},  {"ADRESSE_ADRESSE1", address.address1, 31},
        {"ADRESSE_ADRESSE2", address.address2, 31}, {"ADRESSE_CP", address.cp, 31},
        {"ADRESSE_VILLE", address.town, 31},        {"ADRESSE_PAYS", address.country, 31},
        {"ADRESSE_TEL", address.phone, 31},         {"ADRESSE_FAX", address.fax, 31},
        {"ADRESSE_EMAIL", address.email, 63},       {"ADRESSE_SIREN", address.siren, 9},
        {"ADRESSE_ETABLISSEMENT", address.etablissement, 5}, {"ADRESSE_CODEAPE", address.codeAPE, 5},
        {"ENVOISOLDES_EMAIL_EMAIL", send.email, 255}, {"ENVOISOLDES_EMAIL_SMTP", send.emailSMTP, 255},
        {"ENVOISOLDES_ADDRESS_ID", send.addressID, 255}, {"ENVOISOLDES_CAL_ID", send.taskID, 255},
        {"ENVOISOLDES_IPHONE_KEY", send.text1037, 255},
    };
    for (const TextField& f : texts) {
        if (Is(n, f.name)) {
            const size_t len = std::min<size_t>(v.GetLength(), f.capacity);
            f.field[0] = UInt8(len);
            std::memcpy(f.field + 1, v.Data() + 1, len);
            return;
        }
    }
    if (Is(n, "COMPTES_DEVISE"))
        comptes.devise = ZEBUserExchange::TextCode(v);
    else if (Is(n, "COMPTES_SORTBY"))
        comptes.sortOrder = UserComptesSortOrder(CPStringToInt(v));
    else if (Is(n, "BACKUP_ACTIF"))
        backup.enabled = flag();
    else if (Is(n, "BACKUP_DATE"))
        backup.nextDate = date();
    else if (Is(n, "BACKUP_INTERVAL"))
        backup.delay = CPStringToInt(v);
    else if (Is(n, "ENVOISOLDES_METHODE"))
        send.sendMethod = ZEBSendSoldesMethod(CPStringToInt(v));
    else if (Is(n, "ENVOISOLDES_EMAIL_AUTO"))
        send.emailAuto = flag();
    else if (Is(n, "ENVOISOLDES_EMAIL_DATE"))
        send.emailNextDate = date();
    else if (Is(n, "ENVOISOLDES_EMAIL_INTERVAL"))
        send.emailDelay = SInt16(CPStringToInt(v));
    else if (Is(n, "ENVOISOLDES_ADDRESS_AUTO"))
        send.addressUpdateAuto = flag();
    else if (Is(n, "ENVOISOLDES_CAL_AUTO"))
        send.taskUpdateAuto = flag();
    else if (Is(n, "ENVOISOLDES_IPHONE_AUTO"))
        send.flag1293 = flag();
    else if (Is(n, "ECHEANCIER_AUTO"))
        schedule.synchronize = flag();
}

bool GroupReader::ReadSet(const PString& type)
{
    ZEBUserPreferences& g = group;
    bool ok = false;
    bool found = false;
    auto read = [&](OSType t, auto descriptor) {
        if (found || PString::FromCode(t) != type)
            return;
        found = true;
        ok = t == 'COLO' ? ReadColors(*descriptor) : XMDReadResources(stream, *descriptor, charSet, &end);
    };
    ForEachList(g, read);
    if (!found && type == PString("CPTE")) {
        found = true;
        ZEBUserCompteDataStructure descriptor(g.GetComptes());
        ok = XMDReadResources(stream, descriptor, charSet, &end);
    }
    return found && ok && ExpectClose(type.ToStdString().c_str());
}

// The colours are the fixed entries 0 to 31: each is set in place, none added.
bool GroupReader::ReadColors(const CPDataStructure& descriptor)
{
    UInt32 count = 0;
    if (!Count(count))
        return false;
    ZEBUserColorsSet* colors = group.GetColors();
    for (UInt32 i = 0; i < count; ++i) {
        PString idText;
        if (!ExpectOpen("RESOURCE") || !ExpectValue("ID", idText))
            return false;
        ResID id = ResID(CPStringToInt(idText));
        if (!colors->Exists(id))
            return false;
        if (!XMDReadData(stream, &id, descriptor, charSet, &end) || !ExpectClose("RESOURCE"))
            return false;
    }
    return true;
}

bool GroupReader::ReadPostes()
{
    UInt32 count = 0;
    if (!Count(count))
        return false;
    ZEBUserPostesSet* postes = group.GetPostes();
    for (UInt32 i = 0; i < count; ++i) {
        PString idText, name, color;
        if (!ExpectOpen("POSTE") || !ExpectValue("ID", idText) || !ExpectOpen("DATA"))
            return false;
        Tag t;
        if (!Next(t) || t.bare || t.name != PString(383, 1))
            return false;
        name = t.value;
        if (!Next(t) || t.bare || t.name != PString(383, 2))
            return false;
        color = t.value;
        if (!ExpectClose("DATA") || !ExpectOpen("BUDGET"))
            return false;
        const ResID id = ResID(CPStringToInt(idText));
        Poste header;
        header.colorID = CPResID(CPStringToInt(color));
        UInt32 months = 0;
        if (!Count(months))
            return false;
        CPArray_T<BudgetItem> items;
        struct MonthNote {
            UInt16 month, year;
            std::string text;
        };
        std::vector<MonthNote> notes;
        for (UInt32 m = 0; m < months; ++m) {
            PString month, year, amount;
            if (!ExpectOpen("DATA") || !ExpectValue("MOIS", month) || !ExpectValue("ANNEE", year) ||
                !ExpectValue("MONTANT", amount) || !ExpectOpen("NOTE"))
                return false;
            UInt32 pieceCount = 0;
            if (!Count(pieceCount))
                return false;
            std::vector<std::string> pieces;
            for (UInt32 k = 0; k < pieceCount; ++k) {
                PString piece;
                if (!ExpectValue("TEXT", piece))
                    return false;
                pieces.push_back(piece.ToStdString());
            }
            if (!ExpectClose("NOTE") || !ExpectClose("DATA"))
                return false;
            BudgetItem item;
            item.month = CPMonth(CPStringToInt(month));
            item.year = CPYear(CPStringToInt(year));
            double value = 0;
            CPStringToNumber(amount, value);
            item.montant = value;
            items.AddItem(item);
            if (!pieces.empty())
                notes.push_back({UInt16(item.month), UInt16(item.year), JoinNotePieces(pieces)});
        }
        if (!ExpectClose("BUDGET") || !ExpectClose("POSTE"))
            return false;
        if (id == 0)
            continue;
        if (!postes->Exists(id)) {
            PString n(name);
            postes->AddWithItems(id, n, header, items, nullptr);
        } else {
            postes->WriteWithItems(id, header, items);
        }
        for (const MonthNote& note : notes) {
            ZEBSmallNote text;
            text.text = note.text;
            ZEBUserBudgetNotes(group).SetSmallNote(kZEBBudgetNoteKind, id, ZEBBudgetNoteKey(note.month, note.year),
                                                   text, ZEBSmallNoteInfos());
        }
    }
    return ExpectClose("PBDG");
}

bool GroupReader::ReadComptes()
{
    UInt32 count = 0;
    if (!Count(count))
        return false;
    ZEBUserComptesSet* set = group.GetComptes();
    ZEBGroupContainer* container = group.GetContainer();
    CPFileSpec groupFile, folder;
    group.GetFileSpec(groupFile);
    if (!container || !CPGetParentFolder(groupFile, folder))
        return count == 0 && ExpectClose("COMPTES");
    for (UInt32 i = 0; i < count; ++i) {
        PString idText, nameText;
        if (!ExpectOpen("COMPTE") || !ExpectValue("ID", idText) || !ExpectValue("NAME", nameText))
            return false;
        ResID id = ResID(CPStringToInt(idText));
        if (id <= 0 || set->Exists(id))
            id = set->UniqueID();
        PString name(nameText, 32);
        UserCompte entry;
        set->AddRecord(id, name, entry, nullptr);
        if (!XMDReadData(stream, &id, ZEBUserCompteDataStructure(set), charSet, &end)) {
            ForgetAccount(id, CPFileSpec{});
            return false;
        }
        if (IsLeftOut(name)) {
            ForgetAccount(id, CPFileSpec{});
            if (!SkipAccount())
                return false;
            continue;
        }
        // The file goes beside the group, under the entry's name made safe, never over
        // a file that is there nor over an account read before.
        Str255 entryName = {};
        set->GetName(id, entryName);
        const PString safe = ZEBUserExchange::SafeFileName(entryName);
        CPFileSpec file;
        auto taken = [&](const PString& candidate) {
            bool in = CPMakeFileSpec(folder, candidate, file) || CPFolderExists(file);
            for (const Made& m : made)
                in = in || CPEqualFileSpecs(m.file, file);
            return in;
        };
        bool isTaken = taken(safe);
        for (int n = 2; isTaken && n < 1000; ++n) {
            PString candidate(safe);
            candidate += PString((" " + std::to_string(n)).c_str());
            isTaken = taken(candidate);
        }
        if (isTaken) {
            ForgetAccount(id, CPFileSpec{});
            return false;
        }
        if (!aside)
            aside = std::make_unique<CPTemporaryFolder>(StringWithFileSpec(groupFile));
        Str255 fileName = {};
        CPGetFileName(file, fileName, true);
        CPFileSpec built;
        CPMakeFileSpec(CPFileSpecFromString(aside->Path()), fileName, built);
        // The entry names the account where it is made: the group follows it as it opens
        // and sums it up as it closes.
        SInt16 position = 0;
        if (group.GetAccountPosition(id, position))
            group.RelocateAccount(position, built);
        ZEBGroupAccount* account = nullptr;
        if (!container->CreateAccountDocument(built, account) || !account) {
            ForgetAccount(id, built);
            return false;
        }
        const bool read = account->ReadXMD(stream, charSet);
        container->CloseAccountDocument(account);
        if (!read || !ExpectClose("COMPTE")) {
            ForgetAccount(id, built);
            return false;
        }
        made.push_back({id, file});
    }
    return ExpectClose("COMPTES");
}

bool GroupReader::SkipAccount()
{
    for (int depth = 0;;) {
        Tag t;
        if (!Next(t))
            return false;
        if (!t.bare)
            continue;
        if (!t.close)
            ++depth;
        else if (depth > 0)
            --depth;
        else
            return Is(t.name, "COMPTE");
    }
}

// An account not read whole: neither its entry nor its file stay.
void GroupReader::ForgetAccount(ResID id, const CPFileSpec& built)
{
    SInt16 position = 0;
    if (group.GetAccountPosition(id, position))
        group.RemoveAccount(position);
    if (!CPIsEmptyFileSpec(built))
        CPDeleteFile(built);
}

bool GroupReader::PublishAccounts()
{
    if (made.empty()) {
        aside.reset();
        return true;
    }
    try {
        aside->PublishDocuments(false, true);
    } catch (...) {
        for (const Made& m : made)
            ForgetAccount(m.id, CPFileSpec{});
        made.clear();
        aside.reset();
        return false;
    }
    for (const Made& m : made) {
        SInt16 position = 0;
        if (group.GetAccountPosition(m.id, position))
            group.RelocateAccount(position, m.file);
    }
    return true;
}

bool GroupReader::Read()
{
    CPDialDialog dial(PString(353, 91), 0, 0);
    // A former "FRF" currency goes, unless an account entry still uses it.
    ZEBUserDevisesSet* devises = group.GetDevises();
    const PString frf(278, 2);
    if (devises->ExistsNamed(frf)) {
        const ResID frfId = devises->IdByName(frf);
        bool used = false;
        for (SInt16 p = 1; p <= group.CountAccounts() && !used; ++p) {
            UserCompte entry;
            used = group.ReadAccountEntry(p, entry) && entry.devise == frfId;
        }
        if (!used)
            devises->Remove(frfId);
    }
    if (stream.GetLength() == 0 || !ExpectOpen("GROUPE"))
        return false;
    for (;;) {
        Tag t;
        if (!Next(t)) {
            if (end)
                break;
            continue;
        }
        if (!t.bare) {
            TakeValue(t);
        } else if (!t.close) {
            if (Is(t.name, "PBDG")) {
                if (!ReadPostes())
                    return false;
            } else if (Is(t.name, "COMPTES")) {
                if (!ReadComptes())
                    return false;
            } else if (Is(t.name, "DEVI") || Is(t.name, "CPTE") || Is(t.name, "CATE") || Is(t.name, "AFFE") ||
                       Is(t.name, "MODE") || Is(t.name, "TITR") || Is(t.name, "COLO") || Is(t.name, "TIER") ||
                       Is(t.name, "SEL ") || Is(t.name, "FLTS") || Is(t.name, "FLTR")) {
                if (!ReadSet(t.name))
                    return false;
            }
        }
        if (stream.GetPosition() >= stream.GetLength())
            break;
        dial.SetProgress(int(SInt64(stream.GetPosition()) * 100 / std::max<SInt64>(1, stream.GetLength())));
    }
    group.SetAddress(address);
    group.SetBackupPrefs(backup);
    group.SetSendBalancesPrefs(send);
    group.SetEcheancierPrefs(schedule);
    group.SetComptesPrefs(comptes);
    return true;
}

} // namespace

bool ZEBUserExchange::ReadXMD(ZEBUserPreferences& group, CPStream& stream, UInt8 charSet)
{
    return ReadXMD(group, stream, charSet, {});
}

ZEBUserExchange::XMDOutline ZEBUserExchange::OutlineOfXMD(CPStream& stream, UInt8 charSet)
{
    // Each entry's name comes just after its "ID", under "GROUPE" / "COMPTES" / "COMPTE".
    XMDOutline outline;
    const UInt32 start = stream.GetPosition();
    std::vector<PString> open;
    bool end = false, named = true;
    while (!end) {
        PString name, value;
        bool bare = false, close = false;
        const UInt32 at = stream.GetPosition();
        if (!XMDReadTag(stream, charSet, &name, &bare, &close, &value, &end)) {
            if (stream.GetPosition() <= at)
                break;
            continue;
        }
        if (bare && !close) {
            open.push_back(name);
            named = !(open.size() == 3 && open[0] == PString("GROUPE") && open[1] == PString("COMPTES") &&
                      name == PString("COMPTE"));
        } else if (bare) {
            if (!open.empty())
                open.pop_back();
        } else if (!named && open.size() == 3 && name == PString("NAME")) {
            outline.accountNames.push_back(PString(value, 32));
            named = true;
        }
    }
    // Only the group's own block may stay open at the end (a text written by hand stops
    // after its last block): any other stops inside it.
    outline.groupOpen = !open.empty();
    outline.blockCut = open.size() > 1;
    stream.SetPosition(SInt32(start), kCPFromStart);
    return outline;
}

bool ZEBUserExchange::ReadXMD(ZEBUserPreferences& group, CPStream& stream, UInt8 charSet,
                              const std::vector<PString>& leftOut, SInt16* failure)
{
    // What the import stores reaches the group's file in one write, the accounts it read
    // whole put beside the group just before (a kill in between leaves them to the
    // group's next opening, which removes them): the group as it was, or all of it.
    ZEBUserStoreBatch batch(&group);
    GroupReader reader(group, stream, charSet, leftOut);
    bool read = false;
    SInt16 error = 0;
    try {
        read = reader.Read();
    } catch (const CPException& e) {
        error = e.GetCode();
    } catch (SInt16 code) {
        error = code;
    }
    errno = 0;
    const bool published = reader.PublishAccounts();
    if (!published && error == 0)
        error = errno == ENOSPC || errno == EDQUOT ? SInt16(dskFulErr) : SInt16(ioErr);
    if (!batch.End()) {
        if (failure)
            *failure = 1;   // told by the batch
        return false;
    }
    reader.KeepAccounts();
    if (failure)
        *failure = error;
    return read && published;
}
