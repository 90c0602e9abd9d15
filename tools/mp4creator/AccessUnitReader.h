#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
}

// Splits a raw H.264 file into access units (one picture each) with libavcodec's H.264 parser, which also
// reads each picture's order count.
namespace mp4creator {

struct AccessUnit {
    std::vector<uint8_t> data;
    int pictureOrderCount = 0;
    bool idr = false;
    bool fieldPicture = false; // a single field coded on its own
    int width = 0;
    int height = 0;
};

class AccessUnitReader final {
public:
    // Throws toolkit::ToolFailure when the file cannot be opened.
    explicit AccessUnitReader(const std::string& path);

    // The next access unit in file order, or nothing at the end. Throws toolkit::ToolFailure on a read error.
    std::optional<AccessUnit> next();

    // The frame rate the stream's own timing information gives (0/0 when it has none); known once the first
    // access unit has been read.
    AVRational streamFrameRate() const;

private:
    AccessUnit unitFrom(const uint8_t* data, int size) const;

    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    struct CodecFreer {
        void operator()(AVCodecContext* codec) const { avcodec_free_context(&codec); }
    };
    struct ParserCloser {
        void operator()(AVCodecParserContext* parser) const { av_parser_close(parser); }
    };

    std::string path_;
    std::unique_ptr<std::FILE, FileCloser> file_;
    std::unique_ptr<AVCodecContext, CodecFreer> codec_;
    std::unique_ptr<AVCodecParserContext, ParserCloser> parser_;
    std::vector<uint8_t> buffer_;
    std::size_t position_ = 0;
    std::size_t filled_ = 0;
    bool atEnd_ = false;
    bool flushed_ = false;
};

} // namespace mp4creator
