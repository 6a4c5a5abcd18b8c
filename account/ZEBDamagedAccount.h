// What keeps an account's files from being read, said for the user: after the account's
// name when it is opened ("Le compte « x » est endommagé : ..."), after the file's when
// another account imports it ("Le fichier « x » n'a pas été importé : ...").
#pragma once

#include <string>
#include <string_view>

#include "core/CPTypes.h"
#include "core/files/CPFileSpec.h"

// The fault of the files of an account (UTF-8): its data file empty, cut inside its
// header or not beginning as an account's, or its resource side file missing. Empty when
// none of these.
std::string ZEBAccountFilesFault(const CPFileSpec& spec);
// The fault a failure of the file layer met opening the account's resource side file
// stands for: it is missing (fnfErr) or does not read as a resource file (a short read,
// a map that does not read). Empty for any other code.
std::string ZEBAccountSideFault(const CPFileSpec& spec, SInt16 code);

// "Le compte « x » est endommagé : <reason> Il ne peut pas être ouvert. Ses sauvegardes
// automatiques sont dans le dossier « y »."
void ZEBAlertDamagedAccount(const CPFileSpec& spec, std::string_view reason);
// "Le compte « x » est endommagé, le réparer ?" (OK / Annuler).
bool ZEBConfirmAccountRepair(const CPFileSpec& spec);
