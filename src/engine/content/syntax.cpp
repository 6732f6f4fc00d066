/*
 * Parses content text into a Document of definitions, preloads and blocks. The Lexer first cuts
 * the whole text into tokens that carry their place, and the Parser then reads them by recursive
 * descent with a few tokens of lookahead. Uses, calls, bases and required parameters are just
 * marked with tags and keys; no name is looked up here. A line break matters in some spots, where
 * SameLine decides whether a token still belongs to what stands before it. The first error ends
 * parsing with a DataError.
 */
#include "engine/content/syntax.h"

#include <fmt/core.h>

#include <cctype>

#include "core/text.h"

namespace Mirrorling::Syntax {
namespace {

// Bounds the recursion, since each open bracket takes stack.
constexpr int kDeepestNesting = 96;
// These end a word. Other signs, such as '.', '/', '$' and '@', are part of it, so a path is a
// single token.
constexpr std::string_view kPunctuation = "{}[]():=,;";

struct Token {
    enum class Kind { Word, Quoted, Punctuation, End } kind;
    std::string text;
    Place place;
};

class Lexer {
public:
    Lexer(std::string_view text, std::string fileName)
        : _rest(text), _place{std::make_shared<const std::string>(std::move(fileName)), 1, 1} {}

    std::vector<Token> ReadAll() {
        std::vector<Token> tokens;
        for (SkipSpace(); !_rest.empty(); SkipSpace()) tokens.push_back(Read());
        // The closing End token lets Peek stop at the last token instead of running past the end.
        // Its text is what an error shows as found.
        tokens.push_back({Token::Kind::End, "the end of the file", _place});
        return tokens;
    }

private:
    char Take() {
        const char c = _rest.front();
        _rest.remove_prefix(1);
        _place.line += c == '\n';
        _place.column = c == '\n' ? 1 : _place.column + 1;
        return c;
    }

    // isspace is undefined for negative values, which a plain char can hold for bytes above 127.
    bool AtSpace() const { return std::isspace(static_cast<unsigned char>(_rest.front())); }
    bool AtPunctuation() const { return kPunctuation.find(_rest.front()) != std::string_view::npos; }

    void SkipSpace() {
        for (bool comment = false; !_rest.empty(); Take()) {
            // A comment is noticed only where a token could begin, so a double slash inside a word
            // stays in the word. The line break that ends the comment is then skipped as space.
            comment = (comment || _rest.starts_with("//")) && _rest.front() != '\n';
            if (!comment && !AtSpace()) return;
        }
    }

    Token Read() {
        Token token{Token::Kind::Word, {}, _place};
        if (AtPunctuation()) return {Token::Kind::Punctuation, std::string(1, Take()), token.place};
        if (_rest.front() == '"') return {Token::Kind::Quoted, ReadQuoted(), token.place};
        while (!_rest.empty() && !AtSpace() && !AtPunctuation() && _rest.front() != '"') token.text += Take();
        return token;
    }

    std::string ReadQuoted() {
        const Place start = _place;
        const auto next = [&] {
            // Text cannot run over a line end; the error points at the opening quote.
            if (_rest.empty() || _rest.front() == '\n') throw DataError(start, "the text has no closing quote");
            return Take();
        };
        std::string text;
        Take();
        for (char c = next(); c != '"'; c = next()) {
            if (c == '\\') {
                // Reads past the escaped sign, so the loop's test does not take an escaped quote
                // for the closing one.
                c = next();
                if (c != 'n' && c != '"' && c != '\\') throw DataError(_place, "the escapes are \\n, \\\" and \\\\");
                if (c == 'n') c = '\n';
            }
            text += c;
        }
        return text;
    }

    std::string_view _rest;
    Place _place;
};

class Parser {
public:
    explicit Parser(std::vector<Token> tokens) : _tokens(std::move(tokens)) {}

