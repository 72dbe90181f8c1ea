/*
 * Wraps one SDL_RWops handle that the object owns: Open creates it, the destructor closes it, and
 * a move or Release gives it away and leaves null behind. Without a handle, Size, Seek and Tell
 * return -1 and Read returns 0. ReadAll combines these calls to fetch the rest of the file under a
 * limit.
 */
#include "engine/assets/AssetFile.h"

#include <SDL_rwops.h>

#include <filesystem>
#include <utility>

#include "engine/core/FieldCodec.h"

namespace engine {

AssetFile AssetFile::Open(const std::string& path, const std::string& name) {
#ifndef __ANDROID__
    // stdio opens a folder for reading on Linux and only its reads fail; say what it is instead.
    std::error_code failed;
    if (std::filesystem::is_directory(path, failed)) throw LoadError(name + ": is a folder, not a file");
#endif
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) throw LoadError(name + ": cannot be read: " + SDL_GetError());
    return AssetFile(rw, name);
}

bool AssetFile::IsFile(const std::string& path) {
#ifndef __ANDROID__
    std::error_code failed;
    if (!std::filesystem::is_regular_file(path, failed)) return false;
#endif
    // The APK's assets can only be asked by opening them.
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return false;
    SDL_RWclose(rw);
    return true;
}

AssetFile::AssetFile(AssetFile&& other) noexcept : rw(std::exchange(other.rw, nullptr)), name_(std::move(other.name_)) {}

AssetFile& AssetFile::operator=(AssetFile&& other) noexcept {
    if (this != &other) {
        // The handle held so far is closed before it is overwritten, or it would leak. The
        // self-assignment test above keeps this from closing the handle about to be taken.
        if (rw) SDL_RWclose(rw);
        rw = std::exchange(other.rw, nullptr);
        name_ = std::move(other.name_);
    }
    return *this;
}

AssetFile::~AssetFile() {
    if (rw) SDL_RWclose(rw);
}

std::int64_t AssetFile::Size() const { return rw ? SDL_RWsize(rw) : -1; }

std::size_t AssetFile::Read(void* into, std::size_t count) { return rw && count ? SDL_RWread(rw, into, 1, count) : 0; }

std::int64_t AssetFile::Seek(std::int64_t offset, From from) {
    if (!rw) return -1;
    const int whence = from == From::START ? RW_SEEK_SET : from == From::CURRENT ? RW_SEEK_CUR : RW_SEEK_END;
    return SDL_RWseek(rw, offset, whence);
}

std::int64_t AssetFile::Tell() const { return rw ? SDL_RWtell(rw) : -1; }

std::vector<std::uint8_t> AssetFile::ReadAll(std::size_t limit) {
    const auto tooBig = [&](std::uint64_t size) {
        return LoadError(name_ + ": " + std::to_string(size) + " bytes is more than it may hold (" + std::to_string(limit) + ")");
    };
    std::vector<std::uint8_t> bytes;
    const std::int64_t size = Size(), at = Tell();
    if (size >= 0 && at >= 0) {
        // The limit applies to what is left, not to the whole file: with size 100, position 40 and
        // limit 60, the remaining 60 bytes pass.
        if (static_cast<std::uint64_t>(size - at) > limit) throw tooBig(static_cast<std::uint64_t>(size));
        bytes.reserve(static_cast<std::size_t>(size - at));
    }
    // Read in pieces rather than trusting the size: a stream may not know it, or be shorter.
    std::uint8_t piece[16 * 1024];
    for (;;) {
        const std::size_t got = Read(piece, sizeof piece);
        if (got == 0) break;
        // Tested before the piece is added, so the buffer stays within the limit even when the
        // size was unknown or too small.
        if (bytes.size() + got > limit) throw tooBig(bytes.size() + got);
        bytes.insert(bytes.end(), piece, piece + got);
    }
    return bytes;
}

// The caller has to see to closing the handle; this object's destructor then does nothing.
SDL_RWops* AssetFile::Release() { return std::exchange(rw, nullptr); }

}  // namespace engine
