// BigInteger against GMP's mpz on the same operands, from 1 word of 32 bits to the full 70. Each
// operation and size is measured twice in a row, ours then GMP's, so the pairs read side by side:
// "Add/8w/Stratum" against "Add/8w/Gmp". The GMP side gets its fastest form: results go into a
// variable allocated once, outside the timed loop, and small operands use its single-word calls.
// After the runs a table gives each pair's ratio, ours over GMP's, against the speed we hold to.

#include <benchmark/benchmark.h>
#include <gmp.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "game/foundation/big_integer.h"

namespace {

using game::BigInteger;

// A positive value of exactly `words` words with its GMP twin. The top byte lies in 0x10..0x3f, so
// sums of two full-width values stay in range.
struct Value {
    BigInteger big;
    mpz_t gmp;

    explicit Value(const std::vector<uint8_t>& bytes) : big(bytes) {
        mpz_init(gmp);
        mpz_import(gmp, bytes.size(), 1, 1, 1, 0, bytes.data());
    }
    Value(const Value&) = delete;
    Value& operator=(const Value&) = delete;
    ~Value() { mpz_clear(gmp); }
};

std::vector<uint8_t> RandomBytes(int words, uint64_t seed) {
    std::mt19937_64 random(seed);
    std::vector<uint8_t> bytes(static_cast<size_t>(words) * 4);
    for (auto& byte : bytes) byte = static_cast<uint8_t>(random());
    bytes[0] = static_cast<uint8_t>((bytes[0] & 0x2f) | 0x10);
    return bytes;
}

std::vector<uint8_t> FlipLowestBit(std::vector<uint8_t> bytes) {
    bytes.back() ^= 1;
    return bytes;
}

// a of `words` words and b of `bWords` (as many unless given); the divisor of half as many (at least
// one); the neighbour differs from a only in its lowest bit, so comparing them reads every word.
struct Operands {
    explicit Operands(int words, int bWords = 0)
        : a(RandomBytes(words, 1)),
          b(RandomBytes(bWords > 0 ? bWords : words, 2)),
          divisor(RandomBytes((words + 1) / 2, 3)),
          aNeighbour(FlipLowestBit(RandomBytes(words, 1))),
          word(RandomBytes(1, 4)) {}

