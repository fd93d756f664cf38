#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/paths.h"

// Whether a colour-blind player can still tell the blocks apart. Each block's dominant colour is
// taken from its built picture and seen through a simulation of protanopia, deuteranopia and
// tritanopia (the full-severity matrices of Machado, Oliveira and Fernandes 2009, applied in linear
// RGB). Two blocks whose colours then lie closer than MIN_DISTANCE in CIEDE2000 must differ in shape
// as well, and the difference is written in SHAPES below, where art reviews see it.
namespace {

using Rgb = std::array<double, 3>;  // sRGB, 0 to 1
using Lab = std::array<double, 3>;
using Matrix = std::array<std::array<double, 3>, 3>;

// CIEDE2000 of about 2 is the smallest difference seen between two patches that touch. The blocks
// are small (46 px on a 540-wide phone) and compared across a tunnel rather than edge to edge, and
// a player must name a tier at a glance, not notice that two differ: ten times that.
constexpr double MIN_DISTANCE = 20;

struct Vision {
    const char* name;
    Matrix matrix;
};

const Vision VISIONS[] = {
    {"normal vision", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
};

double ToLinear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double ToSrgb(double c) {
    c = std::clamp(c, 0.0, 1.0);
    return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}

Rgb Simulate(const Rgb& rgb, const Matrix& m) {
    const Rgb linear = {ToLinear(rgb[0]), ToLinear(rgb[1]), ToLinear(rgb[2])};
    Rgb out;
    for (int i = 0; i < 3; ++i) {
        out[i] = ToSrgb(m[i][0] * linear[0] + m[i][1] * linear[1] + m[i][2] * linear[2]);
    }
    return out;
}

Lab ToLab(const Rgb& rgb) {
    const double r = ToLinear(rgb[0]), g = ToLinear(rgb[1]), b = ToLinear(rgb[2]);
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double Ciede2000(const Lab& p, const Lab& q) {
    using std::atan2, std::cos, std::exp, std::hypot, std::pow, std::sin, std::sqrt;
    const double pi = std::numbers::pi, deg = pi / 180;
    const double cBar = (hypot(p[1], p[2]) + hypot(q[1], q[2])) / 2;
    const double g = 0.5 * (1 - sqrt(pow(cBar, 7) / (pow(cBar, 7) + pow(25.0, 7))));
    const double a1 = (1 + g) * p[1], a2 = (1 + g) * q[1];
    const double c1 = hypot(a1, p[2]), c2 = hypot(a2, q[2]);
    auto hue = [&](double a, double b) {
        if (a == 0 && b == 0) return 0.0;
        const double h = atan2(b, a);
        return h < 0 ? h + 2 * pi : h;
    };
    const double h1 = hue(a1, p[2]), h2 = hue(a2, q[2]);
    const double dL = q[0] - p[0], dC = c2 - c1;
    double dh = 0;
    if (c1 * c2 != 0) {
        dh = h2 - h1;
        if (dh > pi) dh -= 2 * pi;
        if (dh < -pi) dh += 2 * pi;
    }
    const double dH = 2 * sqrt(c1 * c2) * sin(dh / 2);
    const double lBar = (p[0] + q[0]) / 2, cBarPrime = (c1 + c2) / 2;
    double hBar = h1 + h2;
    if (c1 * c2 != 0) {
        if (std::abs(h1 - h2) <= pi) {
            hBar /= 2;
        } else {
            hBar = hBar < 2 * pi ? (hBar + 2 * pi) / 2 : (hBar - 2 * pi) / 2;
        }
    }
    const double t = 1 - 0.17 * cos(hBar - 30 * deg) + 0.24 * cos(2 * hBar) + 0.32 * cos(3 * hBar + 6 * deg) -
                     0.20 * cos(4 * hBar - 63 * deg);
    const double dTheta = 30 * deg * exp(-pow((hBar / deg - 275) / 25, 2));
    const double rC = 2 * sqrt(pow(cBarPrime, 7) / (pow(cBarPrime, 7) + pow(25.0, 7)));
    const double sL = 1 + 0.015 * pow(lBar - 50, 2) / sqrt(20 + pow(lBar - 50, 2));
    const double sC = 1 + 0.045 * cBarPrime, sH = 1 + 0.015 * cBarPrime * t;
    const double rT = -sin(2 * dTheta) * rC;
    return sqrt(pow(dL / sL, 2) + pow(dC / sC, 2) + pow(dH / sH, 2) + rT * (dC / sC) * (dH / sH));
}

// The colour a player names a block by: the largest group of its ore's pixels, grouped in steps of
// 1/8 of each channel, averaged. The ore is what is colourful (chroma of 15 and more) — the rock
// around it and the dark outline are alike on every block; a block with hardly any colour (stone)
// is named by all of its pixels.
Rgb DominantColour(const std::string& sprite) {
    SDL_Surface* loaded = IMG_Load(engine::Paths::Data("art/" + sprite + ".png").c_str());
    if (!loaded) return {-1, -1, -1};
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) return {-1, -1, -1};
    struct Group {
        double r = 0, g = 0, b = 0;
        int count = 0;
    };
    std::map<int, Group> all, colourful;
    int opaque = 0, coloured = 0;
    for (int y = 0; y < argb->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            const Uint32 p = row[x];
            const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            if ((p >> 24) < 224 || r + g + b < 3 * 0x40) continue;
            const Lab lab = ToLab({r / 255.0, g / 255.0, b / 255.0});
            const bool isColourful = std::hypot(lab[1], lab[2]) >= 15;
            ++opaque;
            coloured += isColourful ? 1 : 0;
            for (auto* groups : {&all, isColourful ? &colourful : nullptr}) {
                if (!groups) continue;
                Group& group = (*groups)[(r >> 5) << 6 | (g >> 5) << 3 | (b >> 5)];
                group.r += r;
                group.g += g;
                group.b += b;
                ++group.count;
            }
        }
    }
    SDL_FreeSurface(argb);
    const auto& groups = coloured * 10 >= opaque ? colourful : all;
    const auto largest = std::max_element(groups.begin(), groups.end(), [](const auto& a, const auto& b) {
        return a.second.count < b.second.count;
    });
    if (largest == groups.end()) return {-1, -1, -1};
    const Group& g = largest->second;
    return {g.r / g.count / 255, g.g / g.count / 255, g.b / g.count / 255};
}

struct Block {
    const char* name;
    const char* sprite;
};

// Every look a player tells apart in a tunnel: the eight tiers and the two super blocks. The crack
// stages are drawn over a block in its own colours and differ by pattern alone.
const Block BLOCKS[] = {
    {"stone", "blocks/block_1"},
    {"copper", "blocks/block_2"},
    {"iron", "blocks/block_3"},
    {"gold", "blocks/block_4"},
    {"emerald", "blocks/block_5"},
    {"ruby", "blocks/block_6"},
    {"amethyst", "blocks/block_7"},
    {"diamond", "blocks/block_8"},
    {"money super block", "blocks/super_money"},
    {"crystal super block", "blocks/super_crystals"},
};

struct ShapeDifference {
    const char* first;
    const char* second;
    const char* difference;
};

// Pairs whose colours come close in some vision, and what tells them apart then.
const ShapeDifference SHAPES[] = {
    {"stone", "iron",
     "a chipped lump with cracks and pebbles; an eight-sided chunk of parallel slanted slabs"},
    {"stone", "emerald", "a flat lump; prisms standing up out of the outline"},
    {"stone", "diamond", "cracks and pebbles; a big brilliant cut with two small ones"},
    {"copper", "emerald", "round nuggets inside the outline; upright six-sided prisms above it"},
    {"copper", "ruby", "round nuggets; straight-edged cuts, an octagon and triangles"},
    {"iron", "emerald", "slabs lying slanted in a closed chunk; prisms standing out of a low base"},
    {"iron", "diamond", "parallel slanted slabs; a brilliant cut's crown and point"},
    {"emerald", "ruby", "upright prisms above the outline; flat cuts seen from above in a cushion"},
    {"stone", "crystal super block", "super blocks are larger, glow in a halo and sparkle"},
    {"iron", "crystal super block", "super blocks are larger, glow in a halo and sparkle"},
    {"emerald", "crystal super block", "super blocks are larger, glow in a halo and sparkle"},
    {"amethyst", "crystal super block", "super blocks are larger, glow in a halo and sparkle"},
    {"copper", "money super block",
     "super blocks are larger, glow in a halo; a square plate stamped with a coin"},
    {"gold", "money super block",
     "super blocks are larger, glow in a halo; a square plate stamped with a coin"},
    {"emerald", "money super block",
     "super blocks are larger, glow in a halo; a square plate stamped with a coin"},
};

const ShapeDifference* FindShapeDifference(const std::string& a, const std::string& b) {
    for (const ShapeDifference& s : SHAPES) {
        if ((a == s.first && b == s.second) || (a == s.second && b == s.first)) return &s;
    }
    return nullptr;
}

// The colour science is checked against published figures: a slip in either would let the check
// below pass blocks it should not.
TEST(BlockColoursTest, ColourDistanceAndSimulationsMatchPublishedValues) {
    // Pairs of the CIEDE2000 test data of Sharma, Wu and Dalal (2005).
    const struct {
        Lab p, q;
        double distance;
    } pairs[] = {
        {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
        {{50, 0, 0}, {50, -1, 2}, 2.3669},
        {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
    };
    for (const auto& pair : pairs) {
        EXPECT_NEAR(Ciede2000(pair.p, pair.q), pair.distance, 5e-5);
        EXPECT_NEAR(Ciede2000(pair.q, pair.p), pair.distance, 5e-5);
    }
    const Lab white = ToLab({1, 1, 1});
    EXPECT_NEAR(white[0], 100, 1e-3);
    EXPECT_NEAR(std::hypot(white[1], white[2]), 0, 1e-3);
    // Every simulation keeps greys grey (its rows sum to one) and makes its own confusion colours
    // meet: red and green for the first two, blue and green for the last.
    for (const Vision& vision : VISIONS) {
        for (double grey : {0.0, 0.5, 1.0}) {
            const Rgb seen = Simulate({grey, grey, grey}, vision.matrix);
            for (double c : seen) EXPECT_NEAR(c, grey, 1e-4) << vision.name;
        }
    }
    auto distance = [](const Rgb& a, const Rgb& b, const Vision& vision) {
        return Ciede2000(ToLab(Simulate(a, vision.matrix)), ToLab(Simulate(b, vision.matrix)));
    };
    const Rgb red = {0.8, 0.3, 0.2}, olive = {0.55, 0.5, 0.2};
    EXPECT_GT(distance(red, olive, VISIONS[0]), 20);
    EXPECT_LT(distance(red, olive, VISIONS[2]), 10);
}

TEST(BlockColoursTest, BlocksCloseInColourForAColourBlindPlayerDifferInShape) {
    for (const ShapeDifference& s : SHAPES) {
        const auto known = [](const char* name) {
            return std::any_of(std::begin(BLOCKS), std::end(BLOCKS),
                               [&](const Block& b) { return b.name == std::string(name); });
        };
        EXPECT_TRUE(known(s.first) && known(s.second)) << s.first << " / " << s.second;
    }
    std::vector<Rgb> colours;
    for (const Block& block : BLOCKS) {
        colours.push_back(DominantColour(block.sprite));
        ASSERT_GE(colours.back()[0], 0) << block.sprite << " could not be read";
    }
    for (const Vision& vision : VISIONS) {
        for (size_t i = 0; i < colours.size(); ++i) {
            for (size_t j = i + 1; j < colours.size(); ++j) {
                const double distance = Ciede2000(ToLab(Simulate(colours[i], vision.matrix)),
                                                  ToLab(Simulate(colours[j], vision.matrix)));
                if (distance >= MIN_DISTANCE) continue;
                EXPECT_NE(FindShapeDifference(BLOCKS[i].name, BLOCKS[j].name), nullptr)
                    << BLOCKS[i].name << " and " << BLOCKS[j].name << " are " << distance
                    << " apart in CIEDE2000 for " << vision.name << ", under " << MIN_DISTANCE
                    << ": make them differ in shape, draw it and list it";
            }
        }
    }
}

}  // namespace
