// ZEBMacUserPreferences: the group document on a file: the group file's place and
// its file stream (made by Open, owned). Open hands the group file to the
// application preferences when asked to remember it.
#pragma once

#include <memory>

#include "group/ZEBUserPreferences.h"
#include "storage/CMacFileStream.h"

class ZEBMacUserPreferences : public ZEBUserPreferences {
public:
    ZEBMacUserPreferences(ZEBGroupContainer* container, const CPFileSpec& file, void* owner);
    ~ZEBMacUserPreferences() override;

    void Open(bool created, bool reserved1, bool fixCurrencies, bool remember, bool reserved2) override;
    void GetFileName(StringPtr outName) const override;
    void GetFileSpec(CPFileSpec& out) const override { out = mSpec; }
    void GetReferenceBaseSpec(CPFileSpec& out) const override { out = mSpec; }
    CMacFileStream* GetFileStream() const { return mStream.get(); }

protected:
    CPFileSpec mSpec;
    std::unique_ptr<CMacFileStream> mStream;
};