    Value a, b, divisor, aNeighbour, word;
};

// Sizes in words of 32 bits: every size up to 8, then a spread to the full 70. Products of two full
// factors reach 70 words at 35 words each.
const std::vector<int> SIZES = {1, 2, 3, 4, 5, 6, 7, 8, 12, 16, 24, 32, 35, 48, 64, 70};
const std::vector<int> FACTOR_SIZES = {1, 2, 3, 4, 5, 6, 7, 8, 10, 12, 16, 20, 24, 28, 32, 35};
// Factors of unequal lengths whose products fill the range: a long amount times a short price.
const std::vector<std::pair<int, int>> UNEVEN_FACTOR_SIZES = {{66, 4}, {62, 8}, {54, 16}, {46, 24}};
// An amount of 69 words times one word is the largest such product in range.
const std::vector<int> SCALED_SIZES = {1, 2, 4, 8, 16, 35, 69};
// Division by a small constant and text at most sizes are measured, but held to no ratio.
const std::vector<int> FEW_SIZES = {1, 2, 4, 8, 16, 35, 70};

// Each benchmark runs briefly and often: the table reads the fastest and the median repetition, which
// a busy machine disturbs less than a single long run.
constexpr double MIN_SECONDS = 0.1;

double Fastest(const std::vector<double>& values) {
    return *std::min_element(values.begin(), values.end());
}

template <class Ours, class Theirs>
void RegisterPair(const std::string& name, const Operands* operands, Ours ours, Theirs theirs) {
    benchmark::RegisterBenchmark((name + "/Stratum").c_str(),
                                 [=](benchmark::State& state) {
                                     for (auto _ : state) {
                                         auto result = ours(*operands);
                                         benchmark::DoNotOptimize(result);
                                     }
                                 })
        ->MinTime(MIN_SECONDS)
        ->ComputeStatistics("min", Fastest);
    benchmark::RegisterBenchmark((name + "/Gmp").c_str(),
                                 [=](benchmark::State& state) {
                                     mpz_t r;
                                     mpz_init2(r, 4096);
                                     for (auto _ : state) {
                                         auto result = theirs(r, *operands);
                                         benchmark::DoNotOptimize(result);
                                     }
                                     mpz_clear(r);
                                 })
        ->MinTime(MIN_SECONDS)
        ->ComputeStatistics("min", Fastest);
}

// The operands live as long as the program, one set per size, made before any timing.
const Operands* OperandsOf(int words, int bWords = 0) {
    static std::map<std::pair<int, int>, Operands> made;
    return &made.try_emplace({words, bWords}, words, bWords).first->second;
}

template <class Ours, class Theirs>
void Register(const char* operation, const std::vector<int>& sizes, Ours ours, Theirs theirs) {
    for (const int words : sizes) {
        RegisterPair(std::string(operation) + "/" + std::to_string(words) + "w", OperandsOf(words), ours,
                     theirs);
    }
}

// ours / GMP's, per operation and size, from the runs as they are reported.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            // "Add/8w/Stratum": the pair's name and the side.
            const std::string name = run.run_name.function_name;
            const size_t slash = name.rfind('/');
            if (slash == std::string::npos) continue;
            Pair& pair = pairs[name.substr(0, slash)];
            if (pair.order == 0) pair.order = ++count;
            Side& side = name.substr(slash + 1) == "Gmp" ? pair.gmp : pair.ours;
            const double time = run.GetAdjustedCPUTime();
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median") side.median = time;
                if (run.aggregate_name == "min") side.fastest = time;
            } else {
                // Without repetitions each run stands for itself.
                side.median = time;
                side.fastest = side.fastest > 0 ? std::min(side.fastest, time) : time;
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::vector<std::pair<int, std::string>> order;
        for (const auto& [name, pair] : pairs) order.emplace_back(pair.order, name);
        std::sort(order.begin(), order.end());
        std::printf(
            "\nBigInteger against GMP, CPU ns per operation (median of the repetitions); ratio = ours / "
            "GMP's,\nbelow 1 is faster; \"fastest\" is the ratio of the fastest repetitions.\n\n");
        std::printf("%-15s %7s %9s %9s %7s %8s  %s\n", "operation", "words", "ours", "GMP", "ratio",
                    "fastest", "target");
        for (const auto& [position, name] : order) {
            const Pair& pair = pairs[name];
            if (pair.ours.median <= 0 || pair.gmp.median <= 0) continue;
            const size_t slash = name.find('/');
            const std::string operation = name.substr(0, slash);
            std::string size = name.substr(slash + 1);
            if (!size.empty() && size.back() == 'w') size.pop_back();
            const double ratio = pair.ours.median / pair.gmp.median;
            const double fastest = pair.gmp.fastest > 0 ? pair.ours.fastest / pair.gmp.fastest : ratio;
            std::string target = "-";
            const Target held = TargetOf(operation, Words(size));
            if (held.limit > 0) {
                const bool met = held.strict ? ratio < held.limit : ratio <= held.limit;
                char text[32];
                std::snprintf(text, sizeof text, "%s %.2f  %s", held.strict ? "<" : "<=", held.limit,
                              met ? "met" : "MISSED");
                target = text;
            }
            std::printf("%-15s %7s %9.2f %9.2f %7.2f %8.2f  %s\n", operation.c_str(), size.c_str(),
                        pair.ours.median, pair.gmp.median, ratio, fastest, target.c_str());
        }
        std::fflush(stdout);
    }

