// The account's commands that need parts of the program beyond the account: the copy
// maker that writes a closed copy of an account, and the windows (wizards, preferences,
// selection editor, operations list) that some commands open. The application installs
// its hooks; by default the account's copy maker copies and the windows do not open.
#pragma once

#include <functional>

#include "core/CPCommandHandler.h"
#include "core/text/PString.h"
#include "core/CPDate.h"
#include "records/RecordTypes.h"

class CPDialDialog;
class ZEBCompte;
struct CPFileSpec;

class ZEBCompteCommandHooks {
public:
    virtual ~ZEBCompteCommandHooks();
    // A new account file at the file spec holding a copy of the account (currency 0: the
    // account's own) with that history date: the account's CopyInto here.
    virtual void CopyInto(ZEBCompte& account, const CPFileSpec& file, CPDialDialog* progress, DeviseCode currency,
                          CPDate historyDate);
    // Whether the window a command opens is there (1027, 1034, 1112, 1113: its opener
    // is installed): until it is, the command is disabled.
    virtual bool HasForm(CPCommand command) const;
    // The currency conversion wizard (it ends with SaveCurrencyCopy), the history-date
    // wizard (SetHistoryDate), the set-up assistant, the preferences on a tab: here the
    // window opener installed for it (ZEBGetCompteWindowOpeners), nothing without one.
    virtual void OpenCurrencyWizard(ZEBCompte& account);
    virtual void OpenHistoryWizard(ZEBCompte& account);
    virtual void OpenSetupAssistant(ZEBCompte& account);
    virtual void EditPreferences(ZEBCompte& account, SInt16 tab);
    // The detail of a new selection, a line of the operations list. Nothing here.
    virtual void NewDetail(ZEBCompte&) {}
    // The detail window of the operations of one statement.
    virtual void OpenStatementDetail(ZEBCompte&, ConstStr255Param) {}
    virtual void ShowListLine(ZEBCompte&, SInt32) {}
};

// The windows of the layers above behind the hooks, each installed on its own by the
// layer that has it (so no installer replaces another's); the base hooks call them.
struct ZEBCompteWindowOpeners {
    std::function<void(ZEBCompte&)> currencyWizard;
    std::function<void(ZEBCompte&)> historyWizard;
    std::function<void(ZEBCompte&)> setupAssistant;
    std::function<void(ZEBCompte&, SInt16)> editPreferences;
};
ZEBCompteWindowOpeners& ZEBGetCompteWindowOpeners();

ZEBCompteCommandHooks& ZEBGetCompteCommandHooks();
// null puts back the defaults; not owned.
void ZEBSetCompteCommandHooks(ZEBCompteCommandHooks* hooks);

// Asks the statement number ("Veuillez indiquer le numéro de relevé :") and opens the
// detail of that statement; nothing on cancel.
void ZEBAskStatementDetail(ZEBCompte& account);

// Default names of the copies (Mac Roman).
// "^1 - Copie" with the name (and today where the text asks), the name shortened so
// that the result fits in 31 characters.
PString ZEBDatedCopyName(ConstStr255Param accountName, CPDate today);
// A bracketed three-letter code ending the name is replaced: "Compte [FRF]" gives
// "Compte [EUR]", "Compte" gives "Compte[EUR]".
PString ZEBEuroCopyName(ConstStr255Param accountName);
// The same on a file name without its extension, a blank before the code dropped:
// "Compte [USD]" gives "Compte[CHF]", "Compte [US]" gives "Compte [US][CHF]".
PString ZEBCurrencyCopyName(ConstStr255Param baseName, DeviseCode currency);
