// CPTableGraph: the chart model of the rows or columns selected in a table view: one
// series (CPTableGraphSerie) per selected line and value line, one item per data entry
// of the other header. It listens to the table ('TABL': items and series again) and to
// the view ('TABV' 10, the number of value lines: series again). A data line is kept by
// its record's id, so a line whose record is gone drops out; a Total or Cumul line by
// its index.
#pragma once

#include <memory>
#include <vector>

#include "core/CPListener.h"
#include "ui/tables/CPGraph.h"

class CPTable;
class CPTableHeader;
class CPTableSelection;
class CPTableView;

class CPTableGraphSerie {
public:
    // Takes the next series number of the chart and fills it (a failure leaves it empty).
    CPTableGraphSerie(CPGraph* chart, CPTableView* view, CPTableHeader* seriesHeader, CPTableHeader* itemHeader,
                      SInt16 line, SInt16 valueLine);
    virtual ~CPTableGraphSerie();
    CPTableGraphSerie(const CPTableGraphSerie&) = delete;
    CPTableGraphSerie& operator=(const CPTableGraphSerie&) = delete;

    virtual void Fill();
    // The filter of the figure of one item, handed to the view.
    virtual void OpenItem(SInt16 item);

    SInt16 GetSeriesNumber() const { return mNumber; }
    SInt16 GetLine() const { return mLine; }
    SInt16 GetValueLine() const { return mValueLine; }

private:
    bool LineIsRow() const;

    CPTableView* mView;
    CPGraph* mChart;
    CPTable* mTable;
    CPTableHeader* mSeriesHeader;
    CPTableHeader* mItemHeader;
    SInt16 mLine;
    SInt16 mValueLine;
    SInt16 mNumber;
};

class CPTableGraph : public CPGraph, public CPListener {
public:
    // From the view's selection (rows or columns); neither the view nor its table is owned.
    explicit CPTableGraph(CPTableView* view);
    ~CPTableGraph() override;

    void ShowItemDetail(SInt16 series, SInt16 item) override;
    virtual void BuildFromSelection(CPTableSelection& selection);
    CPTableView* GetTableView() const { return mView; }
    virtual void BuildItems();
    virtual void BuildSeries();
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;

    CPTableHeader* GetSeriesHeader() const { return mSeriesHeader; }
    CPTableHeader* GetItemHeader() const { return mItemHeader; }
    UInt8 GetSelectionKind() const { return mKind; }

private:
    struct ChartLine {
        bool data;     // value: the entry's id; else its index
        SInt16 value;
    };

    CPTableView* mView;
    CPTable* mTable;
    CPTableHeader* mSeriesHeader = nullptr;
    CPTableHeader* mItemHeader = nullptr;
    UInt8 mKind;
    std::vector<ChartLine> mLines;
    std::vector<std::unique_ptr<CPTableGraphSerie>> mSeriesObjects;
};
