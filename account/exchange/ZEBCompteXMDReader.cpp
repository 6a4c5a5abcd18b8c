#include "account/exchange/ZEBCompteXMDReader.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "account/ZEB3Compte.h"
#include "account/ZEBCompte.h"
#include "account/ZEBCompteGroup.h"
#include "account/exchange/ZEBCompteSmallNotes.h"
#include "account/exchange/ZEBCompteXMDKeys.h"
#include "account/exchange/ZEBCompteXMDSets.h"
#include "account/exchange/ZEBImportedOperation.h"
#include "account/exchange/ZEBNoteChunks.h"
#include "core/CPAlerts.h"
#include "core/CPException.h"
#include "core/CPStatus.h"
#include "core/files/CPFileStream.h"
#include "core/text/CPNumberText.h"
#include "core/CPPasswordScrambler.h"
#include "core/formats/CPXMD.h"
#include "records/prefs/ZEBCompteListPrefs.h"
#include "records/descriptors/ZEBOpDataStructure.h"
#include "storage/CPXMDRecords.h"

namespace {

bool Is(const PString& s, const char* utf8) { return CPEqualStrings(s, PString::FromUTF8(utf8), true); }

// Copies a text into a fixed text field, cut to the field's capacity.
void SetText(ZEBCompteXMDKeys::TextField field, ConstStr255Param value)
{
    const UInt8 length = UInt8(std::min<size_t>(value[0], field.capacity - 1));
    field.text[0] = length;
    std::memcpy(field.text + 1, value + 1, length);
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

namespace {

// The file opened past its header, when it holds an account's block in a version the
// reader knows (otherwise the account's refusal is shown).
bool OpenAccountXMD(CPFileStream& stream, UInt8& charSet)
{
    try {
        stream.Open(kCPReadPermission);
    } catch (const CPException&) {
        return false;
    }
    PString creator, type, version;
    charSet = kXMDCharSetMac;
    if (!XMDReadHeader(stream, &creator, &type, &version, &charSet, nullptr))
        return false;
    if (!CPEqualStrings(type, PString("COMPTE"), true) ||
        !(CPEqualStrings(version, PString("3"), true) || CPEqualStrings(version, PString("2"), true))) {
        CPAlertFromList(430, 49);
        return false;
    }
    return true;
}

// A text that cannot be read to its end is the import's failure, not its caller's; a
// full disk met by what the text sets is, when the caller gathers the operations (and
// so makes one change of the import). What was left out is told whether the rest went
// through or not.
bool ReadAccountXMD(ZEBCompte& account, CPStream& stream, UInt8 charSet, std::vector<ZEBImportedOperation>* gathered)
{
    ZEBCompteXMDReader reader(account, stream, charSet, gathered);
    bool read = false;
    try {
        read = reader.Read();
    } catch (const CPException& e) {
        if (gathered && e.GetCode() == dskFulErr)
            throw;
    } catch (SInt16 code) {
        if (gathered && code == dskFulErr)
            throw;
    }
    reader.TellRefused();
    return read;
}

} // namespace

bool ZEBCompte::ImportXMD(const CPFileSpec& spec)
{
    CPFileStream stream(spec);
    UInt8 charSet = kXMDCharSetMac;
    return OpenAccountXMD(stream, charSet) && ReadXMD(stream, charSet);
}

bool ZEBCompte::ImportXMDGathering(const CPFileSpec& spec, std::vector<ZEBImportedOperation>& operations)
{
    CPFileStream stream(spec);
    UInt8 charSet = kXMDCharSetMac;
    return OpenAccountXMD(stream, charSet) && ReadAccountXMD(*this, stream, charSet, &operations);
}

bool ZEBCompte::ReadXMD(CPStream& stream, UInt8 charSet) { return ReadAccountXMD(*this, stream, charSet, nullptr); }

// --- Reader -----------------------------------------------------------------------------

ZEBCompteXMDReader::ZEBCompteXMDReader(ZEBCompte& account, CPStream& stream, UInt8 charSet,
                                       std::vector<ZEBImportedOperation>* gathered)
    : mAccount(account), mStream(stream), mCharSet(charSet), mGathered(gathered)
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
    namespace K = ZEBCompteXMDKeys;
    // A text of the address or the bank record, cut to its field.
    auto text = [&](const auto& keys, auto& record) {
        for (const auto& key : keys)
            if (Is(n, key.name)) {
                SetText(key.field(record), v);
                return true;
            }
        return false;
    };
    auto one = [&](const char* name, auto& field) {
        if (!Is(n, name))
            return false;
        SetText(ZEBCompteXMDKeys::Field(field), v);
        return true;
    };

    if (Is(n, K::kNom)) {
        mName = v;
    } else if (Is(n, K::kType)) {
        mType = UInt8(CPStringToInt(v));
    } else if (Is(n, K::kMotDePasse)) {
        if (!YesText(v))
            return;
        PString prompt(378, 1);
        CPReplacePlaceholders(prompt, mName);
        PString password;
        if (CPAskPassword(prompt, password) && password.GetLength() > 0)
            mAccount.SetPassword(true, password);
        CPWipeSecret(password.Data(), 256);
    } else if (Is(n, K::kDevise)) {
        mCurrency = CodeFromReversed(v);
    } else if (Is(n, K::kReportPrevu)) {
        mReport.prevu = AmountText(v);
    } else if (Is(n, K::kReportEngage)) {
        mReport.engage = AmountText(v);
    } else if (Is(n, K::kReportPointe)) {
        mReport.pointe = AmountText(v);
    } else if (text(K::kAddress, mAddress) || text(K::kBank, mBank)) {
    } else if (one(K::kRemiseNo, mRemise.no)) {
    } else if (Is(n, K::kRemiseGrouper)) {
        mRemise.group = YesText(v);
    } else if (Is(n, K::kRemiseCopierNoRemise)) {
        mRemise.copyNoRemise = YesText(v);
    } else if (Is(n, K::kRemiseCopierNoPiece)) {
        mRemise.copyNoPiece = YesText(v);
    } else if (Is(n, K::kRemiseEditer)) {
        mRemise.edit = YesText(v);
    } else if (Is(n, K::kDefautDebCred)) {
        mDefaults.debCred = UInt8(CPStringToInt(v));
    } else if (Is(n, K::kDefautStatut)) {
        mDefaults.status = UInt8(CPStringToInt(v));
    } else if (Is(n, K::kDefautMode)) {
        mDefaults.mode = ResID(CPStringToInt(v));
    } else if (Is(n, K::kDefautCategorie)) {
        mDefaults.categorie = ResID(CPStringToInt(v));
    } else if (Is(n, K::kDefautAffectation)) {
        mDefaults.affectation = ResID(CPStringToInt(v));
    } else if (Is(n, K::kDefautMois)) {
        mDefaults.mois = DefaultMonth(CPStringToInt(v));
    } else if (Is(n, K::kDefautTVADep)) {
        mDefaults.tvaDep = ResID(CPStringToInt(v));
    } else if (Is(n, K::kDefautTVARec)) {
        mDefaults.tvaRec = ResID(CPStringToInt(v));
    } else if (Is(n, K::kListeSaisieRapide)) {
        mSaisieRapide = YesText(v);
    } else if (Is(n, K::kListeDateAnterieure)) {
        mDateParDefautPassee = YesText(v);
    } else if (Is(n, K::kListeDatePointage)) {
        mControleDatePointage = YesText(v);
    } else if (Is(n, K::kInternetType)) {
        mInternet.type = UInt8(CPStringToInt(v));
    } else if (one(K::kInternetURL, mInternet.url) || one(K::kInternetLogin, mInternet.login)) {
    } else if (Is(n, K::kSeuilOpPos)) {
        mSchedule.seuilOpPositif = AmountText(v);
        mThresholdRead[0] = true;
    } else if (Is(n, K::kSeuilOpNeg)) {
        mSchedule.seuilOpNegatif = AmountText(v);
        mThresholdRead[1] = true;
    } else if (Is(n, K::kSeuilSoldePos)) {
        mSchedule.seuilSoldePositif = AmountText(v);
        mThresholdRead[2] = true;
    } else if (Is(n, K::kSeuilSoldeNeg)) {
        mSchedule.seuilSoldeNegatif = AmountText(v);
        mThresholdRead[3] = true;
    } else if (Is(n, K::kTVA)) {
        mAccount.SetVATAccount(YesText(v));
    } else if (Is(n, K::kTitres)) {
        mAccount.SetSecuritiesAccount(YesText(v), true);
    } else if (Is(n, K::kGenererAuto)) {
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

    ZEBImportedOperation read;
    Operation& op = read.op;
    Operation::InitForCompte(op, mAccount, false);
    if (!ExpectOpen("OPERATION") || !XMDReadData(mStream, &op, opDescriptor, mCharSet, &mEnd))
        return false;
    op.sousOpsNbr = 0;
    op.note = 0;
    op.pj = 0;
    // An operation the account could not read back is left out with its sub-operations;
    // its block is still read through.
    const bool kept = ZEB3Compte::IsSoundOperation(op);
    if (!kept)
        ++mRefusedOperations;
    if (!ReadNoteText(read.note))
        return false;

    UInt32 count = 0;
    if (!ExpectOpen("SOUSOPS") || !ExpectCount(count))
        return false;
    for (UInt32 i = 0; i < count; ++i) {
        ZEBImportedOperation::Part part;
        SousOperation& sop = part.sop;
        SousOperation::InitFromOperation(sop, op);
        if (!ExpectOpen("SOUSOP") || !XMDReadData(mStream, &sop, sopDescriptor, mCharSet, &mEnd))
            return false;
        sop.note = 0;
        sop.pj = 0;
        const bool keptPart = kept && ZEB3Compte::IsSoundSousOperation(sop);
        if (kept && !keptPart)
            ++mRefusedSousOperations;
        if (!ReadNoteText(part.note))
            return false;
        if (keptPart)
            read.parts.push_back(std::move(part));
        if (!ExpectClose("SOUSOP"))
            return false;
    }
    if (!ExpectClose("SOUSOPS") || !ExpectClose("OPERATION"))
        return false;
    if (!kept)
        return true;
    if (mGathered)
        mGathered->push_back(std::move(read));
    else
        ZEBAddImportedOperation(mAccount, read, nullptr);
    return true;
}

void ZEBCompteXMDReader::Apply()
{
    mAccount.SetAccountType(mType == 0 ? UInt8(kCompteCheque) : mType);
    // A currency or carried-forward amounts the account could not read back are left out.
    DeviseCode currency = mCurrency;
    if (!ZEB3Compte::IsSoundCurrency(currency)) {
        mRefusedCurrency = true;
        currency = 0;
    }
    if (currency == 0)
        if (ZEBCompteGroup* group = mAccount.GetGroup())
            currency = group->GetReferenceCurrency();
    mAccount.SetCurrency(currency);
    if (!ZEB3Compte::IsSoundAmount(mReport.prevu) || !ZEB3Compte::IsSoundAmount(mReport.engage) ||
        !ZEB3Compte::IsSoundAmount(mReport.pointe)) {
        mRefusedReport = true;
        mReport = MontantSet();
    }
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

void ZEBCompteXMDReader::TellRefused()
{
    delete mDial;
    mDial = nullptr;
    std::vector<PString> parts;
    auto count = [&parts](UInt32 n, SInt16 one, SInt16 several) {
        if (n == 0)
            return;
        PString part(430, n == 1 ? one : several);
        CPReplacePlaceholders(part, PString::FromUTF8(std::to_string(n)));
        parts.push_back(part);
    };
    count(mRefusedOperations, 53, 54);
    count(mRefusedSousOperations, 55, 56);
    if (mRefusedCurrency)
        parts.push_back(PString(SInt16(430), SInt16(57)));
    if (mRefusedReport)
        parts.push_back(PString(SInt16(430), SInt16(58)));
    if (parts.empty())
        return;
    // "a, b et c".
    PString list;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            list += PString::FromUTF8(i + 1 == parts.size() ? " et " : ", ");
        list += parts[i];
    }
    PString message(430, 52);
    CPReplacePlaceholders(message, list);
    CPAlert(message);
}
