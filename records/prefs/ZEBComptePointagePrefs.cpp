#include "records/prefs/ZEBComptePointagePrefs.h"

#include <cstring>

#include "core/CPAlerts.h"
#include "core/CPPasswordScrambler.h"
#include "records/RecordConversion.h"

namespace {

constexpr SInt16 kPasswordPromptList = 378;   // 1: "Mot de passe pour ^1 :"

int ParamsCount(const ZEBComptePointagePrefs& prefs)
{
    const SInt16 n = prefs.paramsNbr;
    return n < 0 ? 0 : (n > kPointageParamsMax ? kPointageParamsMax : n);
}

using P = ZEBComptePointagePrefs;

unsigned char* At(P& prefs, size_t offset) { return reinterpret_cast<unsigned char*>(&prefs) + offset; }
unsigned char* Param(P& prefs, int i) { return At(prefs, offsetof(P, params) + size_t(i) * sizeof(Str255)); }

void ConvertTexts(P& prefs, const CPDataEncoding& context, bool encode)
{
    auto text = [&](unsigned char* field) {
        if (encode)
            RecordEncodeText(field, 255, context);
        else
            RecordDecodeText(field, 255, context);
    };
    text(At(prefs, offsetof(P, url)));
    text(At(prefs, offsetof(P, script)));
    text(At(prefs, offsetof(P, login)));
    const int n = ParamsCount(prefs);
    for (int i = 0; i < n; ++i)
        text(Param(prefs, i));
}

void SwapParamsNbr(P& prefs) { prefs.paramsNbr = CPSwap(prefs.paramsNbr); }

using M = ZEBComptePalmPrefs;
constexpr RecordText kPalmTexts[] = {{offsetof(M, userName), 255}};
constexpr UInt16 kPalmDates[] = {offsetof(M, lastUpdate)};
constexpr RecordNumber kPalmNumbers[] = {{offsetof(M, linkID), 4}, {offsetof(M, lastUpdate), 4}};
constexpr RecordLayout kPalmLayout = {kPalmTexts, kPalmDates, kPalmNumbers};

} // namespace

void ZEBComptePointagePrefs::Init(ZEBComptePointagePrefs& prefs)
{
    std::memset(static_cast<void*>(&prefs), 0, sizeof prefs);
    CPGetIndString(kPointageStringsList, kPointageDefaultURLIndex, prefs.url);
    prefs.paramsNbr = kPointageParamsMax;
    prefs.crypt = kCPCryptScrambled;
}

void ZEBComptePointagePrefs::ToFormat(ZEBComptePointagePrefs& prefs, const CPDataEncoding& context)
{
    ForgetPassword(prefs);
    ConvertTexts(prefs, context, true);
    if (CPDataEncoding::NeedsSwap(context))
        SwapParamsNbr(prefs);
}

void ZEBComptePointagePrefs::FromFormat(ZEBComptePointagePrefs& prefs, const CPDataEncoding& context)
{
    // A password written by an earlier version is dropped, never read.
    ForgetPassword(prefs);
    if (CPDataEncoding::NeedsSwap(context))
        SwapParamsNbr(prefs);
    ConvertTexts(prefs, context, false);
}

void ZEBComptePointagePrefs::Swap(ZEBComptePointagePrefs& prefs) { SwapParamsNbr(prefs); }

void ZEBComptePointagePrefs::ForgetPassword(ZEBComptePointagePrefs& prefs)
{
    CPWipeSecret(At(prefs, offsetof(P, password)), sizeof(Str255));
}

bool ZEBComptePointagePrefs::AskPassword(const ZEBComptePointagePrefs& prefs, PString& password)
{
    PString prompt(kPasswordPromptList, 1);
    const PString who(prefs.login[0] != 0 ? prefs.login : prefs.url);
    CPReplacePlaceholders(prompt, who);
    password = PString();
    if (CPAskPassword(prompt, password))
        return true;
    CPWipeSecret(password.Data(), 256);
    password = PString();
    return false;
}

void ZEBComptePalmPrefs::Init(ZEBComptePalmPrefs& prefs)
{
    std::memset(static_cast<void*>(&prefs), 0, sizeof prefs);
    prefs.exportEnBanque = 1;
    prefs.exportReel = 1;
    prefs.exportFinal = 1;
}

void ZEBComptePalmPrefs::ToFormat(ZEBComptePalmPrefs& prefs, const CPDataEncoding& context)
{
    RecordToFormat(&prefs, kPalmLayout, context);
}

void ZEBComptePalmPrefs::FromFormat(ZEBComptePalmPrefs& prefs, const CPDataEncoding& context)
{
    RecordFromFormat(&prefs, kPalmLayout, context);
}

void ZEBComptePalmPrefs::Swap(ZEBComptePalmPrefs& prefs) { RecordSwap(&prefs, kPalmLayout); }
