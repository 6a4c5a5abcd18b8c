// How an assistant hands its record back to the object that opened it: the opener is a
// CPDialogOwner_T<T>; the assistant keeps it, its record and a message code
// (CPDialogOwned_T<T>); its End makes a CPDialogOwnedStackReturn_T<T> before closing,
// so the opener is told exactly once, after the window is gone, whatever closing does.
#pragma once

#include "core/CPException.h"
#include "core/CPTypes.h"

template <class T>
class CPDialogOwner_T {
public:
    virtual ~CPDialogOwner_T() = default;
    virtual void ReceiveMessage(SInt64 message, const T& record, bool finished) = 0;
};

template <class T>
class CPDialogOwned_T {
public:
    CPDialogOwned_T(CPDialogOwner_T<T>* owner, const T& record, SInt64 message)
        : mOwner(owner), mRecord(record), mMessage(message)
    {
    }
    virtual ~CPDialogOwned_T() = default;

    CPDialogOwner_T<T>* GetDialogOwner() const { return mOwner; }
    T& GetOwnedRecord() { return mRecord; }
    const T& GetOwnedRecord() const { return mRecord; }
    SInt64 GetOwnedMessage() const { return mMessage; }
    // The owner goes first: nothing is told any more.
    void ForgetDialogOwner() { mOwner = nullptr; }

protected:
    CPDialogOwner_T<T>* mOwner;
    T mRecord;
    SInt64 mMessage;
};

// Tells the owner when it goes out of scope. An error of the owner's is shown, never
// thrown out of the destructor (it may run while closing throws).
template <class T>
class CPDialogOwnedStackReturn_T {
public:
    CPDialogOwnedStackReturn_T(CPDialogOwner_T<T>* owner, const T& record, SInt64 message, bool finished)
        : mOwner(owner), mRecord(record), mMessage(message), mFinished(finished)
    {
    }
    CPDialogOwnedStackReturn_T(const CPDialogOwned_T<T>& owned, bool finished)
        : CPDialogOwnedStackReturn_T(owned.GetDialogOwner(), owned.GetOwnedRecord(), owned.GetOwnedMessage(),
                                     finished)
    {
    }
    ~CPDialogOwnedStackReturn_T()
    {
        if (CPDialogOwner_T<T>* owner = mOwner)
            CPCatchAndAlert([&] { owner->ReceiveMessage(mMessage, mRecord, mFinished); });
    }
    CPDialogOwnedStackReturn_T(const CPDialogOwnedStackReturn_T&) = delete;
    CPDialogOwnedStackReturn_T& operator=(const CPDialogOwnedStackReturn_T&) = delete;

private:
    CPDialogOwner_T<T>* mOwner;
    T mRecord;
    SInt64 mMessage;
    bool mFinished;
};
