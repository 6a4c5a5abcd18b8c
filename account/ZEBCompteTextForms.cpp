#include "account/ZEBCompteTextForms.h"
#include "account/ZEBCompteSetsAdapter.h"

#include <memory>
#include <string>

#include "account/ZEBCompte.h"
#include "core/files/CPFilePanels.h"
#include "core/files/CPFileOperations.h"
#include "core/files/CPFileStream.h"
#include "core/streams/CPTextStream.h"
#include "core/formats/CPXMLWriter.h"
#include "records/descriptors/ZEBAffectationDataStructure.h"
#include "records/descriptors/ZEBCategorieDataStructure.h"
#include "records/descriptors/ZEBChequierDataStructure.h"
#include "records/ZEBCompteSetsAccess.h"
#include "records/descriptors/ZEBDicoDataStructure.h"
#include "records/descriptors/ZEBModeDataStructure.h"
#include "records/descriptors/ZEBOpAutoDataStructure.h"
#include "records/descriptors/ZEBOpDataStructure.h"
#include "records/descriptors/ZEBSelectionDataStructure.h"
#include "records/descriptors/ZEBTitreDataStructure.h"
#include "storage/CPXMLRecords.h"

namespace {

void WriteText(CPTextStream& stream, const std::string& bytes)
{
    UInt32 count = UInt32(bytes.size());
    if (count)
        stream.Write(bytes.data(), count);
}


}  // namespace

void ZEBSqlColumnType(const CPDataStructure& descriptor, SInt16 n, StringPtr out)
{
    OSType id = 0, type = 0;
    SInt32 offset = 0;
    UInt32 size = 0;
    descriptor.FieldInfo(n, id, type, offset, size);
    std::string text;
    switch (type) {
        case 'pstr': text = "varchar(" + std::to_string(size) + ")"; break;
        case 'shrt':
        case 'long':
        case 'enum':
        case 'link':
        case 'rsid': text = "int(11)"; break;
        case 'num ': text = "float"; break;
        case 'bool': text = "tinyint(1)"; break;
        case 'char': text = "varchar(1)"; break;
        case 'date': text = "datetime"; break;
        case 'colr': text = "varchar(30)"; break;
        case 'code': text = "varchar(4)"; break;
        case 'fspc': text = "varchar(256)"; break;
        default: break;
    }
    CPSetPString(out, text);
}

std::string ZEBSqlQuotedIdentifier(ConstStr255Param name)
{
    std::string out;
    for (int i = 1; i <= CPLength(name); ++i) {
        unsigned char c = name[i];
        if (c < 0x20 || c == 0x7F)
            continue;
        if (c == '`')
            out += '`';
        out += char(c);
    }
    return out;
}

void ZEBSqlDump(const CPDataStructure& descriptor, ConstStr255Param table, CPTextStream& stream, bool dropFirst,
                bool withId, SInt32 autoIncrement)
{
    const std::string cr = "\r";
    const std::string name = ZEBSqlQuotedIdentifier(table);
    std::string text;
    if (dropFirst)
        text += "DROP TABLE IF EXISTS `" + name + "`;" + cr;
    text += "CREATE TABLE `" + name + "` (" + cr;
    if (withId)
        text += "  `id` int(11) NOT NULL auto_increment," + cr;
    size_t kept = text.size();
    for (SInt16 n = 1; n <= descriptor.FieldCount(); ++n) {
        Str255 column = {}, type = {};
        descriptor.SqlColumnName(n, column);
        ZEBSqlColumnType(descriptor, n, type);
        text += "  `" + ZEBSqlQuotedIdentifier(column) + "` " + PString(type).ToStdString();
        kept = text.size();
        text += "," + cr;
    }
    if (withId) {
        text += "  UNIQUE KEY `id` (`id`)";
        kept = text.size();
        text += "," + cr;
    }
    text.resize(kept);
    text += cr + ")";
    if (withId && autoIncrement > 0)
        text += " AUTO_INCREMENT=" + std::to_string(autoIncrement);
    text += ";" + cr;
    WriteText(stream, text);
}

