#include <string>

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "core/CPFileOperations.h"
#include "core/CPFileStream.h"
#include "core/CPHandleStream.h"
#include "tests/core/TempFolder.h"
#include "tests/support/ScriptedServices.h"

namespace {

class FileStream : public ServicesTest {
protected:
    TempFolder dir;
};

SInt16 CodeOf(const std::function<void()>& body)
{
    try {
        body();
    } catch (const CPException& e) {
        return e.GetCode();
    }
    return 0;
}

} // namespace

TEST_F(FileStream, OpeningAMissingFileThrows11AndStaysClosed)
{
    CPFileStream stream(dir.Spec("missing"));
    EXPECT_EQ(kCPFileNotResolvedError, CodeOf([&] { stream.Open(kCPReadPermission); }));
    EXPECT_EQ(-1, stream.GetForkRef());
    std::filesystem::create_directory(dir.Path("folder"));
    CPFileStream folder(dir.Spec("folder"));
    EXPECT_EQ(kCPFileNotResolvedError, CodeOf([&] { folder.Open(kCPReadPermission); }));
    CPFileStream none;
    EXPECT_EQ(kCPFileNotResolvedError, CodeOf([&] { none.Open(kCPReadPermission); }));
    EXPECT_EQ(rfNumErr, CodeOf([&] { none.GetLength(); }));
}

TEST_F(FileStream, AShortReadThrowsEndOfFileWhereAHandleStreamReturnsWhatIsLeft)
{
    dir.Write("f", std::string(20, 'x'));
    CPFileStream file(dir.Spec("f"));
    file.Open(kCPReadPermission);
    file.SetPosition(-5, kCPFromEnd);
    EXPECT_EQ(15u, file.GetPosition());
    char buffer[10];
    UInt32 count = 10;
    EXPECT_EQ(eofErr, CodeOf([&] { file.Read(buffer, count); }));
    EXPECT_EQ(5u, count);
    EXPECT_EQ(20u, file.GetPosition());

    CPHandleStream memory;
    CPStreamWriteBytes(memory, std::string(20, 'x').data(), 20);
    memory.SetPosition(15, kCPFromStart);
    count = 10;
    EXPECT_EQ(5u, memory.Read(buffer, count));
    EXPECT_EQ(5u, count);
}

TEST_F(FileStream, WritesPositionsAndLengths)
{
    CPFileStream stream(dir.Spec("data"));
    stream.Create('ttxt', 'TEXT', false, false);
    EXPECT_TRUE(stream.Exists());
    EXPECT_EQ(-1, stream.GetForkRef());       // not opened by Create
    stream.Open(kCPReadWritePermission);
    EXPECT_GE(stream.GetForkRef(), 0);
    CPStreamWriteBytes(stream, "0123456789", 10);
    EXPECT_EQ(10u, stream.GetLength());
    stream.SetPosition(2, kCPFromStart);
    CPStreamWriteBytes(stream, "AB", 2);
    stream.SetPosition(1, kCPFromMark);
    EXPECT_EQ(5u, stream.GetPosition());
    EXPECT_EQ(posErr, CodeOf([&] { stream.SetPosition(-1, kCPFromStart); }));
    EXPECT_EQ(eofErr, CodeOf([&] { stream.SetPosition(11, kCPFromStart); }));
    EXPECT_EQ(10u, stream.GetPosition());      // left at the end
    stream.SetLength(4);
    EXPECT_EQ(4u, stream.GetPosition());       // the mark follows the end back
    stream.SetLength(6);
    EXPECT_EQ(6u, stream.GetLength());
    stream.Close();
    EXPECT_EQ(-1, stream.GetForkRef());
    EXPECT_EQ(std::string("01AB\0\0", 6), dir.Read("data"));

    stream.Open(kCPReadPermission);            // re-opened after closing
    UInt32 count = 1;
    EXPECT_NE(0, CodeOf([&] { stream.Write("z", count); }));
}

TEST_F(FileStream, CreateMakesTheResourceSideFileAndNeverReplacesUnasked)
{
    CPFileStream doc(dir.Spec("Compte"));
    doc.Create('Zeb3', 'CPT3', false, true);
    EXPECT_EQ(0u, std::filesystem::file_size(dir.Path("Compte")));
    EXPECT_EQ(EmptyResourceMap(), dir.Read("Compte.rsrc"));

    doc.Open(kCPWritePermission);
    CPStreamWriteBytes(doc, "keep", 4);
    doc.Close();
    EXPECT_EQ(dupFNErr, CodeOf([&] { doc.Create('Zeb3', 'CPT3', false, true); }));
    EXPECT_EQ("keep", dir.Read("Compte"));

    dir.Write("Compte.alias.rsrc", "refs");
    doc.Create('Zeb3', 'CPT3', true, false);            // replaced, side files and all
    EXPECT_EQ("", dir.Read("Compte"));
    EXPECT_FALSE(dir.Has("Compte.rsrc"));
    EXPECT_FALSE(dir.Has("Compte.alias.rsrc"));

    // Side files of a data file that is gone do not join a new document.
    dir.Write("Nouveau.alias.rsrc", "stale");
    CPFileStream fresh(dir.Spec("Nouveau"));
    fresh.Create('Zeb3', 'USR3', false, true);
    EXPECT_FALSE(dir.Has("Nouveau.alias.rsrc"));
    EXPECT_EQ('USR3', fresh.GetFileType());             // recognised by its content

    EXPECT_EQ(kCPFileNotResolvedError,
              CodeOf([&] { CPFileStream(dir.Spec("no/such/file")).Create('ttxt', 'TEXT', false, false); }));
    EXPECT_EQ(kCPNoParentFolderError, CodeOf([&] { CPFileStream().Create('ttxt', 'TEXT', false, false); }));
}

