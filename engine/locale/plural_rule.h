#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace engine {

// The rule of a catalogue's "Plural-Forms" header ("nplurals=3; plural=(n%10==1 && n%100!=11 ? 0
// : ...);"): which of a message's plural forms goes with a count. The expression is C's subset
// that catalogues use — n, decimal numbers, parentheses, ! * / % + - < <= > >= == != && || ?: —
// parsed into a tree and evaluated in unsigned arithmetic; nothing of it is ever run as code.
class PluralRule {
public:
    // English and every language without a header of its own: one form for 1, one for the rest.
    PluralRule();
    ~PluralRule();
    PluralRule(PluralRule&&) noexcept;
    PluralRule& operator=(PluralRule&&) noexcept;

    // The rule of a header's value; none when it is not "nplurals=N; plural=EXPR;" with N from 1
    // to MAX_FORMS and an expression of the subset.
    static std::optional<PluralRule> Parse(std::string_view header);

    static constexpr int MAX_FORMS = 6;

    int forms() const { return _forms; }
    // The form for `n`, from 0 to forms() - 1. A division by zero counts as 0 and a form the
    // header does not have as form 0, so a careless rule picks a wrong word, never fails.
    int FormFor(uint64_t n) const;

    // Whether `form` is chosen for one count at most (English's form 0 only for 1), so its text
    // may leave the count unsaid ("One tunnel"). Judged over the counts 0 to 1000.
    bool ServesOneCount(int form) const;

    struct Node;

private:
    PluralRule(int forms, std::unique_ptr<Node> expression);
    void CountServed();

    int _forms = 2;
    std::unique_ptr<Node> _expression;
    unsigned _oneCountForms = 1;  // bit f: form f serves one count at most
};

}  // namespace engine
