/*
 * Keeps one set of status messages per language and returns it by reference; any value but English
 * gets the Russian set.
 */
#include "app/texts/window_texts.h"

namespace zelkor {
namespace {

const WindowTextSet kEnglish = {
    .noLinkOnRow = "The row links to no menu file.",
};

const WindowTextSet kRussian = {
    .noLinkOnRow = "Строка не ссылается на файл меню.",
};

}  // namespace

const WindowTextSet& WindowTexts(Language language) {
    return language == Language::English ? kEnglish : kRussian;
}

}  // namespace zelkor
