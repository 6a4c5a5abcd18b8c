// ZEBCompteListImportFileAction: the import of a file into the account ("Importer").
// An account file (recognised by its content; not the account's own) is read and its
// operations imported; an XMD file (type 'XMDF' or ".xmd") is merged by the account,
// which is no undo step; a ".qif" file is read as QIF; a text file (Mac Roman, or UTF-8
// as the list's export writes it) goes through the column-mapping dialog. Any other file
// imports nothing, and the user is told why. A file that is empty or no text (a null
// byte), a QIF file without its header or cut inside a record, a tab-separated text cut
// inside its last line, an XMD file of no account or without its account's closing tag
// and an account file whose data or side file does not read whole are refused whole, the
// file named with why (FaultOf); so is one that holds no operation. A UTF-16 text (its
// byte-order mark says so) is read as the others. The whole import is one change of the
// account.
#pragma once

#include <string>

#include "core/files/CPFileSpec.h"
#include "modules/list/actions/ZEBCompteListImportAction.h"

class ZEBCompteListImportFileAction : public ZEBCompteListImportAction {
public:
    ZEBCompteListImportFileAction(ZEBCompteList& list, const CPFileSpec& file, bool updatePrices);
    ~ZEBCompteListImportFileAction() override;

    bool Do() override;

    virtual bool IsQIFFile(const CPFileSpec& file);
    virtual bool IsXMDFile(const CPFileSpec& file);
    // Another account's file ('CPT3' content), not this account's own.
    virtual bool IsAccountFile(const CPFileSpec& file);
    virtual bool ImportTextFile(const CPFileSpec& file);
    virtual bool ImportQIFFile(const CPFileSpec& file, bool updatePrices);
    // The account's merge of the XMD file, then its note.
    virtual bool ImportXMDFile(const CPFileSpec& file);
    virtual bool ImportAccountFile(const CPFileSpec& file);

    const CPFileSpec& GetFile() const { return mFile; }

    // Why the file cannot be imported whole, found before any of it is read (UTF-8, said
    // after "Le fichier « x » n'a pas été importé : "): empty or no text, a QIF text
    // without its header or cut inside a record, a tab-separated text cut inside its last
    // line, an XMD text of no account or cut short, an account whose files do not read
    // whole. Empty when none is found.
    static std::string FaultOf(const CPFileSpec& file);
    // FaultOf said to the user, naming the file; true when there is none.
    static bool CheckFile(const CPFileSpec& file);

private:
    // The import the file's kind asks for.
    bool ImportByKind();

    CPFileSpec mFile;
    bool mUpdatePrices;
};
