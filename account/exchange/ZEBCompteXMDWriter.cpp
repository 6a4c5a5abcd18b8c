#include "account/exchange/ZEBCompteXMDWriter.h"

#include <string>
#include <vector>

#include "account/ZEBCompte.h"
#include "account/ZEBCompteGroup.h"
#include "account/exchange/ZEBCompteSmallNotes.h"
#include "account/exchange/ZEBCompteXMDKeys.h"
#include "account/exchange/ZEBCompteXMDSets.h"
#include "account/exchange/ZEBNoteChunks.h"
#include "core/CPAlerts.h"
#include "core/CPException.h"
#include "core/files/CPFilePanels.h"
#include "core/files/CPFileStream.h"
#include "core/CPHandle.h"
#include "core/formats/CPXMD.h"
#include "records/descriptors/ZEBOpDataStructure.h"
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
    namespace K = ZEBCompteXMDKeys;
    ZEBCompte& a = mAccount;
    Str255 name;
    a.GetName(name);
    Text(K::kNom, name);
    Int(K::kType, a.GetAccountType());
    Bool(K::kMotDePasse, mHasPassword);
    if (const DeviseCode currency = a.GetCurrency())
        Text(K::kDevise, ReversedCode(currency));
    const MontantSet report = a.GetReport();
    Amount(K::kReportPrevu, report.prevu);
    Amount(K::kReportEngage, report.engage);
    Amount(K::kReportPointe, report.pointe);

    ZEBUserAddress address;
    a.GetUserAddress(address);
    for (const auto& key : K::kAddress)
        Text(key.name, key.field(address).text);

    ZEBCompteBanqueInfos bank;
    a.GetBankRecord(bank);
    for (const auto& key : K::kBank)
        Text(key.name, key.field(bank).text);

    RemiseInfos remise;
    a.GetRemiseInfos(remise);
    Text(K::kRemiseNo, remise.no);
    Bool(K::kRemiseGrouper, remise.group);
    Bool(K::kRemiseCopierNoRemise, remise.copyNoRemise);
    Bool(K::kRemiseCopierNoPiece, remise.copyNoPiece);
    Bool(K::kRemiseEditer, remise.edit);

    ZEBCompteDefaultValues defaults;
    a.GetDefaultValues(defaults);
    Int(K::kDefautDebCred, defaults.debCred);
    Int(K::kDefautStatut, SInt8(defaults.status));
    Int(K::kDefautMode, SInt16(defaults.mode));
    Int(K::kDefautCategorie, SInt16(defaults.categorie));
    Int(K::kDefautAffectation, SInt16(defaults.affectation));
    Int(K::kDefautMois, SInt16(defaults.mois));
    Int(K::kDefautTVADep, SInt16(defaults.tvaDep));
    Int(K::kDefautTVARec, SInt16(defaults.tvaRec));

    ZEBCompteListPrefs list;
    a.GetListPrefs(list);
    Bool(K::kListeSaisieRapide, list.saisieRapide);
    Bool(K::kListeDateAnterieure, list.dateParDefautPassee);
    Bool(K::kListeDatePointage, list.controleDatePointage);

    ZEBComptePointagePrefs internet;
    a.GetInternetSettings(internet);
    Int(K::kInternetType, internet.type);
    Text(K::kInternetURL, internet.url);
    Text(K::kInternetLogin, internet.login);

    ZEBCompteEcheancierPrefs schedule;
    a.GetScheduleSettings(schedule);
    if (schedule.hasSeuilOpPositif)
        Amount(K::kSeuilOpPos, schedule.seuilOpPositif);
    if (schedule.hasSeuilOpNegatif)
        Amount(K::kSeuilOpNeg, schedule.seuilOpNegatif);
    if (schedule.hasSeuilSoldePositif)
        Amount(K::kSeuilSoldePos, schedule.seuilSoldePositif);
    if (schedule.hasSeuilSoldeNegatif)
        Amount(K::kSeuilSoldeNeg, schedule.seuilSoldeNegatif);

    Bool(K::kTVA, a.IsVATAccount());
    Bool(K::kTitres, a.IsSecuritiesAccount());
    Bool(K::kGenererAuto, a.GetAutoGenerate());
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
