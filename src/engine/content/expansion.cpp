/*
 * Rewrites parsed content into a tree in which no use, base or parameter is left. Expander walks
 * the value from the top: a use is replaced by its argument or by the expanded body of its
 * definition, and a map is merged over its expanded base. A definition's body sees just the scope
 * that Bind makes for it, while arguments are expanded in the caller's scope beforehand. Depth and
 * total size are counted across the whole call, and the value that breaks a limit is refused.
 */
#include "engine/content/expansion.h"

#include <fmt/core.h>

#include <algorithm>

namespace Mirrorling::Syntax {
namespace {

// Downloaded content is untrusted: these stop definitions that refer to themselves or multiply without end.
constexpr int kDeepestExpansion = 160;
constexpr std::size_t kMostValues = 1'000'000;

std::size_t CountValues(const Value& value) {
    // Long text counts by its length too: 200 characters count as 1 + 200 / 64 = 4.
    std::size_t count = 1 + value.TextOr().size() / 64;
    for (const Value& item : value.Items()) count += CountValues(item);
    return count;
}

// Two unnamed blocks of the same type count as the same.
bool IsSameBlock(const Value& a, const Value& b) {
    return a.tag == b.tag && a[kName].TextOr() == b[kName].TextOr();
}

/// Fields replace the base's. An inner block merges into the base's block of the same type and name, if it has one.
void Merge(Value& base, Value overrides) {
    if (!overrides.tag.empty()) {
        if (!base.tag.empty() && (base.tag == kObjectTag) != (overrides.tag == kObjectTag)) {
            overrides.Refuse("an object and an asset cannot be based on each other");
        }
        base.tag = overrides.tag;
    }
    // Errors found later point at the overriding block, not at the base.
    base.place = overrides.place;
    for (std::size_t i = 0; i < overrides.Keys().size(); ++i) {
        Value& value = overrides.Items()[i];
        Value* items = overrides.Keys()[i] == kItems ? base.Find(kItems) : nullptr;
        if (!items) {
            base.Set(overrides.Keys()[i], std::move(value));
            continue;
        }
        // Covers only the items the base had at first, so each of them takes at most one override
        // and an appended item takes none. With two unnamed Image blocks in the base and three in
        // the overrides, the first two merge in order and the third is added.
        std::vector<bool> merged(items->Items().size());
        for (Value& item : value.Items()) {
            std::size_t match = 0;
            while (match < merged.size() && (merged[match] || !IsSameBlock(items->Items()[match], item))) ++match;
            if (match == merged.size()) {
                items->Push(std::move(item));
            } else {
                merged[match] = true;
                Merge(items->Items()[match], std::move(item));
            }
        }
    }
}

class Expander {
public:
    explicit Expander(const FindDefinition& find) : _find(find) {}

    Value Expand(const Value& value, const Value& scope) {
        if (++_depth > kDeepestExpansion) value.Refuse("a definition refers to itself or is nested too deeply");
        // A container counts as 1 because its items are counted when they are expanded in turn.
        Spend(value, value.Items().empty() ? CountValues(value) : 1);
        Value expanded = value.tag == kUseTag ? ExpandUse(value, scope)
                         : value.IsMap()      ? ExpandMap(value, scope)
                         : value.IsList()     ? ExpandList(value, scope)
                                              : value;
        --_depth;
        return expanded;
    }

private:
    void Spend(const Value& where, std::size_t count) {
        if ((_spent += count) > kMostValues) where.Refuse("the content is too large");
    }

    Value ExpandList(const Value& list, const Value& scope) {
        Value expanded = Value::List();
        expanded.place = list.place;
        for (const Value& item : list.Items()) expanded.Push(Expand(item, scope));
        return expanded;
    }

