// Table headers: the rows or the columns of a CPTable. A header has data entries,
// then optionally a Total line and a Cumul line (the last), and answers the titles of
// its entries and which table operation gives each entry's figures.
//
// CPResourceTableHeader takes its entries from the records of a resource set (in the
// set's display order), CPSubResourceTableHeader from the children of one parent
// record. Both follow their sets' 'RSRC' messages: a change of the record count makes
// the table recount ('TABL' 1 or 2), any other change redraw ('TABL' 3 or 4).
//
// A header registers itself with its table when constructed; it never unregisters,
// so its owner destroys it only once the table and its views are done with it.
#pragma once

#include "core/CPBroadcaster.h"
#include "core/CPListener.h"
#include "core/CPRect.h"
#include "core/text/PString.h"

class CPResourceSet;
class CPTable;

class CPTableHeader : public CPBroadcaster {
public:
    // isRow: the table's row header, else its column header.
    CPTableHeader(CPTable* table, bool isRow);
    CPTableHeader(const CPTableHeader&) = delete;
    CPTableHeader& operator=(const CPTableHeader&) = delete;
    ~CPTableHeader() override;

    CPTable* GetTable() const { return mTable; }

    // Data entries; the count adds the Total and Cumul lines.
    virtual SInt16 GetEntryCount() { return 0; }
    // The data entries a chart of the other header's lines shows as its items: all of
    // them here (a header whose last entries sum or compare the others leaves them out).
    virtual SInt16 CountChartItems() { return GetEntryCount(); }
    virtual SInt16 Count();
    // "Total" and "Cumul" (bold) for those lines; other entries keep the caller's text.
    virtual void GetTitle(SInt16 index, StringPtr text, UInt8& style, CPRGBColor& colour);
    // "<title> (<line name>)", or the plain title for a line without a name.
    virtual void GetTitleWithLine(SInt16 index, SInt16 line, StringPtr text, UInt8& style, CPRGBColor& colour);
    virtual bool IsDividerBefore(SInt16) { return false; }
    // The identifier of the thing behind an entry, and back; the index itself here.
    virtual SInt16 EntryToId(SInt16 index) { return index; }
    virtual SInt16 IdToEntry(SInt16 id) { return id; }
    virtual bool HasTotal() { return false; }
    virtual bool HasCumul() { return false; }
    // Around the figures of one entry: the table's Prepare/Finish of a data row, of
    // the Total row or of the Cumul row.
    virtual void PrepareEntry(SInt16 index);
    virtual void FinishEntry(SInt16 index);
    // The figure of (index, other index) from the table, by the kind of the entry
    // (as PrepareEntry last saw the header). Asked of the row header with a row index.
    virtual void GetCellText(SInt16 index, SInt16 otherIndex, SInt16 line, StringPtr text, CPRGBColor& colour,
                             UInt8& style, UInt8& alignment);
    virtual bool HasCellMarker(SInt16 index, SInt16 otherIndex);

protected:
    enum class EntryKind { Data, Total, Cumul };
    // The kind of an entry from the cache.
    EntryKind KindOf(SInt16 index) const;
    void RefreshCache();

private:
    CPTable* mTable;
    // Filled by PrepareEntry.
    SInt16 mCount = 0;
    bool mHasCumul = false;
    bool mHasTotal = false;
    SInt16 mTotalIndex = 0;
    SInt16 mLastDataIndex = 0;
};

class CPResourceTableHeader : public CPTableHeader, public CPListener {
public:
    // Listens to the set (not owned).
    CPResourceTableHeader(CPTable* table, CPResourceSet* set, bool isRow);
    ~CPResourceTableHeader() override;

    CPResourceSet* GetSet() const { return mSet; }

    // The records, plus the undefined entry when there is one.
    SInt16 GetEntryCount() override;
    // Record names and colours; the set's undefined name after the records.
    void GetTitle(SInt16 index, StringPtr text, UInt8& style, CPRGBColor& colour) override;
    // Record ids; 0 for the undefined entry and the Total and Cumul lines.
    SInt16 EntryToId(SInt16 index) override;
    // 0 for an id that is not there.
    SInt16 IdToEntry(SInt16 id) override;
    virtual bool HasUndefinedEntry() { return false; }
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;

private:
    CPResourceSet* mSet;
};

class CPSubResourceTableHeader : public CPTableHeader, public CPListener {
public:
    // The parent set orders the records of the sub-set under their parents (its index
    // answers CountSub and SubAt); neither set is owned. Listens to both.
    CPSubResourceTableHeader(CPTable* table, CPResourceSet* parentSet, CPResourceSet* subSet, bool isRow);
    ~CPSubResourceTableHeader() override;

    // The children of the parent record (0: the records under no parent); none when
    // the parent record is gone.
    SInt16 GetEntryCount() override;
    void GetTitle(SInt16 index, StringPtr text, UInt8& style, CPRGBColor& colour) override;
    SInt16 EntryToId(SInt16 index) override;
    SInt16 IdToEntry(SInt16 id) override;
    // The owner tells the table of the new entries (HeaderChanged).
    virtual void SetParentRecord(ResID id) { mParent = id; }
    virtual ResID GetParentRecord() const { return mParent; }
    virtual bool HasUndefinedEntry() { return false; }
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;

private:
    SInt16 CountChildren();

    CPResourceSet* mParentSet;
    CPResourceSet* mSubSet;
    ResID mParent = 0;
};

// The model of a table's corner cell: the object it stands for (not owned).
class CPTableTopLeft : public CPBroadcaster {
public:
    explicit CPTableTopLeft(void* object) : mObject(object) {}
    void* GetObject() const { return mObject; }

private:
    void* mObject;
};
