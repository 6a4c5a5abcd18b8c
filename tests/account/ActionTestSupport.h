// Shared pieces of the account action tests: an account whose permissions can be
// refused (its deletions forget small notes and enclosures as every account does),
// scripted operation and sub-operation dialogs, and store helpers.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "account/actions/ZEBCompteAction.h"
#include "account/actions/ZEBOperationEntry.h"
#include "account/actions/ZEBOperationAttachments.h"
#include "core/CPActionHandler.h"
#include "core/CPMemory.h"
#include "records/prefs/ZEBSmallNotesInfosSet.h"
#include "storage/CPFileReference.h"
#include "tests/account/AccountTestSupport.h"

class TestCompte : public ZEB3Compte {
public:
    TestCompte(ZEBContainer* container, const CPFileSpec& spec) : ZEB3Compte(container, nullptr, spec, false) {}

    bool refuseAdd = false;
    bool refuseModify = false;
    bool refuseDelete = false;
    bool CanAddOperation(const Operation&) override { return !refuseAdd; }
    bool CanModifyOperation(const Operation&, const Operation&) override { return !refuseModify; }
    bool CanDeleteOperation(const Operation&) override { return !refuseDelete; }
};

// The dialogs answer from these queues, in order; a run with nothing queued fails.
using OperationStep = std::function<bool(ZEBEntryMode mode, UInt32 id, Operation& op, bool& keepEditing,
                                         bool& enterSousOperations, CPResID& predefinedId,
                                         ZEBOperationAttachments& attachments)>;
using SousOperationStep = std::function<bool(ZEBEntryMode mode, const Operation& op, SousOperation& sop)>;

class DialogScript {
public:
    std::deque<OperationStep> operations;
    std::deque<SousOperationStep> sousOperations;
    std::vector<ZEBEntryMode> modes;       // of the operation dialog runs
    std::vector<double> presets;          // amounts the new sub-operations came with
    SInt16 navigationAnswer = 0;

    DialogScript()
    {
        ZEBOperationEntry::SetMaker([this](ZEBCompteGroup*, ZEBCompte&, bool) {
            return std::unique_ptr<ZEBOperationEntry>(new OperationDialog(*this));
        });
        ZEBSsOperationEntry::SetMaker([this](ZEBCompteGroup*, ZEBCompte&) {
            return std::unique_ptr<ZEBSsOperationEntry>(new SousOperationDialog(*this));
        });
    }
    ~DialogScript()
    {
        ZEBOperationEntry::SetMaker(nullptr);
        ZEBSsOperationEntry::SetMaker(nullptr);
    }
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

private:
    class OperationDialog : public ZEBOperationEntry {
    public:
        explicit OperationDialog(DialogScript& script) : mScript(script) {}
        bool Run(ZEBEntryMode mode, UInt32 id, Operation& op, bool& keepEditing, bool& enterSousOperations,
                 CPResID& predefinedId, ZEBOperationAttachments& attachments, UInt8, CPArray_T<ZEBTVAMultipleItem>&,
                 PString&, SInt16* navigation) override
        {
            mScript.modes.push_back(mode);
            if (mScript.operations.empty()) {
                ADD_FAILURE() << "unexpected operation dialog";
                return false;
            }
            OperationStep step = std::move(mScript.operations.front());
            mScript.operations.pop_front();
            keepEditing = false;
            const bool ok = step(mode, id, op, keepEditing, enterSousOperations, predefinedId, attachments);
            if (navigation && mScript.navigationAnswer != 0)
                *navigation = mScript.navigationAnswer;
            return ok;
        }

    private:
        DialogScript& mScript;
    };

    class SousOperationDialog : public ZEBSsOperationEntry {
    public:
        explicit SousOperationDialog(DialogScript& script) : mScript(script) {}
        bool Run(ZEBEntryMode mode, const Operation& op, SousOperation& sop, CPResID) override
        {
            if (mode == ZEBEntryMode::kNew)
                mScript.presets.push_back(sop.montant);
            if (mScript.sousOperations.empty()) {
                ADD_FAILURE() << "unexpected sub-operation dialog";
                return false;
            }
            SousOperationStep step = std::move(mScript.sousOperations.front());
            mScript.sousOperations.pop_front();
            return step(mode, op, sop);
        }

    private:
        DialogScript& mScript;
    };
};

inline std::string LabelOf(const Operation& op) { return PString(op.libelle).ToUTF8(); }
inline std::string LabelOf(const SousOperation& sop) { return PString(sop.libelle).ToUTF8(); }

inline void SetLabelOf(Operation& op, const std::string& utf8)
{
    PString text = PString::FromUTF8(utf8);
    std::memcpy(op.libelle, text.Data(), size_t(std::min<int>(text.GetLength(), 99)) + 1);
    op.libelle[0] = UInt8(std::min<int>(text.GetLength(), 99));
}

