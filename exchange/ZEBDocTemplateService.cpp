#include "exchange/ZEBDocTemplateService.h"

#include "core/CPAlerts.h"
#include "core/files/CPFileOperations.h"
#include "exchange/CPDocTemplate.h"

ZEBTemplateMarkup ZEBDocTemplateService::GetMarkup(const CPFileSpec& templateFile)
{
    switch (CPDocGetTemplateKind(templateFile)) {
    case CPDocTemplateKind::Pages:
    case CPDocTemplateKind::OpenDocument:
    case CPDocTemplateKind::WordXML:
        return ZEBTemplateMarkup::XML;
    case CPDocTemplateKind::RTF:
        return ZEBTemplateMarkup::RTF;
    default:
        return ZEBTemplateMarkup::Text;
    }
}

bool ZEBDocTemplateService::FillTemplate(const CPFileSpec& templateFile, CPFileSpec& output,
                                         const ZEBTemplateVariables& variables)
{
    // A template of a kind no filling reads is said so, not left without a word.
    const CPDocTemplateKind kind = CPDocGetTemplateKind(templateFile);
    if (kind == CPDocTemplateKind::Missing || kind == CPDocTemplateKind::OtherXML ||
        kind == CPDocTemplateKind::OtherZip) {
        Str255 name = {};
        CPGetFileName(templateFile, name, true);
        PString message = PString::FromUTF8(
            kind == CPDocTemplateKind::Missing
                ? "Le modèle « ^1 » n'a pas pu être lu : ce n'est ni un fichier ni un document Pages."
                : "Le modèle « ^1 » n'a pas été rempli : les modèles sont des documents OpenDocument (.odt, .ods), "
                  "Word ou Excel (.doc, .xls, XML), RTF, Pages ou des textes.");
        CPReplacePlaceholders(message, PString(name));
        CPAlert(message);
        return false;
    }
    return CPDocFillTemplateFrom(templateFile, output,
                                 [&variables](const std::string& name, SInt16, CPDocValue& value) {
                                     std::string text;
                                     if (!variables || !variables(name, text))
                                         return false;
                                     value = CPDocValue{std::move(text), true};
                                     return true;
                                 });
}
