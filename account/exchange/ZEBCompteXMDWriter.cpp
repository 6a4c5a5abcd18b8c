#include "account/exchange/ZEBCompteXMDWriter.h"

#include <string>
#include <vector>

#include "account/ZEBCompte.h"
#include "account/ZEBCompteGroup.h"
#include "account/exchange/ZEBCompteSmallNotes.h"
#include "account/exchange/ZEBCompteXMDSets.h"
#include "account/exchange/ZEBNoteChunks.h"
#include "core/CPAlerts.h"
#include "core/CPException.h"
#include "core/CPFilePanels.h"
#include "core/CPFileStream.h"
#include "core/CPHandle.h"
#include "core/CPXMD.h"
#include "records/ZEBOpDataStructure.h"
#include "storage/CPXMDRecords.h"

namespace {

constexpr OSType kXMDFileType = 'XMDF';
constexpr OSType kXMDFileCreator = 'ttxt';

// The four characters of a currency code, last first ('EUR ' gives " RUE").
PString ReversedCode(DeviseCode code)
{
    const unsigned char text[5] = {4, UInt8(code), UInt8(code >> 8), UInt8(code >> 16), UInt8(code >> 24)};
    return PString(text);
}

std::string NoteText(CPResourceSet& notes, ResID id)
{
    Handle h = nullptr;
    if (!notes.ReadHandle(id, &h))
        return {};
    CPStackHandle owner(h);
    const UInt32 size = CPGetHandleSize(h);
    return size ? std::string(*h, size) : std::string();
}

} // namespace

// --- The account's entries -------------------------------------------------------------

void ZEBCompte::ExportXMD(bool olderLayout)
{
    Str255 name;
    GetName(name);
    PString fileName(name, PString(".xmd"));
    CPFileSpec spec;
    bool replacing = false;
    if (!CPChooseSaveFile(PString(), fileName, nullptr, kXMDFileType, spec, replacing))
        return;

    CPFileStream stream(spec);
    stream.Create(kXMDFileCreator, kXMDFileType, true, false);
    stream.Open(kCPReadWritePermission);
    XMDWriteHeader(stream, PString("ZEB3"), PString("COMPTE"), PString(olderLayout ? "2" : "3"), kXMDCharSetMac);
    SInt16 level = 1;
    WriteXMD(stream, level, kXMDCharSetMac, olderLayout);
    XMDWriteEnd(stream, kXMDCharSetMac);
    stream.Close();
}

void ZEBCompte::WriteXMD(CPStream& stream, SInt16& level, UInt8 charSet, bool olderLayout)
{
    ZEBCompteXMDWriter(*this, stream, level, charSet, olderLayout, CompteInfos::HasPassword(HeaderInfos())).Write();
}

// --- Writer -----------------------------------------------------------------------------

ZEBCompteXMDWriter::ZEBCompteXMDWriter(ZEBCompte& account, CPStream& stream, SInt16& level, UInt8 charSet,
                                       bool olderLayout, bool hasPassword)
    : mAccount(account), mStream(stream), mLevel(level), mCharSet(charSet), mOlderLayout(olderLayout),
      mHasPassword(hasPassword)
{
    if (ZEBCompteGroup* group = account.GetGroup())
        mDecimals = group->GetDecimals();
}

void ZEBCompteXMDWriter::Write()
{
    XMDWriteOpenTag(mStream, mLevel, PString("COMPTE"), mCharSet);
    WriteKeys();
    WriteSets();
    WriteNotes();
    WriteOperations();
    XMDWriteCloseTag(mStream, mLevel, PString("COMPTE"), mCharSet);
}

void ZEBCompteXMDWriter::Text(const char* name, ConstStr255Param value)
{
    XMDWriteTextElement(mStream, mLevel, PString::FromUTF8(name), value, mCharSet);
}

void ZEBCompteXMDWriter::Int(const char* name, SInt32 value)
{
    XMDWriteIntElement(mStream, mLevel, PString::FromUTF8(name), value, mCharSet);
}

void ZEBCompteXMDWriter::Bool(const char* name, bool value)
{
    XMDWriteBoolElement(mStream, mLevel, PString::FromUTF8(name), value, mCharSet);
}

void ZEBCompteXMDWriter::Amount(const char* name, double value)
{
    XMDWriteNumberElement(mStream, mLevel, PString::FromUTF8(name), mDecimals, mCharSet, value);
}

