// Feeds whole catalogue files to the catalogue reader, as a translator's editor, a bad merge or a
// truncated download might leave them. Whatever the file holds, reading never fails hard, and what
// the reader then shows is the English or a translation fit to stand for it: no placeholder of its
// own, a plural form the language has, each line break between characters of the text.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/locale/catalogue.h"
#include "engine/locale/catalogue_check.h"
#include "engine/locale/po_file.h"
#include "engine/text/line_breaks.h"

namespace {

void Fail(std::string_view what, std::string_view text) {
    std::fprintf(stderr, "%.*s: \"%.*s\"\n", static_cast<int>(what.size()), what.data(),
                 static_cast<int>(text.size()), text.data());
    std::abort();
}

void CheckBreaks(std::string_view text) {
    size_t previous = 0;
    for (size_t at : engine::LineBreaks::Within(text)) {
        if (at <= previous || at >= text.size()) Fail("a line break outside the text or out of order", text);
        previous = at;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::Catalogue catalogue = engine::Catalogue::FromText(text, "fuzzed.po");
    CheckBreaks(text);
    // The check against itself as a template reads the same file again and must not fail hard.
    engine::CatalogueCheck::Compare(text, text);

    std::string error;
    const auto file = engine::PoFile::Parse(text, error);
    if (!file) {
        if (catalogue.size() != 0) Fail("a damaged catalogue was not English", error);
        return 0;
    }
    for (const engine::PoFile::Entry& entry : file->entries) {
        if (entry.id.empty()) continue;
        const auto forms = static_cast<uint64_t>(catalogue.pluralRule().forms());
        for (uint64_t n = 0; n <= forms + 1; ++n) {
            // The game may ask for plural forms of any message, held with them or not.
            const std::string plural = entry.plural() ? entry.idPlural : entry.id + "s";
            for (const std::string& shown : {catalogue.Get(entry.id, entry.context),
                                             catalogue.GetPlural(entry.id, plural, n, entry.context)}) {
                const bool english = shown == entry.id || shown == plural;
                if (!english && !engine::Catalogue::Fits(shown, entry.id, entry.idPlural, true)) {
                    Fail("a translation with placeholders of its own is shown", shown);
                }
                CheckBreaks(shown);
            }
        }
    }
    return 0;
}
