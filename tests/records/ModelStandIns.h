// Stand-ins for the model-object tests: a descriptor over a field table, an account
// held in memory, and totals that answer from recorded values.
#pragma once

#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "storage/CPDataStructure.h"
#include "records/models/ZEBCompteAccess.h"
#include "records/ZEBTotauxSource.h"
#include "storage/CPModelObject.h"

struct TableField {
    OSType id, type;
    SInt32 offset;
    UInt32 size;
};

class TableStructure : public CPDataStructure {
public:
    TableStructure(std::vector<TableField> fields, SInt32 recordSize)
        : CPDataStructure(SInt16(fields.size()), recordSize), mFields(std::move(fields))
    {
    }
    void FieldInfo(SInt16 n, OSType& id, OSType& type, SInt32& offset, UInt32& size) const override
    {
        if (n < 1 || n > SInt16(mFields.size()))
            return CPDataStructure::FieldInfo(n, id, type, offset, size);
        const TableField& f = mFields[n - 1];
        id = f.id;
        type = f.type;
        offset = f.offset;
        size = f.size;
    }

private:
    std::vector<TableField> mFields;
};

// The fields of the operation and sub-operation descriptors that the tests use.
inline std::vector<TableField> OperationFields()
{
    return {{'date', 'date', 18, 4}, {'libl', 'pstr', 22, 100}, {'fict', 'bool', 122, 1},
            {'mont', 'num ', 124, 8}, {'ssop', 'shrt', 142, 2},  {'devO', 'code', 216, 4}};
}
inline std::vector<TableField> SousOpFields()
{
    return {{'libl', 'pstr', 20, 100}, {'mont', 'num ', 120, 8}};
}

class AccountNode : public CPDefinedModelObject {
public:
    CPModelObject* GetObject() override { return this; }
    void GetName(PString& name) override { name = PString("Compte"); }
};

// An account in memory: operations and sub-operations numbered from 1 in file order.
class FakeCompte : public ZEBCompteAccess {
public:
    struct Op {
        Operation op;
        bool deleted = false;
    };
    struct SubOp {
        DataID parent;
        SousOperation sop;
        bool deleted = false;
    };

    std::map<DataID, Op> ops;
    std::map<DataID, SubOp> subs;
    std::vector<std::string> events;   // "modify 2", "add-sub 1 -> 4", ...
    TableStructure opStructure{OperationFields(), sizeof(Operation)};
    TableStructure sousOpStructure{SousOpFields(), sizeof(SousOperation)};
    AccountNode node;

    DataID AddOp(const std::string& libelle, double montant)
    {
        DataID n = DataID(ops.size() + 1);
        Operation op;
        StringToPString(libelle, op.libelle);
        op.montant = montant;
        op.header.dataID = n;
        ops[n] = Op{op};
        return n;
    }
    DataID AddSub(DataID parent, const std::string& libelle, double montant)
    {
        SousOperation sop;
        StringToPString(libelle, sop.libelle);
        sop.montant = montant;
        DataID n = 0;
        AddSousOperation(parent, sop, n);
        events.pop_back();
        return n;
    }

