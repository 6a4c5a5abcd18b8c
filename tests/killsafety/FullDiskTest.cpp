// A program whose disk fills up at each of its file-system calls in turn while its user
// enters, changes, splits and deletes operations through the operations list, stores a
// budget item's year, then closes the account and the group (FullDiskChild.cpp): every
// message names the full disk; what the list showed done is what the account holds once
// restarted with room, without a word, and so is the budget; every change shown done is
// there, and a refused change is whole or absent.
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>

#include "account/ZEB3Compte.h"
#include "account/ZEBContainer.h"
#include "group/ZEBUserAccounts.h"
#include "group/ZEBUserPostesSet.h"
#include "group/ZEBUserPreferences.h"
#include "group/ZEBUserTotaux.h"
#include "shell/AccountsContainer.h"
#include "tests/core/TempFolder.h"
#include "tests/killsafety/KillSpawn.h"
#include "tests/support/ScriptedServices.h"

namespace {

// The restarted program's user: any question or alert is kept.
class Witness : public ScriptedServices {
public:
    std::vector<std::string> said;
    bool Ask(CPAlertKind, const PString& message, const PString&, const PString&) override
    {
        said.push_back(message.ToUTF8());
        return false;
    }
    void Alert(CPAlertKind, const PString& message) override { said.push_back(message.ToUTF8()); }
};

struct Shown {
    double amount = 0;
    int parts = 0;
    bool operator==(const Shown& o) const { return std::fabs(amount - o.amount) < 0.005 && parts == o.parts; }
};
using Book = std::map<std::string, Shown>;

std::string Describe(const Book& book)
{
    std::ostringstream out;
    for (const auto& [label, shown] : book)
        out << label << " " << shown.amount << " (" << shown.parts << ") ";
    return out.str();
}

struct ChildRun {
    std::string out;
    int code = -1;
};

pid_t Start(const std::string& group, long fullAt, int& readEnd)
{
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    const pid_t pid = SpawnFullDiskChild({ZEB_FULL_DISK_CHILD, group}, fullAt, fds[1], fds[0]);
    ::close(fds[1]);
    readEnd = fds[0];
    return pid;
}

ChildRun Finish(pid_t pid, int readEnd)
{
    ChildRun run;
    char buffer[4096];
    for (ssize_t n; (n = ::read(readEnd, buffer, sizeof buffer)) > 0;)
        run.out.append(buffer, size_t(n));
    ::close(readEnd);
    run.code = WaitKillChild(pid).code;
    return run;
}

// What the child's output says: its user's view at the end, the changes shown done,
// those refused, the alerts.
struct Told {
    Book shown;
    std::vector<std::string> alerts;
    std::vector<std::string> questions;
    std::map<std::string, double> added;           // new operations shown, their amounts
    std::map<std::string, double> refusedAdds;     // asked, never shown
    bool changed = false, changeRefused = false;   // "Essai B" to -99.50
    int parts = 0;                                 // sub-operations of "Essai C" shown
    bool partRefused = false;
    bool deleted = false, deleteRefused = false;
    bool budgetStored = false;
    std::vector<double> budget;                    // the months as the child holds them
};

Told Read(const std::string& out)
{
    Told told;
    std::istringstream lines(out);
    std::string pending;
    for (std::string line; std::getline(lines, line);) {
        if (line.size() < 2)
            continue;
        const char mark = line[0];
        const std::string rest = line.substr(2);
        if (mark == 'E') {
            told.alerts.push_back(rest);
        } else if (mark == 'Q') {
            told.questions.push_back(rest);
        } else if (mark == 'G') {
            told.budget.push_back(std::stod(rest));
        } else if (mark == 'L') {
            const size_t a = rest.find('|'), b = rest.rfind('|');
            told.shown[rest.substr(0, a)] = {std::stod(rest.substr(a + 1, b - a - 1)), std::stoi(rest.substr(b + 1))};
        } else if (mark == '?') {
            pending = rest;
            if (rest[0] == 'A') {
                const size_t space = rest.rfind(' ');
                told.refusedAdds[rest.substr(2, space - 2)] = std::stod(rest.substr(space + 1));
            } else if (rest[0] == 'M') {
                told.changeRefused = true;
            } else if (rest[0] == 'S') {
                told.partRefused = true;
            } else if (rest[0] == 'D') {
                told.deleteRefused = true;
            }
        } else if (mark == '!') {
            if (rest[0] == 'A') {
                const std::string label = rest.substr(2);
                told.added[label] = told.refusedAdds[label];
                told.refusedAdds.erase(label);
            } else if (rest[0] == 'M') {
                told.changed = true;
                told.changeRefused = false;
            } else if (rest[0] == 'S') {
                told.parts = std::stoi(rest.substr(rest.rfind(' ') + 1));
                told.partRefused = false;
            } else if (rest[0] == 'T') {
                told.parts = 2;
                told.partRefused = false;
            } else if (rest[0] == 'D') {
                told.deleted = true;
                told.deleteRefused = false;
            } else if (rest[0] == 'B') {
                told.budgetStored = true;
            }
        }
    }
    return told;
}

} // namespace

