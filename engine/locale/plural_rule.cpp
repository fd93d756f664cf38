#include "engine/locale/plural_rule.h"

#include <cctype>
#include <limits>
#include <string>

namespace engine {

struct PluralRule::Node {
    enum Kind { Count, Number, Not, Binary, Choice } kind = Number;
    std::string
        op;  // of a binary node: "*", "/", "%", "+", "-", "<", "<=", ">", ">=", "==", "!=", "&&", "||"
    uint64_t value = 0;
    std::unique_ptr<Node> a, b, c;

    uint64_t Evaluate(uint64_t n) const {
        switch (kind) {
            case Count:
                return n;
            case Number:
                return value;
            case Not:
                return a->Evaluate(n) == 0;
            case Choice:
                return a->Evaluate(n) != 0 ? b->Evaluate(n) : c->Evaluate(n);
            case Binary:
                break;
        }
        // && and || look at their right side only when C would.
        if (op == "&&") return a->Evaluate(n) != 0 && b->Evaluate(n) != 0;
        if (op == "||") return a->Evaluate(n) != 0 || b->Evaluate(n) != 0;
        const uint64_t x = a->Evaluate(n), y = b->Evaluate(n);
        if (op == "*") return x * y;
        if (op == "/") return y == 0 ? 0 : x / y;
        if (op == "%") return y == 0 ? 0 : x % y;
        if (op == "+") return x + y;
        if (op == "-") return x - y;
        if (op == "<") return x < y;
        if (op == "<=") return x <= y;
        if (op == ">") return x > y;
        if (op == ">=") return x >= y;
        if (op == "==") return x == y;
        return x != y;
    }
};

namespace {

using Node = PluralRule::Node;
using NodePtr = std::unique_ptr<Node>;

// Deeper nesting, or a longer expression, than any language needs is refused: evaluating and
// freeing the tree recurses through it, so a hostile header could otherwise exhaust the stack.
constexpr int MAX_DEPTH = 64;
constexpr int MAX_NODES = 1000;

class Parser {
public:
    explicit Parser(std::string_view text) : _text(text) {}

    NodePtr Expression() {
        NodePtr node = Choice();
        SkipSpaces();
        return _pos == _text.size() ? std::move(node) : nullptr;
    }

private:
    // None once the expression has grown past MAX_NODES.
    NodePtr MakeNode(Node::Kind kind, std::string op = {}) {
        if (++_nodes > MAX_NODES) return nullptr;
        auto node = std::make_unique<Node>();
        node->kind = kind;
        node->op = std::move(op);
        return node;
    }

    void SkipSpaces() {
        while (_pos < _text.size() && std::isspace(static_cast<unsigned char>(_text[_pos]))) ++_pos;
    }
    // Takes `op` when it comes next. Each level tries its longer operators first ("<=" before "<").
    bool Take(std::string_view op) {
        SkipSpaces();
        if (_text.substr(_pos, op.size()) != op) return false;
        _pos += op.size();
        return true;
    }
    NodePtr Join(std::string op, NodePtr a, NodePtr b) {
        if (!a || !b) return nullptr;
        auto node = MakeNode(Node::Binary, std::move(op));
        if (!node) return nullptr;
        node->a = std::move(a);
        node->b = std::move(b);
        return node;
    }
    // One level of left-associative binary operators.
    template <typename Next>
    NodePtr Level(std::initializer_list<std::string_view> ops, Next next) {
        NodePtr left = (this->*next)();
        while (left) {
            bool took = false;
            for (std::string_view op : ops) {
                if (Take(op)) {
                    left = Join(std::string(op), std::move(left), (this->*next)());
                    took = true;
                    break;
                }
            }
            if (!took) break;
        }
        return left;
    }

    NodePtr Choice() {
        if (++_depth > MAX_DEPTH) return nullptr;
        NodePtr condition = Or();
        if (condition && Take("?")) {
            auto node = MakeNode(Node::Choice);
            if (!node) return nullptr;
            node->a = std::move(condition);
            node->b = Choice();
            if (!node->b || !Take(":")) return nullptr;
            node->c = Choice();
            condition = node->c ? std::move(node) : nullptr;
        }
        --_depth;
        return condition;
    }
    NodePtr Or() { return Level({"||"}, &Parser::And); }
    NodePtr And() { return Level({"&&"}, &Parser::Equality); }
    NodePtr Equality() { return Level({"==", "!="}, &Parser::Relation); }
    NodePtr Relation() { return Level({"<=", ">=", "<", ">"}, &Parser::Sum); }
    NodePtr Sum() { return Level({"+", "-"}, &Parser::Product); }
    NodePtr Product() { return Level({"*", "/", "%"}, &Parser::Unary); }

