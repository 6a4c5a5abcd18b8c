// Every item of every built-in dialog, through the Qt peers and through the recording
// peer of the headless tests side by side: what the program sets on an item (title,
// string value, value, enabled state, entries, rows, colour) reads back the same from
// both, and shows on the Qt widget. A Qt peer left at the base's empty answer where the
// recording peer answers fails here.
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "cocoa/dialogs/CocoaDialogItem.h"
#include "dialogs/CPDialog.h"
#include "tests/cocoa/support/QtTestApp.h"
#include "tests/dialogs/support/DescriptionFamilyCases.h"
#include "tests/dialogs/support/FakeDialogPeer.h"
#include "tests/support/DialogDescriptionRows.h"
#include "cocoa/CocoaPlatform.h"

namespace {

PString U(const char* utf8) { return PString::FromUTF8(utf8); }

std::string Text(CPDialogItemPeer& item, void (CPDialogItemPeer::*get)(PString&))
{
    PString text;
    (item.*get)(text);
    return text.ToUTF8();
}

// Both peers of one item, one operation at a time.
struct Pair {
    CPDialogItemPeer& qt;
    FakeDialogItemPeer& fake;
    QWidget* widget;
};

void CheckEnabled(const Pair& p)
{
    p.qt.setEnabled(false);
    p.fake.setEnabled(false);
    EXPECT_EQ(p.qt.isEnabled(), p.fake.isEnabled()) << "isEnabled after setEnabled(false)";
    if (p.widget) {
        EXPECT_FALSE(p.widget->isEnabled()) << "the widget greys";
    }
    p.qt.setEnabled(true);
    p.fake.setEnabled(true);
    EXPECT_EQ(p.qt.isEnabled(), p.fake.isEnabled()) << "isEnabled after setEnabled(true)";
}

void CheckControl(const Pair& p)
{
    p.qt.setTitle(U("Essai é"));
    p.fake.setTitle(U("Essai é"));
    EXPECT_EQ(Text(p.qt, &CPDialogItemPeer::title), Text(p.fake, &CPDialogItemPeer::title)) << "title";
    p.qt.setStringValue(U("Gratuit"));
    p.fake.setStringValue(U("Gratuit"));
    EXPECT_EQ(Text(p.qt, &CPDialogItemPeer::stringValue), Text(p.fake, &CPDialogItemPeer::stringValue))
        << "stringValue";
    if (auto* button = qobject_cast<QAbstractButton*>(p.widget)) {
        EXPECT_EQ(button->text().toStdString(), "Gratuit") << "the title shown";
    }
    if (p.qt.type() == kItemTypeCheckBox || p.qt.type() == kItemTypeRadioButton) {
        p.qt.setValue(true);
        p.fake.setValue(true);
        EXPECT_EQ(p.qt.getValue(), p.fake.getValue()) << "getValue";
        if (auto* button = qobject_cast<QAbstractButton*>(p.widget)) {
            EXPECT_TRUE(button->isChecked());
        }
    }
}

void CheckText(const Pair& p)
{
    p.qt.setStringValue(U("Société Générale"));
    p.fake.setStringValue(U("Société Générale"));
    EXPECT_EQ(Text(p.qt, &CPDialogItemPeer::stringValue), Text(p.fake, &CPDialogItemPeer::stringValue))
        << "stringValue";
    QString shown;
    if (auto* label = qobject_cast<QLabel*>(p.widget))
        shown = label->text();
    else if (auto* edit = qobject_cast<QLineEdit*>(p.widget))
        shown = edit->text();
    else if (auto* combo = qobject_cast<QComboBox*>(p.widget))
        shown = combo->currentText();
    if (p.widget) {
        EXPECT_EQ(shown.toStdString(), "Société Générale") << "the text shown by " << p.widget->metaObject()->className();
    }
}

void CheckEntries(const Pair& p)
{
    const SInt16 qtBefore = p.qt.numberOfItems(), fakeBefore = p.fake.numberOfItems();
    for (CPDialogItemPeer* peer : {&p.qt, static_cast<CPDialogItemPeer*>(&p.fake)}) {
        peer->insertItemAtIndex(peer->numberOfItems(), U("Dépense").Data());
        peer->insertItemAtIndex(peer->numberOfItems(), U("Recette").Data());
    }
    EXPECT_EQ(p.qt.numberOfItems() - qtBefore, p.fake.numberOfItems() - fakeBefore) << "numberOfItems";
    p.qt.selectItemAtIndex(SInt16(qtBefore + 1));
    p.fake.selectItemAtIndex(SInt16(fakeBefore + 1));
    EXPECT_EQ(p.qt.indexOfSelectedItem() - qtBefore, p.fake.indexOfSelectedItem() - fakeBefore)
        << "indexOfSelectedItem";
    PString qtTitle, fakeTitle;
    p.qt.itemTitle(SInt16(qtBefore + 1), qtTitle);
    p.fake.itemTitle(SInt16(fakeBefore + 1), fakeTitle);
    EXPECT_EQ(qtTitle.ToUTF8(), fakeTitle.ToUTF8()) << "itemTitle";
}

void CheckList(const Pair& p)
{
    CPDialogListRow row;
    row.text = U("Alimentation");
    p.qt.insertRow(p.qt.countRows(), row);
    p.fake.insertRow(p.fake.countRows(), row);
    EXPECT_EQ(p.qt.countRows(), p.fake.countRows()) << "countRows";
    CPDialogListRow qtRow, fakeRow;
    EXPECT_EQ(p.qt.getRow(p.qt.countRows() - 1, qtRow), p.fake.getRow(p.fake.countRows() - 1, fakeRow));
    EXPECT_EQ(qtRow.text.ToUTF8(), fakeRow.text.ToUTF8()) << "getRow";
}

} // namespace

