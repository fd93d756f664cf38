/*
 * Describes the art pictures by name without decoding their pixels. Get, SetPivot and SetBorder go
 * through Find, which builds a Sprite from the PNG's header and atlas.json at the first request
 * and keeps it in one map. Callers asking for the same name share one Sprite, so a later SetPivot
 * or SetBorder also shows through pointers already handed out. Names walks the folder instead and
 * leaves the map alone.
 */
#include "engine/render/sprite_atlas.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/paths.h"

namespace engine {

namespace {

std::map<std::string, std::shared_ptr<Sprite>>& Sprites() {
    static std::map<std::string, std::shared_ptr<Sprite>> sprites;
    return sprites;
}

std::string ArtDir() {
    return Paths::Data("art/");
}

// A PNG starts with its signature and the IHDR chunk, whose first fields are the big-endian width
// and height.
bool ReadPngSize(const std::string& path, int& width, int& height) {
    std::ifstream file(path, std::ios::binary);
    // The signature takes 8 bytes, the chunk's length and type 4 each, so the width starts at byte
    // 16 and the height at 20, ending at 24.
    std::array<unsigned char, 24> head{};
    if (!file.read(reinterpret_cast<char*>(head.data()), head.size())) return false;
    static constexpr std::array<unsigned char, 8> SIGNATURE{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(SIGNATURE.begin(), SIGNATURE.end(), head.begin())) return false;
    auto be32 = [&](size_t at) {
        // Bytes 00 00 04 38 give 4 * 256 + 56 = 1080. With the top bit set the result is negative,
        // which the final check refuses along with zero.
        return static_cast<int>(head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3]);
    };
    width = be32(16);
    height = be32(20);
    return width > 0 && height > 0;
}

struct Placement {
    std::map<std::string, SpriteBorder> borders;
    std::map<std::string, Vector2> pivots;
};

// atlas.json beside the pictures holds what a PNG cannot say: slice borders and pivots. A
// broken file is logged and ignored; the pictures still draw, only unsliced and centred.
const Placement& Placements() {
    // Read once, at the first picture found; later changes to the file have no effect in this run.
    static const Placement PLACEMENTS = [] {
        Placement p;
        const std::string path = ArtDir() + "atlas.json";
        std::ifstream file(path);
        // Having no atlas.json is normal and is not logged.
        if (!file) return p;
        try {
            const auto json = nlohmann::json::parse(file);
            const auto borders = json.value("borders", nlohmann::json::object());
            const auto pivots = json.value("pivots", nlohmann::json::object());
            for (const auto& [name, b] : borders.items()) {
                // The order is left, right, top, bottom: [12, 12, 20, 8] keeps 20 pixels at the
                // top and 8 at the bottom. A shorter array throws and lands in the catch below.
                p.borders[name] = {b.at(0).get<float>(), b.at(1).get<float>(), b.at(2).get<float>(),
                                   b.at(3).get<float>()};
            }
            for (const auto& [name, v] : pivots.items()) {
                p.pivots[name] = {v.at(0).get<float>(), v.at(1).get<float>()};
            }
        } catch (const nlohmann::json::exception& e) {
            Log::Error("Could not read " + path + ": " + e.what());
            // A fresh value rather than `p`, which may hold the entries read before the error.
            return Placement{};
        }
        return p;
    }();
    return PLACEMENTS;
}

std::shared_ptr<Sprite> Find(const std::string& name) {
    auto& sprites = Sprites();
    auto it = sprites.find(name);
    if (it != sprites.end()) return it->second;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->path = ArtDir() + name + ".png";
    sprite->pixelsPerUnit = SpriteAtlas::PIXELS_PER_UNIT;
    if (!ReadPngSize(sprite->path, sprite->width, sprite->height)) {
        Log::Error("There is no picture '" + name + "' in " + ArtDir());
        // Null is stored below as well, so a missing name is logged once and not looked for again.
        sprite = nullptr;
    } else {
        const Placement& placement = Placements();
        if (auto b = placement.borders.find(name); b != placement.borders.end()) sprite->border = b->second;
        if (auto p = placement.pivots.find(name); p != placement.pivots.end()) sprite->pivot = p->second;
    }
    return sprites[name] = sprite;
}

}  // namespace

std::shared_ptr<const Sprite> SpriteAtlas::Get(const std::string& name) {
    return Find(name);
}

void SpriteAtlas::SetPivot(const std::string& name, Vector2 pivot) {
    // Replaces what atlas.json gave, since Find has already applied it; an unknown name changes
    // nothing.
    if (auto sprite = Find(name)) sprite->pivot = pivot;
}

void SpriteAtlas::SetBorder(const std::string& name, SpriteBorder border) {
    if (auto sprite = Find(name)) sprite->border = border;
}

std::vector<std::string> SpriteAtlas::Names() {
    std::vector<std::string> names;
    std::error_code error;
    const std::filesystem::path root(ArtDir());
    // With the error code a missing folder ends the loop instead of throwing, and the list stays
    // empty.
    for (auto it = std::filesystem::recursive_directory_iterator(root, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_regular_file() || it->path().extension() != ".png") continue;
        // "art/blocks/block_3.png" becomes "blocks/block_3", with forward slashes on each
        // platform, the form Get takes.
        names.push_back(std::filesystem::relative(it->path(), root).replace_extension().generic_string());
    }
    // Directory order is unspecified, so sorting makes the list repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace engine
