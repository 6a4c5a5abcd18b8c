#include "statements/ZEBPaymentServiceFormat.h"

#include <cmath>
#include <cstring>

#include "core/text/CPCharacterSet.h"
#include "core/text/CPNumberText.h"
#include "core/text/PString.h"
#include "statements/ZEBStatementImport.h"

namespace {

// Trimmed, from UTF-8.
void Converted(StringPtr field)
{
    ZEBTrimBlanks(field);
    CPUTF8ToMacText(field);
}

bool Loosely(ConstStr255Param field, const char* utf8)
{
    return CPEqualStrings(field, PString::FromUTF8(utf8), false);
}

// text after " - " when the label is not empty; nothing for an empty text.
void AppendPart(StringPtr label, ConstStr255Param text)
{
    if (text[0] == 0)
        return;
    PString joined(label);
    if (label[0])
        joined += PString(" - ");
    joined += text;
    joined.CopyTo(label);
}

} // namespace

PaymentServiceReader::PaymentServiceReader(CPCSVStream& s) : stream(s) { stream.SetSeparator(','); }

double PaymentServiceAmount(ConstStr255Param text)
{
    int point = 0;
    bool comma = false;
    for (int i = 1; i <= text[0]; ++i) {
        if (text[i] == ',')
            comma = true;
        else if (text[i] == '.')
            point = i;
    }
    int decimals = 0;
    if (!comma && point) {
        for (int i = point + 1; i <= text[0]; ++i)
            if (text[i] >= '0' && text[i] <= '9')
                ++decimals;
        if (point == text[0] || text[point + 1] < '0' || text[point + 1] > '9')
            decimals = 0;
    }
    Str255 kept;
    kept[0] = 0;
    for (int i = 1; i <= text[0]; ++i) {
        const unsigned char c = text[i];
        if ((c >= '0' && c <= '9') || c == ',' || c == '-')
            kept[++kept[0]] = c;
        else if (i == point && (decimals == 1 || decimals == 2))
            kept[++kept[0]] = ',';
    }
    return ZEBStatementAmount(kept);
}

bool CheckPaymentServiceHeader(PaymentServiceReader& reader)
{
    CPFormattedStream& stream = reader.stream;
    stream.SetPosition(0, kCPFromStart);
    reader.layout = 0;
    Str255 field;
    auto next = [&](const char* title) {
        if (!ZEBReadInnerField(stream, field))
            return false;
        Converted(field);
        return title == nullptr || Loosely(field, title);
    };
    for (const char* title : {"Date", "Heure", "Fuseau horaire", "Nom", "Type", static_cast<const char*>(nullptr),
                              "Devise"})
        if (!next(title))
            return false;
    if (!next(nullptr))
        return false;
    if (CPEqualStrings(field, PString("Hors taxe"), true))
        reader.layout = kPaymentServiceLong;
    else if (CPEqualStrings(field, PString("Montant"), true))
        reader.layout = kPaymentServiceShort;
    else
        return false;

    if (reader.layout == kPaymentServiceShort) {
        if (!next(nullptr) || !(Loosely(field, "Numéro d'avis de réception") || Loosely(field, "Numéro de reçu")))
            return false;
        if (!next("Solde"))
            return false;
        bool end = false;
        return ZEBReadStatementField(stream, field, end);
    }
    static const char* const titles[] = {"Commission",
                                         "Net",
                                         "De l'adresse email",
                                         "A l'adresse email",
                                         "Numéro de transaction",
                                         "Statut de l'autre partie",
                                         "Adresse de livraison",
                                         "Etat de l'adresse",
                                         "Titre de l'objet",
                                         "Numéro d'objet",
                                         "Montant de la livraison et du traitement",
                                         "Montant de l'assurance",
                                         "TVA",
                                         "Nom Option 1",
                                         "Valeur Option 1",
                                         "Nom Option 2",
                                         "Option 2 Valeur",
                                         "Site d'enchères",
                                         "Pseudo de l'acheteur",
                                         "URL de l'objet",
                                         "Date de clôture",
                                         nullptr,
                                         nullptr,
                                         nullptr,
                                         "Numéro d'avis de réception",
                                         "Solde",
                                         "Numéro de téléphone à contacter"};
    for (const char* title : titles)
        if (!next(title))
            return false;
    bool end = false;
    return ZEBReadStatementField(stream, field, end) && end;
}

