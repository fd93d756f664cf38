#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/locale/catalogue.h"

namespace engine {
namespace {

std::string Fixture(const std::string& name) {
    return (std::filesystem::path(STRATUM_TEST_FIXTURES_DIR) / "locale" / name).string();
}

const char* const NEED_LEVEL = "Need: LVL {level}";
const char* const UNLOCKED = "{count} tunnel unlocked";
const char* const UNLOCKED_PLURAL = "{count} tunnels unlocked";

TEST(CatalogueTest, TranslatesByContextAndPluralRule) {
    LogCapture log;
    const Catalogue ru = Catalogue::Load(Fixture("ru.po"));
    EXPECT_EQ(ru.Get(NEED_LEVEL), "Нужен уровень {level}");
    EXPECT_EQ(ru.Get("Super Blocks", "upgrade"), "Суперблоки");
    // The same English without the context is another message, not translated here.
    EXPECT_EQ(ru.Get("Super Blocks"), "Super Blocks");
    EXPECT_EQ(ru.Get("Not in the catalogue"), "Not in the catalogue");
    // Asked for plural forms of a message translated without them, it answers in English.
    EXPECT_EQ(ru.GetPlural("Skip", "Skips", 5), "Skips");
    const std::pair<uint64_t, const char*> counts[] = {
        {1, "Открыт {count} туннель"},   {21, "Открыт {count} туннель"},  {2, "Открыто {count} туннеля"},
        {34, "Открыто {count} туннеля"}, {5, "Открыто {count} туннелей"}, {11, "Открыто {count} туннелей"},
        {0, "Открыто {count} туннелей"},
    };
    for (const auto& [n, text] : counts) EXPECT_EQ(ru.GetPlural(UNLOCKED, UNLOCKED_PLURAL, n), text) << n;

    const Catalogue ja = Catalogue::Load(Fixture("ja.po"));
    EXPECT_EQ(ja.GetPlural(UNLOCKED, UNLOCKED_PLURAL, 1), "トンネルを{count}本開通");
    EXPECT_EQ(ja.GetPlural(UNLOCKED, UNLOCKED_PLURAL, 3), "トンネルを{count}本開通");
    EXPECT_TRUE(log.Entries().empty());

    const Catalogue english;
    EXPECT_EQ(english.GetPlural(UNLOCKED, UNLOCKED_PLURAL, 1), UNLOCKED);
    EXPECT_EQ(english.GetPlural(UNLOCKED, UNLOCKED_PLURAL, 0), UNLOCKED_PLURAL);
}

// A catalogue that cannot be trusted as a whole is English, with one line saying so.
TEST(CatalogueTest, DamagedOrMissingCatalogueIsEnglishWithOneLogLine) {
    const std::string header =
        "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n"
        "\"Plural-Forms: nplurals=2; plural=(n != 1);\\n\"\n\n";
    const std::string good = "msgid \"Skip\"\nmsgstr \"Passer\"\n";
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"unclosed quote", header + good + "msgid \"Need: LVL {level}\nmsgstr \"x\"\n"},
        {"unknown escape", header + good + "msgid \"a\"\nmsgstr \"\\q\"\n"},
        {"no translation", header + good + "msgid \"a\"\n\nmsgid \"b\"\nmsgstr \"c\"\n"},
        {"filed twice", header + good + good},
        {"forms out of order",
         header + "msgid \"a\"\nmsgid_plural \"as\"\nmsgstr[1] \"x\"\nmsgstr[0] \"y\"\n"},
        {"plain msgstr on a plural", header + "msgid \"a\"\nmsgid_plural \"as\"\nmsgstr \"x\"\n"},
        {"stray keyword", header + good + "msgfoo \"a\"\n"},
        {"not UTF-8", header + "msgid \"Skip\"\nmsgstr \"Pass\xE9r\"\n"},
        {"Latin-1 charset",
         "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=ISO-8859-1\\n\"\n\n" + good},
        {"plural rule", "msgid \"\"\nmsgstr \"Plural-Forms: nplurals=2; plural=exec(n);\\n\"\n\n" + good},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        const Catalogue catalogue = Catalogue::FromText(c.text, "fr.po");
        EXPECT_EQ(catalogue.Get("Skip"), "Skip");
        EXPECT_EQ(catalogue.size(), 0u);
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_NE(log.Entries()[0].message.find("fr.po"), std::string::npos);
    }

