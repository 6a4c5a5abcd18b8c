// What a drag from another program gives the framework: local files as file items
// typed as the platform types them, else the text in Mac Roman with CR line ends.
#include <QMimeData>
#include <QUrl>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "cocoa/views/CocoaListViewController.h"
#include "tests/cocoa/support/QtTestApp.h"
#include "ui/CPDragSession.h"
#include "ui/CPDroppable.h"

namespace {

std::string FileOf(const CPDragSession& drag, UInt32 item, OSType& type)
{
    CPDroppable reader;
    OSType creator = 0;
    if (!reader.FindFileInDrag(const_cast<CPDragSession*>(&drag), item, creator, type))
        return {};
    const CPDragFlavor* flavor = drag.Find(item, kCPFileFlavor);
    CPFileSpec spec;
    if (!flavor || !CPFileSpecFromFileFlavor(flavor->bytes.data(), UInt32(flavor->bytes.size()), spec))
        return {};
    return StringWithFileSpec(spec);
}

TEST(CocoaListDrop, TextBecomesMacRomanLinesEndedByCR)
{
    QMimeData mime;
    mime.setText(QString::fromUtf8("05/03/2026\tCinéma\r\n06/03/2026\tCafé\n"));
    CPDragSession drag;
    CocoaDragSessionFromMime(mime, drag);
    ASSERT_EQ(drag.items.size(), 1u);
    const CPDragFlavor* text = drag.Find(1, kCPTextFlavor);
    ASSERT_NE(text, nullptr);
    const std::string bytes(text->bytes.begin(), text->bytes.end());
    EXPECT_EQ(bytes, "05/03/2026\tCin\x8E" "ma\r06/03/2026\tCaf\x8E\r");

    // A character Mac Roman lacks: no item, so the list refuses the drop.
    QMimeData foreign;
    foreign.setText(QString::fromUtf8("Taxi 出租车"));
    CPDragSession none;
    CocoaDragSessionFromMime(foreign, none);
    EXPECT_TRUE(none.items.empty());
}

TEST(CocoaListDrop, LocalFilesAreTypedAndOthersLeftOut)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "zeb-cocoa-drop";
    std::filesystem::create_directories(dir);
    for (const char* name : {"releve.QIF", "notes.txt", "facture.pdf", "compte.xmd"})
        std::ofstream(dir / name) << "x";
    QMimeData mime;
    QList<QUrl> urls;
    for (const char* name : {"releve.QIF", "notes.txt", "facture.pdf", "compte.xmd", "absent.qif"})
        urls << QUrl::fromLocalFile(QString::fromStdString((dir / name).string()));
    urls << QUrl("https://example.org/releve.qif");
    mime.setUrls(urls);
    CPDragSession drag;
    CocoaDragSessionFromMime(mime, drag);
    ASSERT_EQ(drag.items.size(), 4u);   // the missing file and the remote one are left out
    const struct {
        const char* name;
        OSType type;
    } expected[] = {{"releve.QIF", 'TEXT'}, {"notes.txt", 'TEXT'}, {"facture.pdf", 'PDF '}, {"compte.xmd", 'TEXT'}};
    for (UInt32 i = 0; i < 4; ++i) {
        OSType type = 0;
        EXPECT_EQ(FileOf(drag, i + 1, type), (dir / expected[i].name).string());
        EXPECT_EQ(type, expected[i].type) << expected[i].name;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
