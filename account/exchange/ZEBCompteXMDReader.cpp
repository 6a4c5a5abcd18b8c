#include "account/exchange/ZEBCompteXMDReader.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "account/ZEBCompte.h"
#include "account/ZEBCompteGroup.h"
#include "account/exchange/ZEBCompteSmallNotes.h"
#include "account/exchange/ZEBCompteXMDSets.h"
#include "account/exchange/ZEBNoteChunks.h"
#include "core/CPAlerts.h"
#include "core/CPException.h"
#include "core/CPFileStream.h"
#include "core/CPNumberText.h"
#include "core/CPPasswordScrambler.h"
#include "core/CPXMD.h"
#include "records/ZEBCompteListPrefs.h"
#include "records/ZEBOpDataStructure.h"
#include "storage/CPXMDRecords.h"

namespace {

bool Is(const PString& s, const char* utf8) { return CPEqualStrings(s, PString::FromUTF8(utf8), true); }

// Copies a text into a fixed text field, cut to the field's capacity.
template <size_t N>
void SetText(unsigned char (&field)[N], ConstStr255Param value)
{
    const UInt8 length = UInt8(std::min<size_t>(value[0], N - 1));
    field[0] = length;
    std::memcpy(field + 1, value + 1, length);
}

bool YesText(const PString& value) { return CPEqualStrings(value, PString("YES"), true); }

double AmountText(const PString& value)
{
    double amount = 0;
    CPStringToNumber(value, amount);
    return amount;
}

// The currency whose four characters, padded with blanks, are written last first.
DeviseCode CodeFromReversed(const PString& value)
{
    unsigned char c[4] = {' ', ' ', ' ', ' '};
    for (int i = 0; i < 4 && i < value.GetLength(); ++i)
        c[i] = value[i + 1];
    return DeviseCode(c[0]) | DeviseCode(c[1]) << 8 | DeviseCode(c[2]) << 16 | DeviseCode(c[3]) << 24;
}

} // namespace

// --- The account's entries -------------------------------------------------------------

bool ZEBCompte::ImportXMD(const CPFileSpec& spec)
{
    CPFileStream stream(spec);
    try {
        stream.Open(kCPReadPermission);
    } catch (const CPException&) {
        return false;
    }
    PString creator, type, version;
    UInt8 charSet = kXMDCharSetMac;
    if (!XMDReadHeader(stream, &creator, &type, &version, &charSet, nullptr))
        return false;
    if (!CPEqualStrings(type, PString("COMPTE"), true) ||
        !(CPEqualStrings(version, PString("3"), true) || CPEqualStrings(version, PString("2"), true))) {
        CPAlertFromList(430, 49);
        return false;
    }
    return ReadXMD(stream, charSet);
}

bool ZEBCompte::ReadXMD(CPStream& stream, UInt8 charSet)
{
    // A text that cannot be read to its end is this import's failure, not its caller's.
    try {
        return ZEBCompteXMDReader(*this, stream, charSet).Read();
    } catch (const CPException&) {
        return false;
    } catch (SInt16) {
        return false;
    }
}

// --- Reader -----------------------------------------------------------------------------

ZEBCompteXMDReader::ZEBCompteXMDReader(ZEBCompte& account, CPStream& stream, UInt8 charSet)
    : mAccount(account), mStream(stream), mCharSet(charSet)
{
    ZEBCompteListPrefs list;
    mSaisieRapide = list.saisieRapide;
    mDateParDefautPassee = list.dateParDefautPassee;
    mControleDatePointage = list.controleDatePointage;
}

ZEBCompteXMDReader::~ZEBCompteXMDReader()
{
    delete mSets;
    delete mDial;
}

void ZEBCompteXMDReader::Progress()
{
    const UInt32 length = mStream.GetLength();
    if (mDial && length > 0)
        mDial->SetProgress(int(UInt64(mStream.GetPosition()) * 100 / length));
}

bool ZEBCompteXMDReader::Next(Tag& tag)
{
    if (mEnd)
        return false;
    tag.bare = tag.close = false;
    const bool ok = XMDReadTag(mStream, mCharSet, &tag.name, &tag.bare, &tag.close, &tag.value, &mEnd);
    Progress();
    return ok;
}

bool ZEBCompteXMDReader::ExpectOpen(const char* name)
{
    Tag tag;
    return Next(tag) && tag.bare && !tag.close && Is(tag.name, name);
}

bool ZEBCompteXMDReader::ExpectClose(const char* name)
{
    Tag tag;
    return Next(tag) && tag.bare && tag.close && Is(tag.name, name);
}

