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

// FNV-1a: a hash of the bytes of a window.
std::uint64_t HashOf(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

// The keys of two bytes or more: the window is as long as the shortest of
// them, and a block of two bytes at the window's end gives how far the window
// may move without passing a place where one of them begins.
void SearchLongKeys(std::string_view data, std::span<const std::string_view> keys,
                    const std::vector<std::size_t>& indices, std::vector<std::size_t>& found) {
    std::size_t window = keys[indices.front()].size();
    for (const std::size_t index : indices) window = std::min(window, keys[index].size());
    if (window > data.size()) return;

    // No key has more than 255 bytes, so every shift fits a byte.
    const auto defaultShift = static_cast<std::uint8_t>(std::min<std::size_t>(window - 1, 255));
    std::vector<std::uint8_t> shift(1 << 16, defaultShift);
    // (a hash of the key's first `window` bytes, the key) for every key, by
    // hash: where the window's last block allows a key, the window's hash
    // picks the few keys that begin with just these bytes (keys that share
    // their ending, as "menu.entry.001.name" and its like do, all have the
    // same last block).
    std::vector<std::pair<std::uint64_t, std::size_t>> starts;
    starts.reserve(indices.size());
    for (const std::size_t index : indices) {
        const std::string_view key = keys[index];
        for (std::size_t j = 1; j < window; ++j) {
            std::uint8_t& entry = shift[BlockAt(key, j)];
            entry = std::min(entry,
                             static_cast<std::uint8_t>(std::min<std::size_t>(window - 1 - j, 255)));
        }
        starts.emplace_back(HashOf(key.substr(0, window)), index);
    }
    std::sort(starts.begin(), starts.end());

    std::size_t remaining = indices.size();
    for (std::size_t end = window - 1; end < data.size();) {
        if (const std::uint8_t step = shift[BlockAt(data, end)]; step != 0) {
            end += step;
            continue;
        }
        const std::size_t start = end + 1 - window;
        const std::uint64_t hash = HashOf(data.substr(start, window));
        auto candidate =
            std::lower_bound(starts.begin(), starts.end(), std::pair{hash, std::size_t{0}});
        for (; candidate != starts.end() && candidate->first == hash; ++candidate) {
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
