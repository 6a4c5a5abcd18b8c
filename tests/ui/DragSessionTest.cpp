// A drag from another program as the framework reads it: items and flavours of the
// session, and the file record whose whole path travels.
#include <gtest/gtest.h>

#include <string>

#include "core/streams/CPHandleStream.h"
#include "ui/CPDragSession.h"
#include "ui/CPDroppable.h"

namespace {

CPFileSpec Spec(const std::string& path)
{
    CPFileSpec spec;
    EXPECT_TRUE(StringToFileSpec(path, spec));
    return spec;
}

TEST(DragSession, TheDroppableReadsTheSessionsItemsAndFlavours)
{
    CPDragSession drag;
    drag.AddText({'a', '\t', 'b', '\r'});
    drag.AddFile(Spec("/home/alice/releve.qif"), 'TEXT', 'ttxt');
    CPDroppable target;
    EXPECT_EQ(target.CountDragItems(&drag), 2u);
    EXPECT_EQ(target.CountFlavors(&drag, 1), 1u);
    OSType type = 0;
    EXPECT_TRUE(target.GetFlavorType(&drag, 2, 1, type));
    EXPECT_EQ(type, kCPFileFlavor);
    EXPECT_FALSE(target.GetFlavorType(&drag, 3, 1, type));
    UInt32 size = 0;
    EXPECT_FALSE(target.GetFlavorSize(&drag, 1, kCPFileFlavor, size));
    CPHandleStream text;
    ASSERT_TRUE(target.ReadFlavorIntoStream(&drag, 1, kCPTextFlavor, text));
    EXPECT_EQ(text.GetLength(), 4u);
    OSType creator = 0;
    ASSERT_TRUE(target.FindFileInDrag(&drag, 2, creator, type));
    EXPECT_EQ(type, OSType('TEXT'));
    EXPECT_EQ(creator, OSType('ttxt'));
    // A room smaller than the flavour gets what fits.
    UInt8 head[3] = {};
    size = sizeof head;
    ASSERT_TRUE(target.GetFlavorData(&drag, 2, kCPFileFlavor, size, head));
    EXPECT_EQ(size, 3u);
    EXPECT_EQ(head[0], 'T');
    // No session, nothing.
    EXPECT_EQ(target.CountDragItems(nullptr), 0u);
}

TEST(DragSession, ALongPathIsNeverCut)
{
    const std::string longPath = "/home/alice/Documents/Banque/Relevés de compte/2026/Mars/releve-du-mois.qif";
    ASSERT_GT(longPath.size(), 65u);
    CPDragSession drag;
    drag.AddFile(Spec(longPath), 'TEXT', 0);
    const std::vector<UInt8>& record = drag.items[0][0].bytes;
    ASSERT_EQ(record.size(), kCPFileFlavorFullSize);
    CPFileSpec out;
    ASSERT_TRUE(CPFileSpecFromFileFlavor(record.data(), UInt32(record.size()), out));
    EXPECT_EQ(StringWithFileSpec(out), longPath);
    // The classic 80 bytes cannot hold it: refused rather than cut.
    EXPECT_FALSE(CPFileSpecFromFileFlavor(record.data(), kCPFileFlavorSize, out));
    CPDragSession shortDrag;
    shortDrag.AddFile(Spec("/tmp/a.qif"), 'TEXT', 0);
    ASSERT_TRUE(CPFileSpecFromFileFlavor(shortDrag.items[0][0].bytes.data(), kCPFileFlavorSize, out));
    EXPECT_EQ(StringWithFileSpec(out), "/tmp/a.qif");
    EXPECT_FALSE(CPFileSpecFromFileFlavor(record.data(), 20, out));
}

}  // namespace
