// ZEBSecretService: the desktop's secret service (libsecret over D-Bus) as the program's
// secret store, one item per service and account under the schema
// "fr.zebmoney.Password". Unavailable (the session's own store takes over) when no
// secret service answers.
#pragma once

#include "core/CPSecretStore.h"

class ZEBSecretService : public CPSecretStore {
public:
    bool IsAvailable() override;
    bool Lookup(const std::string& service, const std::string& account, std::string& secret) override;
    bool Store(const std::string& service, const std::string& account, const std::string& secret) override;
    bool Remove(const std::string& service, const std::string& account) override;

private:
    int mAvailable = -1;   // not tried yet
};
