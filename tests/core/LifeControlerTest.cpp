#include <vector>

#include <gtest/gtest.h>

#include "core/CPLifeControler.h"

namespace {

class Dependant : public CPLifeDependant {
public:
    Dependant(CPLifeControler* c, std::vector<int>* log, int id) : CPLifeDependant(c), mLog(log), mId(id) {}
    ~Dependant() override { mLog->push_back(mId); }
    Dependant* alsoDelete = nullptr;   // deleted from this one's destructor

private:
    std::vector<int>* mLog;
    int mId;

public:
    void Release()
    {
        delete alsoDelete;
        alsoDelete = nullptr;
    }
};

class ChainDependant : public Dependant {
public:
    using Dependant::Dependant;
    ~ChainDependant() override { Release(); }
};

TEST(LifeControler, DeletesTheRemainingDependantsInRegistrationOrder)
{
    std::vector<int> deleted;
    {
        CPLifeControler controler;
        auto* a = new Dependant(&controler, &deleted, 1);
        new Dependant(&controler, &deleted, 2);
        new Dependant(&controler, &deleted, 3);
        controler.AddDependant(a);   // once only
        EXPECT_EQ(controler.CountDependants(), 3u);
        delete a;                    // before its controller: leaves it
        EXPECT_EQ(controler.CountDependants(), 2u);
    }
    EXPECT_EQ(deleted, (std::vector<int>{1, 2, 3}));
}

TEST(LifeControler, DependantThatDeletesAnotherOnTheWayOut)
{
    std::vector<int> deleted;
    CPLifeControler controler;
    auto* first = new ChainDependant(&controler, &deleted, 1);
    auto* second = new Dependant(&controler, &deleted, 2);
    new Dependant(&controler, &deleted, 3);
    first->alsoDelete = second;
    controler.DeleteDependants();
    // 2 goes inside 1's destructor; each is deleted once.
    EXPECT_EQ(deleted, (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(controler.CountDependants(), 0u);
}

TEST(LifeControler, RemovedDependantIsNoLongerOwned)
{
    std::vector<int> deleted;
    Dependant* kept;
    {
        CPLifeControler controler;
        kept = new Dependant(&controler, &deleted, 1);
        controler.RemoveDependant(kept);
        EXPECT_EQ(kept->GetControler(), nullptr);
    }
    EXPECT_TRUE(deleted.empty());
    delete kept;   // its controller is gone; nothing to leave
    EXPECT_EQ(deleted, (std::vector<int>{1}));

    Dependant orphan(nullptr, &deleted, 2);
    EXPECT_EQ(orphan.GetControler(), nullptr);
}

} // namespace