void ZEBCompte::WriteXML(CPXMLWriterNode& parent)
{
    const SInt16 decimals = GetDecimals();
    CPXMLWriterNode compte(&parent, PString("COMPTE"), true, false);
    compte.Build();
    Str255 name = {};
    GetName(name);
    CPXMLWriterValue(&compte, PString("NOM"), name, true, false).WriteElement();
    CPXMLWriterValue(&compte, PString("TYPE"), SInt32(GetAccountType()), true, false).WriteElement();
    // The code's characters last first, as the exchange texts write it.
    DeviseCode code = GetCurrency();
    PString devise;
    for (int shift = 0; shift < 32 && code != 0; shift += 8)
        devise += static_cast<unsigned char>((code >> shift) & 0xFF);
    CPXMLWriterValue(&compte, PString("DEVISE"), devise, true, false).WriteElement();
    MontantSet report = GetReport();
    CPXMLWriterValue(&compte, PString("REPORT_PREVU"), decimals, true, false, double(report.prevu)).WriteElement();
    CPXMLWriterValue(&compte, PString("REPORT_ENGAGE"), decimals, true, false, double(report.engage)).WriteElement();
    CPXMLWriterValue(&compte, PString("REPORT_POINTE"), decimals, true, false, double(report.pointe)).WriteElement();

    ZEBCompteSetsAdapter sets(*this);
    ZEBOpDataStructure opStructure(sets);
    ZEBSousOpDataStructure sousOpStructure(sets);
    CPXMLWriterNode operations(&compte, PString("OPERATIONS"), true, false);
    operations.Build();
    Operation op;
    UInt32 id = 0;
    for (bool more = FirstOperation(op, id); more; more = NextOperation(op, id)) {
        CPXMLWriterNode operation(&operations, PString("OPERATION"), true, false);
        operation.Build();
        CPXMLWriteRecord(operation, &op, opStructure, true);
        CPXMLWriterNode sousOps(&operation, PString("SOUSOPS"), true, false);
        sousOps.Build();
        SousOperation sop;
        UInt32 sid = 0;
        for (bool s = FirstSousOperationOf(op, sop, sid); s; s = NextSousOperationOf(op, sop, sid)) {
            CPXMLWriterNode sousOp(&sousOps, PString("SOUSOP"), true, false);
            sousOp.Build();
            CPXMLWriteRecord(sousOp, &sop, sousOpStructure, true);
        }
    }
}

bool ZEBCompte::ExportText(SInt16)
{
    Str255 name = {};
    GetName(name);
    PString defaultName(name, PString(".txt"));
    CPFileSpec file;
    bool replacing = false;
    if (!CPChooseSaveFile(PString(), defaultName, nullptr, 'TEXT', file, replacing))
        return false;
    if (replacing && CPFileExists(file))
        CPDeleteFile(file);
    CPFileStream stream(file);
    stream.Create('ttxt', 'TEXT', true, false);
    stream.Open(kCPReadWritePermission);
    bool done = WriteResourceSetsAsText(stream);
    stream.Close();
    return done;
}

bool ZEBCompte::WriteResourceSetsAsText(CPStream& stream)
{
    CPTextStream text(stream);
    auto dump = [&](const CPDataStructure& descriptor, const char* title) {
        ZEBSqlDump(descriptor, PString(title), text, true, true, 0);
    };
    dump(ZEBDicoDataStructure(GetDico()), "dictionnaire");
    dump(ZEBCategorieDataStructure(GetCategories()), "categories");
    dump(ZEBAffectationDataStructure(GetAffectations()), "affectations");
    dump(ZEBDestinationDataStructure(GetTargets()), "destinations");
    dump(ZEBChequierDataStructure(GetChequiers()), "chequiers");
    dump(ZEBModeDataStructure(GetModes(), GetChequiers(), GetTargets()), "modes");
    dump(ZEBSousOpPredDataStructure(GetSsOpPreds(), GetCategories(), GetAffectations()), "op_predefinies");
    dump(ZEBOpAutoDataStructure(GetOpAutos(), GetAutosSsOps(), GetSsOpPreds(), GetCategories(), GetAffectations(),
                                GetModes(), GetTargets()),
         "op_automatiques");
    dump(ZEBOpPredDataStructure(GetOpPreds(), GetPredSsOps(), GetSsOpPreds(), GetCategories(), GetAffectations(),
                                GetModes(), GetTargets()),
         "op_predefinies");
    dump(ZEBTitreDataStructure(GetTitres(), false), "titres");
    dump(ZEBLibelleTelDataStructure(GetLibelles(), GetCategories(), GetAffectations(), GetModes()), "libelles");
    dump(ZEBFilterSetDataStructure(GetFiltersSets()), "feuilles_de_filtres");
    dump(ZEBFilterDataStructure(GetFilters(), GetFiltersSets(), GetCategories(), GetAffectations(), GetModes()),
         "filtres");
    dump(ZEBSelectionDataStructure(GetSelections(), GetCategories(), GetAffectations(), GetModes()), "selections");
    dump(ZEBSimulationDataStructure(GetSimulations()), "simulations");
    return true;
}
