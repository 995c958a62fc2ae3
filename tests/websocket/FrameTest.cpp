/*
 * Checks the frame codec with no socket: FrameReader takes bytes through append in pieces of any
 * size, and next cuts whole frames out of them under a size limit, answering frame, need_more or
 * too_big. encode_client_frame builds masked frames that the reader must read back. The tests also
 * pin how the reader's buffer grows and shrinks, through buffered() and capacity().
 */
#include "detail/Frame.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

using SimpleWeb::detail::encode_client_frame;
using SimpleWeb::detail::Frame;
using SimpleWeb::detail::FrameReader;

// The largest 64-bit value, so no frame is ever over the limit.
constexpr auto no_limit = std::numeric_limits<std::uint64_t>::max();

// An unmasked server frame in the shortest length form: under 126 the size sits in the second
// byte; up to 0xFFFF the byte 126 is followed by two length bytes, high first (300 gives 126,
// 0x01, 0x2C); anything larger uses 127 and eight length bytes.
std::string server_frame(unsigned char first_byte, const std::string& payload) {
    std::string frame(1, static_cast<char>(first_byte));
    if (payload.size() < 126) {
        frame.push_back(static_cast<char>(payload.size()));
    } else if (payload.size() <= 0xFFFF) {
        frame += {static_cast<char>(126), static_cast<char>(payload.size() >> 8),
                  static_cast<char>(payload.size())};
    } else {
        frame.push_back(static_cast<char>(127));
        for (int shift = 56; shift >= 0; shift -= 8) {
            frame.push_back(static_cast<char>(payload.size() >> shift));
        }
    }
    return frame + payload;
}

TEST(FrameReader, CutsFramesOfEveryLengthFormWhateverPiecesTheyArriveIn) {
    // Sizes on both sides of each length form's edge, each followed by a short second frame, so
    // the reader must also find where the first one ends.
    for (std::size_t size : {0u, 5u, 125u, 126u, 300u, 65535u, 65536u, 70000u}) {
        const std::string payload(size, 'x');
        const std::string bytes = server_frame(0x81, payload) + server_frame(0x82, "tail");
        // Pieces of 1 byte split every header, 7 bytes split headers and payloads at odd places,
        // and the last size delivers everything in one append.
        for (std::size_t piece : {std::size_t(1), std::size_t(7), bytes.size()}) {
            SCOPED_TRACE(std::to_string(size) + " bytes in pieces of " + std::to_string(piece));
            FrameReader reader;
            std::vector<Frame> frames;
            for (std::size_t at = 0; at < bytes.size(); at += piece) {
                reader.append(bytes.data() + at, std::min(piece, bytes.size() - at));
                Frame frame;
                while (reader.next(frame, no_limit) == FrameReader::Result::frame) {
                    frames.push_back(frame);
                }
            }
            ASSERT_EQ(frames.size(), 2u);
            EXPECT_EQ(frames[0].fin_rsv_opcode, 0x81);
            EXPECT_FALSE(frames[0].masked);
            EXPECT_EQ(frames[0].payload, payload);
            EXPECT_EQ(frames[1].payload, "tail");
            // Nothing may remain buffered once both frames are out.
            EXPECT_EQ(reader.buffered(), 0u);
        }
    }
}

TEST(FrameReader, RefusesAFrameOverTheLimitAsSoonAsItsHeaderIsIn) {
    FrameReader reader;
    // The first four bytes are the whole header of a 1000-byte payload: first byte, 126, and two
    // length bytes.
    const std::string header = server_frame(0x81, std::string(1000, 'x')).substr(0, 4);
    reader.append(header.data(), header.size());
    Frame frame;
    // 999 is below the declared length, so the frame is refused before any payload arrives; 1000
    // equals it and is allowed, so the reader just waits for the payload.
    EXPECT_EQ(reader.next(frame, 999), FrameReader::Result::too_big);
    EXPECT_EQ(reader.next(frame, 1000), FrameReader::Result::need_more);
}

