/*
 * Builds the sentences for file errors from two constant tables of patterns, one English and one
 * Russian. FileTexts picks the table, and FillPattern sets names and reasons in at {1} and {2}. A
 * sentence is made from the inside out: ReadErrorText or FileErrorText turns the error number into
 * a reason, then the pattern for the action takes the file and that reason. The two texts made
 * from a FileError add a last clause on what became of the files replaced before the failing one.
 * Nothing is kept between calls.
 */
#include "app/texts/file_messages.h"

#include <cerrno>
#include <cstring>
#include <span>

#include "app/texts/quoted_text.h"
#include "app/texts/text_pattern.h"
#include "base/read_file.h"

namespace zelkor {
namespace {

// The text of an error number where the language does not take the
// system's own.
struct ErrorNumberText {
    int errorNumber;
    std::string_view text;
};

// The error numbers a file operation can fail with, in Russian; they follow the
// system's English texts.
constexpr ErrorNumberText kRussianErrorNumbers[] = {
    {ENOENT, "нет такого файла или каталога"},
    {EACCES, "доступ запрещён"},
    {EPERM, "операция не разрешена"},
    {ENOSPC, "на устройстве не осталось места"},
#ifdef EDQUOT
    {EDQUOT, "превышена дисковая квота"},
#endif
    {EROFS, "файловая система только для чтения"},
    {EISDIR, "это каталог"},
    {ENOTDIR, "не каталог"},
    {EIO, "ошибка ввода-вывода"},
    {ENAMETOOLONG, "слишком длинное имя файла"},
    {ELOOP, "слишком много уровней символических ссылок"},
    {EEXIST, "файл уже существует"},
    {EBUSY, "устройство или ресурс занято"},
    {ETXTBSY, "текстовый файл занят"},
    {EMFILE, "слишком много открытых файлов"},
    {ENFILE, "слишком много открытых файлов в системе"},
    {EFBIG, "файл слишком велик"},
    {ENOMEM, "не хватает памяти"},
    {EXDEV, "ссылка между разными устройствами"},
    {EINVAL, "недопустимый аргумент"},
    {ENXIO, "нет такого устройства или адреса"},
    {ENODEV, "нет такого устройства"},
#ifdef ESTALE
    {ESTALE, "устаревший дескриптор файла"},
#endif
};

// One language's texts. Both tables below fill it with designated initializers, which must follow
// the order of the fields; a field left out compiles and is an empty view, so a new field needs a
// text in both tables. The reasons begin with a small letter and have no full stop, because they
// stand after a colon and the sentence around them brings its own ending. The views point at
// string literals, which live as long as the program.
struct FileTextSet {
    // The reasons.
    std::span<const ErrorNumberText> errorNumbers;  // empty: the system's texts
    // A language may leave a place unused: English shows {2} alone, while Russian shows the number
    // too and puts the system's text in brackets, since that text may be in another language.
    std::string_view otherError;                    // {1}: the number, {2}: the system's text
    std::string_view notRegularFile;
    std::string_view sameFile;
    std::string_view linkOutsideFolder;
    std::string_view fileTooLarge;  // {1}: the limit in MiB
    // EWOULDBLOCK gives this text when it comes through FileErrorText, and noDataNow when it comes
    // through ReadErrorText.
    std::string_view beingSaved;
    std::string_view noDataNow;  // a read that would wait
    // The editor's sentences; {1}: the file, {2}: the reason.
    std::string_view cannotOpen;
    std::string_view cannotSave;
    std::string_view cannotReadSettings;
    std::string_view cannotReadDatabase;
    std::string_view cannotWriteSettings;
    // Appended to a finished sentence, so this text and putBack begin with a space and end with a
    // full stop.
    std::string_view leftReplaced;  // {1}: the file not put back, {2}: its old content
    std::string_view putBack;
    std::string_view changedOnDisk;
    std::string_view propertiesNotice;  // {1}: the properties file
    // An interrupted save found at an open; {1}: the menu file, {2}: why the
    // folder could not be changed.
    std::string_view recoveryCompleted;
    std::string_view recoveryUndone;
    std::string_view recoveryShownCompleted;
    std::string_view recoveryShownUndone;
    std::string_view badDatabase;
    // The tool's lines; {1}: the file, {2}: the reason.
    std::string_view cannotRead;
    std::string_view cannotWrite;
    // The counterpart of leftReplaced for the tool. The cannotWrite line ends without a full stop,
    // so this text and writtenPutBack go on with "; " and have no full stop either.
    std::string_view writtenLeftReplaced;  // {1}: the file not put back, {2}: its old content
    std::string_view writtenPutBack;
};

// The empty errorNumbers makes the search in FileErrorText find nothing, so a system error falls
// through to the system's own text.
const FileTextSet kEnglish = {
    .errorNumbers = {},
    .otherError = "{2}",
    .notRegularFile = "not a regular file",
    .sameFile = "the same file is named twice",
    .linkOutsideFolder = "a link outside the menu's folder",
    .fileTooLarge = "larger than {1} MiB",
    .beingSaved = "another program is saving it",
    .noDataNow = "the file is a stream that gives no data now",
    .cannotOpen = "Cannot open {1}: {2}.",
    .cannotSave = "Cannot save {1}: {2}.",
    .cannotReadSettings = "Cannot read the settings file {1}: {2}.",
    .cannotReadDatabase = "Cannot read the function database {1}: {2}.",
    .cannotWriteSettings = "Cannot write the settings file {1}: {2}.",
    .leftReplaced =
        " {1} could not be put back and holds the new content; its old content is "
        "kept as {2}.",
    .putBack = " The files saved before it were put back as they were.",
    .changedOnDisk = "The file was changed by another program. Overwrite it?",
    .propertiesNotice = "Unable to read \"{1}\" file. Some data will be displayed untrue.",
    .recoveryCompleted = "An interrupted save of {1} was completed.",
    .recoveryUndone = "An interrupted save of {1} was undone.",
    .recoveryShownCompleted =
        "An interrupted save of {1} could not be completed on disk: {2}. The menu is shown as "
        "that save would have left it.",
    .recoveryShownUndone =
        "An interrupted save of {1} could not be undone on disk: {2}. The menu is shown as it "
        "was before that save.",
    .badDatabase = "Bad database file.",
    .cannotRead = "{1}: cannot read: {2}",
    .cannotWrite = "{1}: cannot write: {2}",
    .writtenLeftReplaced =
        "; {1} could not be put back and holds the new content; its old content is kept as {2}",
    .writtenPutBack = "; the files written before it were put back as they were",
};

// errorNumbers is only a view of kRussianErrorNumbers, so that array has to stay a namespace-scope
// constant defined above this table.
const FileTextSet kRussian = {
    .errorNumbers = kRussianErrorNumbers,
    .otherError = "системная ошибка {1} ({2})",
    .notRegularFile = "не обычный файл",
    .sameFile = "один и тот же файл назван дважды",
    .linkOutsideFolder = "ссылка за пределы папки меню",
    .fileTooLarge = "больше {1} МиБ",
    .beingSaved = "его сохраняет другая программа",
    .noDataNow = "это поток, который сейчас не даёт данных",
    .cannotOpen = "Не удаётся открыть {1}: {2}.",
    .cannotSave = "Не удаётся сохранить {1}: {2}.",
    .cannotReadSettings = "Не удаётся прочитать файл настроек {1}: {2}.",
    .cannotReadDatabase = "Не удаётся прочитать базу функций {1}: {2}.",
    .cannotWriteSettings = "Не удаётся записать файл настроек {1}: {2}.",
    .leftReplaced =
        " Файл {1} не удалось вернуть, в нём новое содержимое; прежнее содержимое "
        "сохранено как {2}.",
    .putBack = " Файлы, сохранённые до него, возвращены в прежнем виде.",
    .changedOnDisk = "Файл был изменён другой программой. Перезаписать его?",
    .propertiesNotice =
        "Не в состоянии прочитать \"{1}\" файл. Некоторые данные будут отображаться неверно.",
    .recoveryCompleted = "Прерванное сохранение {1} завершено.",
    .recoveryUndone = "Прерванное сохранение {1} отменено.",
    .recoveryShownCompleted =
        "Прерванное сохранение {1} не удалось завершить на диске: {2}. Меню показано таким, "
        "каким его оставило бы это сохранение.",
    .recoveryShownUndone =
        "Прерванное сохранение {1} не удалось отменить на диске: {2}. Меню показано таким, "
        "каким оно было до этого сохранения.",
    .badDatabase = "Ошибка в файле базы данных.",
    .cannotRead = "{1}: не удаётся прочитать: {2}",
    .cannotWrite = "{1}: не удаётся записать: {2}",
    .writtenLeftReplaced =
        "; файл {1} не удалось вернуть, в нём новое содержимое; прежнее "
        "содержимое сохранено как {2}",
    .writtenPutBack = "; файлы, записанные до него, возвращены в прежнем виде",
};

// Any value but English gets Russian, so a third language would show up as Russian until it has a
// branch here. The reference is to a constant, which is why callers may hand out views taken from
// it.
const FileTextSet& FileTexts(Language language) {
    return language == Language::English ? kEnglish : kRussian;
}

// The pattern returned has {1} for the file and {2} for the reason. A value outside the listed
// actions gives an empty pattern, so a new FileAction needs a case here, and one in the `reading`
// test of FileActionErrorText if it reads.
std::string_view ActionPattern(FileAction action, const FileTextSet& texts) {
    switch (action) {
        case FileAction::Open:
            return texts.cannotOpen;
        case FileAction::Save:
            return texts.cannotSave;
        case FileAction::ReadSettings:
            return texts.cannotReadSettings;
        case FileAction::ReadDatabase:
            return texts.cannotReadDatabase;
        case FileAction::WriteSettings:
            return texts.cannotWriteSettings;
    }
    return {};
}

}  // namespace

// Looks in three places in turn: the numbers with a text of the program's own, the language's
// table, then the system. ENOENT in Russian ends at the table with "нет такого файла или
// каталога"; in English the table is empty and strerror gives the text. The program's own numbers
// must come first, as strerror has no fitting text for them.
std::string FileErrorText(int errorNumber, Language language) {
    const FileTextSet& texts = FileTexts(language);
    // The constants named here and EWOULDBLOCK share one switch, so they must have different
    // values or it does not compile.
    switch (errorNumber) {
        case kNotRegularFile:
        case kNotReplaceable:
            return std::string(texts.notRegularFile);
        case kSameFile:
            return std::string(texts.sameFile);
        case kLinkOutsideFolder:
            return std::string(texts.linkOutsideFolder);
        case kFileTooLarge:
            // Shifting by 20 divides the bytes by 1048576 and rounds down: a limit of 3145728
            // bytes would be shown as 3. A limit that is not a whole number of MiB would be shown
            // too small.
            return FillPattern(texts.fileTooLarge, {std::to_string(kMaxTextFileSize >> 20)});
        // Here the number means a lock held by another program. Callers that report a read go
        // through ReadErrorText, which takes the number out before it gets here. EAGAIN has no
        // case of its own because on many systems it equals EWOULDBLOCK, and a repeated case value
        // does not compile.
        case EWOULDBLOCK:
            return std::string(texts.beingSaved);
        default:
            break;
    }
    for (const ErrorNumberText& entry : texts.errorNumbers) {
        if (entry.errorNumber == errorNumber) return std::string(entry.text);
    }
    // strerror may reuse its buffer at the next call, so its result is used up within this
    // expression and the pointer is not kept. Both values are passed for either language; the
    // English pattern simply has no {1}.
    return FillPattern(texts.otherError, {std::to_string(errorNumber), std::strerror(errorNumber)});
}

// Has to test its numbers before it hands over to FileErrorText, which would say that another
// program is saving the file. POSIX allows the two numbers to differ, so both are compared. Other
// numbers get the same reason as for a write.
std::string ReadErrorText(int errorNumber, Language language) {
    // A read finds no lock: the would-block numbers are a non-blocking
    // stream's (standard input, a file of the kernel's) that has nothing yet.
    if (errorNumber == EAGAIN || errorNumber == EWOULDBLOCK) {
        return std::string(FileTexts(language).noDataNow);
    }
    return FileErrorText(errorNumber, language);
}

std::string FileActionErrorText(FileAction action, std::string_view path, int errorNumber,
                                Language language) {
    // Decides which meaning EWOULDBLOCK has: for Open it gives "the file is a stream that gives no
    // data now", for Save "another program is saving it". A reading action missing from this list
    // would get the text about saving.
    const bool reading = action == FileAction::Open || action == FileAction::ReadSettings ||
                         action == FileAction::ReadDatabase;
    return FillPattern(
        ActionPattern(action, FileTexts(language)),
        {QuotedFileName(FileNameOf(path)),
         reading ? ReadErrorText(errorNumber, language) : FileErrorText(errorNumber, language)});
}

// The first sentence names the file that failed and why; the second, if there is one, tells the
// state of the files saved before it. With neither leftReplaced nor putBack set, the first
// sentence stands alone.
std::string SaveErrorText(const FileError& error, Language language) {
    const FileTextSet& texts = FileTexts(language);
    std::string text =
        FileActionErrorText(FileAction::Save, error.path, error.errorNumber, language);
    // A file that could not be put back goes before putBack: if both are set, only the file left
    // with new content is named, as the sentence that the files were put back would then be
    // untrue. oldContentKept is read in this branch only.
    if (!error.leftReplaced.empty()) {
        text += FillPattern(texts.leftReplaced, {QuotedFileName(FileNameOf(error.leftReplaced)),
                                                 QuotedFileName(FileNameOf(error.oldContentKept))});
    } else if (error.putBack) {
        text += texts.putBack;
    }
    return text;
}

std::string_view FileChangedOnDiskQuestion(Language language) {
    return FileTexts(language).changedOnDisk;
}

// The pattern has the quotation marks around {1} itself, so the name is passed bare;
// QuotedFileName would double them.
std::string PropertiesNoticeText(Language language, std::string_view fileName) {
    return FillPattern(FileTexts(language).propertiesNotice, {fileName});
}

// errorNumber chooses between two pairs of sentences: 0 says that the files on disk were changed,
// anything else that only the shown menu was. The name is used as given, without FileNameOf, so
// the caller passes a file name and not a path.
std::string RecoveryNoticeText(Language language, std::string_view fileName, Recovery recovery,
                               int errorNumber) {
    const FileTextSet& texts = FileTexts(language);
    // Every other Recovery value is worded as undone.
    const bool completed = recovery == Recovery::Completed;
    if (errorNumber == 0) {
        return FillPattern(completed ? texts.recoveryCompleted : texts.recoveryUndone,
                           {QuotedFileName(fileName)});
    }
    // The reason comes from FileErrorText, not ReadErrorText, since what failed was a change on
    // disk; EWOULDBLOCK is therefore told as another program saving the file.
    return FillPattern(completed ? texts.recoveryShownCompleted : texts.recoveryShownUndone,
                       {QuotedFileName(fileName), FileErrorText(errorNumber, language)});
}

std::string_view BadDatabaseMessage(Language language) { return FileTexts(language).badDatabase; }

// Unlike the editor's sentences, the tool's lines take the path as given, without FileNameOf.
std::string CannotReadText(std::string_view path, int errorNumber, Language language) {
    return FillPattern(FileTexts(language).cannotRead,
                       {ShownFileName(path), ReadErrorText(errorNumber, language)});
}

std::string CannotWriteText(std::string_view path, int errorNumber, Language language) {
    return FillPattern(FileTexts(language).cannotWrite,
                       {ShownFileName(path), FileErrorText(errorNumber, language)});
}

// Starts from the line of the overload above and adds to it, for example "main.fs: cannot write: "
// with the reason, then "; the files written before it were put back as they were". The order of
// the tests is that of SaveErrorText, for the same reason.
std::string CannotWriteText(const FileError& error, Language language) {
    const FileTextSet& texts = FileTexts(language);
    std::string text = CannotWriteText(error.path, error.errorNumber, language);
    if (!error.leftReplaced.empty()) {
        text += FillPattern(texts.writtenLeftReplaced, {ShownFileName(error.leftReplaced),
                                                        ShownFileName(error.oldContentKept)});
    } else if (error.putBack) {
        text += texts.writtenPutBack;
    }
    return text;
}

}  // namespace zelkor