TEST(CocoaDialogPeers, EveryItemOfEveryDialogAnswersAsTheRecordingPeer)
{
    std::set<int32_t> ids;
    for (const DirectoryRow& row : kDirectory)
        ids.insert(row.id);
    for (const DescriptionFamilyCases::DescriptionCase& c : DescriptionFamilyCases::kDescriptions)
        ids.insert(c.id);
    FakeDialogPlatform recording;
    std::set<SInt16> kindsSeen;
    for (int32_t id : ids) {
        SCOPED_TRACE(id);
        CPDialog qtDialog(id, nullptr, 1, 2);
        CPSetPlatform(&recording);
        std::unique_ptr<CPDialog> fakeDialog;
        try {
            fakeDialog = std::make_unique<CPDialog>(id, nullptr, 1, 2);
        } catch (...) {
        }
        CPSetPlatform(&TestCocoaPlatform());
        ASSERT_NE(fakeDialog, nullptr);
        FakeDialogPeer& fakePeer = FakeDialogPlatform::Peer(*fakeDialog);
        for (SInt16 index = 1; index <= qtDialog.GetItemCount(); ++index) {
            CPDialogItemPeer* qt = qtDialog.GetCocoaItem(index);
            FakeDialogItemPeer* fake = fakePeer.Item(index);
            if (!qt || !fake)
                continue;
            SCOPED_TRACE(index);
            ASSERT_EQ(qt->type(), fake->type());
            auto* item = dynamic_cast<CocoaDialogItem*>(qt);
            const Pair p{*qt, *fake, item ? item->view() : nullptr};
            kindsSeen.insert(qt->type());
            switch (qt->type()) {
            case kItemTypeDefaultButton:
            case kItemTypeCancelButton:
            case kItemTypeButton:
            case kItemTypeCheckBox:
            case kItemTypeRadioButton:
                CheckEnabled(p);
                CheckControl(p);
                break;
            case kItemTypeStaticText:
            case kItemTypeEditText:
            case kItemTypePasswordText:
                CheckEnabled(p);
                CheckText(p);
                break;
            case kItemTypeComboItem:
                CheckEnabled(p);
                CheckText(p);
                CheckEntries(p);
                break;
            case kItemTypePopUpItem:
                CheckEnabled(p);
                CheckEntries(p);
                break;
            case kItemTypeProgressBar:
                qt->setIntValue(3);
                fake->setIntValue(3);
                EXPECT_EQ(qt->intValue(), fake->intValue());
                break;
            case kItemTypeList:
                CheckEnabled(p);
                CheckList(p);
                break;
            case kItemTypeTabView:
                EXPECT_EQ(qt->countTabs(), fake->countTabs());
                for (SInt16 tab = 0; tab < qt->countTabs(); ++tab) {
                    PString qtLabel, fakeLabel;
                    qt->tabLabel(tab, qtLabel);
                    fake->tabLabel(tab, fakeLabel);
                    EXPECT_EQ(qtLabel.ToUTF8(), fakeLabel.ToUTF8()) << "tab " << tab;
                }
                break;
            case kItemTypeUserItem:
                CheckEnabled(p);
                break;
            case kItemTypeColorSelector: {
                CheckEnabled(p);
                const RGBColor blue{0x1000, 0x2000, 0xF000};
                qt->setColor(blue);
                fake->setColor(blue);
                EXPECT_EQ(qt->getColor().blue, fake->getColor().blue);
                EXPECT_EQ(qt->getColor().red, fake->getColor().red);
                break;
            }
            default:
                break;
            }
        }
    }
    // The walk reached every kind the program's dialogs are made of.
    for (SInt16 kind : {kItemTypeButton, kItemTypeCheckBox, kItemTypeRadioButton, kItemTypeStaticText,
                        kItemTypeEditText, kItemTypePopUpItem, kItemTypeComboItem, kItemTypeList,
                        kItemTypeTabView, kItemTypeUserItem})
        EXPECT_TRUE(kindsSeen.count(kind)) << "no item of type " << kind;
}
