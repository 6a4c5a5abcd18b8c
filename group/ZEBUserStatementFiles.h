// ZEBUserStatementFiles: where the statement files of the group's accounts lie. For an
// account file F in folder P the statements folder is P / F's name + " (Relevés)"
// (account/ZEBStatementsFolder.h), holding "Relevés Internet"
// (the downloaded statements and "Solde.txt", the last balance read from the bank) and
// "Relevés PDF".
//
// New statement files are named "Relevé principal <n><ext>" or "Relevé carte <card
// name, 12 characters><n><ext>" with the first free n from 1. The extension is kept
// only when it is "." and 1 to 10 letters or digits; every name is one path component
// inside its folder (a '/' or a NUL becomes '-').
//
// The choice of an account (and its cards: the payment modes of an open account that
// have their own statements) goes through the services' item chooser. Stateless apart
// from the group; build one per call.
#pragma once

#include <vector>

#include "core/collections/CPArray_T.h"
#include "core/CPDate.h"
#include "core/files/CPFileSpec.h"
#include "core/text/PString.h"

class ZEBUserPreferences;

#pragma pack(push, 2)
struct ZEBReleveInternetCompte {
    CPFileSpec file;
    UInt8 carte = 0;     // 1: a card of the account
    Str255 nom = {};     // the card's name (the payment mode's)
};
#pragma pack(pop)

class ZEBUserStatementFiles {
public:
    explicit ZEBUserStatementFiles(ZEBUserPreferences& group) : mGroup(group) {}

    // The folders; with create the missing ones are made. False when the account's
    // folder cannot be found, or a folder is missing and not made.
    static bool GetStatementsRootFolder(const CPFileSpec& account, CPFileSpec& outFolder, bool create);
    static bool GetStatementsFolder(const CPFileSpec& account, CPFileSpec& outFolder, bool create);
    static bool GetPDFStatementsFolder(const CPFileSpec& account, CPFileSpec& outFolder, bool create);
    // name + ".pdf" in the PDF folder (made when missing); false without a folder or name.
    static bool GetPDFStatementSpec(const CPFileSpec& account, ConstStr255Param name, CPFileSpec& outFile);

    // ioName: the incoming file's name in, the new file's name out.
    static bool NewStatementFile(const CPFileSpec& account, StringPtr ioName, CPFileSpec& outFile);
    // False, nothing touched, for an empty card name; the folders are not made.
    static bool NewCardStatementFile(const CPFileSpec& account, ConstStr255Param card, StringPtr ioName,
                                     CPFileSpec& outFile);
    // The statement files whose name begins with the prefix (case and accents aside),
    // oldest first by modification day.
    static void ListStatementFiles(const CPFileSpec& account, CPArray_T<CPFileSpec>& outFiles);
    static void ListCardStatementFiles(const CPFileSpec& account, ConstStr255Param card,
                                       CPArray_T<CPFileSpec>& outFiles);
    static void DeleteFiles(const CPArray_T<CPFileSpec>& files);

    // "Solde.txt": the date then the amount, each line ended by CR; type 'TEXT',
    // creator 'ttxt'. Read: true when both lines read; then with remove the file goes.
    bool SaveInternetBalance(const CPFileSpec& account, CPDate date, double amount);
    static bool ReadInternetBalance(const CPFileSpec& account, CPDate& outDate, double& outAmount, bool remove);

    // The accounts (and, withCards, their cards) to choose from; the line of current
    // is preselected. False on cancel.
    bool ChooseAccount(const CPFileSpec& current, bool withCards, ZEBReleveInternetCompte& outChoice);
    bool ChooseAccounts(const CPFileSpec& current, bool withCards, std::vector<ZEBReleveInternetCompte>& outChoices);
    bool ChooseAccountForPDF(const CPFileSpec& current, CPFileSpec& outAccount);

    // The extension kept of an incoming name ("" when none fits), and a name reduced to
    // one path component.
    static PString StatementExtension(ConstStr255Param name);
    static PString SafeComponent(ConstStr255Param name);

private:
    void Candidates(const CPFileSpec& current, bool withCards, std::vector<ZEBReleveInternetCompte>& items,
                    std::vector<PString>& lines, int& preselected);
    bool Choose(const CPFileSpec& current, bool withCards, bool several, ConstStr255Param title,
                std::vector<ZEBReleveInternetCompte>& outChoices);

    ZEBUserPreferences& mGroup;
};