// Dialog answers.
inline OperationStep Enter(const std::string& label, double amount, bool withSousOperations = false)
{
    return [=](ZEBEntryMode, UInt32, Operation& op, bool& keep, bool& enter, CPResID&, ZEBOperationAttachments&) {
        SetLabelOf(op, label);
        op.montant = amount;
        keep = enter = withSousOperations;
        return true;
    };
}
inline OperationStep Change(const std::function<void(Operation&)>& edit, bool withSousOperations = false)
{
    return [=](ZEBEntryMode, UInt32, Operation& op, bool& keep, bool& enter, CPResID&, ZEBOperationAttachments&) {
        edit(op);
        keep = enter = withSousOperations;
        return true;
    };
}
inline OperationStep CancelOperation()
{
    return [](ZEBEntryMode, UInt32, Operation& op, bool&, bool&, CPResID&, ZEBOperationAttachments&) {
        SetLabelOf(op, "abandonné");   // what a cancelled dialog leaves must not be stored
        return false;
    };
}
inline SousOperationStep Sous(double amount, const std::string& label = "")
{
    return [=](ZEBEntryMode, const Operation&, SousOperation& sop) {
        sop.montant = amount;
        PString text = PString::FromUTF8(label);
        std::memcpy(sop.libelle, text.Data(), size_t(text.GetLength()) + 1);
        return true;
    };
}
inline SousOperationStep CancelSous()
{
    return [](ZEBEntryMode, const Operation&, SousOperation&) { return false; };
}

// An action whose Do runs the test's code.
class ScriptAction : public ZEBCompteAction {
public:
    ScriptAction(ZEBCompte& account, std::function<bool(ScriptAction&)> body)
        : ZEBCompteAction(408, 6, 408, 5, account), mBody(std::move(body))
    {
    }
    bool Do() override { return mBody(*this); }

private:
    std::function<bool(ScriptAction&)> mBody;
};

class ActionsTest : public AccountTest {
protected:
    std::unique_ptr<TestCompte> account;
    DialogScript script;
    CPActionHandler handler;

    ActionsTest()
    {
        CPDeleteFile(Spec());
        account.reset(new TestCompte(&container, Spec()));
        account->Open(true, false, false);
    }
    void TearDown() override
    {
        EXPECT_TRUE(script.operations.empty()) << "operation dialog runs left";
        EXPECT_TRUE(script.sousOperations.empty()) << "sub-operation dialog runs left";
        AccountTest::TearDown();
    }

    UInt32 AddOp(const char* label, double amount, OpStatus status = kOpEngage, double vat = 0)
    {
        Operation op = MakeOperation(label, amount, status);
        op.montantTva = vat;
        UInt32 id = 0;
        account->AddOperation(op, id);
        return id;
    }
    UInt32 AddSous(UInt32 opId, double amount, double vat = 0, const char* label = "")
    {
        SousOperation sop = MakeSousOperation(amount, vat);
        PString text = PString::FromUTF8(label);
        std::memcpy(sop.libelle, text.Data(), size_t(text.GetLength()) + 1);
        UInt32 id = 0;
        account->AddSousOperation(opId, sop, id);
        return id;
    }
    Operation Get(UInt32 id)
    {
        Operation op;
        account->GetOperation(id, op);
        return op;
    }
    std::vector<std::pair<UInt32, Operation>> Live()
    {
        std::vector<std::pair<UInt32, Operation>> all;
        Operation op;
        UInt32 id = 0;
        for (bool more = account->FirstOperation(op, id); more; more = account->NextOperation(op, id))
            all.emplace_back(id, op);
        return all;
    }
    std::vector<std::string> LiveLabels()
    {
        std::vector<std::string> labels;
        for (auto& [id, op] : Live())
            labels.push_back(LabelOf(op));
        return labels;
    }
    std::vector<std::pair<UInt32, SousOperation>> SousOf(const Operation& op)
    {
        std::vector<std::pair<UInt32, SousOperation>> all;
        SousOperation sop;
        UInt32 id = 0;
        for (bool more = account->FirstSousOperationOf(op, sop, id); more;
             more = account->NextSousOperationOf(op, sop, id))
            all.emplace_back(id, sop);
        return all;
    }
    std::vector<double> SousAmounts(const Operation& op)
    {
        std::vector<double> amounts;
        for (auto& [id, sop] : SousOf(op))
            amounts.push_back(+sop.montant);
        return amounts;
    }
    // Every live operation's summaries agree with its live sub-operations, and the
    // header counts the live operations.
    void ExpectConsistent()
    {
        auto live = Live();
        EXPECT_EQ(account->CountOperations(), live.size());
        for (auto& [id, op] : live) {
            auto subs = SousOf(op);
            double sum = 0;
            double vat = 0;
            for (auto& [sid, sop] : subs) {
                sum += sop.montant;
                vat += sop.montantTva;
            }
            EXPECT_EQ(op.sousOpsNbr, SInt16(subs.size())) << LabelOf(op);
            EXPECT_NEAR(op.montantSousOp, sum, 1e-9) << LabelOf(op);
            EXPECT_NEAR(op.montantTvaSousOp, vat, 1e-9) << LabelOf(op);
        }
    }
    bool Undo() { return handler.Undo(); }
    bool Redo() { return handler.Redo(); }
};