    NodePtr Unary() {
        if (Take("!")) {
            if (++_depth > MAX_DEPTH) return nullptr;
            NodePtr operand = Unary();
            --_depth;
            if (!operand) return nullptr;
            auto node = MakeNode(Node::Not);
            if (!node) return nullptr;
            node->a = std::move(operand);
            return node;
        }
        return Primary();
    }

    NodePtr Primary() {
        SkipSpaces();
        if (Take("(")) {
            NodePtr inner = Choice();
            return inner && Take(")") ? std::move(inner) : nullptr;
        }
        if (_pos < _text.size() && _text[_pos] == 'n') {
            ++_pos;
            return MakeNode(Node::Count);
        }
        if (_pos >= _text.size() || !std::isdigit(static_cast<unsigned char>(_text[_pos]))) return nullptr;
        uint64_t value = 0;
        while (_pos < _text.size() && std::isdigit(static_cast<unsigned char>(_text[_pos]))) {
            const uint64_t digit = static_cast<uint64_t>(_text[_pos++] - '0');
            if (value > (std::numeric_limits<uint32_t>::max() - digit) / 10) return nullptr;
            value = value * 10 + digit;
        }
        auto node = MakeNode(Node::Number);
        if (!node) return nullptr;
        node->value = value;
        return node;
    }

    std::string_view _text;
    size_t _pos = 0;
    int _depth = 0;
    int _nodes = 0;
};

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// The value of `name=value` in `field`, or none.
std::optional<std::string_view> FieldValue(std::string_view field, std::string_view name) {
    field = Trim(field);
    if (field.substr(0, name.size()) != name) return std::nullopt;
    field = Trim(field.substr(name.size()));
    if (field.empty() || field.front() != '=') return std::nullopt;
    return Trim(field.substr(1));
}

}  // namespace

PluralRule::PluralRule() = default;
PluralRule::~PluralRule() = default;
PluralRule::PluralRule(PluralRule&&) noexcept = default;
PluralRule& PluralRule::operator=(PluralRule&&) noexcept = default;
PluralRule::PluralRule(int forms, std::unique_ptr<Node> expression)
    : _forms(forms), _expression(std::move(expression)) {
    CountServed();
}

void PluralRule::CountServed() {
    int served[MAX_FORMS] = {};
    for (uint64_t n = 0; n <= 1000; ++n) ++served[FormFor(n)];
    _oneCountForms = 0;
    for (int form = 0; form < _forms; ++form) _oneCountForms |= (served[form] <= 1 ? 1u : 0u) << form;
}

bool PluralRule::ServesOneCount(int form) const {
    return form >= 0 && form < _forms && (_oneCountForms >> form & 1u) != 0;
}

std::optional<PluralRule> PluralRule::Parse(std::string_view header) {
    const size_t split = header.find(';');
    if (split == std::string_view::npos) return std::nullopt;
    const auto formsText = FieldValue(header.substr(0, split), "nplurals");
    if (!formsText || formsText->size() != 1 || (*formsText)[0] < '1' || (*formsText)[0] > '0' + MAX_FORMS) {
        return std::nullopt;
    }
    std::string_view rest = header.substr(split + 1);
    const size_t end = rest.find(';');
    if (end != std::string_view::npos && !Trim(rest.substr(end + 1)).empty()) return std::nullopt;
    const auto expressionText = FieldValue(rest.substr(0, end), "plural");
    if (!expressionText) return std::nullopt;
    NodePtr expression = Parser(*expressionText).Expression();
    if (!expression) return std::nullopt;
    return PluralRule((*formsText)[0] - '0', std::move(expression));
}

int PluralRule::FormFor(uint64_t n) const {
    const uint64_t form = _expression ? _expression->Evaluate(n) : (n != 1 ? 1 : 0);
    return form < static_cast<uint64_t>(_forms) ? static_cast<int>(form) : 0;
}

}  // namespace engine
