#include "fsfile/key_search.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

namespace zelkor {
namespace {

constexpr std::size_t npos = std::string_view::npos;

// The two bytes that end at `at` (and begin at `at` - 1), as one number.
std::uint16_t BlockAt(std::string_view text, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(text[at - 1]) << 8 |
                                      static_cast<unsigned char>(text[at]));
}

// The keys of two bytes or more: the window is as long as the shortest of
// them, and a block of two bytes at the window's end tells how far the window
// may move without passing a place where one of them begins.
void SearchLongKeys(std::string_view data, std::span<const std::string_view> keys,
                    const std::vector<std::size_t>& indices, std::vector<std::size_t>& found) {
    std::size_t window = keys[indices.front()].size();
    for (const std::size_t index : indices) window = std::min(window, keys[index].size());
    if (window > data.size()) return;

    // No key has more than 255 bytes, so every shift fits a byte.
    const auto defaultShift = static_cast<std::uint8_t>(std::min<std::size_t>(window - 1, 255));
    std::vector<std::uint8_t> shift(1 << 16, defaultShift);
    // (the block at the end of the window, the key) for every key, by block.
    std::vector<std::pair<std::uint16_t, std::size_t>> ends;
    ends.reserve(indices.size());
    for (const std::size_t index : indices) {
        const std::string_view key = keys[index];
        for (std::size_t j = 1; j < window; ++j) {
            std::uint8_t& entry = shift[BlockAt(key, j)];
            entry = std::min(entry, static_cast<std::uint8_t>(std::min<std::size_t>(window - 1 - j, 255)));
        }
        ends.emplace_back(BlockAt(key, window - 1), index);
    }
    std::sort(ends.begin(), ends.end());

    std::size_t remaining = indices.size();
    for (std::size_t end = window - 1; end < data.size();) {
        const std::uint16_t block = BlockAt(data, end);
        if (const std::uint8_t step = shift[block]; step != 0) {
            end += step;
            continue;
        }
        const std::size_t start = end + 1 - window;
        auto candidate = std::lower_bound(ends.begin(), ends.end(), std::pair{block, std::size_t{0}});
        for (; candidate != ends.end() && candidate->first == block; ++candidate) {
            std::size_t& place = found[candidate->second];
            const std::string_view key = keys[candidate->second];
            if (place != npos || start + key.size() > data.size()) continue;
            if (std::memcmp(data.data() + start, key.data(), key.size()) != 0) continue;
            place = start;
            if (--remaining == 0) return;
        }
        ++end;
    }
}

}  // namespace

std::vector<std::size_t> FirstOccurrences(std::string_view data,
                                          std::span<const std::string_view> keys) {
    std::vector<std::size_t> found(keys.size(), npos);
    // Each distinct key is searched for once; a repeated one takes the result
    // of its first occurrence in `keys`.
    std::vector<std::size_t> order(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    std::vector<std::size_t> distinct;
    std::array<bool, 256> singleByte{};
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::string_view key = keys[order[i]];
        if (i > 0 && key == keys[order[i - 1]]) continue;
        if (key.size() == 1) {
            singleByte[static_cast<unsigned char>(key.front())] = true;
        } else if (key.size() > 1) {
            distinct.push_back(order[i]);
        }
    }
    if (!distinct.empty()) SearchLongKeys(data, keys, distinct, found);
    // One-byte keys: their first places, in one pass too.
    std::array<std::size_t, 256> firstByte;
    firstByte.fill(npos);
    if (std::find(singleByte.begin(), singleByte.end(), true) != singleByte.end()) {
        for (std::size_t at = 0; at < data.size(); ++at) {
            std::size_t& place = firstByte[static_cast<unsigned char>(data[at])];
            if (place == npos) place = at;
        }
    }
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::size_t index = order[i];
        const std::string_view key = keys[index];
        if (key.size() == 1) {
            found[index] = firstByte[static_cast<unsigned char>(key.front())];
        } else if (i > 0 && key == keys[order[i - 1]]) {
            found[index] = found[order[i - 1]];
        }
    }
    return found;
}

}  // namespace zelkor
