/*
 * Decodes the video stream of one asset file into RGBA pictures with FFmpeg, called through a
 * table of function pointers filled at run time. The constructor opens the container over
 * callbacks that read the AssetFile, then picks a video stream and opens its decoder. Next feeds
 * packets until a frame is ready and gives its time; ConvertTo turns that frame into pixels, so it
 * belongs after a Next that returned true. Failures are thrown as VideoError, and Release frees
 * the FFmpeg objects after a failed open as well as at destruction.
 */
#include "engine/video/VideoDecoder.h"

#include <dlfcn.h>

#include <cerrno>
#include <cstring>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/macros.h>
#include <libswscale/swscale.h>
}

namespace engine {

namespace {

// FFmpeg is opened the first time a video plays rather than linked: its libraries and all they pull
// in were a fifth of the game's memory in every level, and only the intro and the outro play one.
// The table lives as long as the process, as the loaded libraries do.
struct Ffmpeg {
    // Taking the types from FFmpeg's own declarations keeps calls through the table type-checked,
    // and decltype does not evaluate its operand, so no link to the library arises.
    decltype(&::av_strerror) av_strerror = nullptr;
    decltype(&::av_log_set_level) av_log_set_level = nullptr;
    decltype(&::av_malloc) av_malloc = nullptr;
    decltype(&::avio_alloc_context) avio_alloc_context = nullptr;
    decltype(&::av_free) av_free = nullptr;
    decltype(&::avformat_alloc_context) avformat_alloc_context = nullptr;
    decltype(&::av_dict_set) av_dict_set = nullptr;
    decltype(&::avformat_open_input) avformat_open_input = nullptr;
    decltype(&::av_dict_free) av_dict_free = nullptr;
    decltype(&::avformat_find_stream_info) avformat_find_stream_info = nullptr;
    decltype(&::av_find_best_stream) av_find_best_stream = nullptr;
    decltype(&::avcodec_alloc_context3) avcodec_alloc_context3 = nullptr;
    decltype(&::avcodec_parameters_to_context) avcodec_parameters_to_context = nullptr;
    decltype(&::avcodec_open2) avcodec_open2 = nullptr;
    decltype(&::av_frame_alloc) av_frame_alloc = nullptr;
    decltype(&::av_packet_alloc) av_packet_alloc = nullptr;
    decltype(&::sws_freeContext) sws_freeContext = nullptr;
    decltype(&::av_packet_free) av_packet_free = nullptr;
    decltype(&::av_frame_free) av_frame_free = nullptr;
    decltype(&::avcodec_free_context) avcodec_free_context = nullptr;
    decltype(&::avformat_close_input) avformat_close_input = nullptr;
    decltype(&::av_freep) av_freep = nullptr;
    decltype(&::avio_context_free) avio_context_free = nullptr;
    decltype(&::avcodec_receive_frame) avcodec_receive_frame = nullptr;
    decltype(&::av_read_frame) av_read_frame = nullptr;
    decltype(&::avcodec_send_packet) avcodec_send_packet = nullptr;
    decltype(&::av_packet_unref) av_packet_unref = nullptr;
    decltype(&::sws_getCachedContext) sws_getCachedContext = nullptr;
    decltype(&::sws_scale) sws_scale = nullptr;
    std::string error;  // why it could not be loaded; empty once it is