    Value ExpandMap(const Value& map, const Value& scope) {
        Value base = map.Find(kBase) ? Expand(map[kBase], scope) : Value::Map();
        if (!base.IsMap()) map.Refuse("only a block or a map can be a base");

        Value own = Value::Map();
        own.place = map.place;
        own.tag = map.tag;
        for (std::size_t i = 0; i < map.Keys().size(); ++i) {
            const std::string& key = map.Keys()[i];
            if (key == kBase) continue;
            Value value = Expand(map.Items()[i], scope);
            if (key != kItems) {
                own.Set(key, std::move(value));
                continue;
            }
            Value items = Value::List();
            items.place = value.place;
            // An untagged map among the items goes into the base right here, before own is merged,
            // so the block's own fields win over it wherever they are written.
            AddItem(std::move(value), items, base);
            own.Set(kItems, std::move(items));
        }
        Merge(base, std::move(own));
        return base;
    }

    /// A `$name` among a block's items may stand for a block, a list of them, or a map that is mixed into the base.
    static void AddItem(Value item, Value& items, Value& base) {
        if (item.IsList()) {
            for (Value& inner : item.Items()) AddItem(std::move(inner), items, base);
        } else if (item.IsMap() && item.tag.empty()) {
            Merge(base, std::move(item));
        } else if (item.IsMap() && item.tag != kCallTag) {
            items.Push(std::move(item));
        } else if (!item.IsNull()) {
            item.Refuse("expected a block");
        }
    }

    /// What follows the name, as in `$panel/Title` or `$director.Execute("main")`, is put after the name's text.
    Value ExpandUse(const Value& use, const Value& scope) {
        const std::string& written = use[kName].AsText();
        const std::string name = written.substr(0, written.find_first_of("./"));
        Value arguments = use[kArguments];
        for (Value& argument : arguments.Items()) argument = Expand(argument, scope);
        if (name == written) return Evaluate(use, name, arguments, scope);

        // With panel standing for "Hud/Panel", "$panel/Title" gives "Hud/Panel/Title". Arguments
        // after such a suffix belong to the resulting call, so the definition gets none.
        Value path = Evaluate(use, name, {}, scope).AsText() + written.substr(name.size());
        if (!arguments.IsNull()) {
            path = Value::Map({{kName, path}, {kArguments, Value::List(arguments.Items())}});
            path.tag = kCallTag;
        }
        path.place = use.place;
        return path;
    }

    Value Evaluate(const Value& use, const std::string& name, const Value& arguments, const Value& scope) {
        if (const Value* argument = scope.Find(name)) {
            // The argument was expanded before, but each copy is paid for in full, so repeated use
            // of a large one still reaches the limit.
            Spend(use, CountValues(*argument));
            return *argument;
        }
        const Definition* definition = _find(name);
        if (!definition) use.Refuse(fmt::format("there is no constant or template '{}'", name));
        return Expand(definition->body, Bind(*definition, arguments, use));
    }

    Value Bind(const Definition& definition, const Value& arguments, const Value& use) {
        const Value& parameters = definition.parameters;
        Value scope = Value::Map();
        for (std::size_t i = 0; i < arguments.Keys().size(); ++i) {
            std::string key = arguments.Keys()[i];
            // An unnamed argument takes the parameter at its own position, with named ones counted
            // too. One too many keeps its empty key and is refused below.
            if (key.empty() && i < parameters.Keys().size()) key = parameters.Keys()[i];
            if (!parameters.Find(key)) use.Refuse(fmt::format("{} has no parameter '{}'", definition.name, key));
            scope.Set(key, arguments.Items()[i]);
        }
        for (const std::string& key : parameters.Keys()) {
            if (scope.Find(key)) continue;
            if (parameters[key].tag == kRequiredTag) use.Refuse(fmt::format("{} needs '{}'", definition.name, key));
            // Defaults are filled in order and see the given arguments and earlier defaults:
            // (width, height = $width) called with 4 gives a height of 4.
            scope.Set(key, Expand(parameters[key], scope));
        }
        return scope;
    }

    // Held by reference, so the function must outlive the expander, which lasts for one call of
    // Expand.
    const FindDefinition& _find;
    int _depth = 0;
    std::size_t _spent = 0;
};

}  // namespace

Value Expand(const Value& value, const FindDefinition& find) {
    return Expander(find).Expand(value, Value::Map());
}

}  // namespace Mirrorling::Syntax
