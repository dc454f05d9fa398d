/*
 * Draws a menu document as the phone screen would show it and delivers the picture as PNG bytes.
 * PreviewImage lays the document out and paints it, PreviewPng encodes the image in memory, and
 * ExportPreviewPng hands the bytes to a file or to standard output. RunPreviewExport drives this
 * from the command line: its checks come first, so a refused request leaves the output untouched,
 * and each failure becomes one message and exit code 1.
 */
#include "ui/preview_export.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <unistd.h>

#include <QBuffer>
#include <QByteArray>

#include "app/files/companion_file.h"
#include "app/files/open_menu_file.h"
#include "app/files/phone_files.h"
#include "app/preview/preview_layout.h"
#include "app/texts/file_messages.h"
#include "app/texts/menu_file_messages.h"
#include "app/texts/read_messages.h"
#include "app/texts/tool_messages.h"
#include "base/utf8_path.h"
#include "base/write_in_place.h"
#include "fsfile/properties_store.h"
#include "ui/preview_painter.h"
#include "ui/preview_pictures.h"

namespace zelkor {
namespace {

// Goes to standard error because standard output may be carrying the PNG bytes.
void PrintMessage(const std::string& message) {
    std::fprintf(stderr, "zelkor: %s\n", message.c_str());
}

// PreviewImage as the bytes of a PNG file; none when it cannot be encoded.
std::optional<std::string> PreviewPng(const MenuDocument& document, const FunctionDatabase& db,
                                      const std::string& menuFile,
                                      const PreviewExportOptions& options) {
    const QImage image = PreviewImage(document, db, menuFile, options);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) return std::nullopt;
    return png.toStdString();
}

}  // namespace

QImage PreviewImage(const MenuDocument& document, const FunctionDatabase& db,
                    const std::string& menuFile, const PreviewExportOptions& options) {
    // Declared out here because `inputs` holds a plain pointer to it, which must stay valid
    // through LayoutPreview.
    std::optional<PhoneFiles> files;
    if (!menuFile.empty()) {
        std::filesystem::path folder = PathFromUtf8(menuFile).parent_path();
        // A bare file name has an empty parent path; "." makes the lookup use the current folder.
        files.emplace(folder.empty() ? std::filesystem::path(".") : folder);
    }
    // The 0 takes the place where the pane passes its last first row: an export has no earlier
    // scroll position to keep.
    PreviewInputs inputs{db, options.language, options.focus, 0, files ? &*files : nullptr};
    const PreviewLayout layout = LayoutPreview(document, inputs);
    PreviewPictures pictures;
    return RenderPreview(layout, options.scale, pictures);
}

Status<FileError> ExportPreviewPng(const MenuDocument& document, const FunctionDatabase& db,
                                   const std::string& menuFile, const PreviewExportOptions& options,
                                   const std::string& output, OutputWrite write) {
    // Encoded completely before any output is opened, so a failed encoding cannot damage an
    // existing file. Encoding yields no error number of its own, hence EIO.
    const std::optional<std::string> png = PreviewPng(document, db, menuFile, options);
    if (!png) return FileErrorOf(output, EIO);
    switch (write) {
        case OutputWrite::Replace:
            return ReplaceFiles({{output, *png}});
        case OutputWrite::InPlace:
            return WriteFileInPlace(output, *png);
        case OutputWrite::StandardOutput:
            break;
    }
    // Cleared so that a stale number from an earlier call is not reported. The flush belongs to
    // the test: buffered bytes may fail, on a full disk for instance, only when they are flushed.
    errno = 0;
    if (std::fwrite(png->data(), 1, png->size(), stdout) != png->size() ||
        std::fflush(stdout) != 0) {
        return FileErrorOf(output, errno != 0 ? errno : EIO);
    }
    return Done{};
}

int RunPreviewExport(const CommandLine& line, const FunctionDatabase& db, Language settingsLanguage,
                     const std::string& databasePath) {
    constexpr int kWritten = 0;
    constexpr int kFailed = 1;
    const PreviewRequest& request = line.preview;
    const Language language = request.language.value_or(settingsLanguage);
    const std::string& path = line.file;

    // A database whose lists differ in length is refused, as zelkor-fs refuses it.
    if (!FunctionCountsMatch(db)) {
        PrintMessage(std::string(BadDatabaseMessage(language)));
        return kFailed;
    }
    const OpenResult opened = OpenMenuFile(path);
    if (!opened.ok()) {
        PrintMessage(MenuFileErrorText(opened.error(), language));
        return kFailed;
    }
    const bool toStandardOutput = request.output == kStandardStreamName;
    // Raw PNG bytes would garble a terminal.
    if (toStandardOutput && ::isatty(STDOUT_FILENO) == 1) {
        PrintMessage(PictureToTerminalText(language));
        return kFailed;
    }
    // The picture must not replace a file it is drawn from.
    const std::string inputs[] = {path, CompanionFileOf(path).path, databasePath};
    for (const std::string& input : inputs) {
        // An empty path names no file to protect, and "-" is a stream rather than a path, so
        // neither is compared.
        if (!toStandardOutput && !input.empty() && IsSameFile(input, request.output)) {
            PrintMessage(OutputIsTheInputText(request.output, language));
            return kFailed;
        }
    }

    PreviewExportOptions options;
    options.language = language;
    options.focus = request.focus;
    // A size above 0 is the wanted height in pixels and overrides the scale. The cast keeps the
    // fraction: a height of one and a half phone screens gives 1.5, where integer division would
    // give 1.
    options.scale =
        request.size > 0 ? static_cast<double>(request.size) / kPhoneScreenHeight : request.scale;
    // Standard output is tested first, so "-" wins even when in-place writing is also asked for.
    const OutputWrite write = toStandardOutput  ? OutputWrite::StandardOutput
                              : request.inPlace ? OutputWrite::InPlace
                                                : OutputWrite::Replace;
    const Status<FileError> written =
        ExportPreviewPng(opened->read.document, db, path, options, request.output, write);
    if (!written.ok()) {
        PrintMessage(CannotWriteText(written.error(), language));
        return kFailed;
    }
    return kWritten;
}

}  // namespace zelkor
