#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/CPHandle.h"

namespace {

std::string Bytes(Handle h) { return h ? std::string(*h, CPGetHandleSize(h)) : std::string(); }

// Checks that a test frees every handle it makes.
class CPHandleTest : public ::testing::Test {
protected:
    long live = CPLiveHandleCount();
    void TearDown() override { EXPECT_EQ(CPLiveHandleCount(), live); }
};

void ExpectMemoryException(const std::function<void()>& body, OSErr code)
{
    try {
        body();
        ADD_FAILURE() << "no exception";
    } catch (const CPException& e) {
        EXPECT_EQ(e.GetCode(), code);
        EXPECT_EQ(e.GetMessage(), CPGetIndString(258, 2));
    }
}

} // namespace

TEST_F(CPHandleTest, NullHandles)
{
    EXPECT_EQ(CPGetHandleSize(nullptr), 0u);
    EXPECT_EQ(CPSetHandleSize(nullptr, 10), nullptr);
    Handle none = nullptr;
    CPDisposeHandle(&none);
    EXPECT_EQ(none, nullptr);
    try {
        CPCopyHandle(nullptr);
        ADD_FAILURE() << "no exception";
    } catch (const CPException& e) {
        EXPECT_EQ(e.GetCode(), nilHandleErr);
    }
    EXPECT_THROW(CPAppendBytesToHandle(nullptr, "x", 1), CPException);
}

TEST_F(CPHandleTest, CreateResizeCopy)
{
    Handle empty = CPNewEmptyHandle();
    EXPECT_EQ(CPGetHandleSize(empty), 0u);
    EXPECT_NE(*empty, nullptr);

    Handle zeros = CPNewHandle(5);
    EXPECT_EQ(Bytes(zeros), std::string(5, '\0'));

    Handle h = CPNewHandleFromBytes("abcdef", 6);
    EXPECT_FALSE(HIsLocked(h));  // locked for the copy only
    EXPECT_EQ(Bytes(h), "abcdef");
    EXPECT_EQ(CPSetHandleSize(h, 3), h);
    EXPECT_EQ(Bytes(h), "abc");
    CPSetHandleSize(h, 5);
    EXPECT_EQ(Bytes(h), std::string("abc\0\0", 5));

    Handle copy = CPCopyHandle(h);
    (*copy)[0] = 'X';
    EXPECT_EQ(Bytes(h)[0], 'a');
    EXPECT_EQ(Bytes(copy)[0], 'X');

    CPAppendBytesToHandle(empty, "12", 2);
    CPAppendHandle(empty, empty);  // a handle appended to itself
    EXPECT_EQ(Bytes(empty), "1212");
    CPAppendBytesToHandle(empty, *empty + 1, 2);  // bytes from inside the handle
    EXPECT_EQ(Bytes(empty), "121221");

    for (Handle* p : {&empty, &zeros, &h, &copy}) {
        CPDisposeHandle(p);
        EXPECT_EQ(*p, nullptr);
    }
}

TEST_F(CPHandleTest, MemoryFailuresThrow)
{
    ExpectMemoryException([] { CPNewHandle(0xFFFFFFFFu); }, memFullErr);
    Handle h = CPNewHandle(4);
    ExpectMemoryException([&] { CPSetHandleSize(h, 0xFFFFFFFFu); }, memFullErr);
    // A locked block cannot move, so it cannot grow.
    HLock(h);
    ExpectMemoryException([&] { CPSetHandleSize(h, 4000); }, memFullErr);
    EXPECT_EQ(CPGetHandleSize(h), 4u);
    CPSetHandleSize(h, 2);  // shrinking needs no move
    EXPECT_EQ(CPGetHandleSize(h), 2u);
    HUnlock(h);
    EXPECT_THROW(CPStackPtr(0xFFFFFFFFu), CPException);
    EXPECT_THROW(CPStackHandle(0xFFFFFFFFu), CPException);
    CPDisposeHandle(&h);
}

