// Owners of the host memory that the import obtains, so that every road out of a function, an
// exception's included, gives the memory back.
#ifndef KU_IMPORT_HOST_GUARDS_H
#define KU_IMPORT_HOST_GUARDS_H

#include "ACAPinc.h"
#include "Memory.hpp"

namespace kuImport {

// One memory handle from BMAllocateHandle.
class ownedHandle {
public:
    explicit ownedHandle(GSHandle handle) : handle(handle) {}
    ~ownedHandle() { BMKillHandle(&handle); }
    ownedHandle(const ownedHandle&) = delete;
    ownedHandle& operator=(const ownedHandle&) = delete;

    bool isNull() const { return handle == nullptr; }
    // Hands the handle to a host record that releases it from then on.
    GSHandle release() {
        GSHandle taken = handle;
        handle = nullptr;
        return taken;
    }

private:
    GSHandle handle;
};

// An attribute definitions record, cleared, whose tables the host may fill.
class ownedAttrDefs {
public:
    ownedAttrDefs() { BNClear(defs); }
    ~ownedAttrDefs() { ACAPI_DisposeAttrDefsHdls(&defs); }
    ownedAttrDefs(const ownedAttrDefs&) = delete;
    ownedAttrDefs& operator=(const ownedAttrDefs&) = delete;

    API_AttributeDef defs;
};

// An extended attribute definitions record, cleared; it owns the composite's skin and line tables.
class ownedAttrDefsExt {
public:
    ownedAttrDefsExt() { BNClear(defs); }
    ~ownedAttrDefsExt() { ACAPI_DisposeAttrDefsHdlsExt(&defs); }
    ownedAttrDefsExt(const ownedAttrDefsExt&) = delete;
    ownedAttrDefsExt& operator=(const ownedAttrDefsExt&) = delete;

    API_AttributeDefExt defs;
};

// An element memo, cleared; it owns the polygon tables of a slab or roof.
class ownedMemo {
public:
    ownedMemo() { BNClear(memo); }
    ~ownedMemo() { ACAPI_DisposeElemMemoHdls(&memo); }
    ownedMemo(const ownedMemo&) = delete;
    ownedMemo& operator=(const ownedMemo&) = delete;

    API_ElementMemo memo;
};

} // namespace kuImport

#endif
