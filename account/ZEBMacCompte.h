// ZEBMacCompte: the account bound to a file and to its container. It holds the data
// fork's stream and the stream of the file-reference side file.
#pragma once

#include <memory>

#include "account/ZEBCompte.h"
#include "storage/CMacFileStream.h"

class ZEBMacCompte : public ZEBCompte {
public:
    ~ZEBMacCompte() override;

    ZEBContainer* GetContainer() const override { return mContainer; }
    ZEBCompteGroup* GetGroup() const override;
    void GetFileSpec(CPFileSpec& out) const override { out = mSpec; }
    void NotifyContainer() override;

    // The named records of the document, from and to the PREF set.
    virtual void ReadPrefRecords() = 0;
    virtual void WritePrefRecords() {}
    // The data fork, for the copy makers (null until opened).
    virtual CMacFileStream* GetDataStream() const { return mDataStream.get(); }
    // A copy of the account into another open, empty account (no history cut); the
    // note styles and file references are not kept.
    virtual void CopyIntoOpenAccount(ZEBCompte& destination, CPDialDialog* progress, DeviseCode currency);

    // Transfers to the other accounts of the container (account/ZEBCompteTransfers.h).
    bool GetModeTransferTarget(ResID modeId, ResID& outTarget, SInt32 value, bool interactive) override;
    bool PropagateTransfer(UInt32 id, Operation& op, bool negate, bool convert, bool ask, bool mayOpen,
                           ZEBCompteAction* action = nullptr) override;
    bool UpdateLinkedAutoOperation(ConstStr255Param name, const OperationAuto* former, OperationAuto& record,
                                   bool ask, bool mayOpen) override;
    bool DeleteLinkedAutoOperation(ConstStr255Param name, ResID target, ResID linkedId, bool ask,
                                   bool mayOpen) override;
    // The event's date, status and label are those of the operation its text holds.
    void DescribeTransferEvent(ResID id, ZEBOpenEvent& event) override;
    void ApplyTransferEvent(const ZEBOpenEvent& event) override;

protected:
    ZEBMacCompte(ZEBContainer* container, void* owner, const CPFileSpec& spec);
    void ForgetInContainer() override;

    ZEBContainer* mContainer;
    CPFileSpec mSpec;
    std::unique_ptr<CMacFileStream> mDataStream;
    std::unique_ptr<CMacFileStream> mSideStream;   // ".alias.rsrc", when present
};
