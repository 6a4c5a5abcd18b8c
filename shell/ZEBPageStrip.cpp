#include "shell/ZEBPageStrip.h"

#include <algorithm>
#include <optional>

#include "modules/base/ZEBDevisesPopUpButton.h"
#include "modules/strips/ZEBReportStripControls.h"
#include "shell/ZEBMainWindowReportDisplay.h"
#include "shell/ZEBReportStripStore.h"
#include "ui/CPPlatform.h"
#include "ui/controls/CPButton.h"
#include "ui/views/CPViewToolbarView.h"

namespace {
constexpr UInt32 kKeepPlace = kCPFlexibleRightMargin | kCPFlexibleBottomMargin;   // 12
}  // namespace

void ZEBPageStrip::Fill(CPViewToolbarView& strip, CPWindow* window, CPCommandHandler* target,
                        CPCommandHandler* table, const std::vector<Button>& buttons, const CPMonthPeriod& period,
                        SInt32 months, ZEBUserPreferences* currencies)
{
    if (mStrip)
        return;
    mStrip = &strip;
    mButtonsKey = ButtonsKey(buttons);
    SInt32 id = 1;
    for (const Button& button : buttons) {
        auto* control = new CPImageButton(PString(button.image).Data(), PString::FromUTF8(button.toolTip).Data(),
                                          target, button.follows, button.command, window, &strip, id++, 0, 3, 50, 26,
                                          kKeepPlace);
        strip.AddButton(control, kCPToolbarLeft);
        mButtons.push_back(control);
    }
    mPeriod = new ZEBPeriodSegmentedControl(target, nullptr, window, &strip, id++, 0, 5, 250, 26, kKeepPlace);
    // The segments share the control's width rather than each taking its label's.
    Rect frame{};
    mPeriod->GetFrame(frame);
    mPeriod->SetFrame(CPMakeRect(frame.top, frame.left, frame.bottom, SInt16(frame.left + 250)), false);
    strip.AddSegmentedControl(mPeriod, kCPToolbarLeft);
    mPeriod->SetPeriodMonths(months);
    mPeriodText = AddPeriodText(strip, window, period, id++);
    mCurrency = new ZEBDevisesPopUpButton(currencies, target, nullptr, 9200, window, &strip, id++, 0, 3, 80, 26,
                                          kKeepPlace);
    strip.AddPopUpButton(mCurrency, kCPToolbarRight);
    mFit = new CPImageButton(PString("vtb_table_default_presentation.tiff").Data(),
                             PString("Ajuster les colonnes et les lignes").Data(), table, nullptr, 909, window, &strip,
                             id++, 0, 3, 50, 26, kKeepPlace);
    strip.AddButton(mFit, kCPToolbarRight);
}

CPMainWindowPeriodStaticText* ZEBPageStrip::AddPeriodText(CPViewToolbarView& strip, CPWindow* window,
                                                          const CPMonthPeriod& period, SInt32 id)
{
    const PString empty;
    auto* text = new CPMainWindowPeriodStaticText(period, nullptr, nullptr, 0, window, &strip, id, 0, 7, 1024, 26,
                                                  kKeepPlace, &empty);
    strip.AddStaticText(text, kCPToolbarFlexible);
    return text;
}

void ZEBPageStrip::ShowPeriod(SInt32 months)
{
    if (mPeriod)
        mPeriod->SetPeriodMonths(months);
    if (mPeriodText)
        mPeriodText->UpdateText();
    if (!mStrip)
        return;
    // The text takes the room between the period control and the right-hand items (so
    // these never give way to it), refitted to it at every new width.
    mStrip->LayoutItems();
}

std::string ZEBPageStrip::ButtonsKey(const std::vector<Button>& buttons)
{
    std::string key;
    for (const Button& button : buttons)
        key.append(button.image).append(1, '\0').append(button.toolTip).append(1, '\0')
            .append(std::to_string(button.command)).append(1, '\0');
    return key;
}

void ZEBPageStrip::Fill(ZEBMainWindowReportFrame& frame, ZEBReportStripStore& store, CPWindow* window,
                        CPCommandHandler* target, CPCommandHandler* table, const std::vector<Button>& buttons,
                        const CPMonthPeriod& period, SInt32 months, ZEBUserPreferences* currencies)
{
    if (mStrip || !frame.GetStrip())
        return;
    if (TakeKept(frame, store, target, table, buttons, period, months, currencies))
        return;
    Fill(*frame.GetStrip(), window, target, table, buttons, period, months, currencies);
}

bool ZEBPageStrip::TakeKept(ZEBMainWindowReportFrame& frame, ZEBReportStripStore& store, CPCommandHandler* target,
                            CPCommandHandler* table, const std::vector<Button>& buttons, const CPMonthPeriod& period,
                            SInt32 months, ZEBUserPreferences* currencies)
{
    if (frame.GetStrip()->CountItems() != 0)
        return false;
    const std::string key = ButtonsKey(buttons);
    std::optional<ZEBReportStripStore::Strip> kept = store.Take(ZEBReportStripStore::Kind::kPage, key);
    if (!kept || kept->buttons.size() != buttons.size())
        return false;
    mStrip = kept->view.get();
    frame.PlaceStrip(std::move(kept->view));
    mButtonsKey = key;
    mButtons = kept->buttons;
    mPeriod = kept->period;
    mPeriodText = kept->periodText;
    mCurrency = kept->currency;
    mFit = kept->fit;

    // Bound to this page, each item as a fresh one: the buttons enabled, off (and
    // momentary again), with their tool tips.
    for (size_t i = 0; i < mButtons.size(); ++i) {
        CPImageButton* button = mButtons[i];
        button->SetTarget(target);
        if (buttons[i].follows)
            buttons[i].follows->AttachListener(button);
        button->SetToolTip(PString::FromUTF8(buttons[i].toolTip).Data());
        button->SetEnabled(true);
        button->SetChecked(0);
        button->SetButtonType(kCPMomentaryButton);
    }
    ZEBReportStripStore::ShowShared(*kept, *mStrip, target, table, period, months, currencies);
    return true;
}

void ZEBPageStrip::Keep(ZEBMainWindowReportFrame& frame, ZEBReportStripStore& store)
{
    if (!mStrip || frame.GetStrip() != mStrip)
        return;
    ZEBReportStripStore::Strip strip;
    strip.kind = ZEBReportStripStore::Kind::kPage;
    strip.buttonsKey = mButtonsKey;
    strip.buttons = mButtons;
    strip.period = mPeriod;
    strip.periodText = mPeriodText;
    strip.currency = mCurrency;
    strip.fit = mFit;
    strip.view = frame.ReleaseStrip();
    mStrip = nullptr;
    mButtons.clear();
    mPeriod = nullptr;
    mPeriodText = nullptr;
    mCurrency = nullptr;
    mFit = nullptr;
    // A strip with items of its page's goes (deleted by the store).
    store.Keep(std::move(strip));
}
