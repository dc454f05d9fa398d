#include "app/files/save_menu_file.h"

#include <utility>
#include <variant>

#include "app/files/companion_file.h"
#include "fsfile/properties_store.h"

namespace zelkor {
namespace {

MenuFileError Failure(MenuFileErrorCode code, const std::string& file) {
    MenuFileError error;
    error.code = code;
    error.file = file;
    return error;
}

// The files of `document`, built and read back by the writer.
Result<FsImage, MenuFileError> BuildImage(const MenuDocument& document,
                                          const FsBuildOptions& options, const std::string& path) {
    FsBuildResult built = BuildFsMenu(document, options);
    if (!built.ok()) {
        MenuFileError failure = Failure(MenuFileErrorCode::BuildRefused, path);
        failure.build = built.error();
        return failure;
    }
    return std::move(built).value();
}

}  // namespace

std::vector<FileContent> MenuFiles::Contents() const {
    std::vector<FileContent> files{{menuPath, image.Bytes()}};
    if (image.propertyCount > 0) files.push_back({propertiesPath, image.properties});
    return files;
}

BuildFilesResult BuildMenuFiles(const MenuDocument& document, const SaveOptions& options,
                                const std::string& path) {
    if (const auto refusal = HeaderRefusal(document.header)) {
        MenuFileError failure = Failure(MenuFileErrorCode::HeaderRefused, path);
        failure.header = *refusal;
        return failure;
    }
    Result<FsImage, MenuFileError> built = BuildImage(document, options.build, path);
    if (!built.ok()) return built.error();
    const CompanionFile companion = CompanionFileOf(path);
    MenuFiles files{path, std::move(built).value(), companion.path};
    const bool needsProperties = files.image.propertyCount > 0;

    // Standard output takes the menu file alone: texts that would go to a
    // properties file have nowhere to go.
    if (options.standardOutput && files.ToStandardOutput()) {
        if (!needsProperties) return files;
        MenuFileError failure = Failure(MenuFileErrorCode::StandardOutputNeedsInlineTexts, path);
        failure.options = options.build;
        return failure;
    }
    // A target named "*.properties" would be its own companion file: the
    // texts would be written over the menu just saved.
    if (needsProperties && PropertiesPathFor(path) == path) {
        return Failure(MenuFileErrorCode::OwnPropertiesFile, path);
    }
    // A companion that links out of the menu's folder would carry the texts
    // into a file of another folder (one a menu folder from elsewhere names).
    if (needsProperties && companion.linkOutside) {
        MenuFileError failure = Failure(MenuFileErrorCode::PropertiesLinkOutside, companion.path);
        failure.linkTarget = companion.linkTarget;
        return failure;
    }
    // An output that is an input (by another name, or through a link) would
    // lose the input it was built from.
    for (const FileContent& file : files.Contents()) {
        for (const std::string& input : options.inputs) {
            if (IsSameFile(input, file.path)) {
                return Failure(MenuFileErrorCode::OutputIsInput, file.path);
            }
        }
    }
    return files;
}

SaveResult WriteMenuFiles(const MenuFiles& files, const ReplaceFault& fault) {
    // The menu file and its companion are written together, all or nothing:
    // a pair that does not belong together would put names on other rows.
    const std::vector<FileContent> contents = files.Contents();
    if (const Status<FileError> written = ReplaceFiles(contents, fault); !written.ok()) {
        MenuFileError failure = Failure(MenuFileErrorCode::CannotWrite, written.error().path);
        failure.errorNumber = written.error().errorNumber;
        failure.write = written.error();
        return failure;
    }
    Saved saved;
    for (const FileContent& file : contents) saved.written.push_back(file.path);
    saved.stamp = StampOf(files.menuPath);
    saved.propertiesStamp = StampOf(files.propertiesPath);
    return saved;
}

OpenResult MenuAsSaved(const MenuDocument& document, const FsBuildOptions& options) {
    Result<FsImage, MenuFileError> built = BuildImage(document, options, std::string());
    if (!built.ok()) return built.error();
    FsImage& image = built.value();
    PropertiesStore properties;
    properties.TakeInput(std::move(image.properties), std::string());
    return ReadMenuImage(image.Bytes(), std::move(properties), std::string());
}

SaveResult SaveMenuFile(const MenuDocument& document, const SaveOptions& options,
                        const std::string& path) {
    BuildFilesResult files = BuildMenuFiles(document, options, path);
    if (!files.ok()) return files.error();
    return WriteMenuFiles(files.value(), options.fault);
}

}  // namespace zelkor
