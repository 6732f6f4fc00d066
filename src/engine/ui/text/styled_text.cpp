/*
 * Splits marked-up text into characters and a style index for each. The reader walks the text
 * once, keeping a stack of open tags: an opening tag copies the current style, changes the copy
 * and appends it to the list, and a closing tag returns to an earlier index. What doesn't parse as
 * a tag is appended as text.
 */
#include "engine/ui/text/styled_text.h"

#include <charconv>

#include "engine/ui/text/utf8.h"

namespace Mirrorling {
namespace {

constexpr int kLargestSize = 200;

template <class Number>
std::optional<Number> ParseWhole(std::string_view text, int base) {
    // The whole text must be used up, so "20px" is refused although it starts with a number.
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, base);
    return error == std::errc() && end == text.data() + text.size() ? std::optional(number) : std::nullopt;
}

std::optional<Color> ParseTagColor(std::string_view text) {
    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) return std::nullopt;
    const std::optional<uint32_t> digits = ParseWhole<uint32_t>(text.substr(1), 16);
    if (!digits) return std::nullopt;
    // Six digits get full opacity appended: #6C4CF1 becomes 0x6C4CF1FF, and its red is 0x6C / 255,
    // about 0.42.
    const uint32_t rgba = text.size() == 7 ? *digits << 8 | 0xFF : *digits;
    const auto channel = [rgba](int shift) { return (rgba >> shift & 0xFF) / 255.0f; };
    return Color{channel(24), channel(16), channel(8), channel(0)};
}

/// False when the tag is unknown or its value is unusable.
bool ApplyTag(std::string_view name, std::string_view value, TextStyle& style) {
    if (name == "b") {
        // A first `b` makes regular text semibold, and one nested inside it makes it bold.
        style.weight = style.weight >= FontWeight::SemiBold ? FontWeight::Bold : FontWeight::SemiBold;
    } else if (name == "i") {
        style.italic = true;
    } else if (name == "u") {
        style.underline = true;
    } else if (name == "link") {
        style.link = std::string(value);
    } else if (name == "color") {
        style.color = ParseTagColor(value);
        return style.color.has_value();
    } else if (name == "size") {
        // An unreadable number becomes 0, which the range check then refuses. The half-changed
        // style does no harm, as `ReadTag` passes a copy and drops it on failure.
        style.size = static_cast<float>(ParseWhole<int>(value, 10).value_or(0));
        return style.size > 0 && style.size <= kLargestSize;
    } else {
        return false;
    }
    return true;
}

class RichTextReader {
public:
    explicit RichTextReader(const TextStyle& base) { _result.styles.push_back(base); }

    StyledText Read(std::string_view text) && {
        while (!text.empty()) {
            const size_t tagEnd = text.starts_with('<') ? text.find('>') : text.npos;
            if (tagEnd != text.npos && ReadTag(text.substr(1, tagEnd - 1))) {
                text.remove_prefix(tagEnd + 1);
                continue;
            }
            // The search starts at 1, so a '<' that opened no tag is taken as text and the loop
            // always moves on. "<x>hi<b>" yields "<x>hi" first.
            const std::string_view plain = text.substr(0, text.find('<', 1));
            Append(plain);
            text.remove_prefix(plain.size());
        }
        return std::move(_result);
    }

private:
    struct OpenTag {
        // Points into the text being read, which must outlive the reader.
        std::string_view name;
        int style;
    };

    int CurrentStyle() const { return _open.empty() ? 0 : _open.back().style; }

    void Append(std::string_view text) {
        _result.characters += DecodeUtf8(text);
        // Only the newly added characters get the current style; earlier indices stay.
        _result.styleIndices.resize(_result.characters.size(), CurrentStyle());
    }

    bool ReadTag(std::string_view tag) {
        if (tag == "br") {
            Append("\n");
            return true;
        }
        if (tag.starts_with('/')) return Close(tag.substr(1));

        const std::string_view name = tag.substr(0, tag.find('='));
        // Without a '=' the name fills the tag, and the start has to be capped, since `substr`
        // throws beyond the end.
        std::string_view value = tag.substr(std::min(name.size() + 1, tag.size()));
        if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0]) {
            value = value.substr(1, value.size() - 2);
        }
        TextStyle style = _result.styles[CurrentStyle()];
        if (!ApplyTag(name, value, style)) return false;
        // The size before the push below is the index that the new style will get.
        _open.push_back({name, static_cast<int>(_result.styles.size())});
        _result.styles.push_back(std::move(style));
        return true;
    }

    /// Also closes the tags that were left open inside.
    bool Close(std::string_view name) {
        // Searches from the innermost tag outwards. In "<b><i>x</b>" the `i` is dropped along with
        // the `b`; a name that isn't open returns false, and the tag stays as text.
        for (size_t depth = _open.size(); depth-- > 0;) {
            if (_open[depth].name != name) continue;
            _open.resize(depth);
            return true;
        }
        return false;
    }

    StyledText _result;
    std::vector<OpenTag> _open;
};

}  // namespace

StyledText StyledText::Plain(std::string_view text, const TextStyle& base) {
    StyledText result{DecodeUtf8(text), {}, {base}};
    // New indices are 0, the base style.
    result.styleIndices.resize(result.characters.size());
    return result;
}

StyledText StyledText::Rich(std::string_view text, const TextStyle& base) {
    return RichTextReader(base).Read(text);
}

}  // namespace Mirrorling