bool ZEBCompteXMDReader::ExpectElement(const char* name, PString& value)
{
    Tag tag;
    if (!Next(tag) || tag.bare || !Is(tag.name, name))
        return false;
    value = tag.value;
    return true;
}

bool ZEBCompteXMDReader::ExpectCount(UInt32& count)
{
    PString value;
    if (!ExpectElement("COUNT", value))
        return false;
    const SInt32 n = CPStringToInt(value);
    count = n > 0 ? UInt32(n) : 0;
    return true;
}

bool ZEBCompteXMDReader::ReadNoteText(std::string& text)
{
    UInt32 count = 0;
    if (!ExpectOpen("NOTE") || !ExpectCount(count))
        return false;
    for (UInt32 i = 0; i < count; ++i) {
        PString chunk;
        if (!ExpectElement("TEXT", chunk))
            return false;
        ZEBAppendNoteChunk(text, chunk);
    }
    return ExpectClose("NOTE");
}

bool ZEBCompteXMDReader::Read()
{
    mDial = new CPDialDialog(PString(353, 91), 0, 0);
    mSets = new ZEBCompteXMDSets(mAccount);

    Tag tag;
    if (mStream.GetLength() == 0 || !Next(tag) || !tag.bare || tag.close || !Is(tag.name, "COMPTE") || mEnd)
        return false;
    for (;;) {
        if (!Next(tag)) {
            if (mEnd)
                return false;
            continue;   // a line that does not read is passed over
        }
        if (!tag.bare) {
            TakeElement(tag);
        } else if (tag.close) {
            if (Is(tag.name, "COMPTE")) {
                Apply();
                return true;
            }
        } else if (const int index = mSets->Find(tag.name); index >= 0) {
            if (!ReadSet(index))
                return false;
        } else if (Is(tag.name, "NOTES")) {
            if (!ReadNotes())
                return false;
        } else if (Is(tag.name, "OPERATIONS")) {
            if (!ReadOperations())
                return false;
        }
        if (mEnd)
            return false;
    }
}

