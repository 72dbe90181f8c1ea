#include "engine/video/VideoDecoder.h"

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

}  // namespace

void VideoDecoder::Fail(const std::string& what, int code) const {
    throw VideoError("video: '" + path + "': " + what + (code ? ": " + ErrorText(code) : std::string()));
}

VideoDecoder::VideoDecoder(const std::string& file) : path(file) {
    // Our own error says what went wrong; FFmpeg's console chatter would only clutter the log.
    av_log_set_level(AV_LOG_FATAL);
    int rc = avformat_open_input(&format, path.c_str(), nullptr, nullptr);
    if (rc < 0) {
        format = nullptr;
        Fail("cannot open the file", rc);
    }
    // The constructor may throw from here on; the destructor does not run then, so clean up on the way out.
    try {
        if ((rc = avformat_find_stream_info(format, nullptr)) < 0) Fail("cannot read the file's streams", rc);
        const AVCodec* decoder = nullptr;
        stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
        if (stream < 0 || !decoder) Fail("the file has no video stream that can be decoded");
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
