// The fault harness: every writer of the program (each way a change reaches an account,
// a group, the preferences or the phone's folder) is registered here once, with the
// folder it starts from, the steps a child process runs through the program's own
// objects, and the picture a restarted program gives of the files. The driver
// (FaultHarnessTest.cpp) runs each writer under each fault of the preloaded shim
// (FaultShim.cpp) and, for a writer that touches a second account, with that account
// open in the program, closed, and held by another program:
//
//   kill      the child killed at its n-th file-system call;
//   full      the disk full from call n: that call and every write that grows a file
//             refused (ENOSPC), overwrites, cuts and renames going through;
//   refusing  from call n every write, overwrite, cut, flush, rename, new file and new
//             folder refused until the program quits.
//
// A restarted program must then find, without a word, what the steps that answered
// made: after a kill, that or the step under way whole; after a refusal, what there was
// before the refused step, the user told "Le disque est plein"; otherwise all of it.
// A writer added to the program is registered in FaultWriters.cpp, not tested apart.
#pragma once

#include <functional>
#include <string>
#include <vector>

class ScriptedServices;

enum class FaultKind { kKill, kFull, kRefusing };
enum class OtherAccount { kNone, kOpen, kClosed, kBusy };

const char* FaultKindName(FaultKind kind);
const char* OtherAccountName(OtherAccount other);
OtherAccount OtherAccountFromName(const std::string& name);

// The child's side of a run: its folder, the other account's state, the steps to run,
// and what it tells the driver on its standard output.
class FaultChild {
public:
    FaultChild(std::string root, OtherAccount other, int upto) : mRoot(std::move(root)), mOther(other), mUpto(upto) {}

    const std::string& Root() const { return mRoot; }
    std::string Path(const std::string& name) const { return mRoot + "/" + name; }
    OtherAccount Other() const { return mOther; }

    // The shim armed: the calls counted from here.
    void Arm();
    // Whether step n is to run (the driver's references stop after some steps, none for
    // the picture of what the steps start from).
    bool Runs(int step) const { return step <= mUpto; }
    // The step's answer told: "! n" when done, "R n" when refused; done.
    bool Answer(int step, bool done);
    // A line of the child's own ("E <alert>", "Q <question>"...).
    static void Tell(const std::string& line);
    // The alerts told so far: a command of a window that answers that it ran, without an
    // alert, is done.
    static int Alerts();
    // Whether an alert since the first n named the full disk.
    static bool ToldDiskFullSince(int alerts);
    // The file the user picks in the next file panels (none: they are cancelled).
    static void PickFile(const std::string& path);
    static const std::string& PickedFile();

private:
    std::string mRoot;
    OtherAccount mOther;
    int mUpto;
};

struct FaultWriter {
    std::string name;
    // The second account's states it runs in; {kNone} when it touches no second account.
    std::vector<OtherAccount> states{OtherAccount::kNone};
    std::vector<FaultKind> faults{FaultKind::kKill, FaultKind::kFull, FaultKind::kRefusing};
    int steps = 1;
    // The child runs the program's application object offscreen (Qt), else the fake
    // platform without a display.
    bool application = false;
    // The restarted program takes up what a fault left of the steps (the phone's events,
    // read again at its start): every fault ends as the whole steps, and a refusal keeps
    // what the restart takes up.
    bool takenUp = false;
    // The steps store what the restarted program does not show (the schedules a close
    // stores): their pictures may not differ.
    bool unseen = false;
    // The second account's data file below the row's folder (held for kBusy).
    std::string otherFile;
    // Alerts a step may give besides the full disk's (substrings).
    std::vector<std::string> alerts;
    // In the driver: the row's folder made from nothing.
    std::function<void(const std::string& root, OtherAccount other)> make;
    // In the child: the steps, after the program is opened on the folder (the shim armed
    // by the writer just before its first step), each run only when child.Runs(n).
    std::function<void(FaultChild& child)> run;
    // In the driver: what a restarted program finds, as text.
    std::function<std::string(const std::string& root, OtherAccount other)> picture;
    // In the driver, after the picture: the user does the steps again in the restarted
    // program (the same file imported again, answering what it asks); what that leaves
    // must be what it leaves after the whole steps.
    std::function<std::string(const std::string& root, OtherAccount other)> retry;
};

// In the driver, the scripted services its folders are made and its retries run with
// (questions and file panels expected); none in a child.
ScriptedServices* FaultServices();
void SetFaultServices(ScriptedServices* services);

// Every writer: those of the documents (FaultWriters.cpp, run by a child without a
// display), then those reached through the application's windows
// (FaultApplicationWriters.cpp, run by a child with the application offscreen).
const std::vector<FaultWriter>& FaultWriters();
const FaultWriter* FindFaultWriter(const std::string& name);
std::vector<FaultWriter> FaultDocumentWriters();
std::vector<FaultWriter> FaultGroupWriters();   // FaultGroupWriters.cpp, among the documents'

std::vector<FaultWriter> FaultApplicationWriters();

// The call points a row tries: every call of a writer of at most kEveryCallUpTo calls;
// for a longer one the first and last kBoundaryCalls and a stride between them of at
// most kStridePoints points, offset by the fault kind so that the kinds meet different
// calls. With ZEB_HARNESS_EVERY_CALL set, every call of every writer.
constexpr long kEveryCallUpTo = 160;
constexpr long kBoundaryCalls = 48;
constexpr long kStridePoints = 64;
std::vector<long> FaultPoints(long calls, FaultKind kind);