void ZEBCompteXMDReader::TakeElement(const Tag& tag)
{
    const PString& v = tag.value;
    const PString& n = tag.name;
    auto text = [&](const char* name, auto& field) {
        if (!Is(n, name))
            return false;
        SetText(field, v);
        return true;
    };

    if (Is(n, "NOM")) {
        mName = v;
    } else if (Is(n, "TYPE")) {
        mType = UInt8(CPStringToInt(v));
    } else if (Is(n, "MOTDEPASSE")) {
        if (!YesText(v))
            return;
        PString prompt(378, 1);
        CPReplacePlaceholders(prompt, mName);
        PString password;
        if (CPAskSecretText(prompt, password) && password.GetLength() > 0)
            mAccount.SetPassword(true, password);
        CPWipeSecret(password.Data(), 256);
    } else if (Is(n, "DEVISE")) {
        mCurrency = CodeFromReversed(v);
    } else if (Is(n, "REPORT_PREVU")) {
        mReport.prevu = AmountText(v);
    } else if (Is(n, "REPORT_ENGAGE")) {
        mReport.engage = AmountText(v);
    } else if (Is(n, "REPORT_POINTE")) {
        mReport.pointe = AmountText(v);
    } else if (text("ADRESSE_SOCIETE", mAddress.company) || text("ADRESSE_NOM", mAddress.lastName) ||
               text("ADRESSE_PRENOM", mAddress.firstName) || text("ADRESSE_ADRESSE1", mAddress.address1) ||
               text("ADRESSE_ADRESSE2", mAddress.address2) || text("ADRESSE_CP", mAddress.cp) ||
               text("ADRESSE_VILLE", mAddress.town) || text("ADRESSE_PAYS", mAddress.country) ||
               text("ADRESSE_TEL", mAddress.phone) || text("ADRESSE_FAX", mAddress.fax) ||
               text("ADRESSE_EMAIL", mAddress.email)) {
    } else if (text("BANQUE_NOM", mBank.banque) || text("BANQUE_BIC", mBank.bic) ||
               text("BANQUE_NOCOMPTE_IBAN", mBank.prefixIBAN) || text("BANQUE_NOCOMPTE_ETAB", mBank.etablissement) ||
               text("BANQUE_NOCOMPTE_GUICHET", mBank.guichet) || text("BANQUE_NOCOMPTE_NO", mBank.numeroCompte) ||
               text("BANQUE_NOCOMPTE_CLE", mBank.cleRIB) || text("BANQUE_NO_EMETTEUR", mBank.noEmetteur) ||
               text("BANQUE_ADDRESSE", mBank.adresse) || text("BANQUE_CP", mBank.cp) ||
               text("BANQUE_VILLE", mBank.ville) || text("BANQUE_HORAIRES", mBank.horaires) ||
               text("BANQUE_CONTACT1_FONCTION", mBank.contacts[0].Function) ||
               text("BANQUE_CONTACT1_NOM", mBank.contacts[0].Name) ||
               text("BANQUE_CONTACT1_TEL", mBank.contacts[0].Phone) ||
               text("BANQUE_CONTACT2_FONCTION", mBank.contacts[1].Function) ||
               text("BANQUE_CONTACT2_NOM", mBank.contacts[1].Name) ||
               text("BANQUE_CONTACT2_TEL", mBank.contacts[1].Phone) ||
               text("BANQUE_CONTACT3_FONCTION", mBank.contacts[2].Function) ||
               text("BANQUE_CONTACT3_NOM", mBank.contacts[2].Name) ||
               text("BANQUE_CONTACT3_TEL", mBank.contacts[2].Phone)) {
    } else if (text("REMISE_NO", mRemise.no)) {
    } else if (Is(n, "REMISE_GROUPER")) {
        mRemise.group = YesText(v);
    } else if (Is(n, "REMISE_COPIERNOREMISE")) {
        mRemise.copyNoRemise = YesText(v);
    } else if (Is(n, "REMISE_COPIERNOPIECE")) {
        mRemise.copyNoPiece = YesText(v);
    } else if (Is(n, "REMISE_EDITER")) {
        mRemise.edit = YesText(v);
    } else if (Is(n, "VALEURSPARDEFAUT_DEBCRED")) {
        mDefaults.debCred = UInt8(CPStringToInt(v));
    } else if (Is(n, "VALEURSPARDEFAUT_STATUT")) {
        mDefaults.status = UInt8(CPStringToInt(v));
    } else if (Is(n, "VALEURSPARDEFAUT_MODE")) {
        mDefaults.mode = ResID(CPStringToInt(v));
    } else if (Is(n, "VALEURSPARDEFAUT_CATEGORIE")) {
        mDefaults.categorie = ResID(CPStringToInt(v));
    } else if (Is(n, "VALEURSPARDEFAUT_AFFECTATION")) {
        mDefaults.affectation = ResID(CPStringToInt(v));
    } else if (Is(n, "VALEURSPARDEFAUT_MOIS")) {
        mDefaults.mois = DefaultMonth(CPStringToInt(v));
    } else if (Is(n, "VALEURSPARDEFAUT_TVADEP")) {
        mDefaults.tvaDep = ResID(CPStringToInt(v));
    } else if (Is(n, "VALEURSPARDEFAUT_TVAREC")) {
        mDefaults.tvaRec = ResID(CPStringToInt(v));
    } else if (Is(n, "LISTE_SAISIERAPIDE")) {
        mSaisieRapide = YesText(v);
    } else if (Is(n, "LISTE_DATESAISIEANTERIEURE")) {
        mDateParDefautPassee = YesText(v);
    } else if (Is(n, "LISTE_DATEPOINTAGE")) {
        mControleDatePointage = YesText(v);
    } else if (Is(n, "INTERNET_TYPE")) {
        mInternet.type = UInt8(CPStringToInt(v));
    } else if (text("INTERNET_URL", mInternet.url) || text("INTERNET_LOGIN", mInternet.login)) {
    } else if (Is(n, "ECHEANCIER_SEUILOPPOS")) {
        mSchedule.seuilOpPositif = AmountText(v);
        mThresholdRead[0] = true;
    } else if (Is(n, "ECHEANCIER_SEUILOPNEG")) {
        mSchedule.seuilOpNegatif = AmountText(v);
        mThresholdRead[1] = true;
    } else if (Is(n, "ECHEANCIER_SEUILSOLDEPOS")) {
        mSchedule.seuilSoldePositif = AmountText(v);
        mThresholdRead[2] = true;
    } else if (Is(n, "ECHEANCIER_SEUILSOLDENEG")) {
        mSchedule.seuilSoldeNegatif = AmountText(v);
        mThresholdRead[3] = true;
    } else if (Is(n, "TVA")) {
        mAccount.SetVATAccount(YesText(v));
    } else if (Is(n, "TITRES")) {
        mAccount.SetSecuritiesAccount(YesText(v), true);
    } else if (Is(n, "GENERER_AUTO")) {
        mAccount.SetAutoGenerate(YesText(v));
    }
}

bool ZEBCompteXMDReader::ReadSet(int index)
{
    const OSType type = mSets->TypeAt(index);
    if (!XMDReadResources(mStream, mSets->DescriptorAt(index), mCharSet, &mEnd))
        return false;
    Progress();
    Tag tag;
    return Next(tag) && tag.bare && tag.close && tag.name == PString::FromCode(type);
}