    Document ReadDocument() {
        Document document;
        for (SkipSeparators(); Peek().kind != Token::Kind::End; SkipSeparators()) {
            // These words are special only at the top level and without quotes.
            if (TakeWord("let")) {
                document.definitions.push_back(ReadConstant());
            } else if (TakeWord("template")) {
                document.definitions.push_back(ReadTemplate());
            } else if (TakeWord("preload")) {
                document.preloads.push_back(ReadValue());
            } else {
                document.blocks.push_back(ReadBlock());
            }
        }
        return document;
    }

private:
    const Token& Peek(std::size_t ahead = 0) const { return _tokens[std::min(_next + ahead, _tokens.size() - 1)]; }
    const Token& Take() {
        const Token& token = Peek();
        ++_next;
        return token;
    }

    bool At(char punctuation, std::size_t ahead = 0) const {
        return Peek(ahead).kind == Token::Kind::Punctuation && Peek(ahead).text[0] == punctuation;
    }
    bool AtName(std::size_t ahead = 0) const {
        return Peek(ahead).kind == Token::Kind::Word || Peek(ahead).kind == Token::Kind::Quoted;
    }
    /// Whether that token is on the line of the one before it.
    bool SameLine(std::size_t ahead = 0) const {
        // Needs at least one token before the one asked about, so call it after a Take or with
        // ahead above 0.
        return Peek(ahead).place.line == _tokens[std::min(_next + ahead, _tokens.size()) - 1].place.line;
    }
    bool TakeIf(char punctuation) { return At(punctuation) && ++_next; }
    bool TakeWord(std::string_view word) { return Peek().kind == Token::Kind::Word && Peek().text == word && ++_next; }

    [[noreturn]] void Unexpected(std::string_view expected) const {
        throw DataError(Peek().place, fmt::format("expected {}, found '{}'", expected, Peek().text));
    }
    void Expect(char punctuation) {
        if (!TakeIf(punctuation)) Unexpected(fmt::format("'{}'", punctuation));
    }
    const Token& TakeName() {
        if (!AtName()) Unexpected("a name");
        return Take();
    }
    // Separators are optional and may repeat, so [1 2] and [1, 2,] read the same.
    void SkipSeparators() {
        while (At(',') || At(';')) ++_next;
    }

    /// Calls `readOne` for each element up to the closing bracket.
    template <class ReadOne>
    void ReadUntil(char closing, ReadOne readOne) {
        if (++_depth > kDeepestNesting) throw DataError(Peek().place, "nested too deeply");
        for (SkipSeparators(); !TakeIf(closing); SkipSeparators()) {
            // Names the missing bracket instead of what the next element would need.
            if (Peek().kind == Token::Kind::End) Unexpected(fmt::format("'{}'", closing));
            readOne();
        }
        --_depth;
    }

    static Value Placed(const Token& token, Value value, std::string_view tag = {}) {
        value.place = token.place;
        value.tag = tag;
        return value;
    }

    Definition ReadDefinitionHead() {
        const Token& name = TakeName();
        Definition definition{name.text, Placed(name, Value::Map()), {}};
        if (!TakeIf('(')) return definition;
        ReadUntil(')', [&] {
            const Token& parameter = TakeName();
            const bool hasDefault = TakeIf('=') || TakeIf(':');
            // Without a default the parameter holds an empty value tagged kRequiredTag, which
            // expansion refuses unless an argument is given. A default of null has no such tag and
            // is accepted.
            definition.parameters.Set(parameter.text, hasDefault ? ReadValue() : Placed(parameter, {}, kRequiredTag));
        });
        return definition;
    }

    Definition ReadConstant() {
        Definition definition = ReadDefinitionHead();
        Expect('=');
        definition.body = ReadValue();
        return definition;
    }

    Definition ReadTemplate() {
        const Token& name = Peek();
        Definition definition = ReadDefinitionHead();
        // The template's name also becomes the name of its top object, which a block based on it
        // may override.
        definition.body = Placed(name, Value::Map({{kName, name.text}}), kObjectTag);
        ReadBlockTail(definition.body);
        return definition;
    }

    /// `Type name : Base(arguments) { ... }`, of which all but the type may be left out.
    Value ReadBlock() {
        if (Peek().kind != Token::Kind::Word) Unexpected("a field or a type");
        if (Peek().text.starts_with('$')) return ReadUse(Take());
        const Token& type = Take();
        Value block = Placed(type, Value::Map(), type.text);
        // The line check keeps unnamed blocks on separate lines apart: with Image on one line and
        // Label on the next, Label would otherwise become the name.
        if (AtName() && SameLine()) block.Set(kName, Take().text);
        ReadBlockTail(block);
        return block;
    }

