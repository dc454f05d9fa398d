/*
 * Keeps the preview's texts as one table per language and builds the two texts that carry a value:
 * the scale entry and the message after an export. Both builders take their words from the table
 * that PreviewTexts selects.
 */
#include "app/texts/preview_texts.h"

#include "app/texts/text_pattern.h"

namespace zelkor {
namespace {

// Adjacent literals join into one text, so the \n at the end of a legend line is what breaks the
// tooltip there.
const PreviewTextSet kEnglish = {
    .legend =
        "The menu as the phone shows it.\n"
        "Dimmed, with a red crossed circle: hidden when its function is not accessible.\n"
        "A blue dot: shown only under the operator's portal control.\n"
        "A grey box with a file name: a picture file that is missing or cannot be read.\n"
        "Arrow keys move the focus, Enter or a double click edits the item,\n"
        "Ctrl+wheel or the context menu changes the scale.",
    .scale = "Scale",
    .pngFilter = "PNG pictures (*.png)",
    .exportTitle = "Export preview",
    .exported = "Preview exported to {1}",
};

const PreviewTextSet kRussian = {
    .legend =
        "Меню так, как его показывает телефон.\n"
        "Бледный, с красным перечёркнутым кругом: скрыт, если функция недоступна.\n"
        "Синяя точка: показывается только под управлением портала оператора.\n"
        "Серая рамка с именем файла: файла картинки нет или он не читается.\n"
        "Стрелки перемещают фокус, Enter или двойной щелчок правят пункт,\n"
        "Ctrl+колесо или контекстное меню меняют масштаб.",
    .scale = "Масштаб",
    .pngFilter = "Картинки PNG (*.png)",
    .exportTitle = "Экспорт просмотра",
    .exported = "Просмотр сохранён в {1}",
};

}  // namespace

const PreviewTextSet& PreviewTexts(Language language) {
    // Russian serves for every value that is not English.
    return language == Language::English ? kEnglish : kRussian;
}

std::string PreviewScaleText(Language language, int scale) {
    return std::string(PreviewTexts(language).scale) + " " + std::to_string(scale) + "\u00d7";
}

std::string PreviewExportedText(Language language, std::string_view file) {
    // The file name is inserted as the caller passes it, with no quoting or escaping here.
    return FillPattern(PreviewTexts(language).exported, {file});
}

}  // namespace zelkor
