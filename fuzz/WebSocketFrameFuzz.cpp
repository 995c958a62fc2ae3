// Frames come from the web service, so the frame reader sees outside input. Besides crashes this
// checks that the reader answers the same frames whatever pieces the bytes arrive in.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "detail/Frame.hpp"

namespace {

using SimpleWeb::detail::Frame;
using SimpleWeb::detail::FrameReader;

constexpr std::uint64_t kMaxPayload = 1 << 16;

struct Outcome {
    std::vector<Frame> frames;
    bool tooBig = false;
};

void drain(FrameReader& reader, Outcome& outcome) {
    while (!outcome.tooBig) {
        Frame frame;
        const FrameReader::Result result = reader.next(frame, kMaxPayload);
        if (result == FrameReader::Result::need_more) {
            return;
        }
        if (result == FrameReader::Result::too_big) {
            outcome.tooBig = true;
            return;
        }
        outcome.frames.push_back(std::move(frame));
    }
}

Outcome read(const std::uint8_t* data, std::size_t size, std::size_t piece) {
    FrameReader reader;
    Outcome outcome;
    for (std::size_t at = 0; at < size && !outcome.tooBig; at += piece) {
        const std::size_t length = size - at < piece ? size - at : piece;
        reader.append(reinterpret_cast<const char*>(data + at), length);
        drain(reader, outcome);
    }
    return outcome;
}

bool same(const Outcome& a, const Outcome& b) {
    if (a.tooBig != b.tooBig || a.frames.size() != b.frames.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.frames.size(); ++i) {
        const Frame& x = a.frames[i];
        const Frame& y = b.frames[i];
        if (x.fin_rsv_opcode != y.fin_rsv_opcode || x.masked != y.masked || x.payload != y.payload) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // The first byte chooses the size of the pieces the rest arrives in.
    const std::size_t piece = data[0] % 16 + 1;
    const Outcome whole = read(data + 1, size - 1, size);
    const Outcome pieces = read(data + 1, size - 1, piece);
    if (!same(whole, pieces)) {
        std::abort();
    }
    return 0;
}