class FullDiskTest : public ServicesTest {
protected:
    TempFolder folder;
    std::map<std::string, std::string> saved;

    std::string Dir(int k) { return "disk" + std::to_string(k); }

    void MakeBase()
    {
        std::filesystem::create_directories(folder.Path("base"));
        AccountsContainer container;
        ZEBContainer::SetCurrent(&container);
        ASSERT_TRUE(container.OpenGroupFile(folder.Spec("base/Famille"), false));
        ZEBCompte* account = nullptr;
        ASSERT_TRUE(container.CreateAccountFile(folder.Spec("base/Courant.zebcompte"), false, false, account));
        for (const auto& [label, amount] : {std::pair{"Loyer", -500.0}, std::pair{"Salaire", 1000.0}}) {
            Operation op;
            Operation::Init(op);
            PString::FromUTF8(label).CopyTo(op.libelle);
            op.montant = amount;
            op.date = CPMakeDate(1, 5, 2025);
            UInt32 id = 0;
            account->AddOperation(op, id);
        }
        container.CloseAccount(account);
        container.Group()->GetAccounts().AddAccount(folder.Spec("base/Courant.zebcompte"), 0);
        ZEBUserPreferences& group = *container.Group();
        Str255 name = {};
        PString::FromUTF8("Vacances").CopyTo(name);
        group.GetPostes()->AddWithItems(group.GetPostes()->UniqueID(), name, Poste(), CPArray_T<BudgetItem>(), nullptr);
        for (SInt16 m = 1; m <= 12; ++m)
            group.GetTotaux()->SetBudgetAmount(group.GetPostes()->IdAt(1), m, 2024, -100.0);
        container.CloseGroup();
        ZEBContainer::SetCurrent(nullptr);
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path("base")))
            saved[entry.path().filename().string()] = folder.Read("base/" + entry.path().filename().string());
    }
    std::string Restore(int k)
    {
        std::filesystem::remove_all(folder.Path(Dir(k)));
        for (const auto& [name, bytes] : saved)
            folder.Write(Dir(k) + "/" + name, bytes);
        return folder.Path(Dir(k) + "/Famille");
    }
    // The account as the program restarted with room finds it; what it said on the way.
    Book Restart(int k, std::vector<std::string>& said, double& total, double& sum, size_t& count,
                 std::vector<double>& budget)
    {
        Book book;
        Witness witness;
        {
            AccountsContainer container;
            ZEBContainer::SetCurrent(&container);
            if (container.OpenGroupFile(CPFileSpecFromString(folder.Path(Dir(k) + "/Famille")), false)) {
                ZEBUserPreferences& group = *container.Group();
                for (SInt16 m = 1; m <= 12; ++m)
                    budget.push_back(group.GetTotaux()->GetBudgetAmount(group.GetPostes()->IdAt(1), m, 2024));
                if (auto* account = dynamic_cast<ZEBCompte*>(container.Group()->GetAccounts().OpenAccount(1))) {
                    Operation op;
                    UInt32 id = 0;
                    sum = 0;
                    for (bool more = account->FirstOperation(op, id); more; more = account->NextOperation(op, id)) {
                        int parts = 0;
                        double partsSum = 0;
                        SousOperation sop;
                        UInt32 sid = 0;
                        for (bool part = account->FirstSousOperationOf(op, sop, sid); part;
                             part = account->NextSousOperationOf(op, sop, sid)) {
                            ++parts;
                            partsSum += sop.montant;
                        }
                        EXPECT_EQ(parts, op.sousOpsNbr);
                        EXPECT_NEAR(partsSum, op.montantSousOp, 0.005);
                        book[PString(op.libelle).ToUTF8()] = {op.montant, parts};
                        sum += op.montant;
                    }
                    total = account->GetTotal().Total();
                    count = account->CountOperations();
                } else {
                    said.push_back("(the account did not open)");
                }
            } else {
                said.push_back("(the group did not open)");
            }
            container.CloseAllAccounts();
            container.CloseGroup();
            ZEBContainer::SetCurrent(nullptr);
        }
        said.insert(said.end(), witness.said.begin(), witness.said.end());
        return book;
    }
};