bool ZEBCompteXMDReader::ReadNotes()
{
    CPResourceSet* notes = mAccount.GetNotesText();
    UInt32 count = 0;
    if (!notes || !ExpectCount(count))
        return false;
    for (UInt32 i = 0; i < count; ++i) {
        PString idText, name;
        std::string text;
        if (!ExpectOpen("RESOURCE") || !ExpectElement("ID", idText) || !ExpectElement("NAME", name) ||
            !ReadNoteText(text) || !ExpectClose("RESOURCE"))
            return false;
        const ResID id = ResID(CPStringToInt(idText));
        if (id == 0)
            return false;
        if (notes->Exists(id)) {
            notes->Write(id, text.data(), SInt32(text.size()));
            Str255 current = {};
            notes->GetName(id, current);
            if (!CPEqualStrings(current, name, true))
                notes->Rename(id, name);
        } else {
            notes->Add(id, name, text.data(), SInt32(text.size()), nullptr);
        }
    }
    return true;
}

bool ZEBCompteXMDReader::ReadOperations()
{
    ZEBCompteChangesGuard batch(mAccount);
    UInt32 count = 0;
    if (!ExpectCount(count))
        return false;
    for (UInt32 i = 0; i < count; ++i)
        if (!ReadOperation())
            return false;
    return ExpectClose("OPERATIONS");
}

bool ZEBCompteXMDReader::ReadOperation()
{
    ZEBCompteSetsAdapter sets(mAccount);
    const ZEBOpDataStructure opDescriptor(sets);
    const ZEBSousOpDataStructure sopDescriptor(sets);

    Operation op;
    Operation::InitForCompte(op, mAccount, false);
    if (!ExpectOpen("OPERATION") || !XMDReadData(mStream, &op, opDescriptor, mCharSet, &mEnd))
        return false;
    op.sousOpsNbr = 0;
    op.note = 0;
    op.pj = 0;
    UInt32 opId = 0;
    mAccount.AddOperation(op, opId, false);

    std::string note;
    if (!ReadNoteText(note))
        return false;
    ZEBAddSmallNote(mAccount, opId, 0, note);

    UInt32 count = 0;
    if (!ExpectOpen("SOUSOPS") || !ExpectCount(count))
        return false;
    for (UInt32 i = 0; i < count; ++i) {
        mAccount.GetOperation(opId, op);
        SousOperation sop;
        SousOperation::InitFromOperation(sop, op);
        if (!ExpectOpen("SOUSOP") || !XMDReadData(mStream, &sop, sopDescriptor, mCharSet, &mEnd))
            return false;
        sop.note = 0;
        sop.pj = 0;
        UInt32 sopId = 0;
        mAccount.AddSousOperation(opId, sop, sopId);
        std::string sopNote;
        if (!ReadNoteText(sopNote))
            return false;
        ZEBAddSmallNote(mAccount, opId, sopId, sopNote);
        if (!ExpectClose("SOUSOP"))
            return false;
    }
    return ExpectClose("SOUSOPS") && ExpectClose("OPERATION");
}

void ZEBCompteXMDReader::Apply()
{
    mAccount.SetAccountType(mType == 0 ? UInt8(kCompteCheque) : mType);
    DeviseCode currency = mCurrency;
    if (currency == 0)
        if (ZEBCompteGroup* group = mAccount.GetGroup())
            currency = group->GetReferenceCurrency();
    mAccount.SetCurrency(currency);
    mAccount.SetReport(mReport);
    mAccount.SetUserAddress(mAddress);
    mAccount.SetBankRecord(mBank);
    mAccount.SetDefaultValues(mDefaults);
    mAccount.SetRemiseInfos(mRemise);
    mAccount.SetInternetSettings(mInternet);
    // The writer leaves out the thresholds that are off.
    Boolean* has[4] = {&mSchedule.hasSeuilOpPositif, &mSchedule.hasSeuilOpNegatif, &mSchedule.hasSeuilSoldePositif,
                       &mSchedule.hasSeuilSoldeNegatif};
    for (int i = 0; i < 4; ++i)
        *has[i] = mThresholdRead[i] ? 1 : 0;
    mAccount.SetScheduleSettings(mSchedule);
    ZEBCompteListPrefs list;
    mAccount.GetListPrefs(list);
    list.saisieRapide = mSaisieRapide;
    list.dateParDefautPassee = mDateParDefautPassee;
    list.controleDatePointage = mControleDatePointage;
    mAccount.SetListPrefs(list);
}
