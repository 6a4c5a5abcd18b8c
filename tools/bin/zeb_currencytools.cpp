// zeb_currencytools: the currency and account developer tools from the command line.
//   fetch-a URL | fetch-b URL   build a currency file (the save panels answer --output FILE)
//   script BASE                 run BASE/devises.txt as a web script
//   speed ACCOUNT               time a full read of an account file
//   dates                       check the date builder
// The alerts are printed; a beep prints "bip".
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "account/ZEB3Compte.h"
#include "account/ZEBCompteGroup.h"
#include "account/ZEBContainer.h"
#include "core/CPException.h"
#include "core/CPServices.h"
#include "core/files/CPFileSpec.h"
#include "tools/ZEBCurrencyTools.h"

namespace {

class ToolServices : public CPHeadlessServices {
public:
    std::string output;
    int beeps = 0;
    void Alert(CPAlertKind, const PString& message) override { std::printf("%s\n", message.ToUTF8().c_str()); }
    bool ChooseSaveFile(const CPFilePanelRequest&, std::string& path, bool& replacing) override
    {
        if (output.empty())
            return false;
        path = output;
        replacing = false;
        return true;
    }
    void Beep() override
    {
        ++beeps;
        std::printf("bip\n");
    }
};

// The least group an account needs to be read: euros, two decimals.
class ToolGroup : public ZEBCompteGroup {
public:
    DeviseCode GetReferenceCurrency() override { return 'EUR '; }
    SInt16 GetDecimals() override { return 2; }
    bool GetThousandsSeparator() override { return true; }
    double ConvertToReferenceCurrency(DeviseCode, double amount) override { return amount; }
    double ConvertFromReferenceCurrency(DeviseCode, double amount) override { return amount; }
    void GetRememberedPassword(StringPtr out) override { out[0] = 0; }
    void SetRememberedPassword(ConstStr255Param) override {}
    void SetAccountCurrency(ZEBCompte*, DeviseCode) override {}
};

int Usage(const char* name)
{
    std::fprintf(stderr,
                 "usage : %s fetch-a URL | fetch-b URL | script BASE | speed COMPTE | dates [--output FICHIER]\n",
                 name);
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    ToolServices services;
    CPServicesScope scope(&services);
    std::string command, argument;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--output") == 0 && i + 1 < argc)
            services.output = argv[++i];
        else if (command.empty())
            command = argv[i];
        else if (argument.empty())
            argument = argv[i];
        else
            return Usage(argv[0]);
    }
    const bool needsArgument = command != "dates";
    if (command.empty() || (needsArgument && argument.empty()))
        return Usage(argv[0]);
    try {
        const PString text = PString::FromUTF8(argument);
        if (command == "fetch-a")
            return FetchCurrencyTableA(text) ? 0 : 1;
        if (command == "fetch-b")
            return FetchCurrencyTableB(text) ? 0 : 1;
        if (command == "script") {
            RunCurrencyScript(text);
            return 0;
        }
        if (command == "speed") {
            ToolGroup group;
            ZEBContainer container;
            container.SetGroup(&group);
            std::unique_ptr<ZEB3Compte> account(
                ZEB3Compte::New(&container, nullptr, CPFileSpecFromString(argument), false));
            account->Open(false, false, true);
            SpeedTest(*account);
            return 0;
        }
        if (command == "dates") {
            DateSelfTest();
            return services.beeps ? 1 : 0;
        }
    } catch (const CPException& e) {
        std::fprintf(stderr, "%s (%d)\n", e.GetMessage().ToUTF8().c_str(), e.GetCode());
        return 1;
    } catch (SInt16 code) {
        std::fprintf(stderr, "Erreur %d\n", code);
        return 1;
    } catch (...) {
        std::fprintf(stderr, "Erreur\n");
        return 1;
    }
    return Usage(argv[0]);
}
