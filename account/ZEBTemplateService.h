// ZEBTemplateService: what the account needs of the template filling of the exports
// subsystem: the markup of a template document and the filling of its variables into
// a new document. The exports subsystem installs the real one; until then none is
// installed and the letter and bank-details commands do nothing.
//
// The values the provider hands over are already escaped for the template's markup
// (ZEBEscapeTemplateValue), so a value can never open or close an element of the
// document it goes into.
#pragma once

#include <functional>
#include <string>

#include "core/files/CPFileSpec.h"

enum class ZEBTemplateMarkup : UInt8 {
    Text,    // plain text: values as they are
    XML,     // XML and HTML documents (word-processor packages hold XML)
    RTF,
};

// The value of a variable, UTF-8 and escaped for the markup; false for a name the
// provider does not know.
using ZEBTemplateVariables = std::function<bool(const std::string& name, std::string& value)>;

class ZEBTemplateService {
public:
    virtual ~ZEBTemplateService();
    virtual ZEBTemplateMarkup GetMarkup(const CPFileSpec& templateFile) = 0;
    // Fills the template's variables into a new document at output (given the extension
    // its kind needs when it lacks it); false on failure (the service has told the user).
    virtual bool FillTemplate(const CPFileSpec& templateFile, CPFileSpec& output,
                              const ZEBTemplateVariables& variables) = 0;
};

// A filled document opened with its default application; when none opens it, the user
// is told where it was written.
void ZEBOpenFilledDocument(const CPFileSpec& document);

// The installed service (null when none); not owned.
ZEBTemplateService* ZEBGetTemplateService();
void ZEBSetTemplateService(ZEBTemplateService* service);

// UTF-8 text made safe for the markup: XML escapes & < > " ' (and drops characters XML
// cannot hold), RTF escapes \ { } and writes non-ASCII characters as \uN?.
std::string ZEBEscapeTemplateValue(ZEBTemplateMarkup markup, const std::string& utf8);
