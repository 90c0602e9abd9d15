/*
 * Reads the file in 64 KiB chunks and feeds them to libavcodec's H.264 parser, which hands over an
 * access unit only after it has seen where the next one begins. next loops until the parser
 * produces a unit, refilling the buffer whenever it is used up. At end of file one empty parse
 * call releases the last unit, and after that next returns nothing. Each unit is copied out with
 * the parser's picture order count, size and field structure, plus an IDR flag found by scanning
 * its NAL units.
 */
#include "AccessUnitReader.h"

#include "AnnexB.h"
#include "ToolFailure.h"

#include <cerrno>

namespace mp4creator {
namespace {

constexpr std::size_t kChunkBytes = 1 << 16;

} // namespace

// The buffer has AV_INPUT_BUFFER_PADDING_SIZE zero bytes past the chunk, because libavcodec may
// read beyond the end of its input.
AccessUnitReader::AccessUnitReader(const std::string& path)
    : path_(path)
    , buffer_(kChunkBytes + AV_INPUT_BUFFER_PADDING_SIZE, 0) {
    file_.reset(std::fopen(path.c_str(), "rb"));
    if (!file_)
        throw toolkit::ToolFailure("cannot read " + path + ": " + toolkit::systemError(errno));
    // A context with no codec is enough for the parser, which stores in it what it learns, such as
    // the frame rate.
    codec_.reset(avcodec_alloc_context3(nullptr));
    parser_.reset(av_parser_init(AV_CODEC_ID_H264));
    if (!codec_ || !parser_)
        throw toolkit::ToolFailure("cannot prepare the H.264 parser");
}

AVRational AccessUnitReader::streamFrameRate() const {
    return codec_->framerate;
}

AccessUnit AccessUnitReader::unitFrom(const uint8_t* data, int size) const {
    AccessUnit unit;
    // Copied because the parser's output buffer is reused by the next parse call.
    unit.data.assign(data, data + size);
    unit.pictureOrderCount = parser_->output_picture_number;
    unit.idr = holdsNalType(data, static_cast<std::size_t>(size), kNalIdrSlice);
    unit.fieldPicture = parser_->picture_structure == AV_PICTURE_STRUCTURE_TOP_FIELD ||
                        parser_->picture_structure == AV_PICTURE_STRUCTURE_BOTTOM_FIELD;
    unit.width = parser_->width;
    unit.height = parser_->height;
    return unit;
}

std::optional<AccessUnit> AccessUnitReader::next() {
    for (;;) {
        if (position_ == filled_ && !atEnd_) {
            // The buffer is refilled only once the parser has consumed all of it.
            filled_ = std::fread(buffer_.data(), 1, kChunkBytes, file_.get());
            position_ = 0;
            if (filled_ == 0) {
                if (std::ferror(file_.get()))
                    throw toolkit::ToolFailure("cannot read " + path_ + ": " + toolkit::systemError(errno));
                atEnd_ = true;
            }
        }
        uint8_t* output = nullptr;
        int outputSize = 0;
        if (atEnd_) {
            // An empty input makes the parser hand over the picture it still holds.
            if (flushed_)
                return std::nullopt;
            // Set before the call so that the flush happens only once.
            flushed_ = true;
            av_parser_parse2(parser_.get(), codec_.get(), &output, &outputSize, nullptr, 0, AV_NOPTS_VALUE,
                             AV_NOPTS_VALUE, 0);
        } else {
            const int used = av_parser_parse2(
                parser_.get(), codec_.get(), &output, &outputSize, buffer_.data() + position_,
                static_cast<int>(filled_ - position_), AV_NOPTS_VALUE, AV_NOPTS_VALUE, 0);
            // The parser may consume less than it is given, and the rest is passed again on the
            // next turn; a negative return counts as nothing consumed.
            position_ += static_cast<std::size_t>(std::max(used, 0));
        }
        // Most calls produce no unit yet, so the loop goes on until one comes out.
        if (outputSize > 0)
            return unitFrom(output, outputSize);
    }
}

} // namespace mp4creator
