/*
 * Supplies the sentences and button labels of the bar shown when the open file changes on disk.
 * DiskChangeText and ReloadedText choose between a pattern for one file and one for two by the
 * number of names given, then fill the names in; the button labels are read straight from the set
 * that DiskChangeTexts returns.
 */
#include "app/texts/disk_change_texts.h"

#include "app/texts/text_pattern.h"

namespace zelkor {
namespace {

const DiskChangeTextSet kEnglish = {
    .changed = "\"{1}\" was changed on disk by another program.",
    .removed = "\"{1}\" was removed from disk by another program.",
    .reloaded = "\"{1}\" changed on disk and was reloaded.",
    .bothChanged = "\"{1}\" and \"{2}\" were changed on disk by another program.",
    .bothRemoved = "\"{1}\" and \"{2}\" were removed from disk by another program.",
    .bothReloaded = "\"{1}\" and \"{2}\" changed on disk and were reloaded.",
    .reload = "Reload",
    .keepMine = "Keep mine",
};

const DiskChangeTextSet kRussian = {
    .changed = "Файл «{1}» изменён на диске другой программой.",
    .removed = "Файл «{1}» удалён с диска другой программой.",
    .reloaded = "Файл «{1}» изменился на диске и перезагружен.",
    .bothChanged = "Файлы «{1}» и «{2}» изменены на диске другой программой.",
    .bothRemoved = "Файлы «{1}» и «{2}» удалены с диска другой программой.",
    .bothReloaded = "Файлы «{1}» и «{2}» изменились на диске и перезагружены.",
    .reload = "Перезагрузить",
    .keepMine = "Оставить мои",
};

}  // namespace

const DiskChangeTextSet& DiskChangeTexts(Language language) {
    return language == Language::English ? kEnglish : kRussian;
}

// One `removed` flag speaks for both files, so a pair with one changed and one removed file has no
// sentence of its own.
std::string DiskChangeText(std::span<const std::string> fileNames, bool removed,
                           Language language) {
    const DiskChangeTextSet& texts = DiskChangeTexts(language);
    // This branch also takes an empty list, which puts an empty name between the quotes instead of
    // reading fileNames[0] out of range.
    if (fileNames.size() < 2) {
        return FillPattern(removed ? texts.removed : texts.changed,
                           {fileNames.empty() ? std::string_view() : fileNames[0]});
    }
    // At least two names are present here; further ones are ignored.
    return FillPattern(removed ? texts.bothRemoved : texts.bothChanged,
                       {fileNames[0], fileNames[1]});
}

std::string ReloadedText(std::span<const std::string> fileNames, Language language) {
    const DiskChangeTextSet& texts = DiskChangeTexts(language);
    if (fileNames.size() < 2) {
        return FillPattern(texts.reloaded, {fileNames.empty() ? std::string_view() : fileNames[0]});
    }
    return FillPattern(texts.bothReloaded, {fileNames[0], fileNames[1]});
}

}  // namespace zelkor
