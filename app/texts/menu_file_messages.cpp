/*
 * Turns the error record of a failed open or save into one sentence in the asked language. The
 * error's code selects the text function, and that function gets just the members of the record
 * that belong to this code. Refusals of the header rule come from the shared UI texts, the other
 * sentences from the neighbouring message functions.
 */
#include "app/texts/menu_file_messages.h"

#include "app/texts/build_messages.h"
#include "app/texts/file_messages.h"
#include "app/texts/read_messages.h"
#include "app/texts/tool_messages.h"
#include "app/texts/ui_text_set.h"

namespace zelkor {

std::string_view HeaderRefusalText(HeaderRefusalCode code, Language language) {
    const UiTextSet& texts = UiTexts(language);
    switch (code) {
        case HeaderRefusalCode::NeedMenuName:
            return texts.needMenuName;
        case HeaderRefusalCode::NeedMenuIcon:
            return texts.needMenuIcon;
    }
    // The switch has no default, so a compiler that warns about unhandled enumerators can point
    // out a new one; a value outside the enumerators ends here.
    return texts.needMenuName;
}

std::string MenuFileErrorText(const MenuFileError& error, Language language) {
    // A new code needs a case that reads the members filled for it: BuildRefused looks at
    // error.build alone, CannotWrite at error.write alone.
    switch (error.code) {
        case MenuFileErrorCode::CannotRead:
            return CannotReadText(error.file, error.errorNumber, language);
        case MenuFileErrorCode::InvalidFormat:
            return InvalidFormatText(error.file, error.format, language);
        case MenuFileErrorCode::HeaderRefused:
            return std::string(HeaderRefusalText(error.header, language));
        case MenuFileErrorCode::BuildRefused:
            return DescribeBuildError(error.build, language);
        case MenuFileErrorCode::OwnPropertiesFile:
            return MenuFileIsItsOwnPropertiesText(error.file, language);
        case MenuFileErrorCode::PropertiesLinkOutside:
            return PropertiesLinkOutsideText(error.file, error.linkTarget, language);
        case MenuFileErrorCode::OutputIsInput:
            return OutputIsTheInputText(error.file, language);
        case MenuFileErrorCode::StandardOutputNeedsInlineTexts:
            return StandardOutputNeedsInlineTextsText(error.options.saveName, error.options.saveUrl,
                                                      language);
        case MenuFileErrorCode::CannotWrite:
            return CannotWriteText(error.write, language);
    }
    // Without a return after the switch, a code outside the cases would run off the end of the
    // function, which is undefined behaviour.
    return CannotReadText(error.file, error.errorNumber, language);
}

}  // namespace zelkor
