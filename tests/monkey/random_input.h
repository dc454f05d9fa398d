#pragma once

// Random choices for the randomised user: a seeded generator, the texts a
// user might type and the rows an edit dialog might give back.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include <QString>

#include "model/menu_document.h"
#include "vocab/function_database.h"

namespace zelkor::monkey {

class Random {
public:
    void Seed(std::uint64_t seed) { engine_.seed(seed); }
    // 0 .. n-1; n must be positive.
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine_); }
    int Between(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(engine_);
    }
    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(engine_) < p; }
    template <typename T>
    const T& Pick(const std::vector<T>& from) {
        return from[static_cast<std::size_t>(Below(static_cast<int>(from.size())))];
    }
    // An index into `weights`, each chosen in proportion to its weight.
    int Weighted(std::initializer_list<int> weights);
    std::uint64_t Next() { return engine_(); }

private:
    std::mt19937_64 engine_;
};

// What a text is meant for: the kinds of text differ a little.
enum class TextUse { Name, LinkTarget, IconFile };

// A text a user might type: empty, short or long, Latin, Cyrillic, mixed,
// characters Windows-1251 lacks, texts that look like property keys or
// title keys.
QString RandomText(Random& random, TextUse use);

// A key a user might press in a drop-down list: arrows, Home, End, pages or
// a letter (the list jumps to an entry beginning with it).
struct ComboKey {
    int key;
    QString text;
};
ComboKey RandomComboKey(Random& random);

// What the window passes to an edit dialog, as far as the rows made here need it.
struct RowContext {
    DocumentKind kind = DocumentKind::Menu;
    bool iconsDisabled = false;
    const FunctionDatabase* db = nullptr;
};

// The row an accepted edit dialog could give for `existing` (null: a new
// row), or none for a cancelled one. Rows follow the dialogs' rules: names
// and functions not empty, FS-file links ending in ".xml", icons by the
// document kind and "Disable icons", hide only with a phone function.
std::optional<ItemRow> RandomItem(Random& random, const ItemRow* existing,
                                  const RowContext& context);
std::optional<SoftkeyRow> RandomSoftkey(Random& random, const SoftkeyRow* existing,
                                        const RowContext& context);

}  // namespace zelkor::monkey