    // Starts with avutil, which the others depend on, and stops at the first library that does not
    // load. Pointers not bound by then stay null, so error has to be checked before calling
    // through the table.
    Ffmpeg() {
        // The file name carries the major version of the headers compiled against, because another
        // major version may lay out its structs differently.
        void* avutil = Open("libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR), error);
        if (!avutil) return;
        Bind(avutil, "av_strerror", av_strerror);
        Bind(avutil, "av_log_set_level", av_log_set_level);
        Bind(avutil, "av_malloc", av_malloc);
        Bind(avutil, "av_free", av_free);
        Bind(avutil, "av_dict_set", av_dict_set);
        Bind(avutil, "av_dict_free", av_dict_free);
        Bind(avutil, "av_frame_alloc", av_frame_alloc);
        Bind(avutil, "av_frame_free", av_frame_free);
        Bind(avutil, "av_freep", av_freep);
        void* swscale = Open("libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR), error);
        if (!swscale) return;
        Bind(swscale, "sws_freeContext", sws_freeContext);
        Bind(swscale, "sws_getCachedContext", sws_getCachedContext);
        Bind(swscale, "sws_scale", sws_scale);
        void* avcodec = Open("libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR), error);
        if (!avcodec) return;
        Bind(avcodec, "avcodec_alloc_context3", avcodec_alloc_context3);
        Bind(avcodec, "avcodec_parameters_to_context", avcodec_parameters_to_context);
        Bind(avcodec, "avcodec_open2", avcodec_open2);
        Bind(avcodec, "av_packet_alloc", av_packet_alloc);
        Bind(avcodec, "av_packet_free", av_packet_free);
        Bind(avcodec, "avcodec_free_context", avcodec_free_context);
        Bind(avcodec, "avcodec_receive_frame", avcodec_receive_frame);
        Bind(avcodec, "avcodec_send_packet", avcodec_send_packet);
        Bind(avcodec, "av_packet_unref", av_packet_unref);
        void* avformat = Open("libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR), error);
        if (!avformat) return;
        Bind(avformat, "avio_alloc_context", avio_alloc_context);
        Bind(avformat, "avformat_alloc_context", avformat_alloc_context);
        Bind(avformat, "avformat_open_input", avformat_open_input);
        Bind(avformat, "avformat_find_stream_info", avformat_find_stream_info);
        Bind(avformat, "av_find_best_stream", av_find_best_stream);
        Bind(avformat, "avformat_close_input", avformat_close_input);
        Bind(avformat, "avio_context_free", avio_context_free);
        Bind(avformat, "av_read_frame", av_read_frame);
    }

private:
    static void* Open(const char* name, std::string& why) {
        // RTLD_NOW resolves the library's undefined functions at load, so a missing one fails here
        // and not in the middle of playback. The handle is not closed, since the bound pointers
        // need the library to stay loaded.
        void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            // Appended piece by piece: GCC 12 misreads a chain of + on a fresh string as an overflow.
            why = "cannot load FFmpeg (";
            why += name;
            why += "): ";
            why += dlerror();
        }
        return handle;
    }
    template <class F>
    void Bind(void* library, const char* name, F& out) {
        out = reinterpret_cast<F>(dlsym(library, name));
        // Keeps the first missing name only; later binds still run but do not overwrite it.
        if (!out && error.empty()) {
            error = "cannot load FFmpeg: no ";
            error += name;
        }
    }
};

const Ffmpeg& Ff() {
    // Built on the first call, once even with several threads. A failed load is kept too, so later
    // videos report the same error without trying again.
    static const Ffmpeg loaded;
    return loaded;
}


std::string ErrorText(int code) {
    char buffer[AV_ERROR_MAX_STRING_SIZE] = {};
    Ff().av_strerror(code, buffer, sizeof buffer);
    return buffer;
}

constexpr int kReadBufferSize = 64 * 1024;

// FFmpeg's read callback signals the end with AVERROR_EOF and not with a count of 0, so an empty
// read is translated.
int ReadFile(void* opaque, uint8_t* buffer, int size) {
    auto* file = static_cast<AssetFile*>(opaque);
    const size_t got = file->Read(buffer, static_cast<size_t>(size));
    if (got == 0) return AVERROR_EOF;
    return static_cast<int>(got);
}

int64_t SeekFile(void* opaque, int64_t offset, int whence) {
    auto* file = static_cast<AssetFile*>(opaque);
    // With this flag FFmpeg asks for the total size and expects no movement; a negative size is
    // answered as not supported.
    if (whence & AVSEEK_SIZE) {
        const std::int64_t size = file->Size();
        return size >= 0 ? size : AVERROR(ENOSYS);
    }
    // The force flag may be combined with the origin, and left in place it would make SEEK_CUR or
    // SEEK_END fall through to START.
    whence &= ~AVSEEK_FORCE;
    const AssetFile::From from = whence == SEEK_CUR ? AssetFile::From::CURRENT : whence == SEEK_END ? AssetFile::From::END : AssetFile::From::START;
    const std::int64_t at = file->Seek(offset, from);
    return at >= 0 ? at : AVERROR(EIO);
}

// Every file, segment or stream a demuxer asks for besides the one we gave it comes here, and is
// refused: a playlist or reference inside a video could otherwise name anything on the machine.
int RefuseNestedOpen(AVFormatContext* context, AVIOContext**, const char* url, int, AVDictionary**) {
    // Only the first refused name is kept, for FailOpen to put in its message.
    if (auto* refused = static_cast<std::string*>(context->opaque); refused && refused->empty()) *refused = url ? url : "";
    return AVERROR(EPERM);
}

}  // namespace

void VideoDecoder::Fail(const std::string& what, int code) const {
    // A code of 0 means FFmpeg gave no reason, as when a file has no decodable video stream, and
    // the message then ends after `what`.
    throw VideoError("video: '" + path + "': " + what + (code ? ": " + ErrorText(code) : std::string()));
}

VideoDecoder::VideoDecoder(AssetFile opened) : path(opened.name()), file(std::move(opened)) {
    // Must precede the other calls into the table, whose pointers may be null after a failed load.
    if (!Ff().error.empty()) Fail(Ff().error);
    // Our own error says what went wrong; FFmpeg's console chatter would only clutter the log.
    Ff().av_log_set_level(AV_LOG_FATAL);
    // The constructor may throw from here on; the destructor does not run then, so clean up on the way out.
    try {
        // Has to come from av_malloc, because FFmpeg may free this buffer and put another in its
        // place.
        auto* buffer = static_cast<unsigned char*>(Ff().av_malloc(kReadBufferSize));
        // The 0 makes the context read-only. The callbacks receive the address of `file`, so that
        // member must stay where it is for as long as io exists.
        if (buffer) io = Ff().avio_alloc_context(buffer, kReadBufferSize, 0, &file, ReadFile, nullptr, SeekFile);
        if (!io) {
            // Without a context nothing else owns the buffer; av_free accepts null, which covers a
            // failed allocation.
            Ff().av_free(buffer);
            Fail("out of memory");
        }
        format = Ff().avformat_alloc_context();
        if (!format) Fail("out of memory");
        // Set before the open, which then reads through io and uses the path only as a name. The
        // custom I/O flag leaves freeing io to Release.
        format->pb = io;
        format->flags |= AVFMT_FLAG_CUSTOM_IO;
        format->io_open = RefuseNestedOpen;
        format->opaque = &refused;
        // Demuxers that open their parts as inputs of their own copy this list rather than io_open:
        // an empty one lets them open nothing.
        AVDictionary* options = nullptr;
        Ff().av_dict_set(&options, "protocol_whitelist", "", 0);
        int rc = Ff().avformat_open_input(&format, path.c_str(), nullptr, &options);
        // Freed before the result is looked at, so both outcomes release it.
        Ff().av_dict_free(&options);
        if (rc < 0) {
            format = nullptr;  // freed by the failed open
            FailOpen("cannot open the file", rc);
        }
        if ((rc = Ff().avformat_find_stream_info(format, nullptr)) < 0) FailOpen("cannot read the file's streams", rc);
        const AVCodec* decoder = nullptr;
        // The two -1 values state no preferred stream and no related one, leaving the choice to
        // FFmpeg, which also returns a matching decoder.
        stream = Ff().av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
        if (stream < 0 || !decoder) FailOpen("the file has no video stream that can be decoded", 0);
        AVStream* s = format->streams[stream];
        codec = Ff().avcodec_alloc_context3(decoder);
        if (!codec || Ff().avcodec_parameters_to_context(codec, s->codecpar) < 0) Fail("cannot set up the decoder");
        if ((rc = Ff().avcodec_open2(codec, decoder, nullptr)) < 0) Fail("cannot open the decoder", rc);
        width_ = codec->width;
        height_ = codec->height;
        if (width_ <= 0 || height_ <= 0) Fail("the video has no picture size");
        timeBase = av_q2d(s->time_base);
        // Next subtracts this so that times count from the stream's start. With a time base of
        // 1/90000 and a start of 180000 it is 2 seconds, and a frame stamped 270000 comes out at 3
        // - 2 = 1 second.
        startTime = s->start_time != AV_NOPTS_VALUE ? static_cast<double>(s->start_time) * timeBase : 0;
        // Both parts are checked because the rate is inverted: 25/1 gives 0.04 seconds per frame.
        // An unknown rate leaves the member as it was.
        if (s->avg_frame_rate.num > 0 && s->avg_frame_rate.den > 0) frameDuration_ = 1.0 / av_q2d(s->avg_frame_rate);
        // The container counts in units of 1/AV_TIME_BASE, so 5000000 becomes 5 seconds; an
        // unknown duration is negative and is passed over.
        if (format->duration > 0) duration_ = static_cast<double>(format->duration) / AV_TIME_BASE;
        frame = Ff().av_frame_alloc();
        packet = Ff().av_packet_alloc();
        if (!frame || !packet) Fail("out of memory");
    } catch (...) {
        Release();
        throw;
    }
}

VideoDecoder::~VideoDecoder() { Release(); }

// Runs only with a loaded table, since the constructor throws before its try block otherwise. It
// also serves a half-finished open, so it has to cope with objects that are still null.
void VideoDecoder::Release() {
    // Takes the pointer by value, unlike the FFmpeg calls below that reset theirs, so the member
    // is cleared by hand.
    Ff().sws_freeContext(scaler);
    scaler = nullptr;
    Ff().av_packet_free(&packet);
    Ff().av_frame_free(&frame);
    Ff().avcodec_free_context(&codec);
    if (format) Ff().avformat_close_input(&format);
    // Ours, not the format's (custom I/O): freed after it.
    if (io) Ff().av_freep(&io->buffer);
    // Frees the context but not its buffer, which had to go first while io could still reach it.
    Ff().avio_context_free(&io);
}

void VideoDecoder::FailOpen(const std::string& what, int code) const {
    // A refused reference is the more useful explanation, so it replaces the general message and
    // FFmpeg's code.
    if (!refused.empty())
        Fail("it names another file or stream to read ('" + refused + "'); a video is one file of the assets");
    Fail(what, code);
}

// Asks the decoder for a frame first and feeds it a packet only when it wants more, because one
// packet may yield no frame or several. Once the end is reached, further calls return false at
// once.
bool VideoDecoder::Next(double& pts) {
    if (finished) return false;
    for (;;) {
        int rc = Ff().avcodec_receive_frame(codec, frame);
        if (rc == 0) {
            const int64_t stamp = frame->best_effort_timestamp;
            // In seconds from the stream's start; a frame with no usable stamp gets 0.
            pts = stamp != AV_NOPTS_VALUE ? static_cast<double>(stamp) * timeBase - startTime : 0;
            return true;
        }
        if (rc == AVERROR_EOF) {
            finished = true;
            return false;
        }
        if (rc != AVERROR(EAGAIN)) Fail("cannot decode a frame", rc);
        // All input has been handed over, so a request for more also counts as the end; going on
        // would loop without progress.
        if (flushing) {
            finished = true;
            return false;
        }
        // The decoder wants more data: feed it the next packet of our stream.
        for (;;) {
            rc = Ff().av_read_frame(format, packet);
            if (rc < 0) {
                // Any failed read, not just the end of the file, ends the input. The outer loop
                // then collects the remaining frames until the decoder reports AVERROR_EOF.
                flushing = true;
                Ff().avcodec_send_packet(codec, nullptr);  // drain the frames it still holds
                break;
            }
            // Noted before the unref below, which resets the packet. Packets of other streams,
            // such as sound, are dropped and the inner loop reads on.
            const bool ours = packet->stream_index == stream;
            if (ours) rc = Ff().avcodec_send_packet(codec, packet);
            // The decoder holds its own reference to the data, so ours is released here, ahead of
            // a possible throw.
            Ff().av_packet_unref(packet);
            if (ours) {
                if (rc < 0 && rc != AVERROR(EAGAIN)) Fail("cannot decode a packet", rc);
                break;
            }
        }
    }
}

void VideoDecoder::ConvertTo(std::vector<std::uint8_t>& rgba) {
    // Returns the same scaler while the arguments match and replaces it when they change, so a
    // stream that switches picture size midway still comes out at the size found on opening.
    scaler = Ff().sws_getCachedContext(scaler, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format), width_,
                                  height_, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!scaler) Fail("cannot convert the picture");
    // Four bytes per pixel without row padding: 640 by 360 takes 921600 bytes, 2560 to a row. The
    // cast comes first so the product is computed in size_t, not int.
    rgba.resize(static_cast<size_t>(width_) * height_ * 4);
    uint8_t* planes[4] = {rgba.data(), nullptr, nullptr, nullptr};
    // RGBA is a packed format, so only the first plane and pitch are used.
    int pitches[4] = {width_ * 4, 0, 0, 0};
    Ff().sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, pitches);
}

}  // namespace engine
