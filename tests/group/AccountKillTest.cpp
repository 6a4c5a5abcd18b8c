// An account edited by a process that is killed at random moments (tests/killsafety):
// after every kill the account opens without asking about a repair, leaves no damaged
// copy beside it, and holds every addition, change and deletion that had returned.
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>

#include "account/ZEBCompte.h"
#include "shell/AccountsContainer.h"
#include "tests/group/GroupTestSupport.h"
#include "tests/killsafety/KillSpawn.h"


namespace {

// Answers the repair question yes and counts it; any other question or alert is kept.
class QuestionCounter : public ScriptedServices {
public:
    int questions = 0;
    std::vector<std::string> others;

    bool Ask(CPAlertKind, const PString& message, const PString&, const PString&) override
    {
        const std::string text = message.ToUTF8();
        if (text.find("endommagé") != std::string::npos) {
            ++questions;
            return true;
        }
        others.push_back(text);
        return false;
    }
    void Alert(CPAlertKind, const PString& message) override
    {
        const std::string text = message.ToUTF8();
        if (text.find("réparé") == std::string::npos)
            others.push_back(text);
    }
};

struct Child {
    pid_t pid = -1;
    int out = -1;
};

Child StartChild(const std::string& group, const std::string& account, long killAt, int seed)
{
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    Child child;
    child.pid = SpawnKillChild({ZEB_ACCOUNT_KILL_CHILD, group, account, std::to_string(seed)}, killAt, fds[1], fds[0]);
    ::close(fds[1]);
    child.out = fds[0];
    return child;
}

// The child's output once it ended; killed tells a SIGKILL from an exit 0.
std::string WaitChild(Child child, bool& killed, int& code)
{
    std::string out;
    char buffer[4096];
    for (ssize_t n; (n = ::read(child.out, buffer, sizeof buffer)) > 0;)
        out.append(buffer, size_t(n));
    ::close(child.out);
    const KillChildOutcome outcome = WaitKillChild(child.pid);
    killed = outcome.killed;
    code = outcome.code;
    return out;
}

std::map<UInt32, double> LiveAmounts(ZEBCompte& account)
{
    std::map<UInt32, double> out;
    Operation op;
    UInt32 id = 0;
    for (bool more = account.FirstOperation(op, id); more; more = account.NextOperation(op, id))
        out[id] = op.montant;
    return out;
}

} // namespace

class AccountKillTest : public ServicesTest {
protected:
    TempFolder folder;
    std::map<std::string, std::string> source;   // file name -> bytes
    std::map<UInt32, double> initial;

    void MakeSource()
    {
        std::filesystem::create_directories(folder.Path("src"));
        AccountsContainer container;
        ASSERT_TRUE(container.OpenGroupFile(folder.Spec("src/Famille"), false));
        ZEBCompte* account = nullptr;
        ASSERT_TRUE(container.CreateAccountFile(folder.Spec("src/Courant.zebcompte"), false, false, account));
        for (int i = 0; i < 8; ++i) {
            Operation op;
            Operation::Init(op);
            op.montant = -12.5 * (i + 1);
            op.status = OpStatus(i % 3);
            op.date = CPMakeDate(SInt16(i + 1), 3, 2025);
            UInt32 id = 0;
            account->AddOperation(op, id);
            initial[id] = op.montant;
        }
        container.CloseAccount(account);
        container.Group()->AddAccount(folder.Spec("src/Courant.zebcompte"), 0);
        container.CloseGroup();
        for (const auto& e : std::filesystem::directory_iterator(folder.Path("src")))
            source[e.path().filename().string()] = folder.Read("src/" + e.path().filename().string());
    }
    std::string Restore(const std::string& sub)
    {
        std::filesystem::remove_all(folder.Path(sub));
        for (const auto& [name, bytes] : source)
            folder.Write(sub + "/" + name, bytes);
        return folder.Path(sub);
    }
};

