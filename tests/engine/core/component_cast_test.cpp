#include "engine/core/component_cast.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class Listener {
public:
    virtual ~Listener() = default;
    int heard = 0;
};
class Plain : public Component {};
class Heard : public Component, public Listener {};
// The interface lies at another offset from the Component part than in Heard.
class Padded : public Plain {
public:
    double padding[3]{};
};
class PaddedHeard : public Padded, public Listener {};

// Each cast is asked twice, the second answered from the memo, and must be what dynamic_cast makes
// of it, offsets across several bases included.
TEST(ComponentCast, AnswersAsDynamicCastForEveryType) {
    Plain plain;
    Heard heard;
    Padded padded;
    PaddedHeard paddedHeard;
    for (int round = 0; round < 2; ++round) {
        for (Component* c : std::initializer_list<Component*>{&plain, &heard, &padded, &paddedHeard}) {
            EXPECT_EQ(ComponentCast<Listener>(c), dynamic_cast<Listener*>(c));
            EXPECT_EQ(ComponentCast<Plain>(c), dynamic_cast<Plain*>(c));
            EXPECT_EQ(ComponentCast<Padded>(static_cast<const Component*>(c)), dynamic_cast<Padded*>(c));
        }
    }
    EXPECT_EQ(ComponentCast<Listener>(static_cast<Component*>(nullptr)), nullptr);
}

TEST(ComponentCast, MemoKeepsEveryTypeAcrossGrowth) {
    CastMemo memo;
    // Stand-ins for type records: the memo only compares their addresses.
    std::vector<char> types(200);
    for (size_t i = 0; i < types.size(); ++i)
        memo.Add(reinterpret_cast<const std::type_info*>(&types[i]), static_cast<std::ptrdiff_t>(i) - 100);
    for (size_t i = 0; i < types.size(); ++i) {
        std::ptrdiff_t offset = 0;
        ASSERT_TRUE(memo.Find(reinterpret_cast<const std::type_info*>(&types[i]), offset));
        EXPECT_EQ(offset, static_cast<std::ptrdiff_t>(i) - 100);
    }
    std::ptrdiff_t offset = 0;
    int other = 0;
    EXPECT_FALSE(memo.Find(reinterpret_cast<const std::type_info*>(&other), offset));
}

}  // namespace
}  // namespace engine
