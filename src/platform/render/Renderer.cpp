/*
 * Draws a frame in the engine's Render phase: it clears to the main camera's background, runs the
 * drawables in sorting order and then the overlays, into a window's SDL renderer or an off-screen
 * ARGB surface. prepareView sets the world-to-pixel map before anything draws. Drawers fill a
 * shared batch of vertices and indices that reaches SDL only through flush, or use copy and
 * blendFill. Uploaded textures and layers are cached, stamped with the frame that used them and
 * dropped when idle; they belong to the SDL renderer, so destroySdl discards them with it. Showing
 * a window's frame takes a separate call to present.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LogChannel.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"

namespace platform {
namespace {

// Textures not drawn for this many frames give their SDL copy back; a later draw uploads them again.
constexpr std::uint64_t kEvictAfterFrames = 120;

// Call it right after the SDL call that failed: a later failure would replace the text
// SDL_GetError returns.
void logError(std::string_view what) {
    std::string line(what);
    line.append(": ").append(SDL_GetError());
    log::error("RENDER", line);
}

// Clamping comes first so that 1.2 gives 255 instead of wrapping around; 0.5 gives 127.5, which
// rounds to 128.
std::uint8_t toByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

SDL_Color Renderer::toSdl(Color color) {
    return {toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)};
}

// The engine's screen size is remembered even when `def` asks for another output size. An output
// of 400 by 300 for an 800 by 600 screen therefore stays until the screen itself changes, and
// screenToPixel scales by one half.
Renderer::Renderer(Engine& engine, const RendererDef& def)
    : engine_(engine),
      window_(def.window),
      seenScreenWidth_(engine.screenWidth()),
      seenScreenHeight_(engine.screenHeight()) {
    if (!window_) {
        createSoftware(def.width > 0 ? def.width : engine.screenWidth(),
                       def.height > 0 ? def.height : engine.screenHeight());
        return;
    }
    sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Without flags SDL may choose any driver, including its software one. If this fails too, sdl_
    // stays null and render does nothing.
    if (!sdl_) sdl_ = SDL_CreateRenderer(window_, -1, 0);
    if (!sdl_) {
        logError("window renderer");
        return;
    }
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    SDL_GetRendererOutputSize(sdl_, &width_, &height_);
}

Renderer::~Renderer() { destroySdl(); }

void Renderer::onInstalled(Engine& engine) {
    engine.addPhaseCall(Phase::Render, *this, [this] { render(); });
}

// The size is stored only once both SDL objects exist. If the renderer fails, the surface stays in
// surface_ for destroySdl to free.
void Renderer::createSoftware(int width, int height) {
    assert(width > 0 && height > 0 && "the renderer needs a positive size");
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        logError("off-screen surface");
        return;
    }
    sdl_ = SDL_CreateSoftwareRenderer(surface_);
    if (!sdl_) {
        logError("software renderer");
        return;
    }
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    width_ = width;
    height_ = height;
}

// The order matters: SDL_DestroyRenderer frees the renderer's textures as well, so destroying the
// cached ones afterwards would touch freed memory, and the software renderer draws into surface_,
// which must outlive it.
void Renderer::destroySdl() {
    for (auto& [id, cached] : textures_) SDL_DestroyTexture(cached.texture);
    textures_.clear();
    for (auto& [owner, cached] : layers_) SDL_DestroyTexture(cached.texture);
    layers_.clear();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    sdl_ = nullptr;
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

void Renderer::followScreenSize() {
    if (window_) {
        SDL_GetRendererOutputSize(sdl_, &width_, &height_);
        return;
    }
    const int w = engine_.screenWidth();
    const int h = engine_.screenHeight();
    if (w == seenScreenWidth_ && h == seenScreenHeight_) return;
    seenScreenWidth_ = w;
    seenScreenHeight_ = h;
    // The output may already have the new size, when `def` chose it earlier; the SDL objects and
    // uploaded textures are then kept.
    if (w == width_ && h == height_) return;
    destroySdl();
    createSoftware(w, h);
}

// Screen y runs up and output y runs down. With a 400 by 300 screen on an 800 by 600 output, (0,
// 0) maps to (0, 600) and (400, 300) to (800, 0). The lower bound of 1 avoids dividing by an empty
// screen.
Vector2 Renderer::screenToPixel(Vector2 screen) const {
    const float sx = static_cast<float>(width_) / static_cast<float>(std::max(1, engine_.screenWidth()));
    const float sy = static_cast<float>(height_) / static_cast<float>(std::max(1, engine_.screenHeight()));
    return {screen.x * sx, static_cast<float>(height_) - screen.y * sy};
}

void Renderer::prepareView() {
    Camera* camera = Camera::main(engine_);
    const Color background = camera ? camera->backgroundColor() : Color{0.0f, 0.0f, 0.0f, 1.0f};
    // The screen is opaque whatever the background's alpha.
    const SDL_Color c = toSdl(background);
    SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, 255);
    SDL_RenderClear(sdl_);
    // worldToPixel_ keeps its previous value here; render skips the drawables without a camera,
    // but overlays still run.
    if (!camera) return;
    // The mapping is affine, so the images of the origin and of the two unit points describe it
    // completely.
    const Vector2 origin = screenToPixel({0.0f, 0.0f});
    const Affine2 screenToOutput{origin, screenToPixel({1.0f, 0.0f}) - origin,
                                 screenToPixel({0.0f, 1.0f}) - origin};
    worldToPixel_ = screenToOutput.after(camera->worldToScreen());
}

void Renderer::collectDrawables() {
    entries_.clear();
    std::uint32_t sequence = 0;
    for (const auto& object : engine_.objects()) {
        if (object->destroyed() || !object->activeInHierarchy()) continue;
        for (const auto& component : object->components()) {
            auto* drawable = dynamic_cast<Drawable*>(component.get());
            if (!drawable || drawable->destroyed() || !drawable->enabled()) continue;
            entries_.push_back(
                {drawable->sortingOrder(), object->transform().position().z, sequence++, drawable});
        }
    }
    // Larger z comes first, so smaller z ends up on top. std::sort is not stable; the sequence
    // number settles ties, so equal entries do not swap places between frames.
    std::sort(entries_.begin(), entries_.end(), [](const DrawEntry& a, const DrawEntry& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;
        return a.sequence < b.sequence;
    });
}

void Renderer::render() {
    if (!sdl_) return;
    followScreenSize();
    // Following the screen size may have rebuilt the off-screen renderer and failed.
    if (!sdl_) return;
    // Counted before drawing, so textures used now carry this frame's number when eviction runs at
    // the end.
    ++frame_;
    prepareView();
    if (Camera::main(engine_)) {
        collectDrawables();
        for (const DrawEntry& entry : entries_) entry.drawable->draw(*this);
        // The entries are raw pointers, valid only while no object is destroyed, so they are not
        // kept past the drawing.
        entries_.clear();
    }
    drawOverlays();
    evictUnusedTextures();
}

void Renderer::drawOverlays() {
    drawingOverlays_ = true;
    // A drawer may add or remove overlays. The index and the re-read size survive growth of the
    // vector, and an overlay added here is still drawn this frame. Each slot has its own
    // allocation, so the reference stays valid when the vector reallocates.
    for (std::size_t i = 0; i < overlays_.size(); ++i) {
        OverlaySlot& slot = *overlays_[i];
        if (slot.id != 0) slot.draw(*this);
    }
    drawingOverlays_ = false;
    std::erase_if(overlays_, [](const auto& slot) { return slot->id == 0; });
}

// Id 0 marks a removed slot, so nextOverlayId_ must never hand it out.
int Renderer::addOverlay(Overlay overlay) {
    assert(overlay && "an overlay needs a drawer");
    overlays_.push_back(std::make_unique<OverlaySlot>(OverlaySlot{nextOverlayId_, std::move(overlay)}));
    return nextOverlayId_++;
}

// While overlays are being drawn the slot is only marked, because erasing it could destroy the
// function that is running; drawOverlays sweeps the marked slots afterwards. An unknown id changes
// nothing.
void Renderer::removeOverlay(int id) {
    for (auto& slot : overlays_)
        if (slot->id == id) slot->id = 0;
    if (!drawingOverlays_) std::erase_if(overlays_, [](const auto& slot) { return slot->id == 0; });
}

void Renderer::present() {
    if (sdl_) SDL_RenderPresent(sdl_);
}

Texture Renderer::capture() {
    // At least 1 by 1, so the caller gets a texture even when there is no SDL renderer or the read
    // fails.
    Texture frame(std::max(1, width_), std::max(1, height_));
    if (!sdl_) return frame;
    std::span<std::uint8_t> bytes = frame.pixels();
    if (surface_ && surface_->format->format == SDL_PIXELFORMAT_ARGB8888) {
        copySurfaceFlipped(bytes);
        return frame;
    }
    const int pitch = frame.width() * Texture::kBytesPerPixel;
    if (SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, bytes.data(), pitch) != 0) {
        logError("capture");
        return frame;
    }
    // SDL reads top-down; textures run bottom-up.
    const auto rowBytes = static_cast<std::size_t>(pitch);
    // Rows are swapped in pairs from the outside in: of five rows, 0 trades with 4 and 1 with 3,
    // while row 2 stays.
    for (int top = 0, bottom = frame.height() - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(bytes.begin() + static_cast<std::ptrdiff_t>(top * rowBytes),
                         bytes.begin() + static_cast<std::ptrdiff_t>((top + 1) * rowBytes),
                         bytes.begin() + static_cast<std::ptrdiff_t>(bottom * rowBytes));
    return frame;
}

// The view points straight into surface_: later drawing changes what it shows, and a rebuild for a
// new screen size frees it. For a window the result is an empty view. With 600 rows of 3200 bytes,
// bottomRow starts at byte 1916800 and rowStep is -3200.
PixelView Renderer::frameView() {
    if (!sdl_ || !surface_ || surface_->format->format != SDL_PIXELFORMAT_ARGB8888) return {};
    SDL_RenderFlush(sdl_);
    const auto* top = static_cast<const std::uint8_t*>(surface_->pixels);
    return {top + static_cast<std::ptrdiff_t>(height_ - 1) * surface_->pitch,
            -static_cast<std::ptrdiff_t>(surface_->pitch), width_, height_, PixelView::Layout::Argb32};
}

// The off-screen surface read in one pass: channels reordered and rows turned bottom-up together,
// as SDL_RenderReadPixels and a flip would give them.
void Renderer::copySurfaceFlipped(std::span<std::uint8_t> bytes) {
    // SDL queues drawing commands; without the flush the surface could lack the latest ones.
    SDL_RenderFlush(sdl_);
    for (int y = 0; y < height_; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(surface_->pixels) +
            static_cast<std::size_t>(height_ - 1 - y) * surface_->pitch);
        std::uint8_t* out = bytes.data() + static_cast<std::size_t>(y) * width_ * Texture::kBytesPerPixel;
        for (int x = 0; x < width_; ++x, out += 4) {
            // 0xAARRGGBB to the bytes R, G, B, A.
            const std::uint32_t p = row[x];
            // 0xFF102030 becomes 0xFF302010, which lies in memory as the bytes 10 20 30 FF; the
            // swap keeps that order on big-endian machines.
            const std::uint32_t rgba =
                SDL_SwapLE32(((p >> 16) & 0xffu) | (p & 0xff00u) | ((p & 0xffu) << 16) | (p & 0xff000000u));
            std::memcpy(out, &rgba, 4);
        }
    }
}

// A null texture draws plain coloured triangles. If the upload fails the batch is dropped, and it
// is emptied in every case so that the next drawer starts clean.
void Renderer::flush(const Texture* texture) {
    if (!vertices_.empty() && !indices_.empty()) {
        SDL_Texture* sdlTex = texture ? sdlTexture(*texture) : nullptr;
        if (!texture || sdlTex)
            SDL_RenderGeometry(sdl_, sdlTex, vertices_.data(), static_cast<int>(vertices_.size()),
                               indices_.data(), static_cast<int>(indices_.size()));
    }
    vertices_.clear();
    indices_.clear();
}

// Fills by writing to the off-screen surface directly. False means nothing was done and the caller
// has to fill through SDL: there is no ARGB surface, or a render target is set and drawing goes
// elsewhere. True also covers an area that is wholly outside the output or the clip.
bool Renderer::blendFill(const SDL_FRect& area, SDL_Color color) {
    if (!sdl_ || !surface_ || surface_->format->format != SDL_PIXELFORMAT_ARGB8888 ||
        SDL_GetRenderTarget(sdl_))
        return false;
    // SDL's software fill covers the whole pixels it gets by truncating the corner and the size.
    SDL_Rect rect{static_cast<int>(area.x), static_cast<int>(area.y), static_cast<int>(area.w),
                  static_cast<int>(area.h)};
    const SDL_Rect output{0, 0, width_, height_};
    if (!SDL_IntersectRect(&rect, &output, &rect)) return true;
    if (SDL_RenderIsClipEnabled(sdl_)) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(sdl_, &clip);
        if (!SDL_IntersectRect(&rect, &clip, &rect)) return true;
    }
    // Queued drawing has to land before the pixels are read and blended, or it would later cover
    // this fill.
    SDL_RenderFlush(sdl_);
    // Each channel becomes channel * (255 - a) / 255 + colour * a / 255, in whole numbers; alpha likewise.
    // Every channel keeps the same share, so the loop runs over bytes, in 16 bits, which vectorises.
    const auto keep = static_cast<std::uint16_t>(255u - color.a);
    // Example with alpha 128: a colour channel of 100 adds 50, an existing 200 keeps 200 * 127 /
    // 255 = 99, and the result is 149. The products reach at most 65025, which fits 16 bits, and
    // the two shares sum to at most 255, so no byte wraps.
    const auto added = [&](std::uint8_t channel) {
        return static_cast<std::uint8_t>(channel * color.a / 255u);
    };
    // The bytes of a 0xAARRGGBB word as memory holds them.
    const std::array<std::uint8_t, 4> add =
        SDL_BYTEORDER == SDL_LIL_ENDIAN
            ? std::array<std::uint8_t, 4>{added(color.b), added(color.g), added(color.r), color.a}
            : std::array<std::uint8_t, 4>{color.a, added(color.r), added(color.g), added(color.b)};
    const int rowBytes = rect.w * 4;
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
        std::uint8_t* row = static_cast<std::uint8_t*>(surface_->pixels) +
                            static_cast<std::ptrdiff_t>(y) * surface_->pitch +
                            static_cast<std::ptrdiff_t>(rect.x) * 4;
        for (int i = 0; i < rowBytes; i += 4)
            for (int k = 0; k < 4; ++k)
                row[i + k] = static_cast<std::uint8_t>(
                    static_cast<std::uint16_t>(static_cast<std::uint16_t>(row[i + k] * keep) / 255u) +
                    add[k]);
    }
    return true;
}

// `source` counts rows from the bottom of the texture and `target` is in output pixels. In a
// texture 64 high, the lowest 16 rows (y 0) are SDL rows 48 to 63.
void Renderer::copy(const Texture& texture, PixelRect source, SDL_FRect target, SDL_Color tint) {
    if (target.w <= 0.0f || target.h <= 0.0f || source.width <= 0 || source.height <= 0) return;
    // SDL keeps the rows top-down (see sdlTexture).
    SDL_Rect from{source.x, texture.height() - source.y - source.height, source.width, source.height};
    // Clipping comes before sdlTexture, so a picture that is out of sight is neither uploaded nor
    // marked as used.
    if (!clipToOutput(from, target)) return;
    SDL_Texture* sdlTex = sdlTexture(texture);
    if (!sdlTex) return;
    SDL_SetTextureColorMod(sdlTex, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(sdlTex, tint.a);
    SDL_RenderCopyF(sdl_, sdlTex, &from, &target);
    // Triangles carry their tint in the vertices: leave the texture unmodulated for them.
    SDL_SetTextureColorMod(sdlTex, 255, 255, 255);
    SDL_SetTextureAlphaMod(sdlTex, 255);
}

// SDL's software scaler walks the whole target rectangle, seen or not: a long edge bar mostly off the
// screen cost a millisecond. Cut both rectangles to the whole source pixels that reach the output, so
// every visible pixel keeps its source pixel. False when nothing is visible.
bool Renderer::clipToOutput(SDL_Rect& from, SDL_FRect& target) const {
    // Example: 10 source pixels drawn 100 wide from x -35 on an output 50 wide give perX 10, c0 =
    // 3 and c1 = 9. Six source pixels remain, drawn 60 wide from x -5; those partly visible at the
    // edges stay whole.
    const float perX = target.w / static_cast<float>(from.w);
    const float perY = target.h / static_cast<float>(from.h);
    const auto firstVisible = [](float start, float per, int count) {
        return std::clamp(static_cast<int>(std::floor(-start / per)), 0, count);
    };
    const auto pastVisible = [](float start, float per, int count, float extent) {
        return std::clamp(static_cast<int>(std::ceil((extent - start) / per)), 0, count);
    };
    const int c0 = firstVisible(target.x, perX, from.w);
    const int c1 = pastVisible(target.x, perX, from.w, static_cast<float>(width_));
    const int r0 = firstVisible(target.y, perY, from.h);
    const int r1 = pastVisible(target.y, perY, from.h, static_cast<float>(height_));
    if (c0 >= c1 || r0 >= r1) return false;
    // Nothing to cut: the rectangles are left as they were, free of rounding from a recalculation.
    if (c0 == 0 && r0 == 0 && c1 == from.w && r1 == from.h) return true;
    target = {target.x + static_cast<float>(c0) * perX, target.y + static_cast<float>(r0) * perY,
              static_cast<float>(c1 - c0) * perX, static_cast<float>(r1 - r0) * perY};
    from = {from.x + c0, from.y + r0, c1 - c0, r1 - r0};
    return true;
}

// Returns the SDL copy of the texture, uploading when it is missing or the version has changed. A
// new version of the same size reuses the SDL texture; another size needs a new one. Don't store
// the pointer across frames: eviction, a size change or destroySdl invalidates it.
SDL_Texture* Renderer::sdlTexture(const Texture& texture) {
    CachedTexture& cached = textures_[texture.id()];
    cached.lastUsed = frame_;
    if (cached.texture && cached.version == texture.version()) return cached.texture;
    if (cached.texture && (cached.width != texture.width() || cached.height != texture.height())) {
        SDL_DestroyTexture(cached.texture);
        cached.texture = nullptr;
    }
    if (!cached.texture) {
        cached.texture = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                           texture.width(), texture.height());
        if (!cached.texture) {
            logError("texture upload");
            // This ends the lifetime of `cached`, so nothing may use it afterwards.
            textures_.erase(texture.id());
            return nullptr;
        }
        SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(cached.texture, SDL_ScaleModeLinear);
        cached.width = texture.width();
        cached.height = texture.height();
    }
    // Rows go in top-down, as SDL keeps them, so upright pictures need no flipped copy: SDL's software
    // renderer crashes on flipped copies of large textures. Texture coordinate v = 1 - y / height.
    const std::size_t rowBytes = static_cast<std::size_t>(texture.width()) * Texture::kBytesPerPixel;
    const std::span<const std::uint8_t> pixels = texture.pixels();
    // The buffer is a member so that repeated uploads can reuse its memory.
    upload_.resize(pixels.size());
    for (int y = 0; y < texture.height(); ++y)
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(y * rowBytes), rowBytes,
                    upload_.begin() + static_cast<std::ptrdiff_t>((texture.height() - 1 - y) * rowBytes));
    SDL_UpdateTexture(cached.texture, nullptr, upload_.data(), static_cast<int>(rowBytes));
    cached.version = texture.version();
    return cached.texture;
}

// Gives `owner` a render target that keeps its contents between frames. `fresh` is true when the
// texture was just created, with undefined contents, and the owner must paint all of it; this
// happens at first use, after a change of size, and after eviction or a rebuild. Null means no
// layer can be had. The owner's address serves only as a key.
SDL_Texture* Renderer::layerTexture(const void* owner, int width, int height, bool& fresh) {
    fresh = false;
    if (!sdl_ || width <= 0 || height <= 0 || !SDL_RenderTargetSupported(sdl_)) return nullptr;
    CachedTexture& cached = layers_[owner];
    cached.lastUsed = frame_;
    if (cached.texture && cached.width == width && cached.height == height) return cached.texture;
    if (cached.texture) SDL_DestroyTexture(cached.texture);
    // The output's own format: a copy back is a plain row copy where nothing blends.
    cached.texture =
        SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!cached.texture) {
        logError("layer texture");
        layers_.erase(owner);
        return nullptr;
    }
    cached.width = width;
    cached.height = height;
    fresh = true;
    return cached.texture;
}

// Checks only every 30th frame, so a texture goes 120 to 149 frames after its last use: one last
// used in frame 100 survives the check at 210 (110 frames) and goes at 240.
void Renderer::evictUnusedTextures() {
    if (frame_ % 30 != 0) return;
    // The predicate also destroys the SDL texture, so whatever it accepts must be erased, as
    // erase_if does.
    const auto unused = [this](const auto& entry) {
        if (frame_ - entry.second.lastUsed < kEvictAfterFrames) return false;
        SDL_DestroyTexture(entry.second.texture);
        return true;
    };
    std::erase_if(textures_, unused);
    std::erase_if(layers_, unused);
}

}  // namespace platform
