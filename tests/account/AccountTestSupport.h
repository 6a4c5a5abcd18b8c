// Shared pieces of the account tests: a fake group (2 decimals, reference 'EUR '), a
// container over it, a temporary folder, and helpers to make, reopen and inspect
// account files.
#pragma once

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "account/ZEB3Compte.h"
#include "account/ZEBCompteGroup.h"
#include "account/ZEBCompteTotaux.h"
#include "account/ZEBContainer.h"
#include "core/files/CPFileOperations.h"
#include "core/CPListener.h"
#include "account/sets/ZEBCompteOpAutosSet.h"
#include "records/Categorie.h"
#include "records/OperationAuto.h"
#include "records/TimeUnit.h"
#include "storage/CPResourceSet.h"
#include "tests/core/TempFolder.h"
#include "tests/support/ScriptedServices.h"

class FakeGroup : public ZEBCompteGroup {
public:
    DeviseCode reference = 'EUR ';
    std::map<DeviseCode, double> factors;   // into the reference currency; 1 when absent
    PString remembered;
    std::vector<std::pair<ZEBCompte*, DeviseCode>> currencies;

    DeviseCode GetReferenceCurrency() override { return reference; }
    SInt16 GetDecimals() override { return 2; }
    bool GetThousandsSeparator() override { return true; }
    double ConvertToReferenceCurrency(DeviseCode currency, double amount) override
    {
        return Round(amount * Factor(currency));
    }
    double ConvertFromReferenceCurrency(DeviseCode currency, double amount) override
    {
        return Round(amount / Factor(currency));
    }
    void GetRememberedPassword(StringPtr out) override { remembered.CopyTo(out); }
    void SetRememberedPassword(ConstStr255Param password) override { remembered = password; }
    void SetAccountCurrency(ZEBCompte* account, DeviseCode currency) override
    {
        currencies.emplace_back(account, currency);
    }

private:
    double Factor(DeviseCode c) const
    {
        auto it = factors.find(c);
        return it == factors.end() || it->second == 0 ? 1.0 : it->second;
    }
    static double Round(double x) { return std::floor(x * 100 + 0.5) / 100; }
};

// Records every message of one kind with its code; the parameter is valid only while
// the message is delivered, so what a test wants of it is copied by onMessage.
class CodeLog : public CPListener {
public:
    explicit CodeLog(OSType kind) : mKind(kind) {}
    std::vector<SInt32> codes;
    std::vector<void*> params;
    std::function<void(SInt32 code, void* param)> onMessage;
    void ReceiveMessage(CPBroadcaster*, OSType kind, SInt32 code, void* param) override
    {
        if (kind != mKind)
            return;
        codes.push_back(code);
        params.push_back(param);
        if (onMessage)
            onMessage(code, param);
    }

private:
    OSType mKind;
};

inline std::vector<unsigned char> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

inline Operation MakeOperation(const char* label, double amount, OpStatus status, CPDate date = 0)
{
    Operation op;
    Operation::Init(op);
    PString text = PString::FromUTF8(label);
    std::memcpy(op.libelle, text.Data(), size_t(text.GetLength()) + 1);
    op.montant = amount;
    op.status = status;
    if (date)
        op.date = date;
    return op;
}

// A monthly automatic operation from next, every month, of that amount's formula (an
// expense unless credit), labelled; added to the account under its label, its id.
inline OperationAuto MakeMonthlyAuto(const char* label, CPDate next, const char* amount, bool credit = false)
{
    OperationAuto record;
    OperationAuto::Init(record, 0);
    record.next = next;
    record.periode = 1;
    record.periodeUnit = kTimeMonths;
    record.monthFilter = kAutoEveryMonth;
    record.debCred = credit ? 1 : 0;
    PString::FromUTF8(amount).CopyTo(record.montant);
    PString::FromUTF8(label).CopyTo(record.libelle);
    return record;
}

inline ResID AddAutoRecord(ZEBCompte& account, const OperationAuto& record)
{
    const ResID id = account.GetOpAutos()->UniqueID();
    PString name(record.libelle);
    account.GetOpAutos()->AddRecord(id, name, record, nullptr);
    return id;
}

