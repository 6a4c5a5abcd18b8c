// Why a file to import is refused before anything of it is read, in the words the
// user reads after its name: "Le fichier « x » n'a pas été importé : " and the reason.
#pragma once

#include <string>
#include <string_view>

#include "core/text/PString.h"

// "Le fichier « name » n'a pas été importé : ", which the reason of a refusal follows.
PString CPNotImportedText(const PString& fileName);
// That text and the reason (UTF-8), cut to what a message holds.
PString CPNotImportedMessage(const PString& fileName, std::string_view reason);

// "il est vide." for no bytes, "son contenu n'est pas du texte : il contient des octets
// nuls." for bytes holding a null one (no text file does); empty otherwise. UTF-8.
std::string CPEmptyOrBinaryFault(std::string_view bytes);