TEST_F(FullDiskTest, AFullDiskRefusesOnlyTheChangeItMeetsAndSaysSo)
{
    MakeBase();
    // With room: every change goes through; its calls are the points where the disk fills.
    int readEnd = -1;
    const pid_t first = Start(Restore(0), 0, readEnd);
    const ChildRun alone = Finish(first, readEnd);
    ASSERT_EQ(alone.code, 0) << alone.out;
    const Told done = Read(alone.out);
    ASSERT_TRUE(done.alerts.empty()) << done.alerts.front();
    ASSERT_EQ(done.added.size(), 9u) << alone.out;
    ASSERT_TRUE(done.changed && done.deleted) << alone.out;
    const size_t at = alone.out.rfind("calls ");
    ASSERT_NE(at, std::string::npos);
    const long calls = std::stol(alone.out.substr(at + 6));
    ASSERT_GT(calls, 20);

    constexpr int kParallel = 4;
    long refusals = 0, lost = 0, partial = 0, wrongWords = 0;
    for (long from = 1; from <= calls; from += kParallel) {
        pid_t pids[kParallel] = {};
        int ends[kParallel] = {};
        for (int k = 0; k < kParallel && from + k <= calls; ++k)
            pids[k] = Start(Restore(k), from + k, ends[k]);
        for (int k = 0; k < kParallel && from + k <= calls; ++k) {
            const long fullAt = from + k;
            const std::string trace = "disk full at call " + std::to_string(fullAt);
            const ChildRun run = Finish(pids[k], ends[k]);
            ASSERT_EQ(run.code, 0) << trace << "\n" << run.out;
            const Told told = Read(run.out);
            refusals += told.alerts.empty() ? 0 : 1;
            // Every message names the full disk; no question but the deletion's.
            for (const std::string& alert : told.alerts)
                if (alert.find("Le disque est plein") == std::string::npos) {
                    ADD_FAILURE() << trace << ": " << alert;
                    ++wrongWords;
                }
            for (const std::string& question : told.questions)
                EXPECT_NE(question.find("suppression"), std::string::npos) << trace << ": " << question;

            // The user's view: every change shown done, a refused one whole or absent.
            const Book& view = told.shown;
            auto has = [&](const std::string& label) { return view.count(label) != 0; };
            for (const auto& [label, amount] : told.added) {
                if (label == "Essai C" && told.deleted)
                    continue;
                if (!has(label)) {
                    ADD_FAILURE() << trace << ": " << label << " was shown added and is gone";
                    ++lost;
                } else if (label != "Essai B") {
                    EXPECT_NEAR(view.at(label).amount, amount, 0.005) << trace << ": " << label;
                }
            }
            for (const auto& [label, amount] : told.refusedAdds)
                if (has(label)) {
                    EXPECT_NEAR(view.at(label).amount, amount, 0.005) << trace << ": " << label;
                    EXPECT_EQ(view.at(label).parts, 0) << trace << ": " << label;
                }
            if (has("Essai B")) {
                const double b = view.at("Essai B").amount;
                if (told.changed)
                    EXPECT_NEAR(b, -99.5, 0.005) << trace << ": the change shown done is lost";
                else
                    EXPECT_TRUE(std::fabs(b + 11.25) < 0.005 || (told.changeRefused && std::fabs(b + 99.5) < 0.005))
                        << trace << ": Essai B at " << b;
            }
            if (told.deleted) {
                EXPECT_FALSE(has("Essai C")) << trace << ": the deletion shown done is undone";
            } else if (has("Essai C")) {
                const int parts = view.at("Essai C").parts;
                const bool whole = parts == told.parts || (told.partRefused && parts == told.parts + 1);
                EXPECT_TRUE(whole) << trace << ": Essai C with " << parts << " parts, " << told.parts << " shown";
                partial += whole ? 0 : 1;
            } else if (told.added.count("Essai C")) {
                EXPECT_TRUE(told.deleteRefused) << trace << ": Essai C gone without a deletion";
            }
            for (const char* kept : {"Loyer", "Salaire"})
                if (!has(kept)) {
                    ADD_FAILURE() << trace << ": " << kept << " is gone";
                    ++lost;
                }

            // Restarted with room: the account as the list showed it, without a word.
            std::vector<std::string> said;
            double total = 0, sum = 0;
            size_t count = 0;
            std::vector<double> budget;
            const Book found = Restart(k, said, total, sum, count, budget);
            // The budget as the program held it, whole: the year stored, or as it was.
            EXPECT_EQ(budget, told.budget) << trace;
            ASSERT_EQ(budget.size(), 12u) << trace;
            const double year = told.budgetStored ? -250 : budget.front();
            EXPECT_TRUE(year == -250 || year == -100) << trace << ": " << year;
            for (double month : budget)
                EXPECT_EQ(month, year) << trace << ": the year's store is cut";
            EXPECT_TRUE(said.empty()) << trace << ": " << said.front();
            EXPECT_EQ(found, view) << trace << "\n  restarted: " << Describe(found) << "\n  shown:     "
                                   << Describe(view) << "\n" << run.out;
            if (found != view)
                ++lost;
            EXPECT_EQ(count, found.size()) << trace;
            EXPECT_NEAR(total, sum, 0.005) << trace;
        }
    }
    EXPECT_GT(refusals, calls / 2);
    EXPECT_EQ(lost, 0) << "changes lost or brought back over " << calls << " points";
    EXPECT_EQ(partial, 0) << "operations left with part of a split";
    EXPECT_EQ(wrongWords, 0) << "messages that do not name the full disk";
    RecordProperty("points", int(calls));
}
