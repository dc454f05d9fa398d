#pragma once

// The sentences for the findings of the menu checks (lint), and the texts
// of the editor's "Check..." window.

#include <string>
#include <string_view>

#include "app/checks/menu_lint.h"
#include "app/texts/place_messages.h"
#include "vocab/language.h"

namespace zelkor {

// "menus/main.fs: item 3, function: the phone function "X" is not in the
// function database"; texts quoted at most 60 characters long.
std::string LintFindingText(std::string_view path, const LintFinding& finding, Language language);
// The same without the file and the place: what was found.
std::string LintFindingMessage(const LintFinding& finding, Language language);
// The finding's code as --json names it ("unknownFunction").
std::string_view LintCodeName(LintCode code);
// The editor's "Check..." window: its title, and its line when there are no findings.
std::string_view CheckWindowTitle(Language language);
std::string NoFindingsText(std::string_view fileName, Language language);
// "Go to linked menu" on a link whose menu is not there, naming the file looked for.
std::string LinkedMenuNotFoundText(std::string_view link, std::string_view triedPath,
                                   Language language);

}  // namespace zelkor
