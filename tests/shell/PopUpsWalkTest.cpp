// The currency pop-ups of every page keep what they show and what their page shows in
// agreement, in the real application: on every page with a currency pop-up, each
// currency chosen as the user chooses it, then after another page and back, the pop-up's
// shown value names the currency the page's figures are in (the account's list: its
// converted column and the "(… €)" of its balances). A group converted to another
// currency opens its accounts list in it; the pop-up is drawn in its siblings' font; the
// currencies list is titled in French.
#include <iostream>

#include <QComboBox>
#include <QHeaderView>

#include "cocoa/controls/CocoaPopUpButtonController.h"
#include "modules/base/ZEBDevisesPopUpButton.h"
#include "modules/base/ZEBModule.h"
#include "modules/list/ZEBCompteListHeader.h"
#include "shell/ZEBMainWindowGroupeEcheancierDisplay.h"
#include "shell/ZEBMainWindowGroupeDevisesUpdateDisplay.h"
#include "tests/shell/PageWalkSupport.h"

using namespace pagewalk;

namespace {

// A currency pop-up the window shows, as the user sees it.
struct ShownPopUp {
    ZEBDevisesPopUpButton* control = nullptr;
    QPointer<QComboBox> combo;
};

class PopUps : public PageWalk {
protected:
    QStringList faults, checked;

    std::vector<ShownPopUp> CurrencyPopUps()
    {
        std::vector<ShownPopUp> out;
        for (QWidget* w : Main()->findChildren<QWidget*>()) {
            CocoaViewController* c = CocoaViewController::Of(w);
            auto* control = c ? dynamic_cast<ZEBDevisesPopUpButton*>(c->cp_pane()) : nullptr;
            auto* peer = control ? dynamic_cast<CocoaPopUpButtonController*>(control->GetNSPopUpButton()) : nullptr;
            if (peer && peer->comboBox() && peer->comboBox()->isVisible())
                out.push_back({control, peer->comboBox()});
        }
        return out;
    }
    // What the page shows, as text: every view's, list's and static text's of the window
    // and every pop-up's shown value (the tree's lines aside).
    QString Look()
    {
        QApplication::processEvents();
        QStringList texts;
        for (QWidget* w : Main()->findChildren<QWidget*>()) {
            CocoaViewController* c = CocoaViewController::Of(w);
            if (!c || !w->isVisible() || !c->cp_pane())
                continue;
            for (const std::string& t : PaneTexts(c->cp_pane(), w))
                if (!t.empty())
                    texts << QString::fromStdString(t);
            if (auto* popUp = dynamic_cast<CocoaPopUpButtonController*>(c); popUp && popUp->comboBox())
                texts << "[" + popUp->comboBox()->currentText() + "]";
        }
        return texts.join("\n");
    }
    // The first line where two looks differ.
    static QString Difference(const QString& a, const QString& b)
    {
        const QStringList x = a.split('\n'), y = b.split('\n');
        for (int i = 0; i < std::max(x.size(), y.size()); ++i)
            if (i >= x.size() || i >= y.size() || x[i] != y[i])
                return "\"" + (i < x.size() ? x[i] : QString("(nothing)")) + "\" against \"" +
                       (i < y.size() ? y[i] : QString("(nothing)")) + "\"";
        return QString();
    }
    // The user's choice of the item so named: the pop-up opened, the item clicked.
    void Choose(ShownPopUp& popUp, const QString& name)
    {
        const int index = popUp.combo->findText(name);
        ASSERT_GE(index, 0) << name.toStdString();
        popUp.combo->setFocus();
        popUp.combo->setCurrentIndex(index);
        emit popUp.combo->activated(index);
        QApplication::processEvents();
    }
};

} // namespace

