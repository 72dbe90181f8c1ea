#include "engine/video/VideoDecoder.h"

#include <cerrno>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace engine {

namespace {

std::string ErrorText(int code) {
    char buffer[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, buffer, sizeof buffer);
    return buffer;
}

constexpr int kReadBufferSize = 64 * 1024;

int ReadFile(void* opaque, uint8_t* buffer, int size) {
    auto* file = static_cast<AssetFile*>(opaque);
    const size_t got = file->Read(buffer, static_cast<size_t>(size));
    if (got == 0) return AVERROR_EOF;
    return static_cast<int>(got);
}

int64_t SeekFile(void* opaque, int64_t offset, int whence) {
    auto* file = static_cast<AssetFile*>(opaque);
    if (whence & AVSEEK_SIZE) {
        const std::int64_t size = file->Size();
        return size >= 0 ? size : AVERROR(ENOSYS);
    }
    whence &= ~AVSEEK_FORCE;
    const AssetFile::From from = whence == SEEK_CUR ? AssetFile::From::CURRENT : whence == SEEK_END ? AssetFile::From::END : AssetFile::From::START;
    const std::int64_t at = file->Seek(offset, from);
    return at >= 0 ? at : AVERROR(EIO);
}

// Every file, segment or stream a demuxer asks for besides the one we gave it comes here, and is
// refused: a playlist or reference inside a video could otherwise name anything on the machine.
int RefuseNestedOpen(AVFormatContext* context, AVIOContext**, const char* url, int, AVDictionary**) {
    if (auto* refused = static_cast<std::string*>(context->opaque); refused && refused->empty()) *refused = url ? url : "";
    return AVERROR(EPERM);
}

}  // namespace

void VideoDecoder::Fail(const std::string& what, int code) const {
    throw VideoError("video: '" + path + "': " + what + (code ? ": " + ErrorText(code) : std::string()));
}

VideoDecoder::VideoDecoder(AssetFile opened) : path(opened.name()), file(std::move(opened)) {
    // Our own error says what went wrong; FFmpeg's console chatter would only clutter the log.
    av_log_set_level(AV_LOG_FATAL);
    // The constructor may throw from here on; the destructor does not run then, so clean up on the way out.
    try {
        auto* buffer = static_cast<unsigned char*>(av_malloc(kReadBufferSize));
        if (buffer) io = avio_alloc_context(buffer, kReadBufferSize, 0, &file, ReadFile, nullptr, SeekFile);
        if (!io) {
            av_free(buffer);
            Fail("out of memory");
        }
        format = avformat_alloc_context();
        if (!format) Fail("out of memory");
        format->pb = io;
        format->flags |= AVFMT_FLAG_CUSTOM_IO;
        format->io_open = RefuseNestedOpen;
        format->opaque = &refused;
        // Demuxers that open their parts as inputs of their own copy this list rather than io_open:
        // an empty one lets them open nothing.
        AVDictionary* options = nullptr;
        av_dict_set(&options, "protocol_whitelist", "", 0);
        int rc = avformat_open_input(&format, path.c_str(), nullptr, &options);
        av_dict_free(&options);
        if (rc < 0) {
            format = nullptr;  // freed by the failed open
            FailOpen("cannot open the file", rc);
        }
        if ((rc = avformat_find_stream_info(format, nullptr)) < 0) FailOpen("cannot read the file's streams", rc);
        const AVCodec* decoder = nullptr;
        stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
        if (stream < 0 || !decoder) FailOpen("the file has no video stream that can be decoded", 0);
        AVStream* s = format->streams[stream];
        codec = avcodec_alloc_context3(decoder);
        if (!codec || avcodec_parameters_to_context(codec, s->codecpar) < 0) Fail("cannot set up the decoder");
        if ((rc = avcodec_open2(codec, decoder, nullptr)) < 0) Fail("cannot open the decoder", rc);
        width_ = codec->width;
        height_ = codec->height;
        if (width_ <= 0 || height_ <= 0) Fail("the video has no picture size");
        timeBase = av_q2d(s->time_base);
        startTime = s->start_time != AV_NOPTS_VALUE ? static_cast<double>(s->start_time) * timeBase : 0;
        if (s->avg_frame_rate.num > 0 && s->avg_frame_rate.den > 0) frameDuration_ = 1.0 / av_q2d(s->avg_frame_rate);
        if (format->duration > 0) duration_ = static_cast<double>(format->duration) / AV_TIME_BASE;
        frame = av_frame_alloc();
        packet = av_packet_alloc();
        if (!frame || !packet) Fail("out of memory");
    } catch (...) {
        Release();
        throw;
    }
}

VideoDecoder::~VideoDecoder() { Release(); }

void VideoDecoder::Release() {
    sws_freeContext(scaler);
    scaler = nullptr;
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    if (format) avformat_close_input(&format);
    // Ours, not the format's (custom I/O): freed after it.
    if (io) av_freep(&io->buffer);
    avio_context_free(&io);
}

void VideoDecoder::FailOpen(const std::string& what, int code) const {
    if (!refused.empty())
        Fail("it names another file or stream to read ('" + refused + "'); a video is one file of the assets");
    Fail(what, code);
}

bool VideoDecoder::Next(double& pts) {
    if (finished) return false;
    for (;;) {
        int rc = avcodec_receive_frame(codec, frame);
        if (rc == 0) {
            const int64_t stamp = frame->best_effort_timestamp;
            pts = stamp != AV_NOPTS_VALUE ? static_cast<double>(stamp) * timeBase - startTime : 0;
            return true;
        }
        if (rc == AVERROR_EOF) {
            finished = true;
            return false;
        }
        if (rc != AVERROR(EAGAIN)) Fail("cannot decode a frame", rc);
        if (flushing) {
            finished = true;
            return false;
        }
        // The decoder wants more data: feed it the next packet of our stream.
        for (;;) {
            rc = av_read_frame(format, packet);
            if (rc < 0) {
                flushing = true;
                avcodec_send_packet(codec, nullptr);  // drain the frames it still holds
                break;
            }
            const bool ours = packet->stream_index == stream;
            if (ours) rc = avcodec_send_packet(codec, packet);
            av_packet_unref(packet);
            if (ours) {
                if (rc < 0 && rc != AVERROR(EAGAIN)) Fail("cannot decode a packet", rc);
                break;
            }
        }
    }
}

void VideoDecoder::ConvertTo(std::vector<std::uint8_t>& rgba) {
    scaler = sws_getCachedContext(scaler, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format), width_,
                                  height_, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!scaler) Fail("cannot convert the picture");
    rgba.resize(static_cast<size_t>(width_) * height_ * 4);
    uint8_t* planes[4] = {rgba.data(), nullptr, nullptr, nullptr};
    int pitches[4] = {width_ * 4, 0, 0, 0};
    sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, pitches);
}

}  // namespace engine
