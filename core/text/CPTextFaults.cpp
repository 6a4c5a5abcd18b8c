#include "core/text/CPTextFaults.h"

PString CPNotImportedText(const PString& fileName)
{
    PString text = PString::FromUTF8("Le fichier « ");
    text += fileName;
    text += PString::FromUTF8(" » n'a pas été importé : ");
    return text;
}

PString CPNotImportedMessage(const PString& fileName, std::string_view reason)
{
    PString text = CPNotImportedText(fileName);
    text += PString::FromUTF8(reason);
    return text;
}

std::string CPEmptyOrBinaryFault(std::string_view bytes)
{
    if (bytes.empty())
        return "il est vide.";
    if (bytes.find('\0') != std::string_view::npos)
        return "son contenu n'est pas du texte : il contient des octets nuls.";
    return {};
}
