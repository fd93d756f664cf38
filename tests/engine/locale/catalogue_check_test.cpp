#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/locale/catalogue_check.h"

namespace engine {
namespace {

std::string Read(const std::string& name) {
    std::ifstream in(std::filesystem::path(STRATUM_TEST_FIXTURES_DIR) / "locale" / name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(CatalogueCheckTest, CompleteCatalogueOfEveryScriptMatchesItsTemplate) {
    const std::string pot = Read("stratum.pot");
    for (const char* language : {"de.po", "ru.po", "ja.po", "zh_CN.po"}) {
        EXPECT_EQ(CatalogueCheck::Compare(pot, Read(language)), std::vector<std::string>()) << language;
    }
}

TEST(CatalogueCheckTest, ReportsEveryFaultWithItsLine) {
    const std::vector<std::string> expected = {
        "missing \"Need: LVL {level}\"",
        "line 11, \"Skip\": fuzzy",
        "line 15, \"Super Blocks\" (upgrade): untranslated",
        "line 18, \"{count} tunnel unlocked\": 1 plural forms, the language has 2",
        "line 7, \"Need: LVL {niveau}\": not in the template",
        "line 22, \"Level up\": not in the template",
    };
    EXPECT_EQ(CatalogueCheck::Compare(Read("stratum.pot"), Read("bad/fr.po")), expected);
}

TEST(CatalogueCheckTest, ReportsPlaceholdersPluralsAndHeaders) {
    const std::string pot = Read("stratum.pot");
    const std::string head = "msgid \"\"\nmsgstr \"Plural-Forms: nplurals=2; plural=(n != 1);\\n\"\n\n";
    const std::string rest =
        "msgid \"Skip\"\nmsgstr \"Passer\"\n"
        "msgctxt \"upgrade\"\nmsgid \"Super Blocks\"\nmsgstr \"Super blocs\"\n";
    const std::string plural =
        "msgid \"{count} tunnel unlocked\"\nmsgid_plural \"{count} tunnels unlocked\"\n"
        "msgstr[0] \"{count} tunnel\"\nmsgstr[1] \"{count} tunnels\"\n";
    const struct {
        std::string catalogue;
        std::vector<std::string> faults;
    } cases[] = {
        {head + "msgid \"Need: LVL {level}\"\nmsgstr \"Niveau {nivel}\"\n" + rest + plural,
         {"line 4, \"Need: LVL {level}\": placeholders differ from the English: \"Niveau {nivel}\""}},
        {head + "msgid \"Need: LVL {level}\"\nmsgstr \"Niveau requis\"\n" + rest + plural,
         {"line 4, \"Need: LVL {level}\": placeholders differ from the English: \"Niveau requis\""}},
        {head + "msgid \"Need: LVL {level}\"\nmsgstr \"{level} {count}\"\n" + rest + plural,
         {"line 4, \"Need: LVL {level}\": placeholders differ from the English: \"{level} {count}\""}},
        {head + "msgid \"Need: LVL {level}\"\nmsgstr \"{level}\"\n" + rest +
             "msgid \"{count} tunnel unlocked\"\nmsgid_plural \"{count} tunnels unlocked\"\n"
             "msgstr[0] \"{count} tunnel\"\nmsgstr[1] \"tunnels\"\n",
         {"line 11, \"{count} tunnel unlocked\": form 1 placeholders differ from the English: \"tunnels\""}},
        {head + "msgid \"Need: LVL {level}\"\nmsgstr \"{level}\"\n" + rest +
             "msgid \"{count} tunnel unlocked\"\nmsgstr \"{count} tunnels\"\n",
         {"line 11, \"{count} tunnel unlocked\": the template has the plural \"{count} tunnels unlocked\""}},
        {"msgid \"Need: LVL {level}\"\nmsgstr \"{level}\"\n" + rest + plural, {"no Plural-Forms header"}},
        {"msgid \"Need: LVL {level}\"\nmsgstr \"{level} \\z\"\n",
         {"the catalogue is damaged: line 2: "
          "a badly quoted string after 'msgstr'"}},
    };
    for (const auto& c : cases) EXPECT_EQ(CatalogueCheck::Compare(pot, c.catalogue), c.faults) << c.catalogue;
}

}  // namespace
}  // namespace engine
