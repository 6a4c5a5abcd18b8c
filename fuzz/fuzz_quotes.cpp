// The quotes file of an account's securities, read into an account kept open with two
// securities (one with codes, one without).
#include <cstring>

#include "fuzz/FuzzAccounts.h"
#include "records/Titre.h"

namespace {

struct Session {
    std::unique_ptr<ZEB3Compte> account;
    int uses = 0;

    void Open()
    {
        account.reset();
        const std::string path = FuzzFreshFolder("quotes") + "/Compte.zebcompte";
        FuzzWriteEmptyAccount(path);
        account = FuzzOpenAccount(path);
        if (!account)
            __builtin_trap();
        for (const char* name : {"Titre A", "Titre B"}) {
            Titre titre;
            Titre::Init(titre);
            if (name[6] == 'A') {
                titre.codeISIN[0] = 3;
                std::memcpy(titre.codeISIN + 1, "FR1", 3);
            }
            Str255 text;
            text[0] = UInt8(std::strlen(name));
            std::memcpy(text + 1, name, text[0]);
            account->GetTitres()->AddRecord(account->GetTitres()->UniqueID(), text, titre, nullptr);
        }
        uses = 0;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit();
    static Session& session = *new Session;
    if (!session.account || ++session.uses > 200)
        session.Open();
    const std::string file = FuzzScratch() + "/quotes/cours.txt";
    FuzzWriteFile(file, std::string_view(reinterpret_cast<const char*>(data), size));
    session.account->ImportQuotes(CPFileSpecFromString(file));
    return 0;
}
