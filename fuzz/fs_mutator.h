#pragma once

// A mutator aware of the menu file format: an input that reads as a document gets
// one field of that document changed (a text, a kind, a switch, a row added,
// removed or moved) and is written back with the writer, so that most
// mutations stay well-formed files and reach the code behind the parser.
// Inputs that do not read, and a share of those that do, get the byte-level
// mutations of libFuzzer. The image and the properties file travel as the
// input format of fuzz_input.h describes.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fsfile/fs_writer.h"
#include "model/menu_document.h"

namespace zelkor::fuzz {

// A small generator whose sequence depends on its seed alone.
class MutationRandom {
public:
    explicit MutationRandom(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next();
    // 0 .. bound-1; 0 when bound is 0.
    std::size_t Below(std::size_t bound) {
        return bound == 0 ? 0 : static_cast<std::size_t>(Next() % bound);
    }
    bool OneIn(std::size_t n) { return Below(n) == 0; }

private:
    std::uint64_t state_;
};

// The document an input reads as, with the properties file it came with.
std::optional<MenuDocument> DocumentOfInput(const std::uint8_t* data, std::size_t size);

// Changes one field or the row lists of `document`.
void MutateDocument(MenuDocument& document, MutationRandom& random);

// Takes rows of `other` into `document`.
void CrossDocuments(MenuDocument& document, const MenuDocument& other, MutationRandom& random);

// The input for `files`: the image, and the marker and properties when there are any.
std::vector<std::uint8_t> InputOfFiles(const FsImage& files);

}  // namespace zelkor::fuzz
