// Positioned writes of the file stream against the same writes made by positioning the
// mark then writing: same bytes on disk, same errors, same counts.

#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "core/CPFileStream.h"
#include "core/CPHandleStream.h"
#include "tests/core/TempFolder.h"
#include "tests/support/ScriptedServices.h"

namespace {

// Writes at an offset the way every stream can: SetPosition, then Write.
class SeekThenWriteStream : public CPFileStream {
public:
    using CPFileStream::CPFileStream;
    UInt32 WriteAt(UInt32 offset, const void* source, UInt32& count) override
    {
        return CPStream::WriteAt(offset, source, count);
    }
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
