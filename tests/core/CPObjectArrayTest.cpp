#include <gtest/gtest.h>

#include <vector>

#include "core/collections/CPObjectArray.h"
#include "core/collections/CPObjectArray_T.h"

namespace {

struct Tracked {
    explicit Tracked(int v, int* alive = nullptr) : value(v), mAlive(alive)
    {
        if (mAlive)
            ++*mAlive;
    }
    ~Tracked()
    {
        if (mAlive)
            --*mAlive;
    }
    int value;
    int* mAlive;
};

using Objects = CPObjectArray_T<Tracked>;

} // namespace

TEST(CPObjectArray, NewPlacesAreNull)
{
    CPObjectArray a;
    Tracked t(1);
    a.AddObject(&t);
    a.SetCount(5);
    EXPECT_EQ(a.GetCount(), 5u);
    EXPECT_EQ(a.GetObjectAt(1), &t);
    for (UInt32 i = 2; i <= 5; ++i)
        EXPECT_EQ(a.GetObjectAt(i), nullptr);

    // Places freed by a smaller count are nulled again when the count grows back.
    a.SetObjectAt(5, &t);
    a.SetCount(2);
    a.SetCount(5);
    EXPECT_EQ(a.GetObjectAt(5), nullptr);
    EXPECT_THROW(a.GetObjectAt(6), CPException);
    EXPECT_THROW(a.SetObjectAt(0, &t), CPException);
}

TEST(CPObjectArray, AddFindRemove)
{
    Tracked x(1), y(2), z(3);
    Objects a;
    a.AddObject(nullptr);
    EXPECT_EQ(a.GetCount(), 0u);
    a.AddObject(&x);
    a.AddObject(&y);
    a.AddObject(&x);
    EXPECT_FALSE(a.AddObjectIfAbsent(&y));
    EXPECT_FALSE(a.AddObjectIfAbsent(nullptr));
    EXPECT_TRUE(a.AddObjectIfAbsent(&z));
    EXPECT_EQ(a.GetCount(), 4u);

    UInt32 index = 0;
    EXPECT_TRUE(a.FindObject(&z, &index));
    EXPECT_EQ(index, 4u);
    EXPECT_TRUE(a.RemoveObject(&x));  // the first of the two only
    EXPECT_EQ(a.GetObjectAt(1), &y);
    EXPECT_EQ(a.GetObjectAt(2), &x);
    EXPECT_FALSE(a.RemoveObject(nullptr));
    a.RemoveObjectAt(1);
    EXPECT_FALSE(a.FindObject(&y));
    EXPECT_THROW(a.RemoveObjectAt(9), CPException);

    auto valueIs = [](const void* key, Tracked* object, UInt32, void*) {
        return object->value == *static_cast<const int*>(key);
    };
    int key = 3;
    EXPECT_TRUE(a.FindObjectWith(&key, nullptr, valueIs, &index));
    EXPECT_EQ(index, 2u);
}

TEST(CPObjectArray, NeverOwnsItsObjects)
{
    int alive = 0;
    std::vector<Tracked*> objects;
    for (int i = 0; i < 3; ++i)
        objects.push_back(new Tracked(i, &alive));
    {
        auto* a = new Objects;
        for (Tracked* t : objects)
            a->AddObject(t);
        Objects copy(*a);
        a->RemoveAll();
        delete a;
        EXPECT_EQ(copy.GetObjectAt(3), objects[2]);
    }
    EXPECT_EQ(alive, 3);
    for (Tracked* t : objects)
        delete t;
    EXPECT_EQ(alive, 0);
}

// Visitors that remove objects (as listeners leaving a list do) are walked by index.
TEST(CPObjectArray, WalksSurviveRemovalsFromTheVisitor)
{
    Tracked a1(1), a2(2), a3(3), a4(4);
    CPObjectArray list;
    for (Tracked* t : {&a1, &a2, &a3, &a4})
        list.AddObject(t);
    struct Walk {
        CPObjectArray* list;
        std::vector<int> seen;
    } walk{&list, {}};
    auto removeSelf = [](void* object, UInt32, void* context, bool*) {
        auto* w = static_cast<Walk*>(context);
        w->seen.push_back(static_cast<Tracked*>(object)->value);
        w->list->RemoveObject(object);
    };
    EXPECT_TRUE(list.ForEachObject(&walk, removeSelf));
    // Each removal shifts the next object into the current place: every other one is seen.
    EXPECT_EQ(walk.seen, (std::vector<int>{1, 3}));
    EXPECT_EQ(list.GetCount(), 2u);

    auto removeAll = [](const void*, void*, UInt32, void* context) {
        static_cast<CPObjectArray*>(context)->RemoveAll();
        return false;
    };
    EXPECT_FALSE(list.FindObjectWith(nullptr, &list, removeAll));
    EXPECT_EQ(list.GetCount(), 0u);
}
