/*
 * Writes a one-operator model by describing it as nested nodes and serialising them. The writer
 * goes depth first: it appends a node's slots, then each child behind them, and patches the
 * child's distance into its slot. Targets thus lie after the slots that point at them, as the
 * format's unsigned offsets require.
 */
#include "support/tiny_model.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <variant>
#include <vector>

namespace Mirrorling {
namespace {

// Just enough of the FlatBuffers format for one model. Every field is four bytes wide: on a little-endian machine a
// reader of a narrower field finds its value in the first of them.
struct Node;
// Keeps a field's place in the table but marks it as not stored, so that a reader takes the
// default.
struct Absent {};
// A field's position in the list is its number in the schema, so the order matters.
struct Table {
    std::vector<Node> fields;
};
struct Tables {
    std::vector<Node> items;
};
// With `countBytes` the length is in bytes, for integers stored as raw buffer data: {1, 2} gets
// the length 8, not 2.
struct Numbers {
    std::vector<int> values;
    bool countBytes = false;
};
struct Node : std::variant<Absent, int, Table, Tables, Numbers> {
    using variant::variant;
};

class FlatBufferWriter {
public:
    std::string Write(const Node& root, const char* identifier) {
        // Room for the offset to the root, which is known only after the root is placed.
        Append<int>(0);
        _bytes += identifier;
        Link(0, root);
        return _bytes;
    }

private:
    template <class T>
    size_t Append(size_t value) {
        const T narrowed = T(value);
        _bytes.append(reinterpret_cast<const char*>(&narrowed), sizeof narrowed);
        return _bytes.size() - sizeof narrowed;
    }

    void Link(size_t slot, const Node& target) {
        // Placing the target can move the string's storage, so the slot's address is taken only
        // afterwards.
        const auto offset = std::uint32_t(Place(target) - slot);
        std::memcpy(&_bytes[slot], &offset, sizeof offset);
    }

    void AppendSlots(const std::vector<Node>& nodes) {
        const size_t first = _bytes.size();
        // All slots are laid down before any child, because a reader expects them side by side.
        // Integers sit in the slot itself.
        for (const Node& node : nodes) Append<int>(std::holds_alternative<int>(node) ? std::get<int>(node) : 0);
        for (size_t i = 0; i < nodes.size(); ++i) {
            if (!std::holds_alternative<int>(nodes[i]) && !std::holds_alternative<Absent>(nodes[i])) {
                Link(first + 4 * i, nodes[i]);
            }
        }
    }

    size_t Place(const Node& node) {
        if (const auto* numbers = std::get_if<Numbers>(&node)) {
            const size_t start = Append<int>(numbers->values.size() * (numbers->countBytes ? 4 : 1));
            for (int value : numbers->values) Append<int>(value);
            return start;
        }
        if (const auto* tables = std::get_if<Tables>(&node)) {
            const size_t start = Append<int>(tables->items.size());
            AppendSlots(tables->items);
            return start;
        }
        const auto& fields = std::get<Table>(node).fields;
        // The field index comes before its table. Four fields with the second absent give the
        // sizes 12 and 20, then the offsets 4, 0, 12 and 16.
        const size_t fieldIndex = Append<std::uint16_t>(4 + 2 * fields.size());
        Append<std::uint16_t>(4 + 4 * fields.size());
        for (size_t i = 0; i < fields.size(); ++i) {
            Append<std::uint16_t>(std::holds_alternative<Absent>(fields[i]) ? 0 : 4 + 4 * i);
        }
        // An odd number of fields leaves the index two bytes short of a multiple of four, where
        // the table has to start.
        if (fields.size() % 2) Append<std::uint16_t>(0);
        const size_t start = Append<int>(_bytes.size() - fieldIndex);
        AppendSlots(fields);
        return start;
    }

    std::string _bytes;
};

}  // namespace

void WriteChannelMeanModel(const std::string& path, int side) {
    constexpr int kSchemaVersion = 3, kMeanOperator = 40, kFloat32 = 0, kInt32 = 2;
    const auto tensor = [](std::vector<int> shape, int type, int buffer) {
        return Table{{Numbers{std::move(shape)}, type, buffer}};
    };
    const Tables tensors{
        {tensor({1, side, side, 3}, kFloat32, 0), tensor({2}, kInt32, 1), tensor({1, 3}, kFloat32, 0)}};
    const Table mean{{0, Numbers{{0, 1}}, Numbers{{2}}}};
    const Table graph{{tensors, Numbers{{0}}, Numbers{{2}}, Tables{{mean}}}};
    // The schema has a narrow, older field for the operator's code and a wider, newer one; both
    // are filled.
    const Table operatorCode{{kMeanOperator, Absent{}, 1, kMeanOperator}};
    const Table averagedAxes{{Numbers{{1, 2}, true}}};
    // Buffer 0 is empty and marks tensors without constant data, here the input and output. Buffer
    // 1 holds the axes to average, height and width.
    const Table model{
        {kSchemaVersion, Tables{{operatorCode}}, Tables{{graph}}, Absent{}, Tables{{Table{}, averagedAxes}}}};
    std::ofstream(path, std::ios::binary) << FlatBufferWriter().Write(model, "TFL3");
}

}  // namespace Mirrorling