    // Missing, a folder, or a device that never ends.
    for (const std::string& path : {Fixture("xx.po"), Fixture(""), std::string("/dev/zero")}) {
        LogCapture log;
        const Catalogue unread = Catalogue::Load(path);
        EXPECT_EQ(unread.Get(NEED_LEVEL), NEED_LEVEL);
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << path;
        EXPECT_EQ(log.Entries().size(), 1u) << path;
    }
}

// One message translated unfit for use is English; the rest of the catalogue stands.
TEST(CatalogueTest, TranslationWhosePlaceholdersDifferIsEnglish) {
    LogCapture log;
    const Catalogue fr = Catalogue::FromText(R"(msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"
"Plural-Forms: nplurals=2; plural=(n > 1);\n"

msgid "Skip"
msgstr "Passer"

msgid "Need: LVL {level}"
msgstr "Niveau requis : {niveau}"

msgid "Level {level}, {left} left"
msgstr "Niveau {level}"

msgid "{count} tunnel unlocked"
msgid_plural "{count} tunnels unlocked"
msgstr[0] "{count} tunnel ouvert"
msgstr[1] "{count} tunnels ouverts"

msgid "{count} block"
msgid_plural "{count} blocks"
msgstr[0] "Un bloc"
msgstr[1] "{count} blocs"

msgid "{count} worker"
msgid_plural "{count} workers"
msgstr[0] "{count} mineur"

msgid "Bomb"
msgstr ""

#, fuzzy
msgid "Level up"
msgstr "Niveau {level}"
)",
                                             "fr.po");
    EXPECT_EQ(fr.Get("Skip"), "Passer");
    EXPECT_EQ(fr.Get(NEED_LEVEL), NEED_LEVEL);
    EXPECT_EQ(fr.Get("Level {level}, {left} left"), "Level {level}, {left} left");
    EXPECT_EQ(fr.GetPlural(UNLOCKED, UNLOCKED_PLURAL, 0), "{count} tunnel ouvert");
    EXPECT_EQ(fr.GetPlural(UNLOCKED, UNLOCKED_PLURAL, 4), "{count} tunnels ouverts");
    // French takes the singular for 0 as well, so "Un bloc" would miscount no blocks.
    EXPECT_EQ(fr.GetPlural("{count} block", "{count} blocks", 0), "{count} blocks");
    EXPECT_EQ(fr.GetPlural("{count} worker", "{count} workers", 1), "{count} worker");
    EXPECT_EQ(fr.Get("Bomb"), "Bomb");
    EXPECT_EQ(fr.Get("Level up"), "Level up");
    // Untranslated and fuzzy messages are English by choice and not reported; four were meant.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_NE(log.Entries()[0].message.find("has 4 translations"), std::string::npos);
}

TEST(CatalogueTest, FormatFillsNamedPlaceholdersAndNeverShowsOneRaw) {
    const struct {
        const char* text;
        const char* expected;
        bool logged;
    } cases[] = {
        {"Need: LVL {level}", "Need: LVL 12", false},
        {"{count}/{level} {count}", "3/12 3", false},
        {"トンネルを{count}本開通", "トンネルを3本開通", false},
        {"{ level} {} {1} {lev-el} {level", "{ level} {} {1} {lev-el} {level", false},
        // A value is never read for placeholders of its own.
        {"{name}", "{level}", false},
        {"Bonus: {bonus}!", "Bonus: !", true},
    };
    for (const auto& c : cases) {
        LogCapture log;
        EXPECT_EQ(Catalogue::Format(c.text, {{"level", "12"}, {"count", "3"}, {"name", "{level}"}}),
                  c.expected);
        EXPECT_EQ(log.Count(LogLevel::Error), c.logged ? 1u : 0u) << c.text;
    }
    // Labels are formatted again on every change: the missing value is told once.
    LogCapture log;
    Catalogue::Format("Bonus: {bonus}!", {});
    EXPECT_EQ(log.Entries().size(), 0u);
}

}  // namespace
}  // namespace engine