private:
    struct Side {
        double median = 0;
        double fastest = 0;
    };
    struct Pair {
        int order = 0;
        Side ours;
        Side gmp;
    };

    // The longest factor of "62x8", or the size itself.
    static int Words(const std::string& size) { return std::stoi(size); }

    // The ratio an operation is held to at a size: below `limit`, or at most it unless `strict`; a
    // limit of 0 holds it to none.
    struct Target {
        double limit = 0;
        bool strict = false;
    };

    // Add, subtract, multiply and compare are faster than GMP up to 8 words and within 1.2 times it
    // beyond. Division is faster up to 16 words and no slower at 35 and 70; text is no slower at 70.
    static Target TargetOf(const std::string& operation, int words) {
        if (operation == "Add" || operation == "Subtract" || operation == "Compare" ||
            operation.rfind("Multiply", 0) == 0) {
            return words <= 8 ? Target{1, true} : Target{1.2, false};
        }
        if (operation == "Divide") return words <= 16 ? Target{1, true} : Target{1, false};
        if (operation == "ToString" && words == 70) return Target{1, false};
        return {};
    }

    std::map<std::string, Pair> pairs;
    int count = 0;
};

void RegisterAll() {
    Register(
        "Add", SIZES, [](const Operands& o) { return o.a.big + o.b.big; },
        [](mpz_ptr r, const Operands& o) {
            mpz_add(r, o.a.gmp, o.b.gmp);
            return r;
        });
    Register(
        "Subtract", SIZES, [](const Operands& o) { return o.a.big - o.b.big; },
        [](mpz_ptr r, const Operands& o) {
            mpz_sub(r, o.a.gmp, o.b.gmp);
            return r;
        });
    Register(
        "Compare", SIZES, [](const Operands& o) { return o.a.big < o.aNeighbour.big; },
        [](mpz_ptr, const Operands& o) { return mpz_cmp(o.a.gmp, o.aNeighbour.gmp) < 0; });
    const auto multiply = [](const Operands& o) { return o.a.big * o.b.big; };
    const auto gmpMultiply = [](mpz_ptr r, const Operands& o) {
        mpz_mul(r, o.a.gmp, o.b.gmp);
        return r;
    };
    Register("Multiply", FACTOR_SIZES, multiply, gmpMultiply);
    for (const auto& [aWords, bWords] : UNEVEN_FACTOR_SIZES) {
        RegisterPair("MultiplyUneven/" + std::to_string(aWords) + "x" + std::to_string(bWords) + "w",
                     OperandsOf(aWords, bWords), multiply, gmpMultiply);
    }
    // An amount times a factor of one word: prices, rewards and Multiply by a fraction.
    Register(
        "MultiplyByWord", SCALED_SIZES, [](const Operands& o) { return o.a.big * o.word.big; },
        [](mpz_ptr r, const Operands& o) {
            mpz_mul_ui(r, o.a.gmp, mpz_get_ui(o.word.gmp));
            return r;
        });
    Register(
        "Divide", FEW_SIZES, [](const Operands& o) { return o.a.big / o.divisor.big; },
        [](mpz_ptr r, const Operands& o) {
            mpz_tdiv_q(r, o.a.gmp, o.divisor.gmp);
            return r;
        });
    // The game's most common division: by a small constant such as 10 or 10000.
    Register(
        "DivideBySmall", FEW_SIZES, [](const Operands& o) { return o.a.big / BigInteger(10000); },
        [](mpz_ptr r, const Operands& o) {
            mpz_tdiv_q_ui(r, o.a.gmp, 10000);
            return r;
        });
    // Both sides end with a std::string, the form the game uses.
    Register(
        "ToString", FEW_SIZES, [](const Operands& o) { return o.a.big.ToString(); },
        [](mpz_ptr, const Operands& o) {
            char buffer[700];
            return std::string(mpz_get_str(buffer, 10, o.a.gmp));
        });
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RegisterAll();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
