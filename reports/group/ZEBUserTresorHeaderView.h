// The sliding-panel header of the group cash flow: the three balances at the cursor
// day, or the bank balance statistics over the selected range, in the module's
// currency (its symbol in parentheses when it is not the reference currency). The
// curves count the operations alone: beside the balances, the latent gains of the
// securities counted that they leave out (what the accounts list adds to them).
#pragma once

#include "core/CPDate.h"
#include "core/CPListener.h"
#include "records/Montant.h"
#include "ui/views/CPWindowHeaderView.h"

class ZEBUserPreferences;
class ZEBTresorSource;

constexpr SInt16 kZEBTresorStringList = 364;
constexpr SInt16 kZEBTresorGainsItem = 8;   // " • Plus-values latentes non comptées : ^1"
constexpr SInt16 kZEBTresorHeaderHeight = 40;

class ZEBUserTresorHeaderView : public CPWindowHeaderView, public CPListener {
public:
    ZEBUserTresorHeaderView(ZEBUserPreferences* group, ZEBTresorSource* module, CPWindow* window,
                            CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top, SInt32 width,
                            SInt32 height, UInt32 autoresize);
    ~ZEBUserTresorHeaderView() override;

    void Draw(CPGraphicEnv& env, const Rect& area) override;
    // The dates from the module, then the balances or the statistics of the totals.
    virtual void RefreshValues();
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;

    // The texts drawn, in their order (for a range: the dates, then the statistics).
    std::vector<PString> Texts();
    CPDate GetDate() const { return mDate; }
    CPDate GetEndDate() const { return mEndDate; }
    double GetMinimum() const { return mMinimum; }
    double GetMaximum() const { return mMaximum; }
    double GetMean() const { return mMean; }
    double GetDeviation() const { return mDeviation; }
    // final, real, bank
    // Those of the module's layout brought up to date.
    const MontantSet& GetBalances();
    // The module's latent gains, of its layout brought up to date.
    const MontantSet& GetLatentGains();

private:
    PString Amount(double value);

    ZEBUserPreferences* mGroup;
    ZEBTresorSource* mModule;
    CPBroadcaster* mSource = nullptr;   // the module's broadcaster
    CPDate mDate;
    CPDate mEndDate;
    double mMinimum = 0, mMaximum = 0, mMean = 0, mDeviation = 0;
    MontantSet mBalances;
    MontantSet mGains;
};
