#include "app/texts/disk_change_texts.h"

#include "app/texts/text_pattern.h"

namespace zelkor {
namespace {

const DiskChangeTextSet kEnglish = {
    .changed = "\"{1}\" was changed on disk by another program.",
    .removed = "\"{1}\" was removed from disk by another program.",
    .reloaded = "\"{1}\" changed on disk and was reloaded.",
    .reload = "Reload",
    .keepMine = "Keep mine",
};

const DiskChangeTextSet kRussian = {
    .changed = "Файл «{1}» изменён на диске другой программой.",
    .removed = "Файл «{1}» удалён с диска другой программой.",
    .reloaded = "Файл «{1}» изменился на диске и перезагружен.",
    .reload = "Перезагрузить",
    .keepMine = "Оставить мои",
};

}  // namespace

const DiskChangeTextSet& DiskChangeTexts(Language language) {
    return language == Language::English ? kEnglish : kRussian;
}

std::string DiskChangeText(std::string_view fileName, bool removed, Language language) {
    const DiskChangeTextSet& texts = DiskChangeTexts(language);
    return FillPattern(removed ? texts.removed : texts.changed, {fileName});
}

std::string ReloadedText(std::string_view fileName, Language language) {
    return FillPattern(DiskChangeTexts(language).reloaded, {fileName});
}

}  // namespace zelkor
