// AssetFile: the one way the game reads the bytes of an asset. It sits on SDL_RWops, so on a
// desktop it reads a file in the asset folder and on Android the same call reads from the APK's
// assets. Open it through AssetDatabase::Open, which keeps the path inside the asset root.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct SDL_RWops;

namespace engine {

class AssetFile {
public:
    enum class From { START, CURRENT, END };

    /// Opens `path` as the platform names it (already checked to lie in the asset root); `name` is
    /// the asset path used in errors. Throws LoadError "<name>: ..." when it is missing, a folder
    /// or cannot be read.
    static AssetFile Open(const std::string& path, const std::string& name);
    /// Whether `path` opens as a file, without keeping it open.
    static bool IsFile(const std::string& path);

    AssetFile(AssetFile&& other) noexcept;
    AssetFile& operator=(AssetFile&& other) noexcept;
    AssetFile(const AssetFile&) = delete;
    AssetFile& operator=(const AssetFile&) = delete;
    ~AssetFile();

    const std::string& name() const { return name_; }
    /// Bytes in the file, or -1 when the platform cannot say.
    std::int64_t Size() const;
    /// Reads up to `count` bytes into `into`; the number read (0 at the end or on an error).
    std::size_t Read(void* into, std::size_t count);
    /// The new position, or -1 when the file cannot seek there.
    std::int64_t Seek(std::int64_t offset, From from);
    std::int64_t Tell() const;
    /// The rest of the file; throws LoadError when it holds more than `limit` bytes or a read fails.
    std::vector<std::uint8_t> ReadAll(std::size_t limit);
    /// Gives the handle to a library that closes it itself (IMG_Load_RW, TTF_OpenFontRW with freesrc).
    SDL_RWops* Release();

private:
    AssetFile(SDL_RWops* rw, std::string name) : rw(rw), name_(std::move(name)) {}

    SDL_RWops* rw = nullptr;
    std::string name_;
};

}  // namespace engine
