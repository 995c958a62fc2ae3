// Definition handles are plain memory handles, so the add-on releases them
// itself; the host is not asked.
#include "ACAPinc.h"
#include "Memory.hpp"

namespace {

template <typename T> void Kill(T**& handle) {
    GSHandle memory = reinterpret_cast<GSHandle>(handle);
    BMKillHandle(&memory);
    handle = nullptr;
}

} // namespace

GSErrCode ACAPI_DisposeAttrDefsHdls(API_AttributeDef* defs) {
    if (defs == nullptr)
        return NoError;
    Kill(defs->fillLineItems);
    Kill(defs->fillLineLength);
    return NoError;
}

GSErrCode ACAPI_DisposeAttrDefsHdlsExt(API_AttributeDefExt* defs) {
    if (defs == nullptr)
        return NoError;
    Kill(defs->fillLineItems);
    Kill(defs->fillLineLength);
    Kill(defs->cwallSkinItems);
    Kill(defs->cwallLineItems);
    return NoError;
}

GSErrCode ACAPI_DisposeElemMemoHdls(API_ElementMemo* memo) {
    if (memo == nullptr)
        return NoError;
    Kill(memo->coords);
    Kill(memo->pends);
    Kill(memo->parcs);
    return NoError;
}