TEST(FrameReader, AHugeDeclaredLengthNeverWrapsAround) {
    const std::string header("\x81\x7f\xff\xff\xff\xff\xff\xff\xff\xff", 10);
    FrameReader reader;
    reader.append(header.data(), header.size());
    reader.append("abc", 3);
    Frame frame;
    // Only three payload bytes follow a header announcing far more, so next must keep waiting
    // rather than compute an end past the buffer.
    EXPECT_EQ(reader.next(frame, no_limit), FrameReader::Result::need_more);
}

TEST(FrameReader, ReservesNoMoreThanHasArrivedWhateverTheHeaderAnnounces) {
    // A header announcing 1 GiB, then 64 KiB of it in the pieces a socket read gives.
    std::string header("\x81\x7f\x00\x00\x00\x00\x40\x00\x00\x00", 10);
    FrameReader reader;
    reader.append(header.data(), header.size());
    Frame frame;
    const std::string piece(16384, 'x');
    // next runs before each append, so the reader sees the 10 header bytes and then 64 KiB in four
    // pieces while the frame is still incomplete.
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(reader.next(frame, no_limit), FrameReader::Result::need_more);
        reader.append(piece.data(), piece.size());
    }
    // Capacity stays within twice what is buffered: the reader grows with the bytes that arrive,
    // not with the announced length.
    EXPECT_LE(reader.capacity(), 2 * reader.buffered());
}

TEST(FrameReader, ALargeFrameTakesItsBytesAlongAndLeavesASmallBuffer) {
    const std::string payload(std::size_t{3} * 1024 * 1024 + 5, 'L');
    const std::string bytes = server_frame(0x81, payload) + server_frame(0x81, "next");
    FrameReader reader;
    std::vector<Frame> frames;
    std::size_t largest_capacity = 0;
    // 16 KiB pieces, as socket reads give, of a frame of just over 3 MiB followed by a short one.
    for (std::size_t at = 0; at < bytes.size(); at += 16384) {
        reader.append(bytes.data() + at, std::min<std::size_t>(16384, bytes.size() - at));
        largest_capacity = std::max(largest_capacity, reader.capacity());
        Frame frame;
        while (reader.next(frame, no_limit) == FrameReader::Result::frame) {
            frames.push_back(std::move(frame));
        }
    }
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].payload, payload);
    EXPECT_EQ(frames[1].payload, "next");
    // Doubling stops at the frame's end instead of at twice the frame, and the buffer leaves with it.
    EXPECT_LT(largest_capacity, payload.size() + std::size_t{2} * 16384);
    EXPECT_LT(frames[0].payload.capacity(), payload.size() + std::size_t{2} * 16384);
    // Once the large frame is moved out, the reader's own buffer is back under one piece.
    EXPECT_LT(reader.capacity(), 16384u);
}

TEST(ClientFrame, IsMaskedWithAFreshKeyAndReadsBackWhole) {
    for (std::size_t size : {0u, 125u, 126u, 65535u, 65536u}) {
        const std::string payload(size, 'p');
        const std::string bytes = encode_client_frame(0x81, payload);
        FrameReader reader;
        reader.append(bytes.data(), bytes.size());
        Frame frame;
        ASSERT_EQ(reader.next(frame, no_limit), FrameReader::Result::frame) << size;
        EXPECT_TRUE(frame.masked);
        EXPECT_EQ(frame.fin_rsv_opcode, 0x81);
        EXPECT_EQ(frame.payload, payload);
        EXPECT_EQ(reader.buffered(), 0u);
    }
    // Two encodings of the same frame differ because each gets its own mask key.
    EXPECT_NE(encode_client_frame(0x81, "same"), encode_client_frame(0x81, "same"));
}

TEST(ClosePayload, IsTheStatusInNetworkOrderThenTheReason) {
    EXPECT_EQ(SimpleWeb::detail::close_payload(1000, ""), std::string("\x03\xe8", 2));
    EXPECT_EQ(SimpleWeb::detail::close_payload(1002, "masked"), std::string("\x03\xea", 2) + "masked");
}

} // namespace