TEST_F(FileStream, RenameAndMoveCarryTheDocument)
{
    CPFileStream doc(dir.Spec("Compte"));
    doc.Create('Zeb3', 'CPT3', false, true);
    dir.Write("Compte.alias.rsrc", "refs");
    dir.Write("Other", "x");
    EXPECT_EQ(dupFNErr, CodeOf([&] { doc.Rename(P("Other")); }));
    EXPECT_EQ("x", dir.Read("Other"));
    EXPECT_EQ(bdNamErr, CodeOf([&] { doc.Rename(P("a/b")); }));

    doc.Rename(P("Compte (old)"));
    EXPECT_EQ(dir.Path("Compte"), StringWithFileSpec(doc.Spec()));   // unchanged
    EXPECT_TRUE(dir.Has("Compte (old)"));
    EXPECT_TRUE(dir.Has("Compte (old).rsrc"));
    EXPECT_EQ("refs", dir.Read("Compte (old).alias.rsrc"));
    EXPECT_FALSE(dir.Has("Compte.rsrc"));

    std::filesystem::create_directory(dir.Path("into"));
    CPFileStream moved(dir.Spec("Compte (old)"));
    moved.MoveTo(dir.Spec("into"));
    EXPECT_EQ(dir.Path("into/Compte (old)"), StringWithFileSpec(moved.Spec()));
    EXPECT_TRUE(dir.Has("into/Compte (old).rsrc"));
    EXPECT_EQ(kCPFileNotResolvedError, CodeOf([&] { moved.MoveTo(dir.Spec("nowhere")); }));

    EXPECT_TRUE(moved.Delete());
    EXPECT_FALSE(dir.Has("into/Compte (old).rsrc"));
    EXPECT_FALSE(moved.Delete());
}

TEST_F(FileStream, OneWriterAtATime)
{
    dir.Write("f", "x");
    CPFileStream writer(dir.Spec("f")), other(dir.Spec("f")), reader(dir.Spec("f"));
    EXPECT_FALSE(writer.IsBusy());
    writer.Open(kCPReadWritePermission);
    EXPECT_TRUE(other.IsBusy());
    EXPECT_EQ(permErr, CodeOf([&] { other.Open(kCPReadWritePermission); }));
    EXPECT_EQ(-1, other.GetForkRef());
    reader.Open(kCPReadPermission);                     // readers are let in
    writer.Close();
    EXPECT_FALSE(other.IsBusy());
    other.Open(kCPWritePermission);
    EXPECT_FALSE(CPFileStream(dir.Spec("missing")).IsBusy());
}

TEST_F(FileStream, TextAndXmlFilesAndNames)
{
    struct Case {
        const char* name;
        bool text;
        bool xml;
        const char* bare;
    } cases[] = {
        {"Releve.TXT", true, false, "Releve"},
        {"notes.txt", true, false, "notes"},
        {"export.Xml", false, true, "export"},
        {"a.b.c", false, false, "a.b"},
        {".profile", false, false, ""},
        {"plain", false, false, "plain"},
    };
    for (const Case& c : cases) {
        CPFileStream stream(dir.Spec(c.name));
        EXPECT_EQ(c.text, stream.IsTextFile()) << c.name;
        EXPECT_EQ(c.xml, stream.IsXMLFile()) << c.name;
        Str255 bare;
        EXPECT_EQ(c.bare, StringWithPString(stream.GetNameWithoutExtension(bare))) << c.name;
    }
    EXPECT_FALSE(CPFileStream(dir.Spec("x")).IsLocked());
}

TEST_F(FileStream, DestructionClosesAndAdoptedForksWork)
{
    dir.Write("f", "abc");
    int fd = ::open(dir.Path("f").c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    {
        CPFileStream adopted(dir.Spec(), P("f"), fd);
        char c[3];
        EXPECT_EQ(3u, CPStreamReadBytes(adopted, c, 3));
        EXPECT_EQ("abc", std::string(c, 3));
    }
    EXPECT_EQ(-1, ::fcntl(fd, F_GETFD));                // closed with the stream
    {
        CPFileStream writer(dir.Spec("f"));
        writer.Open(kCPReadWritePermission);
    }
    CPFileStream again(dir.Spec("f"));
    EXPECT_FALSE(again.IsBusy());                      // the lock went with the stream
}
