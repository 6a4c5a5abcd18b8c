// CPDroppable: the receiving side of a drag. A drag holds items, each offering data in
// flavours named by four-character codes; the base reading operations answer from the
// session's data (ui/CPDragSession.h; nothing for a null session), and subclasses bound
// to another drag override them.
//   'hfs ' the 80-byte file record: type (bytes 0-3), creator (4-7), Finder flags
//          (8-9), CPFileSpec (10-79); 'TEXT' text; 'Self' the source view.
#pragma once

#include "core/CPTypes.h"

class CPStream;
struct CPDragSession;

constexpr OSType kCPFileFlavor = CPFourCC("hfs ");
constexpr OSType kCPTextFlavor = CPFourCC("TEXT");
constexpr OSType kCPSelfFlavor = CPFourCC("Self");
constexpr UInt32 kCPFileFlavorSize = 80;

class CPDroppable {
public:
    explicit CPDroppable(void* owner = nullptr) : mOwner(owner) {}
    virtual ~CPDroppable();

    virtual bool AcceptsDrag(CPDragSession* drag);
    virtual bool ReceiveDrop(CPDragSession* drag);
    virtual void DragEntered(CPDragSession* drag);
    virtual void DragMoved(CPDragSession* drag);
    virtual void DragLeft(CPDragSession* drag);

    virtual UInt32 CountDragItems(CPDragSession* drag);
    virtual UInt32 CountFlavors(CPDragSession* drag, UInt32 item);
    // index 1-based; each writes its outputs only when it answers true.
    virtual bool GetFlavorType(CPDragSession* drag, UInt32 item, UInt32 index, OSType& type);
    virtual bool GetFlavorSize(CPDragSession* drag, UInt32 item, OSType type, UInt32& size);
    // size in: room at data; out: the bytes delivered.
    virtual bool GetFlavorData(CPDragSession* drag, UInt32 item, OSType type, UInt32& size, void* data);
    // The flavour's bytes written to stream; false (nothing written) when not delivered.
    virtual bool ReadFlavorIntoStream(CPDragSession* drag, UInt32 item, OSType type, CPStream& stream);
    // The first 'hfs ' flavour of the item that delivers its 80 bytes gives the file's
    // creator and type; false (outputs untouched) when none does.
    virtual bool FindFileInDrag(CPDragSession* drag, UInt32 item, OSType& creator, OSType& type);

    void* GetOwner() const { return mOwner; }

private:
    void* mOwner;
};