    void ReadBlockTail(Value& block) {
        if (TakeIf(':')) block.Set(kBase, ReadUseHead(TakeName()));
        if (TakeIf('{')) ReadBody(block);
    }

    void ReadBody(Value& block) {
        ReadUntil('}', [&] {
            // A name right before a colon is a field, so inside a body a block with a base needs a
            // name: "Label Title : Fancy" is a block, "Label : Fancy" a field.
            if (AtName() && At(':', 1)) return ReadField(block);
            Value item = ReadBlock();
            if (!block.Find(kItems)) block.Set(kItems, Value::List()).place = item.place;
            block.Find(kItems)->Push(std::move(item));
        });
    }

    void ReadField(Value& map) {
        const Token& key = TakeName();
        if (key.text.starts_with('@')) throw DataError(key.place, "a field's name cannot begin with '@'");
        if (map.Find(key.text)) throw DataError(key.place, fmt::format("'{}' is given twice", key.text));
        Expect(':');
        map.Append(key.text, ReadValue());
    }

    Value ReadUseHead(const Token& name) {
        // The '$' is optional where a base is named, and is cut off here.
        Value use = Placed(name, Value::Map({{kName, name.text.substr(name.text.starts_with('$'))}}), kUseTag);
        if (SameLine() && TakeIf('(')) {
            Value arguments = Value::Map();
            // Arguments without a name are kept under the empty key, in order.
            ReadUntil(')', [&] { At(':', 1) ? ReadField(arguments) : void(arguments.Append("", ReadValue())); });
            use.Set(kArguments, std::move(arguments));
        }
        return use;
    }

    Value ReadUse(const Token& name) {
        Value use = ReadUseHead(name);
        if (!SameLine() || !TakeIf('{')) return use;
        // Overrides after a use become an untagged map based on it, so expansion merges them as it
        // does for a block with a base.
        Value overrides = Placed(name, Value::Map({{kBase, std::move(use)}}));
        ReadBody(overrides);
        return overrides;
    }

    Value ReadList(const Token& start, char closing) {
        Value list = Placed(start, Value::List());
        ReadUntil(closing, [&] { list.Push(ReadValue()); });
        return list;
    }

    Value ReadValue() {
        const Token& token = Peek();
        if (token.kind == Token::Kind::Quoted) return Placed(token, Take().text);
        if (TakeIf('[')) return ReadList(token, ']');
        if (TakeIf('{')) {
            Value map = Placed(token, Value::Map());
            ReadBody(map);
            return map;
        }
        if (token.kind != Token::Kind::Word) Unexpected("a value");
        if (token.text.starts_with('$')) return ReadUse(Take());
        // A word starts a block only when a brace follows, directly or after a name. The line
        // check keeps "align: left" from taking in a "Label {" on the next line.
        if (SameLine(1) && (At('{', 1) || (AtName(1) && At('{', 2)))) return ReadBlock();

        Take();
        if (SameLine() && TakeIf('(')) {
            return Placed(token, Value::Map({{kName, token.text}, {kArguments, ReadList(token, ')')}}), kCallTag);
        }
        return Placed(token, ReadScalar(token.text));
    }

    // Quoted text does not come here, so 12 in quotes stays text. Integers are tried before other
    // numbers, so 3 stays an integer.
    static Value ReadScalar(const std::string& word) {
        if (word == "null") return {};
        if (word == "true" || word == "false") return word == "true";
        if (const auto integer = ParseInteger(word)) return *integer;
        if (const auto number = ParseNumber(word)) return *number;
        return word;
    }

    // Not changed after construction, so references from Take and Peek stay valid while parsing
    // goes on.
    std::vector<Token> _tokens;
    std::size_t _next = 0;
    int _depth = 0;
};

}  // namespace

Document Parse(std::string_view text, std::string fileName) {
    // Tokens own copies of their text, so the text passed in is needed only during this call.
    return Parser(Lexer(text, std::move(fileName)).ReadAll()).ReadDocument();
}

}  // namespace Mirrorling::Syntax
