// CPPersistent: an object with a stream form; CPCollection: one that counts items.
#pragma once

#include "core/CPTypes.h"

class CPStream;
struct CPDataEncoding;

class CPPersistent {
public:
    virtual ~CPPersistent();
    virtual void Read(CPStream& stream, const CPDataEncoding& context) = 0;
    virtual void Write(CPStream& stream, const CPDataEncoding& context) = 0;

protected:
    CPPersistent() = default;
    CPPersistent(const CPPersistent&) = default;
    CPPersistent& operator=(const CPPersistent&) = default;
};