TEST_F(CPHandleTest, AppendRestoresSourceState)
{
    for (bool sourceLocked : {false, true}) {
        for (bool fails : {false, true}) {
            Handle source = CPNewHandleFromBytes("xyz", 3);
            Handle destination = CPNewHandleFromBytes("ab", 2);
            if (sourceLocked)
                HLock(source);
            if (fails)
                HLock(destination);  // cannot grow
            if (fails)
                EXPECT_THROW(CPAppendHandle(destination, source), CPException);
            else
                EXPECT_EQ(Bytes(CPAppendHandle(destination, source)), "abxyz");
            EXPECT_EQ(HIsLocked(source), sourceLocked) << sourceLocked << fails;
            CPDisposeHandle(&source);
            CPDisposeHandle(&destination);
        }
    }
}

TEST_F(CPHandleTest, ScopedOwners)
{
    {
        CPStackPtr zeros(8);
        EXPECT_EQ(std::string(zeros.GetPtr(), 8), std::string(8, '\0'));
        CPStackPtr copy("hello", 5);
        EXPECT_EQ(std::string(copy.GetPtr(), 5), "hello");
        EXPECT_EQ(CPLiveHandleCount(), live + 2);
    }
    EXPECT_EQ(CPLiveHandleCount(), live);

    {
        CPStackHandle empty;
        CPStackHandle sized(3);
        CPStackHandle bytes("abc", 3);
        CPStackHandle none(nullptr);
        CPStackHandle taken(CPNewHandle(1));
        EXPECT_EQ(CPGetHandleSize(empty.GetHandle()), 0u);
        EXPECT_EQ(Bytes(bytes.GetHandle()), "abc");
        CPSetHandleSize(sized.GetHandle(), 100);  // callers may resize the owned handle
        EXPECT_EQ(none.GetHandle(), nullptr);
        EXPECT_EQ(CPLiveHandleCount(), live + 4);
    }
    EXPECT_EQ(CPLiveHandleCount(), live);

    // An exception on the way out frees the block too.
    try {
        CPStackHandle h(10);
        throw CPException(1);
    } catch (const CPException&) {
    }
}

TEST_F(CPHandleTest, HandleLockRestoresState)
{
    Handle h = CPNewHandleFromBytes("data", 4);
    {
        CPHandleLock lock(h);
        EXPECT_TRUE(HIsLocked(h));
        EXPECT_EQ(lock.Ptr(), *h);
        EXPECT_EQ(std::memcmp(lock.Ptr(), "data", 4), 0);
    }
    EXPECT_FALSE(HIsLocked(h));

    HLock(h);
    {
        CPHandleLock lock;
        lock.Lock(h);
        lock.Unlock();
        EXPECT_TRUE(HIsLocked(h));  // it was locked before
    }
    EXPECT_TRUE(HIsLocked(h));
    HUnlock(h);

    CPHandleLock none(nullptr);
    EXPECT_EQ(none.Ptr(), nullptr);
    none.Unlock();
    CPDisposeHandle(&h);
}

namespace {

class Counted : public CPRefCounted {
public:
    explicit Counted(bool& freed) : mFreed(freed) {}
    ~Counted() override { mFreed = true; }

private:
    bool& mFreed;
};

} // namespace

TEST_F(CPHandleTest, StackCFObjectReleases)
{
    bool freed = false;
    auto* object = new Counted(freed);
    {
        CPStackCFObject owner(object, true);
        EXPECT_EQ(object->GetRetainCount(), 2);
        EXPECT_EQ(owner.GetRetainCountAtStart(), 1);
    }
    EXPECT_FALSE(freed);
    EXPECT_EQ(object->GetRetainCount(), 1);
    {
        CPStackCFObject owner(object, false);  // takes over the caller's reference
    }
    EXPECT_TRUE(freed);

    CPStackCFObject none(static_cast<CPRefCounted*>(nullptr), false);
    EXPECT_EQ(none.Get(), nullptr);

    int releases = 0;
    static int* counter;
    counter = &releases;
    {
        CPStackCFObject other(&releases, false, nullptr, [](void*) { ++*counter; });
    }
    EXPECT_EQ(releases, 1);
}
