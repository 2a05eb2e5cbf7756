/*
 * Shares textures decoded from PNG bytes and sprites painted in code, under one mutex that is
 * released while a picture is decoded or painted. decoded_ only watches its textures through weak
 * pointers; kept_ owns the recently used ones up to a byte budget. Painted sprites have no budget
 * and stay as long as the cache. Because the lock is dropped during the work, both paths check
 * again when storing and hand out whichever picture was stored first.
 */
#include "platform/render/PictureCache.h"

#include <algorithm>
#include <cassert>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/store/Files.h"

namespace platform {
namespace {

std::size_t bytesOf(const Texture& texture) {
    return static_cast<std::size_t>(texture.width()) * static_cast<std::size_t>(texture.height()) *
           Texture::kBytesPerPixel;
}

std::size_t hashOf(const std::vector<std::uint8_t>& bytes) {
    return std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace

PictureCache& PictureCache::process() {
    static PictureCache cache;
    return cache;
}

// The file is read on each call, and its whole contents are compared once the hash matches, so a
// hash collision cannot return the wrong picture.
std::shared_ptr<Texture> PictureCache::decoded(const std::filesystem::path& path) {
    std::optional<std::vector<std::uint8_t>> file = files::readAll(path, Texture::kMaxPngFileBytes);
    if (!file || file->size() > Texture::kMaxPngFileBytes) {
        // The loader says what is wrong with it.
        std::optional<Texture> texture = Texture::loadPng(path);
        return texture ? std::make_shared<Texture>(std::move(*texture)) : nullptr;
    }
    const std::size_t hash = hashOf(*file);
    {
        std::lock_guard lock(mutex_);
        if (std::shared_ptr<Texture> texture = find(hash, *file)) return texture;
    }
    std::optional<Texture> texture = Texture::decodePng(*file, path.string());
    if (!texture) return nullptr;
    auto made = std::make_shared<Texture>(std::move(*texture));
    std::lock_guard lock(mutex_);
    // Another thread may have decoded the same bytes meanwhile.
    if (std::shared_ptr<Texture> other = find(hash, *file)) return other;
    // Pictures with equal hashes but different bytes live side by side. Multimap nodes never move,
    // so kept_ can hold a pointer to this entry.
    Decoded& entry = decoded_.emplace(hash, Decoded{})->second;
    entry.file = std::move(*file);
    entry.version = made->version();
    entry.shared = made;
    keep(entry, made);
    return made;
}

// Caller holds the lock. Entries nobody holds any more go as they are met.
std::shared_ptr<Texture> PictureCache::find(std::size_t hash, const std::vector<std::uint8_t>& file) {
    auto [it, end] = decoded_.equal_range(hash);
    while (it != end) {
        Decoded& entry = it->second;
        std::shared_ptr<Texture> texture = entry.shared.lock();
        if (!texture) {
            // A kept entry has a strong pointer in kept_, so an expired one is not listed there
            // and erasing it leaves no dangling pointer.
            it = decoded_.erase(it);
            continue;
        }
        if (entry.file == file) {
            assert(texture->version() == entry.version && "a shared picture was changed");
            keep(entry, texture);
            return texture;
        }
        ++it;
    }
    return nullptr;
}

// Caller holds the lock. Puts the picture first among the kept ones, then lets the least recently used
// go past the budget (whoever else holds them keeps them alive).
void PictureCache::keep(Decoded& entry, std::shared_ptr<Texture> texture) {
    if (entry.kept) {
        auto it = std::find_if(kept_.begin(), kept_.end(), [&](const auto& k) { return k.first == &entry; });
        kept_.splice(kept_.begin(), kept_, it);
        return;
    }
    entry.kept = true;
    keptBytes_ += bytesOf(*texture);
    kept_.emplace_front(&entry, std::move(texture));
    // A picture larger than the whole budget pushes out the others and then itself; the caller's
    // own pointer still holds it. The loop ends at the latest with an empty list, when keptBytes_
    // is back to 0.
    while (keptBytes_ > kKeptBytes) {
        auto& [oldest, picture] = kept_.back();
        oldest->kept = false;
        keptBytes_ -= bytesOf(*picture);
        kept_.pop_back();
    }
}

std::shared_ptr<Sprite> PictureCache::painted(std::string_view key,
                                              const std::function<std::shared_ptr<Sprite>()>& paint) {
    {
        std::lock_guard lock(mutex_);
        if (auto it = painted_.find(key); it != painted_.end()) {
            assert(it->second.sprite->texture()->version() == it->second.version &&
                   "a shared picture was changed");
            return it->second.sprite;
        }
    }
    std::shared_ptr<Sprite> sprite = paint();
    assert(sprite && "a painter makes a picture");
    std::lock_guard lock(mutex_);
    // If two threads painted the same key, try_emplace leaves the first sprite in place and both
    // callers get that one.
    auto it = painted_.try_emplace(std::string(key), Painted{sprite, sprite->texture()->version()}).first;
    return it->second.sprite;
}

}  // namespace platform