TEST_F(PopUps, EveryCurrencyPopUpShowsTheCurrencyOfItsPageAfterAnotherPageAndBack)
{
    size_t compared = 0;
    RunApplication([&] {
        courant->SetCurrency('CHF ');
        // Each page's look with each currency chosen.
        std::vector<PageKey> pages;
        std::map<PageKey, std::map<QString, QString>> looks;
        for (const PageKey& key : Pages()) {
            if (!Show(key) || CurrencyPopUps().empty())
                continue;
            pages.push_back(key);
            const int count = CurrencyPopUps().front().combo->count();
            for (int item = 0; item < count; ++item) {
                ShownPopUp popUp = CurrencyPopUps().front();
                const QString name = popUp.combo->itemText(item);
                Choose(popUp, name);
                const QString shown = CurrencyPopUps().front().combo->currentText();
                if (shown != name)
                    faults << Name(key) + ": \"" + name + "\" chosen shows \"" + shown + "\"";
                looks[key][shown] = Look();
                // Its choice drawn in the pop-up's own font, its siblings'.
                if (auto* box = qobject_cast<CocoaPopUpButton*>(CurrencyPopUps().front().combo.data()))
                    if (box->labelFont() != box->font() || box->shownText() != shown)
                        faults << Name(key) + ": \"" + shown + "\" drawn as \"" + box->shownText() + "\" at " +
                                      QString::number(box->labelFont().pointSizeF()) + " points, not " +
                                      QString::number(box->font().pointSizeF());
                tour::Save(Main(), dir, "popup-" + Name(key) + "-" + QString::number(item));
            }
        }
        // Chosen on one page, then every other page and back: each shows what it shows
        // with the currency its pop-up names.
        for (const PageKey& key : pages)
            for (int item = 0; item < int(looks[key].size()); ++item) {
                if (!Show(key) || CurrencyPopUps().empty())
                    break;
                ShownPopUp popUp = CurrencyPopUps().front();
                if (item >= popUp.combo->count())
                    break;
                Choose(popUp, popUp.combo->itemText(item));
                std::vector<PageKey> tour;
                for (const PageKey& other : pages)
                    if (!(other == key))
                        tour.push_back(other);
                tour.push_back(key);
                for (const PageKey& next : tour) {
                    if (!Show(next) || CurrencyPopUps().empty())
                        continue;
                    const QString shown = CurrencyPopUps().front().combo->currentText();
                    const auto known = looks[next].find(shown);
                    ++compared;
                    if (known == looks[next].end())
                        faults << Name(next) + " shows \"" + shown + "\", which it does not offer";
                    else if (const QString now = Look(); now != known->second)
                        faults << Name(key) + " on item " + QString::number(item) + ", then " + Name(next) +
                                      ": its pop-up says \"" + shown + "\", the page " + Difference(now, known->second);
                }
            }
    });
    EXPECT_GT(compared, 300u);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults\n" << faults.mid(0, 30).join("\n").toStdString();
}

// A group converted into another of its currencies opens its accounts list in it: the
// pop-up names it and the figures are in it.
TEST_F(PopUps, AGroupConvertedToFrancsOpensItsAccountsListInFrancs)
{
    RunApplication([&] {
        ASSERT_TRUE(Show({kZEBGroupDocument, kZEBGroupAccountsPage}));
        const QString euros = Look();
        ASSERT_TRUE(application->Group()->SaveGroupCopyInCurrency('CHF ', true));
        QApplication::processEvents();
        ASSERT_TRUE(Show({kZEBGroupDocument, kZEBGroupAccountsPage}));
        tour::Save(Main(), dir, "converted-group");
        std::vector<ShownPopUp> popUps = CurrencyPopUps();
        ASSERT_EQ(popUps.size(), 1u);
        std::cerr << Look().toStdString() << std::endl;
        EXPECT_EQ(popUps.front().combo->currentText().toStdString(), "Franc suisse");
    });
}

// The currencies list is titled in French.
TEST_F(PopUps, TheCurrenciesListIsTitledInFrench)
{
    RunApplication([&] {
        ASSERT_TRUE(Show({kZEBGroupDocument, kZEBCurrenciesListPage}));
        std::vector<ShownList> lists = Lists();
        ASSERT_EQ(lists.size(), 1u);
        QStringList titles;
        QAbstractItemModel* model = lists.front().table->model();
        for (int section = 0; section < model->columnCount(); ++section)
            titles << model->headerData(section, Qt::Horizontal).toString();
        tour::Save(Main(), dir, "currencies-list");
        EXPECT_EQ(titles.join("|").toStdString(), "Tri|Nom|Taux|Base|Monnaie|Symbole");
    });
}
