#include "Memory.hpp"

#include <cstdlib>
#include <cstring>

namespace {

// The handle is the address of data, the block's first member, so a handle
// leads back to its block. Both parts are malloc memory: whichever module
// allocated a handle, any other may release it.
struct HandleBlock {
    char* data;
    GSSize size;
};

HandleBlock* BlockOf(GSConstHandle handle) {
    return reinterpret_cast<HandleBlock*>(const_cast<char**>(handle));
}

} // namespace

GSHandle BMAllocateHandle(GSSize nBytes, GSFlags flags, short /*actionCode*/) {
    if (nBytes < 0)
        return nullptr;
    // malloc and free by design: see HandleBlock.
    // NOLINTNEXTLINE(cppcoreguidelines-owning-memory)
    HandleBlock* block = static_cast<HandleBlock*>(std::malloc(sizeof(HandleBlock)));
    if (block == nullptr)
        return nullptr;
    // One byte at least, so that an empty handle still has a block to point to.
    const size_t bytes = nBytes > 0 ? static_cast<size_t>(nBytes) : 1;
    block->data =
        static_cast<char*>((flags & ALLOCATE_CLEAR) != 0 ? std::calloc(1, bytes) : std::malloc(bytes));
    if (block->data == nullptr) {
        std::free(block); // NOLINT(cppcoreguidelines-owning-memory)
        return nullptr;
    }
    block->size = nBytes;
    return &block->data;
}

GSErrCode BMKillHandle(GSHandle* handle) {
    if (handle == nullptr || *handle == nullptr)
        return NoError;
    HandleBlock* block = BlockOf(*handle);
    std::free(block->data); // NOLINT(cppcoreguidelines-owning-memory)
    std::free(block);       // NOLINT(cppcoreguidelines-owning-memory)
    *handle = nullptr;
    return NoError;
}

GSSize BMGetHandleSize(GSConstHandle handle) {
    return handle == nullptr ? 0 : BlockOf(handle)->size;
}

void BNFillMemory(void* ptr, Int32 value, GSSize nBytes) {
    if (ptr != nullptr && nBytes > 0)
        std::memset(ptr, value, static_cast<size_t>(nBytes));
}

void BNZeroMemory(void* ptr, GSSize nBytes) {
    BNFillMemory(ptr, 0, nBytes);
}