    void GetOperation(DataID number, Operation& op) override { op = ops.at(number).op; }
    bool FirstOperation(Operation& op, DataID& number) override { return Seek(0, op, number); }
    bool NextOperation(Operation& op, DataID& number) override { return Seek(number, op, number); }
    void ModifyOperation(DataID number, const Operation& op) override
    {
        ops.at(number).op = op;
        events.push_back("modify " + std::to_string(number));
    }
    void DeleteOperation(DataID number) override
    {
        ops.at(number).deleted = true;
        for (auto& [n, s] : subs)
            if (s.parent == number)
                s.deleted = true;
        events.push_back("delete " + std::to_string(number));
    }
    void GetSousOperation(DataID number, SousOperation& sop) override { sop = subs.at(number).sop; }
    bool FirstSousOperationOf(const Operation& op, SousOperation& sop, DataID& number) override
    {
        return SeekSub(op, 0, sop, number);
    }
    bool NextSousOperationOf(const Operation& op, SousOperation& sop, DataID& number) override
    {
        return SeekSub(op, number, sop, number);
    }
    void AddSousOperation(DataID opNumber, const SousOperation& sop, DataID& newNumber) override
    {
        newNumber = DataID(subs.size() + 1);
        SubOp s{opNumber, sop};
        s.sop.operation = UInt16(opNumber);
        subs[newNumber] = s;
        Operation& op = ops.at(opNumber).op;
        op.sousOpsNbr = SInt16(op.sousOpsNbr + 1);
        op.montantSousOp = op.montantSousOp + sop.montant;
        events.push_back("add-sub " + std::to_string(opNumber) + " -> " + std::to_string(newNumber));
    }
    void ModifySousOperation(DataID opNumber, const SousOperation& sop, DataID number) override
    {
        subs.at(number).sop = sop;
        events.push_back("modify-sub " + std::to_string(opNumber) + "/" + std::to_string(number));
    }
    void DeleteSousOperation(DataID opNumber, DataID number) override
    {
        subs.at(number).deleted = true;
        Operation& op = ops.at(opNumber).op;
        op.sousOpsNbr = SInt16(op.sousOpsNbr - 1);
        events.push_back("delete-sub " + std::to_string(opNumber) + "/" + std::to_string(number));
    }
    const CPDataStructure& GetOpStructure() override { return opStructure; }
    const CPDataStructure& GetSousOpStructure() override { return sousOpStructure; }
    CPModelObject& GetModelObject() override { return node; }

private:
    bool Seek(DataID after, Operation& op, DataID& number)
    {
        for (auto it = ops.upper_bound(after); it != ops.end(); ++it) {
            if (!it->second.deleted) {
                op = it->second.op;
                number = it->first;
                return true;
            }
        }
        return false;
    }
    bool SeekSub(const Operation& op, DataID after, SousOperation& sop, DataID& number)
    {
        for (auto it = subs.upper_bound(after); it != subs.end(); ++it) {
            const SubOp& s = it->second;
            if (!s.deleted && s.sop.operation == UInt16(op.header.dataID)) {
                sop = s.sop;
                number = it->first;
                return true;
            }
        }
        return false;
    }
};

// Totals that answer from recorded values (until the account's and group's totals
// exist); every question is logged.
class RecordedTotals : public ZEBTotauxSource {
public:
    using Key = std::tuple<CPResID, CPMonth, CPYear>;
    std::map<Key, ExtMontantSet> categories, filters, postes;
    std::map<Key, double> budgets;
    std::vector<std::string> asked;

    void GetCatTotal(CPResID id, CPMonth m, CPYear y, ExtMontantSet& out) override { out = Find(categories, "cat", id, m, y); }
    void GetFilterTotal(CPResID id, CPMonth m, CPYear y, ExtMontantSet& out) override { out = Find(filters, "filter", id, m, y); }
    void GetPosteTotal(CPResID id, CPMonth m, CPYear y, ExtMontantSet& out) override { out = Find(postes, "poste", id, m, y); }
    double GetBudgetAmount(CPResID id, CPMonth m, CPYear y) override
    {
        auto it = budgets.find({id, m, y});
        return it == budgets.end() ? 0.0 : it->second;
    }
    void SetBudgetAmount(CPResID id, CPMonth m, CPYear y, double amount) override { budgets[{id, m, y}] = amount; }

private:
    ExtMontantSet Find(const std::map<Key, ExtMontantSet>& map, const char* what, CPResID id, CPMonth m, CPYear y)
    {
        asked.push_back(std::string(what) + " " + std::to_string(id) + " " + std::to_string(m) + "/" + std::to_string(y));
        auto it = map.find({id, m, y});
        return it == map.end() ? ExtMontantSet() : it->second;
    }
};

inline ExtMontantSet Amounts(MontantSet recette, MontantSet depense)
{
    return ExtMontantSet(recette, depense);
}
