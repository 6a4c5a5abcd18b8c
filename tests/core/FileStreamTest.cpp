#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "core/files/CPFileOperations.h"
#include "core/files/CPFileStream.h"
#include "core/streams/CPHandleStream.h"
#include "tests/core/TempFolder.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/SeekThenWrite.h"
#include "tests/support/Unprivileged.h"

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
    EXPECT_EQ(fLckdErr, CodeOf([&] { other.Open(kCPReadWritePermission); }));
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

// Positioned writes against the same writes made by positioning the mark then writing:
// same bytes on disk, same errors, same counts.

namespace {

using SeekThenWriteStream = SeekThenWrite<CPFileStream>;

struct Outcome {
    SInt16 code = 0;
    UInt32 count = 0;
};

Outcome Put(CPFileStream& stream, UInt32 offset, const std::string& bytes)
{
    Outcome out;
    out.count = UInt32(bytes.size());
    out.code = CodeOf([&] { stream.WriteAt(offset, bytes.data(), out.count); });
    return out;
}

class FileStreamWriteAt : public ServicesTest {
protected:
    TempFolder dir;

    // The same steps on two copies of a file, one through each way of writing at an
    // offset; after every step both files hold the same bytes and the step gave the
    // same outcome.
    void Compare(UInt8 permission, const std::vector<std::function<Outcome(CPFileStream&)>>& steps)
    {
        dir.Write("new", "0123456789");
        dir.Write("old", "0123456789");
        CPFileStream fresh(dir.Spec("new"));
        SeekThenWriteStream reference(dir.Spec("old"));
        fresh.Open(permission);
        reference.Open(permission);
        for (size_t i = 0; i < steps.size(); ++i) {
            const Outcome a = steps[i](fresh);
            const Outcome b = steps[i](reference);
            EXPECT_EQ(b.code, a.code) << "step " << i;
            EXPECT_EQ(b.count, a.count) << "step " << i;
            EXPECT_EQ(dir.Read("old"), dir.Read("new")) << "step " << i;
        }
    }
};

} // namespace

TEST_F(FileStreamWriteAt, GivesTheBytesAndErrorsOfPositioningThenWriting)
{
    auto put = [](UInt32 offset, std::string bytes) {
        return [=](CPFileStream& s) { return Put(s, offset, bytes); };
    };
    auto step = [](std::function<void(CPFileStream&)> body) {
        return [=](CPFileStream& s) { return Outcome{CodeOf([&] { body(s); }), 0}; };
    };
    Compare(kCPReadWritePermission,
            {
                put(10, "AB"),                                        // at the end
                put(3, "xy"),                                         // inside
                put(11, "CDEF"),                                      // over the end
                put(16, "G"),                                         // one past the end
                put(40, "H"),                                         // far past the end
                put(0x80000000u, "I"),                                // beyond what a position holds
                put(15, ""),                                          // nothing, at the end
                step([](CPFileStream& s) { s.SetLength(4); }),
                put(6, "J"),                                          // past the cut end
                put(4, "KL"),                                         // at the cut end
                step([](CPFileStream& s) {
                    s.SetPosition(0, kCPFromEnd);
                    CPStreamWriteBytes(s, "MNOP", 4);                // the file grows at the mark
                }),
                put(9, "Q"),                                          // inside what grew
                put(11, "R"),                                         // past it
                step([](CPFileStream& s) { s.SetLength(20); }),      // grown by the stream
                put(20, "S"),
            });
}

TEST_F(FileStreamWriteAt, ReadOnlyAndClosedStreamsFailAsAWriteDoes)
{
    auto put = [](UInt32 offset, std::string bytes) {
        return [=](CPFileStream& s) { return Put(s, offset, bytes); };
    };
    Compare(kCPReadPermission, {put(2, "x"), put(10, "y"), put(11, "z")});
    CPFileStream readOnly(dir.Spec("new"));
    readOnly.Open(kCPReadPermission);
    EXPECT_NE(0, Put(readOnly, 2, "x").code);
    EXPECT_EQ(eofErr, Put(readOnly, 11, "x").code);
    EXPECT_EQ("0123456789", dir.Read("new"));

    CPFileStream closed(dir.Spec("new"));
    EXPECT_EQ(rfNumErr, Put(closed, 0, "x").code);
    closed.Open(kCPReadWritePermission);
    closed.Close();
    EXPECT_EQ(rfNumErr, Put(closed, 0, "x").code);
    EXPECT_EQ("0123456789", dir.Read("new"));
}

