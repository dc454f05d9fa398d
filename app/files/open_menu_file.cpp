#include "app/files/open_menu_file.h"

#include <utility>
#include <variant>

#include "app/files/companion_file.h"
#include "base/byte_span.h"
#include "base/error_number.h"
#include "base/read_file.h"
#include "base/utf8_path.h"
#include "fsfile/fs_format.h"

namespace zelkor {
namespace {

constexpr int kStandardInput = 0;

MenuFileError Failure(MenuFileErrorCode code, const std::string& file) {
    MenuFileError error;
    error.code = code;
    error.file = file;
    return error;
}

// The name of the file `file` without its folder: what the properties and
// recovery notices name, also for a bare file name.
std::string BareFileName(const std::string& file) {
    return file.substr(file.find_last_of("/\\") + 1);
}

// Reads `image` into `menu`, whose properties are loaded; the error of a
// file that does not read.
OpenResult ReadInto(LoadedMenu menu, std::string_view image, const std::string& path) {
    menu.imageSize = image.size();
    FsReadResult result = ReadFsMenu(ByteSpanOf(image), menu.properties);
    if (!result.ok()) {
        MenuFileError failure = Failure(MenuFileErrorCode::InvalidFormat, path);
        failure.format = result.error();
        return failure;
    }
    menu.read = std::move(result).value();
    return menu;
}

}  // namespace

OpenResult ReadMenuImage(std::string_view image, PropertiesStore properties,
                         const std::string& file) {
    LoadedMenu menu;
    menu.properties = std::move(properties);
    return ReadInto(std::move(menu), image, file);
}

OpenResult OpenMenuFile(const std::string& path, const OpenOptions& options) {
    const bool standardInput = options.standardInput && path == kStandardStreamName;
    const RecoveredFiles recovered = standardInput ? RecoveredFiles{} : RecoverReplacement(path);
    // Where the content of a file of the pair lies: the file itself, or,
    // while the recovery is not on disk, a side file of the save.
    const auto source = [&recovered](const std::string& file) {
        return recovered.elsewhere.empty() ? file : recovered.ContentPathOf(ReplacedPath(file));
    };
    const FileBytes file = standardInput ? ReadDescriptorStart(kStandardInput, kMaxImageSize, path)
                                         : ReadFileStart(PathFromUtf8(source(path)), kMaxImageSize);
    if (!file.ok()) {
        MenuFileError failure = Failure(MenuFileErrorCode::CannotRead, path);
        failure.errorNumber = file.error().errorNumber;
        return failure;
    }
    LoadedMenu menu;
    menu.fromStandardInput = standardInput;
    const bool companionNeeded = !standardInput && (options.readProperties || options.stamps);
    const CompanionFile companion = companionNeeded ? CompanionFileOf(path) : CompanionFile{};
    if (companionNeeded) {
        if (options.stamps) {
            menu.stamp = StampOf(path);
            menu.propertiesStamp = StampOf(companion.path);
        }
        // The companion file is needed only while the keys are resolved; a
        // link out of the menu's folder gives no data.
        if (options.readProperties && companion.linkOutside) {
            menu.properties.TakeInput(std::string(), companion.path);
            menu.propertiesError = kLinkOutsideFolder;
        } else if (options.readProperties) {
            const Status<FileError> loaded =
                LoadPropertiesFile(menu.properties, source(companion.path));
            if (!loaded.ok()) menu.propertiesError = loaded.error().errorNumber;
        }
    }
    OpenResult result = ReadInto(std::move(menu), *file, path);
    if (!result.ok()) return result;
    LoadedMenu& loaded = result.value();
    if (recovered.recovery != Recovery::None) {
        loaded.recoveryNotice = BareFileName(path);
        loaded.recovery = recovered.recovery;
        loaded.recoveryError = recovered.errorNumber;
    }
    if (loaded.read.propertiesMissing) {
        if (standardInput) {
            loaded.keysFromStandardInput = true;
        } else if (options.readProperties) {
            loaded.propertiesNotice = BareFileName(companion.path);
        }
    }
    return result;
}

}  // namespace zelkor