TEST_F(AccountKillTest, RandomKillsWhileEditingAskNothingAndLoseNothing)
{
    MakeSource();
    constexpr int kSeeds = 3;
    constexpr int kKillsPerSeed = 100;
    constexpr int kParallel = 4;
    std::mt19937 random(20241229);
    int questions = 0, lost = 0, copies = 0, kills = 0;

    for (int seed = 1; seed <= kSeeds; ++seed) {
        // A run that goes through gives the number of file-system calls to kill among.
        const std::string whole = Restore("whole");
        bool killed = false;
        int code = -1;
        const std::string out =
            WaitChild(StartChild(whole + "/Famille", whole + "/Courant.zebcompte", 0, seed), killed, code);
        ASSERT_EQ(code, 0) << out;
        const size_t at = out.rfind("calls ");
        ASSERT_NE(at, std::string::npos);
        const long calls = std::stol(out.substr(at + 6));
        ASSERT_GT(calls, 100);

        for (int first = 0; first < kKillsPerSeed; first += kParallel) {
            Child children[kParallel];
            long killAt[kParallel];
            for (int k = 0; k < kParallel; ++k) {
                const std::string dir = Restore("k" + std::to_string(k));
                killAt[k] = 1 + long(random() % UInt32(calls));
                children[k] = StartChild(dir + "/Famille", dir + "/Courant.zebcompte", killAt[k], seed);
            }
            for (int k = 0; k < kParallel; ++k) {
                const std::string dir = folder.Path("k" + std::to_string(k));
                const std::string trace = "seed " + std::to_string(seed) + ", kill at call " + std::to_string(killAt[k]);
                const std::string output = WaitChild(children[k], killed, code);
                ASSERT_TRUE(killed || code == 0) << trace << " (code " << code << ")";
                if (killed)
                    ++kills;

                // What had returned, and the one call the kill may have cut.
                std::map<UInt32, double> expected = initial;
                std::string pendingKind;
                UInt32 pendingId = 0;
                double pendingAmount = 0;
                std::istringstream lines(output);
                for (std::string line; std::getline(lines, line);) {
                    std::istringstream words(line);
                    std::string mark, kind;
                    words >> mark;
                    if (mark == "?") {
                        words >> kind;
                        pendingKind = kind;
                        pendingId = 0;
                        if (kind == "A")
                            words >> pendingAmount;
                        else if (kind == "M")
                            words >> pendingId >> pendingAmount;
                        else
                            words >> pendingId;
                    } else if (mark == "!") {
                        UInt32 id = 0;
                        words >> id;
                        if (pendingKind == "A" || pendingKind == "M")
                            expected[id] = pendingAmount;
                        else if (pendingKind == "D")
                            expected.erase(id);
                        pendingKind.clear();
                    }
                }

                QuestionCounter counter;
                {
                    AccountsContainer container;
                    ASSERT_TRUE(container.OpenGroupFile(CPFileSpecFromString(dir + "/Famille"), false)) << trace;
                    ZEBCompte* account = nullptr;
                    const bool opened =
                        container.OpenAccountFile(CPFileSpecFromString(dir + "/Courant.zebcompte"), account) &&
                        account;
                    EXPECT_TRUE(opened) << trace;
                    if (opened) {
                        std::map<UInt32, double> live = LiveAmounts(*account);
                        // The cut call: either outcome is whole.
                        if (pendingKind == "A") {
                            for (const auto& [id, amount] : live)
                                if (!expected.count(id) && std::fabs(amount - pendingAmount) < 0.005) {
                                    expected[id] = amount;
                                    break;
                                }
                        } else if (pendingKind == "M" && live.count(pendingId) &&
                                   std::fabs(live[pendingId] - pendingAmount) < 0.005) {
                            expected[pendingId] = pendingAmount;
                        } else if (pendingKind == "D" && !live.count(pendingId)) {
                            expected.erase(pendingId);
                        }
                        int missed = 0;
                        for (const auto& [id, amount] : expected)
                            if (!live.count(id) || std::fabs(live[id] - amount) >= 0.005)
                                ++missed;
                        for (const auto& [id, amount] : live)
                            if (!expected.count(id))
                                ++missed;
                        EXPECT_EQ(missed, 0) << trace;
                        lost += missed;
                        EXPECT_EQ(account->CountOperations(), live.size()) << trace;
                        double sum = 0;
                        for (const auto& [id, amount] : live)
                            sum += amount;
                        EXPECT_NEAR(account->GetTotal().Total(), sum, 0.005) << trace;
                    }
                    container.CloseAllAccounts();
                    container.CloseGroup();
                }
                EXPECT_TRUE(counter.others.empty()) << trace << ": " << counter.others.front();
                questions += counter.questions;
                for (const auto& e : std::filesystem::directory_iterator(dir))
                    if (e.path().filename().string().find("endommagé") != std::string::npos &&
                        e.path().extension() != ".rsrc")
                        ++copies;
            }
        }
    }
    EXPECT_GT(kills, 250);
    EXPECT_EQ(questions, 0) << "repair questions after " << kills << " kills";
    EXPECT_EQ(copies, 0) << "damaged copies after " << kills << " kills";
    EXPECT_EQ(lost, 0) << "changes lost after " << kills << " kills";
    std::printf("account kills: %d, repair questions: %d, damaged copies: %d, changes lost: %d\n", kills, questions,
                copies, lost);
}
