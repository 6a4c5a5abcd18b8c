#include "core/CPSecretStore.h"

#include <map>
#include <utility>

#include "core/CPMailSender.h"

namespace {

class MemoryStore : public CPSecretStore {
public:
    ~MemoryStore() override
    {
        for (auto& [key, secret] : mSecrets)
            CPWipe(secret);
    }
    bool Lookup(const std::string& service, const std::string& account, std::string& secret) override
    {
        auto it = mSecrets.find({service, account});
        if (it == mSecrets.end())
            return false;
        secret = it->second;
        return true;
    }
    bool Store(const std::string& service, const std::string& account, const std::string& secret) override
    {
        std::string& slot = mSecrets[{service, account}];
        CPWipe(slot);
        slot = secret;
        return true;
    }
    bool Remove(const std::string& service, const std::string& account) override
    {
        auto it = mSecrets.find({service, account});
        if (it == mSecrets.end())
            return false;
        CPWipe(it->second);
        mSecrets.erase(it);
        return true;
    }

private:
    std::map<std::pair<std::string, std::string>, std::string> mSecrets;
};

MemoryStore& Session()
{
    static MemoryStore store;
    return store;
}

CPSecretStore* gStore = nullptr;

}  // namespace

CPSecretStore::~CPSecretStore() = default;

CPSecretStore& CPGetSecretStore() { return gStore ? *gStore : Session(); }

void CPSetSecretStore(CPSecretStore* store) { gStore = store; }

std::unique_ptr<CPSecretStore> CPMakeMemorySecretStore() { return std::make_unique<MemoryStore>(); }
