#include "core/CPLifeControler.h"

CPLifeControler::CPLifeControler() = default;

CPLifeControler::~CPLifeControler() { DeleteDependants(); }

void CPLifeControler::AddDependant(CPLifeDependant* dependant)
{
    if (!dependant || HasDependant(dependant))
        return;
    if (dependant->mControler && dependant->mControler != this)
        dependant->mControler->RemoveDependant(dependant);
    mDependants.AddObject(dependant);
    dependant->mControler = this;
}

void CPLifeControler::RemoveDependant(CPLifeDependant* dependant)
{
    if (!mDependants.RemoveObject(dependant))
        return;
    if (dependant->mControler == this)
        dependant->mControler = nullptr;
}

bool CPLifeControler::HasDependant(const CPLifeDependant* dependant) const
{
    return dependant && mDependants.FindObject(dependant);
}

void CPLifeControler::DeleteDependants()
{
    // The count is read again each round: a dependant's destructor may delete others.
    while (mDependants.GetCount() > 0) {
        CPLifeDependant* first = mDependants.GetObjectAt(1);
        mDependants.RemoveObjectAt(1);
        if (first) {
            first->mControler = nullptr;
            delete first;
        }
    }
}

CPLifeDependant::CPLifeDependant(CPLifeControler* controler) : mControler(nullptr)
{
    if (controler)
        controler->AddDependant(this);
}

CPLifeDependant::~CPLifeDependant()
{
    if (mControler)
        mControler->RemoveDependant(this);
}
