#include "engine/locale/language.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/app/engine.h"

namespace engine {
namespace {

TEST(LanguageTest, TheSystemsFirstLanguageTheGameSpeaksIsChosen) {
    static constexpr std::array<std::string_view, 4> AVAILABLE{"en", "de", "pt_BR", "zh_CN"};
    const struct {
        std::vector<std::string> preferred;
        std::string chosen;
    } cases[] = {
        {{"de_DE"}, "de"},          {{"de-AT"}, "de"}, {{"pt_BR.UTF-8"}, "pt_BR"},
        {{"pt_PT"}, "pt_BR"},       {{"zh"}, "zh_CN"}, {{"fi_FI", "sv_SE", "de_CH"}, "de"},
        {{"fi_FI"}, "en"},          {{"C"}, "en"},     {{}, "en"},
        {{"en_GB", "de_DE"}, "en"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Language::Match(c.preferred, AVAILABLE), c.chosen) << testing::PrintToString(c.preferred);
    }
}

TEST(LanguageTest, TranslationsFollowTheLanguageAndFillTheirPlaceholders) {
    Engine::Reset();
    EXPECT_EQ(Tr("Need: LVL {level}", {{"level", "7"}}), "Need: LVL 7");
    Language::Set("de", Catalogue::FromText(R"po(msgid ""
msgstr "Plural-Forms: nplurals=2; plural=(n != 1);\n"
msgid "Need: LVL {level}"
msgstr "Benötigt: LVL {level}"
msgid "{count} tunnel"
msgid_plural "{count} tunnels"
msgstr[0] "{count} Tunnel"
msgstr[1] "{count} Tunnel (viele)"
)po",
                                            "de.po"));
    EXPECT_EQ(Tr("Need: LVL {level}", {{"level", "7"}}), "Benötigt: LVL 7");
    EXPECT_EQ(TrN("{count} tunnel", "{count} tunnels", 3, {{"count", "3"}}), "3 Tunnel (viele)");
    EXPECT_EQ(Tr("Not in the catalogue"), "Not in the catalogue");
    const uint64_t german = Language::generation();
    Engine::Reset();
    EXPECT_NE(Language::generation(), german);
    EXPECT_EQ(Language::code(), "en");
    EXPECT_EQ(Tr("Need: LVL {level}", {{"level", "7"}}), "Need: LVL 7");
}

TEST(LanguageTest, AMissingCatalogueSpeaksEnglish) {
    Engine::Reset();
    Language::Set("xx");
    EXPECT_EQ(Language::code(), "xx");
    EXPECT_EQ(Language::catalogue().size(), 0u);
    EXPECT_EQ(Tr("Settings"), "Settings");
    Engine::Reset();
}

}  // namespace
}  // namespace engine
