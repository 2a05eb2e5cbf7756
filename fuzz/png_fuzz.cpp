// Any bytes as a picture, as a custom obstacle's PNG is used: decoded or refused with a line, then its
// opaque islands traced and decomposed into pieces that keep the decomposition's promises.
#include <cstdint>
#include <memory>
#include <span>

#include "PieceChecks.h"
#include "platform/core/LogChannel.h"
#include "platform/geometry/ConvexDecomposition.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (platform::log::setEcho(false), true);
    (void)quiet;
    auto texture = platform::Texture::decodePng(std::span(data, size));
    if (!texture) return 0;
    // A custom obstacle's scale: 100 pixels per unit, pivot in the middle.
    const auto sprite = platform::Sprite::fromTexture(
        std::make_shared<platform::Texture>(std::move(*texture)), {0.5f, 0.5f}, 100.0f);
    for (const auto& outline : sprite->outlines())
        if (outline.size() >= 3) fuzzing::checkPieces(platform::decomposeOutline(outline));
    return 0;
}