TEST_F(FileStreamWriteAt, LeavesTheMarkWhereItWas)
{
    dir.Write("f", "0123456789");
    CPFileStream stream(dir.Spec("f"));
    stream.Open(kCPReadWritePermission);
    stream.SetPosition(2, kCPFromStart);
    EXPECT_EQ(0, Put(stream, 10, "AB").code);
    EXPECT_EQ(0, Put(stream, 5, "xy").code);
    EXPECT_EQ(2u, stream.GetPosition());
    char read[4];
    EXPECT_EQ(4u, CPStreamReadBytes(stream, read, 4));
    EXPECT_EQ("234x", std::string(read, 4));
    // Past the end nothing is written and the mark goes to the end, as a positioning does.
    EXPECT_EQ(eofErr, Put(stream, 13, "C").code);
    EXPECT_EQ(12u, stream.GetPosition());
    EXPECT_EQ("01234xy789AB", dir.Read("f"));
}

// Without the write lock (an adopted descriptor) the stream does not know who else
// writes, so it asks the file's length every time.
TEST_F(FileStreamWriteAt, AnAdoptedDescriptorFollowsALengthChangedOutside)
{
    dir.Write("f", "0123456789");
    const int fd = ::open(dir.Path("f").c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    CPFileStream adopted(fd);
    EXPECT_EQ(0, Put(adopted, 8, "ab").code);
    ASSERT_EQ(0, ::truncate(dir.Path("f").c_str(), 5));
    EXPECT_EQ(eofErr, Put(adopted, 8, "c").code);
    EXPECT_EQ(0, Put(adopted, 5, "d").code);
    EXPECT_EQ("01234d", dir.Read("f"));
}

TEST_F(FileStreamWriteAt, AMemoryStreamPositionsThenWrites)
{
    CPHandleStream memory;
    CPStreamWriteBytes(memory, "0123456789", 10);
    UInt32 count = 2;
    memory.WriteAt(4, "ab", count);
    EXPECT_EQ(2u, count);
    EXPECT_EQ(6u, memory.GetPosition());
    count = 3;
    memory.WriteAt(10, "cde", count);
    EXPECT_EQ(13u, memory.GetLength());
    std::string bytes(13, '\0');
    memory.SetPosition(0, kCPFromStart);
    CPStreamReadBytes(memory, bytes.data(), 13);
    EXPECT_EQ("0123ab6789cde", bytes);
}

TEST_F(FileStream, EachFailureHasItsCodeAndASentenceNamingTheFile)
{
    const auto failure = [](const std::function<void()>& body) {
        try {
            body();
        } catch (const CPException& e) {
            return std::to_string(e.GetCode()) + " " + e.GetMessage().ToUTF8();
        }
        return std::string("no failure");
    };
    dir.Write("Courant.zebcompte", "x");
    dir.Write("secret.ofx", "x");
    ::chmod(dir.Path().c_str(), 0755);
    ::chmod(dir.Path("secret.ofx").c_str(), 0);
    CPFileStream writer(dir.Spec("Courant.zebcompte")), other(dir.Spec("Courant.zebcompte"));
    writer.Open(kCPReadWritePermission);
    const struct {
        const char* what;
        std::function<std::string()> failure;
        const char* expected;
    } cases[] = {
        {"missing", [&] { return failure([&] { CPFileStream(dir.Spec("absent.ofx")).Open(kCPReadPermission); }); },
         "11 Le fichier «\u00A0absent.ofx\u00A0» est introuvable\u00A0!"},
        {"no folder",
         [&] { return failure([&] { CPFileStream(dir.Spec("nulle part/Compte")).Create('ZEBM', 'ZEBC', false, false); }); },
         "11 Le dossier du fichier «\u00A0Compte\u00A0» est introuvable\u00A0!"},
        {"locked", [&] { return failure([&] { other.Open(kCPReadWritePermission); }); },
         "-45 Le fichier «\u00A0Courant.zebcompte\u00A0» est verrouillé, une autre application l'utilise\u00A0!"},
        {"exists", [&] { return failure([&] { CPFileStream(dir.Spec("Courant.zebcompte")).Create('ZEBM', 'ZEBC', false, false); }); },
         "-48 Le fichier «\u00A0Courant.zebcompte\u00A0» existe déjà\u00A0!"},
        {"permission",
         [&] { return RunUnprivileged([&] { return failure([&] { CPFileStream(dir.Spec("secret.ofx")).Open(kCPReadPermission); }); }); },
         "-54 Vous n'avez pas l'autorisation d'accéder au fichier «\u00A0secret.ofx\u00A0»\u00A0!"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.failure(), c.expected) << c.what;
    ::chmod(dir.Path("secret.ofx").c_str(), 0600);
}
