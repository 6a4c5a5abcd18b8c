#include "shell/ZEBSecretService.h"

#include <cstring>

#include <libsecret/secret.h>

#include "core/CPServices.h"

namespace {

const SecretSchema* Schema()
{
    static const SecretSchema schema = {
        "fr.zebmoney.Password",
        SECRET_SCHEMA_NONE,
        {{"service", SECRET_SCHEMA_ATTRIBUTE_STRING}, {"account", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SecretSchemaAttributeType(0)}},
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return &schema;
}

bool Failed(GError* error, const char* what)
{
    if (!error)
        return false;
    CPLog(std::string("secret service: ") + what + " failed");   // never the secret
    g_error_free(error);
    return true;
}

}  // namespace

bool ZEBSecretService::IsAvailable()
{
    if (mAvailable < 0) {
        GError* error = nullptr;
        SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
        mAvailable = service && !error ? 1 : 0;
        if (service)
            g_object_unref(service);
        if (error)
            g_error_free(error);
    }
    return mAvailable == 1;
}

bool ZEBSecretService::Lookup(const std::string& service, const std::string& account, std::string& secret)
{
    if (!IsAvailable())
        return false;
    GError* error = nullptr;
    gchar* found = secret_password_lookup_sync(Schema(), nullptr, &error, "service", service.c_str(), "account",
                                               account.c_str(), nullptr);
    if (Failed(error, "lookup") || !found)
        return false;
    secret = found;
    secret_password_free(found);
    return true;
}

bool ZEBSecretService::Store(const std::string& service, const std::string& account, const std::string& secret)
{
    if (!IsAvailable())
        return false;
    GError* error = nullptr;
    const std::string label = "ZEB Money : " + service + " (" + account + ")";
    const gboolean ok = secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(),
                                                   nullptr, &error, "service", service.c_str(), "account",
                                                   account.c_str(), nullptr);
    return !Failed(error, "store") && ok;
}

bool ZEBSecretService::Remove(const std::string& service, const std::string& account)
{
    if (!IsAvailable())
        return false;
    GError* error = nullptr;
    const gboolean ok = secret_password_clear_sync(Schema(), nullptr, &error, "service", service.c_str(), "account",
                                                   account.c_str(), nullptr);
    return !Failed(error, "clear") && ok;
}
