#include <QString>
#include <QStringList>
#include <QVariant>
#include <gtest/gtest.h>

#include "cocoa/CocoaRevealFile.h"

namespace {

TEST(CocoaRevealFile, ShowItemsCallNamesTheFileByItsUri)
{
    const QDBusMessage message = CocoaShowItemsMessage(QStringLiteral("/tmp/Mes comptes/Compte é.zeb"));
    EXPECT_EQ(message.service(), QStringLiteral("org.freedesktop.FileManager1"));
    EXPECT_EQ(message.path(), QStringLiteral("/org/freedesktop/FileManager1"));
    EXPECT_EQ(message.interface(), QStringLiteral("org.freedesktop.FileManager1"));
    EXPECT_EQ(message.member(), QStringLiteral("ShowItems"));
    ASSERT_EQ(message.arguments().size(), 2);
    EXPECT_EQ(message.arguments()[0].toStringList(),
              QStringList{QStringLiteral("file:///tmp/Mes%20comptes/Compte%20%C3%A9.zeb")});
    EXPECT_EQ(message.arguments()[1].toString(), QString());
}

TEST(CocoaRevealFile, FileManagerFirstElseTheFolderOpens)
{
    QString opened;
    auto openFolder = [&](const QString& folder) {
        opened = folder;
        return true;
    };
    // The file manager answers: no folder is opened.
    EXPECT_TRUE(CocoaRevealFile(QStringLiteral("/tmp/a/b.zeb"), openFolder, [](const QString&) { return true; }));
    EXPECT_TRUE(opened.isEmpty());
    // No file manager on the bus: the file's folder.
    EXPECT_TRUE(CocoaRevealFile(QStringLiteral("/tmp/a/b.zeb"), openFolder, [](const QString&) { return false; }));
    EXPECT_EQ(opened, QStringLiteral("/tmp/a"));
    // Nothing to reveal.
    opened.clear();
    EXPECT_FALSE(CocoaRevealFile(QString(), openFolder, [](const QString&) { return true; }));
    EXPECT_TRUE(opened.isEmpty());
}

} // namespace
