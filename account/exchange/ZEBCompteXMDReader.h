// ZEBCompteXMDReader: reads one "COMPTE" block (the layout of ZEBCompteXMDWriter)
// into an open account.
//
// Sets and notes are merged by record id; operations are appended as new ones, each once
// its block is read whole, with their small notes and sub-operations, inside one
// 'CPTE' 20/21 batch (or gathered for the caller to store); the VAT,
// securities and automatic-generation flags and the password are set as they are
// read. The identity and preference records are gathered in working copies and set
// only at the block's closing tag: the type (0 reads 1), the currency (the group's
// reference currency when the block names none), the carried-forward amounts, the
// address, bank, default values, remittance, Internet and schedule settings (a
// threshold the block does not carry is off) and the three list flags.
//
// Anything stored before a failure stays; the working copies are then dropped. Records
// the account could not read back are left out and named in one alert.
#pragma once

#include <vector>

#include "account/exchange/ZEBImportedOperation.h"
#include "core/text/PString.h"
#include "records/Montant.h"
#include "records/RemiseInfos.h"
#include "records/ZEBCompteBanqueInfos.h"
#include "records/ZEBCompteDefaultValues.h"
#include "records/prefs/ZEBCompteEcheancierPrefs.h"
#include "records/prefs/ZEBComptePointagePrefs.h"
#include "records/ZEBUserAddress.h"

class CPDialDialog;
class CPStream;
class ZEBCompte;
class ZEBCompteXMDSets;

class ZEBCompteXMDReader {
public:
    // With gathered, each operation block read whole goes there instead of into the
    // account.
    ZEBCompteXMDReader(ZEBCompte& account, CPStream& stream, UInt8 charSet,
                       std::vector<ZEBImportedOperation>* gathered = nullptr);
    ~ZEBCompteXMDReader();
    // True when the closing "COMPTE" tag was reached and the working copies were set.
    bool Read();
    // One alert naming what was left out because the account could not have read it
    // back (ZEB3Compte's checks of an opening): operations with their sub-operations,
    // sub-operations, the currency (the group's reference one is kept), the carried-
    // forward amounts (left at 0). Nothing when nothing was.
    void TellRefused();

private:
    struct Tag {
        PString name;
        PString value;
        bool bare = false;
        bool close = false;
    };

    // The next well-formed line; false at the end of the stream or on a line that
    // does not read.
    bool Next(Tag& tag);
    bool ExpectOpen(const char* name);
    bool ExpectClose(const char* name);
    bool ExpectElement(const char* name, PString& value);
    bool ExpectCount(UInt32& count);
    bool ReadNoteText(std::string& text);

    void TakeElement(const Tag& tag);
    bool ReadSet(int index);
    bool ReadNotes();
    bool ReadOperations();
    bool ReadOperation();
    void Apply();
    void Progress();

    ZEBCompte& mAccount;
    CPStream& mStream;
    UInt8 mCharSet;
    bool mEnd = false;
    std::vector<ZEBImportedOperation>* mGathered;
    CPDialDialog* mDial = nullptr;
    ZEBCompteXMDSets* mSets = nullptr;

    // Working copies.
    UInt8 mType = 0;
    DeviseCode mCurrency = 0;
    MontantSet mReport;
    ZEBUserAddress mAddress;
    ZEBCompteBanqueInfos mBank;
    RemiseInfos mRemise;
    ZEBCompteDefaultValues mDefaults;
    bool mSaisieRapide = false;
    bool mDateParDefautPassee = false;
    bool mControleDatePointage = false;
    ZEBComptePointagePrefs mInternet;
    ZEBCompteEcheancierPrefs mSchedule;
    bool mThresholdRead[4] = {};
    PString mName;

    // What was left out.
    UInt32 mRefusedOperations = 0;
    UInt32 mRefusedSousOperations = 0;
    bool mRefusedCurrency = false;
    bool mRefusedReport = false;
};