bool ReadPaymentServiceRecord(PaymentServiceReader& reader, PaymentServiceRecord& record)
{
    record = PaymentServiceRecord();
    CPFormattedStream& stream = reader.stream;
    Str255 fields[35];
    bool end = false;
    if (!ZEBReadStatementField(stream, fields[0], end))
        return false;
    if (fields[0][0] == 0) {
        ZEBSkipStatementLine(stream, end);
        end = false;
        if (!ZEBReadStatementField(stream, fields[0], end))
            return false;
    }
    if (end)
        return false;
    const int count = reader.layout == kPaymentServiceLong ? 35 : 8;
    for (int i = 1; i < count; ++i)
        if (!ZEBReadInnerField(stream, fields[i]))
            return false;
    ZEBSkipStatementLine(stream, false);

    record.date = ZEBStatementDate(fields[0]);
    Str255 name, type;
    std::memcpy(name, fields[3], size_t(fields[3][0]) + 1);
    Converted(name);
    std::memcpy(type, fields[4], size_t(fields[4][0]) + 1);
    Converted(type);
    record.currency = ZEBCurrencyCode(fields[6]);
    record.amount = PaymentServiceAmount(fields[7]);
    if (reader.layout != kPaymentServiceLong) {
        PString label(name);
        label += PString(" (");
        label += type;
        label += PString(")");
        label.CopyTo(record.label);
        return true;
    }
    record.fee = PaymentServiceAmount(fields[8]);
    CPUTF8ToMacText(fields[16]);
    std::memcpy(record.label, fields[16], size_t(fields[16][0]) + 1);
    CPUTF8ToMacText(fields[25]);
    AppendPart(record.label, fields[25]);
    CPUTF8ToMacText(fields[26]);
    AppendPart(record.label, fields[26]);
    record.balance = PaymentServiceAmount(fields[33]);
    AppendPart(record.label, type);
    AppendPart(record.label, name);
    return true;
}

bool ProbePaymentService(CPCSVStream& semicolon)
{
    bool accepted = false;
    try {
        PaymentServiceReader reader(semicolon);
        accepted = CheckPaymentServiceHeader(reader);
        semicolon.SetPosition(0, kCPFromStart);
    } catch (...) {
        accepted = false;
    }
    return accepted;
}

UInt32 ZEBImportPaymentService(ZEBStatementSink& sink, ZEBStatementStreams& streams)
{
    PaymentServiceReader reader(streams.csv);
    if (!CheckPaymentServiceHeader(reader))
        return 0;
    ZEBStatementConverter converter(sink, false);
    const CPDate filter = converter.GetFilterDate();
    ZEBLatestBalance balance;
    PaymentServiceRecord record;
    while (ReadPaymentServiceRecord(reader, record)) {
        balance.Read(record.date);
        if (filter != 0 && record.date <= filter)
            continue;
        if (std::fabs(record.amount) >= 1e-4)
            converter.AddRecord(record.date, record.label, record.amount, nullptr);
        if (std::fabs(record.fee) >= 1e-4) {
            PString label("Commission - ");
            label += record.label;
            Str255 text;
            label.CopyTo(text);
            converter.AddRecord(record.date, text, record.fee, nullptr, nullptr, false);
        }
        if (reader.layout == kPaymentServiceLong)
            balance.Written(record.date, record.balance);
    }
    converter.Finish();
    balance.Apply(sink);
    return converter.CountWritten();
}
