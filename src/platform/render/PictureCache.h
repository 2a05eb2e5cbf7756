// Pictures made once per process and shared by every engine and scene in it: PNG files decoded once, and
// the pictures the game paints in code. Depends on Texture, Sprite and platform/store; knows no engine.
// A picture handed out is shared, so nobody may change its pixels (a lookup asserts that its version is
// still the one it was made with).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Sprite;
class Texture;

class PictureCache {
public:
    // Decoded pictures that only the cache holds stay up to this size, least recently used first out:
    // the house ads' chapter pictures and a level list's tiles, not every level picture of the game.
    static constexpr std::size_t kKeptBytes = 12u << 20;

    // The one cache of this process; safe to use from any thread.
    static PictureCache& process();

    // The PNG file at `path`, decoded once for the same bytes: a file that changes is decoded again, the
    // same bytes anywhere else are not. Null, with the decoder's error line, when the file cannot be read
    // or decoded; such a file is tried again on the next call.
    std::shared_ptr<Texture> decoded(const std::filesystem::path& path);

    // The picture `paint` makes, painted on the first call with this key and shared after that. The key
    // names everything that tells two pictures apart (shape, size, colour). `paint` must not call the cache.
    std::shared_ptr<Sprite> painted(std::string_view key, const std::function<std::shared_ptr<Sprite>()>& paint);

private:
    struct Decoded {
        std::vector<std::uint8_t> file;  // what was decoded, to tell a changed file
        std::uint64_t version = 0;
        std::weak_ptr<Texture> shared;  // alive while anybody holds it
        bool kept = false;              // held by the cache too (in `kept_`)
    };
    struct Painted {
        std::shared_ptr<Sprite> sprite;
        std::uint64_t version = 0;
    };

    std::shared_ptr<Texture> find(std::size_t hash, const std::vector<std::uint8_t>& file);
    void keep(Decoded& entry, std::shared_ptr<Texture> texture);

    std::mutex mutex_;
    std::multimap<std::size_t, Decoded> decoded_;  // by a hash of the file's bytes
    std::list<std::pair<Decoded*, std::shared_ptr<Texture>>> kept_;  // most recently used first
    std::size_t keptBytes_ = 0;
    std::map<std::string, Painted, std::less<>> painted_;
};

}  // namespace platform
