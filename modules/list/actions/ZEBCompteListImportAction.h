// ZEBCompteListImportAction: common base of the list actions that bring operations in
// (paste, drop, file import) and their readers: delimited text mapped onto operation
// fields, QIF, and another account file. Everything is added through the journal, so a
// single undo takes the whole import back and a redo replays it. There is no matching
// against existing operations: each line or transaction is a new one.
#pragma once

#include "modules/list/actions/ZEBCompteListAction.h"

class CPFormattedStream;
class CPImExStructure;
class CPResourceSet;
class CPStream;
class ZEBCompteReader;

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
    // The id of the set's record of that name, added with the defaults when missing;
    // 0 for an empty name.
    static ResID IdForName(CPResourceSet* set, ConstStr255Param name, const void* defaults);
};
