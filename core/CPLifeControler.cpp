#include "core/CPLifeControler.h"

#include <algorithm>

CPLifeControler::CPLifeControler() = default;

CPLifeControler::~CPLifeControler() { DeleteDependants(); }

void CPLifeControler::AddDependant(CPLifeDependant* dependant)
{
    if (!dependant || HasDependant(dependant))
        return;
    if (dependant->mControler && dependant->mControler != this)
        dependant->mControler->RemoveDependant(dependant);
    mDependants.push_back(dependant);
    dependant->mControler = this;
}

void CPLifeControler::RemoveDependant(CPLifeDependant* dependant)
{
    auto it = std::find(mDependants.begin(), mDependants.end(), dependant);
    if (it == mDependants.end())
        return;
    mDependants.erase(it);
    if (dependant->mControler == this)
        dependant->mControler = nullptr;
}

bool CPLifeControler::HasDependant(const CPLifeDependant* dependant) const
{
    return std::find(mDependants.begin(), mDependants.end(), dependant) != mDependants.end();
}

void CPLifeControler::DeleteDependants()
{
    while (!mDependants.empty()) {
        CPLifeDependant* first = mDependants.front();
        RemoveDependant(first);
        delete first;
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
