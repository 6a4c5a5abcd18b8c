// The small notes pinned to operations: their text ('NotT', raw Mac Roman characters),
// their style block ('NotS', as the text view gives it) and their frame and colour
// ('NotI'). The three records of a note share its id and its name.
#pragma once

#include "records/prefs/ZEBModuleDisplayPrefs.h"
#include "records/ZEBRecordSet_T.h"

class ZEBSmallNotesInfosSet : public ZEBRecordSet_T<ZEBSmallNoteInfos> {
public:
    static constexpr OSType kType = 'NotI';

    explicit ZEBSmallNotesInfosSet(CPResourceStorage* storage) : ZEBRecordSet_T(storage, kType) {}
    ~ZEBSmallNotesInfosSet() override;

    bool NamesMustBeUnique(ResID, const CPDataEncoding&, ConstStr255Param, const void*) override { return false; }
};

class ZEBSmallNotesTextSet : public CPResourceSet {
public:
    static constexpr OSType kType = 'NotT';

    explicit ZEBSmallNotesTextSet(CPResourceStorage* storage) : CPResourceSet(storage, kType, -1) {}
    ~ZEBSmallNotesTextSet() override;

    bool NamesMustBeUnique(ResID, const CPDataEncoding&, ConstStr255Param, const void*) override { return false; }
};

class ZEBSmallNotesStyleSet : public CPResourceSet {
public:
    static constexpr OSType kType = 'NotS';

    explicit ZEBSmallNotesStyleSet(CPResourceStorage* storage) : CPResourceSet(storage, kType, -1) {}
    ~ZEBSmallNotesStyleSet() override;

    bool NamesMustBeUnique(ResID, const CPDataEncoding&, ConstStr255Param, const void*) override { return false; }
};

// The three note sets of one document, kept together (not owned).
class ZEBSmallNotes {
public:
    static constexpr UInt8 kNameLength = 16;

    ZEBSmallNotes(ZEBSmallNotesTextSet& text, ZEBSmallNotesStyleSet& style, ZEBSmallNotesInfosSet& infos)
        : mText(text), mStyle(style), mInfos(infos)
    {
    }

    // An id for a new note, from the text set.
    ResID NewID() { return mText.UniqueID(); }
    // Stores a note under its id, named by the label cut to 16 characters: the text,
    // the style block when there is one, and the infos. An empty or missing text
    // removes the note instead. False when nothing was stored.
    bool Store(ResID id, ConstStr255Param label, Handle text, Handle style, const ZEBSmallNoteInfos& infos);
    // Reads the note's text and style block into the handles (made or resized; left as
    // they are when the note has none) and its infos. False when there is no text.
    bool Read(ResID id, Handle* text, Handle* style, ZEBSmallNoteInfos& infos);
    // Removes the id's record from each set that has one.
    void Remove(ResID id);

private:
    ZEBSmallNotesTextSet& mText;
    ZEBSmallNotesStyleSet& mStyle;
    ZEBSmallNotesInfosSet& mInfos;
};
