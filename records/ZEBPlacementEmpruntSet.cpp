#include "records/ZEBPlacementEmpruntSet.h"

namespace {

constexpr SInt16 kSetNamesList = 359;
constexpr SInt16 kPluralNameItem = 55;
constexpr SInt16 kDefaultNameItem = 56;

ZEBPlacementEmpruntSet::Editor& TheEditor()
{
    static ZEBPlacementEmpruntSet::Editor editor;
    return editor;
}

} // namespace

void ZEBPlacementEmpruntSet::SetEditor(Editor editor) { TheEditor() = std::move(editor); }

ZEBPlacementEmpruntSet::~ZEBPlacementEmpruntSet() = default;

void ZEBPlacementEmpruntSet::GetPluralName(StringPtr out) { CPGetIndString(kSetNamesList, kPluralNameItem, out); }

void ZEBPlacementEmpruntSet::GetDefaultName(StringPtr out) { CPGetIndString(kSetNamesList, kDefaultNameItem, out); }

bool ZEBPlacementEmpruntSet::EditRecordTyped(StringPtr, PlacementEmprunt& record)
{
    const Editor& editor = TheEditor();
    return editor && editor(record, true);
}