void ZEBCompteXMDWriter::WriteKeys()
{
    ZEBCompte& a = mAccount;
    Str255 name;
    a.GetName(name);
    Text("NOM", name);
    Int("TYPE", a.GetAccountType());
    Bool("MOTDEPASSE", mHasPassword);
    if (const DeviseCode currency = a.GetCurrency())
        Text("DEVISE", ReversedCode(currency));
    const MontantSet report = a.GetReport();
    Amount("REPORT_PREVU", report.prevu);
    Amount("REPORT_ENGAGE", report.engage);
    Amount("REPORT_POINTE", report.pointe);

    ZEBUserAddress address;
    a.GetUserAddress(address);
    Text("ADRESSE_SOCIETE", address.company);
    Text("ADRESSE_NOM", address.lastName);
    Text("ADRESSE_PRENOM", address.firstName);
    Text("ADRESSE_ADRESSE1", address.address1);
    Text("ADRESSE_ADRESSE2", address.address2);
    Text("ADRESSE_CP", address.cp);
    Text("ADRESSE_VILLE", address.town);
    Text("ADRESSE_PAYS", address.country);
    Text("ADRESSE_TEL", address.phone);
    Text("ADRESSE_FAX", address.fax);
    Text("ADRESSE_EMAIL", address.email);

    ZEBCompteBanqueInfos bank;
    a.GetBankRecord(bank);
    Text("BANQUE_NOM", bank.banque);
    Text("BANQUE_BIC", bank.bic);
    Text("BANQUE_NOCOMPTE_IBAN", bank.prefixIBAN);
    Text("BANQUE_NOCOMPTE_ETAB", bank.etablissement);
    Text("BANQUE_NOCOMPTE_GUICHET", bank.guichet);
    Text("BANQUE_NOCOMPTE_NO", bank.numeroCompte);
    Text("BANQUE_NOCOMPTE_CLE", bank.cleRIB);
    Text("BANQUE_NO_EMETTEUR", bank.noEmetteur);
    Text("BANQUE_ADDRESSE", bank.adresse);
    Text("BANQUE_CP", bank.cp);
    Text("BANQUE_VILLE", bank.ville);
    Text("BANQUE_HORAIRES", bank.horaires);
    static const char* const contactNames[3][3] = {
        {"BANQUE_CONTACT1_FONCTION", "BANQUE_CONTACT1_NOM", "BANQUE_CONTACT1_TEL"},
        {"BANQUE_CONTACT2_FONCTION", "BANQUE_CONTACT2_NOM", "BANQUE_CONTACT2_TEL"},
        {"BANQUE_CONTACT3_FONCTION", "BANQUE_CONTACT3_NOM", "BANQUE_CONTACT3_TEL"},
    };
    for (int i = 0; i < 3; ++i) {
        Text(contactNames[i][0], bank.contacts[i].Function);
        Text(contactNames[i][1], bank.contacts[i].Name);
        Text(contactNames[i][2], bank.contacts[i].Phone);
    }

    RemiseInfos remise;
    a.GetRemiseInfos(remise);
    Text("REMISE_NO", remise.no);
    Bool("REMISE_GROUPER", remise.group);
    Bool("REMISE_COPIERNOREMISE", remise.copyNoRemise);
    Bool("REMISE_COPIERNOPIECE", remise.copyNoPiece);
    Bool("REMISE_EDITER", remise.edit);

    ZEBCompteDefaultValues defaults;
    a.GetDefaultValues(defaults);
    Int("VALEURSPARDEFAUT_DEBCRED", defaults.debCred);
    Int("VALEURSPARDEFAUT_STATUT", SInt8(defaults.status));
    Int("VALEURSPARDEFAUT_MODE", SInt16(defaults.mode));
    Int("VALEURSPARDEFAUT_CATEGORIE", SInt16(defaults.categorie));
    Int("VALEURSPARDEFAUT_AFFECTATION", SInt16(defaults.affectation));
    Int("VALEURSPARDEFAUT_MOIS", SInt16(defaults.mois));
    Int("VALEURSPARDEFAUT_TVADEP", SInt16(defaults.tvaDep));
    Int("VALEURSPARDEFAUT_TVAREC", SInt16(defaults.tvaRec));

    ZEBCompteListPrefs list;
    a.GetListPrefs(list);
    Bool("LISTE_SAISIERAPIDE", list.saisieRapide);
    Bool("LISTE_DATESAISIEANTERIEURE", list.dateParDefautPassee);
    Bool("LISTE_DATEPOINTAGE", list.controleDatePointage);

    ZEBComptePointagePrefs internet;
    a.GetInternetSettings(internet);
    Int("INTERNET_TYPE", internet.type);
    Text("INTERNET_URL", internet.url);
    Text("INTERNET_LOGIN", internet.login);

    ZEBCompteEcheancierPrefs schedule;
    a.GetScheduleSettings(schedule);
    if (schedule.hasSeuilOpPositif)
        Amount("ECHEANCIER_SEUILOPPOS", schedule.seuilOpPositif);
    if (schedule.hasSeuilOpNegatif)
        Amount("ECHEANCIER_SEUILOPNEG", schedule.seuilOpNegatif);
    if (schedule.hasSeuilSoldePositif)
        Amount("ECHEANCIER_SEUILSOLDEPOS", schedule.seuilSoldePositif);
    if (schedule.hasSeuilSoldeNegatif)
        Amount("ECHEANCIER_SEUILSOLDENEG", schedule.seuilSoldeNegatif);

    Bool("TVA", a.IsVATAccount());
    Bool("TITRES", a.IsSecuritiesAccount());
    Bool("GENERER_AUTO", a.GetAutoGenerate());
}

