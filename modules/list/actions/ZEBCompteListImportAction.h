// ZEBCompteListImportAction: common base of the list actions that bring operations in
// (paste, drop, file import) and their readers: delimited text mapped onto operation
// fields, QIF, and another account file. A reader takes its whole text first; what it
// read is then added through the journal, so a single undo takes the whole import back
// and a redo replays it, and the actions run as one change of the account (ZEBDoWhole):
// a kill leaves none or all of it. Each line or transaction is a new operation; an
// import that names its file asks first whether to add again those the account already
// holds.
#pragma once

#include <vector>

#include "core/text/PString.h"
#include "modules/list/actions/ZEBCompteListAction.h"

class CPFormattedStream;
class CPImExStructure;
class CPResourceSet;
class CPStream;
class ZEBCompteReader;
struct ZEBImportedOperation;

class ZEBCompteListImportAction : public ZEBCompteListAction {
public:
    using ZEBCompteListAction::ZEBCompteListAction;
    ~ZEBCompteListImportAction() override;

    // Tab-separated text in the layout of every operation field in order; each answers
    // whether something was imported.
    virtual bool ImportTabText(CPStream& stream, bool firstLineTitles);
    // One operation per line, the columns mapped by name onto the fields of the
    // operation; an operation whose "Nbr de sous-opérations" says n takes the n next
    // lines as its sub-operations. A field that does not convert is reported and
    // skipped.
    virtual bool ImportText(const CPImExStructure& columns, CPFormattedStream& stream, bool firstLineTitles);
    // The transactions of a QIF file (the stream reads one line per field). With
    // updatePrices, the securities take the prices of the transactions.
    virtual bool ImportQIF(CPFormattedStream& stream, bool updatePrices);
    // The operations of another account, their categories, allocations, payment modes
    // and securities matched by name (created when missing) and their amounts
    // converted into this account's currency.
    virtual bool ImportFromAccount(ZEBCompteReader& reader);

protected:
    // The QIF file names its encoding (ZEBStatementStreams::named): its text is
    // Windows-1252, whatever the probe guesses.
    bool mTextNamed = false;
    // The operations the last reader read, before any was left out.
    size_t mGathered = 0;
    // The id of the set's record of that name, added with the defaults when missing;
    // 0 for an empty name.
    static ResID IdForName(CPResourceSet* set, ConstStr255Param name, const void* defaults);
    // The operations read, added in their order through the journal inside one
    // 'CPTE' 20/21 batch. With the import's file named, the
    // operations the account already holds (same day, amount and label, each held one
    // answering once) are counted first and the user asked whether to add them again;
    // answered no, only the others are. A refusal of the account (its ceiling, a locked
    // date) ends the additions: it is reported and what came before stays; any other
    // failure passes on, for the import to go whole. True when one was added.
    bool AddImported(std::vector<ZEBImportedOperation>& operations);
    // The file the question about operations already held names.
    void SetSourceName(const PString& name) { mSourceName = name; }
    // The account's settings as they are now (kind, flags, currency, carried-forward
    // amounts, the records of its header), put back with the undo of the import or its
    // rollback.
    void KeepAccountSettings();

private:
    // Leaves out of operations those the account holds when the user does not want them
    // again; false when none is left.
    bool LeaveOutHeld(std::vector<ZEBImportedOperation>& operations);

    PString mSourceName;
};
