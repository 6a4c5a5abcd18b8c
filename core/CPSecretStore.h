// CPSecretStore: where passwords are kept, one item per service and account (an SMTP
// server and its login). The desktop's secret service is installed at start-up; until
// then, and in tests, an in-memory store of the session holds them. Secrets are never
// written to the preferences, a log or the screen.
#pragma once

#include <memory>
#include <string>

class CPSecretStore {
public:
    virtual ~CPSecretStore();
    // False when the store cannot be reached (the caller then asks the user).
    virtual bool IsAvailable() { return true; }
    virtual bool Lookup(const std::string& service, const std::string& account, std::string& secret) = 0;
    virtual bool Store(const std::string& service, const std::string& account, const std::string& secret) = 0;
    virtual bool Remove(const std::string& service, const std::string& account) = 0;
};

// The store in use (the in-memory one of the session by default); never null.
CPSecretStore& CPGetSecretStore();
// Installs a store (not owned); null puts the in-memory one back.
void CPSetSecretStore(CPSecretStore* store);
// A store of the session only.
std::unique_ptr<CPSecretStore> CPMakeMemorySecretStore();