// A new category of the account; its id.
// The labels of the account's operations, in the order its walk gives them.
inline std::vector<std::string> OperationLabels(ZEBCompte& account)
{
    std::vector<std::string> out;
    Operation op;
    UInt32 id = 0;
    for (bool more = account.FirstOperation(op, id); more; more = account.NextOperation(op, id))
        out.push_back(PString(op.libelle).ToUTF8());
    return out;
}

inline ResID AddTestCategory(ZEBCompte& account, const char* name)
{
    Categorie cat;
    Categorie::Init(cat);
    const ResID id = account.GetCategories()->UniqueID();
    account.GetCategories()->AddRecord(id, PString::FromUTF8(name), cat, nullptr);
    return id;
}

inline SousOperation MakeSousOperation(double amount, double vat = 0)
{
    SousOperation sop;
    SousOperation::Init(sop);
    sop.montant = amount;
    sop.montantTva = vat;
    return sop;
}

class AccountTest : public ServicesTest {
protected:
    TempFolder folder;
    FakeGroup group;
    ZEBContainer container;

    AccountTest() { container.SetGroup(&group); }

    CPFileSpec Spec(const std::string& name = "Compte.zebcompte") const { return folder.Spec(name); }
    std::string Path(const std::string& name = "Compte.zebcompte") const { return folder.Path(name); }
    std::string FileBytes(const std::string& name = "Compte.zebcompte") const { return folder.Read(name); }
    std::string SideBytes(const std::string& name = "Compte.zebcompte") const { return folder.Read(name + ".rsrc"); }

    // A new account file, open (the caller deletes it to close it).
    std::unique_ptr<ZEB3Compte> Create(const std::string& name = "Compte.zebcompte", bool noTrailer = false)
    {
        CPDeleteFile(Spec(name));
        std::unique_ptr<ZEB3Compte> account(ZEB3Compte::New(&container, nullptr, Spec(name), noTrailer));
        account->Open(true, false, false);
        return account;
    }
    // Opens an existing file as the container does (keeping the trailer).
    std::unique_ptr<ZEB3Compte> Reopen(const std::string& name = "Compte.zebcompte")
    {
        std::unique_ptr<ZEB3Compte> account(ZEB3Compte::New(&container, nullptr, Spec(name), false));
        account->Open(false, false, true);
        return account;
    }
    // Opening that is expected to fail: the thrown bare code, or -1 for a CPException
    // (its message in lastMessage), or 1000 when it opened.
    int TryOpen(const std::string& name = "Compte.zebcompte")
    {
        std::unique_ptr<ZEB3Compte> account(ZEB3Compte::New(&container, nullptr, Spec(name), false));
        try {
            account->Open(false, false, true);
        } catch (SInt16 code) {
            return code;
        } catch (const CPException& e) {
            lastMessage = e.GetMessage().ToUTF8();
            return -1;
        }
        return 1000;
    }
    std::string lastMessage;

    // Writes bytes over the file at an offset (the file must be closed).
    void Patch(size_t offset, const std::vector<unsigned char>& bytes, const std::string& name = "Compte.zebcompte")
    {
        std::string content = FileBytes(name);
        ASSERT_LE(offset + bytes.size(), content.size());
        std::memcpy(content.data() + offset, bytes.data(), bytes.size());
        folder.Write(name, content);
    }
    void Truncate(size_t length, const std::string& name = "Compte.zebcompte")
    {
        std::filesystem::resize_file(Path(name), length);
    }
    static std::vector<unsigned char> BigEndianDouble(double d)
    {
        unsigned char b[8];
        std::memcpy(b, &d, 8);
        return {b[7], b[6], b[5], b[4], b[3], b[2], b[1], b[0]};
    }
    static std::vector<unsigned char> At(const std::string& bytes, size_t offset, size_t n)
    {
        return std::vector<unsigned char>(bytes.begin() + offset, bytes.begin() + offset + n);
    }
};