void ZEBCompteXMDWriter::WriteSets()
{
    ZEBCompteXMDSets sets(mAccount);
    for (int i = 0; i < ZEBCompteXMDSets::kCount; ++i)
        XMDWriteResources(mStream, mLevel, sets.TypeAt(i), sets.DescriptorAt(i), mCharSet, 0);
}

void ZEBCompteXMDWriter::WriteNoteChunks(const std::string& text)
{
    const std::vector<PString> chunks = ZEBCutNoteIntoChunks(text);
    XMDWriteOpenTagWithCount(mStream, mLevel, PString("NOTE"), UInt32(chunks.size()), mCharSet);
    for (const PString& chunk : chunks)
        XMDWriteTextElement(mStream, mLevel, PString("TEXT"), chunk, mCharSet);
    XMDWriteCloseTag(mStream, mLevel, PString("NOTE"), mCharSet);
}

void ZEBCompteXMDWriter::WriteNotes()
{
    CPResourceSet* notes = mAccount.GetNotesText();
    const SInt16 count = notes ? notes->Count() : 0;
    // A note that cannot be read (a damaged file) is left out of the count and the text.
    struct Note {
        ResID id;
        PString name;
        std::string text;
    };
    std::vector<Note> readable;
    for (SInt16 position = 1; position <= count; ++position) {
        CPFalseOnFailure([&] {
            const ResID id = notes->IdAt(position);
            Str255 name = {};
            notes->GetName(id, name);
            readable.push_back({id, PString(name), NoteText(*notes, id)});
            return true;
        });
    }
    XMDWriteOpenTagWithCount(mStream, mLevel, PString("NOTES"), UInt32(readable.size()), mCharSet);
    for (const Note& note : readable) {
        XMDWriteOpenTag(mStream, mLevel, PString("RESOURCE"), mCharSet);
        XMDWriteIntElement(mStream, mLevel, PString("ID"), SInt16(note.id), mCharSet);
        XMDWriteTextElement(mStream, mLevel, PString("NAME"), note.name, mCharSet);
        WriteNoteChunks(note.text);
        XMDWriteCloseTag(mStream, mLevel, PString("RESOURCE"), mCharSet);
    }
    XMDWriteCloseTag(mStream, mLevel, PString("NOTES"), mCharSet);
}

void ZEBCompteXMDWriter::WriteOperations()
{
    ZEBCompteSetsAdapter sets(mAccount);
    const ZEBOpDataStructure current(sets);
    const ZEBOpData207Structure older(sets);
    const ZEBOpDataStructure& opDescriptor = mOlderLayout ? older : current;
    const ZEBSousOpDataStructure sopDescriptor(sets);

    std::vector<UInt32> ids;
    Operation op;
    UInt32 id = 0;
    for (bool more = mAccount.FirstOperation(op, id); more; more = mAccount.NextOperation(op, id))
        ids.push_back(id);

    XMDWriteOpenTagWithCount(mStream, mLevel, PString("OPERATIONS"), UInt32(ids.size()), mCharSet);
    for (UInt32 opId : ids) {
        mAccount.GetOperation(opId, op);
        XMDWriteOpenTag(mStream, mLevel, PString("OPERATION"), mCharSet);
        XMDWriteData(mStream, mLevel, &op, opDescriptor, mCharSet, 0);
        WriteNoteChunks(op.note ? ZEBReadSmallNoteText(mAccount, op.note) : std::string());

        std::vector<SousOperation> subs;
        SousOperation sop;
        UInt32 sopId = 0;
        for (bool more = mAccount.FirstSousOperationOf(op, sop, sopId); more;
             more = mAccount.NextSousOperationOf(op, sop, sopId))
            subs.push_back(sop);
        if (SInt32(subs.size()) != op.sousOpsNbr) {
            PString warning = PString::FromUTF8("Nombre de sous-opérations incorrect pour ^1 !");
            CPReplacePlaceholders(warning, op.libelle);
            CPAlert(warning);
        }
        // The count of what follows, so that the file reads back whole.
        XMDWriteOpenTagWithCount(mStream, mLevel, PString("SOUSOPS"), UInt32(subs.size()), mCharSet);
        for (const SousOperation& s : subs) {
            XMDWriteOpenTag(mStream, mLevel, PString("SOUSOP"), mCharSet);
            XMDWriteData(mStream, mLevel, &s, sopDescriptor, mCharSet, 0);
            WriteNoteChunks(s.note ? ZEBReadSmallNoteText(mAccount, s.note) : std::string());
            XMDWriteCloseTag(mStream, mLevel, PString("SOUSOP"), mCharSet);
        }
        XMDWriteCloseTag(mStream, mLevel, PString("SOUSOPS"), mCharSet);
        XMDWriteCloseTag(mStream, mLevel, PString("OPERATION"), mCharSet);
    }
    XMDWriteCloseTag(mStream, mLevel, PString("OPERATIONS"), mCharSet);
}
