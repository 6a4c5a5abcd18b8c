// The currency pop-ups (9200) of the account's list and statements pages follow the
// group's currencies while the page shows: a currency added, renamed in full or in its
// code, then removed, the one chosen kept, and once it is gone the reference currency.
#include <functional>
#include <memory>
#include <string>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include "cocoa/controls/CocoaPopUpButtonController.h"
#include "group/ZEBUserDevisesSet.h"
#include "modules/list/ZEBCompteList.h"
#include "records/Devise.h"
#include "shell/ZEBMainWindowCompteListDisplay.h"
#include "shell/ZEBMainWindowCompteRelevesDisplay.h"
#include "tests/shell/ShellTestSupport.h"
#include "ui/controls/CPPopUpButton.h"

namespace {

struct Shown {
    QStringList items;
    QString current;
    DeviseCode currency;
    bool operator==(const Shown& o) const
    {
        return items == o.items && current == o.current && currency == o.currency;
    }
};

std::ostream& operator<<(std::ostream& out, const Shown& s)
{
    return out << s.items.join("|").toStdString() << " [" << s.current.toStdString() << "] "
               << PString::FromCode(s.currency).ToUTF8();
}

class CurrencyPopUps : public ShellTest {
protected:
    void SetUp() override
    {
        ZEBMainWindowCompteListDisplay::Register();
        ZEBMainWindowCompteRelevesDisplay::Register();
    }
    void TearDown() override
    {
        ZEBMainWindowCompteRelevesDisplay::Unregister();
        ZEBPageFactory::Unregister(kZEBAccountKind, kZEBAccountListPage);
        ShellTest::TearDown();
    }
    void OpenAccount()
    {
        Start();
        MakeGroup("Famille.zebgroupe", {"Courant.zebcompte"});
        ASSERT_TRUE(app->OpenDocument(Spec("Courant.zebcompte")));
        Window()->GetWindow()->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(NativeOf(Window())));
    }
    static Devise Currency(const char* name)
    {
        Devise d;
        Devise::Init(d);
        d.taux = 0.5;
        d.base = 1;
        PString::FromUTF8(name).CopyTo(d.monnaie);
        PString::FromUTF8("$").CopyTo(d.symbol);
        return d;
    }
    // The group's currencies change under the page; what the user sees after each step.
    void RunScenario(const std::string& page, const std::function<CPPopUpButton*()>& control,
                     const std::function<DeviseCode()>& currency)
    {
        auto look = [&] {
            auto* peer = dynamic_cast<CocoaPopUpButtonController*>(control()->GetNSPopUpButton());
            QComboBox* combo = peer ? peer->comboBox() : nullptr;
            Shown shown{{}, {}, currency()};
            if (combo) {
                for (int i = 0; i < combo->count(); ++i)
                    shown.items << combo->itemText(i);
                shown.current = combo->currentText();
            }
            return shown;
        };
        ZEBUserDevisesSet* set = app->Group()->GetDevises();
        const DeviseCode euro = 'EUR ';
        EXPECT_EQ(look(), (Shown{{"Euro"}, "Euro", euro}));

        const ResID id = set->UniqueID();
        PString code = PString::FromUTF8("USD");
        set->AddRecord(id, code, Currency("Dollar US"), nullptr);
        EXPECT_EQ(look(), (Shown{{"Euro", "Dollar US"}, "Euro", euro})) << "added";

        // The user chooses it with the keyboard.
        auto* peer = dynamic_cast<CocoaPopUpButtonController*>(control()->GetNSPopUpButton());
        ASSERT_NE(peer, nullptr);
        peer->comboBox()->setFocus();
        QTest::keyClick(peer->comboBox(), Qt::Key_Down);
        EXPECT_EQ(look(), (Shown{{"Euro", "Dollar US"}, "Dollar US", 'USD '})) << "chosen";
        NativeOf(Window())->grab().save(QString::fromStdString("/tmp/zeb_currency_" + page + "_chosen.png"));

        set->WriteRecord(id, Currency("Dollar américain"));
        EXPECT_EQ(look(), (Shown{{"Euro", "Dollar américain"}, "Dollar américain", 'USD '})) << "renamed";

        Str255 newCode = {};
        PString::FromUTF8("USN").CopyTo(newCode);
        set->Rename(id, newCode);
        EXPECT_EQ(look(), (Shown{{"Euro", "Dollar américain"}, "Dollar américain", 'USN '})) << "code renamed";

        set->Remove(id);
        EXPECT_EQ(look(), (Shown{{"Euro"}, "Euro", euro})) << "removed";
        NativeOf(Window())->grab().save(QString::fromStdString("/tmp/zeb_currency_" + page + "_removed.png"));
    }
};

} // namespace

TEST_F(CurrencyPopUps, TheListPageFollowsTheGroupsCurrencies)
{
    OpenAccount();
    auto* page = dynamic_cast<ZEBMainWindowCompteListDisplay*>(Window()->GetCurrentDisplay());
    ASSERT_NE(page, nullptr);
    RunScenario("list", [page] { return page->GetCurrencyControl(); },
                [page] { return page->GetList()->GetCurrency(); });
    EXPECT_EQ(page->GetList()->GetListPrefs()->devise, DeviseCode(0)) << "no choice left";
}

TEST_F(CurrencyPopUps, TheStatementsPageFollowsTheGroupsCurrencies)
{
    OpenAccount();
    Window()->ShowPage(kZEBAccountRelevesPage);
    auto* page = dynamic_cast<ZEBMainWindowCompteRelevesDisplay*>(Window()->GetCurrentDisplay());
    ASSERT_NE(page, nullptr);
    RunScenario("statements", [page] { return page->GetCurrencyControl(); }, [page] { return page->GetCurrency(); });
}

// A pop-up's list shows its longest item whole, however narrow the box: "Modifier
// Alimentation..." in a category pop-up of a dialog.
TEST_F(CurrencyPopUps, APopUpsListShowsItsLongestItemWhole)
{
    // A style whose list is as wide as the box unless told otherwise (as many desktops').
    std::unique_ptr<QStyle> style(QStyleFactory::create("Windows"));
    ASSERT_NE(style, nullptr);
    CocoaPopUpButton box;
    box.setStyle(style.get());
    const QString longest = QString::fromUtf8("Modifier Alimentation et restauration...");
    box.addItems({"Alimentation", "Logement", longest});
    box.resize(120, 26);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    box.showPopup();
    QApplication::processEvents();
    QAbstractItemView* list = box.view();
    const QRect item = list->visualRect(list->model()->index(2, 0));
    EXPECT_GE(list->viewport()->width(), list->fontMetrics().horizontalAdvance(longest) + 6)
        << "list " << list->viewport()->width() << ", item " << item.width();
    box.grab().save("/tmp/zeb_popup_box.png");
    list->window()->grab().save("/tmp/zeb_popup_list.png");
    box.hidePopup();
}
