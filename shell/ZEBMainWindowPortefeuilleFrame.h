// ZEBMainWindowPortefeuilleFrame: the report frame of the portfolio pages (account 2400,
// group 1600). Its strip: "Mettre à jour les cours des titres" (3203), the period, the
// currency. The lower pane follows the table's figures: one selected cell of a quote
// or value figure (11 to 14) shows the security's quote page from the quotes service,
// of a start or average figure (1, 2, 7, 8, 10) the message, of another figure (or
// several cells) the operations behind the first cell; a row's or column's chart and a
// chart window become the quote page and the security's dialog. A security without a
// code shows the message, a failed request the service's error in its place.
#pragma once

#include <memory>

#include "shell/ZEBMainWindowReportDisplay.h"
#include "shell/ZEBPageStrip.h"

class ZEBCompte;
class ZEBMainWindowWebDisplay;

// The message of the portfolio pages' lower pane.
PString ZEBPortefeuilleHint();

class ZEBMainWindowPortefeuilleFrame : public ZEBMainWindowReportFrame {
public:
    // What the page's module answers about the selected security.
    class Securities {
    public:
        virtual ~Securities() = default;
        virtual bool HasSelectedSecurity() = 0;
        // The selected security's account and its id there; null when none.
        virtual ZEBCompte* GetSelectedSecurity(ResID& outTitre) = 0;
        virtual void EditSelectedSecurity() = 0;
    };

    // divisor: the divider at the split's height divided by it.
    ZEBMainWindowPortefeuilleFrame(ZEBMainWindowDisplay& page, const ZEBReportFrameModel& model,
                                   Securities& securities, SInt32 divisor);
    ~ZEBMainWindowPortefeuilleFrame() override;

    void FillPortefeuilleStrip(CPCommandHandler* target, const CPMonthPeriod& period, SInt32 months,
                               ZEBUserPreferences* currencies);
    ZEBPageStrip& GetPageStrip() { return mPageStrip; }

    // The figure of the one selected cell: its column, its row with rows and columns
    // swapped; 0 unless exactly one cell is selected.
    SInt16 SelectedFigure();
    std::unique_ptr<ZEBMainWindowDisplay> CreatePortefeuilleSubDisplay(SInt32 subId, CPContainerView& holder);
    // "Cotation sur Internet" (3204): the selected security's quote page below, the
    // pane opened first.
    static constexpr SInt32 kQuoteSubPage = 4;
    bool CanShowQuotePage() { return mSecurities.HasSelectedSecurity(); }
    void ShowQuotePage();

    bool ShowCellGraph(ZEBMainWindowTableView& view, SInt16 kind, SInt16 index) override;
    bool OpenCellGraph(ZEBMainWindowTableView& view, SInt16 kind, SInt16 index) override;

private:
    // The quote page of the selected security in the holder; the message without one.
    std::unique_ptr<ZEBMainWindowDisplay> MakeQuotePage(CPContainerView& holder);
    std::unique_ptr<ZEBMainWindowDisplay> MakeMessage(CPContainerView& holder, const PString& text);

    ZEBMainWindowDisplay& mPage;
    Securities& mSecurities;
    ZEBPageStrip mPageStrip;
};
